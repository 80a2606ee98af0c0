// The slip's box table and the amount in words.

#include "payments/caselle.h"

#include <gtest/gtest.h>
#include <limits>
#include <map>

using namespace payments;

namespace
{

// A slip record with the given fields, every other field empty.
QString record(const std::map<int, QString> &campi)
{
    QStringList f;
    for (int n = 1; n <= RecordBollettino::NumeroCampi; ++n)
        f.append(campi.contains(n) ? campi.at(n) : QString());
    return f.join(u';');
}

// Slots a to b as one text: an empty slot shows as "_", a blank as a blank.
QString posti(const CaselleBollettino &c, int a, int b)
{
    QString out;
    for (int n = a; n <= b; ++n)
        out += c.casella(n).isEmpty() ? QStringLiteral("_") : c.casella(n);
    return out;
}

struct Caso {
    int campo;
    const char *valore;
    int da, a;
    const char *attese; // slots da to b
};

} // namespace

TEST(PreparaCaselle, SpreadsEachFieldOverItsSlots)
{
    using namespace RecordBollettino;
    const Caso casi[] = {
        {ContoCorrente, "1234", 1, 8, "    1234"},
        {ContoCorrente, "", 1, 8, "        "},
        // The separator and the cents never reach the boxes.
        {Totale, "1234,56", 9, 16, "    1234"},
        {Totale, "12345678,90", 9, 16, "12345678"},
        {Intestatario, "COMUNE DI ROMA - ICI", 17, 40, "COMUNE DI ROMA - ICI____"},
        {Comune, "SAN BENEDETTO DEL TRONTO", 85, 113, "SANBENEDETTODELTRONTO________"},
        // 29 characters: the last one lands in slot 113, which the slip never prints.
        {Comune, "ABCDEFGHIJKLMNOPQRSTUVWXYZ123", 85, 113, "ABCDEFGHIJKLMNOPQRSTUVWXYZ123"},
        {CAP, "63039", 114, 118, "63039"},
        {CAP, "", 114, 118, "_____"},
        {CodiceFiscale, "01234567890", 119, 134, "01234567890_____"},
        {TerreniAgricoli, "5,00", 135, 143, "      500"},
        {TerreniAgricoli, "", 135, 143, "       __"},
        {AreeFabbricabili, "1234567,89", 144, 152, "123456789"},
        {AbitazionePrincipale, "250,00", 153, 161, "    25000"},
        {AltriFabbricati, "0,50", 162, 170, "      050"},
        {Detrazione, "103,29", 171, 178, "   10329"},
        {Detrazione, "", 171, 178, "      __"},
        {NumeroFabbricati, "12", 179, 182, "  12"},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(testing::Message() << "field " << k.campo << " = " << k.valore);
        const CaselleBollettino c = PreparaCaselle(record({{k.campo, QString::fromUtf8(k.valore)}}));
        EXPECT_EQ(posti(c, k.da, k.a), QString::fromUtf8(k.attese));
        EXPECT_EQ(c.Errore, QString());
    }
}

TEST(PreparaCaselle, KeepsTheFieldsAndCutsTheLeftAlignedOnesAtTheirBoxes)
{
    const QString intestatario = QString(68, u'A') + QStringLiteral("BC");
    const CaselleBollettino c = PreparaCaselle(record(
        {{RecordBollettino::Intestatario, intestatario}, {RecordBollettino::Nome, QStringLiteral("LUCA")}}));
    EXPECT_EQ(posti(c, 17, 84), QString(68, u'A'));
    EXPECT_EQ(c.casella(85), QString()); // the empty municipality starts right after
    EXPECT_EQ(c.CampiBollettino[RecordBollettino::Intestatario], intestatario);
    EXPECT_EQ(c.CampiBollettino[RecordBollettino::Nome], QStringLiteral("LUCA"));
    EXPECT_EQ(c.CampiBollettino[19], QString());
    EXPECT_EQ(c.Errore, QString());
}

// A right-aligned field longer than its boxes would lose digits on paper: the record is refused
// with a message naming the field, while one at the limit is printed.
TEST(PreparaCaselle, RefusesAFieldLongerThanItsBoxes)
{
    using namespace RecordBollettino;
    const struct {
        int campo;
        const char *alLimite;
        const char *nome;
        int caratteri;
    } casi[] = {
        {ContoCorrente, "12345678", "Il numero di conto corrente", 8},
        {Totale, "12345678,00", "L'importo totale", 11},
        {TerreniAgricoli, "1234567,00", "L'importo dei terreni agricoli", 10},
        {AreeFabbricabili, "1234567,00", "L'importo delle aree fabbricabili", 10},
        {AbitazionePrincipale, "1234567,00", "L'importo dell'abitazione principale", 10},
        {AltriFabbricati, "1234567,00", "L'importo degli altri fabbricati", 10},
        {Detrazione, "123456,00", "L'importo della detrazione", 9},
        {NumeroFabbricati, "1234", "Il numero dei fabbricati", 4},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(k.nome);
        const QString valore = QString::fromUtf8(k.alLimite);
        EXPECT_EQ(PreparaCaselle(record({{k.campo, valore}})).Errore, QString());
        EXPECT_EQ(PreparaCaselle(record({{k.campo, u'9' + valore}})).Errore,
                  QString::fromUtf8(k.nome) +
                      QStringLiteral(" non entra nelle caselle del bollettino (al massimo %1 caratteri).")
                          .arg(k.caratteri));
    }
}

TEST(NumeroInLettere, WritesAmountsAsOneItalianWord)
{
    const struct {
        double numero;
        const char *parole;
    } casi[] = {
        {0, "zero"},
        {1, "uno"},
        {19, "diciannove"},
        {20, "venti"},
        {21, "ventiuno"},
        {23, "ventitre"},
        {28, "ventiotto"},
        {31, "trentauno"},
        {99, "novantanove"},
        {100, "cento"},
        {101, "centouno"},
        {108, "centootto"},
        {180, "centoottanta"},
        {200, "duecento"},
        {1000, "mille"},
        {1001, "milleuno"},
        {1100, "millecento"},
        {2000, "duemila"},
        {2001, "duemilauno"},
        {21000, "ventiunomila"},
        {100000, "centomila"},
        {123456, "centoventitremilaquattrocentocinquantasei"},
        // From a million up: the count, a blank and the unit word, then the rest with no blank.
        {1000000, "uno milione"},
        {12345678, "dodici milionitrecentoquarantacinquemilaseicentosettantaotto"},
        {3000000000000, "tre bilioni"},
        {1000001000000, "uno bilioneuno milione"},
        // Negative amounts and fractions have no words.
        {-5, ""},
        {12.5, ""},
        {0.5, ""},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(k.numero);
        EXPECT_EQ(NumeroInLettere(k.numero), QString::fromUtf8(k.parole));
    }
    EXPECT_EQ(NumeroInLettere(0, true), QString());
    EXPECT_EQ(NumeroInLettere(std::numeric_limits<double>::infinity()), QString());
}

TEST(NumeroInLettere, TheWordsLineTakesTheWholeEurosAndTheLastTwoCharacters)
{
    EXPECT_EQ(ImportoInLettere(QStringLiteral("1234,56")), QStringLiteral("milleduecentotrentaquattro/56"));
    EXPECT_EQ(ImportoInLettere(QStringLiteral("250,00")), QStringLiteral("duecentocinquanta/00"));
    EXPECT_EQ(ImportoInLettere(QStringLiteral("0,50")), QStringLiteral("zero/50"));
}
