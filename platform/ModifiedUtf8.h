#pragma once

#include <string>

/// The "modified UTF-8" of JNI strings: U+0000 as the two bytes C0 80, and a character beyond
/// U+FFFF as its two UTF-16 surrogates of three bytes each. Java takes nothing else (a 4-byte
/// character aborts a device's checked JNI) and gives nothing else back.
class ModifiedUtf8 {
public:
    /// From standard UTF-8; a byte that is not part of a character becomes U+FFFD.
    static std::string fromUtf8(const std::string& text);
    /// Back to standard UTF-8; a surrogate without its partner, or any byte that is not part
    /// of a character, becomes U+FFFD.
    static std::string toUtf8(const std::string& text);
};
