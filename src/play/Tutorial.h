// The level help card: a text and a picture for the level being played, filled when the card
// starts. A level without a card hides it at once. Its close button lets play begin.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class Tutorial : public engine::Component {
public:
    /// The cards' texts, in card order (levels 1 to 8, 11, 15, 17, 26, 41).
    static const std::vector<std::string> kTexts;

    engine::Text* label = nullptr;
    engine::Image* picture = nullptr;
    /// The pictures (sprite paths) and texts, same index.
    std::vector<std::string> pictures;
    std::vector<std::string> labels;

    /// The card of a level, -1 for none.
    static int CardIndex(int level);
    /// The card shown now, or -1.
    static int ShownIndex();
    /// Hides the card shown now, if any.
    static void HideShown();

    void Start() override;
    void OnDestroy() override;
};
