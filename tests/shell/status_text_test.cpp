/*
 * Checks the status bar texts: ten blanks, then either the product name or a long Italian date.
 */
#include <gtest/gtest.h>

#include "shell/status_text.h"

TEST(StatusText, ProductAndLongItalianDateAfterTenBlanks)
{
    EXPECT_EQ(TestoStatoProgramma(), "          Fiscoro");
    EXPECT_EQ(TestoStatoData(QDate(2026, 12, 13)), "          Domenica 13 Dicembre 2026");
    EXPECT_EQ(TestoStatoData(QDate(2007, 1, 1)), QString::fromUtf8("          Lunedì 1 Gennaio 2007"));
}
