#include <gtest/gtest.h>

#include "shell/status_text.h"
#include "shell/version_text.h"

using namespace shell;

TEST(StatusText, ProductAndLongItalianDateAfterTenBlanks)
{
    EXPECT_EQ(TestoStatoProgramma(), "          Fiscoro");
    EXPECT_EQ(TestoStatoData(QDate(2026, 12, 13)), "          Domenica 13 Dicembre 2026");
    EXPECT_EQ(TestoStatoData(QDate(2007, 1, 1)), QString::fromUtf8("          Lunedì 1 Gennaio 2007"));
}

TEST(StartUpTexts, VersionRightsAndError)
{
    EXPECT_EQ(TestoVersione(10, 7, 0), "Versione 10.7.0");
    EXPECT_EQ(TestoDiritti(QString::fromUtf8("Fiscoro © 2001-2026")),
              QString::fromUtf8("Copyright © 2001-2026"));
    EXPECT_EQ(TestoDiritti("no symbol"), QString::fromUtf8("Copyright ©"));
    // A positive number takes a blank before it, hence two blanks after the dash; a negative one
    // takes its minus sign instead.
    EXPECT_EQ(TestoErrore("File not found", 53), "File not found -  53");
    EXPECT_EQ(TestoErrore("Automation error", -2147221504), "Automation error - -2147221504");
}
