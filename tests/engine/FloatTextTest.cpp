// Float text for the store: the same text as std::to_chars writes and std::from_chars reads,
// which the browser build's C++ library lacks.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/storage/FloatText.h"

namespace {

// std::to_chars writes no terminating NUL, so the string is built from the range that ends at
// result.ptr.
std::string reference(float value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Copying the bytes reinterprets the pattern without breaking the aliasing rules a pointer cast
// would. Any 32-bit pattern is accepted, so the result may be a NaN, an infinity or a denormal.
float fromBits(uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

TEST(FloatTextTest, FormatWritesWhatToCharsWrites) {
    using limits = std::numeric_limits<float>;
    // Several of these sit where the shortest text changes notation: 0.001f stays "0.001" because
    // "1e-03" is no shorter, while 0.0001f becomes "1e-04", one character less than "0.0001".
    std::vector<float> values = {0.0f,
                                 -0.0f,
                                 0.25f,
                                 0.5f,
                                 1.0f,
                                 -1.0f,
                                 120.0f,
                                 0.1f,
                                 0.001f,
                                 0.0001f,
                                 1e7f,
                                 1.5e7f,
                                 123456.0f,
                                 1234567.0f,
                                 1e20f,
                                 3.14159f,
                                 limits::max(),
                                 limits::lowest(),
                                 limits::min(),
                                 limits::denorm_min(),
                                 limits::infinity(),
                                 -limits::infinity(),
                                 limits::quiet_NaN(),
                                 16777216.0f,
                                 9.999999e-5f};
    // Every power of two (where the readable interval is lopsided) and its neighbours.
    for (int exponent = -149; exponent <= 127; ++exponent) {
        // The exponents run from the smallest denormal, 2^-149, whose lower neighbour is zero, to
        // the largest finite power, 2^127.
        const float power = std::ldexp(1.0f, exponent);
        values.insert(values.end(), {power, std::nextafter(power, 0.0f),
                                     std::nextafter(power, limits::infinity())});
    }
    // The fixed seed gives the same 200000 bit patterns on every run, so a failure can be
    // repeated.
    std::mt19937 random(23);
    for (int i = 0; i < 200000; ++i) values.push_back(fromBits(random()));

    // Counts both kinds of failure. The increment comes before the comparison with 10, so only the
    // messages stop after ten and the total stays exact.
    int mismatches = 0;
    for (const float value : values) {
        const std::string expected = reference(value);
        const std::string text = engine::FloatText::format(value);
        if (text != expected && ++mismatches <= 10)
            ADD_FAILURE() << text << " instead of " << expected;
        float back = 0;
        // NaN is left out because it compares unequal even to itself; its text is still compared
        // above.
        if (!std::isnan(value) && (!engine::FloatText::parse(text, back) || back != value) &&
            ++mismatches <= 10)
            ADD_FAILURE() << text << " does not read back";
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(FloatTextTest, ParseTakesWhatFromCharsTakes) {
    const char* texts[] = {"42", "-2.5", "0", "-0", "1.", ".5", "1e3", "1E-3", "2.5e+07", "inf",
                           "-infinity", "INF", "nan", "nan(1)", "1e-45", "1e-40",
                           // refused: empty, signs and blanks, hexadecimal, half numbers,
                           // beyond the range, rounding to zero
                           "", "-", "+1", " 1", "1 ", "0x10", "-0X1p3", ".", "1e", "12abc", "abc",
                           "inferno", "1e39", "-3.5e38", "1e-50"};
    for (const char* text : texts) {
        // None of the texts spells -7, so finding it afterwards means the output was not touched.
        float expected = -7, actual = -7;
        const auto result = std::from_chars(text, text + std::strlen(text), expected);
        // std::from_chars is content with a valid beginning: for "12abc" it reads 12 and stops at
        // the 'a'. The store's parser must take the whole text, so the reference counts as
        // accepting only when it stopped at the terminator.
        const bool accepted = result.ec == std::errc() && *result.ptr == '\0' && *text;
        EXPECT_EQ(engine::FloatText::parse(text, actual), accepted) << '"' << text << '"';
        if (accepted && !std::isnan(expected)) {
            EXPECT_EQ(actual, expected) << '"' << text << '"';
        }
        if (!accepted) {
            // A refused text must leave the caller's variable as it was, so a default put there
            // beforehand survives.
            EXPECT_EQ(actual, -7) << '"' << text << '"';
        }
    }
}

}  // namespace
