#include "platform/JavaStrings.h"

JavaStrings::JavaStrings(JNIEnv* env, const std::vector<std::string>& texts) : _env(env) {
    for (const std::string& text : texts) {
        jvalue value;
        value.l = env->NewStringUTF(text.c_str());
        _values.push_back(value);
    }
}

JavaStrings::~JavaStrings() {
    for (const jvalue& value : _values) _env->DeleteLocalRef(value.l);
}
