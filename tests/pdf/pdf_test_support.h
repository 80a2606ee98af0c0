#pragma once

// Helpers for the PDF writer's tests: a fixed clock, a scratch folder, the external checks every
// written PDF goes through, and readers for the parts of a file the tests look at.

#include "pdf/clsPDFWriter.h"
#include "tests/support/files.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace pdftest
{

// 5 January 2026, 14:03:09: the creation date every test document carries.
inline QDateTime fixedNow()
{
    return QDateTime(QDate(2026, 1, 5), QTime(14, 3, 9));
}

inline void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// qpdf must find nothing to say, and pdftoppm must render the first page.
inline void expectValidPdf(const QString &path, bool hasPages = true)
{
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
    ASSERT_TRUE(qpdf.waitForFinished(60000));
    EXPECT_EQ(qpdf.exitCode(), 0) << "qpdf --check " << path.toStdString() << "\n"
                                  << qpdf.readAllStandardOutput().toStdString()
                                  << qpdf.readAllStandardError().toStdString();
    if (!hasPages)
        return;
    const QString png = path + QStringLiteral(".page");
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("24"), QStringLiteral("-f"),
                  QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                  QStringLiteral("-singlefile"), path, png});
    ASSERT_TRUE(render.waitForFinished(60000));
    EXPECT_EQ(render.exitCode(), 0) << "pdftoppm " << render.readAllStandardError().toStdString();
    EXPECT_GT(QFile(png + QStringLiteral(".png")).size(), 0);
}

// Each test gets its own folder; documents are written into it with the fixed clock.
class PdfTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;

    QString path(const QString &name) const { return dir.filePath(name); }

    // Writes a document through `build` (which may add pages itself), checks it and returns its bytes.
    // `before` runs ahead of InitPDFFile, for the properties the header takes.
    QByteArray writeDocument(const std::function<void(clsPDFWriter &)> &build, bool hasPages = true,
                             const QString &name = QStringLiteral("doc.pdf"),
                             const std::function<void(clsPDFWriter &)> &before = {})
    {
        clsPDFWriter w;
        w.setClock(fixedNow);
        if (before)
            before(w);
        const QString file = path(name);
        EXPECT_TRUE(w.InitPDFFile(file));
        build(w);
        EXPECT_TRUE(w.ClosePDFFile()) << w.errorString().toStdString();
        expectValidPdf(file, hasPages);
        return fileBytes(file);
    }

    // The content lines that `draw` writes on a page of a document set up by `setup`.
    QByteArray drawn(const std::function<void(clsPDFWriter &)> &draw,
                     const std::function<void(clsPDFWriter &)> &setup = {})
    {
        QByteArray bytes = writeDocument([&](clsPDFWriter &w) {
            if (setup)
                setup(w);
            w.BeginPage();
            draw(w);
            w.EndPage();
        });
        return lastPageStream(bytes);
    }

    static QByteArray lastPageStream(const QByteArray &bytes)
    {
        const qsizetype page = bytes.lastIndexOf("/Type /Page\r");
        const qsizetype start = bytes.indexOf("stream\r\n", page) + 8;
        return bytes.mid(start, bytes.indexOf("endstream", start) - start);
    }
};

// The text of object n, from "n 0 obj" to its "endobj".
inline QByteArray object(const QByteArray &bytes, int n)
{
    const QByteArray head = QByteArray::number(n) + " 0 obj\r\n";
    qsizetype at = bytes.startsWith(head) ? 0 : bytes.indexOf("\n" + head);
    if (at < 0)
        return {};
    at += bytes.startsWith(head) ? 0 : 1;
    return bytes.mid(at, bytes.indexOf("endobj\r\n", at) + 8 - at);
}

// The content lines of a stream, CR LF endings dropped.
inline QList<QByteArray> lines(const QByteArray &stream)
{
    QList<QByteArray> out = stream.split('\n');
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    for (QByteArray &l : out)
        l.chop(l.endsWith('\r') ? 1 : 0);
    return out;
}

} // namespace pdftest
