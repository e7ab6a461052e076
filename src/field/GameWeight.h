// The colour weights of new launcher bubbles: every colour starts at 100, a colour just handed out
// loses 20 and the others gain 5, and a colour gone from the field is dropped for the rest of the
// level. The launcher draws its colours by roulette over these weights. One instance at a time,
// made afresh at each level start (Init).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "shared/Enums.h"
#include "shared/ProcessState.h"

class GameWeight {
public:
    /// The colour kinds of the weighting; converted to and from BallColor by value name.
    enum class WeightType { red = 0, green = 1, blue = 2, yellow = 3, violet = 4 };

    static GameWeight& Instance();
    /// A new instance: no weights, nothing dropped. Every level start.
    static void Init();

    const std::vector<WeightType>& GetWeightList();
    /// `type` was handed out: it loses 20, a dropped kind keeps its weight, the others gain 5.
    void WeightUpdate(WeightType type);
    /// Enters a missing kind at InitWeight, then adds `updateNumber`; never below 0.
    void DicTypeWeightUpdate(WeightType type, int updateNumber);
    /// The roulette draw over the kinds still weighed, with the game's random numbers. Kinds whose
    /// colour is not among `colorsInPlay` are dropped first. `Oldtype` when nothing can be drawn.
    WeightType GetTypeByWeight(WeightType Oldtype, const std::map<int, BallColor>& colorsInPlay);
    /// The same with `draw(total)` giving the roulette number in [0, total).
    WeightType GetTypeByWeight(WeightType Oldtype, const std::map<int, BallColor>& colorsInPlay,
                               const std::function<int(int)>& draw);
    bool TypeIsCleaned(WeightType type) const;
    void CleanTypeWeight(WeightType type);

    /// The kind of the colour's name; none for a colour that is not one of the five plain ones.
    static std::optional<WeightType> TypeChange(BallColor color);
    /// The value of E named `name`; none when E has no such name.
    template <class E>
    static std::optional<E> GetT(const std::string& name) { return EnumParse<E>(name); }

    /// The weight of a kind (0 while it has none yet).
    int WeightOf(WeightType type) const;

    int InitWeight = 100;
    /// Weight per kind, in order of first entry.
    std::vector<std::pair<WeightType, int>> Dic_TypeWeight;
    /// The last draw's table: cumulative weight to kind, ascending.
    std::vector<std::pair<int, WeightType>> Dic_TypeScope;
    std::vector<WeightType> CleanTypeList;
    std::vector<WeightType> WeightTypeList;

    /// Back to the start-up state (see ProcessState): no instance; each level starts a new one.
    static void Reset() { instance.reset(); }
    static inline const bool kRegistered = ProcessState::Register("GameWeight", &GameWeight::Reset, &GameWeight::Init);

private:
    static std::optional<GameWeight> instance;
};

namespace enumnames {
template <>
struct Table<GameWeight::WeightType> {
    static constexpr int first = 0;
    static constexpr std::string_view names[] = {"red", "green", "blue", "yellow", "violet"};
};
}  // namespace enumnames
