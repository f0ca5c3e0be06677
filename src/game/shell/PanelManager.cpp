#include "game/shell/PanelManager.h"

#include "engine/data/TypeBuilder.h"

void PanelManager::Describe(engine::TypeBuilder<PanelManager>& t) {
    t.Field("TemplatesForPool", &PanelManager::TemplatesForPool);
}

void PanelManager::ShowPanel(const std::string&, PanelShowBehaviour) {}
void PanelManager::HideLastPanel() {}
engine::GameObject* PanelManager::GetObjectFromPool(const std::string&) { return nullptr; }
void PanelManager::PoolObject(engine::GameObject*) {}
PanelInstanceModel PanelManager::GetLastPanel() const { return _panelInstanceModels.back(); }
int PanelManager::GetAmountPanelsInQueue() const { return static_cast<int>(_panelInstanceModels.size()); }
bool PanelManager::AnyPanelShowing() const { return !_panelInstanceModels.empty(); }
const engine::TemplateRef* PanelManager::FindTemplate(const std::string&) const { return nullptr; }

ENGINE_REGISTER_TYPE(PanelManager);
