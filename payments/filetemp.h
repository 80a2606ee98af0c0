#pragma once

#include "platform/textfile.h"

#include <QString>
#include <functional>

// The files the payment forms leave in the temporary folder: the bitmaps their drawings put into
// the PDF files, written just before each print, and the program's PDF files; all of them are
// removed by the clean-up at exit. And the folder of the payment archives.
namespace payments
{

inline constexpr char16_t FileEuroBmp[] = u"euro.bmp";
inline constexpr char16_t FileF24EuroBmp[] = u"f24euro.bmp";
inline constexpr char16_t FileForbiciBmp[] = u"forbici.bmp";
inline constexpr char16_t FileLogoBmp[] = u"logorep.bmp";
// The PDF files of the slip and of the F24 form; the reports have six more names.
inline constexpr char16_t PdfBollettino[] = u"ici.pdf";
inline constexpr char16_t PdfF24[] = u"f24.pdf";

// Writes the slip's euro image (resource 101) to the temporary folder as "euro.bmp". The print goes
// on whatever happens here (the drawing itself refuses an unreadable image); the result says why
// a write failed, for a caller that wants to tell.
platform::FileStatus CreaEuroBmp();

// Writes the three images of the F24 form (resources 102 to 104) as "f24euro.bmp", "forbici.bmp"
// and "logorep.bmp"; a failure with one does not stop the next, and the first failure is reported.
platform::FileStatus CreaF24Bmp();

// The clean-up at exit: each deletes its files from the temporary folder, skipping any that is
// missing or cannot be deleted, and touches no other file.
void CancellaEuroBmp();
void CancellaF24Bmp();
// The program's PDF files: those this run wrote into the temporary folder.
void CancellaPdfTemp();

// Writes one of the program's files into the temporary folder under its fixed name: `scrivi` gets the
// full path and writes it. Every file the payment forms put there goes through here or through the
// image writers above, and every deletion through CancellaFileTemp.
platform::FileStatus
ScriviFileTemp(const char16_t *nome,
               const std::function<platform::FileStatus(const QString &percorso)> &scrivi);

// The program folder without a trailing separator, to which the payment archives' names are appended.
QString CartellaProgramma();

} // namespace payments
