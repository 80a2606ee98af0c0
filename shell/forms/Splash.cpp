/*
 * Builds the frameless start-up window at the size of its picture, with two white, transparent
 * labels placed over it. Form_Load replaces the labels' placeholder captions with the version text
 * and the rights notice.
 */
#include "shell/forms/Splash.h"

#include "shell/version_text.h"
#include "version.h"

using namespace shell;

Splash::Splash() : platform::Form(TopLevel), Image1(this), Label4(this), Label5(this)
{
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    const QPixmap picture(QStringLiteral(":/images/splash.png"));
    Image1.setPicture(picture);
    Image1.setGeometry(0, 0, picture.width(), picture.height());
    // The window takes the picture's size, so the labels' fixed positions at 36,186 and 36,212
    // fall on that picture.
    setFixedSize(picture.size());
    for (platform::Label *label : {&Label4, &Label5}) {
        label->setBackStyle(platform::vbTransparent);
        label->setForeColor(0xFFFFFF);
        label->setFontName(QStringLiteral("DejaVu Sans"));
        label->setFontSize(9);
    }
    Label4.setCaption(QStringLiteral("Versione"));
    Label5.setCaption(QStringLiteral("Copyright"));
    Label4.setGeometry(36, 186, 348, 20);
    Label5.setGeometry(36, 212, 348, 20);
    centerOnScreen();
}

void Splash::Form_Load()
{
    Label4.setCaption(TestoVersione(FISCORO_VERSION_MAJOR, FISCORO_VERSION_MINOR, FISCORO_VERSION_PATCH));
    Label5.setCaption(TestoDiritti(DirittiProgramma()));
}
