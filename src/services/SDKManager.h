// The facade over the ad network, the social network's client, analytics and the store. This
// build reaches none of them: readying them at start-up is logged, and an interstitial request is
// counted and logged, and shows nothing.
#pragma once

#include <functional>
#include "shared/ProcessState.h"


class SDKManager {
public:
    /// Readies the ads, the social client and analytics (start-up).
    static void BeforeUseCall();
    /// Asks for an interstitial; `action` runs once it has closed (never here).
    static void AD_PlayIntersitial(bool isShowDebug, std::function<void()> action);
    /// Interstitials asked for since the start (tests).
    static int IntersitialRequests() { return requests_; }

    /// Back to the start-up state (see ProcessState).
    static void Reset() { requests_ = 0; }
    static inline const bool kRegistered = ProcessState::Register("SDKManager", &SDKManager::Reset);

private:
    static inline int requests_ = 0;
};
