#include "shell/report_frame.h"

#include "core/esitopdf.h"
#include "platform/dates.h"

namespace shell
{

namespace
{

// The year of the program's first release, as its version information gives it.
constexpr int PrimoAnnoProgramma = 2026;

constexpr double MargineSinistro = 1.5;
constexpr double MargineDestro = 19.5;
constexpr double LineaPiede = 1.0;
constexpr double FinePagina = 19.0; // where "pag. N" ends
constexpr double SpessoreRegola = 0.01;

} // namespace

QString RigaDiritti(int annoStampa)
{
    QString anni = QString::number(annoStampa);
    if (annoStampa > PrimoAnnoProgramma)
        anni = QString::number(PrimoAnnoProgramma) + u'-' + anni;
    return QStringLiteral("Fiscoro © ") + anni;
}

QString ConPercento(const QString &quota)
{
    return quota.endsWith(u'%') ? quota : quota + u'%';
}

FoglioReport::FoglioReport(const QString &titoloDocumento, Fnt4 fnt4, const DestinazioneReport &destinazione)
    : m_destinazione(destinazione)
{
    m_pdf.setClock([momento = destinazione.momento] { return momento; });
    m_pdf.Title(titoloDocumento);
    m_pdf.ScaleMode(3);
    m_pdf.PaperSize(0);
    m_pdf.Margin(0);
    m_pdf.Orientation(0);
    // A file that cannot be created shows in chiudi: the drawing goes on into the void meanwhile.
    m_pdf.InitPDFFile(destinazione.percorso);
    m_pdf.LoadFont(QStringLiteral("Fnt1"), QStringLiteral("Arial"), 0);
    m_pdf.LoadFont(QStringLiteral("Fnt2"), QStringLiteral("Arial"), 1);
    m_pdf.LoadFont(QStringLiteral("Fnt3"), QStringLiteral("Arial"), 2);
    if (fnt4 == Fnt4::CourierStandard)
        m_pdf.LoadFontStandard(QStringLiteral("Fnt4"), QStringLiteral("Courier New"), 3);
    else
        m_pdf.LoadFont(QStringLiteral("Fnt4"), QStringLiteral("Arial"), 3);
    m_pdf.LoadFont(QStringLiteral("Fnt5"), QStringLiteral("Verdana"), 0);
    m_pdf.LoadFont(QStringLiteral("Fnt6"), QStringLiteral("Verdana"), 1);
}

void FoglioReport::nuovaPagina(bool conPiede)
{
    m_pdf.BeginPage();
    if (!conPiede)
        return;
    testo(FinePagina, LineaPiede, QStringLiteral("pag. ") + QString::number(m_pdf.Pages()), "Fnt1", 8, 1);
    m_pdf.DrawObject(QStringLiteral("Footers"));
    rigaDiritti();
}

void FoglioReport::rigaDiritti()
{
    testo(MargineSinistro, LineaPiede, RigaDiritti(m_destinazione.momento.date().year()), "Fnt1", 8);
}

void FoglioReport::intestazione(const QString &titolo, double yTitolo, bool conData, double yRegola)
{
    testo(MargineSinistro, yTitolo, titolo, "Fnt2", 14);
    if (conData)
        testo(15.0, 27.0, platform::longDate(m_destinazione.momento.date()), "Fnt3", 10);
    if (yRegola != 0)
        regola(yRegola);
}

void FoglioReport::regola(double y)
{
    m_pdf.SetLineWidth(float(SpessoreRegola));
    m_pdf.MoveTo(float(MargineSinistro), float(y));
    m_pdf.LineTo(float(MargineDestro), float(y), 1);
}

platform::FileStatus FoglioReport::chiudi(Footers footers)
{
    m_pdf.EndPage();
    if (footers != Footers::Nessuno) {
        m_pdf.StartObject(QStringLiteral("Footers"), 7);
        // "di M" starts one blank after the end of "pag. N", so that two numbers of several digits do
        // not run into each other; with one digit each it ends at 19.5 within a few tenths of a mm.
        if (footers == Footers::Totale)
            testo(FinePagina + m_pdf.Length(QStringLiteral(" "), QStringLiteral("Fnt1"), 8), LineaPiede,
                  QStringLiteral("di ") + QString::number(m_pdf.Pages()), "Fnt1", 8);
        m_pdf.EndObject();
    }
    if (!m_pdf.ClosePDFFile())
        return core::EsitoPdf(m_pdf);
    return {};
}

} // namespace shell
