// libFuzzer target for the readings of typed amounts: any text must be read exactly as a plain
// reference reads it, by regular expressions and the C library's conversion, or refused by both.

#include "platform/numbers.h"

#include <QRegularExpression>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace
{

// The nearest double to sign whole.fraction, none beyond the range of a double. `tiny` tells that
// it fell below the normal doubles, where the two readings may round to 0 or refuse.
std::optional<double> riferimento(const QString &segno, const QString &intero, const QString &decimali,
                                  bool &tiny)
{
    const std::string testo = (segno + (intero.isEmpty() ? QStringLiteral("0") : intero) + u'.' +
                               (decimali.isEmpty() ? QStringLiteral("0") : decimali))
                                  .toStdString();
    errno = 0;
    const double valore = std::strtod(testo.c_str(), nullptr);
    tiny = valore != 0 ? std::fabs(valore) < DBL_MIN : errno == ERANGE;
    if (errno == ERANGE && std::isinf(valore))
        return std::nullopt;
    return valore;
}

void confronta(std::optional<double> letto, std::optional<double> atteso, bool tiny)
{
    if (tiny)
        return;
    if (letto != atteso)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString testo = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString nudo = testo.trimmed();

    // Any number: "." only between digits, "," before the decimals.
    static const QRegularExpression numero(QStringLiteral("^([+-]?)([0-9]+(?:\\.[0-9]+)*)?(?:,([0-9]*))?$"));
    bool tiny = false;
    std::optional<double> atteso;
    if (const QRegularExpressionMatch m = numero.match(nudo); m.hasMatch() && m.capturedLength(0) > 0) {
        QString intero = m.captured(2);
        intero.remove(u'.');
        if (!intero.isEmpty() || !m.captured(3).isEmpty())
            atteso = riferimento(m.captured(1), intero, m.captured(3), tiny);
    }
    confronta(platform::numberOfText(testo), atteso, tiny);

    // An amount: the whole part plain or grouped by threes from a first digit other than 0, never
    // three decimals, and no more decimals other than zero than the box shows.
    static const QRegularExpression importo(
        QStringLiteral("^([+-]?)([1-9][0-9]{0,2}(?:\\.[0-9]{3})+|[0-9]+)?(?:,([0-9]*))?$"));
    for (int decimali : {0, 2}) {
        atteso.reset();
        tiny = false;
        if (const QRegularExpressionMatch m = importo.match(nudo); m.hasMatch() && m.capturedLength(0) > 0) {
            QString intero = m.captured(2);
            intero.remove(u'.');
            QString frazione = m.captured(3);
            const bool tre = frazione.size() == 3;
            while (frazione.endsWith(u'0'))
                frazione.chop(1);
            if ((!intero.isEmpty() || !m.captured(3).isEmpty()) && !tre && frazione.size() <= decimali)
                atteso = riferimento(m.captured(1), intero, m.captured(3), tiny);
        }
        confronta(platform::amountOfText(testo, decimali), atteso, tiny);
    }
    return 0;
}
