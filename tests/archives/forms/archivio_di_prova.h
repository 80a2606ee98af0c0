#pragma once

#include <QFile>
#include <initializer_list>

#include "platform/forms/controls.h"
#include "tests/archives/immobile.h"
#include "tests/support/files.h"
#include "tests/support/window_test.h"

// ici.dat as the calculation window writes it: one line a record, CR LF.
inline QByteArray righe(std::initializer_list<Immobile> immobili)
{
    QByteArray contenuto;
    for (const Immobile &i : immobili)
        contenuto += i.riga().toLatin1() + "\r\n";
    return contenuto;
}

// The windows over the archive of calculations, with a small archive of the test's own.
class FinestraArchivio : public WindowTest
{
protected:
    void archivio(const QByteArray &contenuto)
    {
        QFile file(programPath("ici.dat"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contenuto);
    }
    QByteArray archivioSuDisco() { return fileBytes(programPath("ici.dat")); }
    // Chooses the item with that text from a drop-down list, as the user does.
    static void scegli(platform::ComboBox &combo, const QString &testo)
    {
        for (int i = 0; i < combo.ListCount(); ++i) {
            if (combo.List(i) == testo) {
                platform::pickItem(combo, i);
                return;
            }
        }
        ADD_FAILURE() << testo.toStdString() << " is not in the list";
    }
};
