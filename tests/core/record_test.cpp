#include "core/record.h"

#include "platform/textfile.h"
#include "platform/textlines.h"
#include "tests/support/righe_disegnate.h"

#include <gtest/gtest.h>

using namespace core;

namespace
{

// What each archive's rule leaves of a field, and that a composed line always reads back as the
// fields it was made of.
TEST(RecordTest, FieldsAreCleanedByTheirArchivesRule)
{
    const QString testo = QStringLiteral("a;b\r\nc\rd\ne\\f");
    const struct {
        const char *archivio;
        Pulizia pulizia;
        QString atteso;
    } casi[] = {
        // calculations and payment forms: each of ";", CR, LF is a blank, CR LF two of them
        {"ici.dat, icibol.dat, icif24.dat", InSpazi, QStringLiteral("a b  c d e\\f")},
        // cadastral fields: one blank for a line break of any kind
        {"icicat.dat fields", RigheInSpazi, QStringLiteral("a b c d e\\f")},
        // cadastral notes: a "\\" for each line break, read back as one
        {"icicat.dat notes", Pulizia{u"\\", true}, QStringLiteral("a b\\c\\d\\e\\f")},
    };
    for (const auto &c : casi) {
        EXPECT_EQ(SenzaSeparatori(testo, c.pulizia), c.atteso) << c.archivio;
        const QString riga = ComponiRiga({testo, QString(), testo}, c.pulizia);
        EXPECT_EQ(riga, c.atteso + QStringLiteral(";;") + c.atteso) << c.archivio;
        for (int n : {1, 3})
            EXPECT_EQ(CampoDi(riga, n), c.atteso) << c.archivio;
    }
    EXPECT_EQ(RigaArchivio({QStringLiteral("ŁÓDŹ"), QStringLiteral("€")}), QStringLiteral("?ÓD?;€"))
        << "what Windows-1252 keeps";
}

TEST(RecordTest, KeysOfLinesLongAndShort)
{
    const struct {
        const char *riga;
        int campi;
        const char *chiave;
        qsizetype fine;
    } casi[] = {
        {"a;b;c;d;e;f", 4, "a;b;c;d", 7},
        {"a;b;c;d", 4, "a;b;c;d", -1},
        {"a;b", 4, "a;b;;", -1},
        {"", 4, ";;;", -1},
        {";;;;", 4, ";;;", 3},
        {"a;b;c;d", 3, "a;b;c", 5},
        {"a", 3, "a;;", -1},
        // Past the first blocks of sixteen characters, and at their edges.
        {"abcdefghijklmno;p;q;r;s", 4, "abcdefghijklmno;p;q;r", 21},
        {"abcdefghijklmnopqrstuvwxyz;;0123456789;abcdefgh;x", 4,
         "abcdefghijklmnopqrstuvwxyz;;0123456789;abcdefgh", 47},
        {"abcdefghijklmnopqrstuvwxyz;;0123456789;abcdefghijklmnop", 4,
         "abcdefghijklmnopqrstuvwxyz;;0123456789;abcdefghijklmnop", -1},
    };
    for (const auto &c : casi) {
        const QString riga = QString::fromUtf8(c.riga), chiave = QString::fromUtf8(c.chiave);
        EXPECT_EQ(ChiaveRiga(riga, c.campi), chiave) << c.riga;
        EXPECT_EQ(FineChiave(riga, c.campi), c.fine) << c.riga;
        EXPECT_TRUE(HaChiave(riga, chiave, c.campi)) << c.riga;
        // A key one character longer or shorter, or padded differently, is another key.
        EXPECT_FALSE(HaChiave(riga, chiave + u';', c.campi)) << c.riga;
        EXPECT_FALSE(HaChiave(riga, chiave + u'x', c.campi)) << c.riga;
        if (!chiave.isEmpty()) {
            EXPECT_FALSE(HaChiave(riga, chiave.chopped(1), c.campi)) << c.riga;
        }
    }
    EXPECT_FALSE(HaChiave(u"a;b", u"a;b;x", 4)) << "the padding is only of separators";
    const int scelti[] = {3, 1, 9};
    EXPECT_EQ(ChiaveRiga(u"a;b;c;d", scelti), QStringLiteral("c;a;"));
}

// A record read from a line is kept past the line: the caller's text may change or go.
TEST(RecordTest, AKeptRecordOutlivesItsLine)
{
    CampiRecord copia;
    {
        QString riga = QStringLiteral("a;;c");
        const CampiRecord letto(riga);
        riga[0] = u'x';
        riga.clear();
        copia = letto;
    }
    EXPECT_EQ(copia.size(), 3);
    EXPECT_EQ(copia[1], QStringLiteral("a"));
    EXPECT_EQ(copia[2], QString());
    EXPECT_EQ(copia[3], QStringLiteral("c"));
    EXPECT_EQ(copia[0], QString()) << "fields count from 1";
    EXPECT_EQ(copia[4], QString()) << "a field the line lacks";
    EXPECT_EQ(CampiRecord(QString()).size(), 1);
}

// Lines of every shape, split as the plain field reading splits them: separators at every place of
// the blocks the split reads at a time, empty fields, lines ending early.
TEST(RecordTest, DrawnLinesSplitAsFieldByField)
{
    const QStringList righe = RigheDisegnate(21);
    for (const QString &riga : righe) {
        const CampiRiga<21> campi(riga);
        for (int n = 1; n <= 21; ++n)
            ASSERT_EQ(campi.campo(n), CampoDi(riga, n)) << qPrintable(riga) << " field " << n;
        for (const std::initializer_list<int> numeri :
             {std::initializer_list<int>{1}, {4, 19, 21}, {1, 2, 3}, {2, 5}, {20, 21, 22}, {30}}) {
            QStringView scelti[3] = {u"-", u"-", u"-"};
            CampiDi(riga, numeri, scelti);
            int j = 0;
            for (const int n : numeri) {
                const QStringView atteso = CampoDi(riga, n);
                // A field the line does not hold is left as it was.
                ASSERT_EQ(scelti[j], n > riga.count(u';') + 1 ? QStringView(u"-") : atteso)
                    << qPrintable(riga) << " field " << n;
                ++j;
            }
        }
    }
    // The bytes of a file split as its text.
    const platform::TextLines file(platform::joinLines(righe));
    for (qsizetype i = 0; i < file.size(); ++i) {
        QByteArrayView campi[21];
        CampiDi(file.bytes(i), campi, 21);
        const CampiRiga<21> attesi(righe[i]);
        for (int n = 1; n <= 21; ++n)
            ASSERT_EQ(QString::fromLatin1(campi[n - 1]), attesi(n)) << qPrintable(righe[i]) << " field " << n;
    }
}

} // namespace
