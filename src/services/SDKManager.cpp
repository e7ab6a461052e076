#include "services/SDKManager.h"

#include "engine/log.h"

void SDKManager::AD_PlayIntersitial(bool, std::function<void()>) {
    ++requests_;
    engine::Log::Info("interstitial asked for: no ad network in this build");
}
