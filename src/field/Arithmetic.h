// Ordering helpers of the pop sequence and the field scroll.
#pragma once

#include <vector>

#include "engine/handle.h"
#include "engine/math.h"
#include "engine/object.h"

class Arithmetic {
public:
    /// The entries that still exist, nearest to `OriginPoint` first; entries at equal distance
    /// keep their order (the result of exchange passes that swap only on a strict inequality).
    static std::vector<engine::Object*> BubbleSort(const std::vector<engine::Ref<engine::Object>>& mList,
                                                   engine::Vec3 OriginPoint);
    /// Orders the list in place, ascending when `Add`, else descending.
    static void BubbleSort(std::vector<int>& mList, bool Add);
    /// The value at x3 of the straight line through (x1, y1) and (x2, y2).
    static float GetEquationY(float x1, float y1, float x2, float y2, float x3);
};
