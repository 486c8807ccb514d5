/*
 * Converts between the two encodings by decoding one character at a time with next and writing it
 * with append. fromUtf8 splits characters beyond U+FFFF into surrogates, and toUtf8 joins the
 * pairs again. Broken input does not stop a conversion, because next always moves on by at least
 * one byte.
 */
#include "platform/ModifiedUtf8.h"

#include <cstdint>

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

bool isSurrogate(uint32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

/// The character at `at`, which moves past it; a byte that starts no valid character is
/// U+FFFD and moves one on. `modified`: surrogates and the two-byte NUL are characters too.
uint32_t next(const std::string& text, size_t& at, bool modified) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(at);
    // The lead byte's high bits give the length: 0xE2 & 0xF0 is 0xE0, so 3 bytes. A continuation
    // byte such as 0x82 matches no pattern and gets 0.
    const int length = lead < 0x80             ? 1
                       : (lead & 0xE0) == 0xC0 ? 2
                       : (lead & 0xF0) == 0xE0 ? 3
                       : (lead & 0xF8) == 0xF0 ? 4
                                               : 0;
    if (length == 1) return text[at++];
    if (length == 0 || at + length > text.size()) {
        ++at;
        return kReplacement;
    }
    // The mask keeps the lead's payload bits. For E2 82 AC it is 0x0F, leaving 2; the loop then
    // makes 0x82 and 0x20AC.
    uint32_t c = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            ++at;
            return kReplacement;
        }
        c = c << 6 | (byte(at + i) & 0x3F);
    }
    // The smallest value that needs each length, indexed by length. C1 81 decodes to 0x41, below
    // 0x80, so this overlong form is refused.
    static const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool modifiedNul = modified && length == 2 && c == 0;
    if ((c < smallest[length] && !modifiedNul) || c > 0x10FFFF || (isSurrogate(c) && !modified)) {
        ++at;
        return kReplacement;
    }
    at += length;
    return c;
}

void append(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | c >> 6);
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | c >> 12);
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | c >> 18);
        out += char(0x80 | (c >> 12 & 0x3F));
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string ModifiedUtf8::fromUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const uint32_t c = next(text, at, false);
        if (c == 0) {
            out += "\xC0\x80";
        } else if (c >= 0x10000) {
            // U+1F600 minus 0x10000 is 0xF600: the upper bits 0x3D give D83D and the lower ten,
            // 0x200, give DE00.
            append(out, 0xD800 + ((c - 0x10000) >> 10));
            append(out, 0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            append(out, c);
        }
    }
    return out;
}

std::string ModifiedUtf8::toUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        uint32_t c = next(text, at, true);
        if (c >= 0xD800 && c <= 0xDBFF && at < text.size()) {
            // Reads ahead on a copy: unless a low surrogate follows, `at` stays put and the next
            // round decodes that character by itself.
            size_t after = at;
            const uint32_t low = next(text, after, true);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                at = after;
            }
        }
        append(out, isSurrogate(c) ? kReplacement : c);
    }
    return out;
}
