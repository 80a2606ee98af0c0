#pragma once

#include <QRandomGenerator>
#include <QStringList>

// Archive lines of every shape, drawn from a fixed seed: up to 89 characters of "a", "b", "c" and
// ";", so that separators fall at every place of the blocks a split reads at a time, with empty
// fields and lines ending early.
inline QStringList RigheDisegnate(quint32 seme, int quante = 2000)
{
    QRandomGenerator caso(seme);
    QStringList righe;
    for (int k = 0; k < quante; ++k) {
        QString riga;
        const int n = int(caso.bounded(0, 90));
        for (int i = 0; i < n; ++i)
            riga += caso.bounded(3) == 0 ? u';' : QChar(u'a' + char16_t(caso.bounded(3)));
        righe.append(riga);
    }
    return righe;
}
