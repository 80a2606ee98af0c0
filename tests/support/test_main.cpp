#include <QCoreApplication>
#include <gtest/gtest.h>

// The main of the logic tests: an application object for Qt Core, no windows.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
