// Text pasted into the boxes of the cadastral record window, coming in whole as the user's paste
// does: the notes filled to their limit and a tenth of that, and the owner's name as long as the box
// takes. A paste costs time in proportion to its length: ten times the text, ten times the time.
// Then the same boxes given more than they take: the paste is refused whole with a message, which
// this program answers itself as soon as it shows; the figure is the refusal, its message included.
#include "archives/catasto.h"
#include "archives/forms/Catasto.h"
#include "bench/archivio_grande.h"
#include "core/globals.h"
#include "platform/forms/form.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{

// Closes every message that shows while it lives, as its escape answers it, and counts them.
class RispostaMessaggi
{
public:
    RispostaMessaggi()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto *messaggio = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                ++m_risposte;
                messaggio->reject();
            }
        });
        m_timer.start(1);
    }
    int risposte() const { return m_risposte; }

private:
    QTimer m_timer;
    int m_risposte = 0;
};

// Best of five pastes into the emptied box, in milliseconds. A paste the box takes leaves the box
// holding the text; one it refuses leaves it empty and shows one message each time.
double incolla(platform::Control &box, platform::TextEditing &testo, const QString &incollato, bool preso)
{
    std::vector<double> tempi;
    RispostaMessaggi risposta;
    for (int giro = 0; giro < 5; ++giro) {
        testo.setText(QString());
        tempi.push_back(bench::millisecondi([&] {
            box.typeText(incollato);
            QApplication::processEvents();
        }));
        if (preso && testo.Text().size() != incollato.size())
            bench::guasto("the paste of %lld characters left %lld in the box\n",
                          static_cast<long long>(incollato.size()),
                          static_cast<long long>(testo.Text().size()));
        if (!preso && !testo.Text().isEmpty())
            bench::guasto("a paste longer than the box takes went in\n");
    }
    if (risposta.risposte() != (preso ? 0 : 5))
        bench::guasto("%d messages for five pastes\n", risposta.risposte());
    return *std::min_element(tempi.begin(), tempi.end());
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const bench::Programma programma;
    core::globals().ModoCatasto = archives::ModoNuovo;
    Catasto &scheda = platform::form<Catasto>();
    scheda.show();
    QApplication::processEvents();

    const int limite = scheda.txtNote.MaxLength();
    const int nome = scheda.txtNome.MaxLength();
    const auto note = [](int n) {
        return QStringLiteral("Cantina e box auto.\r\n").repeated(n / 21 + 1).left(n);
    };
    const double pieno = incolla(scheda.txtNote, scheda.txtNote, note(limite), true);
    const double decimo = incolla(scheda.txtNote, scheda.txtNote, note(limite / 10), true);
    const double proprietario = incolla(scheda.txtNome, scheda.txtNome, QString(nome, u'R'), true);
    const double oltre = incolla(scheda.txtNote, scheda.txtNote, note(17000), false);
    const double nomeOltre = incolla(scheda.txtNome, scheda.txtNome, QString(17000, u'R'), false);
    std::printf("figure incolla-note-%d: %.1f ms\n", limite, pieno);
    std::printf("figure incolla-note-%d: %.1f ms\n", limite / 10, decimo);
    std::printf("figure incolla-note-%d-su-%d: %.1f x\n", limite, limite / 10,
                decimo > 0 ? pieno / decimo : 0);
    std::printf("figure incolla-proprietario-%d: %.1f ms\n", nome, proprietario);
    std::printf("figure incolla-note-17000-rifiutato: %.1f ms\n", oltre);
    std::printf("figure incolla-proprietario-17000-rifiutato: %.1f ms\n", nomeOltre);
    platform::destroyAllForms();
    return bench::esito();
}
