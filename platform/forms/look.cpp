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

QPalette programPalette()
{
    // Qt's own light colours, as the style shows them on a desktop without a theme; fixed here,
    // since the style takes a theme's palette (a dark one, say) as its own.
    static const struct {
        QPalette::ColorRole role;
        QRgb normal, disabled;
    } colours[] = {
        {QPalette::WindowText, 0xff000000, 0xffbebebe},
        {QPalette::Button, 0xffefefef, 0xffefefef},
        {QPalette::Light, 0xffffffff, 0xffffffff},
        {QPalette::Midlight, 0xffcacaca, 0xffcacaca},
        {QPalette::Dark, 0xff9f9f9f, 0xffbebebe},
        {QPalette::Mid, 0xffb8b8b8, 0xffb8b8b8},
        {QPalette::Text, 0xff000000, 0xffbebebe},
        {QPalette::BrightText, 0xffffffff, 0xffffffff},
        {QPalette::ButtonText, 0xff000000, 0xffbebebe},
        {QPalette::Base, 0xffffffff, 0xffefefef},
        {QPalette::Window, 0xffefefef, 0xffefefef},
        {QPalette::Shadow, 0xff767676, 0xffb1b1b1},
        {QPalette::Highlight, 0xff308cc6, 0xff919191},
        {QPalette::HighlightedText, 0xffffffff, 0xffffffff},
        {QPalette::Link, 0xff0000ff, 0xff0000ff},
        {QPalette::LinkVisited, 0xffff00ff, 0xffff00ff},
        {QPalette::AlternateBase, 0xfff7f7f7, 0xfff7f7f7},
        {QPalette::NoRole, 0xff000000, 0xff000000},
        {QPalette::ToolTipBase, 0xffffffdc, 0xffffffdc},
        {QPalette::ToolTipText, 0xff000000, 0xff000000},
        {QPalette::PlaceholderText, 0x80000000, 0x80000000},
    };
    QPalette palette;
    for (const auto &colour : colours) {
        palette.setColor(QPalette::Active, colour.role, QColor::fromRgba(colour.normal));
        palette.setColor(QPalette::Inactive, colour.role, QColor::fromRgba(colour.normal));
        palette.setColor(QPalette::Disabled, colour.role, QColor::fromRgba(colour.disabled));
    }
    return palette;
}

bool setUpLook()
{
    for (const char *file :
         {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf"})
        QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/") + QLatin1String(file));
    // Qt's own style, which every Qt carries: a desktop theme's style would draw frames, rows and
    // check boxes at other sizes than the ones the windows are laid out for.
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(programPalette());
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
