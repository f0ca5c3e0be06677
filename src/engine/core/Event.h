#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

/// A synchronous event. Handlers run in subscription order on a snapshot of the list, so a
/// handler may subscribe, unsubscribe or raise again (one unsubscribed during a raise still
/// receives that raise); a handler whose owner has been freed is skipped. Unsubscribing removes
/// the last matching subscription.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    /// Subscribes a free handler; returns an id for Unsubscribe(id).
    uint64_t Subscribe(Handler handler) { return Add(std::move(handler), nullptr, {}, {}); }

    /// Subscribes `method` of `owner`; matched by (owner, method) when unsubscribing.
    template <class T>
    uint64_t Subscribe(T* owner, void (T::*method)(Args...)) {
        std::weak_ptr<LifeToken> life;
        if constexpr (requires { owner->life(); }) life = owner->life();
        return Add([owner, method](Args... args) { (owner->*method)(args...); }, owner, KeyOf(method),
                   std::move(life));
    }

    template <class T>
    void Unsubscribe(T* owner, void (T::*method)(Args...)) {
        RemoveLast([&](const Slot& s) { return s.owner == owner && s.key == KeyOf(method); });
    }

    void Unsubscribe(uint64_t id) {
        RemoveLast([&](const Slot& s) { return s.id == id; });
    }

    /// Delivers to every subscriber present when the raise began; nothing when there are none.
    void Raise(Args... args) const {
        if (slots_.empty()) return;
        auto snapshot = slots_;
        for (const auto& slot : snapshot) {
            if (slot->hasLife) {
                auto life = slot->life.lock();
                if (!life || !life->alive) continue;
            }
            slot->handler(args...);
        }
    }

    size_t SubscriberCount() const { return slots_.size(); }
    void Clear() { slots_.clear(); }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Slot {
        uint64_t id;
        Handler handler;
        const void* owner;
        Key key;
        std::weak_ptr<LifeToken> life;
        bool hasLife = false;
    };

    template <class M>
    static Key KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(Key));
        Key key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    uint64_t Add(Handler handler, const void* owner, Key key, std::weak_ptr<LifeToken> life) {
        auto slot = std::make_shared<Slot>();
        slot->id = ++nextId_;
        slot->handler = std::move(handler);
        slot->owner = owner;
        slot->key = key;
        slot->hasLife = !life.expired();
        slot->life = std::move(life);
        slots_.push_back(std::move(slot));
        return nextId_;
    }

    template <class Pred>
    void RemoveLast(Pred pred) {
        for (auto it = slots_.rbegin(); it != slots_.rend(); ++it) {
            if (pred(**it)) {
                slots_.erase(std::next(it).base());
                return;
            }
        }
    }

    std::vector<std::shared_ptr<Slot>> slots_;
    uint64_t nextId_ = 0;
};

}  // namespace engine
