// The analytics wrapper: logs each event and keeps it in the list of sent events. No analytics
// service is reached from this build.
#pragma once

#include <string>
#include <vector>

#include "shared/ProcessState.h"

class MUmengManage {
public:
    struct Event {
        std::string name;
        std::string item;
        int amount = 0;
        double price = 0;
    };

    static MUmengManage& Instance();

    /// A level was won.
    void FinishLevel(int level);
    /// The item-use event ("fireball", "colorball", ...).
    void Use(const std::string& item, int amount, double price);
    /// The level-start event, with the level's number.
    void StartLevel(int level);
    /// The level fail event.
    void FailLevel(int level) { FailLevel(std::to_string(level)); }
    void FailLevel(const std::string& level);

    const std::vector<Event>& SentEvents() const { return sent_; }
    void ClearSentEvents() { sent_.clear(); }

private:
    std::vector<Event> sent_;

public:
    /// Back to the start-up state (see ProcessState).
    static void Reset();
    static inline const bool kRegistered = ProcessState::Register("MUmengManage", &MUmengManage::Reset);
};
