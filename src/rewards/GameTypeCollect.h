// The collect counters that the tasks count: the running level's counts in memory, added to the
// stored counts (same keys, "GameTypeCollect:" + kind) when the level's counts are committed.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "shared/ProcessState.h"

class GameTypeCollect {
public:
    enum class GameCollectType {
        none = 0, blueball = 1, greenball = 2, redball = 3, violetball = 4, yellowball = 5, centerball = 6,
        stone = 7, misty = 8, lightning = 9, bomb = 10, soap = 11, Prop_AddFiveStep = 12, Prop_ColorBall = 13,
        Prop_FireBall = 14
    };
    static constexpr int kKinds = 15;
    static const char* KindName(GameCollectType type);
    /// "GameTypeCollect:" + the kind's value name.
    static std::string Key(GameCollectType type) { return std::string("GameTypeCollect:") + KindName(type); }

    static GameTypeCollect& Instance();

    /// Adds `number` to the running level's counter (subtracts it when `isAdd` is false).
    void UpdateCollectType(GameCollectType mgameCollectType, int number, bool isAdd);
    /// Adds `Addnumber` (negative: takes it back) to the running level's counter.
    void UpdateTemporaryData(GameCollectType collectType, int Addnumber);
    /// The same by a bubble tag: "blue" ... "yellow", "centerball", "stone", "soap"; others count nothing.
    void UpdateCollectType(std::string_view tag, int number, bool isAdd);
    /// false zeroes the running counters; true adds them to the stored ones.
    void IsUpdateLocalCollectData(bool value);
    int RunningCount(GameCollectType type) const;

private:
    GameTypeCollect();
    GameTypeCollect(const GameTypeCollect&) = delete;
    GameTypeCollect& operator=(const GameTypeCollect&) = delete;
    /// Where a kind is counted; an unknown kind is counted as "none", as its key says.
    static int SlotOf(GameCollectType type) {
        const int i = static_cast<int>(type);
        return i >= 0 && i < kKinds ? i : 0;
    }
    std::map<std::string, int> running_;
    int* slots_[kKinds] = {};  // each kind's entry of running_, which is never erased

public:
    /// Back to the start-up state (see ProcessState).
    static void Reset();
    static inline const bool kRegistered = ProcessState::Register("GameTypeCollect", &GameTypeCollect::Reset);
};
