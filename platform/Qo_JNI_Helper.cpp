#include "platform/Qo_JNI_Helper.h"

#include "platform/AdvertiseAdapter.h"
#include "platform/JniHelper.h"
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
    void* env = nullptr;
    if (_vm->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK) return static_cast<JNIEnv*>(env);
    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("NativeThread"), nullptr};
    if (_vm->AttachCurrentThread(&env, &args) != JNI_OK) return nullptr;
    // Detached again when the thread ends: a thread left attached stays a live Java thread,
    // which keeps the VM from shutting down.
    struct Detacher {
        JavaVM* vm;
        ~Detacher() {
            if (vm) vm->DetachCurrentThread();
        }
    };
    thread_local Detacher detacher{nullptr};
    detacher.vm = _vm;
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

// The Java VM is recorded when Java loads the library, so that game calls made on any thread
// find it, and the Java classes the game calls are looked up while the app's class loader is
// the one in use; the platform log's lines are copied into the trace from then on.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    void* env = nullptr;
    if (vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    PlatformLog::copyToTrace();
    Qo_JNI_Helper::init(static_cast<JNIEnv*>(env));
    AdvertiseAdapter::lookUpJavaClass(static_cast<JNIEnv*>(env));
    return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void*) {
    void* env = nullptr;
    if (vm->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK)
        JniHelper::forgetClasses(static_cast<JNIEnv*>(env));
    Qo_JNI_Helper::clear();
}
