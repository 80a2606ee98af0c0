// The property sheet and the word wrap of its notes.

#include "shell/report_immobile.h"
#include "tests/shell/report_support.h"

#include <QRandomGenerator>

using namespace reporttest;
using archives::SchedaImmobile;
using shell::DividiTesto;

namespace
{

SchedaImmobile scheda(int tipo)
{
    SchedaImmobile d;
    d.nome = QStringLiteral("ROSSI MARIO");
    d.comune = QStringLiteral("PAVIA");
    d.ubicazione = QStringLiteral("VIA ROMA 1");
    if (tipo >= 0)
        d.tipologia[tipo] = true;
    d.catastali = {"P1", "S1", "F1", "N1", "U1", "A/2", "C2", "5,5", "90", "100"};
    d.rendita = QStringLiteral("512,00");
    d.redditoAgrario = QStringLiteral("20,00");
    d.redditoDominicale = QStringLiteral("30,00");
    d.note = QStringLiteral("Nota breve");
    return d;
}

class ImmobileReport : public ReportTest
{
protected:
    QList<Pagina> stampa(const SchedaImmobile &d)
    {
        const QByteArray pdf = scrivi([&](const auto &dest) { return shell::StampaImmobilePdf(d, dest); });
        // "Footers" is defined empty and every page refers to it; no page number.
        const std::optional<Pagina> f = footers(pdf);
        EXPECT_TRUE(f && f->righe.isEmpty());
        const QList<Pagina> p = pagine(pdf);
        for (const Pagina &pagina : p) {
            expectTesto(pagina.testi.value(0), 1.5, 1.0, "Fnt1", 8);
            EXPECT_EQ(pagina.testi.value(0).testo, QString::fromUtf8("Fiscoro © 2026"));
            EXPECT_TRUE(pagina.righe.contains("/Footers Do"));
            for (const Testo &t : pagina.testi)
                EXPECT_FALSE(t.testo.startsWith(QStringLiteral("pag.")));
        }
        return p;
    }
};

struct Riga {
    double y;
    const char *etichetta;
    const char *valore;
};

// Each label at x 1.5 and its value at x 7.0, 10 pt; the incomes in Fnt2.
void expectRighe(const Pagina &p, const QList<Riga> &righe)
{
    QList<Testo> etichette;
    for (const Testo &t : p.testi) {
        if (std::abs(t.x - 1.5) < 0.001 && t.corpo == 10)
            etichette.append(t);
    }
    ASSERT_EQ(etichette.size(), righe.size());
    for (int i = 0; i < righe.size(); ++i) {
        const QString etichetta = QString::fromUtf8(righe[i].etichetta);
        const QByteArray font =
            etichetta.contains(QStringLiteral("Rendita")) || etichetta.contains(QStringLiteral("Reddito"))
                ? "Fnt2"
                : "Fnt1";
        EXPECT_EQ(etichette[i].testo, etichetta);
        expectTesto(etichette[i], 1.5, righe[i].y, font, 10);
        if (righe[i].valore)
            expectTesto(p.uno(QString::fromUtf8(righe[i].valore)), 7.0, righe[i].y, font, 10);
    }
}

} // namespace

namespace
{

// The lines every sheet has above the type's own, with the type text.
QList<Riga> righeComuni(const char *tipologia)
{
    return {{25.5, "Comune:", "PAVIA"},      {24.9, "Ubicazione/Descrizione:", "VIA ROMA 1"},
            {24.3, "Tipologia:", tipologia}, {23.7, "Partita:", "P1"},
            {23.1, "Sezione:", "S1"},        {22.5, "Foglio:", "F1"},
            {21.9, "Numero:", "N1"},         {21.3, "Subalterno:", "U1"}};
}

} // namespace

TEST_F(ImmobileReport, EachTypeHasItsLinesAndTheGapsOfTheOthers)
{
    const struct {
        int tipo;
        QList<Riga> righe;
    } casi[] = {
        // A building: fourteen lines from "Comune:" to "Rendita catastale:", then the notes.
        {0, righeComuni("Fabbricato") + QList<Riga>{{20.7, "Categoria:", "A/2"},
                                                    {20.1, "Classe:", "C2"},
                                                    {19.5, "Vani catastali:", "5,5"},
                                                    {18.9, "Metri quadrati:", "90"},
                                                    {18.3, "Percentuale di possesso:", "100%"},
                                                    {17.7, "Rendita catastale:", "512,00"},
                                                    {17.1, "Annotazioni:", "Nota breve"}}},
        // Land: its two incomes push the notes one line down.
        {1, righeComuni("Terreno") + QList<Riga>{{18.9, "Metri quadrati:", "90"},
                                                 {18.3, "Percentuale di possesso:", "100%"},
                                                 {17.7, "Reddito agrario:", "20,00"},
                                                 {17.1, "Reddito dominicale:", "30,00"},
                                                 {16.5, "Annotazioni:", "Nota breve"}}},
        {2, righeComuni("Area edificabile") + QList<Riga>{{18.9, "Metri quadrati:", "90"},
                                                          {18.3, "Percentuale di possesso:", "100%"},
                                                          {17.7, "Rendita:", "512,00"},
                                                          {17.1, "Annotazioni:", "Nota breve"}}},
        // No box ticked: an empty type and no income.
        {-1, righeComuni("") + QList<Riga>{{18.9, "Metri quadrati:", "90"},
                                           {18.3, "Percentuale di possesso:", "100%"},
                                           {17.1, "Annotazioni:", "Nota breve"}}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.tipo);
        const QList<Pagina> p = stampa(scheda(c.tipo));
        ASSERT_EQ(p.size(), 1);
        expectTesto(p[0].uno(QStringLiteral("Archivio dati catastali immobili - ROSSI MARIO")), 1.5, 27.0,
                    "Fnt2", 14);
        EXPECT_EQ(regole(p[0]), QList<double>{26.5});
        expectRighe(p[0], c.righe);
        EXPECT_EQ(p[0].ha(QStringLiteral("A/2")), c.tipo == 0);
    }

    // An empty share prints "%" alone.
    SchedaImmobile d = scheda(2);
    d.catastali[9].clear();
    expectTesto(stampa(d)[0].uno(QStringLiteral("%")), 7.0, 18.3, "Fnt1", 10);
    // A share stored with its sign keeps the one it has.
    d.catastali[9] = QStringLiteral("50%");
    expectTesto(stampa(d)[0].uno(QStringLiteral("50%")), 7.0, 18.3, "Fnt1", 10);
}

TEST_F(ImmobileReport, NotesOverSixtyFiveCharactersAreWrapped)
{
    SchedaImmobile d = scheda(0);
    d.note = QString(65, u'x');
    expectTesto(stampa(d)[0].uno(d.note), 7.0, 17.1, "Fnt1", 10);

    d = scheda(1);
    d.note = QString(60, u'a') + u' ' + QString(5, u'b');
    const QList<Pagina> p = stampa(d);
    expectTesto(p[0].uno(QString(60, u'a') + u' '), 7.0, 16.5, "Fnt1", 10);
    expectTesto(p[0].uno(QStringLiteral("bbbbb ")), 7.0, 15.9, "Fnt1", 10);
}

TEST_F(ImmobileReport, NotesLongerThanThePageGoOnOverTheNext)
{
    // 27 lines fit down to y 1.5; the 28th begins a second page at the top, with the same foot.
    // Each word fills a line with its blank.
    SchedaImmobile d = scheda(0);
    QStringList parole;
    for (int i = 1; i <= 28; ++i)
        parole << QStringLiteral("riga%1").arg(i, 2, 10, QChar(u'0')) + QString(58, u'.');
    d.note = parole.join(u' ');
    const QList<Pagina> p = stampa(d);
    ASSERT_EQ(p.size(), 2);
    const Testo ultima = p[0].uno(parole[26] + u' ');
    expectTesto(ultima, 7.0, 1.5, "Fnt1", 10);
    expectTesto(p[1].uno(parole[27] + u' '), 7.0, 26.5, "Fnt1", 10);
}

TEST(DividiTesto, WrapsAtBlanksAndCutsLongWords)
{
    const QString w33a(33, u'a'), w33b(33, u'b'), w33c(33, u'c');
    const QString w70 = QString(65, u'x') + QStringLiteral("yyyyy");
    const struct {
        QString testo;
        int n;
        QStringList righe;
    } casi[] = {
        {QStringLiteral("uno due tre quattro"), 12, {"uno due tre ", "quattro "}},
        {w70, 65, {QString(65, u'x'), QStringLiteral("yyyyy ")}},
        // Three lines where the length alone counts two: the list grows instead of overflowing.
        {w33a + u' ' + w33b + u' ' + w33c, 65, {w33a + u' ', w33b + u' ', w33c + u' '}},
        // A word of more than 2n characters is cut into pieces of n.
        {QString(140, u'z'), 65, {QString(65, u'z'), QString(65, u'z'), QString(10, u'z') + u' '}},
        // Two long words in a row: the second fills up the line the first one's rest began.
        {QString(70, u'p') + u' ' + QString(70, u'q'),
         65,
         {QString(65, u'p'), QString(5, u'p') + u' ' + QString(59, u'q'), QString(11, u'q') + u' '}},
        // A word of exactly n characters with its blank leaves no room: the long word starts afresh.
        {QStringLiteral("abcde fghijklm"), 5, {"", "abcde ", "fghij", "klm "}},
        // Two blanks make an empty word, which keeps its blank.
        {QStringLiteral("ab  cd"), 12, {"ab  cd "}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.testo.toStdString());
        EXPECT_EQ(DividiTesto(c.testo, c.n), c.righe);
    }
}

TEST(DividiTesto, NoLineLongerThanItsRoomAndNoCharacterLost)
{
    QRandomGenerator caso(17);
    for (int prova = 0; prova < 300; ++prova) {
        const int n = 1 + int(caso.bounded(70));
        QStringList parole;
        for (int w = int(caso.bounded(30)); w >= 0; --w)
            parole << QString(int(caso.bounded(caso.bounded(2) ? 2 * n + 10 : n + 1)), QChar(u'a' + w % 26));
        const QString testo = parole.join(u' ');
        const QStringList righe = DividiTesto(testo, n);
        SCOPED_TRACE(testing::Message() << "n " << n << " text " << testo.toStdString());
        EXPECT_GE(righe.size(), (testo.size() + n - 1) / n);
        // Put back together, the lines are the text with one blank after its last word.
        EXPECT_EQ(righe.join(QString()), testo + u' ');
        for (const QString &riga : righe) {
            // At most n characters; a single word of exactly n carries its blank as the n+1st.
            const bool parolaIntera =
                riga.size() == n + 1 && riga.endsWith(u' ') && !riga.chopped(1).contains(u' ');
            EXPECT_TRUE(riga.size() <= n || parolaIntera) << riga.toStdString();
        }
    }
}
