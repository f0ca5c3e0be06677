// Play scripts (--script FILE) are written by hand and by tools. The parser must give every
// step or name the first bad line, whatever the bytes, and each step must stand for its own
// line: parsing a step's source line again gives the same step.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "backends/headless/Script.h"

namespace {

using headless::ScriptStep;

bool SameStep(const ScriptStep& a, const ScriptStep& b) {
    return a.kind == b.kind && a.text == b.text && a.key == b.key && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 &&
           a.y2 == b.y2 && a.seconds == b.seconds;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = fuzz::AsText(data, size);
    headless::ParsedScript parsed = headless::ParseScript(text);

    int lines = 1;
    for (char c : text) lines += c == '\n';
    if (!parsed.ok()) {
        fuzz::Require(parsed.steps.empty(), "a refused script keeps no steps");
        fuzz::Require(parsed.error->line >= 1 && parsed.error->line <= lines, "the error names a line of the script");
        fuzz::Require(!parsed.error->message.empty(), "the error says what is wrong");
        return 0;
    }
    int previousLine = 0;
    for (const ScriptStep& step : parsed.steps) {
        fuzz::Require(step.line > previousLine && step.line <= lines, "steps come in line order");
        previousLine = step.line;
        if (step.kind == ScriptStep::Kind::Wait || step.kind == ScriptStep::Kind::Drag)
            fuzz::Require(step.seconds >= 0 && step.seconds <= headless::kMaxStepSeconds, "durations are 0 to one day");
        if (step.kind == ScriptStep::Kind::Drag)
            fuzz::Require(std::fabs(step.x1) <= headless::kMaxCoordinate && std::fabs(step.y1) <= headless::kMaxCoordinate &&
                              std::fabs(step.x2) <= headless::kMaxCoordinate && std::fabs(step.y2) <= headless::kMaxCoordinate,
                          "drag points are within the coordinate range");
        headless::ParsedScript again = headless::ParseScript(step.source);
        fuzz::Require(again.ok() && again.steps.size() == 1 && SameStep(again.steps[0], step),
                      "a step's own line parses to the same step");
    }
    return 0;
}
