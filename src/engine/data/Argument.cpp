/*
 * Turns the variant into the plain type an operation takes, falling back to zero, false or an
 * empty string when the held kind has no conversion here.
 */
#include <string>

#include "engine/data/TypeBuilder.h"

namespace engine {

int ArgumentAsInt(const Argument& a) {
    if (auto v = std::get_if<int>(&a)) return *v;
    // The cast drops the fraction, so 2.9 becomes 2 and -2.9 becomes -2.
    if (auto v = std::get_if<float>(&a)) return static_cast<int>(*v);
    if (auto v = std::get_if<bool>(&a)) return *v ? 1 : 0;
    return 0;
}

float ArgumentAsFloat(const Argument& a) {
    if (auto v = std::get_if<float>(&a)) return *v;
    if (auto v = std::get_if<int>(&a)) return static_cast<float>(*v);
    return 0;
}

bool ArgumentAsBool(const Argument& a) {
    if (auto v = std::get_if<bool>(&a)) return *v;
    if (auto v = std::get_if<int>(&a)) return *v != 0;
    return false;
}

std::string ArgumentAsString(const Argument& a) {
    if (auto v = std::get_if<std::string>(&a)) return *v;
    if (auto v = std::get_if<int>(&a)) return std::to_string(*v);
    return {};
}

}  // namespace engine
