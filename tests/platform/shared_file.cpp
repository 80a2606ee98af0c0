/*
 * Test support for files shared under two hard-linked names. Plain helpers build CR LF record
 * texts, split and join them, and check that two paths still name one inode. wholeOf reads a
 * file's mark to decide which text the file holds. The scripted calls let a test pick a disk kind,
 * limit room, and kill the process or fail at a counted call. They also log each change of one
 * file into shared memory that forked children write too. powerCutStates replays that log to list
 * every state a power cut could leave, and foldDurable moves the changes sure to survive out of
 * it.
 */
#include "tests/platform/shared_file.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace platform;

// Record i carries stem+i and i*7, so records(2) gives "R0;dati del record 0;..." and "R1;dati del
// record 7;...", each ended by CR LF.
QByteArray records(int count, const QByteArray &stem)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += stem + QByteArray::number(i) + ";dati del record " + QByteArray::number(i * 7) +
                ";via dei Mille 12;Bologna;1.234,56;0;0;1\r\n";
    return text;
}

// Undoes textOf for text whose lines all end in CR LF: "a\r\nb\r\n" splits on LF into "a\r", "b\r"
// and "", the last piece is dropped and each CR chopped, giving a and b.
QList<QByteArray> linesOf(const QByteArray &text)
{
    QList<QByteArray> lines = text.split('\n');
    lines.removeLast();
    for (QByteArray &line : lines)
        line.chop(1);
    return lines;
}

// Every line gets its own CR LF, so an empty list gives empty text.
QByteArray textOf(const QList<QByteArray> &lines)
{
    QByteArray text;
    for (const QByteArray &line : lines)
        text += line + "\r\n";
    return text;
}

// The text is written under a first, then b is hard-linked to it, so both paths name one inode
// from the start.
TwoNames::TwoNames(const QByteArray &text)
{
    putBytes(aPath(), text);
    EXPECT_EQ(::link(QFile::encodeName(aPath()).constData(), QFile::encodeName(bPath()).constData()), 0);
}

// A rewrite that renamed a new file over either name would give that name another inode and drop
// the count to 1, so an equal inode and a count of exactly 2 show that the link survived.
void TwoNames::expectOneName(const std::string &what) const
{
    struct stat sa {
    }, sb{};
    ASSERT_EQ(::stat(QFile::encodeName(aPath()).constData(), &sa), 0) << what;
    ASSERT_EQ(::stat(QFile::encodeName(bPath()).constData(), &sb), 0) << what;
    EXPECT_EQ(sa.st_ino, sb.st_ino) << what;
    EXPECT_EQ(sa.st_nlink, 2u) << what;
}

void TwoNames::expectOneFile(const QByteArray &text, const std::string &what) const
{
    // No mark is allowed: the bytes must be exactly the text.
    EXPECT_EQ(rawFile(aPath()), (RawFile{text, std::nullopt})) << what;
    expectOneName(what);
}

std::string shown(const Whole &whole)
{
    // A readable form for failure messages: the text, and the refusing mark when there is one.
    return "«" + whole.text.toStdString() + "»" +
           (whole.refusal ? " refused by «" + whole.refusal->toStdString() + "»" : std::string());
}

namespace
{

// The checksum a mark carries: FNV-1a over 64 bits, as sixteen hexadecimal digits.
QByteArray checksum(const QByteArray &text)
{
    quint64 sum = 0xcbf29ce484222325ULL;
    for (const char b : text) {
        sum ^= quint8(b);
        sum *= 0x100000001b3ULL;
    }
    // The number is printed without leading zeros, so it is padded to sixteen digits to compare
    // equal with a mark's field.
    return QByteArray::number(sum, 16).rightJustified(16, '0');
}

} // namespace

// The mark's first line holds space-separated fields; anything after its first LF is kept apart
// and returned as the refusal a restore set aside.
Whole wholeOf(const RawFile &raw)
{
    const QByteArray &bytes = raw.bytes;
    if (!raw.mark)
        return {bytes, std::nullopt};
    QByteArray head = *raw.mark;
    std::optional<QByteArray> kept;
    if (const qsizetype end = head.indexOf('\n'); end >= 0) {
        kept = head.sliced(end + 1);
        head.truncate(end);
    }
    const QList<QByteArray> parts = head.split(' ');
    const qint64 size = bytes.size();
    // A growth mark has either three numbers after its word (old length, n, checksum) or just the
    // old length with nothing kept after it.
    if (parts[0] == "crescita" && (parts.size() == 4 || (parts.size() == 2 && !kept))) {
        // n is -1 when the mark gives only the old length.
        const qint64 old = parts[1].toLongLong(), n = parts.size() == 4 ? parts[2].toLongLong() : -1;
        // The previous version's old text ends a line, or is empty.
        const bool endsALine = old == 0 || (old >= 2 && bytes.mid(old - 2, 2) == "\r\n");
        // Example: mark "crescita 10 5 <sum>" on 13 bytes: 10 <= 13, 13 <= max(10,5)+5 = 15 and
        // the first 10 bytes match the sum, so the text is those 10 bytes. With no n, the old text
        // must instead end a line.
        if (old <= size &&
            (n < 0 ? endsALine : size <= std::max(old, n) + n && checksum(bytes.left(old)) == parts[3]))
            return {bytes.left(old), kept};
        // A mark whose removal a power cut undid after the file grew: the file as it is.
        if (n >= 0 && size > std::max(old, n) + n && checksum(bytes.left(old)) == parts[3])
            return {bytes, kept};
    } else if (parts[0] == "copia" && (parts.size() == 3 || parts.size() == 4) && !kept) {
        // A copy mark gives where the span starts, its length, and optionally a checksum; text
        // kept after the first line makes it unmatched.
        const qint64 at = parts[1].toLongLong(), n = parts[2].toLongLong();
        const bool checked = parts.size() == 4;
        // Without a checksum every span holds.
        const auto holds = [&](qint64 from) { return !checked || checksum(bytes.mid(from, n)) == parts[3]; };
        // The previous version's span starts after a line end, or the zeros before a text that grew.
        const char before = at == 0 ? '\n' : at <= size ? bytes[at - 1] : 'x';
        // A span of one byte cannot end in CR LF, so n == 1 never counts as bounded; a nonempty
        // span must end in CR LF.
        const bool bounded = (before == '\n' || (before == '\0' && at == n)) && n != 1 &&
                             (n == 0 || bytes.mid(at + n - 2, 2) == "\r\n");
        // Example: at 10, n 8, size 18: the file is the front plus the span, so the text is bytes
        // 10 to 17.
        if (n <= at && size == at + n && holds(at) && (checked || bounded))
            return {bytes.mid(at, n), std::nullopt};
        // The copy is done: the file is exactly the new text, or, when checked, longer with its
        // first n bytes matching.
        if ((size == n || (checked && size > n)) && holds(0))
            return {bytes, std::nullopt};
    }
    // A mark that fits neither case refuses the bytes with the whole mark, kept text included.
    return {bytes, raw.mark};
}

// An i outside the lines keeps every line.
FileStatus deleteLine(const QString &path, qsizetype i)
{
    return rewriteLines(path, [i](const TextLines &lines, LinePlan &plan) {
        for (qsizetype k = 0; k < lines.size(); ++k) {
            if (k != i)
                plan.keep(k);
        }
        return FileStatus();
    });
}

// The new text goes in as Latin-1, one character per byte.
FileStatus overwriteLine(const QString &path, qsizetype i, const QByteArray &text)
{
    return rewriteLines(path, [&](const TextLines &lines, LinePlan &plan) {
        for (qsizetype k = 0; k < lines.size(); ++k) {
            if (k == i)
                plan.add(QString::fromLatin1(text));
            else
                plan.keep(k);
        }
        return FileStatus();
    });
}

namespace scripted
{

qint64 room = -1;
qsizetype largestMark = -1;

namespace
{

Disk s_disk = Disk::Plain;
int s_interruptAt = -1;
int s_error = 0;
bool s_halfWrite = false;

// Whether the call goes on: at the scripted one the process dies, or the call fails.
bool proceed()
{
    // Example: interruptAt(2): the first two calls count 2 to 1 and 1 to 0, and the third finds 0,
    // leaves the count at -1 and is stopped; later calls go through, so an error fails only that
    // call.
    if (s_interruptAt < 0 || s_interruptAt-- > 0)
        return true;
    if (s_error == 0) {
        ::kill(::getpid(), SIGKILL);
        std::abort();
    }
    errno = s_error;
    return false;
}

// True just before the call that proceed will kill, since the countdown has not yet moved.
bool dyingHalfway()
{
    return s_interruptAt == 0 && s_error == 0 && s_halfWrite;
}

// The log of the changes, in memory that a child process shares with its parent.
struct Log {
    static constexpr int MostEntries = 8192;
    static constexpr qint64 MostData = qint64(32) << 20;
    dev_t dev;
    ino_t ino;
    bool on;
    int count;
    qint64 used;
    struct Entry {
        Change::Kind kind;
        qint64 at, data, size;
    } entries[MostEntries];
    char data[MostData];
};

Log &log()
{
    // The mapping is made on first use; a child forked afterwards shares it, so a child's changes
    // reach the parent's log only if the parent called log() before forking.
    static Log *shared = [] {
        void *memory =
            ::mmap(nullptr, sizeof(Log), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        EXPECT_NE(memory, MAP_FAILED);
        return static_cast<Log *>(memory);
    }();
    return *shared;
}

void note(int fd, Change::Kind kind, qint64 at = 0, const void *data = nullptr, qint64 size = 0)
{
    Log &l = log();
    struct stat st {
    };
    // Only the logged file counts, matched by device and inode, so writes to temporary files are
    // ignored and either name of the shared file is logged.
    if (!l.on || ::fstat(fd, &st) != 0 || st.st_dev != l.dev || st.st_ino != l.ino)
        return;
    // When the log is full, the change is dropped and the test fails.
    if (l.count == Log::MostEntries || l.used + size > Log::MostData) {
        ADD_FAILURE() << "the log of the changes is full";
        return;
    }
    if (size > 0)
        std::memcpy(l.data + l.used, data, size_t(size));
    l.entries[l.count++] = {kind, at, l.used, size};
    l.used += size;
}

bool copiesOnWrite()
{
    return s_disk == Disk::CopyOnWrite || s_disk == Disk::UntoldCopyOnWrite ||
           s_disk == Disk::CopyOnWriteNoRoomAhead;
}

// Without copy on write, the bytes before the first hole at or after at are already allocated: a
// write of 100 bytes at 0 with the hole at 60 needs 40.
qint64 needsRoom(int fd, off_t at, size_t size)
{
    if (copiesOnWrite())
        return qint64(size);
    const off_t hole = ::lseek(fd, at, SEEK_HOLE);
    return hole < 0 ? qint64(size) : std::max<qint64>(0, qint64(at) + qint64(size) - qint64(hole));
}

bool takeRoom(int fd, off_t at, size_t size)
{
    // A negative room never runs out.
    if (room < 0)
        return true;
    const qint64 needed = needsRoom(fd, at, size);
    if (needed > room) {
        errno = ENOSPC;
        return false;
    }
    room -= needed;
    return true;
}

// A write, noted with the longer length it gives the file, if any.
ssize_t writeNoted(int fd, const void *data, size_t size, off_t at)
{
    struct stat st {
    };
    // The length before the write decides whether a Grow is noted.
    const off_t length = ::fstat(fd, &st) == 0 ? st.st_size : 0;
    const ssize_t written = ::pwrite(fd, data, size, at);
    // Grow is noted before Write, so a power cut may keep the length without the bytes, which
    // apply then shows as zeros.
    if (written > 0 && at + written > length)
        note(fd, Change::Grow, at + written);
    if (written > 0)
        note(fd, Change::Write, at, data, written);
    return written;
}

ssize_t put(int fd, const void *data, size_t size, off_t at, bool halfway)
{
    // Only writeAt asks for this: half the bytes land, then proceed kills the process.
    if (halfway && dyingHalfway() && size > 1 && takeRoom(fd, at, size / 2))
        writeNoted(fd, data, size / 2, at);
    if (!proceed() || !takeRoom(fd, at, size))
        return -1;
    return writeNoted(fd, data, size, at);
}

ssize_t write(int fd, const void *data, size_t size)
{
    struct stat st {
    };
    const int flags = ::fcntl(fd, F_GETFL);
    // With O_APPEND the write goes at the end, otherwise at the current offset; the offset is then
    // moved past the bytes, as write(2) would move it.
    const off_t at = (flags & O_APPEND) != 0 && ::fstat(fd, &st) == 0 ? st.st_size : ::lseek(fd, 0, SEEK_CUR);
    const ssize_t written = put(fd, data, size, at, false);
    if (written > 0)
        ::lseek(fd, at + written, SEEK_SET);
    return written;
}

ssize_t writeAt(int fd, const void *data, size_t size, off_t at)
{
    return put(fd, data, size, at, true);
}

int setMark(int fd, const char *name, const void *value, size_t size, int flags)
{
    if (!proceed())
        return -1;
    if (s_disk == Disk::NoMarks)
        return errno = ENOTSUP, -1;
    if (largestMark >= 0 && qsizetype(size) > largestMark)
        return errno = ENOSPC, -1;
    const int set = ::fsetxattr(fd, name, value, size, flags);
    if (set == 0)
        note(fd, Change::SetMark, 0, value, qint64(size));
    return set;
}

int removeMark(int fd, const char *name)
{
    if (!proceed())
        return -1;
    const int removed = ::fremovexattr(fd, name);
    if (removed == 0)
        note(fd, Change::RemoveMark);
    return removed;
}

ssize_t getMark(int fd, const char *name, void *value, size_t size)
{
    if (!proceed())
        return -1;
    if (s_disk == Disk::NoMarks)
        return errno = ENOTSUP, -1;
    return ::fgetxattr(fd, name, value, size);
}

int reserve(int fd, int mode, off_t at, off_t size)
{
    if (!proceed())
        return -1;
    // Both disks without room ahead refuse fallocate.
    if (s_disk == Disk::NoRoomAhead || s_disk == Disk::CopyOnWriteNoRoomAhead)
        return errno = EOPNOTSUPP, -1;
    return ::fallocate(fd, mode, at, size);
}

int truncate(int fd, off_t size)
{
    if (!proceed())
        return -1;
    const int cut = ::ftruncate(fd, size);
    if (cut == 0)
        note(fd, Change::Cut, size);
    return cut;
}

int sync(int fd, bool all)
{
    if (!proceed())
        return -1;
    const int synced = all ? ::fsync(fd) : ::fdatasync(fd);
    if (synced == 0)
        note(fd, all ? Change::FullSync : Change::Sync);
    return synced;
}

int statDisk(int fd, struct statfs *disk)
{
    if (::fstatfs(fd, disk) != 0)
        return -1;
    if (s_disk == Disk::CopyOnWrite || s_disk == Disk::CopyOnWriteNoRoomAhead) {
        disk->f_type = 0x9123683e; // btrfs
        // A block size of 1 makes f_bavail a count of bytes; unlimited room shows as 2^40.
        disk->f_bsize = disk->f_frsize = 1;
        disk->f_bavail = room < 0 ? qint64(1) << 40 : room;
    }
    return 0;
}

} // namespace

// statDisk never goes through proceed, so it does not count toward interruptAt.
FileCalls on(Disk disk)
{
    s_disk = disk;
    return {write, setMark, removeMark, reserve, writeAt, truncate, sync, getMark, statDisk};
}

void interruptAt(int calls, int error, bool halfWrite)
{
    s_interruptAt = calls;
    s_error = error;
    s_halfWrite = halfWrite;
}

// Any earlier entries are discarded.
void logChangesOf(const QString &path)
{
    Log &l = log();
    struct stat st {
    };
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    l.dev = st.st_dev;
    l.ino = st.st_ino;
    l.count = 0;
    l.used = 0;
    l.on = true;
}

std::vector<Change> loggedChanges()
{
    const Log &l = log();
    std::vector<Change> changes;
    for (int i = 0; i < l.count; ++i) {
        const Log::Entry &e = l.entries[i];
        changes.push_back({e.kind, e.at, QByteArray(l.data + e.data, e.size)});
    }
    return changes;
}

std::vector<Change> takeChanges()
{
    std::vector<Change> changes = loggedChanges();
    log().count = 0;
    log().used = 0;
    return changes;
}

void stopLogging()
{
    log().on = false;
}

namespace
{

bool isData(Change::Kind kind)
{
    // The kinds that a data sync makes durable.
    return kind == Change::Write || kind == Change::Grow || kind == Change::Cut;
}

// Which changes every power cut keeps: those before a full sync, and the data before a data sync.
std::vector<bool> durableChanges(const std::vector<Change> &changes)
{
    // The walk runs backwards so that each change sees whether a sync follows it. Example: [Write,
    // Sync, SetMark] gives durable, durable, free.
    std::vector<bool> durable(changes.size(), false);
    bool full = false, data = false;
    for (size_t i = changes.size(); i-- > 0;) {
        const Change &c = changes[i];
        durable[i] = c.kind == Change::Sync || c.kind == Change::FullSync || full || (data && isData(c.kind));
        full = full || c.kind == Change::FullSync;
        data = data || c.kind == Change::Sync || c.kind == Change::FullSync;
    }
    return durable;
}

// The change made on the file as the disk keeps it: bytes written past its length stay unseen.
void apply(RawFile &state, const Change &c)
{
    switch (c.kind) {
    case Change::Write:
        // A write starting at or past the length is lost; the part past the length is cut off,
        // since only the preceding Grow makes that room.
        if (c.at < state.bytes.size()) {
            const qsizetype kept = std::min<qsizetype>(c.data.size(), state.bytes.size() - c.at);
            state.bytes.replace(c.at, kept, c.data.left(kept));
        }
        break;
    case Change::Grow:
        if (state.bytes.size() < c.at)
            state.bytes.resize(c.at, '\0');
        break;
    case Change::Cut:
        state.bytes.resize(c.at, '\0');
        break;
    case Change::SetMark:
        state.mark = c.data;
        break;
    case Change::RemoveMark:
        state.mark.reset();
        break;
    case Change::Sync:
    case Change::FullSync:
        break;
    }
}

} // namespace

std::vector<RawFile> powerCutStates(const RawFile &start, const std::vector<Change> &changes)
{
    const std::vector<bool> durable = durableChanges(changes);
    std::vector<size_t> free; // the changes a power cut may keep or lose
    for (size_t i = 0; i < changes.size(); ++i) {
        if (!durable[i])
            free.push_back(i);
    }
    constexpr size_t MostFree = 14;
    EXPECT_LE(free.size(), MostFree) << "too many changes after the last sync to try every subset";
    std::vector<RawFile> states;
    std::set<std::pair<QByteArray, QByteArray>> seen;
    // Bit f of subset keeps or drops the f-th free change; the cap limits the run to 2^14 subsets.
    for (quint64 subset = 0; subset < (quint64(1) << std::min(free.size(), MostFree)); ++subset) {
        RawFile state = start;
        size_t f = 0;
        for (size_t i = 0; i < changes.size(); ++i) {
            const bool kept = durable[i] || (subset & (quint64(1) << f)) != 0;
            f += durable[i] ? 0 : 1;
            if (kept)
                apply(state, changes[i]);
        }
        // The "+" prefix keeps an empty mark apart from no mark when states are deduplicated.
        if (seen.insert({state.bytes, state.mark ? "+" + *state.mark : QByteArray()}).second)
            states.push_back(state);
    }
    return states;
}

void foldDurable(RawFile &durable, std::vector<Change> &pending)
{
    const std::vector<bool> kept = durableChanges(pending);
    // Only the leading run of durable changes is folded; a durable change after a free one stays
    // pending, so the order is kept.
    size_t head = 0;
    while (head < pending.size() && kept[head])
        apply(durable, pending[head++]);
    pending.erase(pending.begin(), pending.begin() + qsizetype(head));
}

} // namespace scripted
