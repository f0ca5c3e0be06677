/*
 * Converts between UTF-8 bytes and code points, and trims white space on whole code points. Decode
 * takes a sequence length from the lead byte, gathers the continuation bits and accepts the result
 * only if it passes the shortest-form check; anything else costs one byte and yields U+FFFD, so
 * bad input never stops it. Encode goes the other way, choosing the byte count from the size of
 * the code point alone.
 */
#include "engine/ui/Utf8.h"

namespace engine::utf8 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

/// The length of the sequence that `lead` starts (0 for a byte that starts none), with the
/// code point bits the lead byte carries in `bits`.
int SequenceLength(unsigned char lead, char32_t& bits) {
    struct Form {
        unsigned char mask, value;
        int length;
    };
    // The mask keeps the marker bits and its complement the payload: 0xE2 & 0xF0 is 0xE0, so the
    // length is 3 and `bits` is 0x02.
    static constexpr Form kForms[] = {{0x80, 0x00, 1}, {0xE0, 0xC0, 2}, {0xF0, 0xE0, 3}, {0xF8, 0xF0, 4}};
    for (const Form& form : kForms) {
        if ((lead & form.mask) == form.value) {
            bits = lead & static_cast<unsigned char>(~form.mask);
            return form.length;
        }
    }
    return 0;
}

bool IsShortestForm(char32_t c, int length) {
    // Indexed by length. The bytes 0xC0 0x80 decode to 0 with length 2, which is below 0x80 and so
    // refused.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    return c >= kSmallest[length] && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

}  // namespace

std::u32string Decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t c = 0;
        const int length = SequenceLength(static_cast<unsigned char>(text[i]), c);
        // The bounds test comes before the loop, so a sequence cut off by the end of the text is
        // never read past it.
        bool ok = length > 0 && i + length <= text.size();
        for (int k = 1; ok && k < length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + k]);
            ok = IsContinuation(byte);
            c = c << 6 | (byte & 0x3F);
        }
        if (ok && IsShortestForm(c, length)) {
            out.push_back(c);
            i += length;
        } else {
            out.push_back(kReplacement);
            // Skipping one byte, not `length`, keeps what follows a broken lead: 0xE2 0x41 gives
            // U+FFFD and then 'A'.
            ++i;
        }
    }
    return out;
}

std::string Encode(std::u32string_view codepoints) {
    std::string out;
    for (char32_t c : codepoints) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // U+20AC becomes 0xE2 0x82 0xAC.
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | c >> 18);
            out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool IsWhiteSpace(char32_t c) {
    if (c >= 0x09 && c <= 0x0D) return true;
    if (c >= 0x2000 && c <= 0x200A) return true;
    switch (c) {
        case 0x20:
        case 0x85:
        case 0xA0:
        case 0x1680:
        case 0x2028:
        case 0x2029:
        case 0x202F:
        case 0x205F:
        case 0x3000: return true;
        default: return false;
    }
}

std::u32string Trim(std::u32string_view text) {
    // Text that is all white space moves `begin` up to `end`, which gives an empty string.
    size_t begin = 0, end = text.size();
    while (begin < end && IsWhiteSpace(text[begin])) ++begin;
    while (end > begin && IsWhiteSpace(text[end - 1])) --end;
    return std::u32string(text.substr(begin, end - begin));
}

}  // namespace engine::utf8
