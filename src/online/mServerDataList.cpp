#include "online/mServerDataList.h"

#include <nlohmann/json.hpp>

bool mServerDataList::FromJson(const std::string& json, mServerDataList& out) {
    auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return false;
    std::pair<const char*, std::string*> fields[] = {
        {"rank", &out.rank},       {"user_id", &out.user_id},
        {"user_name", &out.user_name}, {"avatar", &out.avatar},
        {"summary", &out.summary}, {"country", &out.country},
        {"coin", &out.coin},       {"diamond", &out.diamond},
        {"physicalpower", &out.physicalpower}, {"unlockmusic", &out.unlockmusic},
        {"unlockball", &out.unlockball}, {"star", &out.star},
        {"crown", &out.crown},     {"speed", &out.speed},
        {"is_vip", &out.is_vip},   {"level", &out.level},
        {"room_id", &out.room_id}, {"point", &out.point}};
    for (auto [name, field] : fields) {
        auto it = doc.find(name);
        *field = it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
    }
    return true;
}
