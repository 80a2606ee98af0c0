#pragma once

#include <QByteArray>
#include <QString>

// The bytes of a file as they stand on disk, or "<missing>" when it cannot be read, so that a file that
// is not there never passes for an empty one.
QByteArray fileBytes(const QString &path);
// Puts the bytes in the file, as they are; a file that cannot be written fails the test.
void putBytes(const QString &path, const QByteArray &bytes);
