#include "game/services/RemoteValues.h"

#include "engine/data/TypeBuilder.h"

RemoteValues* RemoteValues::Instance() { return instance_.Get(); }

void RemoteValues::Describe(engine::TypeBuilder<RemoteValues>&) {}

void RemoteValues::Awake() {}
void RemoteValues::Start() {}
void RemoteValues::FetchRemoteConfiguration() {}
void RemoteValues::ApplyRemoteSettings(const sdk::ConfigResponse&) {}
void RemoteValues::GetServerPlacementInfoResponse() {}
void RemoteValues::HideBanner() {}
void RemoteValues::LogCustomEvent(std::string) {}
void RemoteValues::LogOpenFirst() {}
void RemoteValues::LogGameStart() {}
void RemoteValues::LogPlayerProfile() {}
void RemoteValues::LogPlayButton() {}
void RemoteValues::LogCharacterSelected() {}
void RemoteValues::LogVehicle_Selected() {}
void RemoteValues::LogWeapon_Selected() {}
void RemoteValues::LogGameCompleteHome() {}
void RemoteValues::LogGameCompleteRestart() {}
void RemoteValues::LogGameCompleteNext() {}
void RemoteValues::LogGameFailedHome() {}
void RemoteValues::LogGameFailedRestart() {}
void RemoteValues::LogGamePauseHome() {}
void RemoteValues::LogGamePauseRestart() {}
void RemoteValues::LogGamePauseResume() {}
void RemoteValues::LogSelectedLevel(int) {}
void RemoteValues::LogSelectedMode(int) {}
void RemoteValues::LogModeNSelectedLevel(int, int) {}
void RemoteValues::LogSelectedEnviornment(int) {}
void RemoteValues::LogSelectedEnviornmentMode(int, int) {}
void RemoteValues::LogSelectedEnviornmentModeLevel(int, int, int) {}
void RemoteValues::LogOpenFirst_FTUX() {}
void RemoteValues::LogCustomFTUXEvent(std::string) {}
void RemoteValues::LogLevelStart_FTUX(std::string, int) {}
void RemoteValues::LogLevelCompleteFailed_FTUX(std::string, int, float) {}
void RemoteValues::LogLevelCompleteSuccessful_FTUX(std::string, int, float) {}
void RemoteValues::LogLevelStart(int) {}
void RemoteValues::LogLevelStart(int, int) {}
void RemoteValues::LogLevelStart(int, int, int) {}
void RemoteValues::LogLevelCompleteFailed(int, float) {}
void RemoteValues::LogLevelCompleteFailed(int, int, float) {}
void RemoteValues::LogLevelCompleteFailed(int, int, int, float) {}
void RemoteValues::LogLevelCompleteSuccessful(int, float) {}
void RemoteValues::LogLevelCompleteSuccessful(int, int, float) {}
void RemoteValues::LogLevelCompleteSuccessful(int, int, int, float) {}
void RemoteValues::LogTaskStart(std::string) {}
void RemoteValues::LogTaskFailed(std::string, float) {}
void RemoteValues::LogTaskSuccessful(std::string, float) {}
void RemoteValues::LogCustomProgression(sdk::ProgressionStatus, std::string, int) {}
void RemoteValues::LogResourceEvent(bool, float, std::string) {}
void RemoteValues::LogRewardEvent(float, std::string) {}
void RemoteValues::LogShopPurchaseEvent(int, std::string, std::string) {}

ENGINE_REGISTER_TYPE(RemoteValues);
