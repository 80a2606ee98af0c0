/*
 * Turns a failed PDF write into a file status and a print-failure message.
 */
#include "core/esitopdf.h"

namespace core
{

platform::FileStatus EsitoPdf(const clsPDFWriter &pdf)
{
    // A nonzero errno means a failed system call on that file; otherwise the writer's own reason
    // is used.
    if (pdf.errorNumber() != 0)
        return platform::FileStatus::fromErrno(pdf.errorFile(), pdf.errorNumber());
    return platform::FileStatus::failure(pdf.errorString());
}

QString StampaNonEseguita(const platform::FileStatus &causa)
{
    return QStringLiteral("La stampa non è stata eseguita.\r\n") + causa.message();
}

} // namespace core
