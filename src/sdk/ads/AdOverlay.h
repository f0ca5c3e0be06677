#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace sdk::ads {

/// A full-screen ad on screen: a canvas above everything else with the text "Ad" and a button
/// labelled "Close". It lives in the persistent scene, so a scene load does not take it away.
/// A tap on Close dismisses it; in headless runs it also dismisses itself after the configured
/// overlaySeconds of real frame time. Frame loop only.
class AdOverlay : public engine::Component {
public:
    /// Sorting order of the overlay's canvas: above every canvas of the game.
    static constexpr int kSortingOrder = 32000;

    /// Shows an overlay for an ad of `adUnitId`; `onClosed` runs once when it is dismissed.
    static AdOverlay* Present(const std::string& adUnitId, std::function<void()> onClosed);
    /// The overlay on screen, or null.
    static AdOverlay* Current();
    /// Removes every overlay without reporting a dismissal (stand-in reset).
    static void CloseAll();

    /// Dismisses the overlay: reports it once and removes its object.
    void Close();
    const std::string& adUnitId() const { return adUnitId_; }
    bool closed() const { return closed_; }

    void Update() override;

private:
    std::string adUnitId_;
    std::function<void()> onClosed_;
    double shownSeconds_ = 0;
    bool closed_ = false;
};

}  // namespace sdk::ads
