#include "platform/db/TimeZone.h"
#include "support/TestFrame.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstring>

// Under the sanitizers: a report ends the test program, so the test that met it fails. Leaks are not
// checked: Qt and the fonts keep caches for the process's lifetime.
extern "C" const char *__asan_default_options()
{
    return "detect_leaks=0";
}

extern "C" const char *__ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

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
