#include <gtest/gtest.h>

#include "platform/instance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;
using Outcome = InstanceLock::Outcome;

namespace
{

void put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(InstanceLockTest, HeldWhileItsHolderLivesFreeAfterwards)
{
    QTemporaryDir folder;
    const mode_t umaskBefore = ::umask(077); // a user who keeps their files to themselves
    auto first = std::make_unique<InstanceLock>();
    EXPECT_EQ(first->take(folder.path()), Outcome::Taken);
    ::umask(umaskBefore);
    // Other users sharing the program folder can still open the lock file, so they share the lock.
    EXPECT_TRUE(QFileInfo(folder.filePath("fiscoro.lock")).permissions().testFlag(QFile::ReadOther));

    InstanceLock second;
    EXPECT_EQ(second.take(folder.path()), Outcome::HeldByAnother);
    EXPECT_FALSE(second.held());
    first.reset(); // the holder ends; its lock file stays behind
    EXPECT_TRUE(QFile::exists(folder.filePath("fiscoro.lock")));
    EXPECT_EQ(second.take(folder.path()), Outcome::Taken);
}

TEST(InstanceLockTest, WhateverStandsUnderTheNameWithNoHolderIsFree)
{
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath("victim");
    const struct {
        const char *what;
        std::function<void(const QString &)> make;
    } cases[] = {
        {"empty", [](const QString &lock) { put(lock, ""); }},
        {"garbled", [](const QString &lock) { put(lock, "\x01\xff garbage\n-1\nnot a host\n\n"); }},
        {"an old lock naming a dead process",
         [](const QString &lock) { put(lock, "999999\nfiscoro\nhost\n"); }},
        {"a link to nothing", [&](const QString &lock) { QFile::link(elsewhere.filePath("nowhere"), lock); }},
        {"a link to someone's file",
         [&](const QString &lock) {
             put(victim, "theirs");
             QFile::link(victim, lock);
         }},
        {"a pipe", [](const QString &lock) { mkfifo(QFile::encodeName(lock).constData(), 0600); }},
    };
    for (const auto &c : cases) {
        QTemporaryDir folder;
        const QString lock = folder.filePath("fiscoro.lock");
        c.make(lock);
        InstanceLock taken;
        EXPECT_EQ(taken.take(folder.path()), Outcome::Taken) << c.what;
        const QFileInfo now(lock);
        EXPECT_TRUE(now.isFile() && !now.isSymLink()) << c.what;
        InstanceLock second;
        EXPECT_EQ(second.take(folder.path()), Outcome::HeldByAnother) << c.what;
    }
    EXPECT_TRUE(QFile::exists(victim)) << "a link is removed, never what it points to";
    EXPECT_FALSE(QFile::exists(elsewhere.filePath("nowhere")));
}

TEST(InstanceLockTest, WithoutALockInTheProgramFolderTheUsersServes)
{
    QTemporaryDir user;
    // A program folder that can be neither opened nor written (here: not there at all).
    const QString program = user.filePath("gone/program");
    const auto userFolder = [&] { return user.path(); };
    InstanceLock first;
    EXPECT_FALSE(anotherCopyRunning(first, program, userFolder));
    EXPECT_TRUE(first.held());
    EXPECT_TRUE(QFile::exists(user.filePath("fiscoro.lock")));
    InstanceLock second;
    EXPECT_TRUE(anotherCopyRunning(second, program, userFolder));

    // With the program folder's lock had, the user's folder is not even asked for.
    QTemporaryDir own;
    InstanceLock third;
    EXPECT_FALSE(anotherCopyRunning(third, own.path(), [] { return ADD_FAILURE(), QString(); }));
}

TEST(InstanceLockTest, OneCopyPerProgramFolderWhateverStandsUnderTheName)
{
    const auto noUserFolder = [] { return ADD_FAILURE(), QString(); };

    // A folder under the lock file's name can be neither locked nor replaced: the program folder's own
    // lock keeps the second copy out, whatever temporary folder it has.
    QTemporaryDir blocked;
    ASSERT_TRUE(QDir(blocked.path()).mkdir("fiscoro.lock"));
    InstanceLock first;
    EXPECT_FALSE(anotherCopyRunning(first, blocked.path(), noUserFolder));
    InstanceLock second;
    EXPECT_TRUE(anotherCopyRunning(second, blocked.path(), noUserFolder));
    EXPECT_TRUE(QFileInfo(blocked.filePath("fiscoro.lock")).isDir()) << "left as it was";

    // A copy that could lock only the file (its user may pass through the folder but not read it)
    // keeps the others out too.
    QTemporaryDir program;
    put(program.filePath("fiscoro.lock"), "");
    const int held = ::open(QFile::encodeName(program.filePath("fiscoro.lock")).constData(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    InstanceLock third;
    EXPECT_TRUE(anotherCopyRunning(third, program.path(), noUserFolder));
    EXPECT_FALSE(third.held()) << "nothing kept of a lock not had whole";
    ::close(held);
    EXPECT_FALSE(anotherCopyRunning(third, program.path(), noUserFolder));
}
