#include "comuni_fixture.h"

#include "core/resources.h"

#include "platform/paths.h"

#include <QDir>
#include <QRegularExpression>

using namespace core;
using namespace payments;

namespace
{

struct Search {
    const char *typed;
    const char *code; // "" when the name must not be found
    const char *province;
};

class ComuniSearchTest : public ComuniTest
{
protected:
    // Each search starts from a stale province; a miss must show its message and clear it.
    void expectSearches(std::initializer_list<Search> cases)
    {
        for (const Search &s : cases) {
            SCOPED_TRACE(s.typed);
            const bool miss = *s.code == '\0';
            if (miss)
                expectNotFound();
            globals().ComuneNonTrovato = false;
            globals().ProvinciaComune = QStringLiteral("stale");
            EXPECT_EQ(CodiceComune(QString::fromUtf8(s.typed)), QString::fromUtf8(s.code));
            EXPECT_EQ(globals().ProvinciaComune, QString::fromUtf8(s.province));
            EXPECT_EQ(globals().ComuneNonTrovato, miss);
            desktop->verifyAllUsed();
        }
    }
};

QByteArray embeddedTable()
{
    return htmlResource(RisorsaComuni).value_or(QByteArray());
}

} // namespace

TEST_F(ComuniTest, SmallTableSkipsBadLinesAndKeepsRowsInFileOrder)
{
    loadSmallTable();
    const Globals &g = globals();
    EXPECT_EQ(g.NomiComuni.size(), 11);
    EXPECT_EQ(g.CodiciComuni.size(), 11);
    EXPECT_EQ(g.ProvinceComuni.size(), 11);
    EXPECT_EQ(g.NomiComuni.first(), QStringLiteral("ABANO TERME"));
    EXPECT_FALSE(g.NomiComuni.contains(QStringLiteral("SENZA PROVINCIA")));
    // A fourth field is dropped, not glued to the province.
    EXPECT_EQ(g.NomiComuni.last(), QStringLiteral("VO"));
    EXPECT_EQ(g.ProvinceComuni.last(), QStringLiteral("PD"));
}

TEST_F(ComuniSearchTest, SmallTableSearch)
{
    loadSmallTable();
    expectSearches({
        {"ROMA", "H501", "RM"},
        {"roma", "H501", "RM"},
        {"Roma", "H501", "RM"},
        {" ROMA", "", ""},
        {"ROMA ", "", ""},
        {"SAN REMO", "I138", "IM"},
        {"san remo", "I138", "IM"},
        {"SANREMO", "I138", "IM"},
        {"FORLI'", "D704", "FO"},
        {"FORLI", "", ""},
        {"SANT'ELENA", "I319", "PD"}, // the municipality, not the foreign state after it
        {"BRIONE", "B184", "BS"},
        {"FRANCIA", "Z110", "EE"},
        {"CASELLINA", "B9262", "FI"}, // a code is returned whole, whatever its length
        {"", "", ""},
    });
}

TEST_F(ComuniTest, MissAfterHitClearsTheProvince)
{
    loadSmallTable();
    EXPECT_EQ(CodiceComune(QStringLiteral("ROMA")), QStringLiteral("H501"));
    expectNotFound();
    EXPECT_EQ(CodiceComune(QStringLiteral("ATLANTIDE")), QString());
    EXPECT_TRUE(globals().ComuneNonTrovato);
    EXPECT_TRUE(globals().ProvinciaComune.isEmpty());
    ASSERT_EQ(desktop->shownBoxes.size(), 1u);
    EXPECT_EQ(desktop->shownBoxes[0].buttons, platform::vbExclamation + platform::vbOKOnly);
    EXPECT_EQ(desktop->shownBoxes[0].title, QStringLiteral("Fiscoro"));
}

TEST_F(ComuniSearchTest, RealTableSearch)
{
    loadRealTable();
    expectSearches({
        {"ROMA", "H501", "RM"},
        {"roma", "H501", "RM"},
        {" ROMA", "", ""},
        {"MILANO", "F205", "MI"},
        {"SAN REMO", "I138", "IM"},
        {"SANREMO", "I138", "IM"},
        {"FORLI'", "D704", "FC"},
        {"FORLI", "", ""},
        {"ANZOLA DELL'EMILIA", "A324", "BO"},
        {"SANT'ELENA", "I319", "PD"},
        {"BRIONE", "B184", "BS"},
        {"FRANCIA", "Z110", "EE"},
        {"SAN MARINO", "Z130", "EE"},
        {"UNIONE SOVIETICA", "Z135", "EE"},                // a former state
        {"STATO DELLA CITTA' DEL VATICANO", "Z106", "EE"}, // an accent inside a name
        {"CASELLINA", "", ""},                             // a quirk of the old table, not real data
        // Places people were born in that no longer exist: ceded in 1947, or merged away long ago.
        {"POLA", "G778", "PL"},
        {"FIUME", "D620", "FU"},
        {"ZARA", "M149", "ZA"},
        {"ALBONA", "A170", "PL"},
        {"ABBADIA SOPRA ADDA", "A002", "CO"}, // merged in 1928
        {"VEZZANO", "L821", "TN"},            // suppressed in 2016
        // Clashing names: the current municipality wins over a suppressed one (Ischia, Trento, 1929);
        // of two suppressed places the one suppressed last is kept (Forno, Trento, over Forno, Novara).
        {"ISCHIA", "E329", "NA"},
        {"FORNO", "D723", "TN"},
    });
}

// Guards a regenerated table: the format the loader and the search rely on, row by row.
TEST_F(ComuniTest, EmbeddedTableFormat)
{
    const QByteArray bytes = embeddedTable();
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeLast();
    EXPECT_GT(lines.size(), 8000);
    const QRegularExpression row(QStringLiteral("^[A-Z0-9 '.()-]+,([A-Z][0-9]{3}),([A-Z]{2})\r$"));
    QString previousKey;
    for (const QByteArray &line : lines) {
        const QString text = QString::fromLatin1(line);
        const QRegularExpressionMatch m = row.match(text);
        ASSERT_TRUE(m.hasMatch()) << text.toStdString();
        EXPECT_EQ(m.captured(1).startsWith(u'Z'), m.captured(2) == QStringLiteral("EE"))
            << text.toStdString();
        // Ordered by name with apostrophes and hyphens ignored.
        QString key = text.section(u',', 0, 0);
        key.remove(u'\'').remove(u'-');
        EXPECT_LE(previousKey, key) << text.toStdString();
        previousKey = key;
    }
    EXPECT_TRUE(lines.first().startsWith("ABANO TERME,A001,PD"));
    EXPECT_TRUE(lines.last().startsWith("ZURI,M206,CA"));
}

TEST_F(ComuniTest, FileIsTheEmbeddedTableByteForByteAndGoesAtExit)
{
    CreaFileComuni();
    QFile written(tablePath());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), embeddedTable());
    written.close();

    CancellaFileComuni();
    EXPECT_FALSE(QFile::exists(tablePath()));
    CancellaFileComuni(); // already gone: nothing happens
}

TEST_F(ComuniTest, WritingIntoAMissingFolderIsIgnored)
{
    platform::setTempFolder(tempPath(QStringLiteral("missing/")));
    CreaFileComuni();
    EXPECT_FALSE(QDir(tempPath(QStringLiteral("missing"))).exists());
    EXPECT_FALSE(EstraiRisorsa(QStringLiteral("x.ici"), 9999));
}

TEST_F(ComuniTest, MissingOrEmptyFileFallsBackToTheEmbeddedTable)
{
    loadSmallTable();
    ASSERT_TRUE(QFile::remove(tablePath()));
    CaricaComuni();
    EXPECT_EQ(CodiceComune(QStringLiteral("MILANO")), QStringLiteral("F205")); // not in the small table

    QFile empty(tablePath());
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    CaricaComuni();
    EXPECT_EQ(CodiceComune(QStringLiteral("MILANO")), QStringLiteral("F205"));
}

// The code search can open and close while the codice fiscale window keeps the table.
TEST_F(ComuniTest, TableStaysLoadedWhileAnyWindowHoldsIt)
{
    loadSmallTable(); // codice fiscale window
    CaricaComuni();   // code search opens
    releaseComuni();  // and closes
    EXPECT_EQ(CodiceComune(QStringLiteral("ROMA")), QStringLiteral("H501"));

    releaseComuni(); // codice fiscale window closes
    EXPECT_TRUE(globals().NomiComuni.isEmpty());
    expectNotFound();
    EXPECT_EQ(CodiceComune(QStringLiteral("ROMA")), QString());
    EXPECT_TRUE(globals().ComuneNonTrovato);
}
