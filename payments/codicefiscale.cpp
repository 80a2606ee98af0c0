#include "payments/codicefiscale.h"

#include "core/globals.h"
#include "payments/comuni.h"

#include <algorithm>
#include <array>
#include <cstdio>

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

// A piece of the code, built in place: the pieces are a few characters long, and a batch of codes
// would otherwise spend its time allocating them.
struct Piece {
    std::array<QChar, 8> c{};
    qsizetype n = 0;

    void add(QChar x)
    {
        if (n < qsizetype(c.size()))
            c[size_t(n++)] = x;
    }
    QString toString() const { return QString(c.data(), n); }
    // Cut or filled with blanks to width.
    void slot(QChar *to, qsizetype width) const
    {
        for (qsizetype i = 0; i < width; ++i)
            to[i] = i < n ? c[size_t(i)] : QChar(u' ');
    }
};

// The three characters of a name part. A first name with four or more consonants takes the first,
// third and fourth; otherwise consonants first, then vowels, then "X" up to three, as for a surname.
// Blanks are left out.
Piece nameCode(QStringView text, bool firstName)
{
    QChar consonants[4], vowels[3];
    qsizetype nConsonants = 0, nVowels = 0;
    for (QChar c : text) {
        if (c == u' ')
            continue;
        const QChar letter = plainLetter(c);
        if (letter.isNull())
            continue;
        if (isVowel(letter)) {
            if (nVowels < 3)
                vowels[nVowels] = letter;
            ++nVowels;
        } else {
            if (nConsonants < 4)
                consonants[nConsonants] = letter;
            ++nConsonants;
        }
    }
    Piece code;
    if (firstName && nConsonants >= 4) {
        for (int i : {0, 2, 3})
            code.add(consonants[i]);
        return code;
    }
    if (nConsonants == 0 && nVowels == 0)
        return code;
    for (qsizetype i = 0; i < std::min<qsizetype>(nConsonants, 3); ++i)
        code.add(consonants[i]);
    for (qsizetype i = 0; i < std::min<qsizetype>(nVowels, 3) && code.n < 3; ++i)
        code.add(vowels[i]);
    while (code.n < 3)
        code.add(u'X');
    return code;
}

// Whole number at the start of a two-character piece of the date, blanks before it skipped.
int datePiece(QStringView data, qsizetype from)
{
    int value = 0;
    for (QChar c : data.mid(from, 2).trimmed()) {
        if (!between(c, u'0', u'9'))
            break;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// At least two digits.
void twoDigits(Piece &to, int value)
{
    char digits[12];
    const int n = std::snprintf(digits, sizeof digits, "%02d", value);
    for (int i = 0; i < n; ++i)
        to.add(QChar(u'0' + (digits[i] - '0')));
}

Piece dateCode(QStringView data, QStringView sesso)
{
    static constexpr char16_t mesi[] = u"ABCDEHLMPRST";
    const int giorno = datePiece(data, 0) + (sesso == u"F" ? 40 : 0);
    const int mese = datePiece(data, 3);
    const int anno = datePiece(data, 6);
    Piece code;
    twoDigits(code, anno);
    if (mese >= 1 && mese <= 12)
        code.add(QChar(mesi[mese - 1]));
    twoDigits(code, giorno);
    return code;
}

QChar checkCharacter(QStringView primi15)
{
    int somma = 0;
    for (qsizetype i = 0; i < 15; ++i) {
        const QChar c = i < primi15.size() ? primi15[i] : QChar();
        // Position i + 1 counts from 1: even indexes here are the odd positions of the standard.
        somma += (i % 2 == 0) ? ValoreDispari(c) : ValorePari(c);
    }
    return LetteraControllo(somma % 26);
}

} // namespace

QString TogliSpazi(const QString &testo)
{
    QString result = testo;
    return result.remove(u' ');
}

QString CodiceCognome(const QString &cognome)
{
    return nameCode(cognome, false).toString();
}

QString CodiceNome(const QString &nome)
{
    return nameCode(nome, true).toString();
}

QString CodiceDataSesso(const QString &data, const QString &sesso)
{
    return dateCode(data, sesso).toString();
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
    return checkCharacter(primi15);
}

QChar CarattereControllo(const QString &codice)
{
    return checkCharacter(QStringView(codice).left(15));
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
    const Piece parteNome = nameCode(nome, true);
    const Piece parteCognome = nameCode(cognome, false);
    const Piece parteData = dateCode(data, sesso);
    const QString codiceComune = CodiceComune(comune);
    if (g.ComuneNonTrovato) {
        g.ProvinciaComune.clear();
        return QString();
    }
    QString codice(16, Qt::Uninitialized);
    QChar *at = codice.data();
    parteCognome.slot(at, 3);
    parteNome.slot(at + 3, 3);
    parteData.slot(at + 6, 5);
    for (qsizetype i = 0; i < 4; ++i)
        at[11 + i] = i < codiceComune.size() ? codiceComune[i] : QChar(u' ');
    at[15] = checkCharacter(QStringView(codice).left(15));
    return codice;
}

} // namespace payments
