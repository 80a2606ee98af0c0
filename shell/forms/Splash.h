#pragma once

#include "platform/forms/controls.h"
#include "platform/forms/form.h"

// The start-up window: the program's picture with its version and rights notice over it.
class Splash : public platform::Form
{
public:
    Splash();
    void Form_Load() override;

    // Shows the window and lets the pending window messages through until it is painted, so that it
    // is on the screen before a blocking pause.
    void MostraSubito();

    platform::Image Image1;
    platform::Label Label4; // version
    platform::Label Label5; // notice of rights
};
