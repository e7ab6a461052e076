// The client of the game's own HTTP server: the one road from the game to it. A request is built
// here and sent without waiting; its callback runs only on success. No server address is set in
// this build (GameConfiguration::Server_url is empty), so every request is logged as skipped and
// never calls back; the requests are kept for tests.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "shared/ProcessState.h"

class mServer : public engine::Component {
public:
    struct Request {
        std::string path;  // after the base address, e.g. ":80/userupdate"
        std::vector<std::pair<std::string, std::string>> form;
        bool sent = false;
    };

    /// The client, made on first use on the object "mServerObject" kept across scene loads.
    static mServer* Instance();
    /// The player's server account id: the social account's when one is stored, else the device's.
    static std::string GetUserID();

    /// Changes one field of the player's record (`UpdataOptions` is the field's name).
    void UpdateUserInfo(const std::string& userid, const std::string& UpdataOptions, const std::string& str,
                        std::function<void()> action);
    /// Records a level's score for the rankings.
    void AddLevelScore(const std::string& user_id, int level, int score, std::function<void()> action);

    /// Sets the line-task level of the player's record.
    void SetTaskSystem_level(const std::string& user_id, const std::string& get_level, std::function<void()> action);

    void Start() override;

    /// Every request made so far (tests).
    static const std::vector<Request>& Requests();
    static void ClearRequests();

private:
    void Post(const std::string& path, std::vector<std::pair<std::string, std::string>> form,
              std::function<void()> action);

public:
    static inline const bool kRegistered = ProcessState::Register("mServer", &mServer::ClearRequests);
};
