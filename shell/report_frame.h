#pragma once

#include "pdf/clsPDFWriter.h"
#include "platform/textfile.h"

#include <QDateTime>
#include <QString>

// What the seven PDF reports share: the file names, the writer's set-up with the six fonts, the
// header, the page foot with "pag. N di M" and the rights line, and the closing. Each report is a
// plain function from the texts its window shows to one PDF file; the window only fills the struct.
namespace shell
{

// The files of the reports in the temporary folder.
inline constexpr char FileCalcolo[] = "fiscoro.pdf";
inline constexpr char FileComune[] = "comuneici.pdf";
inline constexpr char FileArchivio[] = "archivioici.pdf";
inline constexpr char FileCatasto[] = "catastoici.pdf";
inline constexpr char FileImmobile[] = "immobileici.pdf";
inline constexpr char FileRavvedimento[] = "ravvedimentoici.pdf";

// Where a report goes and when it is printed. The header's date, the rights line's last year and
// the creation date inside the file all come from the moment, so a test can fix them.
struct DestinazioneReport {
    QString percorso;  // full path of the PDF file
    QDateTime momento; // the system date and time at printing
};

// "Fiscoro © 2026", or "Fiscoro © 2026-2031" in a later year: the program's first year to the year
// of printing.
QString RigaDiritti(int annoStampa);

// A share of possession followed by "%" once: the original program stored some shares of the
// cadastral register with their sign ("100%"), which must not print as "100%%".
QString ConPercento(const QString &quota);

// How "Fnt4" is declared: a standard font without widths, or Arial bold italic with its widths.
enum class Fnt4 { CourierStandard, ArialGrassettoCorsivo };

// What the form object "Footers" holds, defined after the last page.
enum class Footers {
    Nessuno, // not defined: no page refers to it
    Vuoto,   // defined empty
    Totale,  // "di " and the number of pages, beside each page's "pag. N"
};

// One report being written: a writer set up for an A4 page in centimetres with the six fonts
// loaded. The file appears only when chiudi succeeds: the writer works under a temporary name and
// renames it over the target, so a failed report leaves the earlier file as it was.
class FoglioReport
{
public:
    FoglioReport(const QString &titoloDocumento, Fnt4 fnt4, const DestinazioneReport &destinazione);

    clsPDFWriter &pdf() { return m_pdf; }

    // Begins a page; with the foot, its page number, the reference to "Footers" and the rights line
    // come first on it.
    void nuovaPagina(bool conPiede);
    // The rights line alone, at the foot of the page.
    void rigaDiritti();
    // The title in "Fnt2" 14 pt at (1.5, yTitolo), the date when asked, and the rule at yRegola
    // unless it is 0.
    void intestazione(const QString &titolo, double yTitolo, bool conData, double yRegola);
    // A rule across the page, from x 1.5 to 19.5, 0.01 cm wide.
    void regola(double y);
    // Align 0 starts at x, 1 ends at x, 2 centres on x. Inline, so that the length of a font name
    // given as a literal is known where it is written.
    void testo(double x, double y, QStringView contenuto, const char *font, double corpo, int align = 0)
    {
        m_pdf.DrawText(float(x), float(y), contenuto, QLatin1StringView(font), float(corpo), align, 0);
    }

    // Ends the last page, defines "Footers" and writes the file. The result says why it failed.
    platform::FileStatus chiudi(Footers footers);

private:
    clsPDFWriter m_pdf;
    DestinazioneReport m_destinazione;
};

} // namespace shell
