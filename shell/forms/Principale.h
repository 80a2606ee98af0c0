#pragma once

#include <QString>
#include <functional>
#include <map>

#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "shell/forms/CStatusBar32x.h"
#include "shell/forms/clsCoolbar.h"

namespace archives
{
struct SchedaArchivio;
struct SchedaImmobile;
struct SchedaRegistro;
struct SchedaTotali;
} // namespace archives
namespace core
{
struct SchedaCalcolo;
struct SchedaRavvedimento;
} // namespace core

// How the bar opens and closes one child window.
struct FinestraFiglia {
    std::function<void()> mostra;
    std::function<void()> chiudi; // unloads the window when it is open; never creates it
};

// The application's frame: a multiple-document window with the button bar across its top and the
// status bar along its bottom. Every other window of the program opens inside it.
class Principale : public platform::Form
{
public:
    Principale();
    ~Principale() override;

    // Unloads the child windows that the bar opens, in a fixed order; a window not open is skipped.
    void Chiudi();
    // Rewrites the two status-bar texts.
    void UpDateStat();

    // The reports of the windows, each of what its window shows, written into the temporary folder
    // and opened in the PDF viewer. The print button runs the file-in-use check before these three;
    // the property sheet of the cadastral record window, asked for by its own print button, runs it
    // itself.
    void StampaArchivioPdf(const archives::SchedaArchivio &archivio);
    void StampaCatastoPdf(const archives::SchedaRegistro &registro);
    void StampaRavvedimentoPdf(const core::SchedaRavvedimento &ravvedimento);
    void StampaImmobilePdf(const archives::SchedaImmobile &immobile);

    // The button the bar reports on a release, dispatched as the bar's mouse-up does.
    void EseguiPulsante(int n);

    // Adds a child window under the name the bar's table uses, and enables its button.
    void registraFinestra(const QString &nome, FinestraFiglia finestra);
    // "Stampa" as the buttons last left it; it can be pressed once a report exists for it.
    bool stampaAbilitata() const { return m_stampaAbilitata; }

    platform::PictureBox picCoolBar;
    platform::PictureBox StatBar;
    platform::PictureBox picMasterBitmaps;
    platform::PictureBox picSourceBitmaps;
    platform::PictureBox picScratchPad;
    platform::Timer Timer1;
    platform::Timer timerCoolBar;

    clsCoolbar &coolBar() { return m_coolBar; }
    CStatusBar32x &statusBar() { return m_statusBar; }

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;
    void Form_Unload(int &Cancel) override;

private:
    void picCoolBar_MouseDown(int Button, int Shift, float X, float Y);
    void picCoolBar_MouseMove(int Button, int Shift, float X, float Y);
    void picCoolBar_MouseUp(int Button, int Shift, float X, float Y);
    void picCoolBar_KeyDown(int &KeyCode, int Shift);
    void picCoolBar_KeyUp(int &KeyCode, int Shift);
    void picCoolBar_Resize();
    void Timer1_Timer();
    void timerCoolBar_Timer();

    // "Stampa": the report of the window FormAttivo names, after its refusal test, the question and
    // the file-in-use check.
    void Stampa();
    // Whether the calculation window's card holds a calculation worth printing; a refusal moves the
    // window's focus.
    bool ControllaCalcolo(const core::SchedaCalcolo &calcolo);
    void StampaCalcoloPdf(const core::SchedaCalcolo &calcolo);
    void StampaComunePdf(const archives::SchedaTotali &totali);
    void StampaComuneUnicaPdf(const archives::SchedaTotali &totali);

    bool pulsantePronto(int n) const;
    const FinestraFiglia *finestra(const char *nome) const;
    void impostaStampa(bool abilitata);
    void PuliziaUscitaFile();
    void PuliziaUscitaPagine();

    bool eventFilter(QObject *watched, QEvent *event) override;

    clsCoolbar m_coolBar;
    CStatusBar32x m_statusBar;
    bool m_stampaAbilitata = true;
    std::map<QString, FinestraFiglia> m_finestre;
};

// Greys the Maximize command of a window and removes its maximise box, or gives them back.
void EnableMaxButton(platform::Form &window, bool enable);
