/*
 * Checks that the nesting test counts brackets but skips those inside strings, including strings
 * with escaped quotes or backslashes and strings that never end.
 */
#include "engine/data/JsonDepth.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DepthCase {
    const char* name;
    std::string text;
    bool within;  // at a limit of two levels
};

TEST(JsonDepthTest, CountsBracketsOutsideStringsOnly) {
    const DepthCase cases[] = {
        {"two levels", R"({"a": [1, 2]})", true},
        {"three levels", R"({"a": [{"b": 1}]})", false},
        {"brackets inside a string", R"({"a": "[[[{{{"})", true},
        {"an escaped quote keeps the string open", R"({"a": "\"[[["})", true},
        {"an escaped backslash closes it", R"({"a": "x\\", "b": [[1]]})", false},
        {"three backslashes then a quote stay inside", R"({"a": "\\\"[[[", "b": 1})", true},
        {"an unterminated string", R"({"a": "[[[)", true},
        {"closers before openers", "]]}}[[", true},
    };
    // In the case where an escaped backslash closes the string, the brackets after it count: { [ [
    // makes three levels, over the limit of two.
    for (const DepthCase& c : cases) EXPECT_EQ(engine::JsonNestingWithin(c.text, 2), c.within) << c.name;
}

}  // namespace
