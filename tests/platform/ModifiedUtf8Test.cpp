// Texts for Java in JNI's modified UTF-8, and back: a character beyond U+FFFF goes as its two
// surrogates, NUL as C0 80; what is not UTF-8 becomes U+FFFD rather than reaching Java.
#include "platform/ModifiedUtf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
    const char* what;
    std::string utf8, modified;
};

// U+FFFD written as its three UTF-8 bytes.
const std::string kReplacement = "\xEF\xBF\xBD";

TEST(ModifiedUtf8Test, ConvertsEachWayAndBack) {
    // The pan is U+1F373: less 0x10000 that leaves 0xF373, whose upper and lower ten bits give the
    // surrogates D83C and DF73, three bytes each. The text with NUL inside states its length of 7,
    // since a plain literal would end at "one".
    const std::vector<Case> cases = {
        {"plain text", "Yum", "Yum"},
        {"empty", "", ""},
        {"two and three bytes", "Cr\xC3\xA8me \xE2\x82\xAC", "Cr\xC3\xA8me \xE2\x82\xAC"},
        {"a frying pan, beyond U+FFFF", "\xF0\x9F\x8D\xB3", "\xED\xA0\xBC\xED\xBD\xB3"},
        {"the last character", "\xF4\x8F\xBF\xBF", "\xED\xAF\xBF\xED\xBF\xBF"},
        {"NUL inside", std::string("one\0two", 7), "one\xC0\x80two"},
        {"largest of three bytes", "\xEF\xBF\xBF", "\xEF\xBF\xBF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ModifiedUtf8::fromUtf8(c.utf8), c.modified);
        EXPECT_EQ(ModifiedUtf8::toUtf8(c.modified), c.utf8);
    }
}

TEST(ModifiedUtf8Test, WhatIsNotACharacterBecomesTheReplacement) {
    // A bad sequence is replaced byte by byte, not as a whole: the cut character's two bytes give
    // two replacements, the encoded surrogate's three bytes give three.
    const std::vector<Case> toJava = {
        {"a stray continuation byte", "a\x80z", "a" + kReplacement + "z"},
        {"a cut character", "a\xE2\x82", "a" + kReplacement + kReplacement},
        {"an overlong slash", "\xC0\xAF", kReplacement + kReplacement},
        {"an encoded surrogate", "\xED\xA0\x80", kReplacement + kReplacement + kReplacement},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80",
         kReplacement + kReplacement + kReplacement + kReplacement},
        {"a byte no character starts with", "\xFF", kReplacement},
    };
    for (const Case& c : toJava) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ModifiedUtf8::fromUtf8(c.utf8), c.modified);
    }
    // The fields swap roles here: utf8 holds the modified text coming in, modified the UTF-8
    // expected. A lone surrogate is well formed in this encoding, so its three bytes become one
    // replacement, unlike in the other direction.
    const std::vector<Case> fromJava = {
        {"a high surrogate alone", "\xED\xA0\xBCz", kReplacement + "z"},
        {"a low surrogate alone", "\xED\xBD\xB3", kReplacement},
        {"two high surrogates", "\xED\xA0\xBC\xED\xA0\xBC", kReplacement + kReplacement},
        {"a 4-byte character, taken as it is", "\xF0\x9F\x8D\xB3", "\xF0\x9F\x8D\xB3"},
    };
    for (const Case& c : fromJava) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ModifiedUtf8::toUtf8(c.utf8), c.modified);
    }
}

}  // namespace
