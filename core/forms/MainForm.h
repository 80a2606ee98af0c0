#pragma once

#include "platform/form.h"

// The calculation window. This stand-in carries only its caption and its reset, so that the main
// frame and the start-up can open it.
class MainForm : public platform::Form
{
public:
    MainForm();
    void Form_Load() override;
    // Resets the window to its defaults.
    void Azzera();
};
