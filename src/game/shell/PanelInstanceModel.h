#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

/// One entry of the panel stack.
struct PanelInstanceModel {
    std::string PanelId;
    engine::Ref<engine::GameObject> PanelInstance;
};
