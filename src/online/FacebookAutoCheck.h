// Sits on a social-login button: each time the button is shown it goes away for good when the
// player has already logged in.
#pragma once

#include "engine/component.h"

class FacebookAutoCheck : public engine::Component {
public:
    void OnEnable() override;
};
