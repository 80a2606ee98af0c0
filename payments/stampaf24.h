#pragma once

#include "pdf/clsPDFWriter.h"
#include "platform/textfile.h"

#include <QString>

// The F24 payment form for an ICI payment, drawn as a one-page A4 PDF file: two copies one above the
// other (the upper one for the payer, the lower one for the bank), the scissors and the cut line
// between them, and the record's data in both copies.
namespace payments
{

// The offset between the two copies: the lower copy is the upper one moved down by it.
inline constexpr float ScostamentoCopiaF24 = 12.95f;

// Draws the form through `w` (a fresh writer) into `percorso`, with the three images read from
// `cartellaImmagini` (ending with a separator). `dati` is one F24 record, or "" for the empty form.
// Nothing is written when an image cannot be read; the result then carries the message for the
// user, and an earlier file of that name stays as it was.
platform::FileStatus StampaF24Pdf(clsPDFWriter &w, const QString &percorso, const QString &cartellaImmagini,
                                  const QString &dati);

// The program's print: "f24.pdf" in the temporary folder, the images that CreaF24Bmp wrote there.
// The caller has checked that the file is not in use, and opens it afterwards.
platform::FileStatus StampaF24Pdf(const QString &dati);

} // namespace payments
