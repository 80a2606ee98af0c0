/*
 * Implements Foglio's drawing calls and the writing of a whole document. Every call adds the copy
 * offset m_dy to each y before passing it to the writer, so one table of texts and lines can be
 * drawn at several heights by changing scostamento between passes. The character spacing in force
 * is cached in m_spaziatura and sent only when a Testo asks for another one. scriviPdf opens the
 * file, declares fonts and images, hands a fresh Foglio to the caller's drawing and closes the
 * file; each failure becomes the message built by StampaNonEseguita from the writer's state.
 */
#include "payments/disegnopdf.h"

#include "core/esitopdf.h"

namespace payments::disegno
{

namespace
{

platform::FileStatus stampaFallita(const clsPDFWriter &w)
{
    return platform::FileStatus::failure(core::StampaNonEseguita(core::EsitoPdf(w)));
}

} // namespace

void Foglio::nuovaPagina()
{
    m_w.BeginPage();
    m_spaziatura = 0; // every page starts with no spacing
}

void Foglio::testo(const Testo &t)
{
    // dato and datoEntro draw in whatever spacing the last Testo left in force, since they never
    // set one.
    if (t.spaziatura != m_spaziatura) {
        m_w.SetCharSpacing(t.spaziatura);
        m_spaziatura = t.spaziatura;
    }
    m_w.DrawText(t.x, t.y + m_dy, QString::fromUtf8(t.testo), QString::fromLatin1(t.font), t.dimensione,
                 t.allineamento, t.rotazione);
}

void Foglio::testi(std::span<const Testo> tabella)
{
    for (const Testo &t : tabella)
        testo(t);
}

void Foglio::dato(float x, float y, const QString &testo, const char *font, float dimensione,
                  int allineamento)
{
    m_w.DrawText(x, y + m_dy, testo, QString::fromLatin1(font), dimensione, allineamento);
}

void Foglio::datoEntro(float x, float fine, float y, const QString &testo, const char *font, float dimensione)
{
    // The width grows with the size but for the spacings, which stay as they are.
    const float spaziature = m_w.Length(testo, font, 0);
    // The same text is measured at size 0, which leaves only the spacings, and at the wanted size.
    // Only the glyph part is scaled: with x 10, fine 60, spacings 10 and width 90, the size is
    // multiplied by 40/80, so the glyphs take 40 and the text ends at 60.
    const float larghezza = m_w.Length(testo, font, dimensione);
    // The second test keeps the divisor positive: a text made only of spacings is never rescaled.
    if (larghezza > fine - x && larghezza > spaziature)
        dimensione *= (fine - x - spaziature) / (larghezza - spaziature);
    dato(x, y, testo, font, dimensione);
}

void Foglio::linea(const Tratto &t)
{
    m_w.MoveTo(t.x1, t.y1 + m_dy);
    m_w.LineTo(t.x2, t.y2 + m_dy, 1);
}

void Foglio::linee(std::span<const Tratto> tabella)
{
    for (const Tratto &t : tabella)
        linea(t);
}

void Foglio::rettangolo(float x, float y, float larghezza, float altezza, int opzioni)
{
    m_w.Rectangle(x, y + m_dy, larghezza, altezza, opzioni, 0);
}

void Foglio::immagine(const char *nome, float x, float y, float larghezza, float altezza)
{
    m_w.DrawImg(QString::fromLatin1(nome), x, y + m_dy, larghezza, altezza);
}

void Foglio::colori(int riempimento, int tratto)
{
    m_w.SetColorFill(riempimento);
    m_w.SetColorStroke(tratto);
}

platform::FileStatus scriviPdf(clsPDFWriter &w, const QString &percorso, std::span<const Carattere> caratteri,
                               std::span<const Immagine> immagini, const QString &cartellaImmagini,
                               const std::function<void(Foglio &)> &disegna)
{
    // Nothing has been declared yet, so a file that cannot be opened fails at once.
    if (!w.InitPDFFile(percorso))
        return stampaFallita(w);
    for (const Carattere &c : caratteri) {
        const QString nome = QString::fromLatin1(c.nome), famiglia = QString::fromLatin1(c.famiglia);
        // Standard fonts are declared without widths, the others through LoadFont.
        if (c.standard)
            w.LoadFontStandard(nome, famiglia, c.stile);
        else
            w.LoadFont(nome, famiglia, c.stile);
    }
    for (const Immagine &i : immagini) {
        if (!w.LoadImgFromBMPFile(QString::fromLatin1(i.nome), cartellaImmagini + QString::fromUtf16(i.file),
                                  0))
            return stampaFallita(w); // the writer drops its unfinished file
    }
    // The Foglio starts with offset 0 and spacing 0, which matches a page that has just begun.
    Foglio foglio(w);
    disegna(foglio);
    if (!w.ClosePDFFile())
        return stampaFallita(w);
    // A default FileStatus counts as success.
    return {};
}

} // namespace payments::disegno
