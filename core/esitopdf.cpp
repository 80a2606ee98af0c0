#include "core/esitopdf.h"

namespace core
{

platform::FileStatus EsitoPdf(const clsPDFWriter &pdf)
{
    if (pdf.errorNumber() != 0)
        return platform::FileStatus::fromErrno(pdf.errorFile(), pdf.errorNumber());
    return platform::FileStatus::failure(pdf.errorString());
}

} // namespace core
