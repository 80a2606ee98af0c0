#include "core/forms/MainForm.h"

#include "core/globals.h"

MainForm::MainForm() : platform::Form(MdiChild)
{
    setCaption(QStringLiteral("Calcola ICI"));
    setClientSize(9600, 6300);
}

void MainForm::Form_Load()
{
    globals().FormAttivo = 1;
}

void MainForm::Azzera() {}
