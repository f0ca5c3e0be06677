/*
 * Checks how ParseScript turns script text into steps, or into a single error holding a line
 * number and a message. Good scripts are compared step by step, including the line and the source
 * text a step came from. Bad scripts are run from a table and must give the expected line, a piece
 * of the expected message and no steps. The limits on numbers are tried from both sides, and
 * scripts without any command must parse as empty.
 */
#include <gtest/gtest.h>

#include "backends/headless/Script.h"

namespace {

using headless::ParseScript;
using headless::ScriptStep;
using Kind = ScriptStep::Kind;

TEST(ScriptParser, ReadsEveryCommandWithItsLineAndSource) {
    const char* text =
        "# a play-through\n"
        "\n"
        "tap Canvas/Menu/PlayButton\n"
        "tap-label Vote now   # the big button\n"
        "  drag 100 1500 900 1500.5 0.75\r\n"
        "type \"Hi # there \"\n"
        "type plain words\n"
        "key enter\n"
        "key BACKSPACE\n"
        "wait 2.5\n"
        "background\n"
        "foreground\n"
        "screenshot shots/menu.png\n"
        "tap Canvas/Main Menu/Play Button\n"
        "quit";
    headless::ParsedScript parsed = ParseScript(text);
    ASSERT_TRUE(parsed.ok()) << parsed.error->line << ": " << parsed.error->message;
    const std::vector<ScriptStep>& s = parsed.steps;
    // Fifteen lines less the comment and the blank one.
    ASSERT_EQ(s.size(), 13u);
    EXPECT_EQ(s[0].kind, Kind::Tap);
    EXPECT_EQ(s[0].text, "Canvas/Menu/PlayButton");
    EXPECT_EQ(s[0].line, 3);
    EXPECT_EQ(s[1].kind, Kind::TapLabel);
    EXPECT_EQ(s[1].text, "Vote now");
    // The source keeps the trailing comment that was cut from the label.
    EXPECT_EQ(s[1].source, "tap-label Vote now   # the big button");
    // This line also has leading spaces and a carriage return at its end, and neither may spoil
    // the numbers.
    EXPECT_EQ(s[2].kind, Kind::Drag);
    EXPECT_EQ(s[2].line, 5);
    EXPECT_FLOAT_EQ(s[2].x1, 100);
    EXPECT_FLOAT_EQ(s[2].y1, 1500);
    EXPECT_FLOAT_EQ(s[2].x2, 900);
    EXPECT_FLOAT_EQ(s[2].y2, 1500.5f);
    EXPECT_DOUBLE_EQ(s[2].seconds, 0.75);
    // Inside quotes a # does not start a comment, and the space before the closing quote is kept.
    EXPECT_EQ(s[3].text, "Hi # there ");
    EXPECT_EQ(s[4].text, "plain words");
    EXPECT_EQ(s[5].kind, Kind::Key);
    EXPECT_EQ(s[5].key, ScriptStep::KeyName::Enter);
    // Key names are read in either case. Command names are not, as the "Tap" case further down
    // shows.
    EXPECT_EQ(s[6].key, ScriptStep::KeyName::Backspace);
    EXPECT_EQ(s[7].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(s[7].seconds, 2.5);
    EXPECT_EQ(s[8].kind, Kind::Background);
    EXPECT_EQ(s[9].kind, Kind::Foreground);
    EXPECT_EQ(s[10].kind, Kind::Screenshot);
    EXPECT_EQ(s[10].text, "shots/menu.png");
    EXPECT_EQ(s[11].text, "Canvas/Main Menu/Play Button");
    EXPECT_EQ(s[12].kind, Kind::Quit);
    // The last line has no newline and must still give a step.
    EXPECT_EQ(s[12].line, 15);
}

TEST(ScriptParser, WaitsAndDragsReachUpToTheirLimits) {
    // The limits themselves are allowed: 86400 seconds, and coordinates of 100000 either way.
    headless::ParsedScript parsed = ParseScript("wait 86400\ndrag -100000 100000 0 0 86400\n");
    ASSERT_TRUE(parsed.ok()) << parsed.error->message;
    EXPECT_FLOAT_EQ(parsed.steps[1].x1, -100000);
}

TEST(ScriptParser, ReportsTheFirstMalformedLineAndNoSteps) {
    // The fragment is searched for within the message, so the rest of the wording may change
    // freely. 1e39 and -3.5e38 fit a double but not a float and must be reported as out of range,
    // while 1e999 fits neither and is not taken as a number.
    struct Case {
        const char* text;
        int line;
        const char* fragment;
    } cases[] = {
        {"tap A\njump B\n", 2, "unknown command \"jump\""},
        {"tap\n", 1, "tap needs an object path"},
        {"tap-label   # nothing\n", 1, "tap-label needs a label"},
        {"wait\n", 1, "wait needs a number"},
        {"wait -1\n", 1, "wait needs a number"},
        {"wait soon\n", 1, "wait needs a number"},
        {"wait nan\n", 1, "wait needs a number"},
        {"wait 1 2\n", 1, "wait needs a number"},
        {"\n\n  drag 1 2 3 4\n", 3, "drag needs X1 Y1 X2 Y2 SECONDS"},
        {"drag 1 2 3 x 1\n", 1, "\"x\" is not a number"},
        {"drag 1 2 3 4 -1\n", 1, "SECONDS \"-1\" must be from 0 to 86400"},
        {"drag 1 2 3 4 86400.5\n", 1, "SECONDS \"86400.5\" must be from 0 to 86400"},
        {"wait 86401\n", 1, "wait 86401 is longer than 86400 seconds"},
        {"drag 0 -100000.5 0 0 0\n", 1, "\"-100000.5\" is beyond the coordinate range"},
        {"wait 1\ndrag 1e39 0 0 0 0\n", 2, "\"1e39\" is beyond the coordinate range"},
        {"drag 0 0 0 -3.5e38 0\n", 1, "\"-3.5e38\" is beyond the coordinate range"},
        {"drag 1e999 0 0 0 0\n", 1, "\"1e999\" is not a number"},
        {"key\n", 1, "key needs one of"},
        {"key space\n", 1, "unknown key \"space\""},
        {"quit now\n", 1, "quit takes no argument"},
        {"background 2\n", 1, "background takes no argument"},
        {"type \"open\n", 1, "no closing"},
        {"type \"a\" b\n", 1, "after the closing"},
        {"screenshot\n", 1, "screenshot needs a file name"},
        {"wait 1\nTap A\n", 2, "unknown command \"Tap\""},
    };
    for (const Case& c : cases) {
        headless::ParsedScript parsed = ParseScript(c.text);
        // Stops the test here, because the error is dereferenced next and is absent after a
        // successful parse.
        ASSERT_FALSE(parsed.ok()) << c.text;
        EXPECT_EQ(parsed.error->line, c.line) << c.text;
        EXPECT_NE(parsed.error->message.find(c.fragment), std::string::npos) << c.text << " -> " << parsed.error->message;
        // Holds even where good lines come before the bad one, as in "tap A" followed by "jump B".
        EXPECT_TRUE(parsed.steps.empty());
    }
    // The length is given because the text holds a zero byte, at which a plain C string would end.
    // The 16 characters are 7 for the first line and 9 for the second.
    headless::ParsedScript withNul = ParseScript(std::string("wait 1\ntype a\0b\n", 16));
    ASSERT_FALSE(withNul.ok());
    EXPECT_EQ(withNul.error->line, 2);
}

TEST(ScriptParser, EmptyAndCommentOnlyScriptsHaveNoSteps) {
    // Lines of nothing but spaces, tabs or carriage returns count as blank.
    for (const char* text : {"", "\n\n", "# only\n   # comments\n", "\r\n\t\n"}) {
        headless::ParsedScript parsed = ParseScript(text);
        EXPECT_TRUE(parsed.ok()) << text;
        EXPECT_TRUE(parsed.steps.empty());
    }
}

}  // namespace
