/*
 * Checks how the software text layout decodes UTF-8 and breaks decoded text into lines. Lines()
 * decodes a string, breaks it with a measuring callback that gives each character a width of 1,
 * and cuts the resulting ranges out of the original bytes. That cut is valid because the
 * line-breaking cases are plain ASCII, where a character index equals a byte index.
 */
#include <gtest/gtest.h>

#include "backends/software/TextLayout.h"

namespace {

using software::BreakLines;
using software::DecodeUtf8;

// Every character one unit wide, so widths count characters.
std::vector<std::string> Lines(const std::string& text, float width, bool wrap = true) {
    std::u32string decoded = DecodeUtf8(text);
    std::vector<std::string> out;
    for (const software::TextLine& line : BreakLines(decoded, width, wrap, [](char32_t, char32_t) { return 1.0f; })) {
        // A line's width counts just the characters in [begin, end), so spaces dropped at a break
        // must not add to it.
        EXPECT_FLOAT_EQ(line.width, static_cast<float>(line.end - line.begin));
        out.push_back(text.substr(line.begin, line.end - line.begin));
    }
    return out;
}

using V = std::vector<std::string>;

// With unit widths, "dress up" measures 8: it fits widths 10 and 8, but at 7 it breaks at the
// space, which belongs to neither line. A word wider than the line is cut by characters, so
// "wardrobe" at width 3 gives "war", "dro", "be".
TEST(TextLayout, BreaksAtNewlinesAndSpaces) {
    struct Case {
        std::string text;
        float width;
        bool wrap;
        V lines;
    } cases[] = {
        {"", 10, true, {""}},
        {"dress up", 10, true, {"dress up"}},
        {"dress up", 8, true, {"dress up"}},
        {"dress up", 7, true, {"dress", "up"}},
        {"dress up now", 9, true, {"dress up", "now"}},
        {"a  b", 1, true, {"a", "b"}},
        {"one\ntwo", 10, true, {"one", "two"}},
        {"one\n\ntwo", 10, true, {"one", "", "two"}},
        {"end\n", 10, true, {"end", ""}},
        {"trailing   ", 20, true, {"trailing"}},
        {"  lead", 20, true, {"  lead"}},
        {"wardrobe", 3, true, {"war", "dro", "be"}},
        {"a wardrobe", 4, true, {"a", "ward", "robe"}},
        {"dress up now", 3, false, {"dress up now"}},
        {"dress\nup", 3, false, {"dress", "up"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Lines(c.text, c.width, c.wrap), c.lines) << '"' << c.text << "\" in " << c.width;
}

TEST(TextLayout, DecodesUtf8AndReplacesMalformedBytes) {
    EXPECT_EQ(DecodeUtf8("Caf\xC3\xA9"), U"Caf\u00E9");
    EXPECT_EQ(DecodeUtf8("\xE2\x82\xAC\xF0\x9F\x91\x97"), U"\u20AC\U0001F457");
    // The literal is split because a hex escape takes in as many hex digits as follow, and 'b' is
    // one.
    EXPECT_EQ(DecodeUtf8("a\xFF" "b"), U"a\uFFFDb");
    EXPECT_EQ(DecodeUtf8("\xC3"), U"\uFFFD");
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD");      // overlong
    EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");  // surrogate
}

}  // namespace
