#pragma once

#include <QByteArray>
#include <QString>

// Pixels of an uncompressed Windows bitmap, laid out as the PDF image writer takes them: rows from
// the bottom of the picture up, no padding; 24-bit pictures as red, green, blue (or one grey byte)
// per pixel, 1, 4 and 8-bit pictures as packed colour-table indices with their colour table.
struct BitmapPixels {
    QByteArray ImgBuf;
    QByteArray ImgColor;
    int ImgWidth = 0;
    int ImgHeight = 0;
    int ImgBPP = 0;
};

// Reads a bitmap file's bytes. Every size, offset and depth is checked against the data before it
// is used, so a short, truncated or hostile file is refused (false, with the reason in `error`) and
// never read out of bounds. ColorSpace 0 keeps colours; any other value turns them into grey levels.
bool ParseBMP(const QByteArray &file, int ColorSpace, BitmapPixels &out, QString *error = nullptr);

// The same from a file on disk.
// errorNumber, when given, receives the system's error number of a file that could not be read, else 0.
bool ReadBMP(const QString &FileName, int ColorSpace, BitmapPixels &out, QString *error = nullptr,
             int *errorNumber = nullptr);

// Grey level of a colour: 0.33 R + 0.59 G + 0.11 B, rounded half to even, at most 255.
unsigned char GreyLevel(int red, int green, int blue);

// ASCII base-85 as PDF's ASCII85Decode reads it, ending in "~>".
QByteArray ToASCII85(const QByteArray &data);
