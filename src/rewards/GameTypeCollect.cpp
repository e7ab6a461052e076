/*
 * Keeps the running level's collect counts in a map keyed by settings key and adds them to the
 * stored settings on request. Both UpdateCollectType overloads end in UpdateTemporaryData, which
 * writes through one pointer per kind into that map. A commit leaves the running counts as they
 * are, so they must be zeroed before the next one or they are added twice.
 */
#include "rewards/GameTypeCollect.h"

#include "engine/settings.h"

const char* GameTypeCollect::KindName(GameCollectType type) {
    // Indexed by the enum's number, so the order must follow GameCollectType; renaming an entry
    // also changes its settings key.
    static const char* names[kKinds] = {"none",      "blueball",  "greenball", "redball", "violetball",
                                        "yellowball", "centerball", "stone",    "misty",   "lightning",
                                        "bomb",       "soap",       "Prop_AddFiveStep", "Prop_ColorBall",
                                        "Prop_FireBall"};
    int i = static_cast<int>(type);
    return i >= 0 && i < kKinds ? names[i] : "none";
}

GameTypeCollect& GameTypeCollect::Instance() {
    static GameTypeCollect instance;
    return instance;
}

GameTypeCollect::GameTypeCollect() {
    // std::map never moves its nodes, so these pointers hold as long as no entry is erased.
    for (int i = 0; i < kKinds; ++i) slots_[i] = &(running_[Key(static_cast<GameCollectType>(i))] = 0);
}

void GameTypeCollect::UpdateCollectType(GameCollectType type, int number, bool isAdd) {
    UpdateTemporaryData(type, isAdd ? number : -number);
}

void GameTypeCollect::UpdateTemporaryData(GameCollectType collectType, int Addnumber) {
    *slots_[SlotOf(collectType)] += Addnumber;
}

void GameTypeCollect::UpdateCollectType(std::string_view tag, int number, bool isAdd) {
    static const std::pair<std::string_view, GameCollectType> kTags[] = {
        {"blue", GameCollectType::blueball},     {"green", GameCollectType::greenball},
        {"red", GameCollectType::redball},       {"violet", GameCollectType::violetball},
        {"yellow", GameCollectType::yellowball}, {"centerball", GameCollectType::centerball},
        {"stone", GameCollectType::stone},       {"soap", GameCollectType::soap}};
    for (auto [name, type] : kTags)
        if (name == tag) return UpdateCollectType(type, number, isAdd);
}

void GameTypeCollect::IsUpdateLocalCollectData(bool value) {
    // With 10 stored and 3 running, true stores 13, while false only zeroes the 3.
    for (auto& [key, count] : running_) {
        if (value)
            engine::Settings::SetInt(key, engine::Settings::GetInt(key, 0) + count);
        else
            count = 0;
    }
}

int GameTypeCollect::RunningCount(GameCollectType type) const {
    return *slots_[SlotOf(type)];
}

// Every counter of the running level back at 0, as when the counters are first made.
void GameTypeCollect::Reset() {
    Instance().IsUpdateLocalCollectData(false);
}
