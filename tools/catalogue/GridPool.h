#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace catalogue {

// The item grid's button pool as content authors lay it out in a scene (or template) file: the
// objects carrying a GridBtnHandler below one pool object, in hierarchy order. Their ids are
// their positions (0 is the take-off button) and their first child is named "Item <id>".

/// What numberGridPool did.
struct GridPoolReport {
    int buttons = 0;                   ///< pool buttons found
    std::vector<std::string> changes;  ///< one line per id set or child renamed
};

/// Numbers the pool below the object at `poolPath` ("Canvas/Grid"): every GridBtnHandler button
/// in hierarchy order gets ID = its position, and its first child the name "Item <position>";
/// references in the file to a renamed child follow it. With `activeOnly`, buttons that are (or
/// lie under) an inactive object below the pool are skipped, as the in-scene helper does.
/// Template instances are not looked into. False with `error` when the path names no object.
bool numberGridPool(nlohmann::ordered_json& document, const std::string& poolPath, bool activeOnly,
                    GridPoolReport& report, std::string& error);

/// Content JSON as the scene files are kept: two-space indentation, and any object or list
/// whose one-line form fits within 100 columns written on one line. Ends with a newline.
std::string formatContent(const nlohmann::ordered_json& document);

}  // namespace catalogue
