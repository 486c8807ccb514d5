#pragma once

#include <jni.h>

/// The process's Java VM and the small reference chores of the bridge.
class Qo_JNI_Helper {
public:
    /// Records the VM that `env` belongs to; false (and a failure line) when it cannot.
    static bool init(JNIEnv* env);
    /// Forgets the VM (the library is being unloaded).
    static void clear();
    /// The calling thread's environment, attaching the thread when needed; null without a VM
    /// or when the attach fails (callers then skip their Java call).
    static JNIEnv* getJNIEnv();
    /// A global reference to `obj`, whose local reference is released; null stays null.
    static jobject makeGlobalRef(JNIEnv* env, jobject obj);
    /// Releases a global reference; null is ignored.
    static void deleteGlobalRef(jobject obj);
    /// Clears a pending Java exception (a JNI call must not run with one pending) and logs it;
    /// true when there was one.
    static bool clearException(JNIEnv* env);

private:
    static JavaVM* _vm;
};
