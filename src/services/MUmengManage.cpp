/*
 * Each event call writes a log line and appends a record to the single instance's list, which
 * grows in call order until ClearSentEvents or Reset empties it.
 */
#include "services/MUmengManage.h"

#include "engine/log.h"

MUmengManage& MUmengManage::Instance() {
    static MUmengManage instance;
    return instance;
}

void MUmengManage::Use(const std::string& item, int amount, double price) {
    engine::Log::Info("Umeng_Use:" + item);
    sent_.push_back(Event{"use", item, amount, price});
}

void MUmengManage::StartLevel(int level) {
    engine::Log::Info("Umeng_StartLevel:" + std::to_string(level));
    // A start is recorded with amount 1, a finish or fail with 0; the level travels as text in
    // item.
    sent_.push_back(Event{"startLevel", std::to_string(level), 1, 0});
}

void MUmengManage::FinishLevel(int level) {
    engine::Log::Info("Umeng_FinishLevel:" + std::to_string(level));
    sent_.push_back(Event{"finish", std::to_string(level), 0, 0});
}

void MUmengManage::FailLevel(const std::string& level) {
    engine::Log::Info("Umeng_FailLevel:" + level);
    sent_.push_back(Event{"failLevel", level, 0, 0});
}

void MUmengManage::Reset() {
    Instance().ClearSentEvents();
}
