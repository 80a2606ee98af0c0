#include "tests/support/files.h"

#include "platform/textfile.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void putBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        ADD_FAILURE() << "cannot write " << qPrintable(path);
}

void leaveEarlierCopyCutShort(const QString &path, const QByteArray &newText)
{
    const QByteArray old = fileBytes(path);
    const qsizetype at = std::max(old.size(), newText.size());
    QByteArray cut = old;
    cut.resize(at, '\0');
    cut += newText;
    cut.replace(0, newText.size(), newText);
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || file.write(cut) != cut.size() || !file.flush())
        ADD_FAILURE() << "cannot write " << qPrintable(path);
    const QByteArray mark = "copia " + QByteArray::number(at) + ' ' + QByteArray::number(newText.size());
    EXPECT_EQ(::setxattr(QFile::encodeName(path).constData(), "user.fiscoro.copia", mark.constData(),
                         size_t(mark.size()), 0),
              0);
}

namespace
{

int killedAtTheCut(int, off_t)
{
    ::kill(::getpid(), SIGKILL);
    std::abort();
}

} // namespace

void killChangeBeforeTheCut(const QString &path, const QByteArray &newText)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        platform::FileCalls calls;
        calls.truncate = killedAtTheCut;
        platform::setFileCalls(calls);
        [[maybe_unused]] const platform::FileStatus never = platform::replaceFile(path, newText);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the change was not cut short";
    EXPECT_GT(::getxattr(QFile::encodeName(path).constData(), "user.fiscoro.copia", nullptr, 0), 0);
}
