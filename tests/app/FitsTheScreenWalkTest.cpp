// Every window the program opens from its main window's commands, and the main window itself, on a
// workstation's screen no larger than 1024x768 (the tests' own screen): its frame, borders and
// title bar counted, lies inside the screen's room, and every button it shows lies whole inside the
// window's visible area, where a click reaches it. Opened a second time, each window opens at the
// size of its first opening.

#include "support/windows/AllowedFaults.h"
#include "support/windows/DemoProgram.h"
#include "support/windows/MainCommands.h"

#include <QAbstractButton>
#include <QScreen>
#include <QStringList>
#include <map>
#include <vector>

namespace {

using DbFitsTheScreenWalk = DbDemoProgram;

// What a window's own design keeps from fitting the screen yet, by window class and the start of
// the fault, and why.
const std::vector<AllowedFault> allowedOffTheScreen = {
    {"frmDateRange", "opens at ",
     "the date-range window takes the height its caller's report is designed with (Form_Load and showFilter)"},
};

bool allowedOnScreen(const QString &window, const QString &fault)
{
    return allowedFault(allowedOffTheScreen, window, fault);
}

QString placeOf(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString sizeOf(const QSize &s)
{
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

// The part of a control the window shows: its place clipped by each widget it lies in.
QRect shownPart(const QWidget &control, const QWidget &window)
{
    QRect shown(control.mapTo(&window, QPoint()), control.size());
    for (const QWidget *up = control.parentWidget(); up && up != &window; up = up->parentWidget())
        shown &= QRect(up->mapTo(&window, QPoint()), up->size());
    return shown & window.rect();
}

// What keeps a window from being used whole on its screen, a line each.
QStringList placeFaults(QWidget &window)
{
    QStringList faults;
    const QScreen *screen = window.screen();
    if (!screen)
        return {QStringLiteral("the window has no screen")};
    const QRect room = screen->availableGeometry();
    const QRect frame = window.frameGeometry();
    if (!(window.windowState() & Qt::WindowFullScreen) && !room.contains(frame))
        faults << QStringLiteral("its frame %1 runs past the screen's room %2 (the window is %3, its controls need %4 "
                                 "wide)")
                      .arg(placeOf(frame), sizeOf(room.size()), sizeOf(window.size()))
                      .arg(window.minimumSizeHint().width());
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        if (button->window() != &window || !button->isVisibleTo(&window) || button->width() <= 0 || button->height() <= 0)
            continue;
        // A control's own parts (a combo box's arrow, a list's corner) are its control's.
        if (button->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const QRect place(button->mapTo(&window, QPoint()), button->size());
        if (shownPart(*button, window) != place)
            faults << QStringLiteral("%1 (\"%2\") at %3 is not all in view in the %4 window")
                          .arg(button->objectName(), button->text(), placeOf(place), sizeOf(window.size()));
    }
    return faults;
}

} // namespace

TEST_F(DbFitsTheScreenWalk, EveryWindowLiesInsideA1024By768ScreenWithEveryButtonInView)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    // The tests' screen, the smallest a workstation has, unless another was asked for.
    if (screen->geometry().width() > 1024 || screen->geometry().height() > 768)
        GTEST_SKIP() << "the screen is larger than a workstation's smallest";
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    frmMain &main = ui::form<frmMain>();
    ASSERT_TRUE(main.isVisible());

    std::map<QString, QStringList> faults;
    std::map<QString, QSize> firstSize;
    QStringList looked;
    const auto look = [&](QWidget &window) {
        const QString name = maincommands::className(window);
        looked << name;
        for (const QString &fault : placeFaults(window))
            if (!allowedOnScreen(name, fault))
                faults[name] << fault;
        const auto first = firstSize.find(name);
        if (first == firstSize.end())
            firstSize[name] = window.size();
        else if (const QString fault = QStringLiteral("opens at %1 the next time, %2 the first")
                                           .arg(sizeOf(window.size()), sizeOf(first->second));
                 first->second != window.size() && !allowedOnScreen(name, fault))
            faults[name] << fault;
    };
    look(main);

    maincommands::WindowsLookedAt runner(look);
    frame().messages.answerUnexpected(true);
    // Each command twice: the second opening shows the size the window keeps.
    for (int opening = 1; opening <= 2; ++opening)
        maincommands::forEachCommand(main, [&](const maincommands::Command &command) {
            const int before = runner.looked;
            command.run();
            return runner.looked != before;
        });
    frame().messages.answerUnexpected(false);

    // The windows a larger screen's design ran past this one with are among those reached.
    for (const char *wide : {"frmStatusPatientList", "frmSetup", "frmReportBrowser"})
        EXPECT_TRUE(looked.contains(QLatin1String(wide))) << wide << " not reached: " << looked.join(QLatin1Char(' ')).toStdString();
    for (const auto &[window, itsFaults] : faults)
        ADD_FAILURE() << window.toStdString() << ": " << itsFaults.join(QStringLiteral("; ")).toStdString();
}
