#pragma once

#include <QCollator>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <algorithm>

// The order a sorted list must keep, straight from the collator: what any shortcut of the list's
// own has to agree with. Equal texts keep their order.
inline QStringList collatorOrder(QStringList texts)
{
    QCollator c{QLocale(QLocale::Italian, QLocale::Italy)};
    c.setCaseSensitivity(Qt::CaseInsensitive);
    c.setNumericMode(false);
    c.setIgnorePunctuation(false);
    const auto senzaSegni = [](QString t) {
        t.remove(u'\'');
        t.remove(QChar(0x2019));
        t.remove(u'-');
        return t;
    };
    std::stable_sort(texts.begin(), texts.end(), [&](const QString &a, const QString &b) {
        return c.compare(senzaSegni(a), senzaSegni(b)) < 0;
    });
    return texts;
}
