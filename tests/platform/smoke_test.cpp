/*
 * Checks that the build's version macro holds the expected version.
 */
#include <gtest/gtest.h>

#include "version.h"

TEST(Build, VersionComesFromTheProject)
{
    EXPECT_STREQ(FISCORO_VERSION, "1.0.0");
}
