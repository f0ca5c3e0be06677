#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/data/Json.h"

namespace engine {

class GameObject;

/// What a field reader needs: where it is (for error messages) and how to find objects.
struct LoadContext {
    std::string file;
    std::string objectPath;
    std::string field;
    std::vector<std::string>* errors = nullptr;
    /// Resolves an object reference value (a path string, or a clone's external marker).
    std::function<GameObject*(const Json& value)> resolveObject;

    /// Records "file: object: field: message".
    void Error(const std::string& message) const;
};

/// What a field writer needs when an object is copied: how to write an object reference.
struct SaveContext {
    std::function<Json(const GameObject* object)> objectToJson;
};

}  // namespace engine
