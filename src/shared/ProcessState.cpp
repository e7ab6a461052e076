/*
 * Collects reset functions in one list and runs them in registration order, which is not fixed
 * across source files, so no reset should depend on another having run.
 */
#include "shared/ProcessState.h"

namespace {

struct Holder {
    const char* name;
    ProcessState::ResetFn all;
    ProcessState::ResetFn level;
};

// Built on first use: holders register from static initialisers of other files.
std::vector<Holder>& Registry() {
    static std::vector<Holder> holders;
    return holders;
}

}  // namespace

bool ProcessState::Register(const char* holder, ResetFn all, ResetFn level) {
    Registry().push_back({holder, all, level});
    return true;
}

void ProcessState::ResetAll() {
    // Unlike level, all is called without a null check, so each holder must supply it.
    for (const Holder& h : Registry()) h.all();
}

void ProcessState::StartLevel() {
    for (const Holder& h : Registry())
        if (h.level) h.level();
}

std::vector<std::string> ProcessState::Holders() {
    std::vector<std::string> names;
    for (const Holder& h : Registry()) names.emplace_back(h.name);
    return names;
}
