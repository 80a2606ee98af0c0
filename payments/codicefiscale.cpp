#include "payments/codicefiscale.h"

#include "core/globals.h"
#include "payments/comuni.h"

#include <array>

namespace payments
{

namespace
{

bool between(QChar c, char16_t first, char16_t last)
{
    return c.unicode() >= first && c.unicode() <= last;
}

// A letter typed with its accent counts as the plain letter, as the standard treats it; anything that
// is not one of the 26 letters A to Z (apostrophe, hyphen, dot, digit, lower case) gives a null char.
QChar plainLetter(QChar c)
{
    if (between(c, u'A', u'Z'))
        return c;
    if (c.decompositionTag() == QChar::Canonical) {
        const QChar base = c.decomposition().at(0);
        if (between(base, u'A', u'Z'))
            return base;
    }
    return QChar();
}

bool isVowel(QChar c)
{
    return c == u'A' || c == u'E' || c == u'I' || c == u'O' || c == u'U';
}

// The three characters of a name part. A first name with four or more consonants takes the first,
// third and fourth; otherwise consonants first, then vowels, then "X" up to three, as for a surname.
QString nameCode(const QString &text, bool firstName)
{
    QString consonants, vowels;
    for (QChar c : TogliSpazi(text)) {
        const QChar letter = plainLetter(c);
        if (letter.isNull())
            continue;
        (isVowel(letter) ? vowels : consonants).append(letter);
    }
    if (firstName && consonants.size() >= 4)
        return consonants.left(1) + consonants.mid(2, 2);
    if (consonants.isEmpty() && vowels.isEmpty())
        return QString();
    return (consonants + vowels + QStringLiteral("XXX")).left(3);
}

// Whole number at the start of a two-character piece of the date, blanks before it skipped.
int datePiece(const QString &data, qsizetype from)
{
    const QString piece = data.mid(from, 2).trimmed();
    int value = 0;
    for (QChar c : piece) {
        if (!between(c, u'0', u'9'))
            break;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, u'0');
}

QString slot(const QString &part, qsizetype width)
{
    return part.left(width).leftJustified(width, u' ');
}

} // namespace

QString TogliSpazi(const QString &testo)
{
    QString result = testo;
    return result.remove(u' ');
}

QString CodiceCognome(const QString &cognome)
{
    return nameCode(cognome, false);
}

QString CodiceNome(const QString &nome)
{
    return nameCode(nome, true);
}

QString CodiceDataSesso(const QString &data, const QString &sesso)
{
    static const QString mesi = QStringLiteral("ABCDEHLMPRST");
    const int giorno = datePiece(data, 0) + (sesso == QStringLiteral("F") ? 40 : 0);
    const int mese = datePiece(data, 3);
    const int anno = datePiece(data, 6);
    const QString letteraMese = (mese >= 1 && mese <= 12) ? QString(mesi[mese - 1]) : QString();
    return twoDigits(anno) + letteraMese + twoDigits(giorno);
}

int ValorePari(QChar c)
{
    if (between(c, u'0', u'9'))
        return c.unicode() - u'0';
    if (between(c, u'A', u'Z'))
        return c.unicode() - u'A';
    return 0;
}

int ValoreDispari(QChar c)
{
    // The odd-position table of the standard; a digit is worth what the letter of the same rank is.
    static constexpr std::array<int, 26> letters = {1,  0,  5, 7, 9, 13, 15, 17, 19, 21, 2,  4,  18,
                                                    20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};
    if (between(c, u'0', u'9'))
        return letters[c.unicode() - u'0'];
    if (between(c, u'A', u'Z'))
        return letters[c.unicode() - u'A'];
    return 0;
}

QChar LetteraControllo(int valore)
{
    return QChar(u'A' + valore);
}

QChar CalcolaCarattereControllo(const QString &primi15)
{
    int somma = 0;
    for (qsizetype i = 0; i < 15; ++i) {
        const QChar c = i < primi15.size() ? primi15[i] : QChar();
        // Position i + 1 counts from 1: even indexes here are the odd positions of the standard.
        somma += (i % 2 == 0) ? ValoreDispari(c) : ValorePari(c);
    }
    return LetteraControllo(somma % 26);
}

QChar CarattereControllo(const QString &codice)
{
    return CalcolaCarattereControllo(codice.left(15));
}

bool VerificaPartitaIva(const QString &partitaIva)
{
    if (partitaIva.size() != 11)
        return false;
    int somma = 0;
    for (qsizetype i = 0; i < 10; ++i) {
        const QChar c = partitaIva[i];
        if (!between(c, u'0', u'9'))
            return false;
        int cifra = c.unicode() - u'0';
        if (i % 2 == 1) {
            cifra *= 2;
            if (cifra >= 10)
                cifra -= 9;
        }
        somma += cifra;
    }
    const int controllo = (10 - somma % 10) % 10;
    return partitaIva[10] == QChar(u'0' + controllo);
}

bool VerificaCodiceFiscale(const QString &codice)
{
    if (codice.size() == 11)
        return VerificaPartitaIva(codice);
    if (codice.size() < 16)
        return false;
    return codice[15] == CarattereControllo(codice);
}

QString CalcolaCodiceFiscale(const QString &cognome, const QString &nome, const QString &data,
                             const QString &sesso, const QString &comune)
{
    core::Globals &g = core::globals();
    g.ComuneNonTrovato = false;
    const QString parteNome = CodiceNome(nome);
    const QString parteCognome = CodiceCognome(cognome);
    const QString parteData = CodiceDataSesso(data, sesso);
    const QString codiceComune = CodiceComune(comune);

    QString codice = slot(parteCognome, 3) + slot(parteNome, 3) + slot(parteData, 5) + slot(codiceComune, 4);
    codice.append(CarattereControllo(codice));
    if (g.ComuneNonTrovato) {
        g.ProvinciaComune.clear();
        return QString();
    }
    return codice;
}

} // namespace payments
