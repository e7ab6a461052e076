// The level's combo display, on the scene object "GameShowCombo": the combo number shown for a
// second where the last shot landed, the praise (a word, a burst and its voice) after a large
// drop, at most once a level, and the number fonts of the score pop-ups by bubble colour.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "shared/Enums.h"
#include "shared/ProcessState.h"

namespace engine {
class Object;
}
class NumberGlyphs;

class GameShowCombo : public engine::Component {
public:
    enum class ShowComboType { Awsome = 0, Fantastic = 1, WellDone = 2 };
    enum class AllNumberFontType { Blue = 0, Green = 1, Red = 2, Violet = 3, Yellow = 4 };

    /// The praise words, one child per ShowComboType.
    engine::Ref<engine::Object> ComboFontShow;
    /// The praise animation.
    engine::Ref<engine::Object> ComboAnimation;
    /// The default number font of score pop-ups.
    std::string MyFont;
    /// The number fonts by AllNumberFontType.
    std::vector<std::string> AllNumberFont;
    /// The praise was shown in this level.
    bool IsPlaiedSound = false;
    /// "Canvas"/"ComboText", its text "ComboText/text" and the own child "Vfx_Combo_effect".
    engine::Ref<engine::Object> combomtext;
    engine::Ref<NumberGlyphs> Combochitext;
    engine::Ref<engine::Object> Vfx_Combo_effect;
    /// The rest position, and where the next combo number shows (the landing cell of the shot).
    engine::Vec3 EAMPPos{-1000, -1000, 0};
    engine::Vec3 ShotBallPostion{-1000, -1000, 0};
    int mCombonumber = 0;

    /// The display of this level's scene (found again when the cached one is gone).
    static GameShowCombo* GetGameShowCombo();
    /// Finds it on "GameShowCombo" again (a level starts).
    static void SetGameShowCombo();
    static inline engine::Ref<GameShowCombo> mGameShowCombo;
    /// Back to the start-up state (see ProcessState).
    static void Reset() { mGameShowCombo.reset(); }
    static inline const bool kRegistered = ProcessState::Register("GameShowCombo", &GameShowCombo::Reset);

    void Awake() override;

    /// The praise for a large drop: its word and animation start again and its voice plays;
    /// once a level.
    void ShowComboAnimation(ShowComboType t);
    /// A score pop-up of `mtext` (a whole number) at `pos` in the number font of the colour; the
    /// points go to the level score. None for the centre bubble.
    void ShowComboText(const std::string& mtext, engine::Vec3 pos, engine::Vec3 mscale, BallColor BallType);
    /// The same in MyFont.
    void ShowComboText(const std::string& mtext, engine::Vec3 pos, engine::Vec3 mscale);
    /// The number font of a bubble's colour: green, red, violet and yellow their own, any other
    /// kind the blue one.
    std::string GetFontByBall(const engine::Object* mball) const;
    std::string GetFont(AllNumberFontType type) const;
    /// The font index of a colour (the centre bubble counts as blue).
    static int FontIndex(BallColor c);

    int GetCombonumber() const { return mCombonumber; }
    /// From 2 on the number shows at ShotBallPostion for 1 s, with its burst.
    void GetCombonumber(int n);
};
