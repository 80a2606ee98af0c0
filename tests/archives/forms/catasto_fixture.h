#pragma once

#include <QFile>

#include <cerrno>

#include "archives/forms/Catasto.h"
#include "archives/forms/Immobili.h"
#include "archives/forms/frmCategorie.h"
#include "core/globals.h"
#include "platform/textfile.h"
#include "shell/forms/Principale.h"
#include "tests/support/files.h"
#include "tests/support/window_test.h"

// A disk that takes nothing more while this lives: every write fails as on a full disk.
struct DiscoPieno {
    DiscoPieno()
    {
        platform::setWriteCall([](int, const void *, size_t) -> ssize_t { return errno = ENOSPC, -1; });
    }
    ~DiscoPieno() { platform::setWriteCall(nullptr); }
    DiscoPieno(const DiscoPieno &) = delete;
    DiscoPieno &operator=(const DiscoPieno &) = delete;
};

// The cadastral register as the user meets it: opened from the main frame's bar over icicat.dat in
// the test's program folder.
class RegistroCatastale : public WindowTest
{
protected:
    // The register the original Windows program wrote (Windows-1252, CR LF); in the register's
    // sorted order its lines are: 0 Bianchi Luca MILANO (A/10), 1 BIANCHI LUCA's building plot,
    // 2 his building (A/2), 3 his land, 4 ROSSI MARIO (C/1), 5 VERDI ANNA (a type of none of the
    // three).
    static QString originale()
    {
        return QStringLiteral(FISCORO_SOURCE_DIR "/tests/fixtures/icicat_originale.dat");
    }

    QString registro() const { return programPath(QStringLiteral("icicat.dat")); }
    void copiaOriginale() { ASSERT_TRUE(QFile::copy(originale(), registro())); }
    QByteArray contenuto() const { return fileBytes(registro()); }
    void scrivi(const QByteArray &byte)
    {
        QFile file(registro());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(byte);
    }

    // Button 4 of the bar, as the user presses it.
    Immobili &apri()
    {
        platform::form<Principale>().EseguiPulsante(4);
        return platform::form<Immobili>();
    }
    // Picks the owner from the drop-down list.
    void scegli(Immobili &w, const QString &nome)
    {
        const int i = int(w.cboUtente.texts().indexOf(nome));
        ASSERT_GE(i, 0) << nome.toStdString();
        platform::pickItem(w.cboUtente, i);
    }
    // The register with the owner chosen and one of the rows clicked.
    Immobili &apriSu(const QString &nome, int riga)
    {
        Immobili &w = apri();
        scegli(w, nome);
        platform::clickItem(w.lstCatasto, riga);
        return w;
    }
};
