#include "platform/Qo_JNI_Helper.h"

#include "platform/PlatformLog.h"

JavaVM* Qo_JNI_Helper::_vm = nullptr;

bool Qo_JNI_Helper::init(JNIEnv* env) {
    JavaVM* vm = nullptr;
    if (!env || env->GetJavaVM(&vm) != JNI_OK || !vm) {
        PlatformLog::jniError("get JavaVM Failed!");
        return false;
    }
    _vm = vm;
    return true;
}

void Qo_JNI_Helper::clear() {
    _vm = nullptr;
}

JNIEnv* Qo_JNI_Helper::getJNIEnv() {
    if (!_vm) return nullptr;
    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("NativeThread"), nullptr};
    void* env = nullptr;
    if (_vm->AttachCurrentThread(&env, &args) != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(env);
}

jobject Qo_JNI_Helper::makeGlobalRef(JNIEnv* env, jobject obj) {
    if (!obj) return nullptr;
    jobject global = env->NewGlobalRef(obj);
    env->DeleteLocalRef(obj);
    return global;
}

void Qo_JNI_Helper::deleteGlobalRef(jobject obj) {
    if (!obj) return;
    if (JNIEnv* env = getJNIEnv()) env->DeleteGlobalRef(obj);
}

bool Qo_JNI_Helper::clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}
