#pragma once

// Seeded sequences of steps over one archive with two names, as the crash tests take them: each step a
// change, an append, a read, a restore, a backup or a change of no program, now and then killed, failed at
// one file call or cut by a power cut, the next step meeting the file as the step left it and the disk as
// a power cut would find it.

#include "tests/platform/shared_file.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <random>
#include <string>
#include <vector>

namespace crash
{

// How a step is cut short, besides a power cut.
enum class Cut { None, Kill, Fail };

// The steps, by what they do; the rarer ones last.
enum Kind {
    Delete,
    Overwrite,
    Larger,
    Smaller,
    Append,
    Read,
    Restore,
    Upgrade,
    Start,
    Backup,
    BackupOntoItself,
    PreviousBuild,
    Refuse,
    Unmark,
    Kinds
};
// One step: what it does, through which name, and what cuts it short.
struct Plan {
    int kind = Read;
    bool throughA = true;
    Cut cut = Cut::None;
    int calls = 0;          // Kill, Fail: the file call of the step that is cut short
    int error = EIO;        // Fail: what that call says
    bool halfWrite = false; // Kill: a write at a given place makes half of it first
    bool powerCut = false;  // a power cut anywhere in the step: every state the disk may keep is checked
    qint64 room = -1;       // the room left on the disk: -1 without end
    bool readOnly = false;  // Read: by one who may read the file but not write it
    int refusal = -1;       // Refuse: which refusing mark; -1 any
};

// A sequence: the two names, the model of what the file holds, and the disk as a power cut finds it.
struct Sequence {
    TwoNames names;
    QTemporaryDir backups{markedFolderTemplate()}, copies{markedFolderTemplate()};
    std::mt19937 random;
    scripted::Disk disk;
    Whole model;
    int serial = 0;
    // The disk as a power cut would find it: what is surely on it, the changes asked since, and the texts
    // those may still give besides the model's, left by steps that told nothing (killed, or left to be
    // completed).
    RawFile durable;
    std::vector<scripted::Change> pending;
    std::vector<Whole> unsure;

    Sequence(unsigned seed, scripted::Disk kind, const QByteArray &text);
    ~Sequence() { scripted::stopLogging(); }
    Sequence(const Sequence &) = delete;
    Sequence &operator=(const Sequence &) = delete;

    int below(int n) { return int(random() % unsigned(n)); }
    QByteArray record()
    {
        const QByteArray payload(below(40), char('a' + below(26)));
        return "S" + QByteArray::number(++serial) + (below(4) == 0 ? "," : ";") + payload;
    }
    QByteArray refusal(int which);
    Plan draw();
    void step(int i, const Plan &plan);
    // The changes of no program: the previous version's change killed, a mark set or taken off by hand.
    void byHand(const Plan &plan, const QString &path, const RawFile &before, const QByteArray &text);
    // One who may read the file but not write it reads it: the text the file vouches for, or a refusal.
    void readOnly(const QString &path, const std::string &what);
};

} // namespace crash
