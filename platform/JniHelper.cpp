#include "platform/JniHelper.h"

#include <jni.h>

#include "platform/JavaStrings.h"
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
    JavaStrings args(env, texts);
    env->CallStaticVoidMethodA(javaClass, method, args.values());
    const bool threw = Qo_JNI_Helper::clearException(env);
    env->DeleteLocalRef(javaClass);
    return !threw;
}
