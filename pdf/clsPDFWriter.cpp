#include "pdf/clsPDFWriter.h"

#include "pdf/bitmap.h"
#include "pdf/pdfformat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryFile>
#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <type_traits>

#ifdef __linux__
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace
{

constexpr qsizetype FlushSize = 64 * 1024;
// The degree-to-radian factor of the original, held as a 32-bit float; angles follow its rounding.
const float Degree = float(3.141592 / 180);
// Stored in the information dictionary; the creator keeps its two blanks.
const char Author[] = "Ombrelux";
const char Creator[] = "clsPDFWriter";
const char Producer[] = "Fiscoro PDF writer";

NumText num(qint64 v)
{
    return IntegerText(v);
}

// An entry of the font, image or form resources: the name, its object and a lone CR.
QByteArray resourceEntry(const QByteArray &name, int n)
{
    return "/" + name + " " + QByteArrayView(num(n)).toByteArray() + " 0 R \r";
}

// Puts the finished document in the target's place: 0, or the system's error number. A file already
// there is swapped with the document and then removed, rather than renamed over: ext4 starts writing
// a file renamed over another to disk before the rename returns, which costs a report of thousands of
// pages nearly as much as all of its writing, and a print-out made again on demand need not be on
// disk before a viewer opens it.
// Either way the target always holds a whole document, the old or the new.
int putInPlace(const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(from), target = QFile::encodeName(to);
#if defined(__linux__) && defined(RENAME_EXCHANGE)
    struct stat old;
    if (::lstat(target.constData(), &old) == 0 && S_ISREG(old.st_mode) &&
        ::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_EXCHANGE) == 0) {
        // Gone already: another copy's start-up clean-up took the earlier document for a leftover.
        if (::unlink(source.constData()) == 0 || errno == ENOENT)
            return 0;
        // Something other than a file took the target's place meanwhile: it goes back, and the
        // rename below says what stands in the way.
        ::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_EXCHANGE);
    }
#endif
    return std::rename(source.constData(), target.constData()) == 0 ? 0 : errno;
}

// Locks the document's temporary file until the document is in place: the start-up clean-up of another
// running copy removes only such files it can lock. The system makes the file without a name where it
// can, and it gets one only to be renamed (a print killed before then leaves nothing); one that had a
// name may have been taken between its creation and the lock, by such a clean-up: false, and another
// is made.
bool lockTemporary(QTemporaryFile &file)
{
#ifdef __linux__
    if (::flock(file.handle(), LOCK_EX | LOCK_NB) != 0)
        return errno != EWOULDBLOCK && errno != EINTR; // no locks on this file system: nothing to keep
    if (!file.exists())
        return true; // no name yet, which fileName() would give it
    struct stat held, named;
    return ::fstat(file.handle(), &held) == 0 &&
           ::lstat(QFile::encodeName(file.fileName()).constData(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
#else
    Q_UNUSED(file);
    return true;
#endif
}

} // namespace

clsPDFWriter::clsPDFWriter() : m_clock([] { return QDateTime::currentDateTime(); }) {}

// An unfinished document is dropped: its temporary file goes, the target stays as it was.
clsPDFWriter::~clsPDFWriter() = default;

// ---- properties and units ----

void clsPDFWriter::PaperWidth(float vData)
{
    s.PaperSize = 255;
    s.PaperWidth = ToPoints(vData);
}

void clsPDFWriter::PaperHeight(float vData)
{
    s.PaperSize = 255;
    s.PaperHeight = ToPoints(vData);
}

void clsPDFWriter::PaperSize(int New_PaperSize)
{
    static const float sizes[4][2] = {{595.2f, 842}, {842, 1190.5f}, {612, 792}, {612, 864}};
    s.PaperSize = New_PaperSize;
    if (New_PaperSize >= 0 && New_PaperSize <= 3) {
        s.PaperWidth = sizes[New_PaperSize][0];
        s.PaperHeight = sizes[New_PaperSize][1];
    }
}

float clsPDFWriter::ToPoints(float v) const
{
    switch (s.ScaleMode) {
    case 0:
        return v;
    case 1:
        return float(double(v) * 72);
    case 2:
        return float(double(v) * 72 / 25.4);
    case 3:
        return float(double(v) * 72 / 2.54);
    default:
        return 0;
    }
}

float clsPDFWriter::FromPoints(float v) const
{
    switch (s.ScaleMode) {
    case 0:
        return v;
    case 1:
        return float(double(v) / 72);
    case 2:
        return float(double(v) / 72 * 25.4);
    case 3:
        return float(double(v) / 72 * 2.54);
    default:
        return 0;
    }
}

NumText clsPDFWriter::pt(float v) const
{
    // Kept by the length in the document's unit: a page repeats its coordinates on every line.
    return cached(m_points, v, [this](float length) { return number(ToPoints(length)); });
}

NumText clsPDFWriter::number(float v) const
{
    return cached(m_numbers, v, [](float value) { return NumberText(value); });
}

template <class Make> NumText clsPDFWriter::cached(NumberTable &table, float v, Make make)
{
    const auto bits = std::bit_cast<quint32>(v);
    WrittenNumber &written = table[(bits * 0x9E3779B1u) >> 24];
    NumText text;
    if (written.size != 0 && written.bits == bits) {
        std::memcpy(text.text, written.text, sizeof written.text);
        text.size = written.size;
        return text;
    }
    text = make(v);
    if (size_t(text.size) <= sizeof written.text) {
        written.bits = bits;
        written.size = quint8(text.size);
        std::memcpy(written.text, text.text, size_t(text.size));
    }
    return text;
}

// ---- low-level output ----

void clsPDFWriter::setError(const QString &why)
{
    if (m_error.isEmpty())
        m_error = why;
}

void clsPDFWriter::setFileError(const QString &file, int errorNumber, const QString &why)
{
    if (!m_error.isEmpty())
        return;
    m_error = why;
    m_errorNumber = errorNumber;
    m_errorFile = file;
}

void clsPDFWriter::flush()
{
    if (m_file && !m_buffer.empty() && !m_writeFailed &&
        m_file->write(m_buffer.data(), qint64(m_buffer.size())) != qint64(m_buffer.size())) {
        const int errorNumber = errno;
        m_writeFailed = true;
        setFileError(
            s.PdfFileName, errorNumber,
            QStringLiteral("Impossibile scrivere il file %1: %2").arg(s.PdfFileName, m_file->errorString()));
    }
    m_buffer.clear();
}

void clsPDFWriter::WriteLine(QByteArrayView text)
{
    WriteLine({text});
}

void clsPDFWriter::WriteLine(std::initializer_list<QByteArrayView> parts)
{
    for (QByteArrayView part : parts) {
        m_buffer.append(part.data(), size_t(part.size()));
        m_offset += part.size();
    }
    m_buffer.append("\r\n", 2);
    m_offset += 2;
    if (m_buffer.size() >= size_t(FlushSize))
        flush();
}

int clsPDFWriter::BeginIndirectObj(int n)
{
    if (n == 0)
        n = s.MaxObj + 1;
    if (n > s.MaxObj)
        s.MaxObj = n;
    if (qsizetype(s.XrefOffsets.size()) <= n)
        s.XrefOffsets.resize(n + 1, -1);
    s.XrefOffsets[n] = m_offset;
    WriteLine({num(n), " 0 obj"});
    return n;
}

void clsPDFWriter::EndIndirectObj()
{
    WriteLine("endobj");
}

// ---- document and pages ----

bool clsPDFWriter::InitPDFFile(const QString &strFileName)
{
    QString name = strFileName;
    return InitPDFFile(name);
}

bool clsPDFWriter::InitPDFFile(QString &strFileName)
{
    m_file.reset();
    m_buffer.clear();
    m_buffer.reserve(FlushSize + 4096);
    m_offset = 0;
    m_writeFailed = false;
    m_error.clear();

    const QDateTime now = m_clock();
    if (strFileName.isEmpty()) {
        const QString digits = QString::number(now.date().day()) +
                               now.time().toString(QStringLiteral("hhmmss")) +
                               QString::number(QRandomGenerator::global()->bounded(10));
        const QString folder =
            m_programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : m_programFolder;
        strFileName =
            QDir(folder).filePath(QStringLiteral("~") + QString::number(digits.toULongLong(), 16).toUpper() +
                                  QStringLiteral(".pdf"));
    }
    s.PdfFileName = strFileName;
    // Written beside the target under a temporary name, and renamed over it once complete. The
    // document is a print-out made again on demand, so it is not forced to disk before the rename.
    for (;;) {
        m_file = std::make_unique<QTemporaryFile>(QFileInfo(strFileName).absoluteFilePath() +
                                                  QString::fromUtf16(TemporarySuffix));
        if (!m_file->open()) {
            const int errorNumber = errno;
            setFileError(
                strFileName, errorNumber,
                QStringLiteral("Impossibile creare il file %1: %2").arg(strFileName, m_file->errorString()));
            m_file.reset();
            break;
        }
        if (lockTemporary(*m_file))
            break;
    }

    WriteLine("%PDF-1.3");
    s.MaxObj = 0;
    BeginIndirectObj(1);
    const QByteArray date = now.toString(QStringLiteral("yyyyMMddhhmmss")).toLatin1();
    WriteLine({"<<\r/Title (", EscapeText(ToWinAnsi(s.Title)), ")\r/Author (", EscapeText(Author),
               ")\r/Creator  (", EscapeText(Creator), ")\r/Producer (", EscapeText(Producer),
               ")\r/CreationDate (D:", date, "+01'00')\r>>"});
    EndIndirectObj();
    BeginIndirectObj(2);
    WriteLine({"<<\r/Type /Catalog\r/Pages 3 0 R\r/PageLayout /OneColumn\r/PageMode /UseNone\r/Lang (it) \r",
               "/ViewerPreferences << /HideToolbar false /DisplayDocTitle true /HideWindowUI false >>\r>>"});
    EndIndirectObj();
    s.MaxObj = 4;
    return m_file != nullptr;
}

int clsPDFWriter::BeginPage()
{
    s.Pages += 1;
    const int n = BeginIndirectObj();
    WriteLine({"<<\r/Type /Page\r/Parent 3 0 R\r/Contents ", num(n + 1), " 0 R\r>>"});
    EndIndirectObj();
    s.PageRefs += QByteArrayView(num(n)).toByteArray() + " 0 R ";
    BeginIndirectObj(n + 1);
    WriteLine({"<< /Length ", num(n + 2), " 0 R >>\rstream"});
    s.StreamStart = m_offset;
    DrawAutoObjects();
    s.CharSpacing = 0;
    s.WordSpacing = 0;
    s.HorizScaling = 100;
    return s.Pages;
}

void clsPDFWriter::endStream()
{
    const qint64 length = m_offset - s.StreamStart;
    WriteLine("endstream");
    EndIndirectObj();
    BeginIndirectObj();
    WriteLine(num(length));
    EndIndirectObj();
}

void clsPDFWriter::EndPage()
{
    endStream();
}

bool clsPDFWriter::ClosePDFFile()
{
    // An image drawn but never loaded (its file could not be read) shows nothing: an empty form
    // stands in for it, so that no page names a resource the file lacks.
    for (const QString &name : std::as_const(s.DrawnImages)) {
        const QByteArray resource = ToWinAnsi(name);
        const bool formNamed = std::any_of(s.FormObjects.begin(), s.FormObjects.end(),
                                           [&](const FormObject &form) { return form.Name == resource; });
        if (!s.ImageNames.contains(resource) && !formNamed) {
            StartObject(name);
            EndObject();
        }
    }

    BeginIndirectObj(4);
    QByteArray resources = "<<\r";
    if (!s.FontRes.isEmpty())
        resources += "/Font <<\r" + s.FontRes + ">>\r";
    resources += "/ProcSet [/PDF /Text";
    if (!s.ImageRes.isEmpty())
        resources += " /ImageB /ImageC /ImageI";
    resources += " ]\r";
    if (!s.ImageRes.isEmpty() || !s.FormRes.isEmpty())
        resources += "/XObject <<\r" + s.ImageRes + "\r" + s.FormRes + ">>\r";
    resources += ">>";
    WriteLine(resources);
    EndIndirectObj();

    BeginIndirectObj(3);
    WriteLine({"<<\r/Type /Pages\r/Count ", num(s.Pages), "\r/MediaBox [0 0 ", NumberText(s.PaperWidth), " ",
               NumberText(s.PaperHeight), "]\r/CropBox [", NumberText(s.Margin), " ", NumberText(s.Margin),
               " ", NumberText(s.PaperWidth - s.Margin), " ", NumberText(s.PaperHeight - s.Margin), "]\r",
               s.Orientation == 1 ? "/Rotate 90" : "", "\r/Kids [", s.PageRefs, " ]\r/Resources 4 0 R\r>>"});
    EndIndirectObj();

    const qint64 xref = m_offset;
    WriteLine("xref");
    WriteLine({"0 ", num(s.MaxObj + 1)});
    WriteLine("0000000000 65535 f");
    for (int k = 1; k <= s.MaxObj; ++k) {
        const qint64 at = k < qsizetype(s.XrefOffsets.size()) ? s.XrefOffsets[k] : -1;
        if (at < 0)
            WriteLine("0000000000 65535 f"); // a number that was never written stays free
        else
            WriteLine({QByteArray::number(at).rightJustified(10, '0'), " 00000 n"});
    }
    WriteLine({"trailer\r<<\r/Size ", num(s.MaxObj + 1), "\r/Info 1 0 R\r/Root 2 0 R\r>>"});
    WriteLine({"startxref\r", num(xref)});
    WriteLine("%%EOF\r");
    flush();

    if (!m_file) {
        setError(QStringLiteral("Nessun file PDF aperto"));
        return false;
    }
    std::unique_ptr<QTemporaryFile> file = std::move(m_file);
    if (m_writeFailed)
        return false;
    file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                         QFileDevice::ReadOther);
    const bool flushed = file->flush();
    const int flushError = errno;
    // In place while still open, so that its lock lasts until then.
    const int errorNumber = flushed ? putInPlace(file->fileName(), s.PdfFileName) : flushError;
    if (errorNumber == 0)
        file->setAutoRemove(false);
    file->close();
    if (!flushed || errorNumber != 0) {
        setFileError(s.PdfFileName, errorNumber,
                     QStringLiteral("Impossibile scrivere il file %1: %2")
                         .arg(s.PdfFileName, flushed ? QString::fromLocal8Bit(std::strerror(errorNumber))
                                                     : file->errorString()));
        return false;
    }
    return true;
}

// ---- text ----

void clsPDFWriter::SetWordSpacing(float W)
{
    WriteLine({NumberText(W), " Tw"});
    s.WordSpacing = W;
}

void clsPDFWriter::SetCharSpacing(float W)
{
    WriteLine({NumberText(W), " Tc"});
    s.CharSpacing = W;
}

void clsPDFWriter::SetTextHorizontalScaling(float W)
{
    WriteLine({NumberText(W), " Tz"});
    s.HorizScaling = W;
}

void clsPDFWriter::SetTextRenderingMode(float W)
{
    if (W >= 0 && W <= 2)
        WriteLine({NumberText(W), " Tr"});
}

// The hottest path of a long report: the lines go straight into the buffer, with no temporaries.
float clsPDFWriter::DrawText(float x, float y, QStringView strTemp, QAnyStringView FontName, float Fontsize,
                             int Align, float Rotate)
{
    m_text.clear();
    AppendWinAnsi(m_text, strTemp);
    const LastFont &last = lastFont(FontName, Fontsize);
    if (Align == 1 || Align == 2) {
        const float width = last.font ? measure(m_text, *last.font, Fontsize) : 0;
        x = Align == 1 ? x - width : x - width / 2;
    }
    const size_t before = m_buffer.size();
    m_buffer.append(last.head);
    if (Rotate != 0) {
        const float a = Rotate * Degree;
        const float c = std::cos(a), sn = std::sin(a);
        for (const NumText &n : {NumberText(c), NumberText(sn), NumberText(-sn), NumberText(c), pt(x)}) {
            appendNumber(n);
            m_buffer.push_back(' ');
        }
        appendNumber(pt(y));
        m_buffer.append(" Tm\r\n(", 6);
        AppendEscaped(m_buffer, m_text);
    } else {
        // The rest of the text object in one stretch: the room for its longest form is made once.
        const NumText px = pt(x), py = pt(y);
        const size_t from = m_buffer.size();
        m_buffer.resize(from + size_t(px.size + py.size) + 2 * m_text.size() + 8);
        char *out = m_buffer.data() + from;
        const auto put = [&out](const char *text, size_t n) {
            std::memcpy(out, text, n);
            out += n;
        };
        put(px.text, size_t(px.size));
        *out++ = ' ';
        put(py.text, size_t(py.size));
        put(" Td\r\n(", 6);
        out = PutEscaped(out, m_text);
        m_buffer.resize(size_t(out - m_buffer.data()));
    }
    m_buffer.append(") Tj\r\nET\r\n", 10);
    m_offset += qint64(m_buffer.size() - before);
    if (m_buffer.size() >= size_t(FlushSize))
        flush();
    return x;
}

void clsPDFWriter::appendNumber(NumText number)
{
    m_buffer.append(number.text, size_t(number.size));
}

const clsPDFWriter::LastFont &clsPDFWriter::lastFont(QAnyStringView FontName, float Fontsize)
{
    // Names given as Latin-1, as the reports give them, are kept; any other is looked up each time.
    const std::string_view key = FontName.visit([](auto v) {
        if constexpr (std::is_same_v<decltype(v), QLatin1StringView>)
            return std::string_view(v.data(), size_t(v.size()));
        return std::string_view();
    });
    const bool latin1 = key.data() != nullptr;
    const auto sizeBits = std::bit_cast<quint32>(Fontsize);
    if (m_lastFont.valid && latin1 && m_lastFont.key == key && m_lastFont.sizeBits == sizeBits)
        return m_lastFont;
    m_lastFont.valid = latin1;
    m_lastFont.key = latin1 ? key : std::string_view();
    m_lastFont.sizeBits = sizeBits;
    m_lastFont.font = findFont(FontName);
    const size_t end = m_buffer.size();
    m_buffer.append("BT\r\n/", 5);
    appendName(FontName);
    m_buffer.push_back(' ');
    appendNumber(number(Fontsize));
    m_buffer.append(" Tf\r\n", 5);
    m_lastFont.head.assign(m_buffer, end);
    m_buffer.resize(end);
    return m_lastFont;
}

void clsPDFWriter::appendName(QAnyStringView name)
{
    name.visit([this](auto v) {
        if constexpr (std::is_same_v<decltype(v), QStringView>) {
            AppendWinAnsi(m_buffer, v);
        } else {
            // Latin-1 bytes and plain-ASCII UTF-8 map byte for byte; other UTF-8 goes through UTF-16.
            const auto *bytes = reinterpret_cast<const unsigned char *>(v.data());
            const bool latin1 = std::is_same_v<decltype(v), QLatin1StringView>;
            if (!latin1 && std::any_of(bytes, bytes + v.size(), [](unsigned char b) { return b >= 0x80; })) {
                AppendWinAnsi(m_buffer, v.toString());
                return;
            }
            for (qsizetype i = 0; i < v.size(); ++i)
                m_buffer.push_back(bytes[i] < 0x80 || bytes[i] >= 0xA0 ? char(bytes[i]) : '?');
        }
    });
}

// ---- colours and line style ----

namespace
{

// The grey or colour operator line of a colour value; empty for values below -255, which name none.
QByteArray colourLine(int rgb, const char *greyOp, const char *rgbOp)
{
    if (rgb >= -255 && rgb <= 0)
        return FormatNum(-rgb / 255.0) + greyOp;
    if (rgb < 0)
        return {};
    const double red = (rgb % 256) / 255.0, green = ((rgb / 256) % 256) / 255.0,
                 blue = ((rgb / 65536) % 256) / 255.0;
    return FormatNum(red) + " " + FormatNum(green) + " " + FormatNum(blue) + rgbOp;
}

} // namespace

void clsPDFWriter::SetColorStroke(int rgb)
{
    const QByteArray line = colourLine(rgb, " G", " RG");
    if (!line.isEmpty())
        WriteLine(line);
}

void clsPDFWriter::SetColorFill(int rgb)
{
    const QByteArray line = colourLine(rgb, " g", " rg");
    if (!line.isEmpty())
        WriteLine(line);
}

void clsPDFWriter::SetDash(float dash_on, float dash_off)
{
    if (dash_on == 0 && dash_off == 0)
        WriteLine("[ ] 0 d");
    else
        WriteLine({"[", pt(dash_on), " ", pt(dash_off), "] 0 d"});
}

void clsPDFWriter::SetLineWidth(float W)
{
    WriteLine({pt(W), " w"});
}

void clsPDFWriter::SetLineCap(int W)
{
    if (W >= 0 && W <= 2)
        WriteLine({num(W), " J"});
}

void clsPDFWriter::SetLineJoin(int W)
{
    if (W >= 0 && W <= 2)
        WriteLine({num(W), " j"});
}

void clsPDFWriter::SetMiterLimit(float W)
{
    if (W >= 1)
        WriteLine({NumberText(W), " M"});
}

// ---- paths ----

void clsPDFWriter::PaintPath(int Options)
{
    switch (Options & 7) {
    case 7:
        WriteLine("b");
        break;
    case 5:
        WriteLine("B");
        break;
    case 4:
    case 6:
        WriteLine("f");
        break;
    case 3:
        WriteLine("h");
        WriteLine("S");
        break;
    case 2:
        WriteLine("h");
        break;
    case 1:
        WriteLine("S");
        break;
    default:
        break;
    }
}

void clsPDFWriter::MoveTo(float x, float y)
{
    WriteLine({pt(x), " ", pt(y), " m"});
}

void clsPDFWriter::LineTo(float x, float y, int Options)
{
    WriteLine({pt(x), " ", pt(y), " l"});
    PaintPath(Options);
}

void clsPDFWriter::Curve(float x1, float y1, float X2, float Y2, float X3, float Y3, int Options)
{
    WriteLine({pt(x1), " ", pt(y1), " ", pt(X2), " ", pt(Y2), " ", pt(X3), " ", pt(Y3), " c"});
    PaintPath(Options);
}

float clsPDFWriter::Rectangle(float x, float y, float xdim, float ydim, int Options, float Ray)
{
    WriteLine("n");
    if (Ray <= 0) {
        WriteLine({pt(x), " ", pt(y), " ", pt(xdim), " ", pt(ydim), " re"});
    } else {
        if (Ray > xdim / 2)
            Ray = xdim / 2;
        if (Ray > ydim / 2)
            Ray = ydim / 2;
        const float k = float(0.55 * Ray);
        const float right = x + xdim, top = y + ydim;
        MoveTo(x + Ray, y);
        LineTo(right - Ray, y, 0);
        Curve(right - Ray + k, y, right, y + Ray - k, right, y + Ray, 0);
        LineTo(right, top - Ray, 0);
        Curve(right, top - Ray + k, right - Ray + k, top, right - Ray, top, 0);
        LineTo(x + Ray, top, 0);
        Curve(x + Ray - k, top, x, top - Ray + k, x, top - Ray, 0);
        LineTo(x, y + Ray, 0);
        Curve(x, y + Ray - k, x + Ray - k, y, x + Ray, y, 0);
    }
    PaintPath(Options);
    return Ray;
}

void clsPDFWriter::DrawCircle(float x, float y, float Ray, int Options)
{
    const float k = float(0.55 * Ray);
    MoveTo(x, y - Ray);
    Curve(x + k, y - Ray, x + Ray, y - k, x + Ray, y, 0);
    Curve(x + Ray, y + k, x + k, y + Ray, x, y + Ray, 0);
    Curve(x - k, y + Ray, x - Ray, y + k, x - Ray, y, 0);
    Curve(x - Ray, y - k, x - k, y - Ray, x, y - Ray, 0);
    PaintPath(Options);
}

bool clsPDFWriter::Arc(float x, float y, float Ray, float StartAngle, float EndAngle, float Ratio, bool Pie,
                       float Rotate, int Quality, int Options)
{
    WriteLine("n");
    MoveTo(x, y);
    if (Options & 4)
        Pie = true;
    const float sr = std::sin(-Degree * Rotate), cr = std::cos(-Degree * Rotate);
    // A step of 0 would never reach the end angle: it takes the default of one degree.
    const int step = Quality == 0 ? 1 : Quality;
    for (float a = StartAngle; step > 0 ? a <= EndAngle : a >= EndAngle;) {
        const float t = Degree * a;
        const float px = Ray * std::cos(t), py = Ratio * Ray * std::sin(t);
        const float u = cr * px + sr * py, v = -px * sr + cr * py;
        if (!Pie && a == StartAngle)
            MoveTo(x + u, y + v);
        LineTo(x + u, y + v, 0);
        const float next = a + float(step);
        if (next == a) // too large an angle for the step to move it
            break;
        a = next;
    }
    if (Pie)
        LineTo(x, y, 0);
    PaintPath(Options);
    return Pie;
}

// ---- images ----

bool clsPDFWriter::LoadImgFromBMPFile(const QString &Name, const QString &FileName, int ColorSpace)
{
    BitmapPixels bmp;
    QString why;
    int errorNumber = 0;
    if (!ReadBMP(FileName, ColorSpace, bmp, &why, &errorNumber)) {
        m_error = QStringLiteral("Immagine %1 non caricata da %2: %3").arg(Name, FileName, why);
        m_errorNumber = errorNumber;
        m_errorFile = FileName;
        return false;
    }
    return LoadImgFromArray(Name, bmp.ImgBuf, bmp.ImgColor, bmp.ImgWidth, bmp.ImgHeight, bmp.ImgBPP,
                            ColorSpace);
}

bool clsPDFWriter::LoadImgFromArray(const QString &Name, const QByteArray &ImgBuf, const QByteArray &ImgColor,
                                    int ImgWidth, int ImgHeight, int ImgBPP, int ColorSpace)
{
    const qint64 perColour = ColorSpace == 0 ? 3 : 1;
    const bool depthOk = ImgBPP == 1 || ImgBPP == 4 || ImgBPP == 8 || ImgBPP == 24;
    const qint64 expectedPixels = ImgBPP == 24 ? qint64(ImgWidth) * ImgHeight * perColour
                                               : (qint64(ImgWidth) * ImgBPP + 7) / 8 * ImgHeight;
    const qint64 expectedColours = ImgBPP <= 8 ? (qint64(1) << ImgBPP) * perColour : ImgColor.size();
    if (!depthOk || ImgWidth <= 0 || ImgHeight <= 0 || ImgBuf.size() != expectedPixels ||
        ImgColor.size() != expectedColours) {
        m_error = QStringLiteral("Immagine %1: dimensioni o profondità di colore non valide").arg(Name);
        return false;
    }

    const QByteArray name = ToWinAnsi(Name);
    const QByteArray cs = ColorSpace == 0 ? "DeviceRGB" : "DeviceGray";
    const int n = BeginIndirectObj();
    WriteLine({"<<\r/Type /XObject\r/Subtype /Image\r/Name /", name, "\r/Width ", num(ImgWidth), "\r/Height ",
               num(ImgHeight), s.EncodeASCII85 ? "\r/Filter /ASCII85Decode" : ""});
    if (ImgBPP == 24)
        WriteLine({"/BitsPerComponent 8\r/ColorSpace /", cs, "\r/Length ", num(n + 1), " 0 R"});
    else
        WriteLine({"/BitsPerComponent ", num(ImgBPP), "\r/ColorSpace [/Indexed /", cs, " ",
                   num((1 << ImgBPP) - 1), " ", num(n + 2), " 0 R]\r/Length ", num(n + 1), " 0 R"});
    const QByteArray data = s.EncodeASCII85 ? ToASCII85(ImgBuf) : ImgBuf;
    WriteLine(">>\rstream");
    WriteLine({data, "\rendstream"});
    EndIndirectObj();
    s.ImageRes += resourceEntry(name, n);
    s.ImageNames.insert(name);

    BeginIndirectObj();
    WriteLine(num(data.size()));
    EndIndirectObj();

    if (ImgBPP <= 8) {
        BeginIndirectObj();
        const QByteArray palette = s.EncodeASCII85 ? ToASCII85(ImgColor) : ImgColor;
        WriteLine({"<<", s.EncodeASCII85 ? "/Filter /ASCII85Decode\r" : "", "/Length ", num(palette.size()),
                   " >>\rstream"});
        WriteLine({palette, "\rendstream"});
        EndIndirectObj();
    }
    return true;
}

void clsPDFWriter::DrawImg(const QString &Name, float DestX, float DestY, float ImgWidth, float ImgHeight)
{
    // The name is resolved through the resources written at close, as a form's is: an image may be
    // loaded after the page that draws it.
    const QByteArray name = ToWinAnsi(Name);
    if (!s.DrawnImages.contains(Name))
        s.DrawnImages.append(Name);
    WriteLine({"q\r", pt(ImgWidth), " ", " 0 0 -", pt(ImgHeight), " ", pt(DestX), " ", pt(DestY), " cm\r/",
               name, " Do\rQ"});
}

// ---- fonts ----

void clsPDFWriter::LoadFontStandard(const QString &Name, const QString &BaseFont, int Options)
{
    QString base = BaseFont;
    LoadFontStandard(Name, base, Options);
}

void clsPDFWriter::LoadFontStandard(const QString &Name, QString &BaseFont, int Options)
{
    BaseFont.remove(QLatin1Char(' '));
    const QByteArray name = ToWinAnsi(Name);
    const int n = BeginIndirectObj();
    WriteLine({"<< /Type /Font /Subtype /Type1 /Name /", name, " /BaseFont /", ToWinAnsi(BaseFont),
               StyleSuffix(Options), " /Encoding /WinAnsiEncoding >>"});
    EndIndirectObj();
    s.FontRes += resourceEntry(name, n);
}

bool clsPDFWriter::LoadFont(const QString &Name, const QString &BaseFont, int Options)
{
    QString base = BaseFont;
    return LoadFont(Name, base, Options);
}

bool clsPDFWriter::LoadFont(const QString &Name, QString &BaseFont, int Options)
{
    BaseFont = BaseFont.remove(QLatin1Char(' ')).toUpper();
    if (Options < 0 || Options > 3) {
        m_error = QStringLiteral("Stile del carattere %1 non valido: %2").arg(Name).arg(Options);
        return false;
    }
    FontMetrics m;
    if (BaseFont == QLatin1String("TIMESNEWROMAN"))
        m = MetricsTimesNewRoman(Options);
    else if (BaseFont == QLatin1String("COURIERNEW"))
        m = MetricsCourierNew(Options);
    else if (BaseFont == QLatin1String("SYMBOL"))
        m = MetricsSymbol(Options);
    else
        m = MetricsArial(Options);

    const QByteArray name = ToWinAnsi(Name);
    const int n = BeginIndirectObj();
    WriteLine({"<< /Type /Font \r/Subtype /TrueType\r/Name /", name, "\r/BaseFont /", m.PdfFontName,
               "\r/FirstChar ", num(m.FirstChar), "\r/LastChar ", num(m.LastChar), "\r/FontDescriptor ",
               num(n + 1), " 0 R\r/Encoding /WinAnsiEncoding\r/Widths ["});
    QByteArray line;
    for (int c = m.FirstChar; c <= m.LastChar; ++c) {
        line += FormatNum(m.Widths[c]) + " ";
        if ((c - m.FirstChar + 1) % 16 == 0 || c == m.LastChar) {
            WriteLine(line);
            line.clear();
        }
    }
    WriteLine("] >>");
    EndIndirectObj();
    s.FontRes += resourceEntry(name, n);
    s.Fonts.append(m);
    s.FontIndex.append({Name, int(s.Fonts.size()) - 1});
    m_lastFont.valid = false; // the metrics may have moved

    BeginIndirectObj();
    WriteLine({"<<\r/Type /FontDescriptor\r/FontName /", m.PdfFontName, "\r", m.Descriptor, "\r>>"});
    EndIndirectObj();
    return true;
}

const FontMetrics *clsPDFWriter::findFont(QAnyStringView FontName) const
{
    for (const auto &[name, index] : s.FontIndex) {
        if (QAnyStringView::compare(name, FontName, Qt::CaseInsensitive) == 0)
            return &s.Fonts[index];
    }
    return nullptr;
}

float clsPDFWriter::measure(std::string_view phrase, const FontMetrics &font, float Fontsize) const
{
    // Added up as whole numbers, each step not waiting for the one before to round: widths are never
    // negative, so below 2^24 every partial sum is what adding floats one by one gives.
    const auto width = [&font](char ch) {
        const int c = uint8_t(ch);
        return c >= font.FirstChar && c <= font.LastChar ? font.Widths[c] : font.MissingWidth;
    };
    qint64 whole = 0;
    int blanks = 0;
    for (char ch : phrase) {
        whole += width(ch);
        blanks += ch == ' ';
    }
    float sum = float(whole);
    if (whole >= (qint64(1) << 24)) {
        sum = 0;
        for (char ch : phrase)
            sum += float(width(ch));
    }
    const float points =
        (sum * Fontsize / 1000 + float(blanks) * s.WordSpacing + float(phrase.size()) * s.CharSpacing) *
        s.HorizScaling / 100;
    return FromPoints(points);
}

float clsPDFWriter::Length(QStringView Phrase, QAnyStringView FontName, float Fontsize) const
{
    const FontMetrics *font = findFont(FontName);
    if (!font)
        return 0;
    std::string bytes;
    AppendWinAnsi(bytes, Phrase);
    return measure(bytes, *font, Fontsize);
}

// ---- form objects ----

void clsPDFWriter::StartObject(const QString &Name, int Options)
{
    const QByteArray name = ToWinAnsi(Name);
    const int n = BeginIndirectObj();
    const QByteArray m = FormatNum(s.Margin);
    WriteLine({"<<\r/Type /XObject\r/Subtype /Form\r/FormType 1\r/Name /", name, "\r/BBox [", m, " ", m, " ",
               NumberText(s.PaperWidth - s.Margin), " ", NumberText(s.PaperHeight - s.Margin),
               "]\r/Matrix [1 0 0 1 0 0]\r/Length ", num(n + 1), " 0 R >>\rstream"});
    s.StreamStart = m_offset;
    s.FormRes += resourceEntry(name, n);
    s.FormObjects.append({name, Options});
}

void clsPDFWriter::EndObject()
{
    endStream();
}

void clsPDFWriter::DrawObject(const QString &Name)
{
    WriteLine({"/", ToWinAnsi(Name), " Do"});
}

void clsPDFWriter::DrawAutoObjects()
{
    const int p = s.Pages;
    for (const FormObject &form : s.FormObjects) {
        const int bits = form.PageBits;
        const bool every = (bits & 7) == 7;
        const bool even = p % 2 == 0 && (bits & 2);
        const bool odd = p % 2 == 1 && (bits & 4) && !((bits & 8) && p == 1);
        if (every || even || odd)
            WriteLine({"/", form.Name, " Do"});
    }
}
