#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/Ref.h"

namespace engine {

/// A synchronous event. Handlers run in subscription order on a snapshot of the list, so a
/// handler may subscribe, disconnect or raise again (one disconnected during a raise still
/// receives that raise); a handler whose owner has been freed is skipped. Each subscription is a
/// Connection: it ends when the connection does, so hold it in the handler's owner.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Subscribes a free handler until the returned connection ends.
    Connection Subscribe(Handler handler) { return Add(std::move(handler), {}); }

    /// Subscribes `method` of `owner`; skipped once the owner is freed, ended with the connection.
    template <class T>
    Connection Subscribe(T* owner, void (T::*method)(Args...)) {
        std::weak_ptr<LifeToken> life;
        if constexpr (requires { owner->life(); }) life = owner->life();
        return Add([owner, method](Args... args) { (owner->*method)(args...); }, life);
    }

    /// Delivers to every subscriber present when the raise began; nothing when there are none.
    void Raise(Args... args) const {
        if (slots_->list.empty()) return;
        auto snapshot = slots_->list;
        for (const auto& slot : snapshot) {
            if (slot->hasLife) {
                auto life = slot->life.lock();
                if (!life || !life->alive) continue;
            }
            slot->handler(args...);
        }
    }

    size_t SubscriberCount() const { return slots_->list.size(); }
    /// Drops every subscription; their connections then end quietly.
    void Clear() { slots_->list.clear(); }

private:
    struct Slot {
        uint64_t id;
        Handler handler;
        std::weak_ptr<LifeToken> life;
        bool hasLife = false;
    };
    struct Slots final : Connection::Source {
        std::vector<std::shared_ptr<Slot>> list;
        uint64_t nextId = 0;
        void Disconnect(uint64_t id) override {
            for (auto it = list.begin(); it != list.end(); ++it) {
                if ((*it)->id == id) {
                    list.erase(it);
                    return;
                }
            }
        }
    };

    Connection Add(Handler handler, const std::weak_ptr<LifeToken>& life) {
        auto slot = std::make_shared<Slot>();
        slot->id = ++slots_->nextId;
        slot->handler = std::move(handler);
        slot->hasLife = !life.expired();
        slot->life = life;
        slots_->list.push_back(std::move(slot));
        return Connection(slots_, slots_->nextId);
    }

    std::shared_ptr<Slots> slots_ = std::make_shared<Slots>();
};

}  // namespace engine
