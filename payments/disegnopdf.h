#pragma once

#include "pdf/clsPDFWriter.h"
#include "platform/textfile.h"

#include <QString>
#include <functional>
#include <span>

// What the drawings of the payment forms share: colours, texts and lines held as tables, the
// writer with the character spacing in force and the offset of the copy being drawn, and the
// writing of the document from its first font to its last byte.
namespace payments::disegno
{

// A colour as the writer takes it: red + 256 green + 65536 blue.
constexpr int Rgb(int rosso, int verde, int blu)
{
    return rosso + 256 * verde + 65536 * blu;
}
inline constexpr int Nero = 0;
inline constexpr int Bianco = Rgb(255, 255, 255);

// One fixed text: baseline start (or end, or middle, by `allineamento`), font resource, size and
// character spacing in points, the text in UTF-8.
struct Testo {
    float x;
    float y;
    const char *font;
    float dimensione;
    float spaziatura;
    const char *testo;
    int allineamento = 0;
    float rotazione = 0;
};

struct Tratto {
    float x1;
    float y1;
    float x2;
    float y2;
};

// The writer as the drawings use it: every y is moved by the offset of the copy being drawn, and
// a character spacing is written only when it differs from the one in force.
class Foglio
{
public:
    explicit Foglio(clsPDFWriter &w) : m_w(w) {}

    clsPDFWriter &writer() { return m_w; }
    void nuovaPagina();
    void scostamento(float dy) { m_dy = dy; }

    void testo(const Testo &t);
    void testi(std::span<const Testo> tabella);
    // A text of the record, in the spacing in force.
    void dato(float x, float y, const QString &testo, const char *font, float dimensione,
              int allineamento = 0);
    // The same, left-aligned, in a size that ends it by `fine`: smaller than `dimensione` only for a
    // text that would run past its place.
    void datoEntro(float x, float fine, float y, const QString &testo, const char *font, float dimensione);
    void linea(const Tratto &t);
    void linee(std::span<const Tratto> tabella);
    void rettangolo(float x, float y, float larghezza, float altezza, int opzioni);
    void immagine(const char *nome, float x, float y, float larghezza, float altezza);
    void colori(int riempimento, int tratto);

private:
    clsPDFWriter &m_w;
    float m_dy = 0;
    float m_spaziatura = 0;
};

// A font resource: the family passed to the writer, its style, and whether it is declared as a
// standard font without widths.
struct Carattere {
    const char *nome;
    const char *famiglia;
    int stile;
    bool standard;
};

// The fonts of the payment forms, in the order they are declared: the slip takes the first six,
// the F24 form all seven.
inline constexpr Carattere Caratteri[] = {
    {"Fnt1", "Arial", 0, false},           {"Fnt2", "Arial", 1, false},   {"Fnt3", "Arial Bold", 1, false},
    {"Fnt4", "Courier New", 3, true},      {"Fnt5", "Verdana", 0, false}, {"Fnt6", "Verdana", 1, false},
    {"Fnt7", "Times New Roman", 0, false},
};

struct Immagine {
    const char *nome;     // resource name in the document
    const char16_t *file; // file name in the images' folder
};

// Writes a document whose page set-up the caller has made: opens `percorso`, declares the fonts and
// the images (read from `cartellaImmagini`, which ends with a separator), lets `disegna` draw the
// pages and closes the file, which is put in place only when complete. A missing or unreadable
// image stops the print before any page is drawn; every failure comes back as the message to show,
// and leaves an earlier file of that name as it was.
platform::FileStatus scriviPdf(clsPDFWriter &w, const QString &percorso, std::span<const Carattere> caratteri,
                               std::span<const Immagine> immagini, const QString &cartellaImmagini,
                               const std::function<void(Foglio &)> &disegna);

} // namespace payments::disegno
