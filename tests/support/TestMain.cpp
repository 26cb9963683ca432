#include "platform/db/TimeZone.h"
#include "support/TestFrame.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstring>

// Qt widgets need an application object; tests run it offscreen. When CTest only lists the
// tests (at build time) no application is made, so listing needs no display at all.
int main(int argc, char **argv)
{
    db::pinProcessTimeZone();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
            return RUN_ALL_TESTS();
    QApplication app(argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new TestFrameListener);
    return RUN_ALL_TESTS();
}
