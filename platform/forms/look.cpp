#include "platform/forms/look.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStyle>
#include <QTranslator>

namespace platform
{

QString carriedFamily(const QString &desktopFamily)
{
    const QString name = desktopFamily.trimmed();
    const bool fixed = name.startsWith(QLatin1String("Courier"), Qt::CaseInsensitive) ||
                       name.compare(QLatin1String("Fixedsys"), Qt::CaseInsensitive) == 0 ||
                       name.compare(QLatin1String("Lucida Console"), Qt::CaseInsensitive) == 0 ||
                       name.compare(FixedFamily, Qt::CaseInsensitive) == 0;
    return fixed ? FixedFamily : SansFamily;
}

QFont desktopFont(const QString &desktopFamily, int pixels)
{
    QFont font(carriedFamily(desktopFamily));
    font.setPixelSize(pixels);
    // Hinting that keeps the widths as drawn, whatever the machine's font settings: full hinting
    // widens the text at small sizes and cuts captions that fit elsewhere.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

QFont programFont()
{
    return desktopFont(SansFamily, 11);
}

bool setUpLook()
{
    for (const char *file :
         {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf"})
        QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/") + QLatin1String(file));
    // Qt's own style, which every Qt carries: a desktop theme's style would draw frames, rows and
    // check boxes at other sizes than the ones the windows are laid out for.
    QApplication::setStyle(QStringLiteral("Fusion"));
    // And the style's own colours: a desktop theme's palette (a dark one, say) would give the texts
    // a colour the windows' fixed backgrounds were never chosen for. Set explicitly, it also stays
    // when the desktop changes its theme while the program runs.
    QApplication::setPalette(QApplication::style()->standardPalette());
    QApplication::setFont(programFont());

    // The Italian texts of Qt's own dialogs and menus, carried like the fonts. Owned by the
    // application, which keeps it as long as it runs.
    auto *translator = new QTranslator(qApp);
    if (!translator->load(QtTranslations)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace platform
