#pragma once

#include <QFont>
#include <QPalette>
#include <QString>

// The program's look, the same on every machine: the windows draw only with the fonts the program
// carries, and Qt's own dialogs and menus speak Italian.
namespace platform
{

// The carried families.
inline const QString SansFamily = QStringLiteral("DejaVu Sans");
inline const QString FixedFamily = QStringLiteral("DejaVu Sans Mono");

// The carried family that stands for a family of the old desktop: the fixed-pitch one for "Courier",
// "Courier New" and the like, the sans-serif one for every other name ("Arial", "MS Sans Serif", ...).
QString carriedFamily(const QString &desktopFamily);

// A font of the carried family that stands for the given one, at the given height in pixels.
QFont desktopFont(const QString &desktopFamily, int pixels);

// The program's font, pinned whatever the desktop's default: compact, as the old desktop's dialog
// font, so that the windows laid out in twips fit inside the main frame. Every window uses it.
QFont programFont();

// The program's colours, the same on every desktop: a theme's palette (a dark one, say) would give
// the texts a colour the windows' fixed backgrounds were never chosen for.
QPalette programPalette();

// The Italian catalogue of Qt's own texts that the program carries.
inline const QString QtTranslations = QStringLiteral(":/translations/qtbase_it.qm");

// Once, after the application object is made and before any window: registers the carried fonts,
// pins Qt's own style and its colours, makes the program's font the application's (dialogs, menus
// and title bars included) and loads the carried Italian translations. False when they could not be
// loaded (Qt then speaks English).
bool setUpLook();

} // namespace platform
