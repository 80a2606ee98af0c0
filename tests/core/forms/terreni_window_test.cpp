/*
 * Drives the main calculation window through a farmland calculation, then opens its detail window.
 * It checks the captions the detail shows, that its help button opens the page, and that closing
 * it leaves the main window's result and focus as they were. The fixture's helper runs first in
 * each test: it types the year, picks the fourth option, ticks farmland, types income and rate and
 * computes, so that the detail button appears. The modal expectation is registered before the
 * click that opens the detail, because the detail is shown modally and the click only returns once
 * it closes.
 */
#include "core/forms/MainForm.h"
#include "core/forms/Terreni.h"
#include "tests/support/window_test.h"

using namespace core;
using namespace platform;

namespace
{

class TerreniWindow : public WindowTest
{
protected:
    // Farmland farmed directly in 2011, calculated, so that the detail button shows.
    MainForm &terreni(const QString &reddito, const QString &aliquota)
    {
        MainForm &m = form<MainForm>();
        typeInto(m.Text2, "2011");
        click(m.Option1[3]);
        click(m.chkTerreni);
        typeInto(m.Text3, reddito);
        typeInto(m.Text4, aliquota);
        click(m.Command1);
        EXPECT_TRUE(m.cmdTerreni.Visible());
        return m;
    }
    // Collects the captions of a four-label column in order, so that a whole column compares
    // against one list.
    QStringList righe(const std::array<Label, 4> &colonna)
    {
        QStringList testi;
        for (const Label &l : colonna)
            testi << l.Caption();
        return testi;
    }
};

TEST_F(TerreniWindow, ShowsTheBandsOfTheTypedIncomeAndItsHelp)
{
    MainForm &m = terreni("2000", "7");
    ASSERT_EQ(m.Label8.Caption(), "764,80");
    desktop->expectModal<Terreni>([&](Terreni &t) {
        EXPECT_EQ(t.Caption(), "Terreni agricoli condotti direttamente");
        // 2.000,00 raised by a quarter is 2.500, and 2.500 × 75 gives the 187.500,00 that is split
        // into the bands below.
        EXPECT_EQ(t.Label10[0].Caption(), "2.000,00");
        EXPECT_EQ(t.Label10[1].Caption(), "187.500,00");
        EXPECT_EQ(righe(t.Label3), QStringList({"36.151,98", "41.316,55", "25.822,84", "58.385,78"}));
        EXPECT_EQ(righe(t.Label4), QStringList(4, "7/1000"));
        // The four taxes add up to the total: 75,92 + 144,61 + 135,57 + 408,70 = 764,80, the same
        // figure the main window shows.
        EXPECT_EQ(righe(t.Label6), QStringList({"75,92", "144,61", "135,57", "408,70"}));
        EXPECT_EQ(t.Label8.Caption(), "764,80");
        click(t.Command2);
        ASSERT_EQ(desktop->opened.size(), 1);
        EXPECT_TRUE(desktop->opened[0].endsWith("Terreni.htm"));
        click(t.Command1);
    });
    click(m.cmdTerreni);
    EXPECT_FALSE(isLoaded<Terreni>());
    EXPECT_TRUE(m.cmdTerreni.Focused());
    EXPECT_EQ(m.Label8.Caption(), "764,80") << "the detail changes nothing in the calculation";
}

// The detail always revalues by 25 %, as its caption says, whatever the calculation used.
TEST_F(TerreniWindow, RevaluesByAQuarterWhateverTheCalculationUsed)
{
    MainForm &m = form<MainForm>();
    // Cleared before the helper runs, so the 25 checked next can only come from ticking farmland.
    typeInto(m.Text6, "0");
    terreni("1000", "6,5");
    ASSERT_EQ(m.Text6.Text(), "25") << "choosing farmland presets 25";
    typeInto(m.Text6, "0");
    click(m.Command1);
    EXPECT_EQ(m.Label8.Caption(), "112,83") << "no revaluation: 75.000,00 in bands 1 and 2";
    desktop->expectModal<Terreni>([&](Terreni &t) {
        // 1.000 raised by a quarter is 1.250, and 1.250 × 75 gives 93.750,00, even though the main
        // window has just used 0.
        EXPECT_EQ(t.Label10[1].Caption(), "93.750,00");
        EXPECT_EQ(righe(t.Label4), QStringList(4, "6,5/1000"));
        EXPECT_EQ(t.Label8.Caption(), "173,77");
        closeWindow(t);
    });
    click(m.cmdTerreni);
    EXPECT_FALSE(isLoaded<Terreni>());
}

} // namespace
