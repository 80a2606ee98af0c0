// Text pasted into the boxes of the cadastral record window, each character typed in through the
// box's key rule as the user's paste is: the notes filled to their limit, a tenth of that, and a
// paste longer than the notes take; a long name pasted into the owner box, which takes a hundred
// characters. A paste costs time in proportion to its length: ten times the text, ten times the time.
#include "archives/catasto.h"
#include "archives/forms/Catasto.h"
#include "bench/archivio_grande.h"
#include "core/globals.h"
#include "platform/forms/form.h"

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{

// Best of five pastes into the emptied box, in milliseconds.
double incolla(platform::Control &box, platform::TextEditing &testo, const QString &incollato)
{
    std::vector<double> tempi;
    for (int giro = 0; giro < 5; ++giro) {
        testo.setText(QString());
        tempi.push_back(bench::millisecondi([&] {
            box.typeText(incollato);
            QApplication::processEvents();
        }));
    }
    if (testo.Text().isEmpty())
        std::fprintf(stderr, "the paste left the box empty\n");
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
    const auto note = [](int n) {
        return QStringLiteral("Cantina e box auto.\r\n").repeated(n / 21 + 1).left(n);
    };
    const double pieno = incolla(scheda.txtNote, scheda.txtNote, note(limite));
    const double decimo = incolla(scheda.txtNote, scheda.txtNote, note(limite / 10));
    const double oltre = incolla(scheda.txtNote, scheda.txtNote, note(17000));
    const double nome = incolla(scheda.txtNome, scheda.txtNome, QString(17000, u'R'));
    std::printf("figure incolla-note-%d: %.1f ms\n", limite, pieno);
    std::printf("figure incolla-note-%d: %.1f ms\n", limite / 10, decimo);
    std::printf("figure incolla-note-%d-su-%d: %.1f x\n", limite, limite / 10,
                decimo > 0 ? pieno / decimo : 0);
    std::printf("figure incolla-note-17000: %.1f ms\n", oltre);
    std::printf("figure incolla-proprietario-17000: %.1f ms\n", nome);
    platform::destroyAllForms();
    return 0;
}
