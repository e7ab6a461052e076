// The game server's user record: eighteen text fields, "" by default. Best scores per level
// travel in `unlockmusic` and stars per level in `unlockball`, as decimal numbers joined by ",".
#pragma once

#include <string>

struct mServerDataList {
    std::string rank, user_id, user_name, avatar, summary, country, coin, diamond, physicalpower, unlockmusic,
        unlockball, star, crown, speed, is_vip, level, room_id, point;

    /// Reads the record from a JSON object; members that are absent or not text stay "".
    static bool FromJson(const std::string& json, mServerDataList& out);
};
