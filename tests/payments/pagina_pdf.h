/*
 * Parses a PDF from its raw bytes into a Documento of pages and the elements drawn on each. leggi
 * finds the page size and resource names by regular expressions over the whole file, and gets font
 * widths from metriche. It then splits each page's content stream with tokens and replays the
 * operators in order. Colours, line width, dash, font and text position are kept in local
 * variables and stamped onto each element when it is drawn. Operands collect in a list that every
 * operator consumes and clears.
 */
#pragma once

// Reads back what the form drawings put on their pages, from the PDF file's own bytes: every text
// with its font, size, position and width, every rectangle, line and image, each with the colours,
// line width and dash in force. Positions are in centimetres from the bottom left of the page, as
// the drawings give them.

#include "platform/textfile.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <cmath>

namespace paginapdf
{

inline double cm(double points)
{
    // 72 points to the inch, 2.54 cm to the inch: for example 841.89 points give 29.70 cm.
    return points * 2.54 / 72;
}

struct Testo {
    double x, y;      // start of the baseline
    double larghezza; // advance, by the font's widths and the spacings in force
    double rotazione; // degrees
    QString font;
    double dimensione;
    QString testo;
    int riempimento; // fill colour, red + 256 green + 65536 blue
    int tratto;
    // The value of the last Tr operator; for example 2 fills and strokes the glyphs.
    int modo; // rendering mode
    // The Tc character spacing in points, not converted to centimetres.
    double spaziatura;
    double fine() const { return x + larghezza; }
    double centro() const { return x + larghezza / 2; }
};

struct Rettangolo {
    double x, y, larghezza, altezza;
    bool pieno; // filled, else stroked
    int colore; // the fill colour for a filled one, the stroke colour otherwise
    double spessore;
    bool tratteggio;
};

struct Linea {
    double x1, y1, x2, y2;
    int colore;
    double spessore;
    QList<double> tratteggio; // cm; empty for a solid line
};

struct Immagine {
    QString nome;
    double x, y, larghezza, altezza; // top left corner, size
};

struct Pagina {
    QList<Testo> testi;
    QList<Rettangolo> rettangoli;
    QList<Linea> linee;
    QList<Immagine> immagini;

    // Exact, case-sensitive match in drawing order; an empty list when nothing matches.
    QList<Testo> cerca(const QString &testo) const
    {
        QList<Testo> out;
        for (const Testo &t : testi)
            if (t.testo == testo)
                out.append(t);
        return out;
    }
};

struct Documento {
    double larghezza = 0, altezza = 0; // cm
    QList<Pagina> pagine;
    QStringList fonts, immagini; // resource names
};

namespace dettaglio
{

// A font's FirstChar and its /Widths entries, in thousandths of the font size, starting at that
// code.
struct Metrica {
    int primo = 0;
    QList<double> larghezze;
};

// Splits a content stream into words, single "[" and "]" tokens, and literal strings; a string
// keeps a leading "(" so leggi can tell it from an operator, and loses its closing ")".
inline QList<QByteArray> tokens(const QByteArray &s)
{
    QList<QByteArray> out;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        const char c = s[i];
        if (c == ' ' || c == '\r' || c == '\n' || c == '\t') {
            ++i;
        } else if (c == '(') {
            QByteArray str = "(";
            // Balanced inner parentheses stay in the string; only the ")" that brings depth to
            // zero ends it.
            int depth = 1;
            ++i;
            while (i < n && depth > 0) {
                char d = s[i++];
                if (d == '\\' && i < n) {
                    const char e = s[i++];
                    // Up to three octal digits make one byte: "\351" gives 3*64 + 5*8 + 1 = 233.
                    if (e >= '0' && e <= '7') {
                        int v = e - '0';
                        for (int k = 0; k < 2 && i < n && s[i] >= '0' && s[i] <= '7'; ++k)
                            v = v * 8 + (s[i++] - '0');
                        str += char(v);
                    } else {
                        str += e == 'n' ? '\n' : e == 'r' ? '\r' : e;
                    }
                    continue;
                }
                if (d == '(')
                    ++depth;
                if (d == ')' && --depth == 0)
                    break;
                str += d;
            }
            out.append(str);
        } else if (c == '[' || c == ']') {
            out.append(QByteArray(1, c));
            ++i;
        } else {
            const qsizetype start = i;
            // A word ends at whitespace, a bracket or a parenthesis, so "12 Tf" gives "12" and
            // "Tf".
            while (i < n && !QByteArray(" \r\n\t[]()").contains(s[i]))
                ++i;
            out.append(s.mid(start, i - start));
        }
    }
    return out;
}

// With one operand (g or G) the grey level goes into all three channels, 65793 being 1 + 256 +
// 65536; 0.8 gives lround(204) * 65793. Otherwise the first three operands are red, green and
// blue.
inline int colore(const QList<double> &v)
{
    const auto c = [](double x) { return int(std::lround(x * 255)); };
    return v.size() == 1 ? c(v[0]) * 65793 : c(v[0]) + 256 * c(v[1]) + 65536 * c(v[2]);
}

// Each font dictionary that has /Name, /BaseFont, /FirstChar and /Widths in that order is keyed by
// its /Name, the name Tf selects. A later dictionary with the same name replaces an earlier one.
inline QHash<QString, Metrica> metriche(const QByteArray &pdf)
{
    QHash<QString, Metrica> out;
    static const QRegularExpression font(QStringLiteral(
        "/Name /(\\w+)\\s+/BaseFont /\\S+\\s+/FirstChar (\\d+)[^\\[]*/Widths \\[([^\\]]*)\\]"));
    auto it = font.globalMatch(QString::fromLatin1(pdf));
    while (it.hasNext()) {
        const auto m = it.next();
        Metrica metrica;
        metrica.primo = m.captured(2).toInt();
        for (const QString &w :
             m.captured(3).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            metrica.larghezze.append(w.toDouble());
        out.insert(m.captured(1), metrica);
    }
    return out;
}

} // namespace dettaglio

inline Documento leggi(const QByteArray &pdf)
{
    using namespace dettaglio;
    Documento doc;
    // Only the first MediaBox is read; without one, both sizes come out 0.
    const QRegularExpression media(QStringLiteral("/MediaBox \\[0 0 ([\\d.]+) ([\\d.]+)\\]"));
    const auto m = media.match(QString::fromLatin1(pdf));
    doc.larghezza = cm(m.captured(1).toDouble());
    doc.altezza = cm(m.captured(2).toDouble());
    // Every indirect reference to a resource named Fnt or Img followed by digits is collected, in
    // file order, duplicates included.
    const QRegularExpression risorsa(QStringLiteral("/(Fnt\\d+|Img\\d+) \\d+ 0 R"));
    auto ri = risorsa.globalMatch(QString::fromLatin1(pdf));
    while (ri.hasNext()) {
        const QString nome = ri.next().captured(1);
        (nome.startsWith(u'F') ? doc.fonts : doc.immagini).append(nome);
    }
    const QHash<QString, Metrica> metrica = metriche(pdf);

    // The "\r" right after "Page" keeps "/Type /Pages" out, so only page objects match. Each
    // page's content is the first stream after its object.
    for (qsizetype at = pdf.indexOf("/Type /Page\r"); at >= 0; at = pdf.indexOf("/Type /Page\r", at + 1)) {
        // 8 is the length of "stream\r\n".
        const qsizetype start = pdf.indexOf("stream\r\n", at) + 8;
        const QList<QByteArray> tok = tokens(pdf.mid(start, pdf.indexOf("endstream", start) - start));
        Pagina p;
        QList<double> num;
        QList<double> dash;
        bool inArray = false;
        int fill = 0, stroke = 0, modo = 0;
        // One point, the PDF default line width.
        double width = cm(1), tc = 0, tw = 0, size = 0, tx = 0, ty = 0, rot = 0;
        QString font, str;
        QList<Rettangolo> path; // rectangles of the path being built
        QList<QPair<double, double>> punti;
        QList<double> cmMatrix;
        for (const QByteArray &t : tok) {
            bool isNum = false;
            const double v = t.toDouble(&isNum);
            // Numbers inside brackets form the dash array; the phase after "]" stays in num and is
            // dropped by "d".
            if (isNum) {
                (inArray ? dash : num).append(v);
                continue;
            }
            if (t == "[") {
                inArray = true;
                dash.clear();
                continue;
            }
            if (t == "]") {
                inArray = false;
                continue;
            }
            if (t.startsWith('(')) {
                str = platform::fromWindows1252(t.mid(1));
                continue;
            }
            // A name operand sets `font` whether it is given to Tf or Do, so Do reads the image
            // name from the same variable.
            if (t.startsWith('/')) {
                font = QString::fromLatin1(t.mid(1));
                continue;
            }
            if (t == "g" || t == "rg")
                fill = colore(num);
            else if (t == "G" || t == "RG")
                stroke = colore(num);
            else if (t == "w")
                width = cm(num.value(0));
            else if (t == "d")
                ; // the dash array was read above
            else if (t == "Tc")
                tc = num.value(0);
            else if (t == "Tw")
                tw = num.value(0);
            else if (t == "Tr")
                modo = int(num.value(0));
            else if (t == "Tf")
                size = num.value(0);
            else if (t == "Td") {
                // The operands are taken as the text position as they stand, and any rotation set
                // by Tm is cleared.
                tx = num.value(0), ty = num.value(1), rot = 0;
            } else if (t == "Tm") {
                tx = num.value(4), ty = num.value(5);
                // The angle of the matrix's first column: Tm 0 1 -1 0 x y gives atan2(1, 0) = 90
                // degrees.
                rot = std::atan2(num.value(1), num.value(0)) * 180 / M_PI;
            } else if (t == "Tj") {
                // The string is turned back into Windows-1252 codes to index the widths. A code
                // outside the widths counts as width 0.
                const QByteArray bytes = platform::toWindows1252(str);
                double advance = 0;
                const Metrica mt = metrica.value(font);
                for (char ch : bytes) {
                    const int c = uchar(ch);
                    const double w = mt.larghezze.value(c - mt.primo);
                    // Width 556 at size 10 adds 5.56 points, plus Tc for every character and Tw
                    // for each space (code 32).
                    advance += w * size / 1000 + tc + (c == 32 ? tw : 0);
                }
                // A font with no widths found gets width 0.
                p.testi.append({cm(tx), cm(ty), mt.larghezze.isEmpty() ? 0 : cm(advance), std::round(rot),
                                font, size, str, fill, stroke, modo, tc});
            } else if (t == "n") {
                path.clear();
                punti.clear();
            } else if (t == "re") {
                // The dash flag is taken when the rectangle is added; its colour is chosen only
                // when the path is painted.
                path.append(
                    {cm(num[0]), cm(num[1]), cm(num[2]), cm(num[3]), false, 0, width, !dash.isEmpty()});
            } else if (t == "m") {
                // A moveto starts a new polyline, dropping any earlier points.
                punti = {{cm(num[0]), cm(num[1])}};
            } else if (t == "l") {
                punti.append({cm(num[0]), cm(num[1])});
            } else if (t == "S" || t == "f") {
                for (Rettangolo r : path) {
                    r.pieno = t == "f";
                    r.colore = r.pieno ? fill : stroke;
                    p.rettangoli.append(r);
                }
                // Lines take the dash in force when painted, converted to centimetres.
                QList<double> d;
                for (double x : dash)
                    d.append(cm(x));
                for (qsizetype k = 1; k < punti.size() && t == "S"; ++k)
                    p.linee.append({punti[k - 1].first, punti[k - 1].second, punti[k].first, punti[k].second,
                                    stroke, width, d});
                path.clear();
                punti.clear();
            } else if (t == "cm") {
                // The last cm replaces the one before; matrices are not multiplied.
                cmMatrix = num;
            } else if (t == "Do") {
                // x and y are the matrix translation, and the height is the negated d entry, so an
                // image placed with a negative d reads as positive height.
                p.immagini.append({font, cm(cmMatrix.value(4)), cm(cmMatrix.value(5)), cm(cmMatrix.value(0)),
                                   -cm(cmMatrix.value(3))});
            }
            // Reached only after an operator: numbers, strings, names and brackets continue before
            // this, and their operands stay for the next operator.
            num.clear();
        }
        doc.pagine.append(p);
    }
    return doc;
}

} // namespace paginapdf
