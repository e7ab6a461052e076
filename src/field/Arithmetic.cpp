/*
 * Sorts bubbles by distance and integers by value, and evaluates straight lines, keeping no state
 * between calls.
 */
#include "field/Arithmetic.h"

#include <algorithm>

std::vector<engine::Object*> Arithmetic::BubbleSort(const std::vector<engine::Ref<engine::Object>>& mList,
                                                    engine::Vec3 OriginPoint) {
    // Each distance is measured once, before sorting; handles whose object is gone are skipped, so
    // the result can be shorter than mList.
    std::vector<std::pair<float, engine::Object*>> keyed;
    for (const auto& r : mList)
        if (engine::Object* o = r.get()) keyed.emplace_back(engine::Vec3::Distance(o->transform()->position(), OriginPoint), o);
    // A stable sort gives what the exchange passes give, in n log n.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<engine::Object*> out;
    out.reserve(keyed.size());
    for (auto& k : keyed) out.push_back(k.second);
    return out;
}

void Arithmetic::BubbleSort(std::vector<int>& mList, bool Add) {
    if (Add) std::stable_sort(mList.begin(), mList.end());
    else std::stable_sort(mList.begin(), mList.end(), [](int a, int b) { return a > b; });
}

float Arithmetic::GetEquationY(float x1, float y1, float x2, float y2, float x3) {
    // Equal x values would divide by zero, so y1 stands in; otherwise (0, 0) and (2, 4) at x3 = 3
    // give 6.
    if (x2 == x1) return y1;
    return y1 + (y2 - y1) * (x3 - x1) / (x2 - x1);
}
