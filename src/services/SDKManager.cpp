#include "services/SDKManager.h"

#include "engine/dispatcher.h"
#include "engine/log.h"

void SDKManager::BeforeUseCall() { engine::Log::Info("services: no ad network, social client or analytics in this build"); }

void SDKManager::AD_PlayIntersitial(bool, std::function<void()>) {
    ++requests_;
    engine::Log::Info("interstitial asked for: no ad network in this build");
}

void SDKManager::AD_PlayVideo(std::function<void()> action) {
    ++videoRequests_;
    switch (videos_) {
        case VideoOutcome::NotReady: engine::Log::Warning(kNoVideo); break;
        case VideoOutcome::Closed: engine::Log::Info("rewarded video closed before its end"); break;
        case VideoOutcome::Rewarded:
            engine::Log::Info("VideoPlay");
            // The ad network reports the reward from its own thread; it is paid on the main thread.
            if (action) engine::MainThread::Post(std::move(action));
            break;
    }
}
