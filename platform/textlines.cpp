#include "platform/textlines.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace platform
{

namespace
{

// The next CR and the next LF from a place on, each looked for once and remembered until passed: text
// with one kind of ending only is never searched again and again to its end for the other kind.
class Endings
{
public:
    Endings(const char *data, qsizetype size) : m_data(data), m_size(size) {}
    // Where the first CR or LF at from or after it lies; the size when there is none.
    qsizetype next(qsizetype from)
    {
        if (m_cr < from)
            m_cr = find('\r', from);
        if (m_lf < from)
            m_lf = find('\n', from);
        return std::min(m_cr, m_lf);
    }

private:
    qsizetype find(char c, qsizetype from) const
    {
        const void *at = std::memchr(m_data + from, c, size_t(m_size - from));
        return at ? static_cast<const char *>(at) - m_data : m_size;
    }
    const char *m_data;
    qsizetype m_size;
    qsizetype m_cr = -1, m_lf = -1;
};

bool isEnding(char c)
{
    return c == '\r' || c == '\n';
}

} // namespace

TextLines::TextLines(QByteArray bytes)
{
    // The reader's lines of one piece that already lies where they are kept, none cut: split in place,
    // never copied.
    Reader reader(std::numeric_limits<qsizetype>::max() / 2);
    const qsizetype size = bytes.size();
    reader.m_bytes = std::move(bytes);
    reader.took(size);
    *this = reader.finish();
}

std::span<char> TextLines::Reader::room(qsizetype most)
{
    qsizetype size = std::min(most, m_bytes.capacity() - m_kept);
    if (size <= 0) {
        m_bytes.reserve(std::max(2 * m_bytes.capacity(), m_kept + most));
        size = most;
    }
    m_bytes.resize(m_kept + size);
    return {m_bytes.data() + m_kept, size_t(size)};
}

void TextLines::Reader::took(qsizetype size)
{
    // The piece lies at m_kept; what is kept of it moves down over what is not, in place.
    char *const data = m_bytes.data();
    const qsizetype end = m_kept + size;
    // Where byte k of the piece lies in the whole text.
    const qint64 inText = m_taken - m_kept;
    m_taken += size;
    Endings endings(data, end);
    qsizetype at = m_kept, to = m_kept;
    while (at < end) {
        const qsizetype ending = endings.next(at);
        const qsizetype run = ending - at;
        const qsizetype keep = std::min(run, std::max<qsizetype>(0, m_lineStart + m_longest - to));
        if (to != at)
            std::memmove(data + to, data + at, size_t(keep));
        to += keep;
        if (keep < run && !m_cutting) {
            m_cutting = true;
            ++m_cut;
        }
        if (ending == end)
            break;
        data[to] = data[ending];
        // A LF right after a CR ends the line with it.
        if (!(data[to] == '\n' && to == m_crAt + 1)) {
            m_ends.push_back(to);
            m_crAt = data[to] == '\r' ? to : -2;
            if (m_noting)
                m_spans.push_back({m_spanStart, inText + ending});
        }
        m_spanStart = inText + ending + 1;
        m_lineStart = ++to;
        m_cutting = false;
        at = ending + 1;
    }
    m_kept = to;
    m_bytes.resize(m_kept);
}

void TextLines::Reader::add(QByteArrayView piece)
{
    while (!piece.isEmpty()) {
        const std::span<char> to = room(piece.size());
        std::memcpy(to.data(), piece.data(), to.size());
        took(qsizetype(to.size()));
        piece = piece.sliced(qsizetype(to.size()));
    }
}

TextLines TextLines::Reader::finish(std::vector<Span> *spans)
{
    TextLines lines;
    m_bytes.resize(m_kept);
    if (!m_bytes.isEmpty() && !isEnding(m_bytes.back())) {
        m_ends.push_back(m_bytes.size());
        if (m_noting)
            m_spans.push_back({m_spanStart, m_taken});
    }
    if (spans)
        *spans = std::move(m_spans);
    if (m_bytes.isEmpty()) {
        *this = Reader(m_longest);
        return lines;
    }
    if (m_cut > 0)
        m_bytes.squeeze(); // the room kept for the whole file goes
    std::shared_ptr<Shared> shared(new Shared);
    shared->bytes = std::move(m_bytes);
    shared->ends = std::move(m_ends);
    shared->ends.shrink_to_fit();
    shared->latin1 = isLatin1(shared->bytes);
    shared->cut = m_cut;
    lines.m_shared = std::move(shared);
    *this = Reader(m_longest);
    return lines;
}

const QByteArray &TextLines::data() const
{
    static const QByteArray none;
    return m_shared ? m_shared->bytes : none;
}

QStringView TextLines::view(qsizetype i, QString &buffer) const
{
    const QByteArrayView line = bytes(i);
    buffer.resize(line.size());
    char16_t *to = reinterpret_cast<char16_t *>(buffer.data());
    for (qsizetype k = 0; k < line.size(); ++k)
        to[k] = static_cast<unsigned char>(line[k]);
    if (!latin1(i))
        latin1ToWindows1252(to, line.size());
    return QStringView(buffer);
}

QStringList TextLines::texts() const
{
    QStringList out;
    out.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        out.append(text(i));
    return out;
}

} // namespace platform
