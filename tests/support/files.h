#pragma once

#include <QByteArray>
#include <QString>

// The bytes of a file as they stand on disk, or "<missing>" when it cannot be read, so that a file that
// is not there never passes for an empty one.
QByteArray fileBytes(const QString &path);
// Puts the bytes in the file, as they are; a file that cannot be written fails the test.
void putBytes(const QString &path, const QByteArray &bytes);

// A file that other names share (a hard link) changed in its place to newText and cut short just before
// the file is cut to the new text's length, as the previous version of the program left it: the old text
// copied over in part, zeros, and the new text whole past them, marked "copia P N".
void leaveEarlierCopyCutShort(const QString &path, const QByteArray &newText);
// The same as this version leaves it: the change to newText made in a child process, killed at the cut.
void killChangeBeforeTheCut(const QString &path, const QByteArray &newText);
