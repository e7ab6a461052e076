// The templates that the end of a level opens, as empty stand-ins until their screens exist: the
// result panel, the continue panel, the fail panel and the level-cleared animation. Registered
// only where no real template is, so the screens of the player's progress replace them.
#pragma once

namespace play {

void RegisterPlayTemplates();

}  // namespace play
