#pragma once

#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/FieldCodec.h"
#include "engine/fx/ParticleSystem.h"

namespace engine {
template <class T>
class TypeBuilder;

/// A name -> particle system table: a JSON object whose values are object paths.
template <>
struct FieldCodec<std::map<std::string, Ref<ParticleSystem>>> {
    static bool Read(const Json& j, std::map<std::string, Ref<ParticleSystem>>& out, LoadContext& ctx);
    static Json Write(const std::map<std::string, Ref<ParticleSystem>>& v, const SaveContext& ctx);
};
}  // namespace engine

/// The scene's named particle effects, started and stopped by name (exact, case-sensitive).
class ParticleManager : public engine::Component {
public:
    std::map<std::string, engine::Ref<engine::ParticleSystem>> particles;

    static void Describe(engine::TypeBuilder<ParticleManager>& t);

    /// Starts the named effect with its children; with `applyPos` it then moves the effect's
    /// object to the world position `pos`. An unknown name is logged.
    void PlayParticle(std::string particleName, engine::Vector3 pos, bool applyPos);
    /// Stops the named effect (and its children) from emitting; live particles finish.
    void StopParticle(std::string particleName);
    /// Stops every effect and removes its live particles at once (a page switch leaves none
    /// behind).
    void ClearAll();
};
