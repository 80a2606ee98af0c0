#pragma once

// Helpers for the report tests: a fixed moment and a scratch folder, the checks every report file
// goes through, and a reader that turns each page's content back into texts with their font, size
// and position in centimetres, so a test states the layout in the units of the page.

#include "pdf/FontMetrics.h"
#include "platform/textfile.h"
#include "shell/report_frame.h"
#include "tests/pdf/pdf_test_support.h"

#include <QList>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>

namespace reporttest
{

// One text of a page: font resource, size in points, start of its baseline in cm, its text.
struct Testo {
    QByteArray font;
    double corpo = 0;
    double x = 0;
    double y = 0;
    QString testo;

    // Where the text ends, by the widths of the font it is drawn in (Fnt1 to Fnt4 are Arial).
    double fine() const
    {
        static const QByteArray nomi[] = {"Fnt1", "Fnt2", "Fnt3", "Fnt4"};
        int stile = 0;
        while (stile < 4 && nomi[stile] != font)
            ++stile;
        const FontMetrics m = MetricsArial(stile % 4);
        double somma = 0;
        for (char c : platform::toWindows1252(testo))
            somma += m.Widths[uint8_t(c)];
        return x + somma * corpo / 1000 * 2.54 / 72;
    }
    double centro() const { return (x + fine()) / 2; }
};

struct Pagina {
    QList<QByteArray> righe; // the content lines, CR LF dropped
    QList<Testo> testi;

    // The texts that read exactly t, in drawing order.
    QList<Testo> tutti(const QString &t) const
    {
        QList<Testo> out;
        for (const Testo &x : testi) {
            if (x.testo == t)
                out.append(x);
        }
        return out;
    }
    // The one text that reads t; fails the test when there is not exactly one.
    Testo uno(const QString &t) const
    {
        const QList<Testo> found = tutti(t);
        EXPECT_EQ(found.size(), 1) << "text \"" << t.toStdString() << "\"";
        return found.value(0);
    }
    bool ha(const QString &t) const { return !tutti(t).isEmpty(); }
    // The texts drawn in a font at a size, top to bottom as drawn.
    QList<Testo> in(const QByteArray &font, double corpo) const
    {
        QList<Testo> out;
        for (const Testo &x : testi) {
            if (x.font == font && x.corpo == corpo)
                out.append(x);
        }
        return out;
    }
};

inline double cm(double punti)
{
    return punti * 2.54 / 72;
}

inline QString decodifica(const QByteArray &letterale)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < letterale.size(); ++i) {
        if (letterale[i] == '\\' && i + 1 < letterale.size())
            ++i;
        bytes += letterale[i];
    }
    return platform::fromWindows1252(bytes);
}

// The texts of one content stream.
inline Pagina leggiContenuto(const QByteArray &stream)
{
    Pagina p;
    p.righe = pdftest::lines(stream);
    static const QRegularExpression tf(QStringLiteral("^/(\\S+) (\\S+) Tf$"));
    static const QRegularExpression td(QStringLiteral("^(\\S+) (\\S+) Td$"));
    Testo corrente;
    for (const QByteArray &r : p.righe) {
        const QString riga = QString::fromLatin1(r);
        if (auto m = tf.match(riga); m.hasMatch()) {
            corrente.font = m.captured(1).toLatin1();
            corrente.corpo = m.captured(2).toDouble();
        } else if (auto m2 = td.match(riga); m2.hasMatch()) {
            corrente.x = cm(m2.captured(1).toDouble());
            corrente.y = cm(m2.captured(2).toDouble());
        } else if (r.startsWith('(') && r.endsWith(") Tj")) {
            corrente.testo = decodifica(r.mid(1, r.size() - 5));
            p.testi.append(corrente);
        }
    }
    return p;
}

// The pages of a report file, in order.
inline QList<Pagina> pagine(const QByteArray &pdf)
{
    QList<Pagina> out;
    for (qsizetype at = pdf.indexOf("/Type /Page\r"); at >= 0; at = pdf.indexOf("/Type /Page\r", at + 1)) {
        const qsizetype start = pdf.indexOf("stream\r\n", at) + 8;
        out.append(leggiContenuto(pdf.mid(start, pdf.indexOf("endstream", start) - start)));
    }
    return out;
}

// The content of the form object "Footers"; none when the file does not define it.
inline std::optional<Pagina> footers(const QByteArray &pdf)
{
    const qsizetype at = pdf.indexOf("/Name /Footers\r");
    if (at < 0)
        return std::nullopt;
    const qsizetype start = pdf.indexOf("stream\r\n", at) + 8;
    return leggiContenuto(pdf.mid(start, pdf.indexOf("endstream", start) - start));
}

// 5 January 2026, 14:03:09: the moment every test report is printed at.
class ReportTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;

    shell::DestinazioneReport destinazione(const QString &nome = QStringLiteral("report.pdf")) const
    {
        return {dir.filePath(nome), pdftest::fixedNow()};
    }

    // Writes a report through `stampa`, checks it worked and the file passes qpdf, returns its bytes.
    template <class Stampa>
    QByteArray scrivi(Stampa stampa, const QString &nome = QStringLiteral("report.pdf"))
    {
        const shell::DestinazioneReport d = destinazione(nome);
        const platform::FileStatus esito = stampa(d);
        EXPECT_TRUE(esito.ok()) << esito.message().toStdString();
        pdftest::expectValidPdf(d.percorso);
        return fileBytes(d.percorso);
    }
};

// Expects a value within the rounding of the file's numbers (a thousandth of a point).
#define EXPECT_CM(a, b) EXPECT_NEAR((a), (b), 0.0005)

// Expects a text at a place in a font.
inline void expectTesto(const Testo &t, double x, double y, const QByteArray &font, double corpo)
{
    EXPECT_CM(t.x, x) << t.testo.toStdString();
    EXPECT_CM(t.y, y) << t.testo.toStdString();
    EXPECT_EQ(t.font, font) << t.testo.toStdString();
    EXPECT_EQ(t.corpo, corpo) << t.testo.toStdString();
}

// Expects a text whose right end stands at x.
inline void expectDestra(const Testo &t, double x, double y, const QByteArray &font, double corpo)
{
    EXPECT_NEAR(t.fine(), x, 0.002) << t.testo.toStdString();
    EXPECT_CM(t.y, y) << t.testo.toStdString();
    EXPECT_EQ(t.font, font) << t.testo.toStdString();
    EXPECT_EQ(t.corpo, corpo) << t.testo.toStdString();
}

// The page count of the form object "Footers": "di M", one blank after the end of "pag. N" at 19.0.
inline void expectTotalePagine(const std::optional<Pagina> &footers, int pagine)
{
    ASSERT_TRUE(footers);
    const double blank = MetricsArial(0).Widths[' '] * 8 / 1000.0 * 2.54 / 72;
    expectTesto(footers->uno(QStringLiteral("di %1").arg(pagine)), 19.0 + blank, 1.0, "Fnt1", 8);
}

// The pages of a report whose every page carries the full foot: "pag. N" ending at 19.0, the
// reference to "Footers" with "di M", and the rights line at 1.5.
inline QList<Pagina> pagineConPiede(const QByteArray &pdf)
{
    const QList<Pagina> p = pagine(pdf);
    expectTotalePagine(footers(pdf), p.size());
    for (int n = 0; n < p.size(); ++n) {
        expectDestra(p[n].uno(QStringLiteral("pag. %1").arg(n + 1)), 19.0, 1.0, "Fnt1", 8);
        EXPECT_TRUE(p[n].righe.contains("/Footers Do"));
        expectTesto(p[n].uno(QString::fromUtf8("Fiscoro © 2026")), 1.5, 1.0, "Fnt1", 8);
    }
    return p;
}

// The y of every rule drawn across the page (a move to x 1.5 followed by a line to x 19.5), to the
// thousandth of a centimetre.
inline QList<double> regole(const Pagina &p)
{
    static const QRegularExpression m(QStringLiteral("^42\\.52 (\\S+) m$"));
    QList<double> out;
    for (qsizetype i = 0; i + 1 < p.righe.size(); ++i) {
        const auto hit = m.match(QString::fromLatin1(p.righe[i]));
        if (hit.hasMatch() && p.righe[i + 1].startsWith("552.756 "))
            out.append(std::round(cm(hit.captured(1).toDouble()) * 1000) / 1000);
    }
    return out;
}

} // namespace reporttest
