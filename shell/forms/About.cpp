#include "shell/forms/About.h"

#include <QPainter>

#include "core/helpers.h"
#include "shell/forms/Principale.h"
#include "shell/version_text.h"
#include "version.h"

using namespace platform;

namespace
{

// The legal help pages, one per button, by the button's index.
struct Pagina {
    const char *caption;
    int left, top; // in the picture box, twips
    core::PaginaAiuto pagina;
};
constexpr Pagina Pagine[6] = {
    {"Decreto 30/12/1992 n. 504", 360, 120, core::Pagina504},
    {"Decreto 15/12/1997 n. 446", 360, 600, core::Pagina446},
    {"Note sul calcolo in Euro", 360, 1545, core::PaginaEuro},
    {"Circolare 07/03/2001 n. 3/FL", 360, 1080, core::PaginaChiarimenti},
    {"F24 e novità finanziaria 2007", 375, 2025, core::PaginaIci2007},
    {"Novità prima casa 2008", 375, 2490, core::PaginaFinanziaria2008},
};

QString versione()
{
    return shell::TestoVersione(FISCORO_VERSION_MAJOR, FISCORO_VERSION_MINOR, FISCORO_VERSION_PATCH);
}

} // namespace

About::About() : Form(MdiChild)
{
    setCaption(QStringLiteral("Informazioni"));
    setClientSize(10500, 5040);
    setFixedBorder();

    Image1.Move(1095, 450, 480, 480);
    Label1.Move(2325, 960, 3045, 405);
    Label1.setAlignment(vbCenter);
    Label1.setFontSize(9.75);
    Label1.setFontBold(true);
    Label2.setCaption(QStringLiteral("Programma per il calcolo dell'ICI (Imposta Comunale sugli Immobili). "
                                     "Permette di creare, verificare, stampare e archiviare i calcoli "
                                     "eseguiti."));
    Label2.Move(1020, 2070, 4800, 780);
    Label2.setWordWrap(true);

    Image2.Move(5430, 3585, 480, 480);
    Image2.setPicture(QPixmap(QStringLiteral(":/icons/guida.png")));
    Image2.setToolTipText(QStringLiteral("Guida in linea"));
    Image2.setPressable(true);

    Frame1.setCaption(QStringLiteral("Riferimenti di legge"));
    Frame1.Move(6555, 1545, 3705, 3240);
    Picture1.Move(120, 210, 3495, 2970);
    for (int i = 0; i < 6; ++i) {
        Command1[i].setCaption(QString::fromUtf8(Pagine[i].caption));
        Command1[i].Move(Pagine[i].left, Pagine[i].top, 2760, 375);
        Command1[i].onClick = [this, i] { Command1_Click(i); };
    }

    Image2.onMouseDown = [this](int, int, float, float) { Image2_MouseDown(); };
    Image2.onMouseUp = [this](int, int, float, float) { Image2_MouseUp(); };
    // Top to bottom as the buttons stand, then the guide.
    setFocusOrder(
        {&Command1[0], &Command1[1], &Command1[3], &Command1[2], &Command1[4], &Command1[5], &Image2});
}

void About::Form_Load()
{
    Label1.setCaption(versione());
    // The frame and its picture box show the window's colour through.
    setBackColor(0xC0FFFF);
    Image1.setPicture(form<Principale>().windowIcon().pixmap(32, 32));
    // The hand of the program's own pointer, its fingertip the hot spot.
    Image2.setMouseIcon(QPixmap(QStringLiteral(":/icons/mano.png")), QPoint(11, 1));
}

void About::paintEvent(QPaintEvent *event)
{
    Form::paintEvent(event);
    Form_Paint();
}

void About::Form_Paint()
{
    // The product name as a title: two grey copies, then the red one a pixel further right and down
    // each time, so that the grey shows as a shadow at its upper left.
    QPainter painter(this);
    QFont titolo = font();
    titolo.setPointSize(24);
    painter.setFont(titolo);
    const int ascent = painter.fontMetrics().ascent();
    const struct {
        int x, y;
        unsigned colore;
    } copie[] = {{120, 20, 0x808080}, {121, 21, 0x808080}, {122, 22, 0x0000FF}};
    for (const auto &copia : copie) {
        painter.setPen(vbColor(copia.colore));
        painter.drawText(copia.x, copia.y + ascent, QStringLiteral("Fiscoro"));
    }
}

void About::Command1_Click(int Index)
{
    if (Index < 0 || Index >= 6)
        return;
    core::ApriPaginaHtml(Pagine[Index].pagina);
}

void About::Image2_MouseDown()
{
    Image2.setBorderStyle(vbFixedSingle);
}

void About::Image2_MouseUp()
{
    Image2.setBorderStyle(vbBSNone);
    core::ApriPaginaHtml(core::PaginaGuida);
}
