// The lists of saved F24 forms over an archive of 100,000 forms of 100,000 different taxpayers: the
// F24 window's "Carica dati" (the list of the archive's taxpayers) and its "?" for the taxpayer (the
// picker of the taxpayers with their codice fiscale). Each is set against the plain read of the
// same file, which nothing that lists it can beat.
#include "bench/archivio_grande.h"
#include "payments/archiviopagamenti.h"
#include "payments/f24.h"
#include "payments/forms/frmCFdati.h"
#include "payments/forms/frmDatiIci.h"
#include "payments/forms/frmF24.h"
#include "platform/forms/form.h"
#include "platform/textfile.h"
#include "shell/forms/Principale.h"

#include <QApplication>
#include <cstdio>

namespace
{

const int Moduli = bench::dimensione(100000, 2000);

QString modulo(int i)
{
    payments::ModelloF24 m;
    m.Cognome = QStringLiteral("COGNOME %1").arg(i);
    m.Nome = QStringLiteral("NOME");
    m.CodiceFiscale = QStringLiteral("RSSMRA80A01H501U");
    m.CodiceComune = QStringLiteral("H501");
    m.NumeroFabbricati = QStringLiteral("1");
    m.CodiceTributo = QStringLiteral("3901");
    m.Anno = QStringLiteral("2011");
    m.Detrazione = QStringLiteral("103,29");
    m.Totale = QStringLiteral("421,30");
    m.Delega = QStringLiteral("BANCA %1").arg(i % 50);
    m.Agenzia = QStringLiteral("AGENZIA 1");
    m.Provincia = QStringLiteral("RM");
    m.Acconto = true;
    return payments::ComponiRecordF24(m);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const bench::Programma programma;
    const QString archivio = payments::PercorsoArchivioPagamenti(QString::fromUtf16(payments::FileF24));
    QStringList righe;
    for (int i = 0; i < Moduli; ++i)
        righe << modulo(i);
    if (!platform::writeLines(archivio, righe)) {
        bench::guasto("cannot write the archive\n");
        return 1;
    }
    righe.clear();

    platform::registerMdiParent<Principale>();
    bench::Riferimento riferimento(archivio);
    riferimento.misura();
    const bench::Confronto carica = bench::migliore(riferimento, [] {
        frmF24 &f24 = platform::form<frmF24>();
        platform::Control::fire(f24.cmdCarica.onClick);
        const frmCFdati &elenco = platform::form<frmCFdati>();
        if (elenco.cboNome.ListCount() != Moduli)
            bench::guasto("the list holds %d names\n", elenco.cboNome.ListCount());
    });
    const bench::Confronto utente = bench::migliore(riferimento, [] {
        frmDatiIci &picker = platform::form<frmDatiIci>();
        picker.CaricaDati(frmDatiIci::UtenteF24);
        if (picker.List1.ListCount() != Moduli)
            bench::guasto("the picker holds %d entries\n", picker.List1.ListCount());
    });
    riferimento.misura();
    bench::stampaConfronto("carica-dati-f24-100k", carica, riferimento);
    bench::stampaConfronto("scelta-utente-f24-100k", utente, riferimento);
    return bench::esito();
}
