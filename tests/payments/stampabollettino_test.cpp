// The postal slip drawn as a PDF file: page formats, colours, the record on the printed template,
// the back page, and the prints that must not happen.

#include "forme_fixture.h"

#include "payments/stampabollettino.h"
#include "tests/support/files.h"

using namespace payments;
using paginapdf::Pagina;

namespace
{

constexpr int Grigio = 204 + 256 * 204 + 65536 * 204;
constexpr int Bianco = 0xFFFFFF;

// A whole slip record: the total 1234,56, a single payment with late-payment correction.
QString recordPieno(const QString &tipo = QStringLiteral("U"),
                    const QString &comune = QStringLiteral("SAN BENEDETTO DEL TRONTO"))
{
    return QStringList{QStringLiteral("1234,56"),
                       QStringLiteral("12345678"),
                       QStringLiteral("COMUNE DI SAN BENEDETTO DEL TRONTO - SERVIZIO TRIBUTI ICI"),
                       QStringLiteral("RSSMRA70A01H501S"),
                       QStringLiteral("ROSSI MARIO - ROMA - VIA APPIA 12"),
                       comune,
                       QStringLiteral("63039"),
                       QStringLiteral("103,29"),
                       QStringLiteral("250,00"),
                       QStringLiteral("5,00"),
                       QStringLiteral("876,27"),
                       QStringLiteral("12,00"),
                       QStringLiteral("2007"),
                       QStringLiteral("12"),
                       tipo,
                       QStringLiteral("X"),
                       QStringLiteral("ROSSI"),
                       QStringLiteral("MARIO")}
        .join(u';');
}

class BollettinoTest : public FormeTest
{
protected:
    paginapdf::Documento stampa(bool colori, const QString &dati, bool formatoA4 = false, bool retro = false)
    {
        return paginapdf::leggi(documento([&](clsPDFWriter &w, const QString &p) {
            return StampaBollettinoPdf(w, p, core::PercorsoTemp(), colori, dati, formatoA4, retro);
        }));
    }
};

// The dashed lines of a page, by their y.
QList<double> tratteggi(const Pagina &p)
{
    QList<double> ys;
    for (const paginapdf::Linea &l : p.linee)
        if (!l.tratteggio.isEmpty() && l.tratteggio[0] > 0.05)
            ys.append(std::round(l.y1 * 100) / 100);
    return ys;
}

} // namespace

TEST_F(BollettinoTest, FilledSlipWithBackPageMatchesItsGoldenFile)
{
    const QByteArray bytes = documento([](clsPDFWriter &w, const QString &p) {
        return StampaBollettinoPdf(w, p, core::PercorsoTemp(), true, recordPieno(), false, true);
    });
    expectGolden(bytes, QStringLiteral("bollettino/pieno_colori_retro.golden"));
}

TEST_F(BollettinoTest, OwnSizeAndA4PagesWithTheirCutLines)
{
    const struct {
        bool a4, retro;
        double larghezza, altezza;
        QList<double> tagli; // dashed lines of every page
    } casi[] = {
        {false, false, 29.67, 10.2, {10.2, 0}},
        {true, false, 29.7, 21, {10.2}},
        {true, true, 29.7, 21, {10.2}},
        {false, true, 29.67, 10.2, {10.2, 0}},
    };
    for (const auto &k : casi) {
        SCOPED_TRACE(testing::Message() << "A4 " << k.a4 << ", back page " << k.retro);
        const paginapdf::Documento d = stampa(false, QString(), k.a4, k.retro);
        EXPECT_NEAR(d.larghezza, k.larghezza, 0.001);
        EXPECT_NEAR(d.altezza, k.altezza, 0.001);
        ASSERT_EQ(d.pagine.size(), k.retro ? 2 : 1);
        for (const Pagina &p : d.pagine)
            EXPECT_EQ(tratteggi(p), k.tagli);
        EXPECT_EQ(d.fonts, (QStringList{"Fnt1", "Fnt2", "Fnt3", "Fnt4", "Fnt5", "Fnt6"}));
        EXPECT_EQ(d.immagini, QStringList{"Img1"});
    }
}

TEST_F(BollettinoTest, ColourModeDrawsTheGridsLightGreyAndBlackAndWhiteDrawsThemBlack)
{
    for (const bool colori : {true, false}) {
        SCOPED_TRACE(colori ? "colour" : "black and white");
        const Pagina p = stampa(colori, QString()).pagine[0];
        const int griglia = colori ? Grigio : 0;
        int caselle = 0;
        for (const paginapdf::Rettangolo &r : p.rettangoli) {
            if (r.pieno) {
                EXPECT_EQ(r.colore, Grigio); // the band behind "I C I"
            } else {
                EXPECT_EQ(r.colore, griglia) << r.x << ", " << r.y;
                ++caselle;
            }
        }
        // Boxes, ticks and label frames of both halves: 36 in the top row, 68 for the account
        // holder, 4 on the left, 117 in the lower part of the right half.
        EXPECT_EQ(caselle, 221);
        for (const paginapdf::Linea &l : p.linee) {
            const bool scrittura = !l.tratteggio.isEmpty() && l.tratteggio[0] < 0.05; // dotted
            const bool pettine = std::abs(l.y1 - 5.1) < 0.001 && l.x1 < 7.5;          // codice fiscale comb
            EXPECT_EQ(l.colore, scrittura || pettine ? griglia : 0) << l.x1 << ", " << l.y1;
        }
        EXPECT_TRUE(testoIn(p, QStringLiteral(","), 11.7, 8.95));
        for (const paginapdf::Testo &t : p.cerca(QStringLiteral(",")))
            EXPECT_EQ(t.riempimento, t.y > 8.9 ? griglia : 0) << t.x << ", " << t.y;
        for (const QString &etichetta : {QStringLiteral("sul C/C n."), QStringLiteral("TD   123")})
            EXPECT_EQ(p.cerca(etichetta).first().riempimento, 0);
        const paginapdf::Testo fascia = p.cerca(QStringLiteral("I C I")).first();
        EXPECT_EQ(fascia.riempimento, Bianco);
        EXPECT_EQ(fascia.rotazione, 90);
        const int filigrana = 236 + 256 * 234 + 65536 * 230;
        EXPECT_EQ(p.cerca(QStringLiteral("ICI ICI ICI")).first().riempimento, filigrana);
        const paginapdf::Testo contorno = p.cerca(QStringLiteral("ICI")).first();
        EXPECT_EQ(contorno.riempimento, Bianco);
        EXPECT_EQ(contorno.tratto, filigrana);
        EXPECT_EQ(contorno.modo, 2);
    }
}

// Every box character of the record is centred on its box, just above the box's bottom; those of
// the codice fiscale comb on the left stand between its ticks.
TEST_F(BollettinoTest, EveryBoxCharacterOfTheRecordSitsInItsBox)
{
    const Pagina p = stampa(false, recordPieno()).pagine[0];
    int caratteri = 0;
    for (const paginapdf::Testo &t : p.testi) {
        if (t.font != u"Fnt1" || t.dimensione != 10 || t.testo.size() != 1)
            continue;
        ++caratteri;
        if (std::abs(t.y - 5.17) < 0.001) {
            const double posto = (t.centro() - 1.05) / 0.4;
            EXPECT_NEAR(posto, std::floor(posto) + 0.5, 0.05) << t.testo.toStdString();
            continue;
        }
        bool trovata = false;
        for (const paginapdf::Rettangolo &r : p.rettangoli) {
            const double alto = t.y - r.y;
            trovata = trovata || (!r.pieno && std::abs(r.x + r.larghezza / 2 - t.centro()) < 0.05 &&
                                  alto > 0.03 && alto < 0.12);
        }
        EXPECT_TRUE(trovata) << "\"" << t.testo.toStdString() << "\" at " << t.centro() << ", " << t.y;
    }
    // Account number and total twice, the account holder, municipality, postal code, the codice
    // fiscale twice, the amounts, the deduction, the count, and the ticks and year boxes.
    const int intestatario =
        int(QStringLiteral("COMUNE DI SAN BENEDETTO DEL TRONTO - SERVIZIO TRIBUTI ICI").remove(u' ').size());
    const int importi = 3 + 4 + 5 + 5 + 5 + 2; // 5,00 12,00 250,00 876,27 103,29 and the count 12
    const int segni = 4 + 2 + 2;               // acconto and saldo twice, late payment twice, the year
    EXPECT_EQ(caratteri, 8 * 2 + 4 * 2 + intestatario + 21 + 5 + 16 * 2 + importi + segni);
}

TEST_F(BollettinoTest, TotalInBoxesAndInWordsOnBothHalves)
{
    const Pagina p = stampa(true, recordPieno()).pagine[0];
    const char *cifre[] = {"1", "2", "3", "4"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(testoIn(p, QString::fromLatin1(cifre[i]), 8.33 + 0.45 * (4 + i), 9, 2));
        EXPECT_TRUE(testoIn(p, QString::fromLatin1(cifre[i]), 25.05 + 0.45 * (4 + i), 9, 2));
    }
    // The cents boxes keep the printed "0" "0"; the record's cents appear in words only.
    for (const double x : {12.02, 12.47, 28.72, 29.17})
        EXPECT_TRUE(testoIn(p, QStringLiteral("0"), x, 9, 2));
    for (const paginapdf::Testo &t : p.testi) {
        const bool centesimi =
            (t.centro() > 11.8 && t.centro() < 12.7) || (t.centro() > 28.5 && t.centro() < 29.4);
        EXPECT_FALSE(std::abs(t.y - 9) < 0.001 && centesimi && t.font == u"Fnt1") << t.testo.toStdString();
    }
    for (const double x : {2.9, 16.9})
        EXPECT_TRUE(testoIn(p, QStringLiteral("milleduecentotrentaquattro/56"), x, 8.25));
    // The words of the largest total keep to their writing lines: the left ones, too long for theirs,
    // in a size that ends them with it, well before the second receipt; the right ones fit as they are.
    const QString parole =
        QStringLiteral("novantanove milioninovecentonovantanovemilanovecentonovantanove/99");
    const QList<paginapdf::Testo> lunghe =
        stampa(true, recordPieno().replace(0, 7, QStringLiteral("99999999,99"))).pagine[0].cerca(parole);
    ASSERT_EQ(lunghe.size(), 2);
    EXPECT_NEAR(lunghe[0].fine(), 12.7, 0.005);
    EXPECT_LT(lunghe[0].dimensione, 10);
    EXPECT_LE(lunghe[1].fine(), 29);
    EXPECT_EQ(lunghe[1].dimensione, 10);
    EXPECT_TRUE(
        testoIn(p, QStringLiteral("COMUNE DI SAN BENEDETTO DEL TRONTO - SERVIZIO TRIBUTI ICI"), 2.8, 7.65));
    EXPECT_TRUE(testoIn(p, QStringLiteral("ROSSI MARIO - ROMA - VIA APPIA 12"), 2.6, 6.85));
    EXPECT_TRUE(testoIn(p, QStringLiteral("ROSSI MARIO - ROMA - VIA APPIA 12"), 15.6, 6.37));
    EXPECT_TRUE(testoIn(p, QStringLiteral("103,29"), 1.5, 1.5));
    EXPECT_TRUE(testoIn(p, QStringLiteral("876,27"), 3, 2.55));
    // The year: its last two digits on the left line, its third and fourth in the right boxes.
    EXPECT_TRUE(testoIn(p, QStringLiteral("07"), 6.7, 3.55));
    EXPECT_TRUE(testoIn(p, QStringLiteral("0"), 20.88, 3.66, 2));
    EXPECT_TRUE(testoIn(p, QStringLiteral("7"), 21.326, 3.66, 2));
    // The deduction's characters keep the 0.446 pitch over boxes of 0.435.
    EXPECT_TRUE(testoIn(p, QStringLiteral("9"), 23.52 + 0.446, 3.11, 2));
    EXPECT_TRUE(testoIn(p, QStringLiteral("3"), 20.78 + 5 * 0.446, 3.11, 2));
    for (const paginapdf::Testo &t : p.testi) {
        if (t.y > 1 && t.y < 9.5 && t.font == u"Fnt1") {
            EXPECT_EQ(t.riempimento, 0) << t.testo.toStdString(); // the record is black in colour mode too
        }
    }
}

TEST_F(BollettinoTest, PaymentKindAndLatePaymentTicks)
{
    const struct {
        const char *tipo;
        bool acconto, saldo;
    } casi[] = {
        {"A", true, false}, {"S", false, true}, {"U", true, true}, {"", false, false}, {"u", false, false}};
    for (const auto &k : casi) {
        SCOPED_TRACE(k.tipo);
        const Pagina p = stampa(false, recordPieno(QString::fromLatin1(k.tipo))).pagine[0];
        const QString x = QStringLiteral("X");
        EXPECT_EQ(testoIn(p, x, 6.98, 3.02) && testoIn(p, x, 22.62, 3.66, 2), k.acconto);
        EXPECT_EQ(testoIn(p, x, 6.98, 2.55) && testoIn(p, x, 23.94, 3.66, 2), k.saldo);
        EXPECT_EQ(p.cerca(x).size(), 2 * (k.acconto + k.saldo) + 2);
        EXPECT_TRUE(testoIn(p, x, 6.98, 1.8)); // late payment, as stored
        EXPECT_TRUE(testoIn(p, x, 23.37, 2.57));
    }
}

TEST_F(BollettinoTest, MunicipalityBoxesStopBeforeTheGapOfThePostalCode)
{
    const Pagina p =
        stampa(false, recordPieno(QStringLiteral("U"), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ123")))
            .pagine[0];
    EXPECT_TRUE(testoIn(p, QStringLiteral("2"), 14.2 + 27 * 0.446, 5.35, 2));
    EXPECT_FALSE(testoIn(p, QStringLiteral("3"), 14.2 + 28 * 0.446, 5.35, 2)); // slot 113 is never printed
    EXPECT_TRUE(testoIn(p, QStringLiteral("6"), 27.134, 5.35, 2));             // the postal code 63039
}

TEST_F(BollettinoTest, EmptySlipKeepsTheTemplateOnly)
{
    const Pagina vuoto = stampa(false, QString()).pagine[0];
    const Pagina pieno = stampa(false, recordPieno()).pagine[0];
    EXPECT_EQ(vuoto.rettangoli.size(), pieno.rettangoli.size());
    EXPECT_EQ(vuoto.linee.size(), pieno.linee.size());
    ASSERT_GT(pieno.testi.size(), vuoto.testi.size() + 150);
    for (qsizetype i = 0; i < vuoto.testi.size(); ++i)
        EXPECT_EQ(pieno.testi[i].testo, vuoto.testi[i].testo);
    EXPECT_EQ(vuoto.immagini.size(), 2);
    EXPECT_TRUE(testoIn(vuoto, QStringLiteral("0"), 28.72, 9, 2));
}

TEST_F(BollettinoTest, BackPageCarriesTheInstructions)
{
    const paginapdf::Documento d = stampa(false, QString(), true, true);
    const Pagina &retro = d.pagine[1];
    EXPECT_EQ(retro.testi.size(), 27);
    EXPECT_TRUE(testoIn(retro, QStringLiteral("AVVERTENZE"), 22.1, 9.4));
    EXPECT_EQ(retro.cerca(QStringLiteral("AVVERTENZE")).first().font, QStringLiteral("Fnt3"));
    EXPECT_TRUE(
        testoIn(retro,
                QStringLiteral("all'euro per difetto, se la frazione è inferiore a € 0.49, o, per eccesso, "
                               "se superiore a detto importo."),
                17.5, 6.5));
    EXPECT_TRUE(testoIn(retro, QStringLiteral("9) Barrare la casella in caso di ravvedimento."), 17.5, 1));
    for (const paginapdf::Testo &t : retro.testi)
        EXPECT_EQ(t.spaziatura, 0);
}

// A record the boxes cannot show, an image that cannot be read, a folder that cannot be written:
// the print stops with a message, and an earlier file of that name is left as it was.
TEST_F(BollettinoTest, FailedPrintLeavesTheEarlierFileAndSaysWhy)
{
    const QString pdf = percorso(QStringLiteral("ici.pdf"));
    pdftest::writeAll(pdf, "earlier print");
    const QStringList prima = files();
    const auto stampaSu = [&](const QString &dati) {
        clsPDFWriter w;
        return StampaBollettinoPdf(w, pdf, core::PercorsoTemp(), true, dati, false, false);
    };

    QStringList campi = recordPieno().split(u';');
    campi[0] = QStringLiteral("123456789,00");
    platform::FileStatus esito = stampaSu(campi.join(u';'));
    EXPECT_FALSE(esito);
    EXPECT_EQ(
        esito.message(),
        QStringLiteral("L'importo totale non entra nelle caselle del bollettino (al massimo 11 caratteri)."));

    pdftest::writeAll(percorso(QStringLiteral("euro.bmp")), "not a bitmap");
    esito = stampaSu(recordPieno());
    EXPECT_FALSE(esito);
    EXPECT_TRUE(esito.message().startsWith(QStringLiteral("La stampa non è stata eseguita.\r\n")));
    EXPECT_TRUE(esito.message().contains(QStringLiteral("euro.bmp"))) << esito.message().toStdString();

    QFile::remove(percorso(QStringLiteral("euro.bmp")));
    esito = stampaSu(QString());
    EXPECT_FALSE(esito);
    EXPECT_TRUE(esito.message().contains(QStringLiteral("euro.bmp")));

    EXPECT_EQ(fileBytes(pdf), "earlier print");
    QStringList atteso = prima;
    atteso.removeAll(QStringLiteral("euro.bmp"));
    EXPECT_EQ(files(), atteso); // nothing half-written left beside it

    clsPDFWriter w;
    esito = StampaBollettinoPdf(w, cartella.filePath(QStringLiteral("manca/ici.pdf")), core::PercorsoTemp(), true,
                                QString(), false, false);
    EXPECT_FALSE(esito);
    EXPECT_TRUE(esito.message().contains(QStringLiteral("manca/ici.pdf"))) << esito.message().toStdString();
}

TEST_F(BollettinoTest, ProgramPrintWritesIciPdfInTheTemporaryFolder)
{
    ASSERT_TRUE(StampaBollettinoPdf(true, recordPieno(), true, false));
    pdftest::expectValidPdf(percorso(QStringLiteral("ici.pdf")));
    EXPECT_NEAR(paginapdf::leggi(fileBytes(percorso(QStringLiteral("ici.pdf")))).altezza, 21, 0.001);
}
