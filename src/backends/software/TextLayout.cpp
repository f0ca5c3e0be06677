/*
 * Breaks decoded text into lines greedily, asking the caller's advance function for every pen
 * step. BreakLines cuts the text at each '\n' and hands every piece to BreakParagraph, which
 * appends its lines to one shared vector. Lines are index ranges into the text, so they hold only
 * as long as that text stays unchanged.
 */
#include "backends/software/TextLayout.h"

#include "engine/ui/Utf8.h"

namespace software {
namespace {

// Starts with previous = 0, so the first character is measured as the start of a line, without
// kerning against the text before it.
float MeasureRange(const std::u32string& text, size_t begin, size_t end, const AdvanceFunction& advance) {
    float width = 0;
    char32_t previous = 0;
    for (size_t i = begin; i < end; ++i) {
        width += advance(previous, text[i]);
        previous = text[i];
    }
    return width;
}

size_t TrimTrailingSpaces(const std::u32string& text, size_t begin, size_t end) {
    while (end > begin && text[end - 1] == U' ') --end;
    return end;
}

void BreakParagraph(const std::u32string& text, size_t begin, size_t end, float maxWidth, bool wrap,
                    const AdvanceFunction& advance, std::vector<TextLine>& lines) {
    size_t start = begin;
    while (true) {
        float width = 0;
        char32_t previous = 0;
        size_t breakAt = std::u32string::npos;  // first space of the last run of spaces
        size_t i = start;
        bool broke = false;
        for (; i < end; ++i) {
            char32_t c = text[i];
            if (c == U' ') {
                if (i > start && text[i - 1] != U' ') breakAt = i;
            } else if (wrap) {
                float step = advance(previous, c);
                // The i > start test keeps at least one character on each line, so the loop
                // advances even if a single one exceeds maxWidth. With steps of 10 and maxWidth
                // 50, "abc defgh" overflows at 'e' (60): the line is [0, 3) and the next starts at
                // 4.
                if (i > start && width + step > maxWidth) {
                    size_t lineEnd = breakAt != std::u32string::npos ? breakAt : i;
                    size_t next = lineEnd;
                    while (next < end && text[next] == U' ') ++next;
                    lineEnd = TrimTrailingSpaces(text, start, lineEnd);
                    // Measured afresh because the running width also holds the spaces and the part
                    // of a word that moves to the next line.
                    lines.push_back({start, lineEnd, MeasureRange(text, start, lineEnd, advance)});
                    start = next;
                    broke = true;
                    break;
                }
                width += step;
                previous = c;
                continue;
            }
            width += advance(previous, c);
            previous = c;
        }
        if (!broke) {
            size_t lineEnd = TrimTrailingSpaces(text, start, end);
            lines.push_back({start, lineEnd, MeasureRange(text, start, lineEnd, advance)});
            return;
        }
        if (start >= end) return;
    }
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) { return engine::utf8::Decode(text); }

std::vector<TextLine> BreakLines(const std::u32string& text, float maxWidth, bool wrap,
                                 const AdvanceFunction& advance) {
    std::vector<TextLine> lines;
    size_t begin = 0;
    while (true) {
        size_t newline = text.find(U'\n', begin);
        size_t end = newline == std::u32string::npos ? text.size() : newline;
        // An empty piece still yields one empty line, so "" gives one line and "a\n" gives two.
        BreakParagraph(text, begin, end, maxWidth, wrap, advance, lines);
        if (newline == std::u32string::npos) break;
        begin = newline + 1;
    }
    return lines;
}

}  // namespace software
