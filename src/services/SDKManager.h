// The facade over the ad network and the store. This build reaches no ad network: an
// interstitial request is counted and logged, and shows nothing.
#pragma once

#include <functional>

class SDKManager {
public:
    /// Asks for an interstitial; `action` runs once it has closed (never here).
    static void AD_PlayIntersitial(bool isShowDebug, std::function<void()> action);
    /// Interstitials asked for since the start (tests).
    static int IntersitialRequests() { return requests_; }

private:
    static inline int requests_ = 0;
};
