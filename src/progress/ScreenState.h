// What the screens add to the state of a scripted run: the active scene, the open panels (bottom
// first, by panel type), the buttons a tap can press now (top-most first, each with its object's
// path and its rectangle in script pixels: centre x and y from the top left, width, height) and
// the stored gems. A tap on a button is a down and an up at its centre.
#pragma once

#include <nlohmann/json.hpp>

namespace progress {

nlohmann::json ScreenState();
/// The buttons part alone.
nlohmann::json TappableButtons();

}  // namespace progress
