#pragma once

#include "pdf/clsPDFWriter.h"
#include "platform/filestatus.h"

namespace core
{

// Why a PDF could not be written, for the message the user sees: the cause of a failed system call in
// Italian, naming the file, or the writer's own reason (a picture that is not a bitmap, say).
platform::FileStatus EsitoPdf(const clsPDFWriter &pdf);

// The message of a print that failed for that cause.
QString StampaNonEseguita(const platform::FileStatus &causa);

} // namespace core
