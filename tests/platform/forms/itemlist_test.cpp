#include <QCollator>
#include <QCoreApplication>
#include <QLocale>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "platform/collation.h"
#include "platform/forms/controls.h"
#include "platform/textfile.h"
#include "platform/textlines.h"
#include "tests/support/ordine.h"
#include "tests/support/righe.h"
#include "tests/support/window_test.h"

using namespace platform;

namespace
{

using SortedListTest = WindowTest;

QStringList itemsOf(const ListItems &list)
{
    QStringList out;
    for (int i = 0; i < list.ListCount(); ++i)
        out << list.List(i);
    return out;
}

TEST_F(SortedListTest, ItalianOrderIgnoringCaseAccentsAfterPlainLettersApostrophesIgnored)
{
    ListBox list;
    list.setSorted(true);
    for (const QString &name :
         {QStringLiteral("zanetti"), QStringLiteral("Éboli"), QStringLiteral("D'ANGELO"),
          QStringLiteral("DANIELI"), QStringLiteral("De Rossi"), QStringLiteral("bianchi"),
          QStringLiteral("BIANCHI LUCA"), QStringLiteral("Perù"), QStringLiteral("Peru"),
          QStringLiteral("*** TUTTI ***"), QStringLiteral("2005"), QStringLiteral("Ebano")})
        list.AddItem(name);
    EXPECT_EQ(itemsOf(list), QStringList({"*** TUTTI ***", "2005", "bianchi", "BIANCHI LUCA", "D'ANGELO",
                                          "DANIELI", "De Rossi", "Ebano", QStringLiteral("Éboli"), "Peru",
                                          QStringLiteral("Perù"), "zanetti"}));
}

TEST_F(SortedListTest, AnAddedItemTakesItsPlaceAndNewIndexNamesIt)
{
    ListBox list;
    list.setSorted(true);
    list.AddItem("Milano");
    list.AddItem("Torino");
    list.setItemData(1, 7); // Torino
    list.setListIndex(1);
    list.AddItem("napoli");
    EXPECT_EQ(list.NewIndex(), 1);
    // The selection and the item data stay with their item.
    EXPECT_EQ(list.ListIndex(), 2);
    EXPECT_EQ(list.Text(), "Torino");
    EXPECT_EQ(list.ItemData(2), 7);
    list.AddItem("MILANO"); // equal without case: after the one already there
    EXPECT_EQ(list.NewIndex(), 1);
    EXPECT_EQ(itemsOf(list), QStringList({"Milano", "MILANO", "napoli", "Torino"}));
}

TEST_F(SortedListTest, ABatchOfAdditionsLandsInOrderWithNewIndexOnTheLastOne)
{
    ComboBox combo;
    combo.setSorted(true);
    combo.AddItem("b");
    combo.setListIndex(0);
    for (const char *item : {"d", "a", "c", "a"})
        combo.AddItem(QString::fromLatin1(item));
    EXPECT_EQ(combo.NewIndex(), 1); // the second "a"
    EXPECT_EQ(combo.ListIndex(), 2);
    EXPECT_EQ(combo.Text(), "b");
    EXPECT_EQ(combo.List(4), "d");

    // Into an empty list the batch is put in order where it lies.
    ComboBox empty;
    empty.setSorted(true);
    for (const char *item : {"d", "a", "c", "b", "a", "e"})
        empty.AddItem(QString::fromLatin1(item));
    EXPECT_EQ(empty.NewIndex(), 5);
    EXPECT_EQ(itemsOf(empty), QStringList({"a", "a", "b", "c", "d", "e"}));
    empty.AddItem("b");
    EXPECT_EQ(empty.NewIndex(), 3); // after the "b" already there
}

// Nothing reads the list between the additions and the user: the keys and the drop-down part still
// find every item in its place.
TEST_F(SortedListTest, TheUserReachesEveryItemOfAFreshlyFilledSortedCombo)
{
    ComboBox combo;
    combo.setSorted(true);
    int clicks = 0;
    combo.onClick = [&] { ++clicks; };
    for (const char *name : {"Verdi", "Bianchi", "Rossi"})
        combo.AddItem(QString::fromLatin1(name));
    pressKey(combo, vbKeyDown);
    EXPECT_EQ(combo.Text(), "Bianchi");
    EXPECT_EQ(clicks, 1);

    combo.AddItem("Aldi");
    combo.showPopup();
    EXPECT_EQ(combo.view()->model()->rowCount(), 4);
    EXPECT_EQ(combo.view()->model()->index(0, 0).data().toString(), "Aldi");
    combo.hidePopup();
}

// The texts are packed one byte a character where they can be: every text comes back as it was
// given, whatever its characters and length, also once removals have made the list rebuild its store.
TEST_F(SortedListTest, TextsComeBackWholeThroughRemovalsAndRewrites)
{
    const QString lungo(300000, QChar(u'x'));
    const QStringList testi{"ROSSI MARIO;VIA ROMA 1;MILANO;2011", QString::fromUtf8("Perù € 12,50 Łódź"), "",
                            lungo, QString::fromUtf8("città")};
    ListBox list;
    for (int giro = 0; giro < 40; ++giro) {
        for (const QString &testo : testi)
            list.AddItem(testo);
    }
    list.setItemData(3, 42);
    list.setListIndex(9);
    // All the long texts but the first go: most of what was stored is no item's any more.
    for (int i = list.ListCount() - 2; i > 4; i -= 5)
        list.RemoveItem(i);
    list.setList(1, QString::fromUtf8("Ñandú"));
    ASSERT_EQ(list.ListCount(), 5 + 39 * 4);
    EXPECT_EQ(list.List(0), testi[0]);
    EXPECT_EQ(list.List(1), QString::fromUtf8("Ñandú"));
    EXPECT_EQ(list.List(2), "");
    EXPECT_EQ(list.List(3), lungo);
    EXPECT_EQ(list.ItemData(3), 42);
    EXPECT_EQ(list.ItemData(4), 0);
    EXPECT_EQ(list.ListIndex(), 8) << "the selected item followed the removal before it";
    EXPECT_EQ(list.Text(), QString::fromUtf8("città"));
    for (int i = 5; i < list.ListCount(); ++i) {
        const int k = (i - 5) % 4;
        EXPECT_EQ(list.List(i), testi[k < 3 ? k : 4]) << i;
    }
}

// Plain texts are ordered by weights of the list's own, never by the collator: every text of up to
// two printable ASCII characters, marks included, lands where the collator puts it, both through a sort
// and one comparison at a time.
TEST_F(SortedListTest, PlainCharactersWeighAsTheCollatorWeighsThem)
{
    QStringList testi{QString()};
    for (char16_t a = 0x20; a < 0x7F; ++a) {
        testi << QString(QChar(a));
        for (char16_t b = 0x20; b < 0x7F; ++b)
            testi << QString(QChar(a)) + QChar(b);
    }
    const QStringList attesi = collatorOrder(testi);
    QStringList ordinati = testi;
    sortCollated(ordinati);
    EXPECT_EQ(ordinati, attesi);
    ordinati = testi;
    std::stable_sort(ordinati.begin(), ordinati.end(),
                     [](const QString &a, const QString &b) { return collate(a, b) < 0; });
    EXPECT_EQ(ordinati, attesi);
}

// Texts that share long beginnings and differ in case, blanks, punctuation, digits, marks, accents
// and characters that are no letters at all, in every position.
QStringList testiDifficili()
{
    const QString lettere = QString::fromUtf8("aAbBeEzZ09 ;*/.,_-'!?$~èÉàÀù€ŸŁ\t\u00A0");
    QRandomGenerator caso(1993);
    QStringList testi;
    for (int i = 0; i < 4000; ++i) {
        QString t = i % 3 == 0 ? QStringLiteral("CONTRIBUENTE 12 NOME;VIA DEI MILLE 12/") : QString();
        const int lunghezza = int(caso.bounded(7));
        for (int k = 0; k < lunghezza; ++k)
            t.append(lettere[int(caso.bounded(int(lettere.size())))]);
        testi << t;
    }
    return testi;
}

TEST_F(SortedListTest, EveryTextLandsWhereTheCollatorPutsIt)
{
    const QStringList testi = testiDifficili();
    const QStringList attesi = collatorOrder(testi);
    QStringList ordinati = testi;
    sortCollated(ordinati);
    EXPECT_EQ(ordinati, attesi);
    // Texts already in order stay so, equal ones included.
    sortCollated(ordinati);
    EXPECT_EQ(ordinati, attesi);

    // The same lines taken from a file's bytes, one byte a character where they can be.
    ListBox list;
    list.setSorted(true);
    list.AddLines(TextLines(joinLines(testi)));
    EXPECT_EQ(itemsOf(list), collatorOrder(righeDiRiferimento(fromWindows1252(joinLines(testi)))));

    // Added one at a time into a list that holds some already.
    ComboBox combo;
    combo.setSorted(true);
    for (qsizetype i = 0; i < 300; ++i) {
        combo.AddItem(testi[i]);
        (void)combo.NewIndex();
    }
    QStringList letti;
    for (int i = 0; i < combo.ListCount(); ++i)
        letti << combo.List(i);
    EXPECT_EQ(letti, collatorOrder(testi.mid(0, 300)));
}

// Texts that weigh nothing, the empty one (which holds no data at all) among them, sort as any other.
TEST_F(SortedListTest, TextsThatWeighNothingSortAsAnyOther)
{
    const QStringList testi{"x", "", "-", "'", "", "A"};
    ListBox list;
    list.setSorted(true);
    for (const QString &testo : testi)
        list.AddItem(testo);
    EXPECT_EQ(list.List(0), "");
    EXPECT_EQ(itemsOf(list), collatorOrder(testi));
}

// Lines taken at once and rows added in a batch reach the view as one insertion, and the list then
// holds, selects and numbers them as if they had come one by one.
TEST_F(SortedListTest, ManyRowsAtOnceAreOneChange)
{
    ListBox list;
    list.AddItem("prima");
    list.setListIndex(0);
    QSignalSpy inseriti(&list.items(), &QAbstractItemModel::rowsInserted);
    {
        const ItemList::Batch insieme(list.items());
        for (int i = 0; i < 500; ++i)
            list.AddItem(QString::number(i));
        list.AddLines(TextLines(QByteArray("\x80uro\r\nc\xE8\r\n")));
        EXPECT_EQ(list.ListCount(), 503);
    }
    EXPECT_EQ(inseriti.count(), 1);
    EXPECT_EQ(list.NewIndex(), 502);
    EXPECT_EQ(list.ListIndex(), 0);
    EXPECT_EQ(list.List(1), "0");
    EXPECT_EQ(list.List(500), "499");
    EXPECT_EQ(list.List(501), QString::fromUtf8("€uro"));
    EXPECT_EQ(list.List(502), QString::fromUtf8("cè"));
    EXPECT_EQ(list.view()->model()->rowCount(), 503);
    list.setItemData(502, 9);
    EXPECT_EQ(list.ItemData(502), 9);

    // A batch into an empty list.
    ListBox fresh;
    {
        const ItemList::Batch insieme(fresh.items());
        fresh.AddItem("uno");
        fresh.AddLines(TextLines(QByteArray("due\r\ntre\r\n")));
    }
    EXPECT_EQ(itemsOf(fresh), QStringList({"uno", "due", "tre"}));
    EXPECT_EQ(fresh.NewIndex(), 2);

    // Every item visited as a view, in order.
    QStringList visti;
    list.forEachItem([&](QStringView testo) { visti << testo.toString(); });
    EXPECT_EQ(visti, itemsOf(list));
}

// Rows drawn from records kept elsewhere read, select and carry item data as rows of texts do, and
// become texts of the list's own when the list changes.
TEST_F(SortedListTest, RowsDrawnFromRecordsReadAsTextsAndSurviveChanges)
{
    const QStringList record{"zero", "uno", "due", "tre"};
    ListBox list;
    list.AddItem("sparisce");
    list.items().setRows(std::make_shared<const std::vector<int>>(std::vector<int>{3, 1, 1}),
                         [&](int r, QString &) { return QStringView(record[r]); });
    EXPECT_EQ(itemsOf(list), QStringList({"tre", "uno", "uno"}));
    EXPECT_EQ(list.view()->model()->rowCount(), 3);
    EXPECT_EQ(list.view()->model()->index(0, 0).data().toString(), "tre");
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(list.List(3), "");
    EXPECT_THROW(list.ItemData(3), RuntimeError);
    list.setListIndex(2);
    list.setItemData(2, 7);
    EXPECT_EQ(list.ItemData(2), 7);
    EXPECT_EQ(list.ItemData(0), 0);

    list.AddItem("quattro");
    list.RemoveItem(0);
    EXPECT_EQ(itemsOf(list), QStringList({"uno", "uno", "quattro"}));
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_EQ(list.ItemData(1), 7);
    list.Clear();
    EXPECT_EQ(list.ListCount(), 0);
}

// Lines taken whole into an empty list read, number and change as the same texts added one by one:
// the non-Latin-1 lines decoded as Windows-1252, equal lines in the order they came, and every change
// afterwards (or while a batch still holds the lines) as on any list.
TEST_F(SortedListTest, LinesTakenWholeBehaveAsTextsAddedOneByOne)
{
    const QByteArray bytes("Rossi\r\n\x80uro\r\n\r\nrossi\r\nBianchi\r\nD'Angelo\r\nc\xE8\r\nRossi\r\nabaco");
    const QByteArray inOrder("\r\n\x80uro\r\nabaco\r\nBianchi\r\nc\xE8\r\nD'Angelo\r\nzeta\r\n");
    const QStringList more{"Zanetti", QString::fromUtf8("\u20ACuro"), "a"};
    struct Change {
        const char *name;
        std::function<void(ListBox &)> apply;
    };
    const std::vector<Change> changes{{"none", [](ListBox &) {}},
                                      {"add", [&](ListBox &l) { l.AddItem(more[0]); }},
                                      {"add at", [&](ListBox &l) { l.AddItem(more[2], 2); }},
                                      {"remove", [](ListBox &l) { l.RemoveItem(1); }},
                                      {"set text", [](ListBox &l) { l.setList(3, "nuovo"); }},
                                      {"item data, then add",
                                       [&](ListBox &l) {
                                           l.setItemData(4, 7);
                                           l.setListIndex(4);
                                           l.AddItem(more[2]);
                                       }},
                                      {"lines again", [&](ListBox &l) { l.AddLines(TextLines(bytes)); }},
                                      {"clear, then lines", [&](ListBox &l) {
                                           l.Clear();
                                           l.AddLines(TextLines(bytes.left(20)));
                                       }}};
    const auto state = [](const ListBox &l) {
        QStringList out = itemsOf(l);
        QStringList viewed;
        l.forEachItem([&](QStringView t) { viewed << t.toString(); });
        const QAbstractItemModel *model = l.view()->model();
        QStringList shown;
        for (int r = 0; r < model->rowCount(); ++r)
            shown << model->index(r, 0).data().toString();
        QStringList data;
        for (int i = 0; i < l.ListCount(); ++i)
            data << QString::number(l.ItemData(i));
        // As a report takes them: the lines themselves, or the list's own texts.
        QStringList handed;
        const ListLines lines = l.lines();
        QString buffer;
        for (qsizetype i = 0; i < lines.size(); ++i)
            handed << lines.view(i, buffer).toString();
        return QStringList{out.join('|'),
                           viewed.join('|'),
                           handed.join('|'),
                           shown.join('|'),
                           data.join(','),
                           QString::number(l.NewIndex()),
                           QString::number(l.ListIndex())};
    };
    for (const QByteArray &lines : {bytes, inOrder}) {
        for (const bool sorted : {false, true}) {
            for (const bool batch : {false, true}) {
                for (const Change &change : changes) {
                    SCOPED_TRACE(testing::Message() << change.name << (sorted ? ", sorted" : "")
                                                    << (batch ? ", in a batch" : "") << ", " << lines.size());
                    ListBox taken, added;
                    taken.setSorted(sorted);
                    added.setSorted(sorted);
                    {
                        std::unique_ptr<ItemList::Batch> insieme;
                        if (batch)
                            insieme = std::make_unique<ItemList::Batch>(taken.items());
                        taken.AddLines(TextLines(lines));
                        if (batch)
                            change.apply(taken);
                    }
                    for (const QString &line : righeDiRiferimento(fromWindows1252(lines)))
                        added.AddItem(line);
                    if (batch) {
                        const ItemList::Batch insieme(added.items());
                        change.apply(added);
                    } else {
                        change.apply(taken);
                        change.apply(added);
                    }
                    EXPECT_EQ(state(taken), state(added));
                }
            }
        }
    }
    // The decoded lines as they read.
    ListBox list;
    list.setSorted(true);
    list.AddLines(TextLines(bytes));
    EXPECT_EQ(itemsOf(list), QStringList({"", QString::fromUtf8("€uro"), "abaco", "Bianchi",
                                          QString::fromUtf8("cè"), "D'Angelo", "Rossi", "rossi", "Rossi"}));
}

TEST_F(SortedListTest, UnsortedListsKeepTheirOrderAndInsertAtAnIndex)
{
    ListBox list;
    list.AddItem("c");
    list.AddItem("a");
    list.AddItem("b", 1);
    EXPECT_EQ(list.NewIndex(), 1);
    EXPECT_EQ(itemsOf(list), QStringList({"c", "b", "a"}));
}

} // namespace

namespace
{

TEST_F(SortedListTest, ADropDownListChoosesNothingUntilToldAndALetterChoosesAnItem)
{
    ComboBox combo;
    combo.setDropDownList(true);
    // The editor of the editable box it was goes, and nothing of it runs after (the sanitizer build
    // sees to that).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    combo.setSorted(true);
    int clicks = 0;
    combo.onClick = [&] { ++clicks; };
    for (const char *name : {"Verdi", "Bianchi", "Rossi"})
        combo.AddItem(QString::fromLatin1(name));
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(combo.Text(), "");
    typeKeys(combo, "r");
    EXPECT_EQ(combo.Text(), "Rossi");
    EXPECT_EQ(clicks, 1);
    combo.setText("VERDI"); // writing a list's text chooses the item that has it
    EXPECT_EQ(combo.ListIndex(), 2);
    EXPECT_EQ(clicks, 2);
}

} // namespace
