#include "services/SDKManager.h"

#include "engine/log.h"

void SDKManager::BeforeUseCall() { engine::Log::Info("services: no ad network, social client or analytics in this build"); }

void SDKManager::AD_PlayIntersitial(bool, std::function<void()>) {
    ++requests_;
    engine::Log::Info("interstitial asked for: no ad network in this build");
}
