#include "engine/physics2d/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/TriggerEnter2D.h"

namespace engine {
namespace {

constexpr int kContactSystemOrder = 0;

/// The contact pass's working lists, kept between frames so that a frame allocates nothing.
struct ContactScratch {
    std::vector<Collider2D*> colliders;
    std::vector<size_t> triggers;
    std::vector<WorldShape2D> shapes;
    std::vector<char> shaped;
    std::vector<std::pair<uint64_t, uint64_t>> touching;
};

struct World {
    ComponentRegistry<Collider2D> colliders;              // enabled colliders of active objects, by enable order
    std::vector<std::pair<uint64_t, uint64_t>> touching;  // collider ids, smaller first, sorted
    ContactScratch scratch;                               // taken by a running pass (a nested one starts empty)
    bool systemAdded = false;
};

World& W() {
    // Never destroyed: colliders freed during exit still unregister.
    static World& w = *new World;
    return w;
}

bool Usable(const Collider2D* c) { return c && c->isActiveAndEnabled() && !c->gameObject()->isDestroyed(); }

/// A collider's place in hierarchy order: its object's, then its index among the components.
struct Ranked {
    Collider2D* collider;
    std::vector<size_t> position;
};

bool Rank(Collider2D* c, std::vector<Ranked>& out) {
    for (const GameObject* p = c->gameObject()->parent(); p; p = p->parent())
        if (p->isDestroyed()) return false;
    std::vector<size_t> position;
    if (!Runtime::HierarchyPosition(*c->gameObject(), position)) return false;
    const auto& components = c->gameObject()->components();
    for (size_t i = 0; i < components.size(); ++i)
        if (components[i].get() == c) position.push_back(i);
    out.push_back({c, std::move(position)});
    return true;
}

/// The usable colliders that `pick` accepts, in hierarchy order, top-most (last) at the back.
/// Only the picked ones are ordered: the queries match few of the many registered colliders.
template <class Pick>
std::vector<Collider2D*> InHierarchyOrder(Pick pick) {
    std::vector<Ranked> ranked;
    W().colliders.ForEach([&](Collider2D& c) {
        if (Usable(&c) && pick(&c)) Rank(&c, ranked);
    });
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) { return a.position < b.position; });
    std::vector<Collider2D*> out;
    out.reserve(ranked.size());
    for (const Ranked& r : ranked) out.push_back(r.collider);
    return out;
}

void Tell(GameObject* object, Collider2D* other) {
    Ref<Collider2D> otherRef(other);
    std::vector<Ref<Component>> receivers;
    for (Component* c : object->GetComponents<Component>())
        if (dynamic_cast<ITriggerEnter2D*>(c)) receivers.emplace_back(c);
    for (auto& ref : receivers) {
        Component* c = ref.Get();
        if (!c || !c->isActiveAndEnabled() || !otherRef) continue;
        dynamic_cast<ITriggerEnter2D*>(c)->OnTriggerEnter2D(otherRef.Get());
    }
}

}  // namespace

void Physics2D::Register(Collider2D* collider) {
    World& w = W();
    if (!w.systemAdded) {
        w.systemAdded = true;
        Runtime::AddSystem(FramePhase::TriggerContacts, StepContacts, kContactSystemOrder);
    }
    if (!w.colliders.Contains(collider)) w.colliders.Add(collider);
}

void Physics2D::Unregister(Collider2D* collider) {
    World& w = W();
    w.colliders.Remove(collider);
    // A collider that stops touching anything must report a new contact when it comes back.
    uint64_t id = collider->colliderId();
    std::erase_if(w.touching, [id](const auto& pair) { return pair.first == id || pair.second == id; });
}

Collider2D* Physics2D::OverlapPoint(Vector2 point) {
    std::vector<Collider2D*> hits = InHierarchyOrder([point](Collider2D* c) { return c->OverlapPoint(point); });
    return hits.empty() ? nullptr : hits.back();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point) {
    std::vector<Collider2D*> hits = InHierarchyOrder([point](Collider2D* c) { return c->OverlapPoint(point); });
    std::reverse(hits.begin(), hits.end());
    return hits;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance) {
    float length = direction.Length();
    if (length == 0) {
        Collider2D* c = OverlapPoint(origin);
        return c ? RaycastHit2D{c, origin, 0} : RaycastHit2D{};
    }
    Vector2 unit = direction * (1 / length);
    float d;
    std::vector<Collider2D*> hits =
        InHierarchyOrder([&](Collider2D* c) { return c->WorldShape().Raycast(origin, unit, distance, d); });
    RaycastHit2D best;
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
        (*it)->WorldShape().Raycast(origin, unit, distance, d);
        if (!best || d < best.distance) best = {*it, origin + unit * d, d};
    }
    return best;
}

void Physics2D::StepContacts() {
    World& w = W();
    ContactScratch scratch = std::move(w.scratch);
    // A snapshot: callbacks may enable, disable or destroy colliders.
    std::vector<Collider2D*>& colliders = scratch.colliders;
    w.colliders.CopyMembers(colliders);
    std::erase_if(colliders, [](const Collider2D* c) { return !Usable(c); });
    // Only pairs with a trigger can touch: a plain collider is tried against the triggers
    // alone, in the same order as against everything. Shapes are computed when first needed.
    std::vector<size_t>& triggers = scratch.triggers;
    triggers.clear();
    for (size_t i = 0; i < colliders.size(); ++i)
        if (colliders[i]->isTrigger) triggers.push_back(i);
    std::vector<WorldShape2D>& shapes = scratch.shapes;
    shapes.resize(colliders.size());
    std::vector<char>& shaped = scratch.shaped;
    shaped.assign(colliders.size(), 0);
    auto shape = [&](size_t i) -> const WorldShape2D& {
        if (!shaped[i]) {
            shapes[i] = colliders[i]->WorldShape();
            shaped[i] = 1;
        }
        return shapes[i];
    };

    std::vector<std::pair<uint64_t, uint64_t>>& touching = scratch.touching;
    touching.clear();
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> entered;
    auto tryPair = [&](size_t i, size_t j) {
        Collider2D* a = colliders[i];
        Collider2D* b = colliders[j];
        if (a->gameObject() == b->gameObject()) return;
        if (!shape(i).Overlaps(shape(j))) return;
        const uint64_t ia = a->colliderId(), ib = b->colliderId();
        const std::pair<uint64_t, uint64_t> key{std::min(ia, ib), std::max(ia, ib)};
        touching.push_back(key);
        if (!std::binary_search(w.touching.begin(), w.touching.end(), key)) entered.emplace_back(a, b);
    };
    for (size_t i = 0; i < colliders.size(); ++i) {
        if (colliders[i]->isTrigger) {
            for (size_t j = i + 1; j < colliders.size(); ++j) tryPair(i, j);
        } else {
            for (auto t = std::upper_bound(triggers.begin(), triggers.end(), i); t != triggers.end(); ++t)
                tryPair(i, *t);
        }
    }
    // Each pair is tried once, so the keys are distinct already.
    std::sort(touching.begin(), touching.end());
    w.touching.swap(touching);
    w.scratch = std::move(scratch);

    for (auto& [a, b] : entered) {
        if (!Usable(a.Get()) || !Usable(b.Get())) continue;
        Tell(a->gameObject(), b.Get());
        if (!Usable(a.Get()) || !Usable(b.Get())) continue;
        Tell(b->gameObject(), a.Get());
    }
}

size_t Physics2D::ContactCount() { return W().touching.size(); }

}  // namespace engine
