#pragma once

#include <memory>

#include "engine/core/Assert.h"

namespace engine {

/// Shared by an engine object and every Ref to it; cleared when the object is freed.
struct LifeToken {
    bool alive = true;
};

/// A reference that can outlive its object: reads as null once the object is gone.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
    Ref(U* object) {
        Reset(object);
    }
    template <class U>
    Ref(const Ref<U>& other) : ptr_(other.GetUnchecked()), life_(other.Token()) {}

    /// The object, or null when it was never set or has been freed.
    T* Get() const {
        if (!ptr_) return nullptr;
        auto life = life_.lock();
        return life && life->alive ? ptr_ : nullptr;
    }
    /// The object; reaching through a stale or empty reference is a broken invariant.
    T* operator->() const {
        T* object = Get();
        ENGINE_ASSERT(object != nullptr, "a member reached through a stale or empty Ref");
        return object;
    }
    T& operator*() const {
        T* object = Get();
        ENGINE_ASSERT(object != nullptr, "a stale or empty Ref dereferenced");
        return *object;
    }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }

    template <class U>
    void Reset(U* object) {
        ptr_ = object;
        life_ = object ? object->life() : std::weak_ptr<LifeToken>();
    }

    T* GetUnchecked() const { return ptr_; }
    std::weak_ptr<LifeToken> Token() const { return life_; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<LifeToken> life_;
};

}  // namespace engine
