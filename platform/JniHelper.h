#pragma once

#include <string>
#include <vector>

/// The engine's side of calling Java: static methods looked up by class path, name and
/// signature, on the calling thread's environment.
class JniHelper {
public:
    /// Calls a static void method with `texts` passed as new Java strings, released after
    /// the call. Nothing happens without a Java VM; a missing class or method is logged once
    /// per call and skipped. True when the method ran.
    static bool callStaticVoidMethod(const char* classPath, const char* name, const char* signature,
                                     const std::vector<std::string>& texts = {});
};
