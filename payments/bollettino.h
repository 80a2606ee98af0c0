#pragma once

#include "payments/recordpagamento.h"

#include <QString>
#include <array>

// The postal slip as one line of text, the RecordBollettino: composed from the slip window's boxes,
// saved in icibol.dat, read back into the boxes and into the lists of saved slips.
namespace payments
{

// The slip as its window holds it: the texts of the boxes and the three ticks.
struct Bollettino {
    QString Totale;
    QString ContoCorrente;
    QString Intestatario;
    QString CodiceFiscale;
    QString Cognome;
    QString Nome;
    QString Citta;
    QString Indirizzo;
    QString Comune;
    QString CAP;
    QString Detrazione;
    QString AbitazionePrincipale;
    QString TerreniAgricoli;
    QString AltriFabbricati;
    QString AreeFabbricabili;
    QString Anno;
    QString NumeroFabbricati;
    bool Acconto = false;
    bool Saldo = false;
    bool Ravvedimento = false;
};

// The slip archive's file name in the program folder.
inline constexpr char16_t FileBollettini[] = u"icibol.dat";

// Two saved slips are the same slip when surname, first name, municipality, year and payment kind
// are equal, ignoring letter case.
inline constexpr std::array<int, 5> ChiaveBollettino{RecordBollettino::Cognome, RecordBollettino::Nome,
                                                     RecordBollettino::Comune, RecordBollettino::Anno,
                                                     RecordBollettino::TipoVersamento};

// The record line: eighteen fields joined by ";". Each field is the box's text, except that ";" and
// line breaks become blanks, and a "-" in the town loses the blanks around it, so that the payer line
// (surname, first name, " - ", town, " - ", address) always reads back into the same town and address.
QString ComponiRecord(const Bollettino &b);

// A record line back into the slip's boxes: surname and first name from their own fields, town and
// address from the payer line, payment kind "A", "S" or "U" into the ticks (anything else ticks none).
// A field the line lacks is "".
Bollettino LeggiRecord(const QString &riga);

// The town and the address of a record's payer line, without the blanks around them. The payer line
// starts with the surname and first name of fields 17 and 18, so a "-" in those or in the address
// does not move the town.
struct Pagatore {
    QString citta;
    QString indirizzo;
};
Pagatore DividiPagatore(const CampiRecord &campi);

// The surname and first name of a saved slip, as the list of saved slips names its taxpayer.
QString NomeContribuente(const CampiRecord &campi);

} // namespace payments
