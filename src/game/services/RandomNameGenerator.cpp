/*
 * Fills the list on construction and draws by random index, so "Henry", listed twice, has a chance
 * of 2 in 20.
 */
#include "game/services/RandomNameGenerator.h"

#include "engine/core/Random.h"

RandomNameGenerator::RandomNameGenerator()
    : names{"Alice", "Bob", "Charlie", "David", "Emma",   "Frank", "Grace", "Henry",   "Ivy", "Jack",
            "Alian", "Tom", "Oliver",  "Liam",  "Olivia", "Ava",   "Henry", "William", "Mia", "James"} {}

std::string RandomNameGenerator::GetRandomName() const {
    // `names` is public and can be emptied; there is then no valid index to draw.
    if (names.empty()) return {};
    return names[engine::Random::Range(0, static_cast<int>(names.size()))];
}
