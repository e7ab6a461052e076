#include "online/mServer.h"

#include "engine/log.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "field/GameConfiguration.h"

namespace {
engine::Ref<mServer> g_instance;
std::vector<mServer::Request> g_requests;
}  // namespace

mServer* mServer::Instance() {
    if (!g_instance) {
        engine::Object* obj = engine::CreateObject("mServerObject");
        g_instance = obj->AddComponent<mServer>();
        engine::DontDestroyOnLoad(obj);
    }
    return g_instance.get();
}

void mServer::Start() { engine::DontDestroyOnLoad(gameObject()); }

std::string mServer::GetUserID() {
    std::string social = engine::Settings::GetString("ServerID_Facebook", "");
    return social.empty() ? engine::Settings::GetString("ServerID_IMEI", "") : social;
}

void mServer::UpdateUserInfo(const std::string& userid, const std::string& UpdataOptions, const std::string& str,
                             std::function<void()> action) {
    engine::Log::Info("更新用户信息:" + userid + "/" + UpdataOptions + "/" + str);
    Post(":80/userupdate", {{"user_id", userid}, {UpdataOptions, str}}, std::move(action));
}

void mServer::AddLevelScore(const std::string& user_id, int level, int score, std::function<void()> action) {
    Post(":80/song/record", {{"user_id", user_id}, {"song_id", std::to_string(level)}, {"point", std::to_string(score)}},
         std::move(action));
}

void mServer::SetTaskSystem_level(const std::string& user_id, const std::string& get_level,
                                  std::function<void()> action) {
    Post(":80/sign/record", {{"user_id", user_id}, {"get_level", get_level}}, std::move(action));
}

void mServer::Post(const std::string& path, std::vector<std::pair<std::string, std::string>> form,
                   std::function<void()>) {
    g_requests.push_back({path, std::move(form), false});
    if (g_requests.size() > 1000) g_requests.erase(g_requests.begin());
    if (GameConfiguration::Server_url().empty()) {
        engine::Log::Info("no game server set: " + path + " skipped");
        return;
    }
    engine::Log::Warning("the server client does not send yet: " + path + " skipped");
}

const std::vector<mServer::Request>& mServer::Requests() { return g_requests; }
void mServer::ClearRequests() { g_requests.clear(); }
