#pragma once

#include "framework/forms/BaseUIForm.h"

namespace Game {

// The settings popup: a plain form that holds the music and sound switches (AudioPanel).
class SettingForm : public TOOLS::BaseUIForm {
    ENGINE_COMPONENT(SettingForm, TOOLS::BaseUIForm, "Game.SettingForm")
};

}  // namespace Game
