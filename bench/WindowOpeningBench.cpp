// Opening the windows a user opens many times a day, timed from the command on the real window to
// the new window's first paint, on the demo database of each backend: the program is started on
// it as main starts it and the demo radiologist logs in. Beside each opening, its floor: a bare
// window with the same kinds and numbers of controls, filled by hand-written code from one
// statement that reads the same row, shown and painted. IMAGING_BENCH_STATEMENTS set lists what
// the first opening sends to the database.
#include "BenchTarget.h"

#include "core/DepartmentSwitch.h"
#include "core/State.h"
#include "database/Database.h"
#include "platform/components/Components.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Windows.h"
#include "lookups/frmPatientListOPD.h"
#include "requests/assessment/frmAssess.h"
#include "requests/inpatient/frmInPatient.h"
#include "results/entry/frmResultEntry.h"
#include "security/DepartmentSetup.h"
#include "shell/Main.h"
#include "shell/MainPanels.h"
#include "shell/ProgramComponents.h"
#include "shell/frmMain.h"
#include "support/ManyRequestLines.h"
#include "support/Staff.h"
#include "support/TestFrame.h"
#include "support/TestFrameStart.h"
#include "worklists/WorklistSearch.h"
#include "worklists/frmStatusPatientList.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>

namespace {

// Notes the first paint of a window that `wanted` accepts, from the moment it is armed.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(std::function<bool(QWidget *)> wanted) : m_wanted(std::move(wanted)) {}

    void arm()
    {
        m_painted = false;
        qApp->installEventFilter(this);
    }
    // Waits for the paint; false when none came within ten seconds.
    bool waitForIt()
    {
        const bool painted = QTest::qWaitFor([this] { return m_painted; }, 10000);
        qApp->removeEventFilter(this);
        return painted;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_painted && event->type() == QEvent::Paint && watched->isWidgetType()
            && m_wanted(static_cast<QWidget *>(watched)->window()))
            m_painted = true;
        return false;
    }

private:
    std::function<bool(QWidget *)> m_wanted;
    bool m_painted = false;
};

void demo(db::Connection &c, bool)
{
    database::createDemo(c);
}

bench::Target &demoTarget(bool server)
{
    static std::unique_ptr<bench::Target> slot[2];
    return bench::target(slot, server, QStringLiteral("demo.sqlite"), demo, "the demo");
}

// The program started on the target's demo database with the demo administrator logged in; once
// per backend (the other backend's program is put away first).
bool startProgram(bench::Target &t)
{
    static bench::Target *running = nullptr;
    static std::unique_ptr<QTemporaryDir> lockDir;
    if (running == &t)
        return true;
    ui::windows().clear();
    beginTestFrame();
    const db::Settings settings = t.settings;
    clsCurrentUser::setConnector([settings] { return database::open(settings); });
    components::setFactory(&shell::programFactory());
    lockDir = std::make_unique<QTemporaryDir>();
    QLockFile lock(lockDir->filePath(QStringLiteral("imaging.lock")));
    staff::logInWith(QStringLiteral("1001"), QStringLiteral("admin123"));
    if (!shell::Main(lock))
        return false;
    running = &t;
    return true;
}

// The worklist opened from the main window with the line found by its number, all dates and
// states, and chosen; its section made current first, as the department options do.
frmStatusPatientList *worklistAt(const QString &revenue, const QString &request)
{
    if (core::state().department.CurrentRevenueID != revenue) {
        StoredProcs::SetCurrentDepartment(revenue);
        StoredProcs::LoadDepartmentSetup(core::state().department.CurrentRevenueID);
        ui::form<frmStatusPatientList>().close();
    }
    if (!ui::isLoaded<frmStatusPatientList>() || !ui::form<frmStatusPatientList>().isVisible())
        QTest::mouseClick(ui::form<frmMain>().Panels->cmdMain[0], Qt::LeftButton);
    frmStatusPatientList &worklist = ui::form<frmStatusPatientList>();
    if (!worklist.chkAllDates->isChecked())
        QTest::mouseClick(worklist.chkAllDates, Qt::LeftButton, {}, QPoint(6, worklist.chkAllDates->height() / 2));
    if (!worklist.chkAllExams->isChecked())
        QTest::mouseClick(worklist.chkAllExams, Qt::LeftButton, {}, QPoint(6, worklist.chkAllExams->height() / 2));
    worklist.txtAccession->clear();
    QTest::keyClicks(worklist.txtAccession, request);
    QTest::mouseClick(worklist.cmdSearchPatients, Qt::LeftButton);
    if (worklist.grdRequest->Rows() < 2 || worklist.grdRequest->TextMatrix(1, worklist::Col::RequestNum) != request)
        return nullptr;
    worklist.grdRequest->setRow(1);
    worklist.grdRequest->setRowSel(1);
    return &worklist;
}

// The result window of a line, from the worklist's Select to its first paint.
void resultWindow(benchmark::State &state, bool server, const char *revenue, const char *request)
{
    bench::Target &t = demoTarget(server);
    if (!t.connection) {
        state.SkipWithError(t.failure.toStdString().c_str());
        return;
    }
    if (!startProgram(t)) {
        state.SkipWithError("the demo radiologist could not log in");
        return;
    }
    const QString line = QString::fromLatin1(request);
    FirstPaint paint([&line](QWidget *w) {
        auto *result = qobject_cast<frmResultEntry *>(w);
        return result && result->propRequestnum == line;
    });
    for (auto _ : state) {
        frmStatusPatientList *worklist = worklistAt(QString::fromLatin1(revenue), line);
        if (!worklist) {
            state.SkipWithError("the worklist did not find the line");
            return;
        }
        paint.arm();
        QElapsedTimer timer;
        timer.start();
        const auto select = [&] { QTest::mouseClick(worklist->cmdSelectPatient, Qt::LeftButton); };
        if (qEnvironmentVariableIsSet("IMAGING_BENCH_STATEMENTS") && !state.counters.count("first_ms")) {
            // What the opening sends, once: each statement and how many times.
            std::map<QString, int> sent;
            for (const requestlines::Sent &s : requestlines::sentBy(select))
                ++sent[s.sql.left(160)];
            for (const auto &[sql, times] : sent)
                std::fprintf(stderr, "%4d  %s\n", times, qPrintable(sql));
        } else {
            select();
        }
        if (!paint.waitForIt()) {
            state.SkipWithError("no result window was painted");
            return;
        }
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        if (!state.counters.count("first_ms"))
            state.counters["first_ms"] = seconds * 1000;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *result = qobject_cast<frmResultEntry *>(w); result && result->isVisible())
                result->close();
        QApplication::processEvents();
    }
}

// The kinds of control a window is made of, as many of each as it holds: its named controls (Qt's
// own inner parts, named "qt_...", are the controls' business), each by the nearest standard class.
using Census = std::map<std::string, int>;

Census censusOf(const QWidget &window)
{
    static const char *const kinds[] = {"QTextEdit", "QAbstractItemView", "QComboBox", "QLineEdit", "QCheckBox",
                                        "QRadioButton", "QPushButton", "QToolButton", "QLabel", "QGroupBox",
                                        "QTabWidget", "QFrame"};
    Census census;
    for (const QWidget *w : window.findChildren<QWidget *>()) {
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const char *kind = "QWidget";
        for (const char *k : kinds)
            if (w->inherits(k)) {
                kind = k;
                break;
            }
        ++census[kind];
    }
    return census;
}

// The result window's census, taken from one opening of the line (made once per line).
const Census &resultWindowCensus(bench::Target &t, const char *revenue, const char *request)
{
    static std::map<std::string, Census> taken;
    auto found = taken.find(request);
    if (found != taken.end())
        return found->second;
    Census census;
    if (startProgram(t))
        if (frmStatusPatientList *worklist = worklistAt(QString::fromLatin1(revenue), QString::fromLatin1(request))) {
            QTest::mouseClick(worklist->cmdSelectPatient, Qt::LeftButton);
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *result = qobject_cast<frmResultEntry *>(w); result && result->isVisible()) {
                    census = censusOf(*result);
                    result->close();
                }
        }
    return taken.emplace(request, census).first->second;
}

// A bare control of a kind.
QWidget *bareControl(const std::string &kind, QWidget *parent)
{
    if (kind == "QTextEdit")
        return new QTextEdit(parent);
    if (kind == "QAbstractItemView")
        return new QTableWidget(2, 6, parent);
    if (kind == "QComboBox")
        return new QComboBox(parent);
    if (kind == "QLineEdit")
        return new QLineEdit(parent);
    if (kind == "QCheckBox")
        return new QCheckBox(QStringLiteral("Check"), parent);
    if (kind == "QRadioButton")
        return new QRadioButton(QStringLiteral("Option"), parent);
    if (kind == "QPushButton")
        return new QPushButton(QStringLiteral("Button"), parent);
    if (kind == "QToolButton")
        return new QToolButton(parent);
    if (kind == "QLabel")
        return new QLabel(QStringLiteral("Caption"), parent);
    if (kind == "QGroupBox")
        return new QGroupBox(parent);
    if (kind == "QTabWidget")
        return new QTabWidget(parent);
    if (kind == "QFrame")
        return new QFrame(parent);
    return new QWidget(parent);
}

// The floor: a window of the result window's census of controls in a grid, its text boxes filled
// from the line's row (one statement), its rich text box with the line's result, shown.
void resultWindowFloor(benchmark::State &state, bool server, const char *revenue, const char *request)
{
    bench::Target &t = demoTarget(server);
    if (!t.connection) {
        state.SkipWithError(t.failure.toStdString().c_str());
        return;
    }
    const Census census = resultWindowCensus(t, revenue, request);
    if (census.empty()) {
        state.SkipWithError("the result window did not open for its census");
        return;
    }
    FirstPaint paint([](QWidget *w) { return w->objectName() == QLatin1String("floor"); });
    for (auto _ : state) {
        paint.arm();
        QElapsedTimer timer;
        timer.start();
        auto window = std::make_unique<QWidget>();
        window->setObjectName(QStringLiteral("floor"));
        auto *grid = new QGridLayout(window.get());
        const db::Recordset rs = t.connection->query(
            "SELECT A.*, R.Interpretation FROM radiology.tbRadiologyRequests A LEFT JOIN radiology.tbRadiologyResults R "
            "ON R.RequestNum = A.RequestNum WHERE A.RequestNum = :r",
            {{":r", QString::fromLatin1(request)}});
        int placed = 0, column = 0;
        for (const auto &[kind, count] : census)
            for (int i = 0; i < count; ++i, ++placed) {
                QWidget *control = bareControl(kind, window.get());
                if (auto *box = qobject_cast<QLineEdit *>(control); box && !rs.empty())
                    box->setText(rs.text(0, column++ % int(rs.columns().size())));
                if (auto *text = qobject_cast<QTextEdit *>(control); text && !rs.empty())
                    text->setPlainText(rs.text(0, "Interpretation"));
                grid->addWidget(control, placed / 8, placed % 8);
            }
        window->resize(1024, 740);
        window->show();
        if (!paint.waitForIt()) {
            state.SkipWithError("the floor was not painted");
            return;
        }
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
    state.counters["controls"] = 0;
    for (const auto &[kind, count] : census)
        state.counters["controls"] += count;
}

// A window that a key or button of the main window opens, from the command to the window's first
// paint; then, when `surname` is given, the demo patient typed in its surname box and Enter, to the
// patient shown (`found`). The window is closed after each opening. A modal window is met, as the
// tests meet it, by a script that runs while it is shown (`expect`).
using Measure = std::function<void(QWidget &)>;
struct Opening
{
    std::function<void(frmMain &)> command;
    std::function<QWidget *()> window;   // the window, once open
    std::function<void(Measure)> expect; // for a modal window: runs the measure while it is shown
    const char *surname = nullptr;
    std::function<QLineEdit *(QWidget &)> surnameBox;
    std::function<bool(QWidget &)> found;
};

template <class W>
QWidget *openWindow()
{
    return ui::isLoaded<W>() && ui::form<W>().isVisible() ? &ui::form<W>() : nullptr;
}

template <class W>
void whileShown(Measure measure)
{
    frame().windows.onShow<W>([measure](W &w) { measure(w); });
}

template <class W>
QLineEdit *surnameBoxOf(QWidget &w)
{
    return static_cast<W &>(w).txtSname;
}

template <class W>
bool patientShown(QWidget &w)
{
    return !static_cast<W &>(w).txtAdmNo->text().isEmpty();
}

void commandOpening(benchmark::State &state, bool server, const Opening *opening)
{
    bench::Target &t = demoTarget(server);
    if (!t.connection) {
        state.SkipWithError(t.failure.toStdString().c_str());
        return;
    }
    if (!startProgram(t)) {
        state.SkipWithError("the demo administrator could not log in");
        return;
    }
    frmMain &main = ui::form<frmMain>();
    FirstPaint paint([&opening](QWidget *w) { return w == opening->window(); });
    for (auto _ : state) {
        main.activateWindow();
        QTest::qWaitForWindowActive(&main);
        QElapsedTimer timer;
        const char *failure = nullptr;
        double seconds = 0;
        const Measure measure = [&](QWidget &window) {
            if (!paint.waitForIt()) {
                failure = "the window was not painted";
            } else if (opening->surname) {
                if (QLineEdit *box = opening->surnameBox(window)) {
                    window.activateWindow();
                    box->setFocus();
                    QTest::keyClicks(box, QLatin1String(opening->surname));
                    QTest::keyClick(box, Qt::Key_Return);
                    if (!QTest::qWaitFor([&] { return opening->found(window); }, 10000))
                        failure = "the patient was not found";
                }
            }
            seconds = double(timer.nsecsElapsed()) / 1e9;
            window.close();
        };
        if (opening->expect)
            opening->expect(measure);
        paint.arm();
        timer.start();
        opening->command(main);
        if (!opening->expect) {
            if (QWidget *window = opening->window())
                measure(*window);
            else
                failure = "the window did not open";
        }
        QApplication::processEvents();
        if (!failure && seconds == 0)
            failure = "the window did not open";
        if (failure) {
            state.SkipWithError(failure);
            return;
        }
        state.SetIterationTime(seconds);
        if (!state.counters.count("first_ms"))
            state.counters["first_ms"] = seconds * 1000;
    }
}

const Opening Worklist{[](frmMain &m) { QTest::mouseClick(m.Panels->cmdMain[0], Qt::LeftButton); },
                       openWindow<frmStatusPatientList>};
const Opening InPatient{[](frmMain &m) { QTest::keyClick(&m, Qt::Key_F4); }, openWindow<frmInPatient>,
                        whileShown<frmInPatient>};
const Opening InPatientWithPatient{[](frmMain &m) { QTest::keyClick(&m, Qt::Key_F4); }, openWindow<frmInPatient>,
                                   whileShown<frmInPatient>, "VILLANUEVA", surnameBoxOf<frmInPatient>,
                                   patientShown<frmInPatient>};
// F5 first lists the registered out-patients to choose from.
const Opening OutPatient{[](frmMain &m) { QTest::keyClick(&m, Qt::Key_F5); }, openWindow<frmPatientListOPD>,
                         whileShown<frmPatientListOPD>};
const Opening Assessment{[](frmMain &m) { QTest::keyClick(&m, Qt::Key_F6); }, openWindow<frmAssess>,
                         whileShown<frmAssess>};

[[maybe_unused]] const bool registeredCommands = [] {
    const struct { const char *name; const Opening *opening; } openings[] = {
        {"Worklist", &Worklist},
        {"InPatient", &InPatient},
        {"InPatientWithPatientFound", &InPatientWithPatient},
        {"OutPatientList", &OutPatient},
        {"Assessment", &Assessment},
    };
    for (const bool server : {false, true})
        for (const auto &o : openings) {
            const std::string name = std::string("WindowOpening/") + o.name + (server ? "/postgres" : "/sqlite");
            benchmark::RegisterBenchmark(name.c_str(), commandOpening, server, o.opening)
                ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
        }
    return true;
}();

[[maybe_unused]] const bool registered = [] {
    const struct { const char *name, *revenue, *request; } lines[] = {
        {"ResultWindowXray", "XR", "XR-240001"},
        {"ResultWindowNuclear", "NU", "NU-240901"},
    };
    for (const bool server : {false, true})
        for (const auto &l : lines) {
            const std::string name = std::string("WindowOpening/") + l.name + (server ? "/postgres" : "/sqlite");
            benchmark::RegisterBenchmark(name.c_str(), resultWindow, server, l.revenue, l.request)
                ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
            benchmark::RegisterBenchmark((name + "/floor").c_str(), resultWindowFloor, server, l.revenue, l.request)
                ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
        }
    return true;
}();

} // namespace
