/*
 * Keeps open panels on a stack and closed ones in a pool, both as references that can go null when
 * a panel is destroyed elsewhere. ShowPanel takes an object from the pool or builds it from a
 * template, then pushes it; HideLastPanel pops it and returns it to the pool. The object's name
 * ties the two together, since it is the key for finding a pooled panel again.
 */
#include "game/shell/PanelManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TypeBuilder.h"

void PanelManager::Describe(engine::TypeBuilder<PanelManager>& t) {
    t.Field("TemplatesForPool", &PanelManager::TemplatesForPool).Method("HideLastPanel", &PanelManager::HideLastPanel);
}

void PanelManager::ShowPanel(const std::string& panelId, PanelShowBehaviour behaviour) {
    engine::GameObject* obj = GetObjectFromPool(panelId);
    if (!obj) {
        engine::Log::Warning("Trying to use panelId = " + panelId + ", but this is not found in the ObjectPool");
        return;
    }
    // The panel below is only deactivated and keeps its stack entry. Opening A, then B with
    // HIDE_PREVIOUS, leaves [A, B] with A inactive; closing B pools it and reactivates A.
    if (behaviour == PanelShowBehaviour::HIDE_PREVIOUS && !_panelInstanceModels.empty())
        if (engine::GameObject* top = _panelInstanceModels.back().PanelInstance.Get()) top->SetActive(false);
    _panelInstanceModels.push_back({panelId, engine::Ref<engine::GameObject>(obj)});
}

void PanelManager::HideLastPanel() {
    if (_panelInstanceModels.empty()) return;
    // Copied because pop_back destroys the entry, and the reference is still needed for pooling.
    PanelInstanceModel last = _panelInstanceModels.back();
    _panelInstanceModels.pop_back();
    if (engine::GameObject* obj = last.PanelInstance.Get()) PoolObject(obj);
    if (_panelInstanceModels.empty()) return;
    if (engine::GameObject* top = _panelInstanceModels.back().PanelInstance.Get())
        if (!top->activeInHierarchy()) top->SetActive(true);
}

engine::GameObject* PanelManager::GetObjectFromPool(const std::string& objectName) {
    // Panels destroyed behind the pool's back (a scene script, a test) are forgotten here.
    std::erase_if(_pooledObjects, [](const engine::Ref<engine::GameObject>& o) { return !o; });
    for (auto it = _pooledObjects.begin(); it != _pooledObjects.end(); ++it) {
        engine::GameObject* obj = it->Get();
        if (obj->name() != objectName) continue;
        // Leaving the pool prevents one object from being handed out twice. A second request for
        // an id that is already open therefore builds another instance. The erase invalidates the
        // iterator, so the function returns without continuing the loop.
        _pooledObjects.erase(it);
        obj->SetActive(true);
        return obj;
    }
    const engine::TemplateRef* found = FindTemplate(objectName);
    if (!found) return nullptr;
    engine::GameObject* obj = engine::SceneLoader::Instantiate(found->name, gameObject());
    if (!obj) return nullptr;
    // Without the panel id as its name, a later search of the pool would not be sure to match this
    // instance.
    obj->name(objectName);
    obj->transform().localRotation(0);
    obj->transform().localPosition({0, 0, 0});
    if (!obj->activeSelf()) obj->SetActive(true);
    return obj;
}

void PanelManager::PoolObject(engine::GameObject* obj) {
    if (!obj) return;
    obj->SetActive(false);
    _pooledObjects.emplace_back(obj);
}

PanelInstanceModel PanelManager::GetLastPanel() const { return _panelInstanceModels.back(); }

int PanelManager::GetAmountPanelsInQueue() const { return static_cast<int>(_panelInstanceModels.size()); }

bool PanelManager::AnyPanelShowing() const { return !_panelInstanceModels.empty(); }

const engine::TemplateRef* PanelManager::FindTemplate(const std::string& objectName) const {
    for (const engine::TemplateRef& t : TemplatesForPool) {
        // The first match wins. The result points into TemplatesForPool, so it is valid only until
        // that vector changes.
        if (t && engine::SceneLoader::TemplateRootName(t.name) == objectName) return &t;
    }
    return nullptr;
}
