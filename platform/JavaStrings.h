#pragma once

#include <jni.h>

#include <string>
#include <vector>

/// The new Java strings made for one call's text arguments (UTF-8, handed over in JNI's
/// modified UTF-8), released when it is over.
class JavaStrings {
public:
    JavaStrings(JNIEnv* env, const std::vector<std::string>& texts);
    JavaStrings(const JavaStrings&) = delete;
    JavaStrings& operator=(const JavaStrings&) = delete;
    ~JavaStrings();

    /// The strings as call arguments, in order.
    const jvalue* values() const { return _values.data(); }

private:
    JNIEnv* _env;
    std::vector<jvalue> _values;
};
