#pragma once

#include "platform/forms/controls.h"
#include "platform/forms/form.h"

// The start-up window: the program's picture with its version and rights notice over it.
class Splash : public platform::Form
{
public:
    Splash();
    void Form_Load() override;

    platform::Image Image1;
    platform::Label Label4; // version
    platform::Label Label5; // notice of rights
};
