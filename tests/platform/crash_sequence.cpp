#include "tests/platform/crash_sequence.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace platform;
using scripted::Disk;

namespace crash
{

namespace
{

// How a step ended, as its status tells.
enum class Outcome {
    New,    // it worked: the new text
    Old,    // it failed and said so: the old text
    Either, // killed, or left to be completed: the old text or the new one, whole
};

// A read that gave other bytes than the file's text: a fault, whatever else the step did.
const QString WrongRead = QStringLiteral("wrong read: ");
constexpr int WrongReadExit = 3;

Outcome outcomeOf(const FileStatus &status)
{
    return status ? Outcome::New : status.error() == FileError::Pending ? Outcome::Either : Outcome::Old;
}

int exitCodeOf(const FileStatus &status)
{
    if (status.message().startsWith(WrongRead))
        return WrongReadExit;
    return status ? 0 : status.error() == FileError::Pending ? 2 : 1;
}

// Turns every line with a comma and no semicolon into the current layout, the old file's bytes going
// first to iciold.dat, read inside the change as the start's upgrade reads them.
FileStatus upgrade(const QString &path, const QString &backup)
{
    return rewriteLines(path, [&](const TextLines &lines, LinePlan &plan) {
        if (FileStatus copied = copyFile(path, backup, Turn::Skip); !copied)
            return copied;
        for (qsizetype k = 0; k < lines.size(); ++k) {
            const QByteArrayView line = lines.bytes(k);
            if (line.contains(',') && !line.contains(';'))
                plan.add(QString::fromLatin1(line.toByteArray().replace(',', ';')));
            else
                plan.keep(k);
        }
        return FileStatus();
    });
}

QByteArray upgraded(const QByteArray &text)
{
    QList<QByteArray> lines = linesOf(text);
    for (QByteArray &line : lines) {
        if (line.contains(',') && !line.contains(';'))
            line.replace(',', ';');
    }
    return textOf(lines);
}

const char *const KindNames[] = {"delete",
                                 "overwrite",
                                 "larger",
                                 "smaller",
                                 "append",
                                 "read",
                                 "restore",
                                 "upgrade",
                                 "start",
                                 "backup",
                                 "backup onto itself",
                                 "previous build's change",
                                 "refuse",
                                 "unmark"};

bool readsOnly(int kind)
{
    return kind == Read || kind == Start || kind == Backup || kind == BackupOntoItself;
}

} // namespace

Sequence::Sequence(unsigned seed, Disk kind, const QByteArray &text)
    : names(text), random(seed), disk(kind), model{text, std::nullopt}, durable{text, std::nullopt}
{
    // One who may only read reaches the file through either folder.
    for (const QTemporaryDir *dir : {&names.a, &names.b})
        EXPECT_EQ(::chmod(QFile::encodeName(dir->path()).constData(), 0755), 0);
    scripted::logChangesOf(names.aPath());
}

// A mark that refuses the file: one of no known kind, one that named a file of its own, one whose sizes
// fit nothing; the previous version's copy that fits by size alone, its span splitting a line, and its
// growth whose old text would end mid-line; and this version's growth and copy whose sizes fit and whose
// checksum is another text's.
QByteArray Sequence::refusal(int which)
{
    const QByteArray &text = model.text;
    const qsizetype size = text.size();
    qsizetype split = -1, end = -1; // past the middle: a place inside a line, and one after a line end
    for (qsizetype at = (size + 1) / 2; at < size; ++at) {
        if (split < 0 && text[at - 1] != '\n')
            split = at;
        if (end < 0 && text[at - 1] == '\n')
            end = at;
    }
    const auto n = [](qsizetype v) { return QByteArray::number(v); };
    const QByteArray otherSum = " 0123456789abcdef";
    switch (which < 0 ? below(7) : which) {
    case 0:
        break;
    case 1:
        return QFile::encodeName(names.a.filePath("ici.dat.fiscoro-copia"));
    case 2:
        return "crescita 99999999";
    case 3:
        if (split > 0)
            return "copia " + n(split) + ' ' + n(size - split);
        break;
    case 4:
        if (split > 0)
            return "crescita " + n(split);
        break;
    case 5:
        if (end > 0)
            return "crescita " + n(end) + ' ' + n(size - end) + otherSum;
        break;
    default:
        if (size >= 2)
            return "copia " + n(size - size / 2) + ' ' + n(size / 2) + otherSum;
        break;
    }
    return "qualcosa d'altro";
}

Plan Sequence::draw()
{
    Plan plan;
    // Marks are for disks that keep them; the refusals come now and then.
    plan.kind = below(Kinds);
    if (plan.kind >= PreviousBuild)
        plan.kind = disk == Disk::NoMarks || below(4) != 0 ? below(PreviousBuild) : plan.kind;
    if (model.refusal && below(3) == 0)
        plan.kind = below(2) == 0 ? Restore : Unmark;
    plan.throughA = below(2) == 0;
    // Now and then little room, where no room can be kept ahead.
    if (disk != Disk::Plain && disk != Disk::NoMarks && below(3) == 0)
        plan.room = below(3000);
    const int cut = below(3) != 0 ? 0 : 1 + below(3);
    plan.cut = cut == 1 ? Cut::Kill : cut == 2 ? Cut::Fail : Cut::None;
    plan.powerCut = cut == 3;
    // An append makes few file calls: its cut lands on one of them.
    plan.calls = below(plan.kind == Append ? 4 : 24);
    plan.halfWrite = below(2) == 0;
    plan.error = below(2) == 0 ? EIO : ENOSPC;
    plan.readOnly = plan.kind == Read && cut == 0 && below(3) == 0;
    return plan;
}

void Sequence::byHand(const Plan &plan, const QString &path, const RawFile &before, const QByteArray &text)
{
    if (plan.kind == PreviousBuild && !before.mark && !model.refusal) {
        QList<QByteArray> changed = linesOf(model.text);
        if (below(4) == 0)
            changed.clear();
        else if (!changed.isEmpty())
            changed[below(int(changed.size()))] = below(2) == 0 ? text + text : QByteArray();
        changed.removeAll(QByteArray());
        const std::vector<CutShort> kills = previousBuildKills(model.text, textOf(changed));
        const CutShort &left = kills[size_t(below(int(kills.size())))];
        putRawFile(path, left.raw);
        model = {left.newText ? textOf(changed) : model.text, std::nullopt};
    } else if (plan.kind == Refuse && !before.mark && !model.refusal) {
        const QByteArray mark = refusal(plan.refusal);
        ASSERT_EQ(::setxattr(QFile::encodeName(path).constData(), ChangeMarkName, mark.constData(),
                             size_t(mark.size()), 0),
                  0);
        model.refusal = mark;
    } else if (plan.kind == Unmark && model.refusal && before == RawFile{model.text, model.refusal}) {
        ASSERT_EQ(::removexattr(QFile::encodeName(path).constData(), ChangeMarkName), 0);
        model.refusal.reset();
    }
    // Done by hand, and on the disk as it lies.
    durable = rawFile(path);
    pending.clear();
    unsure.clear();
}

void Sequence::readOnly(const QString &path, const std::string &what)
{
    const RawFile before = rawFile(path);
    const QByteArray name = QFile::encodeName(path);
    ASSERT_EQ(::chmod(name.constData(), 0444), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // As root, the check of permissions is made as another user.
        if (::getuid() == 0 && ::setuid(65534) != 0)
            ::_exit(4);
        QByteArray bytes;
        const FileStatus read = readBytes(path, bytes);
        ::_exit(!read ? 1 : bytes == model.text ? 0 : WrongReadExit);
    }
    const int status = waitFor(pid);
    ASSERT_EQ(::chmod(name.constData(), 0644), 0);
    ASSERT_TRUE(WIFEXITED(status)) << what;
    EXPECT_EQ(WEXITSTATUS(status), model.refusal ? 1 : 0)
        << what << ": one who may only read (" << WrongReadExit << ": another text)";
    EXPECT_EQ(rawFile(path), before) << what << ": one who may only read wrote";
}

// One step, and the file it leaves checked as it lies and as every power cut may leave it: a whole text,
// the model's or the step's, as its status tells; a refused file stays refused, untouched, until a restore
// puts a whole text in its place.
void Sequence::step(int i, const Plan &plan)
{
    const int kind = plan.kind;
    const QString path = plan.throughA ? names.aPath() : names.bPath();
    const QString folder = QFileInfo(path).absolutePath();
    const std::string what =
        "step " + std::to_string(i) + ", " + KindNames[kind] + " through " + (plan.throughA ? "A" : "B");
    const RawFile before = rawFile(path);
    const Whole old = model;
    QList<QByteArray> lines = linesOf(old.text);
    const qsizetype at = lines.isEmpty() ? 0 : below(int(lines.size()));
    Whole expected = old;
    QByteArray text = record();
    const QString backup = copies.filePath("ici.dat");
    const QByteArray backupBefore = fileBytes(backup);
    std::function<FileStatus()> act;
    switch (kind) {
    case Delete:
        if (!lines.isEmpty())
            lines.removeAt(at);
        expected.text = textOf(lines);
        act = [=] { return deleteLine(path, at); };
        break;
    case Overwrite:
        if (!lines.isEmpty())
            lines[at] = text;
        expected.text = textOf(lines);
        act = [=] { return overwriteLine(path, at, text); };
        break;
    case Larger:
        expected.text = old.text + text + "\r\n" + record() + "\r\n";
        act = [=] { return replaceFile(path, expected.text); };
        break;
    case Smaller:
        expected.text = textOf(lines.mid(0, lines.size() / 2));
        act = [=] {
            return rewriteFile(path, [&](QByteArray &bytes) {
                bytes = expected.text;
                return FileStatus();
            });
        };
        break;
    case Append:
        expected.text = old.text + text + "\r\n";
        act = [=] { return appendLine(path, QString::fromLatin1(text)); };
        break;
    case Read:
        act = [=] {
            QByteArray bytes;
            const FileStatus read = readBytes(path, bytes);
            return read && bytes != old.text ? FileStatus::failure(WrongRead + QString::fromLatin1(bytes))
                                             : read;
        };
        break;
    case Restore: {
        expected = {records(below(8) + 1, "B" + QByteArray::number(i) + "-"), std::nullopt};
        const QString from = backups.filePath("ici.dat");
        putBytes(from, expected.text);
        act = [=] { return copyFile(from, path, Turn::Take); };
        break;
    }
    case Upgrade:
        expected.text = upgraded(old.text);
        act = [=] { return upgrade(path, QDir(folder).filePath("iciold.dat")); };
        break;
    case Start:
        act = [=] {
            removeReplaceLeftovers(path);
            return FileStatus();
        };
        break;
    case Backup:
        act = [=] { return copyFile(path, backup, Turn::Skip); };
        break;
    case BackupOntoItself:
        // Refused, saying why, whatever the file holds.
        act = [path, other = path == names.aPath() ? names.bPath() : names.aPath()] {
            const FileStatus copied = copyFile(path, other, Turn::Skip);
            return copied.message().contains("non è una copia ma l'archivio stesso")
                       ? FileStatus()
                       : FileStatus::failure("a backup onto the archive itself: " + copied.message());
        };
        break;
    default:
        byHand(plan, path, before, text);
        ASSERT_EQ(wholeOf(rawFile(path)), model) << what;
        return;
    }
    if (old.refusal && kind != Restore)
        expected = old; // refused: nothing but a restore changes it
    if (plan.readOnly)
        return readOnly(path, what);

    scripted::takeChanges();
    Outcome outcome = Outcome::Either;
    if (plan.cut != Cut::Kill) {
        scripted::room = plan.room;
        setFileCalls(scripted::on(disk));
        scripted::interruptAt(plan.cut == Cut::Fail ? plan.calls : -1, plan.error);
        const FileStatus status = act();
        scripted::interruptAt(-1);
        setFileCalls({});
        scripted::room = -1;
        outcome = outcomeOf(status);
        EXPECT_NE(exitCodeOf(status), WrongReadExit) << what << ": " << status.message().toStdString();
        // Uncut and with room: what a refused file allows, and everything else on a disk that keeps marks,
        // copying on write or not; where it keeps none, reads and appends.
        if (plan.cut == Cut::None && plan.room < 0) {
            if (old.refusal && kind != Start && kind != BackupOntoItself) {
                EXPECT_EQ(status.error(), kind == Restore ? FileError::None : FileError::MarkUnfit)
                    << what << ": " << status.message().toStdString();
            } else if (disk != Disk::NoMarks || readsOnly(kind) || kind == Append) {
                EXPECT_TRUE(status) << what << ": " << status.message().toStdString();
            }
        }
        // Where the disk tells that it copies on write, want of room is found before the copy: the change
        // is refused whole, never left to be completed.
        if (plan.cut == Cut::None && (disk == Disk::CopyOnWrite || disk == Disk::CopyOnWriteNoRoomAhead)) {
            EXPECT_NE(status.error(), FileError::Pending) << what << ": " << status.message().toStdString();
        }
    } else {
        const pid_t pid = ::fork();
        if (pid == 0) {
            scripted::room = plan.room;
            setFileCalls(scripted::on(disk));
            scripted::interruptAt(plan.calls, 0, plan.halfWrite);
            ::_exit(exitCodeOf(act()));
        }
        const int status = waitFor(pid);
        if (WIFEXITED(status)) {
            EXPECT_NE(WEXITSTATUS(status), WrongReadExit) << what;
            outcome = WEXITSTATUS(status) == 0   ? Outcome::New
                      : WEXITSTATUS(status) == 1 ? Outcome::Old
                                                 : Outcome::Either;
        }
    }
    const std::vector<scripted::Change> changes = scripted::takeChanges();
    if (readsOnly(kind))
        expected = old;
    // An append cut short may leave its new length over zeros, and so may an earlier one that told nothing:
    // a text the step may leave, its bytes past the old text, or past what the disk surely held, as zeros.
    const auto blanked = [&, held = std::min(durable.bytes.size(), old.text.size())](const Whole &now) {
        std::vector<const Whole *> texts{&old, &expected};
        for (const Whole &left : unsure)
            texts.push_back(&left);
        return kind == Append && !now.refusal &&
               std::any_of(texts.begin(), texts.end(), [&](const Whole *whole) {
                   if (whole->refusal || whole->text.size() != now.text.size())
                       return false;
                   for (qsizetype b = 0; b < now.text.size(); ++b) {
                       if (now.text[b] != whole->text[b] && (b < held || now.text[b] != '\0'))
                           return false;
                   }
                   return true;
               });
    };
    const auto check = [&](const RawFile &raw, Outcome ended, const std::string &when) {
        const Whole now = wholeOf(raw);
        const bool isNew = now == expected, isOld = now == old;
        const bool left = std::find(unsure.begin(), unsure.end(), now) != unsure.end();
        if (ended == Outcome::New)
            EXPECT_TRUE(isNew || left) << what << when << ": " << shown(now) << " for " << shown(expected);
        else if (ended == Outcome::Old)
            EXPECT_TRUE(isOld || left) << what << when << ": " << shown(now) << " for " << shown(old);
        else
            EXPECT_TRUE(isNew || isOld || left || blanked(now)) << what << when << ": " << shown(now);
        return now;
    };
    if (plan.powerCut) {
        // A power cut after any of the step's changes: every state the disk may keep; the next step meets
        // one of them, a record's place never zeros.
        const size_t cutAt = size_t(below(int(changes.size()) + 1));
        std::vector<scripted::Change> asked = pending;
        std::optional<RawFile> met;
        for (size_t k = 0; k <= changes.size(); ++k) {
            std::vector<RawFile> meetable;
            for (const RawFile &state : scripted::powerCutStates(durable, asked)) {
                const std::string when = ", power cut after change " + std::to_string(k);
                if (!check(state, k == changes.size() ? outcome : Outcome::Either, when).text.contains('\0'))
                    meetable.push_back(state);
            }
            if (k == cutAt && !meetable.empty())
                met = meetable[size_t(below(int(meetable.size())))];
            if (k < changes.size())
                asked.push_back(changes[k]);
        }
        ASSERT_TRUE(met) << what;
        putRawFile(path, *met);
        durable = *met;
        pending.clear();
        outcome = cutAt == changes.size() ? outcome : Outcome::Either;
    } else {
        // What the step told is on the disk: a power cut now leaves it, or what earlier steps left unsure.
        pending.insert(pending.end(), changes.begin(), changes.end());
        for (const RawFile &state : scripted::powerCutStates(durable, pending))
            check(state, outcome, ", then a power cut");
    }
    const Whole now = check(rawFile(names.aPath()), outcome, "");
    names.expectOneName(what);
    if (kind == Backup) {
        const QByteArray copied = fileBytes(backup);
        EXPECT_TRUE(copied == backupBefore || (copied == old.text && !old.refusal)) << what;
        if (outcome == Outcome::New) {
            EXPECT_EQ(copied, old.text) << what;
        }
    }
    model = now;
    unsure.clear();
    if (!plan.powerCut) {
        scripted::foldDurable(durable, pending);
        for (const RawFile &state : scripted::powerCutStates(durable, pending)) {
            const Whole left = wholeOf(state);
            if (!(left == now) && std::find(unsure.begin(), unsure.end(), left) == unsure.end())
                unsure.push_back(left);
        }
    }
}

} // namespace crash
