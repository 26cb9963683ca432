#include "platform/db/TimeZone.h"
#include "support/TestFrame.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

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

namespace {

// The offscreen screen the windows open on: a workstation's 1024x768, each window framed (its
// border and title bar count in its place on the screen). Written to a file of the process's own
// (the platform's argument splits at colons, so its folder must hold none); removed as the tests end.
struct TestScreen
{
    TestScreen()
    {
        std::error_code error;
        const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
        if (error || folder.string().find(':') != std::string::npos)
            return;
        // IMAGING_TEST_SCREEN=<width>x<height> tries another screen.
        int width = 1024;
        int height = 768;
        if (const QByteArray asked = qgetenv("IMAGING_TEST_SCREEN"); !asked.isEmpty()) {
            const QList<QByteArray> sides = asked.split('x');
            if (sides.size() == 2 && sides[0].toInt() > 0 && sides[1].toInt() > 0) {
                width = sides[0].toInt();
                height = sides[1].toInt();
            }
        }
        path = folder / ("imaging-test-screen-" + std::to_string(QCoreApplication::applicationPid()) + ".json");
        std::ofstream(path) << R"({"windowFrameMargins": true, "screens": [{"name": "Workstation", "x": 0, "y": 0,)"
                            << R"( "width": )" << width << R"(, "height": )" << height
                            << R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    }
    ~TestScreen()
    {
        if (!path.empty())
            std::remove(path.c_str());
    }
    TestScreen(const TestScreen &) = delete;
    TestScreen &operator=(const TestScreen &) = delete;

    QByteArray platform() const
    {
        return path.empty() ? QByteArray("offscreen") : QByteArray("offscreen:configfile=") + QByteArray(path.c_str());
    }

    std::filesystem::path path;
};

} // namespace

// Qt widgets need an application object; tests run it offscreen. When CTest only lists the
// tests (at build time) no application is made, so listing needs no display at all.
int main(int argc, char **argv)
{
    db::pinProcessTimeZone();
    const TestScreen screen;
    qputenv("QT_QPA_PLATFORM", screen.platform());
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
            return RUN_ALL_TESTS();
    QApplication app(argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new TestFrameListener);
    return RUN_ALL_TESTS();
}
