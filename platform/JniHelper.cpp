/*
 * Calls static Java methods by class path, name and signature through a table filled beforehand.
 * lookUpClass stores a global class reference and the method ids, and callStaticVoidMethod
 * searches that table without asking Java again. The table has no lock, so lookups must be
 * finished before other threads call, and calls must be over before forgetClasses.
 */
#include "platform/JniHelper.h"

#include <map>
#include <mutex>
#include <set>

#include "platform/JavaStrings.h"
#include "platform/PlatformLog.h"
#include "platform/Qo_JNI_Helper.h"

namespace {

/// A class found while the library loaded, and the ids of its static methods by name and
/// signature (null: missing).
struct KnownClass {
    jclass javaClass = nullptr;
    std::map<std::string, jmethodID> methods;
};

/// Written while the library loads, only read afterwards.
std::map<std::string, KnownClass>& knownClasses() {
    static std::map<std::string, KnownClass> classes;
    return classes;
}

/// Reports a missing class or method the first time it is called, from any thread.
void reportOnce(const std::string& key, const std::string& line) {
    static std::mutex lock;
    static std::set<std::string> reported;
    std::lock_guard<std::mutex> guard(lock);
    if (reported.insert(key).second) PlatformLog::jniError(line);
}

}  // namespace

void JniHelper::lookUpClass(JNIEnv* env, const char* classPath,
                            const std::vector<StaticMethod>& methods) {
    // The entry is made before the lookup, so a class that is not found stays in the table with a
    // null javaClass, which callStaticVoidMethod checks.
    KnownClass& known = knownClasses()[classPath];
    jclass local = env->FindClass(classPath);
    if (!local) {
        env->ExceptionClear();  // the lookup's NoClassDefFoundError
        return;
    }
    known.javaClass = static_cast<jclass>(Qo_JNI_Helper::makeGlobalRef(env, local));
    for (const StaticMethod& method : methods) {
        jmethodID id = env->GetStaticMethodID(known.javaClass, method.name, method.signature);
        if (!id) env->ExceptionClear();  // the lookup's NoSuchMethodError
        // Joining name and signature keeps overloads apart: "show" with "()V" is stored under
        // "show()V".
        known.methods[std::string(method.name) + method.signature] = id;
    }
}

void JniHelper::forgetClasses(JNIEnv* env) {
    for (auto& [path, known] : knownClasses())
        if (known.javaClass) env->DeleteGlobalRef(known.javaClass);
    knownClasses().clear();
}

bool JniHelper::callStaticVoidMethod(const char* classPath, const char* name, const char* signature,
                                     const std::vector<std::string>& texts) {
    JNIEnv* env = Qo_JNI_Helper::getJNIEnv();
    if (!env) return false;
    const std::string method = std::string(name) + signature;
    const auto known = knownClasses().find(classPath);
    if (known == knownClasses().end() || !known->second.javaClass) {
        // The key includes the method although the line names just the class, so two methods of
        // one missing class give two lines.
        reportOnce(classPath + method, std::string("get class ") + classPath + " Failed!");
        return false;
    }
    const auto id = known->second.methods.find(method);
    if (id == known->second.methods.end() || !id->second) {
        reportOnce(classPath + method,
                   "get static method " + method + " of " + classPath + " Failed!");
        return false;
    }
    // Destroyed after the return value is computed, so a Java exception is cleared first and the
    // strings are released next.
    JavaStrings args(env, texts);
    env->CallStaticVoidMethodA(known->second.javaClass, id->second, args.values());
    return !Qo_JNI_Helper::clearException(env);
}
