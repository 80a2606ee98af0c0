// The F24 form drawn as a PDF file: two copies 12.95 cm apart, the record in both, the debit
// fields only where the lower copy has its debit box.

#include "forme_fixture.h"

#include "payments/recordpagamento.h"
#include "payments/stampaf24.h"

#include <QProcess>
#include <QRegularExpression>

using namespace payments;
using paginapdf::Pagina;

namespace
{

// Returns one complete record with its 23 fields in record order. The tests join it with ';' to
// get the text passed to StampaF24Pdf, and conCampi edits a copy of it.
QStringList campiPieni()
{
    return {QStringLiteral("rossi"),       QStringLiteral("Mario"),   QStringLiteral("RSSMRA70A01H501S"),
            QStringLiteral("H501"),        QStringLiteral("U"),       QStringLiteral("X"),
            QStringLiteral("X"),           QStringLiteral("3"),       QStringLiteral("3901"),
            QStringLiteral("2007"),        QStringLiteral("103,29"),  QStringLiteral("1234,56"),
            QStringLiteral("X"),           QStringLiteral("1234567"), QStringLiteral("03069"),
            QStringLiteral("05032"),       QStringLiteral("B"),       QStringLiteral("000012345678"),
            QStringLiteral("01005"),       QStringLiteral("03200"),   QStringLiteral("banca di prova"),
            QStringLiteral("roma centro"), QStringLiteral("rm")};
}

// Field numbers count from 1, so field n replaces index n - 1 of the full record. Every field not
// named keeps its filled value.
QString conCampi(std::initializer_list<std::pair<int, const char *>> modifiche)
{
    QStringList campi = campiPieni();
    for (const auto &[n, valore] : modifiche)
        campi[n - 1] = QString::fromUtf8(valore);
    return campi.join(u';');
}

class F24Test : public FormeTest
{
protected:
    // Renders the record into a PDF, reads the file back and checks for a single A4 page measured
    // in centimetres (21 by 29.7). If no page was read, value(0) gives an empty page, so the
    // caller's checks fail instead of crashing.
    Pagina stampa(const QString &dati)
    {
        const paginapdf::Documento d = paginapdf::leggi(documento(
            [&](clsPDFWriter &w, const QString &p) { return StampaF24Pdf(w, p, core::PercorsoTemp(), dati); }));
        EXPECT_EQ(d.pagine.size(), 1);
        EXPECT_NEAR(d.larghezza, 21, 0.01);
        EXPECT_NEAR(d.altezza, 29.7, 0.01);
        return d.pagine.value(0);
    }
};

// Vertical distance in cm between a point of the upper copy and the same point of the lower one.
// For example, a text at y 22.05 above sits at 9.10 below.
constexpr double Copia = 12.95;

// A text in both copies: at y in the upper one and y - 12.95 in the lower one.
::testing::AssertionResult inEntrambe(const Pagina &p, const QString &testo, double x, double y,
                                      int allineamento = 0)
{
    ::testing::AssertionResult alto = testoIn(p, testo, x, y, allineamento);
    // Stops at the upper copy, so a failure reports the first position that was missing.
    if (!alto)
        return alto;
    return testoIn(p, testo, x, y - Copia, allineamento);
}

} // namespace

TEST_F(F24Test, FilledFormMatchesItsGoldenFile)
{
    expectGolden(documento([](clsPDFWriter &w, const QString &p) {
                     return StampaF24Pdf(w, p, core::PercorsoTemp(), campiPieni().join(u';'));
                 }),
                 QStringLiteral("f24/pieno.golden"));
}

TEST_F(F24Test, EmptyFormHasTwoCopiesOneUnderTheOther)
{
    // An empty string gives the bare template, so every text on the page belongs to the form
    // itself.
    const Pagina p = stampa(QString());
    // Everything of the upper copy is repeated 12.95 cm lower. Counts the elements checked.
    const auto gemelli = [](const auto &elementi, const auto &sopra, const auto &gemello) {
        // sopra picks elements of the upper copy, and for each one gemello must match some element
        // anywhere on the page. The count is returned so that a filter selecting nothing cannot
        // pass without checking anything.
        int contati = 0;
        for (const auto &a : elementi) {
            if (!sopra(a))
                continue;
            ++contati;
            EXPECT_TRUE(
                std::any_of(elementi.begin(), elementi.end(), [&](const auto &b) { return gemello(a, b); }));
        }
        return contati;
    };
    // Coordinates are compared to a thousandth of a cm because subtracting 12.95 in floating point
    // seldom gives an exact match.
    const auto vicini = [](double a, double b) { return std::abs(a - b) < 0.001; };
    // y > 16 keeps only the upper copy, which lies above the cut line at 15.9. Rotated texts are
    // left out because the vertical copy label is not repeated. At least 41 texts must have twins.
    EXPECT_GT(gemelli(
                  p.testi, [](const paginapdf::Testo &t) { return t.y > 16 && t.rotazione == 0; },
                  [&](const paginapdf::Testo &a, const paginapdf::Testo &b) {
                      return b.testo == a.testo && vicini(b.x, a.x) && vicini(b.y, a.y - Copia);
                  }),
              40);
    // Rectangles are matched on position, width, fill flag and colour; their height is not
    // compared.
    EXPECT_GT(gemelli(
                  p.rettangoli, [](const paginapdf::Rettangolo &r) { return r.y > 16; },
                  [&](const paginapdf::Rettangolo &a, const paginapdf::Rettangolo &b) {
                      return vicini(b.x, a.x) && vicini(b.y, a.y - Copia) &&
                             vicini(b.larghezza, a.larghezza) && b.pieno == a.pieno && b.colore == a.colore;
                  }),
              30);
    // Lines are matched on both x ends and on y1; y2 and the dash pattern are not compared.
    EXPECT_GT(gemelli(
                  p.linee, [](const paginapdf::Linea &l) { return l.y1 > 16; },
                  [&](const paginapdf::Linea &a, const paginapdf::Linea &b) {
                      return vicini(b.x1, a.x1) && vicini(b.x2, a.x2) && vicini(b.y1, a.y1 - Copia) &&
                             b.colore == a.colore;
                  }),
              50);

    // The lower copy alone has the caption of its signature band and the debit authorisation.
    EXPECT_TRUE(testoIn(p, QStringLiteral("FIRMA"), 1.2, 7.05));
    // There is a single FIRMA on the page, so the upper copy has no such caption.
    EXPECT_EQ(p.cerca(QStringLiteral("FIRMA")).size(), 1);
    // 0xFFFFFF is white in RGB, so the caption is drawn as white text.
    EXPECT_EQ(p.cerca(QStringLiteral("FIRMA")).first().riempimento, 0xFFFFFF);
    // The authorisation is one text: the word followed by 83 underscores. It appears once, at
    // 11.3, 6.4 in the lower copy.
    EXPECT_TRUE(testoIn(p, QStringLiteral("Firma") + QString(83, u'_'), 11.3, 6.4));
    EXPECT_EQ(p.cerca(QStringLiteral("Firma") + QString(83, u'_')).size(), 1);

    // Drawn once: scissors on the dashed cut line, the copy labels, the office warning.
    const auto img = [&](const QString &nome) {
        // Positions are rounded to two decimals so that 28.5 - 12.95 compares equal to 15.55
        // despite floating-point error.
        QList<std::pair<double, double>> at;
        for (const paginapdf::Immagine &i : p.immagini)
            if (i.nome == nome)
                at.append({std::round(i.x * 100) / 100, std::round(i.y * 100) / 100});
        return at;
    };
    using Punti = QList<std::pair<double, double>>;
    // Img2 and Img1 appear in both copies, and 28.5 and 15.55 differ by exactly 12.95. Img3 at
    // 16.1 sits just above the cut line at 15.9 and appears once.
    EXPECT_EQ(img(QStringLiteral("Img2")), (Punti{{1, 28.5}, {1, 15.55}}));
    EXPECT_EQ(img(QStringLiteral("Img1")), (Punti{{6.2, 28.5}, {6.2, 15.55}}));
    EXPECT_EQ(img(QStringLiteral("Img3")), (Punti{{1, 16.1}}));
    // Looks for one dashed line between the copies: y 15.9, x from 1.6 to 20, width 0.025.
    bool taglio = false;
    for (const paginapdf::Linea &l : p.linee)
        taglio = taglio || (std::abs(l.y1 - 15.9) < 0.001 && std::abs(l.x1 - 1.6) < 0.001 &&
                            std::abs(l.x2 - 20) < 0.001 && !l.tratteggio.isEmpty() &&
                            std::abs(l.spessore - 0.025) < 0.0001);
    EXPECT_TRUE(taglio);
    const paginapdf::Testo etichetta =
        p.cerca(QStringLiteral("COPIA PER LA BANCA/POSTE/CONCESSIONARIO")).first();
    // The label runs vertically near the right edge at x 20.2; its y is not checked.
    EXPECT_EQ(etichetta.rotazione, 90);
    EXPECT_NEAR(etichetta.x, 20.2, 0.001);
    // Alignment 2 centres the warning on x 10.5, half the 21 cm page width, near the bottom of the
    // lower copy.
    EXPECT_TRUE(
        testoIn(p, QStringLiteral("IMPORTANTE: NONSCRIVERE NELLA ZONA SOTTOSTANTE RISERVATA ALL'UFFICIO"),
                10.5, 3, 2));
}

TEST_F(F24Test, RecordFillsBothCopies)
{
    // The empty print gives the template's text list, which marks where the record's texts begin.
    const Pagina vuoto = stampa(QString());
    const Pagina p = stampa(campiPieni().join(u';'));
    ASSERT_GT(p.testi.size(), vuoto.testi.size());
    // Every template text keeps its index, so the record only appends texts after the template and
    // changes none of it.
    for (qsizetype i = 0; i < vuoto.testi.size(); ++i)
        ASSERT_EQ(p.testi[i].testo, vuoto.testi[i].testo); // the template first, the record after it

    // Record values are upper-cased: 'banca di prova' is drawn as BANCA DI PROVA.
    EXPECT_TRUE(inEntrambe(p, QStringLiteral("BANCA DI PROVA"), 12.2, 27.45));
    EXPECT_TRUE(inEntrambe(p, QStringLiteral("ROMA CENTRO"), 12.2, 26.45));
    EXPECT_TRUE(inEntrambe(p, QStringLiteral("RM"), 18.5, 26.45));
    EXPECT_TRUE(inEntrambe(p, QStringLiteral("ROSSI"), 4.5, 24.4));
    EXPECT_TRUE(inEntrambe(p, QStringLiteral("MARIO"), 14.5, 24.4));
    const QString cf = QStringLiteral("RSSMRA70A01H501S");
    // Each of the 16 characters has its own cell, 0.495 cm apart starting at 4.3. The last one, S,
    // is at 4.3 + 0.495 * 15 = 11.725.
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(inEntrambe(p, cf.mid(i, 1), 4.3 + 0.495 * i, 25.2));
    // The four characters of field 4 take cells 0.37 cm apart, starting at 1.34.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(inEntrambe(p, QStringLiteral("H501").mid(i, 1), 1.34 + 0.37 * i, 22.05));
    EXPECT_TRUE(inEntrambe(p, QStringLiteral("X"), 3.45, 22.05)); // late payment
    EXPECT_TRUE(inEntrambe(p, QStringLiteral("X"), 4.25, 22.05)); // properties changed
    EXPECT_TRUE(inEntrambe(p, QStringLiteral("X"), 5.05, 22.05)); // acconto and saldo: "U"
    EXPECT_TRUE(inEntrambe(p, QStringLiteral("X"), 5.85, 22.05));
    EXPECT_TRUE(inEntrambe(p, QStringLiteral("3"), 6.65, 22.05));
    EXPECT_TRUE(inEntrambe(p, QStringLiteral("3901"), 7.8, 22.05));
    EXPECT_TRUE(inEntrambe(p, QStringLiteral("2007"), 10.8, 22.05));
    // The amount 103,29 is split at the comma. The whole part 103 is right-aligned (alignment 1)
    // to end at 14.95, and each cent digit fills its own cell: 2 at 15.05 and 9 at 15.3.
    EXPECT_TRUE(inEntrambe(p, QStringLiteral("103"), 14.95, 22.05, 1));
    EXPECT_TRUE(inEntrambe(p, QStringLiteral("2"), 15.05, 22.05));
    EXPECT_TRUE(inEntrambe(p, QStringLiteral("9"), 15.3, 22.05));
    // 1234,56 is split the same way: 1234 ends at 19.1, and 5 and 6 fill the cells at 19.25 and
    // 19.5.
    EXPECT_TRUE(inEntrambe(p, QStringLiteral("1234"), 19.1, 22.05, 1));
    EXPECT_TRUE(inEntrambe(p, QStringLiteral("5"), 19.25, 22.05));
    EXPECT_TRUE(inEntrambe(p, QStringLiteral("6"), 19.5, 22.05));
    EXPECT_TRUE(inEntrambe(p, QStringLiteral("X"), 1.25, 18.65)); // heir, guardian
    EXPECT_TRUE(inEntrambe(p, QStringLiteral("1234567"), 14.4, 18.65));
    EXPECT_TRUE(inEntrambe(p, QStringLiteral("03069"), 13.2, 18.25));
    EXPECT_TRUE(inEntrambe(p, QStringLiteral("05032"), 15.5, 18.25));
    EXPECT_TRUE(inEntrambe(p, QStringLiteral("X"), 17.25, 18.6)); // bank cheque
    // The debit account stands in the lower copy's debit box only, drawn once per pass.
    for (const auto &[testo, x] : {std::pair{"000012345678", 14.35}, {"01005", 17.15}, {"03200", 18.8}}) {
        // There are two hits for each value, both at y 6.98 in the lower copy and at the same x.
        // No part of the account reaches the upper copy.
        const QList<paginapdf::Testo> trovati = p.cerca(QString::fromLatin1(testo));
        ASSERT_EQ(trovati.size(), 2) << testo;
        for (const paginapdf::Testo &t : trovati) {
            EXPECT_NEAR(t.x, x, 0.001);
            EXPECT_NEAR(t.y, 6.98, 0.001);
        }
    }
    // Every record text uses font Fnt1 with fill 0 and no character spacing, unlike the white
    // FIRMA caption.
    for (qsizetype i = vuoto.testi.size(); i < p.testi.size(); ++i) {
        EXPECT_EQ(p.testi[i].font, QStringLiteral("Fnt1"));
        EXPECT_EQ(p.testi[i].riempimento, 0);
        EXPECT_EQ(p.testi[i].spaziatura, 0);
    }
}

TEST_F(F24Test, AmountsTicksAndCellsFollowTheirFields)
{
    using namespace RecordF24;
    // No deduction: no whole part, and the cents cells get empty texts.
    Pagina p = stampa(conCampi({{Detrazione, ""},
                                {Totale, "5"},
                                {TipoVersamento, "S"},
                                {TipoAssegno, "C"},
                                {CodiceFiscale, "01234567890"},
                                {NumeroAssegno, ""}}));
    // The whole part 103 is not drawn at all, yet the cells at 15.05 and 15.3 still receive texts.
    EXPECT_FALSE(inEntrambe(p, QStringLiteral("103"), 14.95, 22.05, 1));
    EXPECT_TRUE(inEntrambe(p, QString(), 15.05, 22.05));
    EXPECT_TRUE(inEntrambe(p, QString(), 15.3, 22.05));
    // An amount of three characters or fewer has an empty whole part.
    EXPECT_TRUE(inEntrambe(p, QString(), 19.1, 22.05, 1));
    // With Totale '5', the single digit goes into the first cents cell and the second cell stays
    // empty.
    EXPECT_TRUE(inEntrambe(p, QStringLiteral("5"), 19.25, 22.05));
    EXPECT_TRUE(inEntrambe(p, QString(), 19.5, 22.05));
    // 'S' ticks only the box at 5.85, whereas 'U' ticks both 5.05 and 5.85.
    EXPECT_FALSE(inEntrambe(p, QStringLiteral("X"), 5.05, 22.05));
    EXPECT_TRUE(inEntrambe(p, QStringLiteral("X"), 5.85, 22.05));
    // Cheque type 'C' ticks the box at y 18.15 instead of the one at 18.6 used for 'B'.
    EXPECT_TRUE(inEntrambe(p, QStringLiteral("X"), 17.25, 18.15));
    EXPECT_FALSE(inEntrambe(p, QStringLiteral("X"), 17.25, 18.6));
    // A partita IVA fills 11 of the 16 cells.
    EXPECT_TRUE(inEntrambe(p, QStringLiteral("0"), 4.3 + 0.495 * 10, 25.2));
    EXPECT_TRUE(inEntrambe(p, QString(), 4.3 + 0.495 * 11, 25.2));
    EXPECT_TRUE(inEntrambe(p, QString(), 4.3 + 0.495 * 15, 25.2));
    EXPECT_TRUE(p.cerca(QStringLiteral("1234567")).isEmpty()); // an empty cheque number is not drawn

    // Marks are compared exactly: lower case marks nothing.
    p = stampa(conCampi({{TipoVersamento, "u"}, {TipoAssegno, "b"}}));
    // 'u' ticks neither payment box, and 'b' ticks neither cheque box.
    EXPECT_FALSE(inEntrambe(p, QStringLiteral("X"), 5.05, 22.05));
    EXPECT_FALSE(inEntrambe(p, QStringLiteral("X"), 5.85, 22.05));
    EXPECT_FALSE(inEntrambe(p, QStringLiteral("X"), 17.25, 18.6));
    EXPECT_FALSE(inEntrambe(p, QStringLiteral("X"), 17.25, 18.15));
}

// What any PDF reader finds on the page: the total's cents in their cells in both copies.
TEST_F(F24Test, PdfReaderFindsTheTotalInBothCopies)
{
    // Writes the full form to f24.pdf in the fixture folder so that an external program can read
    // it.
    documento([](clsPDFWriter &w,
                 const QString &p) { return StampaF24Pdf(w, p, core::PercorsoTemp(), campiPieni().join(u';')); },
              QStringLiteral("f24.pdf"));
    QProcess pdftotext;
    // pdftotext -bbox prints every word with its bounding box as XHTML, and '-' sends that output
    // to standard output.
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-bbox"), percorso(QStringLiteral("f24.pdf")), QStringLiteral("-")});
    // Waits up to 60 seconds; the check fails here if the process could not be started or did not
    // finish in time.
    ASSERT_TRUE(pdftotext.waitForFinished(60000));
    const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // Word boxes in points from the top left corner of the page.
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<std::pair<double, double>> cinque, sei; // left edge, bottom, in cm from the bottom left
    auto it = word.globalMatch(html);
    while (it.hasNext()) {
        const auto m = it.next();
        // x is the box's left edge. giu turns yMax, measured down from the top, into a distance up
        // from the bottom of the 29.7 cm page.
        const double x = paginapdf::cm(m.captured(1).toDouble()),
                     giu = 29.7 - paginapdf::cm(m.captured(4).toDouble());
        if (m.captured(5) == u"5")
            cinque.append({x, giu});
        if (m.captured(5) == u"6")
            sei.append({x, giu});
    }
    // The baseline lies a little above the box's bottom (the font's descent).
    const auto at = [](const QList<std::pair<double, double>> &found, double x, double y) {
        // A word counts when its left edge matches within 0.01 cm and its box bottom lies less
        // than 0.1 cm below the expected baseline.
        for (const auto &[fx, fy] : found)
            if (std::abs(fx - x) < 0.01 && fy < y && fy > y - 0.1)
                return true;
        return false;
    };
    // The baselines are 22.05 in the upper copy and 9.10 in the lower one.
    for (const double y : {22.05, 22.05 - Copia}) {
        EXPECT_TRUE(at(cinque, 19.25, y)) << y;
        EXPECT_TRUE(at(sei, 19.5, y)) << y;
    }
}

TEST_F(F24Test, UnreadableImageStopsThePrint)
{
    // With forbici.bmp removed from the fixture's images, the whole print must fail.
    QFile::remove(percorso(QStringLiteral("forbici.bmp")));
    clsPDFWriter w;
    const platform::FileStatus esito =
        StampaF24Pdf(w, percorso(QStringLiteral("f24.pdf")), core::PercorsoTemp(), QString());
    // The failure names the missing file and leaves no partial f24.pdf behind. The other three
    // images are left in place.
    EXPECT_FALSE(esito);
    EXPECT_TRUE(esito.message().contains(QStringLiteral("forbici.bmp"))) << esito.message().toStdString();
    EXPECT_FALSE(QFile::exists(percorso(QStringLiteral("f24.pdf"))));
    EXPECT_EQ(files(), (QStringList{"euro.bmp", "f24euro.bmp", "logorep.bmp"}));
}

TEST_F(F24Test, ProgramPrintWritesF24PdfInTheTemporaryFolder)
{
    // The single-argument form, given an empty string, must still produce a valid f24.pdf where
    // the fixture's percorso points.
    ASSERT_TRUE(StampaF24Pdf(QString()));
    pdftest::expectValidPdf(percorso(QStringLiteral("f24.pdf")));
}
