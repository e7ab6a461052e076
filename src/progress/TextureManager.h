// Pictures set on the UI canvas "UIManage" that the game asks for by name. Here: the bubbles'
// face pictures; the reward, star and collect pictures come with the screens that show them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/sprite.h"

class TextureManager : public engine::Component {
public:
    /// The face pictures ("ball_blue2", ...), set with the canvas.
    std::vector<std::shared_ptr<engine::Sprite>> ballChi;

    /// The face picture of that name (of two with one name the first), or none.
    std::shared_ptr<engine::Sprite> GetBubele_ballchiSprite(const std::string& name);

private:
    std::map<std::string, std::shared_ptr<engine::Sprite>> Dic_Sprite;
    bool IsLoadkBallChi = false;
};
