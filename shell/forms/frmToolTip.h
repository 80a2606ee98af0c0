#pragma once

#include "platform/forms/controls.h"
#include "platform/forms/form.h"

// The button bar's tool tip: a small yellow window without a title bar, one label, a black frame.
// It sizes and places itself whenever its label's caption changes, and goes away when it is cleared.
class frmToolTip : public platform::Form
{
public:
    frmToolTip();

    // The tip's text; an empty or blank one takes the tip away.
    void MostraTesto(const QString &testo);

    platform::Label lblToolTip;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void lblToolTip_Change();
};
