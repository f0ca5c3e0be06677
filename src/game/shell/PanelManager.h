#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/data/TemplateRef.h"
#include "game/shell/PanelInstanceModel.h"
#include "game/shell/PanelShowBehaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// The scene's panel stack: opening pushes a panel (made from its template the first time,
/// reused from the pool afterwards), closing pops the top one into the pool.
class PanelManager : public engine::Singleton<PanelManager> {
public:
    /// One template per panel; a template's root object name is its panel id.
    std::vector<engine::TemplateRef> TemplatesForPool;

    static void Describe(engine::TypeBuilder<PanelManager>& t);

    /// Opens `panelId` on top; an unknown id logs a warning and changes nothing.
    void ShowPanel(const std::string& panelId, PanelShowBehaviour behaviour);
    /// Closes the top panel (nothing when the stack is empty) and reactivates the one below.
    void HideLastPanel();
    /// A pooled object named `objectName` (activated), else a new instance of its template under
    /// this object; null when neither exists.
    engine::GameObject* GetObjectFromPool(const std::string& objectName);
    /// Deactivates `obj` and parks it in the pool.
    void PoolObject(engine::GameObject* obj);
    /// The top entry; the stack must not be empty.
    PanelInstanceModel GetLastPanel() const;
    int GetAmountPanelsInQueue() const;
    bool AnyPanelShowing() const;

    const std::vector<PanelInstanceModel>& panelInstanceModels() const { return _panelInstanceModels; }
    const std::vector<engine::Ref<engine::GameObject>>& pooledObjects() const { return _pooledObjects; }

private:
    /// The template's root object name for `objectName`, or "" when no listed template has it.
    const engine::TemplateRef* FindTemplate(const std::string& objectName) const;

    std::vector<PanelInstanceModel> _panelInstanceModels;
    std::vector<engine::Ref<engine::GameObject>> _pooledObjects;
};
