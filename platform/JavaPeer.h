#pragma once

#include <jni.h>

#include <string>
#include <vector>

/// A Java object that native code calls: its class and the object itself held as global
/// references, and the ids of its instance methods. Every missing piece is one failure line
/// and turns the calls into no-ops with a neutral result.
class JavaPeer {
public:
    struct Method {
        const char* name;
        const char* signature;
        const char* lookupFailure;  ///< logged when the method is missing
        const char* callFailure;    ///< logged when it is called with no object bound
    };
    struct Failures {
        const char* noClass;
        const char* noObject;
    };

    JavaPeer(std::vector<Method> methods, Failures failures);
    JavaPeer(const JavaPeer&) = delete;
    JavaPeer& operator=(const JavaPeer&) = delete;
    /// Releases the global references.
    ~JavaPeer();

    /// Takes the object's class and looks up the methods in their order, stopping at the
    /// first missing one; then keeps the object. False on the first failure (logged), and
    /// then nothing stays bound. A peer bound before lets its old references go first.
    bool bind(JNIEnv* env, jobject object);
    bool isBound() const { return _object != nullptr; }

    /// Calls a void method with `texts` as new Java strings, released after the call.
    void callVoid(size_t method, const std::vector<std::string>& texts = {});
    void callVoid(size_t method, bool value);
    bool callBool(size_t method);
    float callFloat(size_t method);
    /// The returned string's characters; empty when Java returns null.
    std::string callString(size_t method);

private:
    /// The thread's environment for a call, or null (after the call failure line when no
    /// object is bound).
    JNIEnv* prepare(size_t method);
    void release();

    std::vector<Method> _methods;
    Failures _failures;
    jclass _class = nullptr;
    jobject _object = nullptr;
    std::vector<jmethodID> _ids;
};
