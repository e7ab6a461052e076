/*
 * Fills the help card for the current level and remembers which card is up. Start turns the level
 * into a card index; with a card it sets the text and picture and records itself in g_shown and
 * g_index, and without one it hides its object and may let play begin. The static calls read those
 * two values, so they answer for the card that started last.
 */
#include "play/Tutorial.h"

#include "engine/graphic.h"
#include "engine/object.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "play/GamePlay.h"
#include "play/mainscript.h"

namespace {
// A raw pointer to the card: OnDestroy clears it, or the static calls would reach a card that is
// gone.
Tutorial* g_shown = nullptr;
int g_index = -1;
}  // namespace

const std::vector<std::string> Tutorial::kTexts = {
    "Aim with your finger, let go\nto shoot. Three or more of\na colour pop!",
    "Tap the launcher to swap\nyour two bubbles and pick\nthe colour you need.",
    "Bounce your bubbles off the\nside walls to reach the\nones up high.",
    "Clear every bubble on the\nboard to win this level!",
    "Pop bubbles shot after shot\nfor a combo: the bigger the\ncombo, the more points!",
    "The wheel turns when you\nhit it. Free the centre\nbubble to win!",
    "Every shot costs a move.\nClear the top row before\nyour moves run out!",
    "Falling bubbles land in the\npots. The middle pots pay\nthe most!",
    "Score more for more stars:\nthree stars is the best!",
    "Open a way through the\nring and hit the centre\nbubble!",
    "Plan your shots: every\nlast bubble must go!",
    "Stones never pop. Drop\nthem by clearing the\nbubbles they hang from!",
    "Misty bubbles hide their\ncolour. Hit one and\nit pops!",
};

// Levels 1 to 8 map straight to 0 to 7, then the gaps begin: level 11 gives 8, level 9 gives -1.
int Tutorial::CardIndex(int level) {
    if (level >= 1 && level <= 8) return level - 1;
    switch (level) {
        case 11: return 8;
        case 15: return 9;
        case 17: return 10;
        case 26: return 11;
        case 41: return 12;
        default: return -1;
    }
}

int Tutorial::ShownIndex() {
    // Hiding a card leaves g_index set, so the object's active state decides the answer.
    return g_shown && g_shown->gameObject()->activeInHierarchy() ? g_index : -1;
}

void Tutorial::HideShown() {
    if (ShownIndex() >= 0) g_shown->gameObject()->SetActive(false);
}

void Tutorial::Start() {
    mainscript* ms = mainscript::Instance.get();
    const int index = CardIndex(ms ? ms->currentLevel : 0);
    // A card whose text or picture is missing is shown without it.
    if (index >= 0) {
        if (label && index < static_cast<int>(labels.size())) label->text = labels[static_cast<size_t>(index)];
        if (picture && index < static_cast<int>(pictures.size()))
            picture->sprite = engine::Sprite::Load(pictures[static_cast<size_t>(index)]);
        g_shown = this;
        g_index = index;
        return;
    }
    // No card: play may begin, but a level still opening is left to its opening.
    GameState s = GamePlay::GameStatus();
    if (s != GameState::BlockedGame && s != GameState::PreTutorial) GamePlay::GameStatus(GameState::Playing);
    gameObject()->SetActive(false);
}

void Tutorial::OnDestroy() {
    // A card that has since been replaced must not clear its successor's entry.
    if (g_shown == this) g_shown = nullptr;
}
