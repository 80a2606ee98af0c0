/*
 * Tests CMultiListbox, which binds several list boxes and one scroll bar so they behave as a
 * single list of rows with one column per list. The Colonne form lays out four lists and a bar,
 * and routes every list click and bar change to MultiLista.Update. The fixture binds all four
 * lists in SetUp before showing the form, so each test starts with LastIndex 3 and six rows in
 * sight. Tests fill rows with riempi, then compare each list's selected and top row through
 * posizioni, and read the bar's range and position.
 */
#include "archives/forms/CMultiListbox.h"

#include <QListView>

#include "platform/forms/controls.h"
#include "tests/support/window_test.h"

using namespace platform;

namespace
{

// Four lists side by side showing six rows each, and one bar, wired as the archive window wires them.
class Colonne : public Form
{
public:
    Colonne()
    {
        setClientSize(8000, 4000);
        // Height in twips for exactly six rows plus both frame borders and 3 pixels of slack,
        // which is why VisibleCount is 6. For example, rows of 16 pixels and a 1-pixel frame give
        // 6*16 + 2 + 3 = 101 pixels.
        const int altezza = pixelsToTwips(6 * List1[0].ItemHeight() + 2 * List1[0].view()->frameWidth() + 3);
        for (int k = 0; k < 4; ++k) {
            // Lists sit side by side, each 1500 twips wide, at 0, 1500, 3000 and 4500, so the last
            // one ends at 6000, inside the 8000 client width.
            List1[k].Move(k * 1500, 0, 1500, altezza);
            // k is captured by value so each handler tells Update which column was clicked; the
            // click test relies on this to spread one list's selection to the others.
            List1[k].onClick = [this, k] { MultiLista.Update(k); };
        }
        // The starting place is arbitrary: the first test checks that, once rows overflow, the bar
        // has moved over the last list's right edge and matches its top and height.
        VScroll1.Move(0, 0, 255, 1000);
        // Update with no column is the path the bar takes to scroll every list to its value.
        VScroll1.onChange = [this] { MultiLista.Update(); };
    }
    // Can be called again to rebind; the gap test passes a null entry, and binding stops at that
    // entry.
    void lega(std::vector<ListBox *> liste) { MultiLista.Create(liste, VScroll1); }
    // Row r reads "ar" in the first list and "br", "cr", "dr" in the others, so row 5 joined by
    // tabs is "a5\tb5\tc5\td5".
    void riempi(int righe)
    {
        for (int r = 0; r < righe; ++r)
            MultiLista.AddItem(
                QStringLiteral("a%1").arg(r),
                {QStringLiteral("b%1").arg(r), QStringLiteral("c%1").arg(r), QStringLiteral("d%1").arg(r)});
    }

    ListBox List1[4]{ListBox{this}, ListBox{this}, ListBox{this}, ListBox{this}};
    ScrollBar VScroll1{this};
    // Declared after the lists and bar, so it is destroyed before the controls it was bound to.
    CMultiListbox MultiLista;
};

class MultiListaTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        c = &form<Colonne>();
        // Binding all four lists in order makes LastIndex 3.
        c->lega({&c->List1[0], &c->List1[1], &c->List1[2], &c->List1[3]});
        c->Show();
    }
    // Selected row and top row of each list.
    std::vector<std::pair<int, int>> posizioni() const
    {
        // One pair per list of (ListIndex, TopIndex); a ListIndex of -1 means no row is selected,
        // as after a drag of the bar.
        std::vector<std::pair<int, int>> out;
        for (const ListBox &l : c->List1)
            out.emplace_back(l.ListIndex(), l.TopIndex());
        return out;
    }
    Colonne *c = nullptr;
};

TEST_F(MultiListaTest, TheBarCoversTheRowsThatDoNotShowAndLiesOverTheLastList)
{
    ASSERT_EQ(c->MultiLista.VisibleCount(), 6);
    EXPECT_EQ(c->MultiLista.LastIndex(), 3);
    c->riempi(10);
    EXPECT_TRUE(c->VScroll1.Visible());
    EXPECT_EQ(c->VScroll1.Min(), 0);
    // Max is the number of hidden rows: 10 rows minus 6 visible gives 4, and LargeChange pages by
    // the 6 visible rows.
    EXPECT_EQ(c->VScroll1.Max(), 4);
    EXPECT_EQ(c->VScroll1.SmallChange(), 1);
    EXPECT_EQ(c->VScroll1.LargeChange(), 6);
    const ListBox &ultima = c->List1[3];
    EXPECT_EQ(c->VScroll1.Left(), ultima.Left() + ultima.Width() - c->VScroll1.Width() - 45)
        << "inside the last list's right edge (50 twips, to the pixel)";
    EXPECT_EQ(c->VScroll1.Top(), ultima.Top());
    EXPECT_EQ(c->VScroll1.Height(), ultima.Height());

    // Once 6 rows or fewer fit in the visible height, nothing is hidden and the bar is hidden.
    c->MultiLista.Clear();
    c->riempi(6);
    EXPECT_FALSE(c->VScroll1.Visible());
    c->MultiLista.Clear();
    c->riempi(1);
    EXPECT_FALSE(c->VScroll1.Visible());
}

TEST_F(MultiListaTest, AClickInAnyColumnMovesAllOfThem)
{
    c->riempi(10);
    // Only list 2 is scrolled before the click, so the expected (3, 2) in every list shows that
    // the top row spreads along with the selection.
    c->List1[2].setTopIndex(2);
    clickItem(c->List1[2], 3);
    EXPECT_EQ(posizioni(), (std::vector<std::pair<int, int>>(4, {3, 2})));
    // The bar follows the top row (2), not the selected row (3).
    EXPECT_EQ(c->VScroll1.Value(), 2);
    EXPECT_EQ(c->MultiLista.Text(), "a3\tb3\tc3\td3");
}

TEST_F(MultiListaTest, TheBarScrollsEveryColumn)
{
    c->riempi(10);
    // Dragging the bar scrolls all four lists to top 2 and selects nothing.
    dragScrollBar(c->VScroll1, 2);
    EXPECT_EQ(posizioni(), (std::vector<std::pair<int, int>>(4, {-1, 2})));
    c->MultiLista.setTopIndex(4);
    EXPECT_EQ(c->VScroll1.Value(), 4) << "TopIndex moves the bar";
    // Row 5 lies within the rows in sight (4 to 9), so no list scrolls and the bar stays at 4.
    c->MultiLista.setListIndex(5); // a row in sight
    EXPECT_EQ(c->VScroll1.Value(), 4) << "ListIndex leaves it";
    EXPECT_EQ(posizioni(), (std::vector<std::pair<int, int>>(4, {5, 4})));
}

TEST_F(MultiListaTest, RowsReadCellByCellOrJoinedByTabs)
{
    c->riempi(10);
    EXPECT_EQ(c->MultiLista.List(5), "a5\tb5\tc5\td5");
    EXPECT_EQ(c->MultiLista.List(5, 1), "b5");
    EXPECT_EQ(c->MultiLista.ListCount(), 10);
    // Removing row 0 shifts every column up by one, so row 0 now reads the former row 1.
    c->MultiLista.RemoveItem(0);
    EXPECT_EQ(c->MultiLista.List(0), "a1\tb1\tc1\td1");
    // A text beyond the last column is an error once the columns before it have their row.
    EXPECT_THROW(c->MultiLista.AddItem("x", {"y", "z", "w", "troppo"}), RuntimeError);
    // After the throw, the list holds 9 + 1 = 10 rows, and row 9 keeps the four texts that fitted;
    // the extra text is dropped.
    EXPECT_EQ(c->MultiLista.List(9), "x\ty\tz\tw");
}

TEST_F(MultiListaTest, AGapInTheArrayEndsTheColumns)
{
    // The null at index 2 ends the columns at index 1, so only two lists take rows and the fourth
    // list is never touched.
    c->lega({&c->List1[0], &c->List1[1], nullptr, &c->List1[3]});
    EXPECT_EQ(c->MultiLista.LastIndex(), 1);
    for (int r = 0; r < 3; ++r)
        c->MultiLista.AddItem("a", {"b"});
    EXPECT_EQ(c->List1[1].ListCount(), 3);
    EXPECT_EQ(c->List1[3].ListCount(), 0) << "the list after the gap is never touched";
    // Two texts after the first one need three columns, but only two are bound, so this throws.
    EXPECT_THROW(c->MultiLista.AddItem("a", {"b", "c"}), RuntimeError);
}

} // namespace
