#include "platform/JniHelper.h"

#include <jni.h>

#include "platform/PlatformLog.h"
#include "platform/Qo_JNI_Helper.h"

bool JniHelper::callStaticVoidMethod(const char* classPath, const char* name, const char* signature,
                                     const std::vector<std::string>& texts) {
    JNIEnv* env = Qo_JNI_Helper::getJNIEnv();
    if (!env) return false;
    jclass javaClass = env->FindClass(classPath);
    if (!javaClass) {
        env->ExceptionClear();  // the lookup's NoClassDefFoundError
        PlatformLog::jniError(std::string("get class ") + classPath + " Failed!");
        return false;
    }
    jmethodID method = env->GetStaticMethodID(javaClass, name, signature);
    if (!method) {
        env->ExceptionClear();  // the lookup's NoSuchMethodError
        PlatformLog::jniError(std::string("get static method ") + name + signature + " of " +
                              classPath + " Failed!");
        env->DeleteLocalRef(javaClass);
        return false;
    }
    std::vector<jvalue> args(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) args[i].l = env->NewStringUTF(texts[i].c_str());
    env->CallStaticVoidMethodA(javaClass, method, args.data());
    const bool threw = Qo_JNI_Helper::clearException(env);
    for (const jvalue& arg : args) env->DeleteLocalRef(arg.l);
    env->DeleteLocalRef(javaClass);
    return !threw;
}
