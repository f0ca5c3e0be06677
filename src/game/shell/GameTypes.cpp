/*
 * Fills the type registry through which content refers to classes by name: the SDK's types first,
 * then one entry per game type, pairing a C++ type with its text name. The game list runs inside
 * the initialiser of a function-local static, so a completed run is not repeated by later calls. A
 * new game type that content should name needs its header included above and its own line in the
 * list.
 */
#include "game/shell/GameTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/battle/ConfettiBurst.h"
#include "game/battle/GemFlight.h"
#include "game/battle/ImageMovement.h"
#include "game/battle/LoseHeading.h"
#include "game/battle/MatchMaking.h"
#include "game/battle/ResultTotals.h"
#include "game/battle/ScoreHandler.h"
#include "game/battle/UIHandler.h"
#include "game/placements/AdNetworkController.h"
#include "game/placements/AdSettings.h"
#include "game/placements/MediationController.h"
#include "game/progression/AvatarInfo.h"
#include "game/progression/CoinsUpdater.h"
#include "game/progression/InputFieldHandler.h"
#include "game/progression/MainMenu.h"
#include "game/progression/ResourceTracker.h"
#include "game/progression/SkinInfo.h"
#include "game/progression/VSScreenHandler.h"
#include "game/progression/VideoGemsButton.h"
#include "game/progression/WheelItem.h"
#include "game/progression/WheelManager.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/EventAnalyticsHandler.h"
#include "game/services/ParticleManager.h"
#include "game/services/RemoteValues.h"
#include "game/services/SoundsManager.h"
#include "game/services/Toast.h"
#include "game/services/TutorialHandler.h"
#include "game/services/settingsHandler.h"
#include "game/shell/ExternalLinkOpener.h"
#include "game/shell/InternetChecker.h"
#include "game/shell/ItemDestroyer.h"
#include "game/shell/PanelManager.h"
#include "game/shell/ShowAndHidePanels.h"
#include "game/shell/SplashScreen.h"
#include "game/shell/StoreSettings.h"
#include "game/shell/UnsavedProgressNotice.h"
#include "game/shell/rateUsHandler.h"
#include "game/wardrobe/AdsCallingHelper.h"
#include "game/wardrobe/AssetViewHelper.h"
#include "game/wardrobe/Blink.h"
#include "game/wardrobe/CategoryHighlight.h"
#include "game/wardrobe/DressUpItem.h"
#include "game/wardrobe/GameManager.h"
#include "game/wardrobe/GridBtnHandler.h"
#include "game/wardrobe/GridVisualizationHelper.h"
#include "game/wardrobe/IdleLife.h"
#include "game/wardrobe/ItemData.h"
#include "game/wardrobe/ItemInfoForUnlock.h"
#include "game/wardrobe/RayCast2D.h"
#include "game/wardrobe/ScrollViewContentAdjuster.h"
#include "game/wardrobe/SpriteClicked.h"
#include "game/wardrobe/UIElementShuffler.h"
#include "sdk/SdkTypes.h"

void RegisterGameTypes() {
    // This call sits outside the static below, so it runs on every call of RegisterGameTypes, not
    // just the first, and has to tolerate being repeated.
    sdk::RegisterSdkTypes();
    // C++ initialises a function-local static once, even when several threads arrive together: the
    // others wait until the lambda has returned. If a registration threw, the static would stay
    // uninitialised and the next call would run the list again from the top. The bool itself
    // carries no information; it only gives the lambda something to initialise.
    static const bool registered = [] {
        using engine::RegisterType;
        // The string is written separately from the template argument, so renaming a C++ class
        // does not change the name content uses: the string can stay as it is while the type
        // beside it changes. Entries follow plain character order, in which capitals sort before
        // small letters, so "AdSettings" comes before "AdsCallingHelper".
        RegisterType<AdNetworkController>("AdNetworkController");
        RegisterType<AdSettings>("AdSettings");
        RegisterType<AdsCallingHelper>("AdsCallingHelper");
        RegisterType<AnalyticsEvents>("AnalyticsEvents");
        RegisterType<AssetViewHelper>("AssetViewHelper");
        RegisterType<AvatarInfo>("AvatarInfo");
        RegisterType<Blink>("Blink");
        RegisterType<CategoryHighlight>("CategoryHighlight");
        RegisterType<CoinsUpdater>("CoinsUpdater");
        RegisterType<ConfettiBurst>("ConfettiBurst");
        RegisterType<DressUpItem>("DressUpItem");
        RegisterType<EventAnalyticsHandler>("EventAnalyticsHandler");
        RegisterType<ExternalLinkOpener>("ExternalLinkOpener");
        RegisterType<GameManager>("GameManager");
        RegisterType<GemFlight>("GemFlight");
        RegisterType<GridBtnHandler>("GridBtnHandler");
        RegisterType<GridVisualizationHelper>("GridVisualizationHelper");
        RegisterType<IdleLife>("IdleLife");
        RegisterType<ImageMovement>("ImageMovement");
        RegisterType<InputFieldHandler>("InputFieldHandler");
        RegisterType<InternetChecker>("InternetChecker");
        RegisterType<ItemData>("ItemData");
        RegisterType<ItemDestroyer>("ItemDestroyer");
        RegisterType<ItemInfoForUnlock>("ItemInfoForUnlock");
        RegisterType<LoseHeading>("LoseHeading");
        RegisterType<MainMenu>("MainMenu");
        RegisterType<MatchMaking>("MatchMaking");
        RegisterType<MediationController>("MediationController");
        RegisterType<PanelManager>("PanelManager");
        RegisterType<ParticleManager>("ParticleManager");
        RegisterType<RayCast2D>("RayCast2D");
        RegisterType<RemoteValues>("RemoteValues");
        RegisterType<ResourceTracker>("ResourceTracker");
        RegisterType<ResultTotals>("ResultTotals");
        RegisterType<ScoreHandler>("ScoreHandler");
        RegisterType<ScrollViewContentAdjuster>("ScrollViewContentAdjuster");
        RegisterType<ShowAndHidePanels>("ShowAndHidePanels");
        RegisterType<SkinInfo>("SkinInfo");
        RegisterType<SoundsManager>("SoundsManager");
        RegisterType<SplashScreen>("SplashScreen");
        RegisterType<SpriteClicked>("SpriteClicked");
        // This one is a data asset, not a scene component, yet it is registered in the same way.
        // StoreSettings::Load casts the loaded asset to this type.
        RegisterType<StoreSettings>("StoreSettings");
        RegisterType<Toast>("Toast");
        RegisterType<TutorialHandler>("TutorialHandler");
        RegisterType<UIElementShuffler>("UIElementShuffler");
        RegisterType<UIHandler>("UIHandler");
        RegisterType<UnsavedProgressNotice>("UnsavedProgressNotice");
        RegisterType<VSScreenHandler>("VSScreenHandler");
        RegisterType<VideoGemsButton>("VideoGemsButton");
        RegisterType<WheelItem>("WheelItem");
        RegisterType<WheelManager>("WheelManager");
        // Class names that begin with a small letter come last under the same ordering, and their
        // strings keep that exact case.
        RegisterType<rateUsHandler>("rateUsHandler");
        RegisterType<settingsHandler>("settingsHandler");
        return true;
    }();
    (void)registered;
}
