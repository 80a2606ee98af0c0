#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <span>
#include <vector>

#include "platform/filestatus.h"
#include "platform/windows1252.h"

namespace platform
{

// The longest line a read keeps. A record of any archive is a few hundred bytes, and every box the
// user types into has a limit that keeps a whole record well below this, so a longer line is damage (a
// file cut or overwritten, the zeros a crash leaves): only its first LongestLine bytes are kept, the
// rest is read past and never held, and the file itself is left as it is. Reading thus costs memory
// and time in proportion to the records, whatever a damaged line holds.
inline constexpr qsizetype LongestLine = 16 * 1024;

enum class WhenMissing : int; // platform/textfile.h

// The lines of a Windows-1252 text, kept as the text's own bytes and decoded only when asked: a whole
// archive is read in one piece, and a list can take its lines without a copy of each (ItemList).
// A lone CR, a lone LF or CR LF ends a line; a last line without an ending still counts. The lines never
// change once made, so copies share them.
class TextLines
{
public:
    TextLines() = default;
    // The lines of a whole text, every line whole.
    explicit TextLines(QByteArray bytes);

    qsizetype size() const { return m_shared ? qsizetype(m_shared->ends.size()) : 0; }
    bool isEmpty() const { return size() == 0; }
    // Line i as stored, without its ending.
    QByteArrayView bytes(qsizetype i) const
    {
        const qsizetype start = i == 0 ? 0 : after(m_shared->ends[size_t(i - 1)]);
        return QByteArrayView(m_shared->bytes.constData() + start, m_shared->ends[size_t(i)] - start);
    }
    QString text(qsizetype i) const { return fromWindows1252(bytes(i)); }
    // Line i decoded into buffer, which is reused from line to line: a pass over every line without
    // an allocation for each. Valid until buffer changes.
    QStringView view(qsizetype i, QString &buffer) const;
    // Every line decoded.
    QStringList texts() const;
    // Whether line i reads the same as Latin-1.
    bool latin1(qsizetype i) const { return m_shared->latin1 || isLatin1(bytes(i)); }
    // The whole text the lines are views of.
    const QByteArray &data() const;
    // How many lines were longer than the reader kept (Reader), and are held cut.
    qsizetype cutLines() const { return m_shared ? m_shared->cut : 0; }

    // Makes the lines of text that comes in pieces, as a file is read, keeping of each line its first
    // longest bytes only (at least one): what lies beyond is never held. The pieces are written straight into
    // the text the lines will be views of.
    class Reader
    {
    public:
        explicit Reader(qsizetype longest = LongestLine) : m_longest(longest) {}
        void reserve(qsizetype bytes) { m_bytes.reserve(bytes); }
        // Room for the next piece, to be followed by took() with how many bytes came: what is left of
        // the room reserved, up to most bytes, and only when none is left room for most more. A file
        // read into the room reserved for it thus never grows it, not even for the read that finds
        // its end.
        std::span<char> room(qsizetype most);
        void took(qsizetype size);
        void add(QByteArrayView piece);
        // Where a line lies in the whole text read, its ending left out: a cut line's full length.
        struct Span {
            qint64 start, end;
        };
        // From here on the reader notes where each line lies, for finish() to hand over.
        void noteSpans() { m_noting = true; }
        TextLines finish(std::vector<Span> *spans = nullptr);

    private:
        friend class TextLines;
        QByteArray m_bytes; // size: what is kept, then the room of the next piece
        qsizetype m_kept = 0;
        std::vector<qsizetype> m_ends;
        qsizetype m_longest;
        qsizetype m_lineStart = 0;
        qsizetype m_crAt = -2; // the last CR that ended a line, for the LF that may follow it
        qsizetype m_cut = 0;
        bool m_cutting = false; // the current line is being cut
        bool m_noting = false;
        std::vector<Span> m_spans;
        qint64 m_taken = 0;     // bytes of the text taken so far
        qint64 m_spanStart = 0; // where the current line starts in the text
    };

private:
    friend FileStatus readLines(const QString &path, TextLines &lines, WhenMissing whenMissing);
    struct Shared {
        QByteArray bytes;
        // Where each line's text ends; the next one starts after its CR, LF or CR LF.
        std::vector<qsizetype> ends;
        bool latin1 = true; // of every line
        qsizetype cut = 0;  // lines kept cut
    };
    // Where the line after one ending at end starts.
    qsizetype after(qsizetype end) const
    {
        const char *data = m_shared->bytes.constData();
        return end + (data[end] == '\r' && end + 1 < m_shared->bytes.size() && data[end + 1] == '\n' ? 2 : 1);
    }
    std::shared_ptr<const Shared> m_shared;
};

} // namespace platform
