// The program's peak resident size with an archive of 100,000 calculations (a 12.5 MB ici.dat) open
// in the calculation window and then in the archive window, as a user opens them from the button
// bar. The archive is written record by record before the windows open, so that it adds nothing to
// the peak; the peak is the kernel's own count for this process (VmHWM).
#include "bench/archivio_grande.h"
#include "core/archivio.h"
#include "core/forms/MainForm.h"
#include "platform/forms/form.h"
#include "shell/forms/Principale.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace
{

// A size from /proc/self/status in MB, -1 when it cannot be read.
double megabyte(const char *voce)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &riga : status.readAll().split('\n')) {
        if (riga.startsWith(voce))
            return riga.mid(int(qstrlen(voce))).trimmed().split(' ').first().toDouble() / 1024;
    }
    return -1;
}

// What the event loop does between two clicks: drawing, and destroying the windows that closed.
void ciclo()
{
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const bench::Programma programma;
    if (!bench::scriviArchivioGrande(programma.archivio(), 20, 1993)) {
        bench::guasto("cannot write the archive\n");
        return 1;
    }

    const double prima = megabyte("VmHWM:");
    platform::registerMdiParent<Principale>();
    platform::form<MainForm>().Show();
    ciclo();
    const double calcolo = megabyte("VmHWM:");
    constexpr int PulsanteArchivio = 3;
    platform::form<Principale>().EseguiPulsante(PulsanteArchivio);
    ciclo();
    std::printf("before the windows: peak %.0f MB\n", prima);
    std::printf("calculation window: peak %.0f MB; then the archive window: peak %.0f MB, now %.0f MB\n",
                calcolo, megabyte("VmHWM:"), megabyte("VmRSS:"));
    const double picco = megabyte("VmHWM:");
    const double archivio = double(QFileInfo(programma.archivio()).size()) / (1024 * 1024);
    std::printf("figure memoria-archivio-100k: %.0f MB\n", picco);
    std::printf("the archive: %.1f MB\n", archivio);
    std::printf("figure memoria-archivio-100k-ratio: %.2f x\n", picco / archivio);
    platform::destroyAllForms();
    return bench::esito();
}
