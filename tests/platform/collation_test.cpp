/*
 * Checks the Italian word sort of collate and sortCollated. Each table is sorted with sortCollated
 * and again with std::stable_sort over collate, and both must give the expected list. Texts that
 * collate finds equal keep their input order.
 */
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

#include "platform/collation.h"

using namespace platform;

namespace
{

// perche is printed with a failure, testi are the input and attesi the order wanted.
struct Caso {
    const char *perche;
    QStringList testi;
    QStringList attesi;
};

// Each table is sorted both whole and one comparison at a time; equal texts keep their order.
TEST(Collation, OrdersTextsAsAnItalianWordSort)
{
    const auto u = [](const char *text) { return QString::fromUtf8(text); };
    const Caso casi[] = {
        {"case ignored, equal texts in their own order", {"b", "a", "A", "B"}, {"a", "A", "b", "B"}},
        {"blank, punctuation and digits before letters, digits one by one",
         {"A", "9", "10", ".", "", " "},
         {"", " ", ".", "10", "9", "A"}},
        {"apostrophes ignored",
         {"DELLACQUA", "DELL'ACQUA", "DELLA CROCE"},
         {"DELLA CROCE", "DELLACQUA", "DELL'ACQUA"}},
        {"hyphens ignored, a text before a longer one it begins",
         {"ROSSI-BIANCHI", "ROSSIB", "ROSSI BIANCHI"},
         {"ROSSI BIANCHI", "ROSSIB", "ROSSI-BIANCHI"}},
        {"an accent weighs after the letters that follow it",
         {"eb", u("éa"), "ea", "f"},
         {"ea", u("éa"), "eb", "f"}},
        {"accented and foreign letters beside their base letter",
         {u("cittadino"), u("città"), "citta", u("Ñandú"), "nandu", "nanda"},
         {"citta", u("città"), u("cittadino"), "nanda", "nandu", u("Ñandú")}},
    };
    // Stable sorting shows equality: in {"b", "a", "A", "B"}, "a" stays before "A" because it
    // comes first in the input.
    for (const Caso &caso : casi) {
        QStringList ordinati = caso.testi;
        sortCollated(ordinati);
        EXPECT_EQ(ordinati, caso.attesi) << caso.perche;
        ordinati = caso.testi;
        std::stable_sort(ordinati.begin(), ordinati.end(),
                         [](const QString &a, const QString &b) { return collate(a, b) < 0; });
        EXPECT_EQ(ordinati, caso.attesi) << caso.perche;
    }
}

} // namespace
