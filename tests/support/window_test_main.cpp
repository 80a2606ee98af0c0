#include <QApplication>
#include <cstdio>
#include <gtest/gtest.h>

#include "platform/forms/look.h"

// The main of the window tests, on the offscreen platform.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As the program does, so that the windows are measured in the fonts they show.
    if (!platform::setUpLook()) {
        std::fprintf(stderr, "the carried Italian translations did not load\n");
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
