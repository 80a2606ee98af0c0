/*
 * Runs the application's frame: it builds the button bar and the status bar on picture boxes,
 * routes the bar surface's mouse, key, resize and timer events into the clsCoolbar, and turns the
 * button number the bar reports on a release into an action. Child windows are looked up by name
 * in m_finestre, which starts from a fixed table and can grow through registraFinestra; a button
 * whose window has no entry stays disabled. Form_Load must run after construction, since it
 * creates both bars and adds the buttons. Timer1 rewrites the status texts, and the exit paths
 * delete temporary files and help pages.
 */
#include "shell/forms/Principale.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPixmap>

#include "archives/forms/Archivio.h"
#include "archives/forms/Immobili.h"
#include "archives/forms/Verifica.h"
#include "core/forms/MainForm.h"
#include "core/forms/Ravvedimento.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "payments/comuni.h"
#include "payments/filetemp.h"
#include "payments/forms/frmBollettino.h"
#include "payments/forms/frmCFdati.h"
#include "payments/forms/frmF24.h"
#include "platform/desktop.h"
#include "shell/dispatch.h"
#include "shell/forms/About.h"
#include "shell/forms/Strumenti.h"
#include "shell/status_text.h"
#include "version.h"

using namespace core;
using namespace payments;
using namespace shell;

namespace
{

// Builds one map entry for window type T: mostra calls Show on platform::form<T>() and chiudi
// calls platform::unload<T>(). The lambdas capture nothing, so the entry depends only on the type.
template <class T> std::pair<const QString, FinestraFiglia> figlia(const char *nome)
{
    return {QString::fromLatin1(nome),
            FinestraFiglia{[] { platform::form<T>().Show(); }, [] { platform::unload<T>(); }}};
}

// The child windows of this build, under the names the bar's table uses. A window that is not
// listed here keeps its button disabled.
std::map<QString, FinestraFiglia> finestreProgramma()
{
    // Each name must equal, character for character, the finestra field of a button in the bar's
    // table, because lookups build their QString from that same Latin-1 text.
    return {
        figlia<MainForm>("MainForm"), figlia<Verifica>("Verifica"),           figlia<Archivio>("Archivio"),
        figlia<Immobili>("Immobili"), figlia<Ravvedimento>("Ravvedimento"),   figlia<Strumenti>("Strumenti"),
        figlia<About>("About"),       figlia<frmBollettino>("frmBollettino"), figlia<frmCFdati>("frmCFdati"),
        figlia<frmF24>("frmF24"),
    };
}

} // namespace

void EnableMaxButton(platform::Form &window, bool enable)
{
    // Without a system menu of the Windows kind the maximise box goes through the window's flags;
    // the frame's fixed size stands in for the missing Size command.
    window.setMaximizeButton(enable);
    // Only disabling touches the size; enabling gives back the box alone and leaves the size as it
    // is.
    if (!enable)
        window.setFixedSize(window.size());
}

// Only the controls are built here; the bars are created in Form_Load. The three bitmap boxes are
// children of picCoolBar, while the timers and the status bar belong to the frame.
Principale::Principale()
    : platform::Form(MdiParent), picCoolBar(this), StatBar(this), picMasterBitmaps(&picCoolBar),
      picSourceBitmaps(&picCoolBar), picScratchPad(&picCoolBar), Timer1(this), timerCoolBar(this),
      m_finestre(finestreProgramma())
{
    setCaption(QStringLiteral("Fiscoro"));
    setClientSize(11385, 7995);
    setWindowIcon(QPixmap(QStringLiteral(":/icons/fiscoro.png")));

    picCoolBar.setAlign(platform::PictureBox::AlignTop);
    picCoolBar.setScaleMode(platform::vbPixels);
    StatBar.setAlign(platform::PictureBox::AlignBottom);
    StatBar.setFixedHeight(26);
    StatBar.setBackColor(0xC0C0C0);
    // The master strip holds the button images and is read in clsCoolbar::Create, so it must be
    // set before Form_Load runs.
    picMasterBitmaps.setPicture(QPixmap(QStringLiteral(":/images/coolbar.png")));
    for (platform::PictureBox *hidden : {&picMasterBitmaps, &picSourceBitmaps, &picScratchPad})
        hidden->hide();

    // Timer1 redraws the status bar once a second, which keeps the date current. timerCoolBar
    // starts off; the bar replaces its interval of 55 whenever it arms the tool-tip delay.
    Timer1.setInterval(1000);
    Timer1.setEnabled(true);
    timerCoolBar.setInterval(55);
    timerCoolBar.setEnabled(false);

    picCoolBar.onMouseDown = [this](int b, int s, float x, float y) { picCoolBar_MouseDown(b, s, x, y); };
    picCoolBar.onMouseMove = [this](int b, int s, float x, float y) { picCoolBar_MouseMove(b, s, x, y); };
    picCoolBar.onMouseUp = [this](int b, int s, float x, float y) { picCoolBar_MouseUp(b, s, x, y); };
    picCoolBar.onKeyDown = [this](int &key, int shift) { picCoolBar_KeyDown(key, shift); };
    picCoolBar.onKeyUp = [this](int &key, int shift) { picCoolBar_KeyUp(key, shift); };
    picCoolBar.onResize = [this] { picCoolBar_Resize(); };
    // The surface's Leave event has no handler callback, so this filter is the only way it reaches
    // the bar.
    picCoolBar.installEventFilter(this);
    Timer1.onTimer = [this] { Timer1_Timer(); };
    timerCoolBar.onTimer = [this] { timerCoolBar_Timer(); };
}

Principale::~Principale()
{
    // The bar's surface outlives the bar (members go in reverse order): when it goes while the
    // pointer rests on it, its leave event must not reach the bar that is already gone.
    picCoolBar.removeEventFilter(this);
}

void Principale::Form_Load()
{
    // The suffix is appended to the current caption: with major 3 and minor 1 the caption becomes
    // "Fiscoro - Versione 3.1".
    setCaption(Caption() +
               QStringLiteral(" - Versione %1.%2").arg(FISCORO_VERSION_MAJOR).arg(FISCORO_VERSION_MINOR));

    // The status bar must have its parent before Create. Panels 0 and 1 are set up here and filled
    // by UpDateStat.
    m_statusBar.setParent(&StatBar);
    m_statusBar.Create();
    m_statusBar.SetIcon(0, 1);
    m_statusBar.SetIcon(1, 2);

    m_coolBar.Create(*this, picCoolBar, picMasterBitmaps, picSourceBitmaps, picScratchPad, timerCoolBar);
    // After Create the captions are measured with the surface's font. Each value in
    // SeparatoriBarra is the number of the button its separator comes before.
    for (const Pulsante &p : PulsantiBarra())
        m_coolBar.AddButton(QString::fromUtf8(p.Caption), QString::fromUtf8(p.ToolTip));
    for (int before : SeparatoriBarra)
        m_coolBar.AddBar(before);
    m_coolBar.setShowText(true);
    m_coolBar.SetBitmapSize(25, 25);
    // Buttons are numbered from 1. Those that are not ready start disabled, and registraFinestra
    // can enable them later.
    for (int n = 1; n <= NumeroPulsanti; ++n)
        if (!pulsantePronto(n))
            m_coolBar.EnableButton(n, false);
    m_coolBar.Refresh();

    EnableMaxButton(*this, false);
    centerOnScreen();
}

const FinestraFiglia *Principale::finestra(const char *nome) const
{
    const auto found = m_finestre.find(QString::fromLatin1(nome));
    // Returns null for an unknown name. Otherwise it points into the map node, which keeps its
    // address when later entries are added or this one is reassigned.
    return found == m_finestre.end() ? nullptr : &found->second;
}

void Principale::registraFinestra(const QString &nome, FinestraFiglia finestra)
{
    // Replaces any entry with the same name. Every button whose finestra field matches is enabled;
    // a name that no button uses only adds the entry.
    m_finestre[nome] = std::move(finestra);
    for (int n = 1; n <= NumeroPulsanti; ++n)
        if (QLatin1String(pulsante(n).finestra) == nome)
            m_coolBar.EnableButton(n, true);
}

bool Principale::pulsantePronto(int n) const
{
    // Only window buttons depend on state: they are ready once their window is registered. The
    // final false covers a value outside the enumeration.
    const Pulsante &p = pulsante(n);
    switch (p.azione) {
    case AzionePulsante::Finestra:
        return finestra(p.finestra) != nullptr;
    case AzionePulsante::Stampa:
    case AzionePulsante::Guida:
    case AzionePulsante::Esci:
        return true;
    }
    return false;
}

void Principale::impostaStampa(bool abilitata)
{
    // The flag keeps the requested state even when the button stays disabled because it is not
    // ready.
    m_stampaAbilitata = abilitata;
    m_coolBar.EnableButton(PulsanteStampa, abilitata && pulsantePronto(PulsanteStampa));
}

void Principale::Form_Activate()
{
    UpDateStat();
}

void Principale::Form_Resize()
{
    m_coolBar.Refresh();
}

void Principale::UpDateStat()
{
    m_statusBar.DrawTextPic(0, TestoStatoProgramma(), 0);
    m_statusBar.DrawTextPic(1, TestoStatoData(platform::desktop().now().date()), 1);
}

void Principale::Timer1_Timer()
{
    UpDateStat();
}

void Principale::timerCoolBar_Timer()
{
    m_coolBar.TimerEvent();
}

void Principale::picCoolBar_Resize()
{
    m_coolBar.ResizeEvent();
}

void Principale::picCoolBar_KeyDown(int & /*KeyCode*/, int /*Shift*/)
{
    m_coolBar.KeyDownEvent();
}

void Principale::picCoolBar_KeyUp(int & /*KeyCode*/, int /*Shift*/)
{
    m_coolBar.KeyUpEvent();
}

void Principale::picCoolBar_MouseDown(int Button, int Shift, float X, float Y)
{
    m_coolBar.MouseDownEvent(Button, Shift, X, Y);
}

void Principale::picCoolBar_MouseMove(int Button, int Shift, float X, float Y)
{
    m_coolBar.MouseMoveEvent(Button, Shift, X, Y);
}

void Principale::picCoolBar_MouseUp(int Button, int Shift, float X, float Y)
{
    // MouseUpEvent's result goes straight to EseguiPulsante, which ignores 0 and any number
    // outside the buttons.
    EseguiPulsante(m_coolBar.MouseUpEvent(Button, Shift, X, Y));
}

bool Principale::eventFilter(QObject *watched, QEvent *event)
{
    // The pointer leaving the bar reaches it as a move outside its surface. After a click the bar's
    // last processed move is already the reset move to (-1, -1), which a second move there would not
    // repeat, so the leave goes one pixel further out and the hot button is always cleared.
    if (watched == &picCoolBar && event->type() == QEvent::Leave) {
        const CoolbarModel &bar = m_coolBar.model();
        const float outside = bar.LastX == -1 && bar.LastY == -1 ? -2 : -1;
        picCoolBar_MouseMove(0, 0, outside, outside);
    }
    // The event is always passed on, so the surface still receives its Leave.
    return platform::Form::eventFilter(watched, event);
}

void Principale::EseguiPulsante(int n)
{
    if (n < 1 || n > NumeroPulsanti || !pulsantePronto(n))
        return;
    const Pulsante &p = pulsante(n);
    switch (p.azione) {
    case AzionePulsante::Finestra:
        // The windows listed in FinestreChiudi are unloaded before the chosen one is shown. When
        // formAttivo is set, it records which window the print button reports on.
        Chiudi();
        finestra(p.finestra)->mostra();
        if (p.formAttivo)
            globals().FormAttivo = *p.formAttivo;
        impostaStampa(p.stampa == StatoStampa::Abilitato);
        // Opening button 2's window turns the bar's tool tips off, and nothing in this file turns
        // them back on.
        if (n == 2)
            m_coolBar.setShowToolTips(false);
        break;
    case AzionePulsante::Stampa:
        Stampa();
        break;
    case AzionePulsante::Guida:
        ApriPaginaHtml(PaginaGuida);
        impostaStampa(false);
        break;
    case AzionePulsante::Esci:
        // Temporary files and help pages are removed before the event loop ends with code 0.
        PuliziaUscitaFile();
        PuliziaUscitaPagine();
        QCoreApplication::exit(0);
        break;
    }
}

void Principale::Chiudi()
{
    // Follows the list's order. A name without an entry is skipped, and chiudi never creates a
    // window.
    for (const char *nome : FinestreChiudi)
        if (const FinestraFiglia *f = finestra(nome))
            f->chiudi();
}

void Principale::PuliziaUscitaFile()
{
    payments::CancellaEuroBmp();
    payments::CancellaF24Bmp();
    payments::CancellaPdfTemp();
    CancellaFileComuni();
}

void Principale::PuliziaUscitaPagine()
{
    CancellaPagineAiuto();
}

void Principale::Form_QueryUnload(int & /*Cancel*/, int /*UnloadMode*/)
{
    // Files are deleted when closing is asked for, and pages when the unload happens. Cancel is
    // never set, so closing is never refused.
    PuliziaUscitaFile();
}

void Principale::Form_Unload(int & /*Cancel*/)
{
    PuliziaUscitaPagine();
}
