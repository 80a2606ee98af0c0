#pragma once

#include "payments/recordpagamento.h"

#include <QString>
#include <array>

// The F24 form as one line of text, the RecordF24: composed from the F24 window's boxes, saved in
// icif24.dat, read back into the boxes, into the lists of saved forms and into the drawing.
namespace payments
{

// The form as its window holds it: the texts of the boxes and the ticks.
struct ModelloF24 {
    QString Cognome;
    QString Nome;
    QString CodiceFiscale;
    QString CodiceComune;
    QString NumeroFabbricati;
    QString CodiceTributo;
    QString Anno;
    QString Detrazione;
    QString Totale;
    QString NumeroAssegno;
    QString AbiAssegno;
    QString CabAssegno;
    QString ContoAddebito;
    QString AbiAddebito;
    QString CabAddebito;
    QString Delega;
    QString Agenzia;
    QString Provincia;
    bool Acconto = false;
    bool Saldo = false;
    bool Ravvedimento = false;
    bool ImmobiliVariati = false;
    bool Tutore = false;
    bool AssegnoBancario = false;
    bool AssegnoCircolare = false;
};

// The F24 archive's file name in the program folder.
inline constexpr char16_t FileF24[] = u"icif24.dat";

// Two saved forms are the same form when surname, first name, municipality code, payment kind and
// year are equal, ignoring letter case: the codice fiscale, the amounts and the tribute code are not
// part of it.
inline constexpr std::array<int, 5> ChiaveF24{RecordF24::Cognome, RecordF24::Nome, RecordF24::CodiceComune,
                                              RecordF24::TipoVersamento, RecordF24::Anno};

// The record line: twenty-three fields joined by ";", each the box's text as it stands except that ";"
// and line breaks become blanks. The payment kind is "A", "S", "U" (both) or ""; the cheque kind "B"
// or "C", "" when neither or both are ticked; a tick elsewhere is "X".
QString ComponiRecordF24(const ModelloF24 &m);

// A record line back into the form: only "X" ticks a box, only "A", "S", "U", "B" and "C" tick the
// payment and cheque boxes. A field the line lacks is "".
ModelloF24 LeggiRecordF24(const QString &riga);

} // namespace payments
