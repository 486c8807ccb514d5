/*
 * Holds one Java object with its class and method ids, and calls its methods by index. `bind`
 * fills this state all or nothing, and the calls go through `prepare`, which refuses while no
 * object is bound. After each call a pending Java exception is cleared, and the getters then
 * return false, 0 or an empty string.
 */
#include "platform/JavaPeer.h"

#include <utility>

#include "platform/JavaStrings.h"
#include "platform/ModifiedUtf8.h"
#include "platform/PlatformLog.h"
#include "platform/Qo_JNI_Helper.h"

JavaPeer::JavaPeer(std::vector<Method> methods, Failures failures)
    : _methods(std::move(methods)), _failures(failures) {}

JavaPeer::~JavaPeer() {
    release();
}

// Nulling the references lets `bind`, its failure paths and the destructor all call this without
// deleting a reference twice.
void JavaPeer::release() {
    Qo_JNI_Helper::deleteGlobalRef(_object);
    Qo_JNI_Helper::deleteGlobalRef(_class);
    _object = nullptr;
    _class = nullptr;
    _ids.clear();
}

bool JavaPeer::bind(JNIEnv* env, jobject object) {
    // Binding again drops the earlier object first, even if the new binding then fails.
    release();
    jclass localClass = object ? env->GetObjectClass(object) : nullptr;
    if (!localClass) {
        PlatformLog::jniError(_failures.noClass);
        return false;
    }
    // A local reference ends with the native call that got it. The global one also keeps the class
    // loaded, which the method ids need to stay valid.
    _class = static_cast<jclass>(Qo_JNI_Helper::makeGlobalRef(env, localClass));
    for (const Method& method : _methods) {
        jmethodID id = env->GetMethodID(_class, method.name, method.signature);
        if (!id) {
            env->ExceptionClear();  // the lookup's NoSuchMethodError
            PlatformLog::jniError(method.lookupFailure);
            // Drops the ids gathered so far: if the third of three lookups fails, the first two go
            // too.
            release();
            return false;
        }
        // Pushed in the order of `_methods`, so one index serves both lists.
        _ids.push_back(id);
    }
    // Set last, so a non-null `_object` means that every id is in place; `prepare` relies on this.
    _object = env->NewGlobalRef(object);
    if (!_object) {
        PlatformLog::jniError(_failures.noObject);
        release();
        return false;
    }
    return true;
}

// `method` must be a valid index into `_methods`, as it is not range-checked. A null result tells
// the caller to skip the call.
JNIEnv* JavaPeer::prepare(size_t method) {
    if (!_object) {
        PlatformLog::jniError(_methods[method].callFailure);
        return nullptr;
    }
    return Qo_JNI_Helper::getJNIEnv();
}

void JavaPeer::callVoid(size_t method, const std::vector<std::string>& texts) {
    JNIEnv* env = prepare(method);
    if (!env) return;
    // Must live until the call returns, since `values()` supplies the arguments from it.
    JavaStrings args(env, texts);
    env->CallVoidMethodA(_object, _ids[method], args.values());
    Qo_JNI_Helper::clearException(env);
}

void JavaPeer::callVoid(size_t method, bool value) {
    JNIEnv* env = prepare(method);
    if (!env) return;
    env->CallVoidMethod(_object, _ids[method], static_cast<jboolean>(value));
    Qo_JNI_Helper::clearException(env);
}

bool JavaPeer::callBool(size_t method) {
    JNIEnv* env = prepare(method);
    if (!env) return false;
    const jboolean result = env->CallBooleanMethod(_object, _ids[method]);
    // The exception is cleared first in the expression, so it is cleared even when the result is
    // false; after an exception the result has no meaning.
    return !Qo_JNI_Helper::clearException(env) && result;
}

float JavaPeer::callFloat(size_t method) {
    JNIEnv* env = prepare(method);
    if (!env) return 0;
    const jfloat result = env->CallFloatMethod(_object, _ids[method]);
    return Qo_JNI_Helper::clearException(env) ? 0 : result;
}

std::string JavaPeer::callString(size_t method) {
    JNIEnv* env = prepare(method);
    if (!env) return {};
    auto text = static_cast<jstring>(env->CallObjectMethod(_object, _ids[method]));
    if (Qo_JNI_Helper::clearException(env) || !text) return {};
    std::string result;
    if (const char* chars = env->GetStringUTFChars(text, nullptr)) {
        // JNI hands out modified UTF-8, which writes characters beyond U+FFFF as surrogate pairs,
        // so it is converted before use. The copy is made before the characters are released.
        result = ModifiedUtf8::toUtf8(chars);
        env->ReleaseStringUTFChars(text, chars);
    }
    // Frees the local reference now, so repeated calls from a long-running native thread do not
    // fill the local reference table.
    env->DeleteLocalRef(text);
    return result;
}
