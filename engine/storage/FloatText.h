#pragma once

#include <string>

namespace engine {

/// Float to text and back, exactly as std::to_chars and std::from_chars do it, for C++
/// libraries that lack the floating-point overloads (the browser build's).
class FloatText {
public:
    /// The shortest text that reads back as the same float; fixed notation unless scientific
    /// is shorter ("0.25", "1e+20", "-inf", "nan").
    static std::string format(float value);
    /// The whole text as a float: an optional '-', decimal digits with an optional point and
    /// exponent, or inf / infinity / nan. False (value untouched) for anything else, and for
    /// a number beyond the float range or one that would read as zero.
    static bool parse(const std::string& text, float& value);
};

}  // namespace engine
