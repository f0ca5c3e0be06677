#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// A burst of confetti over a panel: when the component is enabled, `pieceCount` small coloured
/// widgets shoot up from `origin` (canvas units, lower-left origin), tumble down under gravity
/// and are gone after `lifetime` seconds. Its own random source, so the game's draws keep their
/// order.
class ConfettiBurst : public engine::Component {
public:
    int pieceCount = 70;
    float lifetime = 2.6f;
    engine::Vector2 origin{540, 1250};
    std::vector<engine::Color> colors{{1.0f, 0.37f, 0.64f, 1},
                                      {1.0f, 0.84f, 0.3f, 1},
                                      {0.45f, 0.8f, 1.0f, 1},
                                      {0.6f, 0.9f, 0.5f, 1},
                                      {0.75f, 0.55f, 1.0f, 1}};

    static void Describe(engine::TypeBuilder<ConfettiBurst>& t);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// Pieces still falling.
    size_t liveCount() const { return pieces_.size(); }

private:
    struct Piece {
        engine::Ref<engine::GameObject> widget;
        engine::Vector2 position;
        engine::Vector2 velocity;
        float spin = 0;
        float angle = 0;
        float flutter = 0;
    };
    float Next01();
    void Clear();

    std::vector<Piece> pieces_;
    float age_ = 0;
    uint64_t random_ = 0x9E3779B97F4A7C15ull;
};
