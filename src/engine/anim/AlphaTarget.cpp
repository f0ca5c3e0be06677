/*
 * Reads and writes a component's opacity by one of two routes. A component that implements
 * AlphaTarget is used directly; otherwise the registered accessors are searched in order and the
 * first match supplies the getter or setter. Supports, Get and Set try the routes in that same
 * order, so they agree on which one a component takes.
 */
#include "engine/anim/AlphaTarget.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
namespace {

struct Accessor {
    std::string typeName;                           // set: matches by registered type name
    std::function<bool(const Component&)> matches;  // else: matches by class
    AlphaAccess::Getter get;
    AlphaAccess::Setter set;
};

// Created on first use, so registrations made from other static initializers find it ready.
std::vector<Accessor>& Registry() {
    static std::vector<Accessor> registry;
    return registry;
}

// The result points into the registry vector, so it must be used before another entry is added.
const Accessor* RegisteredFor(const Component& component) {
    auto& registry = Registry();
    if (registry.empty()) return nullptr;
    const TypeInfo* info = nullptr;
    // Kept apart from info because the lookup may give null; the flag makes it run at most once
    // per search, and not at all when a class entry matches first.
    bool infoLooked = false;
    for (const Accessor& a : registry) {
        if (a.typeName.empty()) {
            if (a.matches(component)) return &a;
            continue;
        }
        if (!infoLooked) {
            info = TypeRegistry::OfInstance(component);
            infoLooked = true;
        }
        if (info && info->name == a.typeName) return &a;
    }
    return nullptr;
}

}  // namespace

void AlphaAccess::AddEntry(std::string typeName, std::function<bool(const Component&)> matches, Getter get,
                           Setter set) {
    auto& registry = Registry();
    // Class entries have an empty name and are not replaced: for two that match the same
    // component, the earlier one wins.
    if (!typeName.empty()) std::erase_if(registry, [&](const Accessor& a) { return a.typeName == typeName; });
    registry.push_back({std::move(typeName), std::move(matches), std::move(get), std::move(set)});
}

void AlphaAccess::Register(const std::string& typeName, Getter get, Setter set) {
    // No matcher is given, so typeName must not be empty: an empty name marks a class entry, whose
    // matcher gets called.
    AddEntry(typeName, nullptr, std::move(get), std::move(set));
}

bool AlphaAccess::Supports(const Component& component) {
    return dynamic_cast<const AlphaTarget*>(&component) || RegisteredFor(component);
}

Component* AlphaAccess::Find(const GameObject* object) {
    if (!object) return nullptr;
    for (Component* c : object->GetComponents<Component>()) {
        if (Supports(*c)) return c;
    }
    return nullptr;
}

float AlphaAccess::Get(const Component& component) {
    if (auto* target = dynamic_cast<const AlphaTarget*>(&component)) return target->GetAlpha();
    if (const Accessor* a = RegisteredFor(component)) return a->get(component);
    return 1;
}

void AlphaAccess::Set(Component& component, float alpha) {
    if (auto* target = dynamic_cast<AlphaTarget*>(&component)) {
        target->SetAlpha(alpha);
        return;
    }
    if (const Accessor* a = RegisteredFor(component)) a->set(component, alpha);
}

}  // namespace engine
