/*
 * Tests the About form shown inside the main frame, driven through the WindowTest fixture with
 * clicks, keys and mouse presses. For each page button and for the guide picture, apertaPagina
 * checks that the last path handed to desktop->opened is that page's temporary file. It also
 * checks that the file holds its HTML resource byte for byte. Pagine lists the page buttons in
 * their Tab order, which puts index 3 before index 2, so the keyboard test can walk the list in
 * order.
 */
#include <QFile>
#include <QMouseEvent>
#include <QTest>

#include "core/resources.h"
#include "shell/forms/About.h"
#include "shell/forms/Principale.h"
#include "tests/support/files.h"
#include "tests/support/window_test.h"

using namespace platform;

namespace
{

class AboutWindow : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Every test works on the form obtained after the base fixture has set up the frame.
        w = &form<About>();
    }

    QByteArray scritto(const QString &nome) const { return fileBytes(tempPath(nome)); }
    // The page opened last is this page, written whole from its resource.
    void apertaPagina(const QString &nome, int risorsa)
    {
        ASSERT_FALSE(desktop->opened.isEmpty());
        EXPECT_EQ(desktop->opened.last(), tempPath(nome));
        // An absent resource turns into a fixed marker, so it shows up as a mismatch rather than
        // as an empty expectation.
        EXPECT_EQ(scritto(nome), core::htmlResource(risorsa).value_or("<not carried>")) << qPrintable(nome);
    }

    About *w = nullptr;
};

struct Pagina {
    int index;
    QString caption, nomeFile;
    int risorsa;
};
// The entries follow Tab order, not index order, so UsedFromTheKeyboardAlone can walk this list.
const Pagina Pagine[] = {
    {0, "Decreto 30/12/1992 n. 504", "504.htm", 101},
    {1, "Decreto 15/12/1997 n. 446", "446.htm", 102},
    {3, "Circolare 07/03/2001 n. 3/FL", "Chiarimenti.htm", 104},
    {2, "Note sul calcolo in Euro", "ICIEuro.htm", 103},
    {4, QString::fromUtf8("F24 e novità finanziaria 2007"), "ICI2007.htm", 108},
    {5, QString::fromUtf8("Novità prima casa 2008"), "Finanziaria2008.htm", 110},
};

} // namespace

TEST_F(AboutWindow, ShowsTheProgramItsVersionAndItsTitle)
{
    EXPECT_EQ(w->Caption(), "Informazioni");
    ASSERT_NE(w->subWindow(), nullptr) << "inside the main frame";
    EXPECT_EQ(w->Label1.Caption(), "Versione 1.0.0");
    EXPECT_EQ(w->Image1.Picture().toImage(), form<Principale>().windowIcon().pixmap(32, 32).toImage())
        << "the frame's own icon";
    EXPECT_EQ(w->Image2.ToolTipText(), "Guida in linea");

    // The painted title: red over its grey shadow, whenever the window is drawn.
    const QImage drawn = w->grab(QRect(110, 10, 160, 60)).toImage();
    int red = 0, grey = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb pixel = drawn.pixel(x, y);
            red += pixel == qRgb(0xFF, 0, 0);
            grey += pixel == qRgb(0x80, 0x80, 0x80);
        }
    EXPECT_GT(red, 100);
    EXPECT_GT(grey, 20);
}

// Each legal reference opens its own page: written whole from its resource, then opened. Pressed again,
// the page is written and opened again.
TEST_F(AboutWindow, EachButtonOpensItsOwnPage)
{
    for (const Pagina &p : Pagine) {
        EXPECT_EQ(w->Command1[p.index].Caption(), p.caption);
        click(w->Command1[p.index]);
        apertaPagina(p.nomeFile, p.risorsa);
    }
    EXPECT_EQ(desktop->opened.size(), 6);

    // Overwriting the page shows that a second press writes it again from the resource instead of
    // reusing the old file.
    QFile cambiato(tempPath("504.htm"));
    ASSERT_TRUE(cambiato.open(QIODevice::WriteOnly));
    cambiato.write("changed since");
    cambiato.close();
    click(w->Command1[0]);
    apertaPagina("504.htm", 101);
    EXPECT_EQ(desktop->opened.size(), 7);
}

TEST_F(AboutWindow, TheGuidePictureLooksPressedWhileHeldWithEitherMouseButton)
{
    // Both mouse buttons must give the same pressed look and open the guide only on release.
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        const qsizetype before = desktop->opened.size();
        QTest::mousePress(&w->Image2, button, {}, QPoint(16, 16));
        EXPECT_EQ(w->Image2.frameShape(), QFrame::Box) << "pressed: a single border";
        EXPECT_EQ(desktop->opened.size(), before) << "the guide opens at the release";
        QTest::mouseRelease(&w->Image2, button, {}, QPoint(16, 16));
        EXPECT_EQ(w->Image2.frameShape(), QFrame::NoFrame);
        ASSERT_EQ(desktop->opened.size(), before + 1);
        apertaPagina("iciguida.htm", 107);
    }
    EXPECT_EQ(w->Image2.cursor().shape(), Qt::BitmapCursor) << "the program's own hand";
}

// Tab goes down the buttons as they stand, then to the guide; Enter and Space press them.
TEST_F(AboutWindow, UsedFromTheKeyboardAlone)
{
    EXPECT_TRUE(w->Command1[0].Focused()) << "the first button has the focus when the window opens";
    for (size_t i = 0; i < std::size(Pagine); ++i) {
        const Pagina &p = Pagine[i];
        ASSERT_TRUE(w->Command1[p.index].Focused()) << qPrintable(p.caption);
        // Even positions press Enter and odd positions press Space, so both keys are tried on the
        // page buttons.
        if (i % 2 == 0)
            typeKeys(w->Command1[p.index], "\r");
        else
            pressKey(w->Command1[p.index], vbKeySpace);
        apertaPagina(p.nomeFile, p.risorsa);
        typeKeys(w->Command1[p.index], "\t");
    }
    ASSERT_TRUE(w->Image2.Focused());
    pressKey(w->Image2, vbKeySpace);
    apertaPagina("iciguida.htm", 107);
    // A Space press leaves the picture unframed once it is done.
    EXPECT_EQ(w->Image2.frameShape(), QFrame::NoFrame);
    typeKeys(w->Image2, "\r");
    apertaPagina("iciguida.htm", 107);
    // 8 is the six pages plus the two times the guide was opened from the keyboard.
    EXPECT_EQ(desktop->opened.size(), 8);

    typeKeys(w->Image2, "\t");
    // Tab from the picture wraps back to the first page button.
    EXPECT_TRUE(w->Command1[0].Focused()) << "round to the first button";
}
