// Writes the same 200-page table document, as the archive report prints it, with clsPDFWriter and with
// libharu, and reports both times and their ratio. Both outputs must pass qpdf --check.

#include "bench/esecuzione.h"
#include "pdf/clsPDFWriter.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <hpdf.h>
#include <string>

namespace
{

// Each page holds a table of 46 rows, 46 × 0.55 = 25.3 cm tall, so it runs from Top at 27.5 cm
// down to 2.2 cm.
constexpr int PageCount = 200;
constexpr int RowCount = 46;
constexpr float FontSize = 8;

// One folder for the whole run, so the last file each benchmark writes is still there when main
// hands it to qpdf after the benchmarks end.
QTemporaryDir &outputDir()
{
    static QTemporaryDir dir;
    return dir;
}

QString outputPath(const char *name)
{
    return outputDir().filePath(QString::fromLatin1(name));
}

// One row of the table: four text cells and two right-aligned amounts, in centimetres from the left.
struct Row {
    QString name, place, year, kind, due, paid;
};

// n numbers rows across pages: page 2, row 5 gives n = 97, so name 0, place 4, year 1994, "Altri
// fabbricati" (97 % 3 is 1), due "197,97", paid "147,97".
Row rowText(int page, int row)
{
    const int n = page * RowCount + row;
    return {QStringLiteral("CONTRIBUENTE %1 ROSSI MARIO").arg(n % 97),
            QStringLiteral("COMUNE DI SAN GIORGIO %1").arg(n % 31),
            QString::number(1993 + n % 16),
            n % 3 == 0 ? QStringLiteral("Abitazione principale") : QStringLiteral("Altri fabbricati"),
            QStringLiteral("%1,%2").arg(100 + n % 900).arg(n % 100, 2, 10, QLatin1Char('0')),
            QStringLiteral("%1,%2").arg(50 + n % 450).arg(n % 100, 2, 10, QLatin1Char('0'))};
}

// Columns are the x positions of the table's six vertical lines; Left and Right bound each
// horizontal rule, and each y is measured up from the page's bottom edge.
constexpr float Top = 27.5f, RowHeight = 0.55f, Left = 1, Right = 20;
constexpr float Columns[] = {1, 6.2f, 10.6f, 11.8f, 16.2f, 20};

// Each page gets the six column lines first, then for each row its six texts set 0.15 cm above the
// row's lower rule, and then that rule. A failed close counts as a failed check, so the program
// ends with 1.
void writeOurs(const QString &path)
{
    clsPDFWriter w;
    w.Title(QStringLiteral("Archivio ICI"));
    w.ScaleMode(3);
    w.PaperSize(0);
    w.InitPDFFile(path);
    w.LoadFont(QStringLiteral("Fnt1"), QStringLiteral("Arial"), 0);
    for (int page = 0; page < PageCount; ++page) {
        w.BeginPage();
        w.SetLineWidth(0.01f);
        for (float x : Columns) {
            w.MoveTo(x, Top);
            w.LineTo(x, Top - RowCount * RowHeight);
        }
        for (int row = 0; row < RowCount; ++row) {
            const Row r = rowText(page, row);
            const float y = Top - (row + 1) * RowHeight;
            const float text = y + 0.15f;
            w.DrawText(1.1f, text, r.name, QStringLiteral("Fnt1"), FontSize);
            w.DrawText(6.3f, text, r.place, QStringLiteral("Fnt1"), FontSize);
            w.DrawText(10.7f, text, r.year, QStringLiteral("Fnt1"), FontSize);
            w.DrawText(11.9f, text, r.kind, QStringLiteral("Fnt1"), FontSize);
            w.DrawText(18, text, r.due, QStringLiteral("Fnt1"), FontSize, 1);
            w.DrawText(19.9f, text, r.paid, QStringLiteral("Fnt1"), FontSize, 1);
            w.MoveTo(Left, y);
            w.LineTo(Right, y);
        }
        w.EndPage();
    }
    if (!w.ClosePDFFile())
        bench::guasto("%s\n", qPrintable(w.errorString()));
}

// libharu calls this on each error; the write carries on, and the failed check makes the program
// end with 1.
void libharuError(HPDF_STATUS error, HPDF_STATUS detail, void *)
{
    bench::guasto("libharu error %04X, %u\n", unsigned(error), unsigned(detail));
}

void writeLibharu(const QString &path)
{
    HPDF_Doc pdf = HPDF_New(libharuError, nullptr);
    HPDF_SetCompressionMode(pdf, HPDF_COMP_NONE);
    HPDF_Font font = HPDF_GetFont(pdf, "Helvetica", "WinAnsiEncoding");
    // Centimetres to points, 72 per 2.54 cm: Top 27.5 cm is about 779.5 pt.
    const auto pt = [](float cm) { return cm * 72 / 2.54f; };
    const auto show = [&](HPDF_Page page, float x, float y, const QString &text, bool right) {
        const QByteArray bytes = text.toLatin1();
        float at = pt(x);
        // HPDF_Page_TextWidth measures with the page's current font, which each new page gets
        // before its first text.
        if (right)
            at -= HPDF_Page_TextWidth(page, bytes.constData());
        HPDF_Page_BeginText(page);
        HPDF_Page_SetFontAndSize(page, font, FontSize);
        HPDF_Page_TextOut(page, at, pt(y), bytes.constData());
        HPDF_Page_EndText(page);
    };
    for (int p = 0; p < PageCount; ++p) {
        HPDF_Page page = HPDF_AddPage(pdf);
        HPDF_Page_SetSize(page, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
        HPDF_Page_SetFontAndSize(page, font, FontSize);
        HPDF_Page_SetLineWidth(page, pt(0.01f));
        // Every line is stroked as its own path.
        for (float x : Columns) {
            HPDF_Page_MoveTo(page, pt(x), pt(Top));
            HPDF_Page_LineTo(page, pt(x), pt(Top - RowCount * RowHeight));
            HPDF_Page_Stroke(page);
        }
        for (int row = 0; row < RowCount; ++row) {
            const Row r = rowText(p, row);
            const float y = Top - (row + 1) * RowHeight;
            const float text = y + 0.15f;
            show(page, 1.1f, text, r.name, false);
            show(page, 6.3f, text, r.place, false);
            show(page, 10.7f, text, r.year, false);
            show(page, 11.9f, text, r.kind, false);
            show(page, 18, text, r.due, true);
            show(page, 19.9f, text, r.paid, true);
            HPDF_Page_MoveTo(page, pt(Left), pt(y));
            HPDF_Page_LineTo(page, pt(Right), pt(y));
            HPDF_Page_Stroke(page);
        }
    }
    HPDF_SaveToFile(pdf, QFile::encodeName(path).constData());
    HPDF_Free(pdf);
}

// Each iteration writes the same file again; only the last one's output is checked with qpdf.
void BM_Ours(benchmark::State &state)
{
    for (auto _ : state)
        writeOurs(outputPath("ours.pdf"));
}
// Each benchmark runs for at least two seconds, however few iterations that takes.
BENCHMARK(BM_Ours)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Libharu(benchmark::State &state)
{
    for (auto _ : state)
        writeLibharu(outputPath("libharu.pdf"));
}
BENCHMARK(BM_Libharu)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Keeps the time per iteration of each benchmark for the figures.
class FigureReporter : public benchmark::ConsoleReporter
{
public:
    double ours = 0, libharu = 0;
    // Benchmarks whose names start with "BM_Ours" go to ours and every other one to libharu, in
    // the milliseconds the benchmarks report in. A figure stays 0 when its benchmark was filtered
    // out. The console output is still printed.
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            const std::string name = run.benchmark_name();
            (name.rfind("BM_Ours", 0) == 0 ? ours : libharu) = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// True only when qpdf ends normally with exit code 0 within two minutes.
bool passesQpdf(const QString &path)
{
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
    qpdf.waitForFinished(120000);
    return qpdf.exitStatus() == QProcess::NormalExit && qpdf.exitCode() == 0;
}

} // namespace

// The benchmarks run first, so both files exist before they are checked.
int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const bool oursValid = passesQpdf(outputPath("ours.pdf"));
    const bool libharuValid = passesQpdf(outputPath("libharu.pdf"));
    std::printf("qpdf --check: ours %s, libharu %s\n", oursValid ? "ok" : "FAILED",
                libharuValid ? "ok" : "FAILED");
    const double ours = reporter.ours, libharu = reporter.libharu;
    std::printf("figure pdf-200p-ours: %.1f ms\n", ours);
    std::printf("figure pdf-200p-libharu: %.1f ms\n", libharu);
    // The ratio is ours over libharu: 30 ms against 20 ms prints 1.500. It prints 0 when no
    // libharu time was kept.
    std::printf("figure pdf-vs-libharu: %.3f\n", libharu > 0 ? ours / libharu : 0.0);
    // A failed qpdf check ends the program with 1 even when every other check passed.
    return oursValid && libharuValid ? bench::esito() : 1;
}
