#include "archives/righe.h"

#include <QRandomGenerator>
#include <bit>
#include <gtest/gtest.h>

#include "core/calcolo.h"
#include "platform/numbers.h"
#include "platform/textfile.h"
#include "platform/textlines.h"
#include "tests/support/righe_disegnate.h"

using namespace archives;

namespace
{

// What the general readings make of a field: the amounts and years must read the same to the bit.
double importoGenerale(QStringView campo)
{
    return platform::numberOfText(campo).value_or(0);
}

void leggeComeLaLetturaGenerale(const QString &campo)
{
    EXPECT_EQ(std::bit_cast<quint64>(ImportoCampo(campo)), std::bit_cast<quint64>(importoGenerale(campo)))
        << '"' << qPrintable(campo) << "\" reads " << ImportoCampo(campo) << ", in general "
        << importoGenerale(campo);
    EXPECT_EQ(AnnoCampo(campo), core::anno::daTesto(campo)) << '"' << qPrintable(campo) << '"';
}

TEST(RigheArchivio, FieldsReadAsTheGeneralReadingsDo)
{
    const char *casi[] = {
        // as the writer stores them
        "842,59",
        "1.234,56",
        "0,00",
        "0",
        "500.000",
        "12.345.678,9",
        "2012",
        "1993",
        "0,10",
        "7,5",
        "999.999.999.999,99",
        "0,30",
        "1,005",
        "0,1",
        "2,675",
        // odd but readable
        "00012,50",
        "1.2.3",
        "12.34,5",
        "1,",
        "12345,678901",
        ",5",
        "-842,59",
        "+3",
        "-0",
        " 842,59",
        "842,59 ",
        "\t7",
        "1234567890123456",
        "123456789012,3456",
        "9007199254740993",
        "99999999999999999999",
        "2012abc",
        "0002012",
        "1234567",
        "999999",
        "1e3",
        // no number
        "",
        ",",
        ".",
        "1.",
        ".5",
        "1..2",
        "1.,5",
        "1,2,3",
        "1,2.3",
        "abc",
        "--1",
        "1 000",
        "1.000.",
        "12,5-",
        "?",
        "٣",
    };
    for (const char *c : casi)
        leggeComeLaLetturaGenerale(QString::fromUtf8(c));
}

// Texts drawn from the characters of an amount, in every arrangement a hand edit might leave.
TEST(RigheArchivio, DrawnFieldsReadAsTheGeneralReadingsDo)
{
    QRandomGenerator caso(25);
    const QString lettere = QStringLiteral("0123456789..,,- ");
    for (int k = 0; k < 20000; ++k) {
        QString campo;
        const int n = int(caso.bounded(1, 20));
        for (int i = 0; i < n; ++i)
            campo += lettere[qsizetype(caso.bounded(lettere.size()))];
        leggeComeLaLetturaGenerale(campo);
    }
}

// The values of the filters straight from the file's bytes, as the texts of its lines give them: bytes
// Windows-1252 reads apart from Latin-1, empty fields, lines shorter than the field, and values
// differing only in case or in a byte past the first one stay distinct.
TEST(RigheArchivio, DistinctValuesOfTheFileAsOfItsTexts)
{
    const QByteArray file = "ROSSI MARIO;VIA ROMA 1;MILANO;2011;x\r\n"
                            "ROSSI;VIA ROMA 1\r"
                            "ROSSI MARIO;VIA ROMA 2;MILANO;2010\r\n"
                            "rossi mario;VIA ROMA 1;MILANO ;2011\n"
                            "\x80URO SRL;VIA \x93NUOVA\x94;MILANO;2011\r\n"
                            "\xe0"
                            "BC;;;\r\n"
                            "\r\n"
                            "\x81\x8d;VIA ROMA 1;\x9d;;;\r\n"
                            "ROSSI MARIO;VIA ROMA 1;MILANO;2012";
    const platform::TextLines righe(file);
    const QStringList testi = righe.texts();
    const std::vector<QStringList> valori =
        Distinti(righe, {core::CampoContribuente, core::CampoComune, core::CampoAnno, 6});
    ASSERT_EQ(valori.size(), 4u);
    const int campi[] = {core::CampoContribuente, core::CampoComune, core::CampoAnno, 6};
    for (size_t k = 0; k < valori.size(); ++k)
        EXPECT_EQ(valori[k], Distinti(testi, campi[k])) << "field " << campi[k];
    EXPECT_EQ(valori[1], QStringList({"MILANO", "", "MILANO ", u"\u009d"_qs})) << "as the window lists them";
}

// The values of lines of every shape, as field by field: separators at every place of the blocks the
// split reads at a time, empty fields, lines ending early.
TEST(RigheArchivio, DistinctValuesOfDrawnLines)
{
    const QStringList righe = RigheDisegnate(21);
    const std::vector<QStringList> valori =
        Distinti(platform::TextLines(platform::joinLines(righe)), {1, 2, 5, 17});
    const int campi[] = {1, 2, 5, 17};
    for (size_t k = 0; k < valori.size(); ++k)
        EXPECT_EQ(valori[k], Distinti(righe, campi[k])) << "field " << campi[k];
}

} // namespace
