/*
 * Checks a registry of component pointers whose membership may change while a pass over it is
 * running. One test alters the list from inside ForEach() and then reads it back through Ids();
 * the two death tests cover registrations that must abort.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {

// A plain struct is enough for the registry; Probe is a real component because the scene check
// needs one.
struct Member {
    int id;
};

class Probe : public engine::Component {};

std::vector<int> Ids(const engine::ComponentRegistry<Member>& registry) {
    std::vector<int> ids;
    for (const Member* m : registry.Members()) ids.push_back(m->id);
    return ids;
}

}  // namespace

TEST(ComponentRegistryTest, APassSeesOnlyTheMembersPresentWhenItBeganAndSkipsThoseRemovedDuringIt) {
    // The registry stores the addresses passed to it, so the members are declared first and
    // outlive it.
    Member a{1}, b{2}, c{3}, late{4};
    engine::ComponentRegistry<Member> registry;
    registry.Add(&a);
    registry.Add(&b);
    registry.Add(&c);
    std::vector<int> visited;
    registry.ForEach([&](Member& m) {
        visited.push_back(m.id);
        if (m.id == 1) {
            registry.Remove(&b);               // later in this pass: skipped
            registry.Add(&late);               // waits for the next pass
            registry.ForEach([](Member&) {});  // a nested pass must not sweep under the outer one
        }
    });
    // Only 1 and 3 are visited: 2 was removed before its turn and 4 came too late. Once the pass
    // is over, 2 is gone and 4 stands last.
    EXPECT_EQ((std::vector<int>{1, 3}), visited);
    EXPECT_EQ((std::vector<int>{1, 3, 4}), Ids(registry));
    registry.Remove(&a);
    registry.Remove(&a);  // not a member any more: nothing happens
    EXPECT_EQ((std::vector<int>{3, 4}), Ids(registry));
}

TEST(ComponentRegistryDeathTest, RegisteringTheSameComponentTwiceIsABrokenInvariant) {
    // Failed assertions must abort for a death test to see them. The statement runs in a child
    // process, so this process never performs the second Add().
    engine::Assertions::SetFatal(true);
    Member a{1};
    engine::ComponentRegistry<Member> registry;
    registry.Add(&a);
    EXPECT_DEATH_IF_SUPPORTED(registry.Add(&a), "a component registered twice");
}

TEST(ComponentRegistryDeathTest, RegisteringAComponentOfASceneThatIsNotRunningIsABrokenInvariant) {
    engine::Assertions::SetFatal(true);
    engine::Scene loading("Loading", -1);  // built, never made live
    Probe* probe = loading.CreateObject("Probe")->AddComponent<Probe>();
    engine::ComponentRegistry<Probe> registry;
    EXPECT_DEATH_IF_SUPPORTED(registry.Add(probe), "a component from another scene registered");
}
