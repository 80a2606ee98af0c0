#include "platform/textcase.h"

#include <gtest/gtest.h>

#include "platform/textfile.h"

using namespace platform;

namespace
{

// Over every character Windows-1252 holds: a letter whose partner Windows-1252 also holds turns into
// it and back (a-z, à-þ but ÷, š, œ, ž, ÿ), and no character ever leaves the code page.
TEST(TextCase, EveryCharacterOfWindows1252StaysInside)
{
    QString conCapitale, senzaCapitale;
    for (int b = 0; b < 256; ++b) {
        const char16_t c = fromWindows1252(QByteArray(1, char(b))).at(0).unicode();
        const char16_t su = upperCase(c), giu = lowerCase(c);
        EXPECT_TRUE(fitsWindows1252(su) && fitsWindows1252(giu)) << "byte " << b;
        if (su != c) {
            EXPECT_EQ(lowerCase(su), c) << "byte " << b;
            conCapitale += QChar(c);
        } else if (QChar(c).isLower()) {
            senzaCapitale += QChar(c);
        }
        if (giu != c) {
            EXPECT_EQ(upperCase(giu), c) << "byte " << b;
        }
    }
    EXPECT_EQ(conCapitale, QString::fromUtf8("abcdefghijklmnopqrstuvwxyzšœžàáâãäåæçèéêëìíîïðñòóôõöøùúûüýþÿ"));
    EXPECT_EQ(senzaCapitale, QString::fromUtf8("ƒµß"));
}

TEST(TextCase, TextsKeepTheirLettersWithoutCapital)
{
    const struct {
        const char *testo, *maiuscolo;
    } casi[] = {
        {"roma µ", "ROMA µ"},
        {"poste µß", "POSTE µß"},
        {"Weiß", "WEIß"},
        {"œuvre à Škoda, ÿ", "ŒUVRE À ŠKODA, Ÿ"},
        {"", ""},
    };
    for (const auto &c : casi)
        EXPECT_EQ(upperCase(QString::fromUtf8(c.testo)), QString::fromUtf8(c.maiuscolo)) << c.testo;
    // A character outside Windows-1252 is left as it is.
    EXPECT_EQ(upperCase(u'α'), u'α');
    EXPECT_EQ(lowerCase(u'Ω'), u'Ω');
}

} // namespace
