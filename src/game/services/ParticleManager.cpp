/*
 * Keeps a table of effects by name, filled from JSON by the codec and used by the play and stop
 * methods. Play and stop look a name up and log a warning when it leads to no system; clearing
 * walks the whole table and skips empty references silently.
 */
#include "game/services/ParticleManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"

namespace engine {
bool FieldCodec<std::map<std::string, Ref<ParticleSystem>>>::Read(const Json& j,
                                                                  std::map<std::string, Ref<ParticleSystem>>& out,
                                                                  LoadContext& ctx) {
    // The comma operator drops the result of Error and returns false. `out` has not been touched
    // yet, so it keeps its former entries.
    if (!j.is_object()) return ctx.Error("expected an object of effect name -> object path"), false;
    out.clear();
    // One bad entry makes the result false but does not end the loop: the readable entries are
    // still stored.
    bool ok = true;
    std::string outerField = ctx.field;
    for (auto it = j.begin(); it != j.end(); ++it) {
        // Errors name the entry at fault: with outer field "particles" and key "Spark" the context
        // reads "particles.Spark".
        ctx.field = outerField + "." + it.key();
        Ref<ParticleSystem> system;
        if (!FieldCodec<Ref<ParticleSystem>>::Read(it.value(), system, ctx)) {
            ok = false;
            continue;
        }
        out[it.key()] = system;
    }
    // Put back after the loop, otherwise later errors would be reported under the last key read.
    ctx.field = outerField;
    return ok;
}

Json FieldCodec<std::map<std::string, Ref<ParticleSystem>>>::Write(const std::map<std::string, Ref<ParticleSystem>>& v,
                                                                   const SaveContext& ctx) {
    Json j = Json::object();
    for (const auto& [name, system] : v) j[name] = FieldCodec<Ref<ParticleSystem>>::Write(system, ctx);
    return j;
}
}  // namespace engine

void ParticleManager::Describe(engine::TypeBuilder<ParticleManager>& t) {
    t.Field("particles", &ParticleManager::particles).Method("StopParticle", &ParticleManager::StopParticle);
}

void ParticleManager::PlayParticle(std::string particleName, engine::Vector3 pos, bool applyPos) {
    auto it = particles.find(particleName);
    // A known name whose reference is empty is treated like an unknown name.
    engine::ParticleSystem* system = it != particles.end() ? it->second.Get() : nullptr;
    if (!system) {
        engine::Log::Warning("Particle effect not found: " + particleName);
        return;
    }
    system->Play(true);
    if (applyPos) system->transform().position(pos);
}

void ParticleManager::ClearAll() {
    for (auto& [name, ref] : particles)
        if (engine::ParticleSystem* system = ref.Get()) {
            // Emission is stopped before the clear, so no new particles replace the ones removed.
            system->Stop(true);
            system->Clear(true);
        }
}

void ParticleManager::StopParticle(std::string particleName) {
    auto it = particles.find(particleName);
    if (engine::ParticleSystem* system = it != particles.end() ? it->second.Get() : nullptr) {
        system->Stop(true);
        return;
    }
    engine::Log::Warning("Particle effect not found: " + particleName);
}
