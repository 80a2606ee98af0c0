#pragma once

#include <QByteArray>
#include <QString>

// The bytes of a file as they stand on disk, or "<missing>" when it cannot be read, so that a file that
// is not there never passes for an empty one.
QByteArray fileBytes(const QString &path);
