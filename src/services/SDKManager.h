// The facade over the ad network, the social network's client, analytics and the store. This
// build reaches none of them: readying them at start-up is logged, and an interstitial request is
// counted and logged, and shows nothing.
#pragma once

#include <functional>

class SDKManager {
public:
    static SDKManager& Instance();

    /// Readies the ads, the social client and analytics (start-up).
    void BeforeUseCall();
    /// Asks for an interstitial; `action` runs when it has closed (never here).
    void AD_PlayIntersitial(bool isShowDebug, std::function<void()> action);
    /// Interstitials asked for since the start (tests).
    int IntersitialRequests() const { return requests_; }

private:
    int requests_ = 0;
};
