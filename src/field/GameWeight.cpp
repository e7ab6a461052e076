/*
 * Weighs the colour kinds and draws the next launcher colour by roulette. A draw first drops the
 * kinds whose colour is missing from the field, then adds the remaining weights into a cumulative
 * table and looks up one random number in it. WeightUpdate is the other half: called with the kind
 * just handed out, it makes that kind rarer and the others likelier. Weights are entered by these
 * updates, so on a new instance a draw has nothing to pick from and gives back the old type.
 */
#include "field/GameWeight.h"

#include <algorithm>

#include "engine/random.h"

std::optional<GameWeight> GameWeight::instance;

GameWeight& GameWeight::Instance() {
    if (!instance) instance.emplace();
    return *instance;
}

void GameWeight::Init() { instance.emplace(); }

const std::vector<GameWeight::WeightType>& GameWeight::GetWeightList() {
    if (WeightTypeList.empty())
        for (WeightType k : EnumValues<WeightType>()) WeightTypeList.push_back(k);
    return WeightTypeList;
}

void GameWeight::WeightUpdate(WeightType type) {
    const int n = static_cast<int>(GetWeightList().size());
    // With five kinds the step is 5 - 25 = -20, exactly what the other four gain together, so the
    // sum holds until a kind is dropped or stops at 0.
    const int step = 5 - 5 * n;
    for (WeightType k : GetWeightList()) {
        if (k == type) DicTypeWeightUpdate(k, step);
        else if (TypeIsCleaned(k)) DicTypeWeightUpdate(k, 0);
        else DicTypeWeightUpdate(k, 5);
    }
}

void GameWeight::DicTypeWeightUpdate(WeightType type, int updateNumber) {
    auto it = std::find_if(Dic_TypeWeight.begin(), Dic_TypeWeight.end(), [type](const auto& e) { return e.first == type; });
    // A kind enters at InitWeight and takes the update at once: the first WeightUpdate leaves 80
    // for its type and 105 for the others.
    if (it == Dic_TypeWeight.end()) it = Dic_TypeWeight.insert(Dic_TypeWeight.end(), {type, InitWeight});
    it->second = std::max(0, it->second + updateNumber);
}

GameWeight::WeightType GameWeight::GetTypeByWeight(WeightType Oldtype, const std::map<int, BallColor>& colorsInPlay) {
    return GetTypeByWeight(Oldtype, colorsInPlay, [](int total) { return engine::Random::Range(0, total); });
}

GameWeight::WeightType GameWeight::GetTypeByWeight(WeightType Oldtype, const std::map<int, BallColor>& colorsInPlay,
                                                   const std::function<int(int)>& draw) {
    Dic_TypeScope.clear();
    for (WeightType k : GetWeightList()) {
        const std::optional<BallColor> colour = GetT<BallColor>(EnumName(k));
        const bool inPlay = std::any_of(colorsInPlay.begin(), colorsInPlay.end(),
                                        [&](const auto& e) { return colour && e.second == *colour; });
        if (!inPlay) CleanTypeWeight(k);
    }
    int total = 0;
    // Weights 80 and 105 give the bounds 80 and 185; the first bound not below the drawn number
    // decides, so 81 picks the second kind.
    for (const auto& [kind, weight] : Dic_TypeWeight) {
        if (TypeIsCleaned(kind) || weight <= 0) continue;
        total += weight;
        Dic_TypeScope.emplace_back(total, kind);
    }
    const int r = total > 0 ? draw(total) : 0;
    for (const auto& [upTo, kind] : Dic_TypeScope)
        if (upTo >= r) return kind;
    return Oldtype;
}

bool GameWeight::TypeIsCleaned(WeightType type) const {
    return std::find(CleanTypeList.begin(), CleanTypeList.end(), type) != CleanTypeList.end();
}

void GameWeight::CleanTypeWeight(WeightType type) {
    if (!TypeIsCleaned(type)) CleanTypeList.push_back(type);
}

std::optional<GameWeight::WeightType> GameWeight::TypeChange(BallColor color) {
    return GetT<WeightType>(EnumName(color));
}

int GameWeight::WeightOf(WeightType type) const {
    for (const auto& [kind, weight] : Dic_TypeWeight)
        if (kind == type) return weight;
    return 0;
}
