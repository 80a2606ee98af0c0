#include <gtest/gtest.h>

#include "platform/textfile.h"
#include "platform/textlines.h"
#include "tests/support/files.h"
#include "tests/support/righe.h"

#include <QTemporaryDir>

#include <string_view>

using namespace platform;

TEST(TextLines, LinesEndAtCrLfOrALoneCrOrLf)
{
    const struct {
        const char *text;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\nc", {"a", "b", "c"}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\n\r\n", {"a", ""}},
        {"\r", {""}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(righeDiRiferimento(QString::fromLatin1(c.text)), c.lines)
            << QByteArray(c.text).toHex().constData();
        // The lines a list takes straight from a file's bytes end in the same places.
        EXPECT_EQ(TextLines(QByteArray(c.text)).texts(), c.lines) << QByteArray(c.text).toHex().constData();
        // So do those read a byte at a time, a CR LF split between two reads included, and each lies
        // where the reader notes it.
        TextLines::Reader reader;
        reader.noteSpans();
        const std::string_view text(c.text);
        for (const char b : text)
            reader.add(QByteArrayView(&b, 1));
        std::vector<TextLines::Reader::Span> spans;
        EXPECT_EQ(reader.finish(&spans).texts(), c.lines) << QByteArray(c.text).toHex().constData();
        ASSERT_EQ(qsizetype(spans.size()), c.lines.size());
        for (std::size_t i = 0; i < spans.size(); ++i) {
            EXPECT_EQ(QString::fromLatin1(text.substr(spans[i].start, spans[i].end - spans[i].start)),
                      c.lines[qsizetype(i)])
                << QByteArray(c.text).toHex().constData();
        }
    }
    // A cut line's span is the whole line, the part never kept included.
    TextLines::Reader reader(3);
    reader.noteSpans();
    for (const char *piece : {"abcd", "ef\r", "\nxy"})
        reader.add(piece);
    std::vector<TextLines::Reader::Span> spans;
    EXPECT_EQ(reader.finish(&spans).texts(), QStringList({"abc", "xy"}));
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(spans[0].start, 0);
    EXPECT_EQ(spans[0].end, 6);
    EXPECT_EQ(spans[1].start, 8);
    EXPECT_EQ(spans[1].end, 10);
}

// A line far longer than any record (a file's tail overwritten with zeros) is kept cut to its first
// LongestLine bytes, and the records around it are read as they are; the file stays as it was.
TEST(TextLines, ADamagedLineIsKeptCutAndTheRestRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ici.dat");
    const QByteArray danno(8 * LongestLine + 5, '\0');
    const QByteArray bytes = "ROSSI;1\r\n" + danno + "\r\nBIANCHI;2\r\n" + QByteArray(LongestLine, 'x') +
                             "\r" + QByteArray(LongestLine + 1, 'y');
    putBytes(path, bytes);
    const QStringList attese{"ROSSI;1", QString(LongestLine, QChar(0)), "BIANCHI;2",
                             QString(LongestLine, 'x'), QString(LongestLine, 'y')};
    TextLines righe;
    ASSERT_TRUE(readLines(path, righe));
    EXPECT_EQ(righe.texts(), attese);
    EXPECT_EQ(righe.cutLines(), 2);
    QStringList testi;
    qsizetype tagliate = 0;
    ASSERT_TRUE(readLines(path, testi, WhenMissing::Fails, &tagliate));
    EXPECT_EQ(testi, attese);
    EXPECT_EQ(tagliate, 2);
    EXPECT_EQ(fileBytes(path), bytes);
    // A file of whole lines is read whole.
    putBytes(path, "ROSSI;1\r\n");
    ASSERT_TRUE(readLines(path, righe));
    EXPECT_EQ(righe.cutLines(), 0);
}

// Lines kept as the file's bytes read as the decoded text does, those that Windows-1252 reads apart
// from Latin-1 included, also through a buffer reused from line to line.
TEST(TextLines, LinesKeptAsBytesReadAsTheirText)
{
    const QByteArray bytes = "ROSSI;\xE8\r\n\x80 12,50;\x92\x9F\r\n\r\nultima";
    const QStringList attese = righeDiRiferimento(fromWindows1252(bytes));
    const TextLines righe(bytes);
    ASSERT_EQ(righe.size(), 4);
    EXPECT_EQ(righe.texts(), attese);
    EXPECT_TRUE(righe.latin1(0));
    EXPECT_FALSE(righe.latin1(1));
    QString buffer;
    for (qsizetype i : {1, 0, 3, 2, 1})
        EXPECT_EQ(righe.view(i, buffer).toString(), attese[i]) << i;
    EXPECT_EQ(attese[1], QString::fromUtf8("€ 12,50;’Ÿ"));
}

// Two reads of an unchanged file hold its bytes once; any change, even of one byte at the end or in
// the length alone, is read as it is.
TEST(TextLines, AReadOfUnchangedBytesSharesThem)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ici.dat");
    QByteArray big;
    for (int i = 0; i < 20000; ++i)
        big += "ROSSI;VIA ROMA " + QByteArray::number(i) + ";MILANO\r\n";
    putBytes(path, big);
    TextLines first;
    ASSERT_TRUE(readLines(path, first));
    TextLines second;
    ASSERT_TRUE(readLines(path, second));
    EXPECT_EQ(second.data().constData(), first.data().constData());
    EXPECT_EQ(second.size(), 20000);

    const struct {
        const char *what;
        QByteArray bytes;
    } changes[] = {
        {"last byte", big.chopped(1) + "X"},
        {"first byte", "X" + big.sliced(1)},
        {"longer", big + "BIANCHI"},
        {"shorter", big.chopped(2)},
    };
    for (const auto &c : changes) {
        putBytes(path, c.bytes);
        TextLines again;
        ASSERT_TRUE(readLines(path, again)) << c.what;
        EXPECT_EQ(again.data(), c.bytes) << c.what;
        EXPECT_NE(again.data().constData(), first.data().constData()) << c.what;
        EXPECT_EQ(again.texts(), righeDiRiferimento(fromWindows1252(c.bytes))) << c.what;
    }

    // Read into lines that hold the old bytes: the new ones replace them, and the earlier reads keep theirs.
    putBytes(path, "BIANCHI\r\n");
    ASSERT_TRUE(readLines(path, second));
    EXPECT_EQ(second.texts(), QStringList{"BIANCHI"});
    EXPECT_EQ(first.data(), big);
    ASSERT_FALSE(readLines(dir.filePath("manca.dat"), second));
    EXPECT_TRUE(second.isEmpty());
}

// What the lines of an archive cost beyond its bytes: a file is read into room for itself alone, over
// reads of several pieces, the one that finds its end included; a whole text is split where it lies.
TEST(TextLines, HeldInRoomForTheTextAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ici.dat");
    QByteArray bytes;
    for (int i = 0; bytes.size() < (qsizetype(3) << 20); ++i)
        bytes += "ROSSI;VIA ROMA " + QByteArray::number(i) + ";MILANO\r\n";
    putBytes(path, bytes);
    TextLines letto;
    ASSERT_TRUE(readLines(path, letto));
    EXPECT_EQ(letto.data(), bytes);
    EXPECT_LE(letto.data().capacity(), bytes.size() + 1);

    QByteArray testo = bytes;
    testo.detach();
    const char *const dove = testo.constData();
    const TextLines intero(std::move(testo));
    EXPECT_EQ(intero.data().constData(), dove);
    EXPECT_EQ(intero.size(), letto.size());
}
