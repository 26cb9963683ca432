// Opening the windows a user opens many times a day, timed from the command on the real window to
// the new window's first paint (and, where the window opens for it, to what it shows painted), on
// the demo database of each backend, and on the demo with a million request lines beside its own
// ("/1M"): the program is started on it as main starts it and the demo radiologist logs in.
// Beside each opening, its floor: a bare window with the same kinds and numbers of controls, its
// grids of the same sizes, filled by hand-written code with the same rows, read on a connection of
// its own by the statements the opening read them with (each once; the month's rows by the
// report's statement), shown and painted. Each case's first opening is timed apart (first_ms)
// from the ten after it. IMAGING_BENCH_STATEMENTS set lists what the first opening sends to the
// database.
#include "BenchTarget.h"

#include "core/DepartmentSwitch.h"
#include "core/State.h"
#include "database/Database.h"
#include "platform/components/Components.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/report/PreviewWidget.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Windows.h"
#include "lookups/frmPatientListOPD.h"
#include "reports/ReportLauncher.h"
#include "reports/frmDateRange.h"
#include "reports/frmReport.h"
#include "reports/frmReportBrowser.h"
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
#include "worklists/frmRequestStatus.h"
#include "worklists/frmStatusPatientList.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QPainter>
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
#include <set>
#include <memory>

namespace {

// Handles events until `done` holds, without the 10 ms sleep QTest::qWaitFor takes after each
// pass of the event loop that ends without it (the sleep would be timed as the program's); false
// when it did not hold within ten seconds.
bool handleEventsUntil(const std::function<bool()> &done)
{
    const QDeadlineTimer deadline(10000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return done();
}

// Notes the first paint of a widget that `wanted` accepts (most ask for its window), from the
// moment it is armed.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(std::function<bool(QWidget *)> wanted) : m_wanted(std::move(wanted)) {}

    void arm()
    {
        m_painted = false;
        qApp->installEventFilter(this);
    }
    // Waits for the paint (a window's first often comes in a second pass of the event loop);
    // false when none came within ten seconds.
    bool waitForIt()
    {
        const bool painted = handleEventsUntil([this] { return m_painted; });
        qApp->removeEventFilter(this);
        return painted;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_painted && event->type() == QEvent::Paint && watched->isWidgetType()
            && m_wanted(static_cast<QWidget *>(watched)))
            m_painted = true;
        return false;
    }

private:
    std::function<bool(QWidget *)> m_wanted;
    bool m_painted = false;
};

// One opening: its time, or why it failed.
struct Opened
{
    const char *failure = nullptr;
    double seconds = 0;
};

// A case's openings: one first, kept out of the iterations and reported apart (first_ms), then the
// timed ones. The
// first meets what nothing before it did in the process or on its connection (a kind of window's
// first showing; on the server, the first statement on a table, which waits for the table's
// catalog entries), which whichever case runs first would pay: windows and floors alike.
// `once(first)` opens once.
void timedOpenings(benchmark::State &state, const std::function<Opened(bool first)> &once)
{
    const Opened first = once(true);
    if (first.failure) {
        state.SkipWithError(first.failure);
        return;
    }
    state.counters["first_ms"] = first.seconds * 1000;
    for (auto _ : state) {
        const Opened opened = once(false);
        if (opened.failure) {
            state.SkipWithError(opened.failure);
            return;
        }
        state.SetIterationTime(opened.seconds);
    }
}

void demo(db::Connection &c, bool)
{
    database::createDemo(c);
}

// The demo with a million request lines beside its own, up to the demo's day.
void demoAndMillion(db::Connection &c, bool server)
{
    database::createDemo(c);
    requestlines::fill(c, server, 1000000, c.serverNow().date(), QStringLiteral("Q"));
}

// The database an opening runs on: the demo, or the demo with a million lines.
enum class Size { Demo, Million };

bench::Target &demoTarget(bool server, Size size = Size::Demo)
{
    static std::unique_ptr<bench::Target> slot[2], million[2];
    if (size == Size::Million)
        return bench::target(million, server, QStringLiteral("million.sqlite"), demoAndMillion,
                             "the demo with a million lines");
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
    // The templates the program ships.
    ModFunc::setAppPath(QStringLiteral(TEST_SOURCE_DIR));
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

// The target of a size, the program started on it; null (the case skipped) when either fails.
bench::Target *running(benchmark::State &state, bool server, Size size)
{
    bench::Target &t = demoTarget(server, size);
    if (!t.connection) {
        state.SkipWithError(t.failure.toStdString().c_str());
        return nullptr;
    }
    if (!startProgram(t)) {
        state.SkipWithError("the demo administrator could not log in");
        return nullptr;
    }
    return &t;
}

// What an opening sent, once: each statement, how many times, and the milliseconds its reads
// take when run again on the target's connection, all of its times together.
void printSent(db::Connection &c, const std::vector<requestlines::Sent> &statements)
{
    std::map<QString, std::pair<int, double>> sent;
    for (const requestlines::Sent &s : statements) {
        auto &[times, ms] = sent[s.sql.left(160)];
        ++times;
        if (!s.sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
            continue;
        QElapsedTimer timer;
        timer.start();
        try {
            c.query(s.sql, s.params);
        } catch (const std::exception &) {
        }
        ms += double(timer.nsecsElapsed()) / 1e6;
    }
    for (const auto &[sql, count] : sent)
        std::fprintf(stderr, "%4d %8.2f ms  %s\n", count.first, count.second, qPrintable(sql));
    // The plans of the reads of 5 ms or more.
    std::set<QString> planned;
    for (const requestlines::Sent &s : statements)
        if (sent[s.sql.left(160)].second >= 5 && planned.insert(s.sql).second)
            try {
                const bool server = c.settings().backend == db::Settings::Backend::Postgres;
                const db::Recordset rs =
                    c.query((server ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + s.sql, s.params);
                std::fprintf(stderr, "plan of %s\n", qPrintable(s.sql));
                for (int r = 0; r < rs.count(); ++r)
                    std::fprintf(stderr, "  %s\n", qPrintable(rs.text(r, server ? 0 : int(rs.columns().size()) - 1)));
            } catch (const std::exception &e) {
                std::fprintf(stderr, "no plan of %s: %s\n", qPrintable(s.sql), e.what());
            }
}

// The result window of a line, from the worklist's Select to its first paint.
void resultWindow(benchmark::State &state, bool server, Size size, const char *revenue, const char *request)
{
    bench::Target *t = running(state, server, size);
    if (!t)
        return;
    const QString line = QString::fromLatin1(request);
    FirstPaint paint([&line](QWidget *w) {
        auto *result = qobject_cast<frmResultEntry *>(w->window());
        return result && result->propRequestnum == line;
    });
    double closed = 0;
    int closings = 0;
    timedOpenings(state, [&](bool first) -> Opened {
        frmStatusPatientList *worklist = worklistAt(QString::fromLatin1(revenue), line);
        if (!worklist)
            return {"the worklist did not find the line"};
        // The user clicks Select on a worklist that shows the line: its own repaint after the
        // search is not the result window's (the press of Select would otherwise paint it).
        QApplication::processEvents();
        paint.arm();
        QElapsedTimer timer;
        timer.start();
        const auto select = [&] { QTest::mouseClick(worklist->cmdSelectPatient, Qt::LeftButton); };
        const bool listed = first && qEnvironmentVariableIsSet("IMAGING_BENCH_STATEMENTS");
        std::vector<requestlines::Sent> sent;
        if (listed)
            sent = requestlines::sentBy(select);
        else
            select();
        if (!paint.waitForIt())
            return {"no result window was painted"};
        const Opened opened{nullptr, double(timer.nsecsElapsed()) / 1e9};
        if (listed)
            printSent(*t->connection, sent);
        // Its closing, apart: the window keeps its place in the user's settings as it closes.
        QElapsedTimer closing;
        closing.start();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *result = qobject_cast<frmResultEntry *>(w); result && result->isVisible())
                result->close();
        if (!first) {
            closed += double(closing.nsecsElapsed()) / 1e6;
            ++closings;
        }
        QApplication::processEvents();
        return opened;
    });
    if (closings)
        state.counters["close_ms"] = closed / closings;
}

// The kinds of control a window is made of, as many of each as it holds, each by the nearest
// standard class: its widgets, but not the inner parts of a control (a list's scroll bars, a
// combo box's line, Qt's own parts named "qt_..."), which are the control's business. A grid is
// counted apart, by its rows and columns.
struct Census
{
    std::map<std::string, int> kinds;
    std::map<std::string, int> hidden; // of those, the ones the window does not show
    std::vector<std::pair<int, int>> grids;
    // The reads of the opening, each statement once, that the floor reads its rows with.
    std::vector<requestlines::Sent> reads;
    int controls() const
    {
        int n = int(grids.size());
        for (const auto &[kind, count] : kinds)
            n += count;
        return n;
    }
};

bool insideControl(const QWidget *w, const QWidget &window)
{
    for (const QWidget *p = w->parentWidget(); p && p != &window; p = p->parentWidget())
        if (p->inherits("QAbstractScrollArea") || p->inherits("QComboBox") || p->inherits("QAbstractSpinBox")
            || qobject_cast<const FlexGrid *>(p))
            return true;
    return false;
}

Census censusOf(const QWidget &window)
{
    static const char *const kinds[] = {"QTextEdit", "QAbstractItemView", "QComboBox", "QAbstractSpinBox",
                                        "QLineEdit", "QCheckBox", "QRadioButton", "QPushButton", "QToolButton",
                                        "QLabel", "QGroupBox", "QTabWidget", "QFrame"};
    Census census;
    for (const QWidget *w : window.findChildren<QWidget *>()) {
        if (w->objectName().startsWith(QLatin1String("qt_")) || w->inherits("QMenu") || insideControl(w, window))
            continue;
        if (const auto *grid = qobject_cast<const FlexGrid *>(w)) {
            census.grids.emplace_back(grid->Rows(), grid->Cols());
            continue;
        }
        const char *kind = "QWidget";
        for (const char *k : kinds)
            if (w->inherits(k)) {
                kind = k;
                break;
            }
        ++census.kinds[kind];
        if (!w->isVisibleTo(&window))
            ++census.hidden[kind];
    }
    return census;
}

// Of the statements an opening sent, its reads, each statement once with the values it was first
// sent with: what reads the rows the window shows. A statement sent again (for each row or
// control, or by two steps) is read once, so that its repeats stay the window's cost.
std::vector<requestlines::Sent> distinctReads(db::Connection &c, const std::vector<requestlines::Sent> &sent)
{
    std::vector<requestlines::Sent> reads;
    std::set<QString> seen;
    for (const requestlines::Sent &s : sent) {
        if (!s.sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) || !seen.insert(s.sql).second)
            continue;
        try {
            c.query(s.sql, s.params);
            reads.push_back(s);
        } catch (const std::exception &) {
            // A statement another connection cannot run: left to the window.
        }
    }
    return reads;
}

// The result window's census, taken from one opening of the line (made once per line and target).
const Census &resultWindowCensus(bench::Target &t, const char *revenue, const char *request)
{
    static std::map<std::pair<const bench::Target *, std::string>, Census> taken;
    const auto key = std::make_pair(&t, std::string(request));
    auto found = taken.find(key);
    if (found != taken.end())
        return found->second;
    Census census;
    if (startProgram(t))
        if (frmStatusPatientList *worklist = worklistAt(QString::fromLatin1(revenue), QString::fromLatin1(request))) {
            const std::vector<requestlines::Sent> sent =
                requestlines::sentBy([&] { QTest::mouseClick(worklist->cmdSelectPatient, Qt::LeftButton); });
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *result = qobject_cast<frmResultEntry *>(w); result && result->isVisible()) {
                    census = censusOf(*result);
                    result->close();
                }
            census.reads = distinctReads(*t.connection, sent);
        }
    return taken.emplace(key, census).first->second;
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
    if (kind == "QAbstractSpinBox")
        return new QDateEdit(parent);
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

// A bare window of the census's controls in a grid (those the window hides hidden), filled from
// the rows `read`: its text boxes with the first rows' values, one read after the other, its rich
// text boxes with the longest of them (the result window's interpretation), each grid with as
// many rows and columns as the window's, its cells the values of the read with the most.
std::unique_ptr<QWidget> bareWindow(const Census &census, const std::vector<db::Recordset> &read)
{
    QStringList firstRows;
    QString longest;
    const db::Recordset *largest = nullptr;
    for (const db::Recordset &rs : read) {
        for (int c = 0; c < int(rs.columns().size()) && !rs.empty(); ++c) {
            firstRows << rs.text(0, c);
            if (firstRows.last().size() > longest.size())
                longest = firstRows.last();
        }
        if (!largest || qint64(rs.count()) * rs.columns().size() > qint64(largest->count()) * largest->columns().size())
            largest = &rs;
    }
    static const db::Recordset none;
    const db::Recordset &rs = largest ? *largest : none;
    auto window = std::make_unique<QWidget>();
    window->setObjectName(QStringLiteral("floor"));
    auto *grid = new QGridLayout(window.get());
    const int columns = int(rs.columns().size());
    int placed = 0, column = 0;
    const auto place = [&](QWidget *control) {
        grid->addWidget(control, placed / 8, placed % 8);
        ++placed;
    };
    for (const auto &[kind, count] : census.kinds)
        for (int i = 0; i < count; ++i) {
            QWidget *control = bareControl(kind, window.get());
            const auto hidden = census.hidden.find(kind);
            control->setVisible(hidden == census.hidden.end() || i >= hidden->second);
            if (auto *box = qobject_cast<QLineEdit *>(control); box && !firstRows.isEmpty())
                box->setText(firstRows.at(column++ % firstRows.size()));
            if (auto *text = qobject_cast<QTextEdit *>(control))
                text->setPlainText(longest);
            place(control);
        }
    for (const auto &[rows, cols] : census.grids) {
        auto *table = new QTableWidget(rows, cols, window.get());
        for (int r = 0; r < rows && !rs.empty(); ++r)
            for (int c = 0; c < cols; ++c)
                table->setItem(r, c, new QTableWidgetItem(rs.text(r % rs.count(), c % columns)));
        grid->addWidget(table, placed / 8 + 1, 0, 1, 8);
        placed += 8;
    }
    window->resize(1024, 740);
    return window;
}

// The connection a floor reads on: one of its own, opened before its first opening. On the server
// a connection's first statement on a table waits for the table's catalog entries, and a
// statement's first runs on it are planned for their values, as the program's are in its window's
// first openings; the target's connection has run every read of the census.
std::unique_ptr<db::Connection> floorConnection(const bench::Target &t)
{
    return std::make_unique<db::Connection>(t.settings, database::catalog());
}

// The floor of an opening: the census's bare window filled from its reads, shown and painted.
void floorOf(benchmark::State &state, bench::Target &t, const Census &census)
{
    if (census.kinds.empty()) {
        state.SkipWithError("the window did not open for its census");
        return;
    }
    if (census.reads.empty()) {
        state.SkipWithError("no read of the opening ran on another connection");
        return;
    }
    const std::unique_ptr<db::Connection> connection = floorConnection(t);
    FirstPaint paint([](QWidget *w) { return w->window()->objectName() == QLatin1String("floor"); });
    timedOpenings(state, [&](bool) -> Opened {
        paint.arm();
        QElapsedTimer timer;
        timer.start();
        std::vector<db::Recordset> read;
        read.reserve(census.reads.size());
        for (const requestlines::Sent &s : census.reads)
            read.push_back(connection->query(s.sql, s.params));
        std::unique_ptr<QWidget> window = bareWindow(census, read);
        window->show();
        if (!paint.waitForIt())
            return {"the floor was not painted"};
        return {nullptr, double(timer.nsecsElapsed()) / 1e9};
    });
    state.counters["controls"] = census.controls();
}

void resultWindowFloor(benchmark::State &state, bool server, Size size, const char *revenue, const char *request)
{
    bench::Target &t = demoTarget(server, size);
    if (!t.connection) {
        state.SkipWithError(t.failure.toStdString().c_str());
        return;
    }
    floorOf(state, t, resultWindowCensus(t, revenue, request));
}

// A window that a key or button of the main window opens, from the command to the window's first
// paint; then, when the window opens for something (a patient found, the day's list), that step
// to what it shows painted (`then`, false when it is not shown). The window is closed after each
// opening. A modal window is met, as the tests meet it, by a script that runs while it is shown
// (`expect`).
using Measure = std::function<void(QWidget &)>;
struct Opening
{
    std::function<void(frmMain &)> command;
    std::function<QWidget *()> window;   // the window, once open
    std::function<void(Measure)> expect; // for a modal window: runs the measure while it is shown
    std::function<bool(QWidget &)> then;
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

// Runs `action` and waits for the next paint of `widget` or a widget inside it.
bool paintedAfter(QWidget &widget, const std::function<void()> &action)
{
    FirstPaint paint([&widget](QWidget *w) { return w == &widget || widget.isAncestorOf(w); });
    paint.arm();
    action();
    return paint.waitForIt();
}

// The demo patient typed in the in-patient window's surname box and Enter, to the patient shown.
bool demoPatientFound(QWidget &window)
{
    auto &w = static_cast<frmInPatient &>(window);
    window.activateWindow();
    w.txtSname->setFocus();
    QTest::keyClicks(w.txtSname, QStringLiteral("VILLANUEVA"));
    QTest::keyClick(w.txtSname, Qt::Key_Return);
    return handleEventsUntil([&w] { return !w.txtAdmNo->text().isEmpty(); });
}

// The request status window's TODAY, to the day's lines painted in its grid.
bool daysLinesShown(QWidget &window)
{
    auto &w = static_cast<frmRequestStatus &>(window);
    return paintedAfter(*w.grdRequest, [&w] { QTest::mouseClick(w.CmdToday, Qt::LeftButton); })
           && w.grdRequest->Rows() > 1;
}

// One opening on the running program. `shown` sees the window, as the opening left it, before it
// is closed.
Opened openOnce(const Opening &opening, const std::function<void(QWidget &)> &shown = {})
{
    frmMain &main = ui::form<frmMain>();
    main.activateWindow();
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&main);
    FirstPaint paint([&opening](QWidget *w) { return w->window() == opening.window(); });
    QElapsedTimer timer;
    Opened opened;
    const Measure measure = [&](QWidget &window) {
        if (!paint.waitForIt())
            opened.failure = "the window was not painted";
        else if (opening.then && !opening.then(window))
            opened.failure = "the window did not show what it opens for";
        opened.seconds = double(timer.nsecsElapsed()) / 1e9;
        if (shown)
            shown(window);
        window.close();
    };
    if (opening.expect)
        opening.expect(measure);
    paint.arm();
    timer.start();
    opening.command(main);
    if (!opening.expect) {
        if (QWidget *window = opening.window())
            measure(*window);
        else
            opened.failure = "the window did not open";
    }
    QApplication::processEvents();
    if (!opened.failure && opened.seconds == 0)
        opened.failure = "the window did not open";
    return opened;
}

void commandOpening(benchmark::State &state, bool server, Size size, const Opening *opening)
{
    bench::Target *t = running(state, server, size);
    if (!t)
        return;
    timedOpenings(state, [&](bool first) {
        Opened opened;
        if (first && qEnvironmentVariableIsSet("IMAGING_BENCH_STATEMENTS"))
            printSent(*t->connection, requestlines::sentBy([&] { opened = openOnce(*opening); }));
        else
            opened = openOnce(*opening);
        return opened;
    });
}

// An opening's census, taken from one opening on the target (once per opening and target), with
// the reads it sent.
void commandOpeningFloor(benchmark::State &state, bool server, Size size, const Opening *opening)
{
    bench::Target *t = running(state, server, size);
    if (!t)
        return;
    static std::map<std::pair<const bench::Target *, const Opening *>, Census> taken;
    auto found = taken.find({t, opening});
    if (found == taken.end()) {
        Census census;
        const char *failure = nullptr;
        std::vector<requestlines::Sent> sent = requestlines::sentBy([&] {
            failure = openOnce(*opening, [&census](QWidget &w) { census = censusOf(w); }).failure;
        });
        if (failure) {
            state.SkipWithError(failure);
            return;
        }
        census.reads = distinctReads(*t->connection, sent);
        found = taken.emplace(std::make_pair(t, opening), census).first;
    }
    floorOf(state, *t, found->second);
}

const Opening Worklist{[](frmMain &m) { QTest::mouseClick(m.Panels->cmdMain[0], Qt::LeftButton); },
                       openWindow<frmStatusPatientList>};
const Opening InPatient{[](frmMain &m) { QTest::keyClick(&m, Qt::Key_F4); }, openWindow<frmInPatient>,
                        whileShown<frmInPatient>};
const Opening InPatientWithPatient{[](frmMain &m) { QTest::keyClick(&m, Qt::Key_F4); }, openWindow<frmInPatient>,
                                   whileShown<frmInPatient>, demoPatientFound};
// F5 first lists the registered out-patients to choose from.
const Opening OutPatient{[](frmMain &m) { QTest::keyClick(&m, Qt::Key_F5); }, openWindow<frmPatientListOPD>,
                         whileShown<frmPatientListOPD>};
const Opening Assessment{[](frmMain &m) { QTest::keyClick(&m, Qt::Key_F6); }, openWindow<frmAssess>,
                         whileShown<frmAssess>};
const Opening RequestStatus{[](frmMain &m) { QTest::mouseClick(m.Panels->btnRequestStat, Qt::LeftButton); },
                            openWindow<frmRequestStatus>, whileShown<frmRequestStatus>, daysLinesShown};

// The department's logbook of the month before the demo's day, from the report browser's
// Logbook to the preview painted: the date window to its first paint, then, the month typed in it,
// its OK to the preview painted (the typing is the user's time, not the program's).
struct Month
{
    QDate first, last;
};

Month monthBefore(const QDate &day)
{
    const QDate first = QDate(day.year(), day.month(), 1).addMonths(-1);
    return {first, first.addMonths(1).addDays(-1)};
}

QPushButton *logbookButton()
{
    frmMain &main = ui::form<frmMain>();
    if (!ui::isLoaded<frmReportBrowser>() || !ui::form<frmReportBrowser>().isVisible())
        QTest::mouseClick(main.Panels->cmdMain[3], Qt::LeftButton);
    frmReportBrowser &browser = ui::form<frmReportBrowser>();
    QTest::mouseClick(browser.btnMenu1[0], Qt::LeftButton);
    QPushButton *logbook = browser.button(QStringLiteral("cmdRadReport(2)"));
    return logbook && logbook->isVisible() ? logbook : nullptr;
}

void typeDate(QLineEdit *box, const QDate &date)
{
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClicks(box, date.toString(QStringLiteral("MMddyyyy")));
}

void monthReport(benchmark::State &state, bool server, Size size)
{
    if (!running(state, server, size))
        return;
    QPushButton *logbook = logbookButton();
    if (!logbook) {
        state.SkipWithError("the report browser shows no Logbook");
        return;
    }
    const Month month = monthBefore(core::db().serverNow().date());
    FirstPaint datePaint([](QWidget *w) { return qobject_cast<frmDateRange *>(w->window()) != nullptr; });
    // The preview's own pages: the window's document() lays the report out to its last page.
    FirstPaint previewPaint([](QWidget *w) {
        auto *report = qobject_cast<frmReport *>(w->window());
        return report && report->crvReport->document() && report->crvReport->isAncestorOf(w);
    });
    double wholeSeconds = 0;
    timedOpenings(state, [&](bool first) -> Opened {
        QElapsedTimer timer;
        double seconds = 0;
        double whole = 0;
        const char *failure = "the date window did not open";
        int pages = 0;
        frame().windows.onShow<frmDateRange>([&](frmDateRange &range) {
            failure = "the date window was not painted";
            if (datePaint.waitForIt()) {
                seconds += double(timer.nsecsElapsed()) / 1e9;
                typeDate(range.mskRange1, month.first);
                typeDate(range.mskRange2, month.last);
                failure = "no preview opened";
                frame().windows.onShow<frmReport>([&](frmReport &report) {
                    failure = previewPaint.waitForIt() ? nullptr : "the preview was not painted";
                    const double painted = double(timer.nsecsElapsed()) / 1e9;
                    seconds += painted;
                    // The preview lays out the pages after the first once it is painted: the
                    // time until the last page is laid out besides.
                    pages = report.document() ? report.crvReport->pageCount() : 0;
                    whole = seconds + double(timer.nsecsElapsed()) / 1e9 - painted;
                    report.close();
                });
                previewPaint.arm();
                timer.start();
                QTest::mouseClick(range.cmdOk, Qt::LeftButton);
            }
            if (range.isVisible())
                range.close();
        });
        datePaint.arm();
        timer.start();
        QTest::mouseClick(logbook, Qt::LeftButton);
        QApplication::processEvents();
        if (failure)
            return {failure};
        state.counters["pages"] = pages;
        if (!first)
            wholeSeconds += whole;
        return {nullptr, seconds};
    });
    if (state.iterations() > 0)
        state.counters["whole_ms"] = wholeSeconds * 1000 / double(state.iterations());
}

// A page of the month's rows, each row's values in a line, painted by hand.
class RowsPage : public QWidget
{
public:
    explicit RowsPage(QStringList lines, QWidget *parent) : QWidget(parent), m_lines(std::move(lines)) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        const int step = fontMetrics().height();
        for (int i = 0, y = step; i < m_lines.size() && y < height(); ++i, y += step)
            p.drawText(8, y, m_lines[i]);
    }

private:
    QStringList m_lines;
};

// The floor of the month's report: a bare window of the date window's controls painted, then a
// window with the month's rows read by the report's statement, every row made a line of text and
// the first page of them painted.
void monthReportFloor(benchmark::State &state, bool server, Size size)
{
    bench::Target *t = running(state, server, size);
    if (!t)
        return;
    static std::map<const bench::Target *, Census> taken;
    if (!taken.count(t)) {
        Census census;
        if (QPushButton *logbook = logbookButton()) {
            frame().windows.onShow<frmDateRange>([&census](frmDateRange &range) {
                census = censusOf(range);
                range.close();
            });
            QTest::mouseClick(logbook, Qt::LeftButton);
        }
        taken[t] = census;
    }
    const Census &dates = taken[t];
    if (dates.kinds.empty()) {
        state.SkipWithError("the date window did not open for its census");
        return;
    }
    const Month month = monthBefore(core::db().serverNow().date());
    const requestlines::Sent statement = requestlines::monthReport(
        QStringLiteral("LogbookReport.rpt"), core::state().department.CurrentRevenueID, month.first);
    const std::unique_ptr<db::Connection> connection = floorConnection(*t);
    FirstPaint datePaint([](QWidget *w) { return w->window()->objectName() == QLatin1String("floor"); });
    FirstPaint pagePaint([](QWidget *w) { return w->window()->objectName() == QLatin1String("page"); });
    timedOpenings(state, [&](bool) -> Opened {
        datePaint.arm();
        QElapsedTimer timer;
        timer.start();
        std::unique_ptr<QWidget> range = bareWindow(dates, {});
        range->show();
        if (!datePaint.waitForIt())
            return {"the floor's date window was not painted"};
        range->close();
        pagePaint.arm();
        const db::Recordset rs = connection->query(statement.sql, statement.params);
        QStringList lines;
        for (int r = 0; r < rs.count(); ++r) {
            QStringList values;
            for (int c = 0; c < int(rs.columns().size()); ++c)
                values << rs.text(r, c);
            lines << values.join(QLatin1Char(' '));
        }
        QWidget page;
        page.setObjectName(QStringLiteral("page"));
        auto *layout = new QGridLayout(&page);
        layout->addWidget(new QPushButton(QStringLiteral("Close"), &page), 0, 0);
        layout->addWidget(new QPushButton(QStringLiteral("Print"), &page), 0, 1);
        layout->addWidget(new RowsPage(lines, &page), 1, 0, 1, 3);
        page.resize(653, 500);
        page.show();
        if (!pagePaint.waitForIt())
            return {"the floor's page was not painted"};
        state.counters["rows"] = rs.count();
        return {nullptr, double(timer.nsecsElapsed()) / 1e9};
    });
}

const char *suffix(bool server, Size size)
{
    if (size == Size::Million)
        return server ? "/postgres/1M" : "/sqlite/1M";
    return server ? "/postgres" : "/sqlite";
}

[[maybe_unused]] const bool registered = [] {
    const struct { const char *name; const Opening *opening; } openings[] = {
        {"Worklist", &Worklist},
        {"InPatient", &InPatient},
        {"InPatientWithPatientFound", &InPatientWithPatient},
        {"OutPatientList", &OutPatient},
        {"Assessment", &Assessment},
        {"RequestStatusDay", &RequestStatus},
    };
    const struct { const char *name, *revenue, *request; } lines[] = {
        {"ResultWindowXray", "XR", "XR-240001"},
        {"ResultWindowNuclear", "NU", "NU-240901"},
    };
    const auto timed = [](const std::string &name, auto function, auto... arguments) {
        benchmark::RegisterBenchmark(name.c_str(), function, arguments...)
            ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
    };
    for (const Size size : {Size::Demo, Size::Million})
        for (const bool server : {false, true}) {
            for (const auto &o : openings) {
                const std::string name = std::string("WindowOpening/") + o.name + suffix(server, size);
                timed(name, commandOpening, server, size, o.opening);
                timed(name + "/floor", commandOpeningFloor, server, size, o.opening);
            }
            const std::string report = std::string("WindowOpening/LogbookMonthPreview") + suffix(server, size);
            timed(report, monthReport, server, size);
            timed(report + "/floor", monthReportFloor, server, size);
            for (const auto &l : lines) {
                const std::string name = std::string("WindowOpening/") + l.name + suffix(server, size);
                timed(name, resultWindow, server, size, l.revenue, l.request);
                timed(name + "/floor", resultWindowFloor, server, size, l.revenue, l.request);
            }
        }
    return true;
}();

} // namespace
