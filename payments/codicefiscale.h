#pragma once

#include <QString>

namespace payments
{

// The codice fiscale of a person, computed from the personal data, and the formal check of a typed
// codice fiscale or partita IVA. The municipality code comes from the municipality table (comuni.h).

// Surname, first name, sex and municipality in upper case; the date as "dd/mm/yy". Gives "" when the
// municipality is not in the table (the search has then told the user so).
QString CalcolaCodiceFiscale(const QString &cognome, const QString &nome, const QString &data,
                             const QString &sesso, const QString &comune);

// True when the text is formally correct: 11 characters are read as a partita IVA, anything else as a
// codice fiscale whose 16th character must be its check letter.
bool VerificaCodiceFiscale(const QString &codice);

// The pieces of the computation, each a rule of the published standard.
QString TogliSpazi(const QString &testo);
QString CodiceCognome(const QString &cognome);
QString CodiceNome(const QString &nome);
QString CodiceDataSesso(const QString &data, const QString &sesso);
QChar CarattereControllo(const QString &codice);
QChar CalcolaCarattereControllo(const QString &primi15);
int ValorePari(QChar c);
int ValoreDispari(QChar c);
QChar LetteraControllo(int valore);
bool VerificaPartitaIva(const QString &partitaIva);

} // namespace payments
