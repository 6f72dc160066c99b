#include <QGuiApplication>

#include <gtest/gtest.h>

// Qt's printing needs an application object for its fonts and printer plugins; the
// tests run without a display (QT_QPA_PLATFORM=offscreen).
int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
