// The templates of the tutorials and the idle hint: the swap hint near the launcher, the tutorial
// panel with its windows, and the special-bubble card.
#pragma once

namespace play {

void RegisterTutorialTemplates();

}  // namespace play
