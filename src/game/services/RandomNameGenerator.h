#pragma once

#include <string>
#include <vector>

/// The fixed list of opponent names.
class RandomNameGenerator {
public:
    /// The 20 names, "Henry" twice.
    std::vector<std::string> names;

    RandomNameGenerator();

    /// A name drawn uniformly from the list (through engine::Random).
    std::string GetRandomName() const;
};
