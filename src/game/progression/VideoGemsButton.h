#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// The "+" beside the gem counter: a tap shows a rewarded video through the ad network
/// controller and pays `gems` once it has been watched. While no video is loaded the button is
/// dimmed and a tap says "No video now".
class VideoGemsButton : public engine::Component {
public:
    static constexpr const char* kNoVideoText = "No video now";

    /// Gems paid for one watched video.
    int gems = 25;

    static void Describe(engine::TypeBuilder<VideoGemsButton>& t);

    /// Takes the button on this object and makes OnTap its tap action.
    void Start() override;
    /// Dims the button while no video is loaded.
    void Update() override;

    /// Shows the video, or says that there is none.
    void OnTap();
    /// Adds `amount` to the stored gems and redraws the value displays.
    static void PayReward(int amount);

private:
    engine::Ref<engine::Button> button_;
    engine::Ref<engine::Image> image_;
    bool watching_ = false;
};
