#include "engine/storage/FloatText.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/base/ClassicNumbers.h"

namespace engine {

namespace {

constexpr int kMaxFloatDigits = 9;  // enough for any float to read back

/// Significant digits (no trailing zeros) and the decimal exponent of the first one.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

bool readsBackAs(const Decimal& decimal, float value) {
    const std::string text =
        decimal.digits + "e" + std::to_string(decimal.exponent - int(decimal.digits.size()) + 1);
    return std::strtof(text.c_str(), nullptr) == value;
}

/// `value` (finite, positive) rounded to `count` significant digits.
Decimal rounded(float value, int count) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*e", count - 1, double(value));
    Decimal decimal;
    const char* c = text;
    for (; *c && *c != 'e'; ++c)
        if (std::isdigit(static_cast<unsigned char>(*c))) decimal.digits += *c;
    decimal.exponent = *c ? std::atoi(c + 1) : 0;
    return decimal;
}

/// The next or previous number of as many digits (999 up is 1000 with one more exponent).
Decimal neighbour(Decimal decimal, int step) {
    std::string& d = decimal.digits;
    int i = int(d.size()) - 1;
    if (step > 0) {
        for (; i >= 0 && d[i] == '9'; --i) d[i] = '0';
        if (i < 0) {
            d.insert(d.begin(), '1');
            d.pop_back();
            ++decimal.exponent;
        } else {
            ++d[i];
        }
    } else {
        for (; i >= 0 && d[i] == '0'; --i) d[i] = '9';
        if (i < 0) return decimal;
        --d[i];
        if (d[0] == '0') {
            d.erase(d.begin());
            d.push_back('9');
            --decimal.exponent;
        }
    }
    return decimal;
}

/// The shortest digits that read back as `value`; of those, the closest to it.
Decimal shortest(float value) {
    for (int count = 1; count <= kMaxFloatDigits; ++count) {
        const Decimal nearest = rounded(value, count);
        if (readsBackAs(nearest, value)) return nearest;
        // The interval that reads back is lopsided at a power of two: the nearest number of
        // this length may fall outside it while its neighbour is inside.
        for (const int step : {1, -1}) {
            const Decimal other = neighbour(nearest, step);
            if (!other.digits.empty() && other.digits[0] != '0' && readsBackAs(other, value))
                return other;
        }
    }
    return rounded(value, kMaxFloatDigits);
}

std::string scientific(const Decimal& d) {
    std::string text = d.digits.substr(0, 1);
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+',
                  std::abs(d.exponent));
    return text + exponent;
}

std::string fixed(const Decimal& d, float value) {
    const int length = int(d.digits.size());
    if (d.exponent < 0) return "0." + std::string(size_t(-d.exponent - 1), '0') + d.digits;
    if (length <= d.exponent + 1) {
        // A whole number is written with all its digits, not the shortest ones and zeros.
        char text[48];
        std::snprintf(text, sizeof text, "%.0f", double(value));
        return text;
    }
    return d.digits.substr(0, size_t(d.exponent + 1)) + "." +
           d.digits.substr(size_t(d.exponent + 1));
}

}  // namespace

std::string FloatText::format(float value) {
    const ClassicNumbers numbers;
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) return sign + "nan";
    if (std::isinf(value)) return sign + "inf";
    if (value == 0) return sign + "0";
    Decimal decimal = shortest(std::fabs(value));
    while (decimal.digits.size() > 1 && decimal.digits.back() == '0') decimal.digits.pop_back();
    const std::string asFixed = fixed(decimal, std::fabs(value));
    const std::string asScientific = scientific(decimal);
    return sign + (asFixed.size() <= asScientific.size() ? asFixed : asScientific);
}

bool FloatText::parse(const std::string& text, float& value) {
    // strtof also takes leading blanks, a '+' and hexadecimal, which the store never wrote.
    const size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    if (start >= text.size()) return false;
    const char first = text[start];
    const bool number = std::isdigit(static_cast<unsigned char>(first)) || first == '.';
    const bool word = std::isalpha(static_cast<unsigned char>(first)) != 0;
    if (!number && !word) return false;
    if (number && text.size() > start + 1 && first == '0' &&
        (text[start + 1] == 'x' || text[start + 1] == 'X'))
        return false;
    const ClassicNumbers numbers;
    errno = 0;
    char* end = nullptr;
    const float result = std::strtof(text.c_str(), &end);
    if (end != text.c_str() + text.size() || end == text.c_str()) return false;
    if (errno == ERANGE && (std::isinf(result) || result == 0)) return false;
    value = result;
    return true;
}

}  // namespace engine
