#pragma once

#include "pdf/FontMetrics.h"
#include "pdf/pdfformat.h"

#include <QAnyStringView>
#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QTemporaryFile;

// A registered form object: its resource name and the pages it is drawn on by itself.
struct FormObject {
    QByteArray Name;
    int PageBits = 0; // 2 even pages, 4 odd pages, 8 (with 4) not on page 1; 7 every page
};

// Writes one PDF 1.3 document from front to back: set the properties, InitPDFFile, load fonts and
// images, pages (and form objects between them), ClosePDFFile. Lengths are in the unit ScaleMode
// names (0 points, 1 inches, 2 millimetres, 3 centimetres), the origin at the bottom left of the page.
//
// The document is written under a temporary name beside the target and renamed over it by
// ClosePDFFile, so a viewer never sees half a file and a failed write leaves nothing behind. The
// temporary file is locked until it is in place, so that a file of that name nobody holds locked is
// known for one left by a writer killed before it was done.
// Where a member of the original class wrote a value back into the caller's variable, it returns it.
class clsPDFWriter
{
public:
    clsPDFWriter();
    ~clsPDFWriter();
    clsPDFWriter(const clsPDFWriter &) = delete;
    clsPDFWriter &operator=(const clsPDFWriter &) = delete;

    // What the temporary name adds to the target's name; the six X stand for six letters or digits. A
    // name no user gives a file, so that the start's clean-up of unfinished prints takes no file of theirs.
    static constexpr char16_t TemporarySuffix[] = u".fiscoro-XXXXXX";

    // Document properties; lengths convert with the ScaleMode in force when they are set.
    void EncodeASCII85(bool vData) { s.EncodeASCII85 = vData; }
    void Margin(float vData) { s.Margin = ToPoints(vData); }
    void PaperWidth(float vData);
    void PaperHeight(float vData);
    int Pages() const { return s.Pages; }
    void ScaleMode(int New_ScaleMode)
    {
        s.ScaleMode = New_ScaleMode;
        m_points = {};
    }
    void PaperSize(int New_PaperSize);
    void Orientation(int NewOrientation) { s.Orientation = NewOrientation; }
    void Title(const QString &New_Title) { s.Title = New_Title; }

    // Opens the file and writes the header, information and catalogue. An empty name makes one in
    // the program folder ("~" and a hex number from the clock) and writes it back. False when the
    // file cannot be created; errorString() says why.
    bool InitPDFFile(QString &strFileName);
    bool InitPDFFile(const QString &strFileName = QString());
    // Writes resources, page tree, cross-reference table and trailer and puts the file in place.
    // False, with no file left behind, when any write of the document failed.
    bool ClosePDFFile();
    int BeginPage();
    void EndPage();

    // Text state and text.
    void SetWordSpacing(float W);
    void SetCharSpacing(float W);
    void SetTextHorizontalScaling(float W);
    void SetTextRenderingMode(float W);
    // Align 0 starts at x, 1 ends at x, 2 centres on x; Rotate turns counter-clockwise in degrees.
    // Returns the x the text starts at.
    float DrawText(float x, float y, QStringView strTemp, QAnyStringView FontName, float Fontsize,
                   int Align = 0, float Rotate = 0);

    // Colours: -255 to 0 a grey level (0 black), above 0 a colour with red in the lowest byte.
    void SetColorStroke(int rgb);
    void SetColorFill(int rgb);

    // Line style.
    void SetDash(float dash_on, float dash_off = 0);
    void SetLineWidth(float W);
    void SetLineCap(int W);
    void SetLineJoin(int W);
    void SetMiterLimit(float W);

    // Paths. Options are bits: 1 stroke, 2 close, 4 fill; 0 leaves the path open for the next call.
    void MoveTo(float x, float y);
    void LineTo(float x, float y, int Options = 1);
    // Returns the corner radius used (no more than half the width or height).
    float Rectangle(float x, float y, float xdim, float ydim, int Options = 1, float Ray = 0);
    void Curve(float x1, float y1, float X2, float Y2, float X3, float Y3, int Options = 1);
    void DrawCircle(float x, float y, float Ray, int Options = 1);
    // Polyline along an ellipse from StartAngle to EndAngle in steps of Quality degrees. Returns
    // whether it was drawn as a pie slice (always when filled).
    bool Arc(float x, float y, float Ray, float StartAngle = 0, float EndAngle = 360, float Ratio = 1,
             bool Pie = false, float Rotate = 0, int Quality = 1, int Options = 1);

    // Images, loaded before the first page. False (nothing written, the name not registered) for a
    // file or array that cannot be used; errorString() says why.
    bool LoadImgFromBMPFile(const QString &Name, const QString &FileName, int ColorSpace = 0);
    bool LoadImgFromArray(const QString &Name, const QByteArray &ImgBuf, const QByteArray &ImgColor,
                          int ImgWidth, int ImgHeight, int ImgBPP, int ColorSpace = 0);
    // Top-left corner at (DestX, DestY). The image may be loaded later, up to the close; one that
    // never is draws nothing.
    void DrawImg(const QString &Name, float DestX, float DestY, float ImgWidth, float ImgHeight);

    // Fonts, declared before the first page. BaseFont comes back without blanks (LoadFont also
    // upper-cases it). LoadFont refuses a style outside 0 to 3 and declares nothing.
    void LoadFontStandard(const QString &Name, QString &BaseFont, int Options = 0);
    void LoadFontStandard(const QString &Name, const QString &BaseFont, int Options = 0);
    bool LoadFont(const QString &Name, QString &BaseFont, int Options = 0);
    bool LoadFont(const QString &Name, const QString &BaseFont, int Options = 0);

    // Form objects, started between pages.
    void StartObject(const QString &Name, int Options = 0);
    void EndObject();
    void DrawObject(const QString &Name);

    // Width of a text in a font declared with LoadFont, in the ScaleMode unit; 0 for other fonts.
    float Length(QStringView Phrase, QAnyStringView FontName, float Fontsize) const;

    // Our own infrastructure: where the time of the creation date and of made-up names comes from,
    // the folder made-up names go into, and why the last operation failed.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    void setProgramFolder(const QString &folder) { m_programFolder = folder; }
    QString errorString() const { return m_error; }
    // When the failure was a system call on a file: the system's error number and that file (so
    // the caller can say the cause in the user's language); 0 otherwise.
    int errorNumber() const { return m_errorNumber; }
    QString errorFile() const { return m_errorFile; }

private:
    struct State {
        QString Title = QStringLiteral("(senza titolo)");
        int PaperSize = 0;
        float PaperWidth = 595.2f;
        float PaperHeight = 842;
        int ScaleMode = 0;
        int Orientation = 0;
        int Pages = 0;
        float Margin = 0;
        QString PdfFileName;
        bool EncodeASCII85 = false;
        QByteArray PageRefs;
        QByteArray FontRes;
        QByteArray ImageRes;
        QByteArray FormRes;
        int MaxObj = 0;
        qint64 StreamStart = 0;
        float CharSpacing = 0;
        float WordSpacing = 0;
        float HorizScaling = 100;
        std::vector<qint64> XrefOffsets; // by object number; -1 where none was written
        QList<FormObject> FormObjects;
        QList<FontMetrics> Fonts;
        QList<QPair<QString, int>> FontIndex; // resource name, index into Fonts
        QSet<QByteArray> ImageNames;
        QStringList DrawnImages; // in the order first drawn
    } s;

    int BeginIndirectObj(int n = 0);
    void EndIndirectObj();
    void WriteLine(QByteArrayView text);
    void WriteLine(std::initializer_list<QByteArrayView> parts);
    float ToPoints(float v) const;
    float FromPoints(float v) const;
    NumText pt(float v) const;
    NumText number(float v) const;
    void PaintPath(int Options);
    void DrawAutoObjects();
    void endStream();
    void writeFontDictionary(const QByteArray &name, int n);
    void flush();
    void setError(const QString &why);
    void setFileError(const QString &file, int errorNumber, const QString &why);
    float measure(std::string_view phrase, const FontMetrics &font, float Fontsize) const;
    const FontMetrics *findFont(QAnyStringView FontName) const;
    void appendNumber(NumText number);
    void appendName(QAnyStringView name);
    // The font and size DrawText was last given, the font by its Latin-1 name as given: its metrics
    // and the start of a text object naming them. A report names the same font on every line.
    struct LastFont {
        bool valid = false;
        std::string key;
        quint32 sizeBits = 0;
        std::string head;
        const FontMetrics *font = nullptr;
    };
    const LastFont &lastFont(QAnyStringView FontName, float Fontsize);

    std::unique_ptr<QTemporaryFile> m_file;
    std::string m_buffer; // what is written but not yet handed to the file
    std::string m_text;   // the bytes of the text DrawText is writing, kept to reuse its room
    // The texts of the numbers written last, by the bits of what they were made from: a page repeats
    // its coordinates and sizes on every line. Sixteen bytes an entry keep a table in the nearest
    // cache; a longer text than the room is made each time.
    struct WrittenNumber {
        quint32 bits = 0;
        quint8 size = 0; // 0 while unused
        char text[11] = {};
    };
    using NumberTable = std::array<WrittenNumber, 256>;
    template <class Make> static NumText cached(NumberTable &table, float v, Make make);
    mutable NumberTable m_numbers{}; // number(v)
    mutable NumberTable m_points{};  // pt(v), for the ScaleMode in force
    LastFont m_lastFont;
    qint64 m_offset = 0;
    QString m_error;
    int m_errorNumber = 0;
    QString m_errorFile;
    bool m_writeFailed = false;
    std::function<QDateTime()> m_clock;
    QString m_programFolder;
};
