// Resource paths that several parts of the level use.
#pragma once

namespace GameResourcePath {

/// The star that flies from the launcher character's hand to the HUD, and its in-scene form.
inline constexpr char PeopleContral_starFly_Res2[] = "AnimAndVfx/Vfx/Star/Prefabs/Star_Effects_02_UI";
inline constexpr char PeopleContral_starFly_Res[] = "AnimAndVfx/Vfx/Star/Prefabs/Star_Effects_01";
/// The spoken praise, by ShowComboType (the level plays them by name).
inline constexpr const char* Evaluate_3Clip[] = {"Msounds/3_evaluate_sound/Awsome", "Msounds/3_evaluate_sound/Fantastic",
                                                 "Msounds/3_evaluate_sound/Well Done"};

}  // namespace GameResourcePath
