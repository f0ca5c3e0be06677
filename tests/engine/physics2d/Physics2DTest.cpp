/*
 * Places box and circle colliders in a scene and checks point queries, ray casts and trigger
 * contacts. Queries are answered at once from the current transforms and enabled states, while
 * contacts are found during Step and reported to the ContactLog components on the objects
 * involved. Most shapes sit at round coordinates, so the expected hits can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/TriggerEnter2D.h"
#include "support/EngineTest.h"

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::GameObject;
using engine::Physics2D;
using engine::Runtime;
using engine::Vector2;

namespace {

/// Records every trigger contact its object hears about, as "self>other".
struct ContactLog : engine::Component, engine::ITriggerEnter2D {
    // Shared by all logs, so the order of reports across objects can be checked too. Being static,
    // it would carry entries into the next test if SetUp did not clear it.
    static inline std::vector<std::string> heard;
    void OnTriggerEnter2D(Collider2D* other) override {
        heard.push_back(gameObject()->name() + ">" + other->gameObject()->name());
    }
};

class Physics2DTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ContactLog::heard.clear();
    }
    // The position is local, so under a parent it is scaled and moved by the parent's transform.
    static GameObject* Make(const std::string& name, Vector2 at, GameObject* parent = nullptr) {
        GameObject* o = Runtime::ActiveScene()->CreateObject(name, parent);
        o->transform().localPosition({at.x, at.y, 0});
        return o;
    }
    static BoxCollider2D* Box(GameObject* o, Vector2 size, bool trigger = false) {
        auto* b = o->AddComponent<BoxCollider2D>();
        b->size = size;
        b->isTrigger = trigger;
        return b;
    }
    static CircleCollider2D* Circle(GameObject* o, float radius, bool trigger = false) {
        auto* c = o->AddComponent<CircleCollider2D>();
        c->radius = radius;
        c->isTrigger = trigger;
        return c;
    }
    using Heard = std::vector<std::string>;
};

}  // namespace

TEST_F(Physics2DTest, PointQueriesFollowTheWorldTransform) {
    GameObject* parent = Make("Parent", {10, 0});
    parent->transform().localScale({2, 2, 1});
    GameObject* box = Make("Box", {1, 0}, parent);  // world centre (12, 0), 2 x 1 scaled to 4 x 2
    Box(box, {2, 1})->offset = {0, 0.5f};            // world centre (12, 1)
    GameObject* turned = Make("Turned", {-10, 0});
    turned->transform().localRotation(90);
    Box(turned, {4, 1});  // now 1 wide and 4 tall
    Circle(Make("Round", {0, -10}), 1.5f);

    struct Case {
        Vector2 point;
        const char* expected;
    };
    // Points lie just inside or outside an edge. Box covers x 10 to 14 and y 0 to 2. Turned covers
    // x -10.5 to -9.5 and y -2 to 2. For the circle, (1, -9) is 1.41 from the centre and (1.1,
    // -8.9) is 1.56, against a radius of 1.5.
    const Case cases[] = {
        {{12, 1}, "Box"},     {{13.9f, 1.9f}, "Box"},  {{14.1f, 1}, nullptr},  {{12, -0.1f}, nullptr},
        {{-10, 1.9f}, "Turned"}, {{-11, 0}, nullptr}, {{1, -9}, "Round"},     {{1.1f, -8.9f}, nullptr},
    };
    for (const Case& c : cases) {
        Collider2D* hit = Physics2D::OverlapPoint(c.point);
        if (!c.expected) {
            EXPECT_EQ(hit, nullptr) << c.point.x << "," << c.point.y;
        } else {
            // A fatal check, because the next line dereferences the hit.
            ASSERT_NE(hit, nullptr) << c.point.x << "," << c.point.y;
            EXPECT_EQ(hit->gameObject()->name(), c.expected);
        }
    }
}

TEST_F(Physics2DTest, TheTopMostColliderWinsAndInactiveOnesAreNotFound) {
    GameObject* back = Make("Back", {0, 0});
    Box(back, {4, 4});
    GameObject* front = Make("Front", {0, 0});
    Box(front, {2, 2});
    GameObject* child = Make("Child", {0, 0}, back);
    Circle(child, 0.5f);

    EXPECT_EQ(Physics2D::OverlapPoint({0, 0})->gameObject(), front);
    std::vector<Collider2D*> all = Physics2D::OverlapPointAll({0, 0});
    // The list runs from the top down. A later sibling lies over an earlier one and a child over
    // its parent, which gives Front, Child, Back.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1]->gameObject(), child);
    EXPECT_EQ(all[2]->gameObject(), back);

    front->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0})->gameObject(), child);
    child->GetComponent<CircleCollider2D>()->SetEnabled(false);
    // A ray without direction acts as a point query at its origin and reports distance 0.
    engine::RaycastHit2D hit = Physics2D::Raycast({0.2f, 0.2f}, {0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject(), back);
    EXPECT_EQ(hit.distance, 0);
    Runtime::Destroy(back);
    // Destroying Back takes effect for queries at once, without a step.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}));
}

TEST_F(Physics2DTest, TheTopMostIsByHierarchyNotByTheOrderCollidersWereEnabled) {
    GameObject* a = Make("A", {0, 0});
    BoxCollider2D* boxA = Box(a, {2, 2});
    GameObject* b = Make("B", {0, 0});
    Box(b, {2, 2});
    // Enabled again, A's collider is the last one enabled; B still lies over it.
    boxA->SetEnabled(false);
    boxA->SetEnabled(true);
    // B wins as the later sibling, although A's collider was enabled last.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0})->gameObject(), b);

    b->SetAsFirstSibling();
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0})->gameObject(), a);
    // Survivors of scene loads lie over the scene's objects.
    engine::DontDestroyOnLoad(b);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0})->gameObject(), b);
    // Equally near along a ray, the top-most is hit.
    EXPECT_EQ(Physics2D::Raycast({-5, 0}, {1, 0}).collider->gameObject(), b);
    // A second collider on the same object comes after the first.
    Circle(a, 3);
    // The circle is added only after the ray test: with its radius of 3 it would be hit first and
    // spoil the tie between the two boxes. In this top-down list it comes before A's box.
    std::vector<Collider2D*> all = Physics2D::OverlapPointAll({0, 0});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->gameObject(), b);
    EXPECT_NE(dynamic_cast<CircleCollider2D*>(all[1]), nullptr);
    EXPECT_EQ(all[2], boxA);
}

TEST_F(Physics2DTest, ARayHitsTheNearestColliderAlongIt) {
    Box(Make("Far", {10, 0}), {2, 2});
    Circle(Make("Near", {5, 0}), 1);
    // The direction is not of unit length, yet the distance is in world units: the circle at x = 5
    // with radius 1 is hit at x = 4, so 4 and not 4/3.
    engine::RaycastHit2D hit = Physics2D::Raycast({0, 0}, {3, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name(), "Near");
    EXPECT_NEAR(hit.distance, 4, 1e-4);
    EXPECT_NEAR(hit.point.x, 4, 1e-4);
    // The limit of 3.9 ends the ray just short of the hit at 4.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 3.9f));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}));
    // Straight down from y = 5 onto the top edge of Far at y = 1, again a distance of 4.
    hit = Physics2D::Raycast({10, 5}, {0, -1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name(), "Far");
    EXPECT_NEAR(hit.distance, 4, 1e-4);
}

TEST_F(Physics2DTest, ATriggerContactIsReportedOncePerTouchToBothObjects) {
    GameObject* marker = Make("Marker", {-10, 0});
    Box(marker, {1, 1}, true);
    marker->AddComponent<ContactLog>();
    GameObject* zone = Make("Zone", {0, 0});
    Circle(zone, 0.5f, true);
    zone->AddComponent<ContactLog>();
    Box(Make("Wall", {1.4f, 0}), {1, 1});
    Box(Make("Floor", {1.4f, 0.5f}), {1, 1});  // two solids touching each other never report

    Step();
    EXPECT_TRUE(ContactLog::heard.empty());
    // Marker now covers x 0 to 1 and reaches Zone, which extends to 0.5, as well as Wall and
    // Floor, which begin at 0.9.
    marker->transform().localPosition({0.5f, 0, 0});
    Step();
    // Wall and Floor have no ContactLog, so those contacts show up from Marker's side only.
    EXPECT_EQ(ContactLog::heard, (Heard{"Marker>Zone", "Zone>Marker", "Marker>Wall", "Marker>Floor"}));
    ContactLog::heard.clear();
    Step(5);
    // Marker now covers x -0.3 to 0.7: it stays on Zone and leaves the two solids. Neither an
    // ongoing nor an ended contact is reported.
    marker->transform().localPosition({0.2f, 0, 0});
    Step(5);
    EXPECT_TRUE(ContactLog::heard.empty());

    marker->transform().localPosition({5, 0, 0});
    // This step lets the contact end. Moving straight to the next place, still on Zone, would
    // count as the same touch.
    Step();
    marker->transform().localPosition({-0.5f, 0, 0});
    Step();
    EXPECT_EQ(ContactLog::heard, (Heard{"Marker>Zone", "Zone>Marker"}));
}

TEST_F(Physics2DTest, DisabledCollidersDoNotTouchAndTouchAnewWhenBack) {
    GameObject* a = Make("A", {0, 0});
    auto* trigger = Box(a, {1, 1}, true);
    a->AddComponent<ContactLog>();
    GameObject* b = Make("B", {0.5f, 0});
    Box(b, {1, 1});
    auto* log = a->GetComponent<ContactLog>();
    log->SetEnabled(false);
    Step();
    EXPECT_TRUE(ContactLog::heard.empty());  // disabled receivers hear nothing
    // The contact is tracked even though the disabled log did not hear of it.
    EXPECT_EQ(Physics2D::ContactCount(), 1u);
    log->SetEnabled(true);
    // The trigger is switched off and on again to end the old contact, so that the enabled log
    // hears a new one.
    trigger->SetEnabled(false);
    Step();
    EXPECT_EQ(Physics2D::ContactCount(), 0u);
    trigger->SetEnabled(true);
    Step();
    EXPECT_EQ(ContactLog::heard, (Heard{"A>B"}));
}

TEST_F(Physics2DTest, CollidersAreReadFromContent) {
    std::string error;
    // The raw string needs its own delimiter, because "Arrow (4)" contains a closing bracket
    // followed by a quote, which would end a plain one.
    auto scene = engine::SceneLoader::BuildScene(engine::Json::parse(R"json({"objects": [
      {"name": "Arrow (4)", "tag": "TagUI", "position": [300, 40], "components": [
        {"type": "BoxCollider2D", "size": [120, 80], "offset": [0, 10], "isTrigger": true}]},
      {"name": "Dot", "components": [{"type": "CircleCollider2D", "radius": 12}]}
    ]})json"),
                                                 "Test", 0, "test.json", error);
    ASSERT_TRUE(scene) << error;
    Runtime::ReplaceActiveScene(std::move(scene));
    // Size and offset put the box at x 240 to 360 and y 10 to 90, centred on (300, 50). So y = 85
    // is inside and y = 95 is not; without the offset the top edge would be at 80.
    Collider2D* hit = Physics2D::OverlapPoint({355, 85});
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->isTrigger);
    EXPECT_TRUE(hit->gameObject()->CompareTag("TagUI"));
    EXPECT_EQ(Physics2D::OverlapPoint({355, 95}), nullptr);
    // Dot has no position in the file and sits at the origin, so 11.9 is just within its radius of
    // 12.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 11.9f})->gameObject()->name(), "Dot");
}
