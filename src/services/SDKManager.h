// The facade over the ad network, the social network's client, analytics and the store. This
// build reaches none of them: readying them at start-up is logged, an interstitial request is
// counted and logged and shows nothing, and no rewarded video is ever ready, so a request for one
// says so and never pays. Tests script the videos to pay or not.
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

    /// What a rewarded video asked for does: none is ready, it is watched to its end, or it is
    /// closed before its end.
    enum class VideoOutcome { NotReady, Rewarded, Closed };
    /// Asks for a rewarded video. `action` runs at most once, on a later frame on the main thread,
    /// and only when the video was watched to its end.
    static void AD_PlayVideo(std::function<void()> action);
    /// What the next videos do (tests); NotReady in this build.
    static void ScriptVideos(VideoOutcome outcome) { videos_ = outcome; }
    /// Rewarded videos asked for since the start (tests).
    static int VideoRequests() { return videoRequests_; }
    static inline const char* const kNoVideo = "Failed to load, please check the network.";

    /// Back to the start-up state (see ProcessState).
    static void Reset() {
        requests_ = 0;
        videoRequests_ = 0;
        videos_ = VideoOutcome::NotReady;
    }
    static inline const bool kRegistered = ProcessState::Register("SDKManager", &SDKManager::Reset);

private:
    static inline int requests_ = 0;
    static inline int videoRequests_ = 0;
    static inline VideoOutcome videos_ = VideoOutcome::NotReady;
};
