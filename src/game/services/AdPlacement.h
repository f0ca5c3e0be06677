#pragma once

#include "engine/core/Component.h"

/// An ad controller as the remote settings see it: a component they switch on, and whose
/// banner they may hide. The controllers themselves live with the placements.
class AdPlacement : public engine::Component {
public:
    /// Hides the controller's banner; one without a banner does nothing.
    virtual void HideBanner() {}
};
