#pragma once

#include "pdf/clsPDFWriter.h"
#include "platform/textfile.h"

#include <QString>

// The postal payment slip ("TD   123") drawn as a PDF file: the whole paper form (cut lines, the
// two receipt halves, labels, box grids, watermark, grey band), the record's data when there is
// one, and the back page with the printed instructions on request.
namespace payments
{

// Draws the slip through `w` (a fresh writer) into `percorso`, with the euro image read from
// `cartellaImmagini` (ending with a separator). `dati` is one slip record, or "" for the empty form;
// `colori` draws the box grids light grey instead of black; `formatoA4` lays the slip on an A4 sheet
// lying on its side instead of a page of its own size; `retro` adds the back page. Nothing is written
// when the record does not fit the boxes or the image cannot be read; the result then carries the
// message for the user, and an earlier file of that name stays as it was.
platform::FileStatus StampaBollettinoPdf(clsPDFWriter &w, const QString &percorso,
                                         const QString &cartellaImmagini, bool colori, const QString &dati,
                                         bool formatoA4, bool retro);

// The program's print: "ici.pdf" in the temporary folder, the euro image that CreaEuroBmp wrote
// there. The caller has checked that the file is not in use, and opens it afterwards.
platform::FileStatus StampaBollettinoPdf(bool colori, const QString &dati, bool formatoA4, bool retro);

} // namespace payments
