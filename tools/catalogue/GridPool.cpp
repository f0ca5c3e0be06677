/*
 * Numbers the grid buttons of a scene held as JSON and turns such JSON back into text. A pool path
 * is resolved to one object, a depth-first walk gathers the buttons below it, and a second pass
 * sets their IDs and first-child names, rewriting strings that hold a renamed child's path. The
 * lookups return pointers into the caller's document, so edits happen in place. Formatting is a
 * separate step that tries a value's one-line form first and breaks it up only when it is too
 * wide.
 */
#include "GridPool.h"

#include <functional>

namespace catalogue {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t kLineWidth = 100;

// An object without a string name answers to "GameObject", in path lookup as well as in recorded
// paths.
std::string nameOf(const Json& object) {
    const auto it = object.find("name");
    return it != object.end() && it->is_string() ? it->get<std::string>() : "GameObject";
}

// Only an explicit false counts; a missing or non-boolean "active" leaves the object active.
bool isInactive(const Json& object) {
    const auto it = object.find("active");
    return it != object.end() && it->is_boolean() && !it->get<bool>();
}

// When siblings share a name, the first in list order wins.
Json* childNamed(Json& list, const std::string& name) {
    if (!list.is_array()) return nullptr;
    for (Json& child : list)
        if (child.is_object() && nameOf(child) == name) return &child;
    return nullptr;
}

// Matches the first path part against the top-level "objects" list or, without one, against the
// document itself, then goes down one "children" list per part. Null as soon as a part has no
// match.
Json* findObject(Json& document, const std::string& path) {
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const std::size_t slash = path.find('/', start);
        // For the last part `slash` is npos, and substr cuts the oversized length at the end of
        // the string.
        parts.push_back(path.substr(start, slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    Json* current = nullptr;
    if (document.contains("objects")) {
        current = childNamed(document["objects"], parts[0]);
    } else if (document.is_object() && nameOf(document) == parts[0]) {
        current = &document;
    }
    for (std::size_t i = 1; current && i < parts.size(); ++i) {
        if (!current->contains("children")) return nullptr;
        current = childNamed((*current)["children"], parts[i]);
    }
    return current;
}

Json* gridHandlerOf(Json& object) {
    auto it = object.find("components");
    if (it == object.end() || !it->is_array()) return nullptr;
    for (Json& component : *it)
        if (component.is_object() && component.value("type", "") == "GridBtnHandler") return &component;
    return nullptr;
}

// The path is kept beside the object because a JSON node has no link back to its parent.
struct Button {
    Json* object;
    std::string path;
};

// A button is added before those beneath it and siblings keep list order, which fixes the
// numbering. With `activeOnly`, an inactive object ends the walk for its whole subtree.
void collect(Json& object, const std::string& path, bool activeOnly, std::vector<Button>& out) {
    if (activeOnly && isInactive(object)) return;
    if (gridHandlerOf(object)) out.push_back({&object, path});
    // Inside a template instance only its extra children are in this file.
    auto it = object.find("children");
    if (it == object.end() || !it->is_array()) return;
    for (Json& child : *it)
        if (child.is_object()) collect(child, path + "/" + nameOf(child), activeOnly, out);
}

void renameReferences(Json& value, const std::string& from, const std::string& to) {
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        // The added slash keeps the match on whole path parts: renaming "Grid/B/Item 1" changes
        // "Grid/B/Item 1/Icon" but not "Grid/B/Item 10".
        if (s == from || s.rfind(from + "/", 0) == 0) value = to + s.substr(from.size());
    } else if (value.is_structured()) {
        for (Json& element : value) renameReferences(element, from, to);
    }
}

std::string compact(const Json& value) {
    if (value.is_object()) {
        std::string out = "{";
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!first) out += ", ";
            first = false;
            out += Json(it.key()).dump() + ": " + compact(it.value());
        }
        return out + "}";
    }
    if (value.is_array()) {
        std::string out = "[";
        for (std::size_t i = 0; i < value.size(); ++i) out += (i ? ", " : "") + compact(value[i]);
        return out + "]";
    }
    return value.dump();
}

// `indent` is the column of the value's line and `prefix` the width of the key before it. With
// indent 4 and the 12 characters of "children": and its space, a one-line form of 84 characters
// still fits and one of 85 is split.
std::string format(const Json& value, std::size_t indent, std::size_t prefix) {
    std::string line = compact(value);
    // Scalars and empty containers have nothing to split, so they stay on one line at any width.
    if (!value.is_structured() || value.empty() || indent + prefix + line.size() <= kLineWidth) return line;
    const std::string pad(indent + 2, ' ');
    std::string out = value.is_object() ? "{\n" : "[\n";
    bool first = true;
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            const std::string key = Json(it.key()).dump() + ": ";
            out += (first ? "" : ",\n") + pad + key + format(it.value(), indent + 2, key.size());
            first = false;
        }
    } else {
        for (const Json& element : value) {
            out += (first ? "" : ",\n") + pad + format(element, indent + 2, 0);
            first = false;
        }
    }
    return out + "\n" + std::string(indent, ' ') + (value.is_object() ? "}" : "]");
}

}  // namespace

bool numberGridPool(Json& document, const std::string& poolPath, bool activeOnly, GridPoolReport& report,
                    std::string& error) {
    Json* pool = poolPath.empty() ? nullptr : findObject(document, poolPath);
    if (!pool) {
        error = "no object at " + poolPath;
        return false;
    }
    std::vector<Button> buttons;
    auto it = pool->find("children");
    if (it != pool->end() && it->is_array())
        for (Json& child : *it)
            if (child.is_object()) collect(child, poolPath + "/" + nameOf(child), activeOnly, buttons);

    report.buttons = static_cast<int>(buttons.size());
    for (int position = 0; position < report.buttons; ++position) {
        Button& button = buttons[position];
        Json& handler = *gridHandlerOf(*button.object);
        if (!handler.contains("ID") || handler["ID"] != position) {
            // The message quotes the old ID, so it has to be built before the assignment below.
            report.changes.push_back(button.path + ": ID " + (handler.contains("ID") ? handler["ID"].dump() : "unset") +
                                     " -> " + std::to_string(position));
            handler["ID"] = position;
        }
        auto children = button.object->find("children");
        if (children == button.object->end() || !children->is_array() || children->empty()) continue;
        Json& first = (*children)[0];
        // Copied before the rename, since the old path is still needed to find the references.
        const std::string oldName = nameOf(first);
        const std::string newName = "Item " + std::to_string(position);
        if (oldName == newName) continue;
        first["name"] = newName;
        renameReferences(document, button.path + "/" + oldName, button.path + "/" + newName);
        report.changes.push_back(button.path + ": first child " + oldName + " -> " + newName);
    }
    return true;
}

std::string formatContent(const Json& document) { return format(document, 0, 0) + "\n"; }

}  // namespace catalogue
