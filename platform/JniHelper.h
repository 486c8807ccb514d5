#pragma once

#include <jni.h>

#include <string>
#include <vector>

/// The engine's side of calling Java: static methods of classes looked up once, while the
/// library loads. That is the one time a lookup sees the app's own classes: on a device, a
/// class lookup on a thread that native code attached finds only the system's.
class JniHelper {
public:
    struct StaticMethod {
        const char* name;
        const char* signature;
    };

    /// Looks up a class and its static methods, keeping the class as a global reference. A
    /// missing class or method is not logged here but when it is called.
    static void lookUpClass(JNIEnv* env, const char* classPath,
                            const std::vector<StaticMethod>& methods);
    /// Lets the classes go (the library is being unloaded).
    static void forgetClasses(JNIEnv* env);

    /// Calls a static void method with `texts` passed as new Java strings, released after
    /// the call. Nothing happens without a Java VM; a class or method that was not found when
    /// the library loaded is skipped, with one line for the life of the process. True when
    /// the method ran.
    static bool callStaticVoidMethod(const char* classPath, const char* name, const char* signature,
                                     const std::vector<std::string>& texts = {});
};
