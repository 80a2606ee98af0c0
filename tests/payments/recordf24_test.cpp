// The F24 record: twenty-three fields composed from the form's boxes and ticks, and read back.

#include "payments/f24.h"

#include <gtest/gtest.h>

using namespace payments;

namespace
{

// Every box the record holds is filled. Cognome keeps a trailing space and the comune code is
// lower case, so the tests can show that fields are stored as typed.
ModelloF24 pieno()
{
    ModelloF24 m;
    m.Cognome = QStringLiteral("Rossi ");
    m.Nome = QStringLiteral("Mario");
    m.CodiceFiscale = QStringLiteral("RSSMRA70A01H501S");
    m.CodiceComune = QStringLiteral("h501");
    m.NumeroFabbricati = QStringLiteral("3");
    m.CodiceTributo = QStringLiteral("3901");
    m.Anno = QStringLiteral("2007");
    m.Detrazione = QStringLiteral("103,29");
    m.Totale = QStringLiteral("1234,56");
    m.NumeroAssegno = QStringLiteral("1234567");
    m.AbiAssegno = QStringLiteral("03069");
    m.CabAssegno = QStringLiteral("05032");
    m.ContoAddebito = QStringLiteral("CC 12/A");
    m.AbiAddebito = QStringLiteral("01005");
    m.CabAddebito = QStringLiteral("03200");
    m.Delega = QStringLiteral("BANCA DI PROVA");
    m.Agenzia = QStringLiteral("ROMA CENTRO");
    m.Provincia = QStringLiteral("RM");
    m.Acconto = true;
    m.Ravvedimento = true;
    m.Tutore = true;
    m.AssegnoBancario = true;
    return m;
}

} // namespace

TEST(RecordF24, TwentyThreeFieldsInTheirOrderAsTyped)
{
    EXPECT_EQ(
        ComponiRecordF24(pieno()),
        QStringLiteral("Rossi ;Mario;RSSMRA70A01H501S;h501;A;X;;3;3901;2007;103,29;1234,56;X;1234567;03069;"
                       "05032;B;CC 12/A;01005;03200;BANCA DI PROVA;ROMA CENTRO;RM"));
    // An empty form gives twenty-three empty fields, hence 22 separators.
    EXPECT_EQ(ComponiRecordF24({}), QString(22, u';'));

    // A ";" or a line break that reaches a box (pasted) would split the record or the file.
    ModelloF24 m;
    m.Cognome = QStringLiteral("DE;LUCA");
    m.Agenzia = QStringLiteral("VIA\r\nROMA");
    const QString riga = ComponiRecordF24(m);
    // Per the expectations, a ";" becomes one space and "\r\n" two spaces, so the field count
    // stays 23. Agenzia is the next-to-last field, and the empty Provincia follows it.
    EXPECT_EQ(riga.count(u';'), 22);
    EXPECT_TRUE(riga.startsWith(QStringLiteral("DE LUCA;")));
    EXPECT_TRUE(riga.endsWith(QStringLiteral(";VIA  ROMA;")));
}

TEST(RecordF24, TheTwoPairsOfTicks)
{
    const struct {
        bool prima, seconda;
        const char *versamento, *assegno;
    } casi[] = {
        {false, false, "", ""}, {true, false, "A", "B"}, {false, true, "S", "C"}, {true, true, "U", ""}};
    for (const auto &c : casi) {
        ModelloF24 m;
        m.Acconto = m.AssegnoBancario = c.prima;
        m.Saldo = m.AssegnoCircolare = c.seconda;
        const CampiRecord r(ComponiRecordF24(m));
        EXPECT_EQ(r[RecordF24::TipoVersamento], QString::fromUtf8(c.versamento)) << c.prima << c.seconda;
        EXPECT_EQ(r[RecordF24::TipoAssegno], QString::fromUtf8(c.assegno)) << c.prima << c.seconda;

        const ModelloF24 letto = LeggiRecordF24(ComponiRecordF24(m));
        EXPECT_EQ(letto.Acconto, c.prima);
        EXPECT_EQ(letto.Saldo, c.seconda);
        // A record with neither cheque mark cannot tell which cheque kind was ticked, so both read
        // back as false.
        EXPECT_EQ(letto.AssegnoBancario, c.prima && !c.seconda) << "both cheque kinds store none";
        EXPECT_EQ(letto.AssegnoCircolare, c.seconda && !c.prima);
    }
}

TEST(RecordF24, ReadBackOnlyWhatTheRecordSaysExactly)
{
    const ModelloF24 m = LeggiRecordF24(ComponiRecordF24(pieno()));
    EXPECT_EQ(ComponiRecordF24(m), ComponiRecordF24(pieno()));

    // Lower-case marks tick nothing; a short line leaves the rest empty.
    const ModelloF24 corto = LeggiRecordF24(QStringLiteral("VERDI;ANNA;;;s;x;X;1;;;;;x;;;;b"));
    EXPECT_EQ(corto.Cognome, QStringLiteral("VERDI"));
    EXPECT_FALSE(corto.Acconto || corto.Saldo);
    EXPECT_FALSE(corto.Ravvedimento);
    EXPECT_TRUE(corto.ImmobiliVariati);
    EXPECT_FALSE(corto.Tutore);
    EXPECT_FALSE(corto.AssegnoBancario || corto.AssegnoCircolare);
    EXPECT_EQ(corto.NumeroFabbricati, QStringLiteral("1"));
    EXPECT_EQ(corto.Provincia, QString());
}
