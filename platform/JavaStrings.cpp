/*
 * Makes one local Java string per text and deletes them all on destruction, so an object must stay
 * on its creating thread.
 */
#include "platform/JavaStrings.h"

#include "platform/ModifiedUtf8.h"

JavaStrings::JavaStrings(JNIEnv* env, const std::vector<std::string>& texts) : _env(env) {
    for (const std::string& text : texts) {
        jvalue value;
        value.l = env->NewStringUTF(ModifiedUtf8::fromUtf8(text).c_str());
        _values.push_back(value);
    }
}

JavaStrings::~JavaStrings() {
    for (const jvalue& value : _values) _env->DeleteLocalRef(value.l);
}
