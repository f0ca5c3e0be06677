#pragma once

#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

/// One subscription to an event or a widget's listeners, ended when the connection is
/// destroyed, reassigned or disconnected. Safe to outlive its event: disconnecting then does
/// nothing. Move-only; hold it in the object whose handler it calls.
class [[nodiscard]] Connection {
public:
    /// What a connection needs from its source: remove the slot `id`.
    struct Source {
        virtual ~Source() = default;
        virtual void Disconnect(uint64_t id) = 0;
    };

    Connection() = default;
    Connection(std::weak_ptr<Source> source, uint64_t id) : source_(std::move(source)), id_(id) {}
    Connection(Connection&& other) noexcept : source_(std::move(other.source_)), id_(std::exchange(other.id_, 0)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            source_ = std::move(other.source_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    /// Ends the subscription now; a handler already in a raise's snapshot still runs for it.
    void Disconnect() {
        if (id_ == 0) return;
        if (auto source = source_.lock()) source->Disconnect(id_);
        source_.reset();
        id_ = 0;
    }
    /// True until disconnected (also true once the source itself is gone).
    bool connected() const { return id_ != 0; }

private:
    std::weak_ptr<Source> source_;
    uint64_t id_ = 0;
};

}  // namespace engine
