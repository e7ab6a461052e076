// Build switches of the game, and the game server's base addresses. The addresses are settings of
// the build ("https://host", such as "https://play.example.org", with no trailing slash), empty
// until the online build sets them.
#pragma once

#include <string>

#include "shared/ProcessState.h"

class GameConfiguration {
public:
    static inline bool Version_Debug = false;
    static inline int Test_Version2_levelNumber = 101;
    static inline int Version_target = 300;

    static inline std::string ProductionServerUrl;
    static inline std::string TestServerUrl;

    /// The base address in use: the test server in a debug build, else production.
    static const std::string& Server_url() { return Version_Debug ? TestServerUrl : ProductionServerUrl; }
    static bool Text_version2_rewardSystem() { return Version_Debug; }

    static inline const bool kRegistered = ProcessState::Register("GameConfiguration", [] {
        Version_Debug = false;
        Test_Version2_levelNumber = 101;
        Version_target = 300;
        ProductionServerUrl.clear();
        TestServerUrl.clear();
    });
};
