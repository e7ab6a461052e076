#include "field/devtools/SquareDataManager.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/log.h"
#include "engine/object.h"

namespace {
std::unique_ptr<SquareDataManager> g_instance;
}  // namespace

SquareDataManager& SquareDataManager::Instance() {
    if (!g_instance) g_instance = std::make_unique<SquareDataManager>();
    return *g_instance;
}

void SquareDataManager::Init() { g_instance = std::make_unique<SquareDataManager>(); }

void SquareDataManager::AddSquareData(engine::Object* obj, int x, int y) {
    if (!obj) return;
    Dic_SquareDate.emplace(obj->id(), SquareDate{x, y});
}

const SquareDataManager::SquareDate* SquareDataManager::GetSquareDate(const engine::Object* obj) const {
    if (!obj) return nullptr;
    auto it = Dic_SquareDate.find(obj->id());
    return it == Dic_SquareDate.end() ? nullptr : &it->second;
}

engine::Object* SquareDataManager::GetSquareByPos(int x, int y) const {
    if (x < 0 || y < 0 || x >= mRows || y >= mLines) return nullptr;
    if (static_cast<size_t>(x) >= Square.size() || static_cast<size_t>(y) >= Square[x].size()) return nullptr;
    engine::Log::Info("x:" + std::to_string(x) + "/y:" + std::to_string(y));
    return Square[x][y].get();
}

void SquareDataManager::UpdateListData(std::vector<engine::Object*>& list, int x, int y) const {
    engine::Object* o = GetSquareByPos(x, y);
    if (o && std::find(list.begin(), list.end(), o) == list.end()) list.push_back(o);
}

std::vector<engine::Object*> SquareDataManager::GetSquareAlone(const engine::Object* obj) const {
    std::vector<engine::Object*> list;
    const SquareDate* d = GetSquareDate(obj);
    if (!d) return list;
    const int x = d->x, y = d->y;
    // The table lists (x - 2, y + 1) twice on even rows; the list keeps it once.
    const int even[6][2] = {{x, y}, {x - 1, y}, {x - 2, y + 1}, {x - 2, y}, {x - 2, y + 1}, {x - 1, y + 1}};
    const int odd[6][2] = {{x, y}, {x - 1, y - 1}, {x - 2, y - 1}, {x - 2, y - 2}, {x - 2, y - 1}, {x - 1, y - 2}};
    const int(*table)[2] = x % 2 == 0 ? even : odd;
    for (int i = 0; i < 6; ++i) UpdateListData(list, table[i][0], table[i][1]);
    return list;
}

std::vector<engine::Object*> SquareDataManager::GetSquareAlone(const engine::Object* obj, int circleNumber) const {
    std::vector<engine::Object*> list = GetSquareAlone(obj);
    if (obj) engine::Log::Info(obj->name());
    for (engine::Object* o : list) engine::Log::Info(o->name());
    if (circleNumber == 2)
        for (engine::Object* o : list) GetSquareAlone(o);
    return list;
}
