#pragma once

#include <functional>
#include <string>
#include <type_traits>

namespace engine {

class Component;
class GameObject;

/// A component whose opacity animations can drive (an image, a sprite renderer, a canvas
/// group). Alpha is 0 (transparent) to 1 (opaque).
class AlphaTarget {
public:
    virtual ~AlphaTarget() = default;
    virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

/// Finds and drives the alpha of a component: one implementing AlphaTarget, or one of a type
/// registered here by its registered type name (for types that cannot implement the interface).
class AlphaAccess {
public:
    using Getter = std::function<float(const Component&)>;
    using Setter = std::function<void(Component&, float)>;

    /// Registers alpha access for components whose registered type name is `typeName`.
    /// A later registration of the same name replaces the earlier one.
    static void Register(const std::string& typeName, Getter get, Setter set);
    /// Registers alpha access for every component of class T or derived from it.
    template <class T>
    static void RegisterClass(std::function<float(const T&)> get, std::function<void(T&, float)> set) {
        AddEntry(
            {}, [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; },
            [get](const Component& c) { return get(dynamic_cast<const T&>(c)); },
            [set](Component& c, float a) { set(dynamic_cast<T&>(c), a); });
    }

    /// The first live component of `object`, in component order, whose alpha can be driven;
    /// null when there is none.
    static Component* Find(const GameObject* object);
    /// Whether `component`'s alpha can be driven.
    static bool Supports(const Component& component);
    /// The alpha of `component`; 1 when it cannot be read.
    static float Get(const Component& component);
    /// Sets the alpha of `component`; nothing when it cannot be driven.
    static void Set(Component& component, float alpha);

private:
    static void AddEntry(std::string typeName, std::function<bool(const Component&)> matches, Getter get, Setter set);
};

}  // namespace engine
