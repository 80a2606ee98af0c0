#pragma once

// Each test of the payment forms gets a temporary folder of its own, with the images written there
// as before a print, and draws its documents with a fixed creation date.

#include "core/helpers.h"
#include "payments/filetemp.h"
#include "platform/paths.h"
#include "tests/payments/pagina_pdf.h"
#include "tests/pdf/pdf_test_support.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class FormeTest : public ::testing::Test
{
protected:
    QTemporaryDir cartella;

    void SetUp() override
    {
        platform::setTempFolder(cartella.path());
        ASSERT_TRUE(payments::CreaEuroBmp());
        ASSERT_TRUE(payments::CreaF24Bmp());
    }
    void TearDown() override { platform::setTempFolder({}); }

    QString percorso(const QString &nome) const { return core::PercorsoTemp() + nome; }

    // Draws a document with the fixed clock through `stampa`, which must succeed; checks it as every
    // PDF is checked and gives its bytes.
    QByteArray documento(const std::function<platform::FileStatus(clsPDFWriter &, const QString &)> &stampa,
                         const QString &nome = QStringLiteral("prova.pdf"))
    {
        clsPDFWriter w;
        w.setClock(pdftest::fixedNow);
        const platform::FileStatus esito = stampa(w, percorso(nome));
        EXPECT_TRUE(esito) << esito.message().toStdString();
        pdftest::expectValidPdf(percorso(nome));
        return fileBytes(percorso(nome));
    }

    // The files of the folder, sorted.
    QStringList files() const { return QDir(cartella.path()).entryList(QDir::Files, QDir::Name); }

    // The document's bytes with the pixels of each image replaced by their count and a hash, which
    // keeps the golden files small: the images are the resources' bitmaps, checked on their own.
    static QByteArray senzaPixel(QByteArray bytes)
    {
        for (qsizetype at = bytes.indexOf("/Subtype /Image"); at >= 0;
             at = bytes.indexOf("/Subtype /Image", at)) {
            const qsizetype start = bytes.indexOf(">>\rstream\r\n", at) + 11;
            const qsizetype end = bytes.indexOf("\rendstream", start);
            const QByteArray pixel = bytes.mid(start, end - start);
            const QByteArray nota = "[" + QByteArray::number(pixel.size()) + " bytes, sha1 " +
                                    QCryptographicHash::hash(pixel, QCryptographicHash::Sha1).toHex() + "]";
            bytes.replace(start, end - start, nota);
            at = start + nota.size();
        }
        return bytes;
    }

    // The document matches its golden file under tests/fixtures/<form>/ (its bytes, the pixels
    // aside); with FISCORO_UPDATE_GOLDEN set, the golden file is written instead.
    static void expectGolden(const QByteArray &documento, const QString &relativo)
    {
        const QString golden = QStringLiteral(FISCORO_SOURCE_DIR "/tests/fixtures/") + relativo;
        const QByteArray bytes = senzaPixel(documento);
        if (qEnvironmentVariableIsSet("FISCORO_UPDATE_GOLDEN")) {
            pdftest::writeAll(golden, bytes);
            return;
        }
        EXPECT_TRUE(bytes == fileBytes(golden))
            << relativo.toStdString()
            << " differs; FISCORO_UPDATE_GOLDEN=1 rewrites it after a deliberate change";
    }
};

// The text at a place, by its start (or by the place its alignment names); fails when there is none.
inline ::testing::AssertionResult testoIn(const paginapdf::Pagina &p, const QString &testo, double x,
                                          double y, int allineamento = 0)
{
    for (const paginapdf::Testo &t : p.cerca(testo)) {
        const double at = allineamento == 1 ? t.fine() : allineamento == 2 ? t.centro() : t.x;
        if (std::abs(at - x) < 0.002 && std::abs(t.y - y) < 0.002)
            return ::testing::AssertionSuccess();
    }
    QString seen;
    for (const paginapdf::Testo &t : p.cerca(testo))
        seen += QStringLiteral(" (%1, %2 .. %3)").arg(t.x).arg(t.y).arg(t.fine());
    return ::testing::AssertionFailure() << "\"" << testo.toStdString() << "\" not at (" << x << ", " << y
                                         << "); drawn at" << seen.toStdString();
}
