/*
 * Builds an error line from the location parts that are set, and drops it when no list is
 * attached.
 */
#include "engine/data/LoadContext.h"

namespace engine {

void LoadContext::Error(const std::string& message) const {
    std::string line = file.empty() ? std::string("<content>") : file;
    if (!objectPath.empty()) line += ": object " + objectPath;
    if (!field.empty()) line += ": field " + field;
    line += ": " + message;
    if (errors) errors->push_back(line);
}

}  // namespace engine
