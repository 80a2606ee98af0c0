#pragma once

#include "platform/forms/controls.h"
#include "platform/forms/form.h"

// The information window: the program's icon, name and version, a short description, the buttons
// that open the legal help pages and the picture that opens the guide.
class About : public platform::Form
{
public:
    About();

    void Form_Load() override;

    platform::Image Image1{this};
    platform::Label Label1{this};
    platform::Label Label2{this}; // member 1 of its design's array, the only one
    platform::Frame Frame1{this};
    platform::PictureBox Picture1{&Frame1};
    platform::CommandButton Command1[6]{
        platform::CommandButton{&Picture1}, platform::CommandButton{&Picture1},
        platform::CommandButton{&Picture1}, platform::CommandButton{&Picture1},
        platform::CommandButton{&Picture1}, platform::CommandButton{&Picture1}};
    platform::Image Image2{this}; // after the buttons, so that the first button has the focus

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void Form_Paint();
    void Command1_Click(int Index);
    void Image2_MouseDown();
    void Image2_MouseUp();
};
