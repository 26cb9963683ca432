// Every window the program opens, found from the main window itself (its menu bar and the buttons of
// its panels) and from the windows those open on the way, walked as a hurried clerk on a fresh demo
// database: each key looked up, then every box the clerk can type in typed over with key events (a
// key the look-up brought with another record's key, a name it brought with a name of nobody,
// anything else with text of its own), then every save pressed, the questions answered with Enter;
// then every other button of the window pressed once, the questions answered No or Cancel, and the
// windows those open walked the same way.
// Whatever the saves stored (or the window's refusal left) belongs to the records looked up: no row
// written holds a key typed over a look-up, nor a name typed over one beside the key looked up. A
// window of the program the walk does not reach is named below with the reason.
// A valid save that rewrites a row of a table any form of the walk loads as a record (a master or
// set-up record, a request's films), or one the catalog marks as loaded by windows, compares it
// with what its form loaded, in its transaction (records::LoadedRecord), whichever window saves.

#include "billing/frmBackLog.h"
#include "core/LoadedRecord.h"
#include "films/frmFilmsWasteEntry.h"
#include "billing/frmCancellation.h"
#include "billing/frmCreditMemo.h"
#include "database/Database.h"
#include "lookups/frmPatientList.h"
#include "lookups/frmPatientListOPD.h"
#include "lookups/frmSearchRequest.h"
#include "lookups/frmRequestFile.h"
#include "lookups/frmRegisterOutpatient.h"
#include "lookups/frmRequestMaster.h"
#include "masters/frmBuildTAT.h"
#include "masters/frmDefaultRadio.h"
#include "masters/frmExamBuild.h"
#include "masters/frmRadiologist.h"
#include "platform/components/CodeSearch.h"
#include "platform/db/LoadedRows.h"
#include "platform/db/StatementObserver.h"
#include "platform/ui/Guard.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/InputBox.h"
#include "platform/ui/ListView.h"
#include "platform/ui/MessageBox.h"
#include "reports/frmPFStat.h"
#include "reports/ReportLauncher.h"
#include "requests/assessment/frmAssess.h"
#include "requests/assessment/frmAssessStatus.h"
#include "requests/inpatient/frmInPatient.h"
#include "requests/outpatient/frmOutPatient.h"
#include "requests/receivable/frmReceivableEntry.h"
#include "requests/receivable/frmReceivableSearch.h"
#include "results/editor/frmInterpretBuild.h"
#include "scheduling/frmAppointment.h"
#include "scheduling/frmEditAppointment.h"
#include "scheduling/frmRequestPrinting.h"
#include "scheduling/frmScheduling.h"
#include "security/frmAccess.h"
#include "security/frmDeletePassword.h"
#include "security/frmUserRights.h"
#include "security/frmVerifyRights.h"
#include "sources/frmCSEntry.h"
#include "sources/frmNursingRequest.h"
#include "sources/frmPHEntry.h"
#include "sources/frmRegisteredOPD.h"
#include "sources/frmWalkInUpdate.h"
#include "masters/frmBuildFilms.h"
#include "security/frmSetup.h"
#include "masters/frmRevenueSetting.h"
#include "worklists/frmRequestStatus.h"
#include "worklists/frmStatusPatientList.h"
#include "results/entry/frmResultEntry.h"
#include "worklists/RequestStatusList.h"
#include "worklists/frmChangeRequestDoc.h"
#include "worklists/frmRequestNumEntry.h"
#include "support/windows/ClerkServices.h"
#include "support/windows/DemoProgram.h"
#include "support/windows/MainCommands.h"
#include "support/windows/RecordingReportSink.h"

#include <gtest/gtest-spi.h>

#include <QAbstractButton>
#include <QAction>
#include <QDirIterator>
#include <QFile>
#include <QComboBox>
#include <QLabel>
#include <QDateEdit>
#include <QRadioButton>
#include <QCheckBox>
#include <QPointer>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTableWidget>
#include <QToolButton>
#include <QTimer>
#include <QTreeWidget>
#include <map>
#include <set>

namespace {

const QDateTime Morning(QDate(2026, 12, 16), QTime(10, 0));

using maincommands::className;

// The answers of a clerk who presses Enter on every message and question, cancels every input
// box and file dialog; while a window is given up, a question is answered Yes where it can be, so
// the window goes.
class ClerkAnswers final : public ClerkServices
{
public:
    QStringList said;
    bool givingUp = false;
    // While the other buttons of a window are pressed: No, or Cancel, to every question, so
    // nothing is deleted or cancelled.
    bool refusing = false;
    // While a command runs to find what it writes: Yes to every question that offers it, as the
    // clerk who goes ahead.
    bool goingAhead = false;

private:
    ui::Answer answer(const ui::Message &message) override
    {
        said << message.text;
        if (refusing && !givingUp) {
            const std::vector<ui::Answer> offered = message.answers();
            for (const ui::Answer no : {ui::Answer::No, ui::Answer::Cancel})
                if (std::find(offered.begin(), offered.end(), no) != offered.end())
                    return no;
            return message.escapeAnswer();
        }
        if (givingUp || goingAhead)
            return yesOrEscape(message);
        return message.defaultAnswer();
    }
};

// The windows of the walk: the first one a command opens is walked; a window a look-up opens runs
// what the look-up queued for its class; any other one is given up as it comes.
class WalkWindows final : public ui::WindowRunner
{
public:
    WalkWindows() : m_previous(ui::setWindowRunner(this)) {}
    ~WalkWindows() override { ui::setWindowRunner(m_previous); }
    WalkWindows(const WalkWindows &) = delete;
    WalkWindows &operator=(const WalkWindows &) = delete;

    std::function<void(QWidget &)> walk;      // the command's window, while the command runs
    std::function<void(QWidget &)> nested;    // a window another one opens, nothing queued for it
    std::map<QString, std::deque<std::function<void(QWidget &)>>> queued;
    // The windows that stand before another as a gate (a password asked again), passed each time.
    std::map<QString, std::function<void(QWidget &)>> gates;
    QStringList shown;
    ClerkAnswers *answers = nullptr;

    int runModal(QWidget &window) override
    {
        shown << className(window);
        auto *dialog = qobject_cast<QDialog *>(&window);
        if (dialog)
            dialog->setResult(QDialog::Rejected);
        window.show();
        act(window);
        giveUp(window);
        return dialog ? dialog->result() : int(QDialog::Rejected);
    }
    void showModeless(QWidget &window) override
    {
        shown << className(window);
        window.show();
        act(window);
        giveUp(window);
    }

    void giveUp(QWidget &window)
    {
        if (!window.isVisible())
            return;
        const bool before = answers->givingUp;
        answers->givingUp = true;
        if (auto *dialog = qobject_cast<QDialog *>(&window))
            dialog->done(QDialog::Rejected);
        else
            window.close();
        if (window.isVisible())
            window.close();
        answers->givingUp = before;
        if (window.isVisible()) {
            ADD_FAILURE() << className(window).toStdString() << " could not be closed";
            window.hide();
        }
    }

private:
    void act(QWidget &window)
    {
        auto list = queued.find(className(window));
        if (list != queued.end() && !list->second.empty()) {
            const auto action = list->second.front();
            list->second.pop_front();
            action(window);
        } else if (const auto gate = gates.find(className(window)); gate != gates.end()) {
            gate->second(window);
        } else if (walk) {
            const auto script = std::exchange(walk, {});
            script(window);
        } else if (nested) {
            nested(window);
        }
    }

    ui::WindowRunner *m_previous;
};

WalkWindows *walkWindows = nullptr;
// The clerk's answers of the walk that runs now.
ClerkAnswers *clerkAnswers = nullptr;
// The walk of a window, for a look-up that opens the window it leads to.
std::function<void(QWidget &, const QString &)> *walkNext = nullptr;
// The window of class W, when it opens next, is walked as well.
template <class W> void walkWhenShown(const QString &via)
{
    walkWindows->queued[QString::fromLatin1(W::staticMetaObject.className())].push_back(
        [via](QWidget &w) { (*walkNext)(w, via); });
}
// The window of class W, when it opens next, is answered by `act`.
template <class W> void whenShown(std::function<void(W &)> act)
{
    walkWindows->queued[QString::fromLatin1(W::staticMetaObject.className())].push_back(
        [act](QWidget &w) { act(static_cast<W &>(w)); });
}

// The controls of a window that save: a button whose caption or name says it saves, stores,
// posts or sends.
std::vector<QAbstractButton *> saveCommands(QWidget &window)
{
    static const QRegularExpression saving(QStringLiteral("\\b(save|update|insert|post|send|tag|register)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression named(QStringLiteral("^(cmd|cmb|lbl|btn)(Save|Update|Post)"));
    std::vector<QAbstractButton *> found;
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        if (button->window() != &window || button->isCheckable())
            continue;
        const QString caption = button->text().remove(QLatin1Char('&'));
        if (saving.match(caption).hasMatch() || named.match(button->objectName()).hasMatch())
            found.push_back(button);
    }
    return found;
}

// The other buttons of a window, those that neither save nor close it: each is pressed once on
// the walk. A button that drops a menu is left (its items are commands of their own).
std::vector<QPointer<QAbstractButton>> otherButtons(QWidget &window, const std::vector<QAbstractButton *> &saves)
{
    static const QRegularExpression closing(QStringLiteral("^\\s*(close|exit|quit|cancel|back)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression closingName(QStringLiteral("^(cmd|btn)(Close|Exit|Cancel|Quit)\\b"));
    std::vector<QPointer<QAbstractButton>> found;
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        if (button->window() != &window || button->isCheckable()
            || std::find(saves.begin(), saves.end(), button) != saves.end())
            continue;
        if (auto *push = qobject_cast<QPushButton *>(button); push && push->menu())
            continue;
        if (auto *tool = qobject_cast<QToolButton *>(button); tool && tool->menu())
            continue;
        const QString caption = button->text().remove(QLatin1Char('&'));
        if (closing.match(caption).hasMatch() || closingName.match(button->objectName()).hasMatch())
            continue;
        found.emplace_back(button);
    }
    return found;
}

// Every box of a window the clerk can type in now.
std::vector<QLineEdit *> typingBoxes(QWidget &window)
{
    std::vector<QLineEdit *> found;
    for (QLineEdit *box : window.findChildren<QLineEdit *>()) {
        if (box->window() != &window || !box->isVisibleTo(&window) || !box->isEnabled() || box->isReadOnly()
            || box->focusPolicy() == Qt::NoFocus)
            continue;
        bool part = false;
        for (QWidget *up = box->parentWidget(); up && up != &window; up = up->parentWidget())
            if (qobject_cast<QAbstractSpinBox *>(up) || qobject_cast<QComboBox *>(up))
                part = true;
        if (!part)
            found.push_back(box);
    }
    return found;
}

// The keys of the demo's records, by kind, each read from the table that holds the record itself:
// a box that shows one of them after the look-ups is typed over with another record's key of the
// same kind.
struct KeyKind
{
    const char *kind;
    const char *table;
    const char *column;
};
const KeyKind keyKinds[] = {
    {"admission", "patient_data.tbPatient", "IDNum"},
    {"visit", "patient_data.tbOutPatient", "IDNum"},
    {"hospital number", "patient_data.tbMaster", "HospNum"},
    {"walk-in", "patient_data.tbCashPatient", "HospNum"},
    {"doctor", "build_file.tbCoDoctor", "DoctorID"},
    {"employee", "password.tbPasswordMain", "EmployeeID"},
    {"exam", "radiology.tbBillExamListing", "ItemID"},
};

// The names of the demo's records: a box that shows one after the look-ups is typed over with
// NameTypedOver, which no row may hold beside a key that was looked up.
const char *const nameLists[] = {
    "SELECT Lastname FROM build_file.tbCoDoctor UNION SELECT Firstname FROM build_file.tbCoDoctor",
    "SELECT LastName FROM patient_data.tbMaster UNION SELECT FirstName FROM patient_data.tbMaster",
    "SELECT LastName FROM password.tbPasswordMain UNION SELECT FirstName FROM password.tbPasswordMain",
    "SELECT LastName FROM patient_data.tbCashPatient UNION SELECT FirstName FROM patient_data.tbCashPatient",
};
const QString NameTypedOver = QStringLiteral("NAME TYPED OVER");

// What a window's look-up does on the demo, and what the clerk enters of his own afterwards.
struct LookUp
{
    std::function<void(QWidget &)> find;
    std::function<void(QWidget &)> enter = {};
    // Whether this opening of the window is the one the look-up is for (a pick list many commands
    // open, walked from one of them); another opening is let go and the window stays unwalked.
    std::function<bool(QWidget &)> applies = {};
    // A pick list that hands its record to the window the command opens next: its look-up runs at
    // every opening, so each command behind it reaches its window.
    bool everyOpening = false;
};

class DbSaveWalk : public DbDemoProgram
{
protected:
    // Every row of every table, a line a row, by table.
    std::map<QString, std::multiset<QString>> everyRow()
    {
        std::map<QString, std::multiset<QString>> rows;
        for (const db::Table &table : database::catalog().tables()) {
            // The table's name comes from the program's own catalog, never from the user.
            const db::Recordset rs = db().query(QStringLiteral("SELECT * FROM %1").arg(table.qualified()));
            std::multiset<QString> &mine = rows[table.qualified()];
            for (int row = 0; row < rs.count(); ++row) {
                QStringList cells;
                for (int col = 0; col < rs.columns().size(); ++col) {
                    const QVariant v = rs.value(row, col);
                    cells << (v.typeId() == QMetaType::QByteArray ? QStringLiteral("<%1 bytes>").arg(v.toByteArray().size())
                                                                  : v.toString());
                }
                mine.insert(cells.join(QLatin1Char('|')));
            }
        }
        return rows;
    }
    // What one save did to the rows that stood before it: per table, the rows it took away (or
    // changed) and the rows it left in their place; and whether it stamped a loaded record.
    struct Rewrite
    {
        QString window;
        std::map<QString, std::pair<std::vector<QString>, std::vector<QString>>> tables;
        bool stamped = false;
    };
    static Rewrite rewrite(const QString &window, const std::map<QString, std::multiset<QString>> &before,
                           const std::map<QString, std::multiset<QString>> &after)
    {
        Rewrite r{window, {}, false};
        for (const auto &[table, was] : before) {
            const auto now = after.find(table);
            if (now == after.end())
                continue;
            std::vector<QString> gone, came;
            std::set_difference(was.begin(), was.end(), now->second.begin(), now->second.end(), std::back_inserter(gone));
            std::set_difference(now->second.begin(), now->second.end(), was.begin(), was.end(), std::back_inserter(came));
            if (table.compare(QLatin1String("build_file.tbLogRecordChange"), Qt::CaseInsensitive) == 0)
                r.stamped = !gone.empty() || !came.empty();
            else if (!gone.empty())
                r.tables[table] = {gone, came};
        }
        return r;
    }
    // The guarded tables whose rows the save changed or took away, counters aside (a request's
    // save moves the department's file-number counter, which no form writes back).
    std::set<QString> rewritten(const Rewrite &r, const std::set<QString> &guarded)
    {
        std::set<QString> tables;
        for (const auto &[table, rows] : r.tables) {
            if (!guarded.count(table.toLower()))
                continue;
            const db::Table *described = nullptr;
            for (const db::Table &t : database::catalog().tables())
                if (t.qualified().compare(table, Qt::CaseInsensitive) == 0)
                    described = &t;
            const QStringList columns = db().query(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(table)).columns();
            const auto masked = [&](const std::vector<QString> &list) {
                std::multiset<QString> out;
                for (const QString &row : list) {
                    QStringList cells = row.split(QLatin1Char('|'));
                    for (int col = 0; col < columns.size() && col < cells.size(); ++col)
                        if (described && described->column(columns[col]) && described->column(columns[col])->counter)
                            cells[col].clear();
                    out.insert(cells.join(QLatin1Char('|')));
                }
                return out;
            };
            const std::multiset<QString> gone = masked(rows.first), came = masked(rows.second);
            std::vector<QString> changed;
            std::set_difference(gone.begin(), gone.end(), came.begin(), came.end(), std::back_inserter(changed));
            if (!changed.empty())
                tables.insert(table);
        }
        return tables;
    }
    // The rows that are in `after` and not in `before`, "table: row" a line.
    static QStringList written(const std::map<QString, std::multiset<QString>> &before,
                               const std::map<QString, std::multiset<QString>> &after)
    {
        QStringList rows;
        for (const auto &[table, now] : after) {
            const auto was = before.find(table);
            std::vector<QString> added;
            if (was == before.end())
                added.assign(now.begin(), now.end());
            else
                std::set_difference(now.begin(), now.end(), was->second.begin(), was->second.end(),
                                    std::back_inserter(added));
            for (const QString &row : added)
                rows << table + QStringLiteral(": ") + row;
        }
        return rows;
    }

    std::set<QString> names()
    {
        std::set<QString> found;
        for (const char *sql : nameLists) {
            const db::Recordset rs = db().query(QLatin1String(sql));
            for (int row = 0; row < rs.count(); ++row)
                if (!rs.text(row, 0).trimmed().isEmpty())
                    found.insert(rs.text(row, 0).trimmed());
        }
        return found;
    }
    std::map<QString, QStringList> keysByKind()
    {
        std::map<QString, QStringList> keys;
        for (const KeyKind &kind : keyKinds) {
            // The table and column are the test's own, never the user's.
            const db::Recordset rs = db().query(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1")
                                                    .arg(QLatin1String(kind.column), QLatin1String(kind.table)));
            for (int row = 0; row < rs.count(); ++row)
                keys[QLatin1String(kind.kind)] << rs.text(row, 0);
        }
        return keys;
    }
    // The tables that hold the record of a key itself (a patient's master row, a doctor's row):
    // a window that edits the record it looked up may store its own fields there.
    std::map<QString, LookUp> demoLookUps();
    std::map<QString, std::set<QString>> recordTables(const std::map<QString, QStringList> &keys)
    {
        std::map<QString, std::set<QString>> tables;
        for (const KeyKind &kind : keyKinds)
            for (const QString &key : keys.at(QLatin1String(kind.kind)))
                tables[key].insert(QLatin1String(kind.table));
        return tables;
    }
};

// The clerk clicks into the box and types over its whole text.
void typeOver(QLineEdit *box, const QString &text)
{
    QTest::mouseClick(box, Qt::LeftButton);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

// Every window class of the program, from its headers: a class frm... that derives from another.
std::set<QString> programWindows()
{
    std::set<QString> found;
    static const QRegularExpression declared(QStringLiteral("^class (frm\\w+)\\s*(final\\s*)?:\\s*public"),
                                             QRegularExpression::MultilineOption);
    QDirIterator headers(QStringLiteral(TEST_SOURCE_DIR "/src"), {QStringLiteral("*.h")}, QDir::Files,
                         QDirIterator::Subdirectories);
    while (headers.hasNext()) {
        QFile header(headers.next());
        if (!header.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(header.readAll());
        for (auto match = declared.globalMatch(text); match.hasNext();)
            found.insert(match.next().captured(1));
    }
    return found;
}

// The windows the walk does not reach from the main window, and why. Every other window of the
// program is opened on the walk, so a window added tomorrow is walked or named here.
const std::pair<const char *, QStringList> notReached[] = {
    {"a pick list or a search a look-up opens: it hands its caller a record and saves nothing",
     {"frmListPrevPatients", "frmPatientListRad", "frmRegisteredOPD", "frmResultMaster", "frmResultsFile",
      "frmSearchInterpret", "frmSearchPatient", "frmSearchRadTech", "frmSearchRadTechRMaster",
      "frmSelectExam"}},
    {"no command or window of the program opens it", {"frmCancelResult", "frmCashCommunication", "frmChargeSlip",
                                                       "frmFilmType"}},
    {"the frame of the two-list date-range windows: it opens only as one of them, walked by its own name",
     {"frmDateRangeTwin"}},
    {"its report button is hidden at design and nothing shows it", {"frmBorrowReport", "frmReturnReport"}},
    {"its report button (reports from the old module) shows only at one site's hospital, which the demo is not",
     {"frmMammoRep"}},
    {"its report buttons stand on the Rad Onco and Pet CT panel, whose menu button shows only in those sections; "
     "the demo works in X-ray",
     {"frmDateRangeProcedure"}},
    {"the in-patient window's CDF button is hidden at design and nothing shows it", {"frmCdfViewing"}},
    {"the out-patient window's CDF Viewing button shows only with the fund check on, off on the demo", {"frmPDAF"}},
    {"the Add Walk-in button of the patient lists shows only with the department's walk-in setting, off on the "
     "demo",
     {"frmWalkIn"}},
    {"opened by a key (F3, F10, F12) in the rights windows, not by a button", {"frmBuildFormFormats", "frmProgSettings",
                                                                              "frmRegFingerPrint"}},
    {"opened by a double-click on a line or an option, not by a button: the cash list's patient, the "
     "assessment's patient type",
     {"frmCashPatient", "frmOptionCaption"}},
    {"the film adjustment opens it on Yes to \"Adjust Films Used?\", whose default is No: the walk answers "
     "Enter and walks the waste entry it opens instead",
     {"frmFilmsUsedEntry"}},
    {"the discharge notices hand it a patient only when one without pending requests is picked from their "
     "list; the walk presses their Select with no line picked",
     {"frmClearPatient"}},
    {"opened only by the supplies of the result window, which the walk does not reach (below)", {"frmFilmsReleased"}},
    {"the result window and the tools of its editor: they open only on a request the worklist hands "
     "over",
     {"frmCalciumScoring", "frmEMAIL", "frmHelp", "frmNucBuildResult", "frmPreview", "frmPrevious", "frmReport",
      "frmResultEntry", "frmResultFormat", "frmResultHistory", "frmResultTables", "frmSpellCheck",
      "frmSpellCheckOptions", "frmSpellCheckWord", "frmSymbols", "frmTables"}},
    {"the program's frame: the main window, its splash, the log-ins, the lock and the passwords asked "
     "before a window; they start, end or guard the session and save no record",
     {"frmAccess", "frmDeletePassword", "frmDeptUserLogin", "frmFingerPrintScan", "frmMain", "frmShow",
      "frmSplash", "frmStandBy"}},
    {"its menu item is off on the demo hospital (the Tools setting)", {"frmCathLabCon"}},
    {"its menu title shows only at one site's hospital, which the demo is not", {"frmChangeTitle"}},
};

// Why a row a save wrote does not belong to the records looked up, or nothing when it does. No row
// holds a key typed over a look-up. A name typed over one the look-up brought may be stored only
// as the looked-up record's own field, in the table that holds that record itself (a walk-in's
// master row renamed); any other row holding it beside a key looked up (a request line under the
// doctor looked up, named as nobody) does not belong.
QString notTheLookUps(const QString &row, const QStringList &typedKeys, const QStringList &lookedUpKeys,
                      const std::map<QString, std::set<QString>> &ownTables)
{
    const qsizetype colon = row.indexOf(QStringLiteral(": "));
    const QString table = row.left(colon);
    const QStringList cells = row.mid(colon + 2).split(QLatin1Char('|'));
    for (const QString &key : typedKeys)
        if (cells.contains(key))
            return QStringLiteral("%1, typed over its look-up").arg(key);
    if (!cells.contains(NameTypedOver))
        return {};
    for (const QString &key : lookedUpKeys) {
        const auto own = ownTables.find(key);
        if (cells.contains(key) && (own == ownTables.end() || !own->second.count(table)))
            return QStringLiteral("a name typed over its look-up beside %1, the key looked up, outside that record's own row")
                .arg(key);
    }
    return {};
}

// The tab pages that hold a control are brought to the front, as the clerk clicks their tabs.
void bringToFront(QWidget *control)
{
    for (QWidget *page = control; page && page->parentWidget(); page = page->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(page->parentWidget()->parentWidget()))
            if (const int index = tabs->indexOf(page); index >= 0)
                tabs->setCurrentIndex(index);
}

// A key typed into its box and Enter: the window's look-up.
void lookUpIn(QLineEdit *box, const QString &key)
{
    typeOver(box, key);
    QTest::keyClick(box, Qt::Key_Return);
}

// The look-ups of the windows whose save writes for a record, as the demo's clerk makes them: each
// finds a record of the demo that the window saves for.
std::map<QString, LookUp> DbSaveWalk::demoLookUps()
{
    const QDateTime feeCharged =
        db().query("SELECT DateCharge FROM billing.tbProfessionalFees WHERE IDNum = '2410001' AND RevenueID = 'XR'")
            .dateTime(0, "DateCharge");
    std::map<QString, LookUp> lookUps;
    lookUps[QStringLiteral("frmPFStat")] = {
        [feeCharged](QWidget &window) {
            auto &w = static_cast<frmPFStat &>(window);
            core::db().setFixedNow(QDateTime(feeCharged.date(), QTime(10, 0)));
            typeOver(w.txtCriteria, QStringLiteral("RAMOS"));
            QTest::keyClick(w.txtCriteria, Qt::Key_Return);
            for (int i = 0; i < w.lvwRequest->listItemCount(); ++i)
                if (w.lvwRequest->subItem(i, 1) == QLatin1String("2410001")) {
                    QTreeWidgetItem *item = w.lvwRequest->topLevelItem(i);
                    QTest::mouseClick(w.lvwRequest->viewport(), Qt::LeftButton, {},
                                      w.lvwRequest->visualItemRect(item).center());
                    break;
                }
            press(w.cmdInsertOR);
            core::db().setFixedNow(Morning);
        },
        [](QWidget &window) {
            auto &w = static_cast<frmPFStat &>(window);
            typeOver(w.txtDoctorID, QStringLiteral("D0003"));
            typeOver(w.txtAmount, QStringLiteral("500"));
            typeOver(w.txtORNum, QStringLiteral("OR-1"));
        }};
    lookUps[QStringLiteral("frmInPatient")] = {[](QWidget &window) {
        auto &w = static_cast<frmInPatient &>(window);
        typeOver(w.txtSname, QStringLiteral("VILLANUEVA"));
        QTest::keyClick(w.txtSname, Qt::Key_Return);
        typeOver(w.txtDoctorID, QStringLiteral("D0005"));
        QTest::keyClick(w.txtDoctorID, Qt::Key_Return);
        clickCell(*w.grdTable, 1, w.engine().layout().column(pricing::ChargeField::Department));
        QTest::mouseClick(w.txtEntry, Qt::LeftButton);
        typeWhereFocused(QStringLiteral("XR"));
        typeWhereFocused(QStringLiteral("XR001"));
        typeWhereFocused(QString());
    },
        // The doctor looked up again and the quantity typed after the typing, so the save goes ahead.
        [](QWidget &window) {
            auto &w = static_cast<frmInPatient &>(window);
            lookUpIn(w.txtDoctorID, QStringLiteral("D0005"));
            clickCell(*w.grdTable, 1, w.engine().layout().column(pricing::ChargeField::Quantity));
            QTest::mouseClick(w.txtEntry, Qt::LeftButton);
            typeWhereFocused(QStringLiteral("1"));
        }};
    lookUps[QStringLiteral("frmAssess")] = {[](QWidget &window) {
        auto &w = static_cast<frmAssess &>(window);
        clickBox(w.optConfined);
        whenShown<frmPatientList>([](frmPatientList &list) {
            clickRow(*list.flexMSHList, rowOf(*list.flexMSHList, 2, QStringLiteral("AQUINO")));
            press(list.cmdOK);
        });
        lookUpIn(w.txtSname, QStringLiteral("AQ"));
    }};
    lookUps[QStringLiteral("frmScheduling")] = {[](QWidget &window) {
        auto &w = static_cast<frmScheduling &>(window);
        lookUpIn(w.txtIdNum, QStringLiteral("24601OP"));
        lookUpIn(w.txtExamID, QStringLiteral("XR001"));
        w.dtSchedDate->setDate(Morning.date().addDays(1));
        press(w.cmdAddGrid);
    }};
    lookUps[QStringLiteral("frmBuildTAT")] = {
        [](QWidget &window) { lookUpIn(static_cast<frmBuildTAT &>(window).txtExamID, QStringLiteral("XR001")); }};
    lookUps[QStringLiteral("frmExamBuild")] = {[](QWidget &window) {
        auto &w = static_cast<frmExamBuild &>(window);
        clickRow(*w.grdTable, rowOf(*w.grdTable, 1, QStringLiteral("XR001")));
        press(w.cmdEdit);
    }};
    lookUps[QStringLiteral("frmCreditMemo")] = {[](QWidget &window) {
        auto &w = static_cast<frmCreditMemo &>(window);
        lookUpIn(w.txtCSlip, QStringLiteral("OR-55901"));
        if (w.grdExams->Rows() > 1)
            clickRow(*w.grdExams, 1, true);
    }};
    lookUps[QStringLiteral("frmRadiologist")] = {[](QWidget &window) {
        auto &w = static_cast<frmRadiologist &>(window);
        lookUpIn(w.txtDoctorID, QStringLiteral("D0301"));
        clickBox(w.chkRadiologist[frmRadiologist::Resident]);
    }};
    lookUps[QStringLiteral("frmChangeRequestDoc")] = {[](QWidget &window) {
        auto &w = static_cast<frmChangeRequestDoc &>(window);
        typeOver(w.Text1, QStringLiteral("C000201X"));
        press(w.cmdSearch);
        lookUpIn(w.txtDoctorID, QStringLiteral("D0301"));
    }};
    lookUps[QStringLiteral("frmInterpretBuild")] = {[](QWidget &window) {
        auto &w = static_cast<frmInterpretBuild &>(window);
        clickRow(*w.grdTable, rowOf(*w.grdTable, 1, QStringLiteral("XN01")));
        press(w.cmdEdit);
    }};
    lookUps[QStringLiteral("frmPHEntry")] = {[](QWidget &window) {
        auto &w = static_cast<frmPHEntry &>(window);
        clickBox(w.optType[1]);
        whenShown<frmRegisteredOPD>([](frmRegisteredOPD &list) {
            list.grdList->setRow(rowOf(*list.grdList, 1, QStringLiteral("26101OP")));
            press(list.cmdSelect);
        });
        lookUpIn(w.txtPname, QStringLiteral("SORIANO"));
        w.txtEntry->setText(QStringLiteral("50001"));
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
        w.txtEntry->setText(QStringLiteral("TID"));
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
    }};
    lookUps[QStringLiteral("frmCSEntry")] = {[](QWidget &window) {
        auto &w = static_cast<frmCSEntry &>(window);
        clickBox(w.optType[1]);
        lookUpIn(w.txtPname, QStringLiteral("26101OP"));
        w.txtEntry->setText(QStringLiteral("51001"));
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
        w.txtEntry->setText(QStringLiteral("2"));
        QTest::keyClick(w.txtEntry, Qt::Key_Return);
    }};
    // The charge account, which its list opens on the account double-clicked: CRUZ's visit.
    lookUps[QStringLiteral("frmReceivableSearch")] = {[](QWidget &window) {
        auto &list = static_cast<frmReceivableSearch &>(window);
        lookUpIn(list.txtSearch, QStringLiteral("CRUZ"));
        const int row = rowOf(*list.grdTable, 2, QStringLiteral("2470002"));
        ASSERT_GT(row, 0) << rowsShown(*list.grdTable);
        walkWhenShown<frmReceivableEntry>(QStringLiteral("frmReceivableSearch"));
        clickRow(*list.grdTable, row, true);
    }};
    lookUps[QStringLiteral("frmReceivableEntry")] = {[](QWidget &window) {
        auto &w = static_cast<frmReceivableEntry &>(window);
        lookUpIn(w.txtDoctorID, QStringLiteral("D0601"));
        clickCell(*w.grdTable, 1, 1);
        typeWhereFocused(QStringLiteral("XR"));
        typeWhereFocused(QStringLiteral("XR002"));
    }};
    // The out-patient charge (F5), which the registered out-patients' list opens on the visit
    // chosen: TOLENTINO's sponsored visit, its chest PA on the first line.
    lookUps[QStringLiteral("frmPatientListOPD")] = {
        [](QWidget &window) {
            auto &list = static_cast<frmPatientListOPD &>(window);
            // The list's registration, which its button opens, is walked on the way.
            press(list.cmdRegister);
            lookUpIn(list.txtSearch, QStringLiteral("TOLENTINO"));
            const int row = rowOf(*list.grdTable, 1, QStringLiteral("24301OP"));
            ASSERT_GT(row, 0) << rowsShown(*list.grdTable);
            clickRow(*list.grdTable, row);
            walkWhenShown<frmOutPatient>(QStringLiteral("frmPatientListOPD"));
            press(list.cmdSelect);
        },
        {},
        [](QWidget &window) {
            return static_cast<frmPatientListOPD &>(window).ListCaption == QLatin1String("Registered Outpatients");
        }};
    lookUps[QStringLiteral("frmOutPatient")] = {[](QWidget &window) {
        auto &w = static_cast<frmOutPatient &>(window);
        QTest::mouseClick(w.txtEntry, Qt::LeftButton);
        typeWhereFocused(QStringLiteral("XR"));
        typeWhereFocused(QStringLiteral("XR001"));
        typeWhereFocused(QString());
    },
        // The doctor looked up again after the typing, so the save goes ahead with the header as typed over.
        [](QWidget &window) {
            auto &w = static_cast<frmOutPatient &>(window);
            lookUpIn(w.txtDoctorID, QStringLiteral("D0004"));
            clickCell(*w.grdTable, 1, w.engine().layout().column(pricing::ChargeField::Quantity));
            QTest::mouseClick(w.txtEntry, Qt::LeftButton);
            typeWhereFocused(QStringLiteral("1"));
        }};
    // The cancellation, which the requests' search opens in its cancelling mode on the slip
    // ticked: VILLAREAL's XR-260901.
    lookUps[QStringLiteral("frmSearchRequest")] = {
        [](QWidget &window) {
            auto &w = static_cast<frmSearchRequest &>(window);
            w.cmbSearch->setCurrentIndex(1);
            typeOver(w.txtSearch, QStringLiteral("XR-260901"));
            press(w.cmdSearch);
            ASSERT_GE(w.grdTable->Rows(), 2);
            clickRow(*w.grdTable, 1);
            walkWhenShown<frmCancellation>(QStringLiteral("frmSearchRequest"));
            press(w.cmdSelect);
        },
        {},
        [](QWidget &window) { return static_cast<frmSearchRequest &>(window).CancelMode; }};
    lookUps[QStringLiteral("frmCancellation")] = {[](QWidget &window) {
        auto &w = static_cast<frmCancellation &>(window);
        ASSERT_EQ(w.txtCSlip->text(), QStringLiteral("XR-260901"));
        ASSERT_GE(w.lineCount(), 1);
    }};
    // Manual posting: the receipt written by hand for CASTILLO's unpaid assessment.
    lookUps[QStringLiteral("frmBackLog")] = {
        [](QWidget &window) { lookUpIn(static_cast<frmBackLog &>(window).txtChargeSlip, QStringLiteral("XR1201")); },
        [](QWidget &window) {
            auto &w = static_cast<frmBackLog &>(window);
            lookUpIn(w.txtChargeSlip, QStringLiteral("XR1201"));
            typeOver(w.txtORNum, QStringLiteral("OR-77701"));
        }};
    lookUps[QStringLiteral("frmAppointment")] = {
        [](QWidget &window) { press(static_cast<frmAppointment &>(window).cmdNew); },
        [](QWidget &window) { typeOver(static_cast<frmAppointment &>(window).txtTime, QStringLiteral("10:30 AM")); }};
    const auto rightsOf1002 = [](auto *window) {
        return [](QWidget &w) {
            auto &rights = static_cast<std::remove_pointer_t<decltype(window)> &>(w);
            lookUpIn(rights.txtEmployeeID, QStringLiteral("1002"));
            rights.lstRights->selectAll();
        };
    };
    lookUps[QStringLiteral("frmUserRights")] = {rightsOf1002(static_cast<frmUserRights *>(nullptr))};
    lookUps[QStringLiteral("frmVerifyRights")] = {rightsOf1002(static_cast<frmVerifyRights *>(nullptr))};
    // The request pick behind the film and loan commands: VILLAREAL, then her first request.
    lookUps[QStringLiteral("frmRequestMaster")] = {
        [](QWidget &window) {
            auto &w = static_cast<frmRequestMaster &>(window);
            lookUpIn(w.txtSearch, QStringLiteral("VILLAREAL"));
            if (w.grdTable->Rows() < 2 || !w.cmdSelect->isEnabled())
                return;
            clickRow(*w.grdTable, 1);
            press(w.cmdSelect);
        },
        {}, {}, true};
    lookUps[QStringLiteral("frmRequestFile")] = {
        [](QWidget &window) {
            auto &w = static_cast<frmRequestFile &>(window);
            if (w.grdTable->Rows() < 2 || !w.cmdSelect->isEnabled())
                return;
            clickRow(*w.grdTable, 1);
            press(w.cmdSelect);
        },
        {}, {}, true};
    // The walk-in master file: SALAZAR found by his surname and opened for editing; his own name,
    // typed over, is his record's to change, and his age is typed as a clerk corrects it.
    lookUps[QStringLiteral("frmWalkInUpdate")] = {
        [](QWidget &window) {
            auto &w = static_cast<frmWalkInUpdate &>(window);
            lookUpIn(w.txtSearch, QStringLiteral("SALAZAR"));
            clickRow(*w.grdTable, rowOf(*w.grdTable, 1, QStringLiteral("T98")));
            press(w.cmdEdit);
        },
        [](QWidget &window) { typeOver(static_cast<frmWalkInUpdate &>(window).txtAge, QStringLiteral("57")); }};
    // The film sizes: the first size picked from the list, its description typed over.
    lookUps[QStringLiteral("frmBuildFilms")] = {[](QWidget &window) {
        auto &w = static_cast<frmBuildFilms &>(window);
        ASSERT_GT(w.grdFilms->Rows(), 1);
        clickRow(*w.grdFilms, 1);
    }};
    // The settings: a feature setting picked from its list and set again to what it holds.
    lookUps[QStringLiteral("frmSetup")] = {
        [](QWidget &window) {
            auto &w = static_cast<frmSetup &>(window);
            bringToFront(w.grdFeatures);
            ASSERT_GT(w.grdFeatures->Rows(), 1);
            clickRow(*w.grdFeatures, 1);
        },
        [](QWidget &window) {
            auto &w = static_cast<frmSetup &>(window);
            typeOver(w.txtSet, w.grdFeatures->TextMatrix(1, 2));
        }};
    // The request status: the department's lines since the demo's first requests, the first one
    // done picked and its time panel opened.
    lookUps[QStringLiteral("frmRequestStatus")] = {[](QWidget &window) {
        auto &w = static_cast<frmRequestStatus &>(window);
        w.dtStartDate->setDate(QDate(2024, 1, 1));
        press(w.Command1);
        int done = 0;
        for (int row = 1; row < w.grdRequest->Rows() && !done; ++row)
            if (w.grdRequest->TextMatrix(row, requeststatus::Col::Status).trimmed() == QLatin1String("X"))
                done = row;
        ASSERT_GT(done, 0) << rowsShown(*w.grdRequest);
        w.grdRequest->ensureVisible(done, requeststatus::Col::PatientName);    // the clerk scrolls to it
        clickRow(*w.grdRequest, done);
        press(w.CmdTime);
        ASSERT_TRUE(w.frmDatetime->isVisible());
    },
        // The time the procedure was done, set a little later.
        [](QWidget &window) {
            auto &w = static_cast<frmRequestStatus &>(window);
            w.dtReportTime->setTime(w.dtReportTime->time().addSecs(600));
        }};

    return lookUps;
}

} // namespace

// Every window the main window's commands open, walked: its keys looked up, every box typed over,
// every save pressed; no row written holds a key typed over one the look-up brought.
TEST_F(DbSaveWalk, EverySaveStoresOnlyTheRecordsLookedUp)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    core::db().setFixedNow(Morning);
    frmMain &main = ui::form<frmMain>();
    const std::map<QString, QStringList> keys = keysByKind();
    const std::set<QString> recordNames = names();
    const std::map<QString, std::set<QString>> ownTables = recordTables(keys);
    std::map<QString, LookUp> lookUps = demoLookUps();

    ClerkAnswers answers;
    WalkWindows windows;
    windows.answers = &answers;
    walkWindows = &windows;

    for (const char *gate : {"frmDeletePassword", "frmAccess"})
        windows.gates[QLatin1String(gate)] = [](QWidget &w) { maincommands::passGate(w); };

    std::set<QString> walked;
    QStringList report;
    QString pressing;    // the other button pressed now, "window.button"
    bool inLookUp = false;    // a look-up runs: the windows it opens are its own
    std::set<QString> buttonsPending;    // the windows their save closed before their other buttons
    RecordingReportSink printed;
    std::function<void(QWidget &, const QString &)> walkWindow;
    // The other buttons of a walked window, each pressed once, every question answered No or
    // Cancel; a window one opens is walked in its turn. What they stored, when they opened no
    // window walked on its own, belongs to the records looked up as the saves' rows do.
    const auto pressOthers = [&](QWidget &w, const std::vector<QAbstractButton *> &saves, const QStringList &typedKeys,
                                 const QStringList &lookedUpKeys) {
        const QString opened = className(w);
        const bool refusing = std::exchange(answers.refusing, true);
        const QString outer = pressing;
        const auto before = everyRow();
        const std::size_t walkedBefore = walked.size();
        QStringList pressed;
        // A button out of view (on a panel or a page another button shows) is pressed once the
        // button that showed it brings it back into view, as on the main window.
        std::set<QAbstractButton *> done;
        std::map<QAbstractButton *, QPointer<QAbstractButton>> shownBy;
        const auto inView = [&] {
            std::set<QAbstractButton *> seen;
            for (const QPointer<QAbstractButton> &button : otherButtons(w, saves))
                if (button->isVisibleTo(&w))
                    seen.insert(button);
            return seen;
        };
        const auto click = [&](QAbstractButton *button) {
            pressing = opened + QLatin1Char('.')
                       + (button->objectName().isEmpty() ? button->text() : button->objectName());
            QTest::mouseClick(button, Qt::LeftButton);
        };
        for (bool more = true; more && w.isVisible();) {
            more = false;
            for (const QPointer<QAbstractButton> &button : otherButtons(w, saves)) {
                if (!w.isVisible())
                    break;
                if (!button || done.count(button))
                    continue;
                if (!button->isVisibleTo(&w))
                    bringToFront(button);
                if (!button->isVisibleTo(&w) && shownBy.count(button) && shownBy[button]
                    && shownBy[button]->isVisible() && shownBy[button]->isEnabled())
                    click(shownBy[button]);
                if (!button || !w.isVisible() || !button->isVisible() || !button->isEnabled())
                    continue;
                const std::set<QAbstractButton *> before = inView();
                done.insert(button);
                more = true;
                pressed << (button->objectName().isEmpty() ? button->text() : button->objectName());
                click(button);
                if (!w.isVisible())
                    break;
                for (QAbstractButton *now : inView())
                    if (!before.count(now) && !shownBy.count(now))
                        shownBy[now] = button;
            }
        }
        pressing = outer;
        answers.refusing = refusing;
        const QStringList rows = written(before, everyRow());
        report << QStringLiteral("    %1 other buttons pressed: %2; %3 rows written")
                      .arg(opened, pressed.join(QLatin1Char(',')))
                      .arg(rows.size());
        if (walked.size() != walkedBefore)
            return;    // the windows walked on the way checked their own rows
        for (const QString &row : rows) {
            report << QStringLiteral("        ") + row;
            const QString why = notTheLookUps(row, typedKeys, lookedUpKeys, ownTables);
            EXPECT_TRUE(why.isEmpty()) << opened.toStdString() << "'s other buttons stored " << why.toStdString()
                                       << ": " << row.toStdString();
        }
    };
    // Walks a window once: its look-up, every box typed over, every save; what it stored checked.
    walkWindow = [&](QWidget &w, const QString &via) {
        const QString opened = className(w);
        const auto lookUp = lookUps.find(opened);
        if (lookUp != lookUps.end() && lookUp->second.applies && !lookUp->second.applies(w))
            return;
        if (walked.count(opened)) {
            // A window its save closed has its other buttons pressed at its next opening.
            if (buttonsPending.erase(opened) && w.isVisible()) {
                const bool refusing = std::exchange(answers.refusing, false);
                pressOthers(w, saveCommands(w), {}, {});
                answers.refusing = refusing;
                return;
            }
            if (lookUp != lookUps.end() && lookUp->second.everyOpening) {
                const bool was = std::exchange(inLookUp, true);
                lookUp->second.find(w);
                inLookUp = was;
            }
            return;
        }
        walked.insert(opened);
        // The window's own walk answers its questions as the clerk who saves does.
        struct Answering
        {
            ClerkAnswers &answers;
            bool refusing = std::exchange(answers.refusing, false);
            ~Answering() { answers.refusing = refusing; }
        } answering{answers};
        // The window takes the keyboard, as a click on its title gives it.
        w.activateWindow();
        static_cast<void>(QTest::qWaitForWindowActive(&w));
        const std::vector<QAbstractButton *> saves = saveCommands(w);
        if (saves.empty()) {
            report << QStringLiteral("%1 (%2): no save").arg(opened, via);
            if (lookUp != lookUps.end()) {
                const bool was = std::exchange(inLookUp, true);
                lookUp->second.find(w);
                inLookUp = was;
            }
            if (w.isVisible())
                pressOthers(w, saves, {}, {});
            return;
        }
        QStringList saveNames;
        for (QAbstractButton *s : saves)
            saveNames << s->objectName() + QLatin1Char('=') + s->text();
        // A command the look-up pressed (one that opens a panel to fill) is part of the look-up,
        // not a save to press again.
        std::set<QAbstractButton *> lookUpCommands;
        if (lookUp != lookUps.end()) {
            QObject watch;
            for (QAbstractButton *button : saves)
                QObject::connect(button, &QAbstractButton::clicked, &watch,
                                 [&lookUpCommands, button] { lookUpCommands.insert(button); });
            const bool was = std::exchange(inLookUp, true);
            lookUp->second.find(w);
            inLookUp = was;
        }
        const auto before = everyRow();
        // What the look-ups brought, before the clerk types over it, and the keys among it.
        QStringList lookedUp;
        for (QLineEdit *box : w.findChildren<QLineEdit *>())
            if (!box->text().isEmpty())
                lookedUp << box->text().trimmed();
        QStringList lookedUpKeys;
        for (const QString &text : lookedUp)
            for (const auto &[kind, list] : keys)
                if (list.contains(text))
                    lookedUpKeys << text;
        QStringList typedKeys;
        bool namesTyped = false;
        for (QLineEdit *box : typingBoxes(w)) {
            if (!box->isVisible() || !w.isVisible())
                continue;
            const QString now = box->text().trimmed();
            QString other = QStringLiteral("WALKED OVER");
            if (recordNames.count(now) || recordNames.count(now.section(QLatin1Char(','), 0, 0).trimmed())) {
                other = NameTypedOver;
                namesTyped = true;
            }
            for (const auto &[kind, list] : keys) {
                if (!list.contains(now))
                    continue;
                for (const QString &key : list)
                    if (!lookedUp.contains(key) && key != core::state().session.UserEmployeeCode) {
                        other = key;
                        break;
                    }
                typedKeys << other;
                break;
            }
            typeOver(box, other);
        }
        if (lookUp != lookUps.end() && lookUp->second.enter && w.isVisible()) {
            const bool was = std::exchange(inLookUp, true);
            lookUp->second.enter(w);
            inLookUp = was;
        }
        answers.said.clear();
        for (const QPointer<QAbstractButton> &save : std::vector<QPointer<QAbstractButton>>(saves.begin(), saves.end())) {
            // A save on another page of the window is pressed on its page, as the clerk turns to it.
            if (save && !save->isVisible() && w.isVisible())
                bringToFront(save);
            if (save && !lookUpCommands.count(save) && w.isVisible() && save->isVisible() && save->isEnabled())
                QTest::mouseClick(save, Qt::LeftButton);
        }
        const auto saved = everyRow();
        if (w.isVisible())
            pressOthers(w, std::vector<QAbstractButton *>(saves.begin(), saves.end()), typedKeys,
                        namesTyped ? lookedUpKeys : QStringList());
        else
            buttonsPending.insert(opened);
        windows.giveUp(w);
        const QStringList rows = written(before, saved);
        report << QStringLiteral("%1 (%2): saves %3; looked up %4; typed keys %5; %6 rows written")
                      .arg(opened, via, saveNames.join(QLatin1Char(',')),
                           lookUp != lookUps.end() ? QStringLiteral("yes") : QStringLiteral("no"),
                           typedKeys.join(QLatin1Char(',')))
                      .arg(rows.size())
               + QStringLiteral("; said: ") + answers.said.join(QStringLiteral(" / ")).simplified();
        for (const QString &row : rows) {
            report << QStringLiteral("    ") + row;
            const QString why = notTheLookUps(row, typedKeys, namesTyped ? lookedUpKeys : QStringList(), ownTables);
            EXPECT_TRUE(why.isEmpty()) << opened.toStdString() << " stored " << why.toStdString() << ": "
                                       << row.toStdString();
        }
    };
    walkNext = &walkWindow;
    // A window another one opens on the way is walked too (once, as any); one a look-up opens with
    // nothing queued for it only when it has a save.
    windows.nested = [&](QWidget &w) {
        if (answers.refusing)
            walkWindow(w, QStringLiteral("opened by ") + pressing);
        else if (!inLookUp || !saveCommands(w).empty())
            walkWindow(w, QStringLiteral("opened by another window"));
    };
    // A command run with the walk waiting for the window it opens; whether one opened.
    const auto runCommand = [&](const maincommands::Command &command) {
        SCOPED_TRACE(command.name.toStdString());
        bool opened = false;
        windows.walk = [&](QWidget &w) {
            opened = true;
            walkWindow(w, command.name);
        };
        command.run();
        windows.walk = {};
        for (QWidget *other : QApplication::topLevelWidgets())
            if (other != &main && other->isVisible())
                windows.giveUp(*other);
        return opened;
    };
    maincommands::forEachCommand(main, runCommand);
    // The commands again, for the other buttons of the windows their saves closed.
    if (!buttonsPending.empty())
        maincommands::forEachCommand(main, runCommand);
    for (const QString &window : buttonsPending)
        report << window + QStringLiteral(": its other buttons were not pressed; it closed on its save and no command opens it again");
    walkWindows = nullptr;
    walkNext = nullptr;

    // Every window of the program was opened on the walk, or is named above with the reason.
    std::set<QString> reasoned;
    for (const auto &[why, list] : notReached)
        for (const QString &window : list) {
            reasoned.insert(window);
            EXPECT_FALSE(walked.count(window)) << window.toStdString() << " is walked now; it is no longer " << why;
        }
    for (const QString &window : programWindows())
        EXPECT_TRUE(walked.count(window) || windows.shown.contains(window) || reasoned.count(window))
            << window.toStdString() << " is a window of the program the walk does not reach, and no reason says why";
    // The walk's report on a failure, or whenever asked for with IMAGING_WALK_REPORT.
    if (HasFailure() || qEnvironmentVariableIsSet("IMAGING_WALK_REPORT"))
        std::cout << report.join(QLatin1Char('\n')).toStdString() << std::endl;
}

namespace {

// A command's name: its control's name, or its caption, or its tip (a picture button has neither
// name nor caption).
QString commandName(const QAbstractButton &button)
{
    if (!button.objectName().isEmpty())
        return button.objectName();
    if (!button.text().isEmpty())
        return button.text();
    return button.toolTip();
}

// What a window's valid save stores in one table: `count` new rows holding, in the named columns,
// the values given.
struct RowsStored
{
    const char *table;
    int count;
    std::vector<std::pair<const char *, QString>> keys;
};

// A way the window offers to look its record up, run on the window as the clerk runs it.
struct Way
{
    const char *name;
    std::function<void(QWidget &)> act;
};

// One command of a window of the success walk: the ways its record is looked up (each run in turn
// on the demo, each leaving the record shown; the last one's record is saved), the valid input
// after them, the command run, and what it stores. A window with no valid save on the demo says
// why, and may lead on to the window that saves in its stead. A window's rows run in order, each
// at an opening of the window where it is due.
struct Success
{
    const char *window;
    std::vector<Way> ways;
    std::function<void(QWidget &)> enter;
    std::vector<RowsStored> rows;
    const char *noValidSave = nullptr;
    // The command run: every row names it (a save lambda, or the command by its name).
    std::function<void(QWidget &)> save = {};
    // What the clerk does after the save: the way on to a window the walk reaches through this one.
    std::function<void(QWidget &)> then = {};
    // Run after every other row: the save changes what other windows' look-ups rely on.
    bool last = false;
    // Whether this opening of the window is the one the row is for (a window some commands open
    // in another mode); none: every opening.
    std::function<bool(QWidget &)> applies = {};
};

} // namespace

// Every command that writes, found by what it writes: every window the main window's commands
// open, and the windows those open, walked twice. First each row of the table runs on the window
// it names: its record looked up by every way it offers, a valid input of the demo's, the command
// that saves, and the rows it stores read back. Then every other command of every window runs
// once, each question answered as the clerk who goes ahead, on the record the window's look-up
// finds (a list's first line where it has none), while the database layer records the statements
// that changed rows: a command that wrote, and whose window has no row of the table for it, fails.
// The captions of the commands decide nothing.
TEST_F(DbSaveWalk, EveryWindowThatSavesStoresAValidSave)
{
    // The program's folder is the repository's, whose reports folder holds the templates the
    // printing commands print on.
    const QString appPath = ModFunc::setAppPath(QStringLiteral(TEST_SOURCE_DIR));
    const auto restoreAppPath = qScopeGuard([&appPath] { ModFunc::setAppPath(appPath); });
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    core::db().setFixedNow(Morning);
    frmMain &main = ui::form<frmMain>();
    std::vector<Rewrite> rewrites;
    std::map<QString, LookUp> lookUps = demoLookUps();
    // The result window, which the worklist opens on the line picked: its first line.
    lookUps[QStringLiteral("frmStatusPatientList")] = {[](QWidget &window) {
        auto &w = static_cast<frmStatusPatientList &>(window);
        if (w.grdRequest->Rows() < 2)
            return;    // this opening lists nothing (a search of another kind)
        clickRow(*w.grdRequest, 1);
        press(w.cmdSelectPatient);
    }};
    // The command of the window named (by its control's name, or its caption where it has none),
    // pressed as the clerk presses it.
    const auto pressCommand = [](const char *name) {
        return [name](QWidget &w) {
            for (QObject *sender : ui::guardedSenders(w))
                if (auto *button = qobject_cast<QAbstractButton *>(sender);
                    button && button->window() == &w && commandName(*button) == QLatin1String(name)) {
                    if (!button->isVisible())
                        bringToFront(button);
                    press(button);
                    return;
                }
            ADD_FAILURE() << "the window has no command " << name;
        };
    };
    // A command whose question asks the clerk to confirm (its default is No), confirmed.
    const auto confirmed = [](std::function<void(QWidget &)> command) {
        return [command](QWidget &w) {
            const bool ahead = std::exchange(clerkAnswers->goingAhead, true);
            command(w);
            clerkAnswers->goingAhead = ahead;
        };
    };
    // The save walk's look-up of a window, as one of its ways, its entry after it, and the command
    // that saves.
    const auto lookedUp = [&lookUps, pressCommand](const char *window, std::vector<RowsStored> rows,
                                                   const char *command = nullptr) {
        const LookUp &l = lookUps.at(QLatin1String(window));
        Success s{window, {{"the save walk's look-up", l.find}}, l.enter, std::move(rows)};
        if (command)
            s.save = pressCommand(command);
        return s;
    };
    const auto withSave = [](Success s, std::function<void(QWidget &)> save) {
        s.save = std::move(save);
        return s;
    };
    const auto withEntry = [](Success s, std::function<void(QWidget &)> enter) {
        s.enter = std::move(enter);
        return s;
    };
    // Further ways of the window's look-up, run after the save walk's.
    const auto withWays = [](Success s, std::vector<Way> ways) {
        s.ways.insert(s.ways.end(), ways.begin(), ways.end());
        return s;
    };
    const auto withThen = [](Success s, std::function<void(QWidget &)> then) {
        s.then = std::move(then);
        return s;
    };
    // The ward queue's pending requests found, all of them, and the first line picked.
    const auto firstWardLine = [](QWidget &window) {
        auto &w = static_cast<frmNursingRequest &>(window);
        press(w.cmdFind);
        ASSERT_GT(w.grdRequest->Rows(), 1) << rowsShown(*w.grdRequest);
        clickRow(*w.grdRequest, 1);
        ASSERT_FALSE(w.lblRequestNum->text().isEmpty()) << rowsShown(*w.grdRequest);
    };
    // The appointments listed (the book searched where the window searches it), the first one picked.
    const auto firstAppointment = [](QWidget &window) {
        auto &w = static_cast<frmEditAppointment &>(window);
        if (w.Command1->isEnabled())
            press(w.Command1);
        ASSERT_GT(w.lstAppointment->topLevelItemCount(), 0) << "no appointment is listed";
        QTreeWidgetItem *first = w.lstAppointment->topLevelItem(0);
        QTest::mouseClick(w.lstAppointment->viewport(), Qt::LeftButton, {}, w.lstAppointment->visualItemRect(first).center());
        ASSERT_TRUE(first->isSelected());
    };
    // The week's bookings of the department listed, the first one picked.
    const auto firstBooking = [](QWidget &window) {
        auto &w = static_cast<frmScheduling &>(window);
        bringToFront(w.grdSchedule);
        w.dtStart->setDate(Morning.date());
        w.dtEnd->setDate(Morning.date().addDays(7));
        press(w.cmdGo);
        ASSERT_GT(w.grdSchedule->Rows(), 1) << rowsShown(*w.grdSchedule);
        clickRow(*w.grdSchedule, 1);
        ASSERT_TRUE(w.cmdRevoke->isEnabled()) << rowsShown(*w.grdSchedule);
    };
    // The request forms' queue, its first line the clerk sees picked (the lines already printed
    // are hidden).
    const auto firstRequestShown = [](QWidget &window) {
        auto &w = static_cast<frmRequestPrinting &>(window);
        int first = -1;
        for (int r = 1; r < w.grdRequest->Rows() && first < 0; ++r)
            if (w.grdRequest->RowHeight(r) > 0 && !w.grdRequest->TextMatrix(r, 1).isEmpty())
                first = r;
        ASSERT_GT(first, 0) << rowsShown(*w.grdRequest);
        w.grdRequest->ensureVisible(first, 1);
        clickRow(*w.grdRequest, first);
    };
    const std::vector<Success> table = {
        // RAMOS's X-ray fee of the day it was charged, picked from the list; a receipt written by hand.
        {"frmPFStat",
         {{"a surname and Enter, the line picked from the list",
           [this](QWidget &window) {
               auto &w = static_cast<frmPFStat &>(window);
               const QDate charged = db().query("SELECT DateCharge FROM billing.tbProfessionalFees WHERE IDNum = "
                                                "'2410001' AND RevenueID = 'XR'")
                                         .dateTime(0, "DateCharge")
                                         .date();
               w.dtStart->setDate(charged);
               w.dtEnd->setDate(charged);
               lookUpIn(w.txtCriteria, QStringLiteral("RAMOS"));
               int line = -1;
               for (int i = 0; i < w.lvwRequest->listItemCount() && line < 0; ++i)
                   if (w.lvwRequest->subItem(i, 1) == QLatin1String("2410001"))
                       line = i;
               ASSERT_GE(line, 0) << "RAMOS's fee is not listed";
               QTreeWidgetItem *item = w.lvwRequest->topLevelItem(line);
               QTest::mouseClick(w.lvwRequest->viewport(), Qt::LeftButton, {}, w.lvwRequest->visualItemRect(item).center());
               press(w.cmdInsertOR);
               EXPECT_EQ(w.txtIDNum->text(), "2410001");
           }}},
         [](QWidget &window) {
             auto &w = static_cast<frmPFStat &>(window);
             typeOver(w.txtDoctorID, QStringLiteral("D0003"));
             typeOver(w.txtAmount, QStringLiteral("500"));
             typeOver(w.txtORNum, QStringLiteral("OR-1"));
         },
         {{"radiology.tbRadManualBill", 1, {{"IDNum", "2410001"}, {"DoctorID", "D0003"}, {"RefNum", "OR-1"}}}},
         nullptr,
         [](QWidget &w) { press(static_cast<frmPFStat &>(w).lblUpdatePF); }},
        // VILLANUEVA's chest PA under his attending doctor: one charge, one request line, one slip.
        withSave(lookedUp("frmInPatient", {{"billing.tbPatientCharges", 1, {{"IDNum", "2400501"}, {"HospNum", "100501"}, {"ItemID", "XR001"}, {"RefNum", "C2X"}}},
                                           {"radiology.tbXRRequest", 1, {{"IDNum", "2400501"}, {"HospNum", "100501"}, {"ItemID", "XR001"}, {"RefNum", "C2X"}, {"Status", "X"}}}}), [](QWidget &w) { press(static_cast<frmInPatient &>(w).cmdSave); }),
        // AQUINO found by her surname and picked from the list, XR002 typed on the first line, a doctor
        // from outside.
        withSave(withEntry(withWays(lookedUp("frmAssess", {{"billing.tbCashAssessment", 1, {{"AssessNum", "XR1234"}, {"HospNum", "100190"}, {"ItemID", "XR002"}}}}),
                                    {{"the surname and the find button, picked from the list",
                                      [](QWidget &window) {
                                          auto &w = static_cast<frmAssess &>(window);
                                          whenShown<frmPatientList>([](frmPatientList &list) {
                                              clickRow(*list.flexMSHList, rowOf(*list.flexMSHList, 2, QStringLiteral("AQUINO")));
                                              press(list.cmdOK);
                                          });
                                          typeOver(w.txtSname, QStringLiteral("AQ"));
                                          press(w.cmdFind);
                                          EXPECT_EQ(w.txtHospNum->text(), "100190");
                                      }}}),
                           [](QWidget &window) {
                               auto &w = static_cast<frmAssess &>(window);
                               ASSERT_NO_FATAL_FAILURE(activate(w));
                               clickCell(*w.grdTable, 1, w.engine().layout().column(pricing::ChargeField::Code));
                               typeWhereFocused(QStringLiteral("XR002"));
                               typeInto(w.txtDoctorID, QStringLiteral("0"));
                               typeInto(w.txtDoctor, QStringLiteral("OUTSIDE DOCTOR"));
                           }),
                 [](QWidget &w) { press(static_cast<frmAssess &>(w).cmdSave); }),
        // The patient found by the number and Enter (a visit), by the picture button, and picked from
        // the picker the button opens when the number is nobody's the direct look-up knows (an
        // admission number: the picker opens on the out-patients, by last name, with the number).
        {"frmScheduling",
         {{"a visit number and Enter",
           [](QWidget &window) {
               auto &w = static_cast<frmScheduling &>(window);
               bringToFront(w.txtIdNum);
               lookUpIn(w.txtIdNum, QStringLiteral("24301OP"));
               EXPECT_EQ(w.txtLastname->text(), "TOLENTINO");
           }},
          {"the number and the picture button",
           [](QWidget &window) {
               auto &w = static_cast<frmScheduling &>(window);
               typeOver(w.txtIdNum, QStringLiteral("24301OP"));
               press(w.cmdFind);
               EXPECT_EQ(w.txtLastname->text(), "TOLENTINO");
           }},
          {"an admission number and Enter, picked from the picker",
           [](QWidget &window) {
               auto &w = static_cast<frmScheduling &>(window);
               whenShown<frmPatientList>([](frmPatientList &list) {
                   EXPECT_EQ(list.txtSearch->text(), "2400501");
                   EXPECT_EQ(list.cmbPatientCode->currentIndex(), 1);
                   EXPECT_TRUE(list.optLastName->isChecked());
                   // The clerk turns to the admitted patients by admission number and searches.
                   list.cmbPatientCode->setCurrentIndex(0);
                   clickBox(list.optAdm);
                   press(list.cmdSearch);
                   clickRow(*list.flexMSHList, rowOf(*list.flexMSHList, 0, QStringLiteral("2400501")));
                   press(list.cmdOK);
               });
               lookUpIn(w.txtIdNum, QStringLiteral("2400501"));
               EXPECT_EQ(w.txtLastname->text(), "VILLANUEVA");
               EXPECT_EQ(w.txtIdNum->text(), "2400501");
           }}},
         [](QWidget &window) {
             auto &w = static_cast<frmScheduling &>(window);
             // An exam booked for tomorrow, his chest PA for the day after.
             for (const auto &[exam, day] : {std::pair{"XR002", 1}, std::pair{"XR001", 2}}) {
                 lookUpIn(w.txtExamID, QString::fromLatin1(exam));
                 w.dtSchedDate->setDate(Morning.date().addDays(day));
                 press(w.cmdAddGrid);
             }
         },
         {{"radiology.tbRadioSchedule", 1, {{"IDNum", "2400501"}, {"HospNum", "100501"}, {"ExamCode", "XR002"}, {"RevenueID", "XR"}}},
          {"radiology.tbRadioSchedule", 1, {{"IDNum", "2400501"}, {"HospNum", "100501"}, {"ExamCode", "XR001"}, {"RevenueID", "XR"}}}},
         nullptr,
         [](QWidget &w) { press(static_cast<frmScheduling &>(w).cmdSave); }},
        // XR001's turn-around times set: in two hours, out in three.
        withEntry(withWays(lookedUp("frmBuildTAT", {{"radiology.tbBuildTAT", 1, {{"itemid", "XR001"}, {"revenueid", "XR"}, {"InHours", "2"}, {"OutHours", "3"}}}}, "Save"),
                           {{"the code and the search button",
                             [](QWidget &window) {
                                 auto &w = static_cast<frmBuildTAT &>(window);
                                 typeOver(w.txtExamID, QStringLiteral("XR001"));
                                 press(w.cmdSearchExam);
                                 EXPECT_EQ(w.txtExam->text(), "CHEST PA");
                             }}}),
                  [](QWidget &window) {
                      auto &w = static_cast<frmBuildTAT &>(window);
                      typeOver(w.txtInHours, QStringLiteral("2"));
                      typeOver(w.txtOutHours, QStringLiteral("3"));
                  }),
        {"frmExamBuild", {}, {}, {}, "its New, Edit and Save stay disabled unless the user's settings allow changing "
                                     "exam prices (UPDATEPROCPRICE), which they do not on a fresh demo"},
        // NAVARRO's paid chest PA/LAT of OR-55901 credited.
        lookedUp("frmCreditMemo", {{"billing.tbCashCreditAdvise", 1, {{"ORNumber", "OR-55901"}, {"ItemID", "XR002"}, {"AdviseNo", "XR15"}}},
                                   {"radiology.tbRadCreditMemo", 1, {{"ORNum", "OR-55901"}, {"ItemID", "XR002"}}}}, "cmdSave"),
        // ALVAREZ tagged a resident as well.
        lookedUp("frmRadiologist", {{"build_file.tbCoDoctor", 1, {{"DoctorID", "D0301"}, {"Resident", "Y"}}}}, "cmdTagRad"),
        // RAMOS's slip C000201X given ALVAREZ as its requesting doctor: both its lines.
        lookedUp("frmChangeRequestDoc", {{"radiology.tbXRRequest", 2, {{"RefNum", "C000201X"}, {"RequestDoctorCode", "D0301"}}}}, "cmbSave"),
        lookedUp("frmInterpretBuild", {{"radiology.tbBuildInterpretExamCode", 1, {{"ItemID", "XR001"}, {"InterpretCode", "XN01"}, {"RevenueID", "XR"}}}}, "cmdSaveExam"),
        // SORIANO's visit: paracetamol for the pharmacy, gloves for the supply room, each a line of the
        // nurses' logbook.
        lookedUp("frmPHEntry", {{"station.tbNurseLogbook", 1, {{"IDNum", "26101OP"}, {"ItemID", "50001"}, {"RevenueID", "PH"}}}}, "&Save"),
        lookedUp("frmCSEntry", {{"station.tbNurseLogbook", 1, {{"IDNum", "26101OP"}, {"ItemID", "51001"}, {"RevenueID", "CS"}}}}, "&Save"),
        // CRUZ's charge account: XR002 typed on the first line, under a doctor of the hospital picked
        // from the list the "..." beside the doctor's boxes opens.
        withSave(withEntry(lookedUp("frmReceivableEntry", {{"billing.tbPatientCharges", 1, {{"IDNum", "2470002"}, {"ItemID", "XR002"}}},
                                                           {"radiology.tbXRRequest", 1, {{"IDNum", "2470002"}, {"ItemID", "XR002"}, {"Status", "X"}, {"RequestDoctorCode", "D0004"}}}}),
                           [](QWidget &window) {
                               auto &w = static_cast<frmReceivableEntry &>(window);
                               whenShown<Searchlet::CodePickList>([](Searchlet::CodePickList &list) {
                                   const QList<QTableWidgetItem *> found = list.grdList->findItems(QStringLiteral("D0004"), Qt::MatchExactly);
                                   ASSERT_FALSE(found.isEmpty()) << "D0004 is not listed";
                                   list.grdList->setCurrentCell(found.front()->row(), 0);
                                   press(list.cmdSelect);
                               });
                               press(w.cmdDoctor);
                               EXPECT_EQ(w.txtDoctorID->text(), "D0004");
                           }),
                 [](QWidget &w) { press(static_cast<frmReceivableEntry &>(w).cmdSave); }),
        // TOLENTINO's sponsored visit: his chest PA, one charge and one request line on a new slip.
        withSave(lookedUp("frmOutPatient", {{"billing.tbPatientCharges", 1, {{"IDNum", "24301OP"}, {"HospNum", "100201"}, {"ItemID", "XR001"}, {"RefNum", "C1X"}}},
                                            {"radiology.tbXRRequest", 1, {{"IDNum", "24301OP"}, {"HospNum", "100201"}, {"ItemID", "XR001"}, {"RefNum", "C1X"}, {"Status", "X"}}}}), [](QWidget &w) { press(static_cast<frmOutPatient &>(w).cmdSave); }),
        // VILLAREAL's slip XR-260901 cancelled with its reason: the line marked, its charge reversed.
        withEntry(lookedUp("frmCancellation", {{"billing.tbPatientCharges", 1, {{"IDNum", "2400502"}, {"ItemID", "XR001"}, {"RefNum", "XR-260901"}, {"UserID", "1001"}}},
                                               {"radiology.tbRadioRevokeCharges", 1, {{"RequestNum", "500004"}, {"Reason", "WRONG EXAM"}}},
                                               {"radiology.tbXRRequest", 1, {{"RequestNum", "500004"}, {"CancelReason", "WRONG EXAM"}}}}, "cmdSave"),
                  [](QWidget &w) { typeInto(static_cast<frmCancellation &>(w).txtReason, QStringLiteral("WRONG EXAM")); }),
        // CASTILLO's unpaid assessment XR1201 posted with the receipt written by hand.
        withWays(lookedUp("frmBackLog", {{"billing.tbCashAssessment", 1, {{"AssessNum", "XR1201"}, {"ORNumber", "OR-77701"}}}}, "Save Request(s)"),
                 {{"the slip and the find button",
                   [](QWidget &window) {
                       auto &w = static_cast<frmBackLog &>(window);
                       typeOver(w.txtChargeSlip, QStringLiteral("XR1201"));
                       press(w.cmdFind);
                   }}}),
        withEntry(lookedUp("frmAppointment", {{"radiology.tbUltraAppointment", 1, {{"PatientName", "ZZAPPOINTED, ANA"}, {"Procedure", "CHEST PA"}, {"RevenueID", "XR"}}}}, "&Save"),
                  [](QWidget &window) {
                      auto &w = static_cast<frmAppointment &>(window);
                      typeInto(w.txtPatientName, QStringLiteral("ZZAPPOINTED, ANA"));
                      typeInto(w.txtProcedure, QStringLiteral("CHEST PA"));
                      typeInto(w.txtTime, QStringLiteral("10:30 AM"));
                      // The day the server keeps, which the day's list of appointments reads.
                      w.dtpDate->setDate(Morning.date());
                  }),
        // Employee 1002 given every right listed, and every verifying right.
        lookedUp("frmUserRights", {{"radiology.tbRadioUserRights", 1, {{"EmployeeID", "1002"}, {"UpdatedBy", "1001"}}}}, "&Save"),
        lookedUp("frmVerifyRights", {{"radiology.tbVerifyRights", 1, {{"EmployeeId", "1002"}, {"UpdatedBy", "1001"}}}}, "Save"),
        // SALAZAR's walk-in record: his street corrected.
        withEntry(lookedUp("frmWalkInUpdate", {{"patient_data.tbMaster", 1, {{"HospNum", "T98"}, {"LastName", "SALAZAR"}, {"HouseStreet", "46 RIZAL ST."}}},
                                                {"patient_data.tbCashPatient", 1, {{"HospNum", "T98"}, {"Address1", "46 RIZAL ST."}}}}, "cmdSave"),
                  [](QWidget &window) { typeOver(static_cast<frmWalkInUpdate &>(window).txtAddress1, QStringLiteral("46 RIZAL ST.")); }),
        // The first film size picked from the list, its description corrected.
        withEntry(lookedUp("frmBuildFilms", {{"radiology.tbBuildFilms", 1, {{"revenue", "XR"}, {"Description", "8X10 IN"}}}}, "Update"),
                  [](QWidget &window) { typeOver(static_cast<frmBuildFilms &>(window).txtDescription, QStringLiteral("8X10 IN")); }),
        withThen(withSave(lookedUp("frmSetup", {}),
                          [](QWidget &window) {
                              auto &w = static_cast<frmSetup &>(window);
                              bringToFront(w.cmdSaveFeature);
                              press(w.cmdSaveFeature);
                          }),
                 [](QWidget &window) {
            auto &w = static_cast<frmSetup &>(window);
            bringToFront(w.chkAddRevenue);
            press(w.chkAddRevenue);
        }),
        // X-ray's settings saved as the window shows them, each save with the number of days a result
        // may be edited changed: by the picture button, then by the SAVE button beside it.
        {"frmSetup", {{"X-ray picked from the departments", pressCommand("XR")}},
         [](QWidget &window) {
             auto &w = static_cast<frmSetup &>(window);
             bringToFront(w.txtResultEdit);
             typeOver(w.txtResultEdit, QStringLiteral("4"));
         },
         {{"radiology.tbRadioSetup", 1, {{"Department", "XR"}, {"ResultEdit", "4"}, {"UpdatedBy", "1001"}}}},
         nullptr,
         pressCommand("Save Settings"),
         {},
         true},
        {"frmSetup", {{"X-ray picked from the departments", pressCommand("XR")}},
         [](QWidget &window) {
             auto &w = static_cast<frmSetup &>(window);
             bringToFront(w.txtResultEdit);
             typeOver(w.txtResultEdit, QStringLiteral("3"));
         },
         {{"radiology.tbRadioSetup", 1, {{"Department", "XR"}, {"ResultEdit", "3"}, {"UpdatedBy", "1001"}}}},
         nullptr,
         pressCommand("SAVE"),
         {},
         true},
        // This workstation registered for result entry, charging and previous results.
        {"frmSetup", {},
         [](QWidget &window) {
             auto &w = static_cast<frmSetup &>(window);
             for (QCheckBox *access : {w.chkResultEntry, w.chkCharging, w.chkPrevResults}) {
                 bringToFront(access);
                 if (!access->isChecked())
                     clickBox(access);
             }
         },
         {{"radiology.tbRadioWorkstationAccess", 1, {{"ResultEntry", "1"}, {"Charging", "1"}, {"PrevResults", "1"}}}},
         nullptr,
         pressCommand("Save to database")},
        // VILLANUEVA's file number, which he holds, saved again: no second number for him.
        lookedUp("frmInPatient", {{"radiology.tbRadioFileNumbers", 0, {{"HospNum", "100501"}, {"RevenueID", "XR"}}}}, "Save"),
        // CRUZ, whom the charge account looks up, given the new file number the window proposes.
        withEntry(lookedUp("frmReceivableEntry", {{"radiology.tbRadioFileNumbers", 1, {{"HospNum", "100706"}, {"RevenueID", "XR"}}}}, "Save"),
                  pressCommand("*New")),
        // The day's census laid out for its report, a line for each patient in the hospital.
        {"frmCensus", {}, {}, {{"patient_data.tbRptCensus", 22, {}}}, nullptr, pressCommand("&View")},
        // The ward queue's STAT skull series for VILLANUEVA processed: the in-patient window it opens
        // with the ward's request and doctor saves it, and the line is taken up (after every other
        // row). The queue's first line cancelled, and the next first line printed.
        {"frmNursingRequest", {{"the pending requests found, VILLANUEVA's line picked", [](QWidget &window) {
              auto &w = static_cast<frmNursingRequest &>(window);
              press(w.cmdFind);
              int line = -1;
              for (int col = 0; col < w.grdRequest->Cols() && line < 0; ++col)
                  line = rowOf(*w.grdRequest, col, QStringLiteral("XR240501"));
              ASSERT_GT(line, 0) << rowsShown(*w.grdRequest);
              w.grdRequest->ensureVisible(line, 0);    // the clerk scrolls to it
              clickRow(*w.grdRequest, line);
              ASSERT_EQ(w.lblRequestNum->text(), "XR240501") << rowsShown(*w.grdRequest);
          }}},
         {},
         {{"station.tbNurseCommunicationFile", 1, {{"RequestNum", "XR240501"}, {"Revoke_UserID", "1001"}}},
          {"billing.tbPatientCharges", 1, {{"IDNum", "2400501"}, {"ItemID", "XR003"}, {"UserID", "1001"}}},
          {"radiology.tbXRRequest", 1, {{"IDNum", "2400501"}, {"ItemID", "XR003"}, {"Status", "X"}}}},
         nullptr,
         [](QWidget &window) {
             whenShown<frmInPatient>([](frmInPatient &entry) { press(entry.cmdSave); });
             press(static_cast<frmNursingRequest &>(window).cmdProcess);
         },
         {},
         // Its slip number comes after those the other rows expect.
         true},
        {"frmNursingRequest", {{"the pending requests found, the first line picked", firstWardLine}},
         {},
         {{"station.tbNurseCommunicationFile", 1, {{"Revoke_UserID", "1001"}}}},
         nullptr,
         confirmed(pressCommand("cmdCancelRequest"))},
        {"frmNursingRequest", {{"the pending requests found, the first line picked", firstWardLine}},
         {},
         {{"station.tbNurseCommunicationFile", 1, {{"RecordStatus", "P"}}}},
         nullptr,
         pressCommand("cmdPrint")},
        // TOLENTINO, whom the out-patient window looks up, given the new file number it proposes.
        withEntry(lookedUp("frmOutPatient", {{"radiology.tbRadioFileNumbers", 1, {{"HospNum", "100201"}, {"RevenueID", "XR"}}}}, "Save"),
                  pressCommand("*New")),
        // An appointment of the department's book revoked (the book searched, its first one picked);
        // the first of the day's list marked present, from the list the Appointments button opens
        // once the appointment poll has found the day's appointments (after every other row, the
        // day's appointment among them).
        {"frmEditAppointment", {{"the book searched, its first appointment picked", firstAppointment}},
         {},
         {{"radiology.tbUltraAppointment", 1, {{"RevenueID", "XR"}, {"AppointmentState", "R"}}}},
         nullptr,
         pressCommand("Revoke"),
         {},
         false,
         [](QWidget &w) { return static_cast<frmEditAppointment &>(w).Command1->isEnabled(); }},
        {"frmEditAppointment", {{"the day's first appointment picked", firstAppointment}},
         {},
         {{"radiology.tbUltraAppointment", 1, {{"RevenueID", "XR"}, {"AppointmentState", "P"}}}},
         nullptr,
         pressCommand("Present"),
         {},
         true,
         [](QWidget &w) { return !static_cast<frmEditAppointment &>(w).Command1->isEnabled(); }},
        // The result window on the worklist's first line: its patient's file number, which he holds,
        // saved again (no second number for him); its films released, from the window its supplies
        // open; the result kept as a draft; and at its next opening (the first line's result then)
        // saved and printed, kept in the history as well.
        {"frmResultEntry", {}, {}, {{"radiology.tbRadioFileNumbers", 0, {}}}, nullptr, pressCommand("cmdOk")},
        {"frmResultEntry", {}, {}, {}, nullptr, pressCommand("cmdFilmsReleased")},
        {"frmFilmsReleased", {}, {}, {{"radiology.tbRadioFilmsReleased", 1, {{"FilmsUserCode", "1001"}}}}, nullptr,
         pressCommand("&Save")},
        {"frmResultEntry", {}, {}, {{"radiology.tbRadioDraftHistory", 1, {{"RevenueID", "XR"}}}}, nullptr, pressCommand("cmdSave")},
        // At that opening the result previewed first: the user's print copy of it written, which
        // the print then writes over (one copy a user and admission: none added).
        {"frmResultEntry", {}, {}, {{"radiology.tbRadioResult", 1, {{"UserID", "1001"}}}}, nullptr, pressCommand("cmdPrint1")},
        {"frmResultEntry", {}, {}, {{"radiology.tbRadioDraftHistory", 1, {{"RevenueID", "XR"}}}, {"radiology.tbRadioResult", 0, {}}},
         nullptr, pressCommand("cmdPrint")},
        // The week's first booking (VILLANUEVA's tomorrow, saved above) cancelled.
        {"frmScheduling", {{"the week's bookings listed, the first one picked", firstBooking}}, {},
         {{"radiology.tbRadioSchedule", 1, {{"RevenueID", "XR"}, {"IDNum", "2400501"}, {"ExamCode", "XR002"}, {"Status", "C"}}}}, nullptr,
         pressCommand("&Cancel Exam")},
        // The week's next booking (VILLANUEVA's second) processed: the in-patient window it opens
        // takes the chest PA typed on its first line and saves it under the booking's doctor, and
        // the booking is taken up (after every other row: its slip number comes after theirs).
        {"frmScheduling", {{"the week's bookings listed, the first one picked", firstBooking}}, {},
         {{"billing.tbPatientCharges", 1, {{"IDNum", "2400501"}, {"ItemID", "XR001"}, {"UserID", "1001"}}},
          {"radiology.tbXRRequest", 1, {{"IDNum", "2400501"}, {"ItemID", "XR001"}, {"RequestDoctorCode", "D0004"}}},
          {"radiology.tbRadioSchedule", 1, {{"IDNum", "2400501"}, {"ExamCode", "XR001"}, {"Status", "X"}}}},
         nullptr,
         [](QWidget &window) {
             whenShown<frmInPatient>([](frmInPatient &entry) {
                 ASSERT_NO_FATAL_FAILURE(activate(entry));
                 clickCell(*entry.grdTable, 1, entry.engine().layout().column(pricing::ChargeField::Department));
                 typeWhereFocused(QStringLiteral("XR"));
                 typeWhereFocused(QStringLiteral("XR001"));
                 typeWhereFocused(QString());
                 typeWhereFocused(QString());
                 press(entry.cmdSave);
             });
             press(static_cast<frmScheduling &>(window).cmdProcess);
         },
         {},
         true},
        // The result cancellation the settings open for the administrator (its row below).
        {"frmSetup", {}, {}, {}, nullptr, pressCommand("[Administrator] - Cancel Result")},
        // MERCADO's verified chest film (XR-240007) withdrawn, with its reason.
        {"frmRequestNumEntry", {{"the accession and hospital numbers and Retrieve", [](QWidget &window) {
              auto &w = static_cast<frmRequestNumEntry &>(window);
              typeOver(w.txtRequestNum, QStringLiteral("XR-240007"));
              typeOver(w.txtHospNum, QStringLiteral("100103"));
              press(w.cmdRetrieve);
              ASSERT_TRUE(w.cmdDelete->isEnabled());
          }}},
         [](QWidget &window) {
             auto &w = static_cast<frmRequestNumEntry &>(window);
             QTest::mouseClick(w.txtCancelReason->viewport(), Qt::LeftButton);
             QTest::keyClicks(w.txtCancelReason, QStringLiteral("WRONG PATIENT"));
         },
         {{"radiology.tbXrResultHistory", 1, {{"RequestNum", "XR-240007"}, {"VerifybyID", "1001"}}}},
         nullptr,
         confirmed(pressCommand("cmdDelete"))},
        // AQUINO's unpaid assessment XR1234, found by her surname, revoked.
        {"frmAssessStatus", {{"the surname and Enter, the assessment picked", [](QWidget &window) {
              auto &w = static_cast<frmAssessStatus &>(window);
              lookUpIn(w.txtLastname, QStringLiteral("AQUINO"));
              clickRowShowing(*w.grdTable, QStringLiteral("XR1234"));
          }}},
         {},
         {{"billing.tbCashAssessment", 1, {{"AssessNum", "XR1234"}, {"Status", "R"}}}},
         nullptr,
         confirmed(pressCommand("&Revoke"))},
        // The first prepaid request form recognized, and printed on its template.
        {"frmRequestFormPackage", {}, {}, {{"prepaid.tbPrepaidCharges", 1, {{"PrintStatus", "1"}}}}, nullptr,
         pressCommand("Recognized")},
        // XR-240001's procedure time recorded.
        lookedUp("frmRequestStatus", {{"radiology.tbRadioDateofProcedureDone", 1, {{"RequestNum", "XR-240001"}}}}, "cmdOk"),
        // X-ray's default radiologist: ALVAREZ found by her surname and Enter, in VILLANUEVA's place.
        {"frmDefaultRadio",
         {{"a surname and Enter",
           [](QWidget &window) {
               auto &w = static_cast<frmDefaultRadio &>(window);
               lookUpIn(w.txtSname, QStringLiteral("ALVAREZ"));
               EXPECT_EQ(w.txtCode->text(), "D0301");
           }}},
         {},
         {{"radiology.tbRadDefaultRadiologist", 1, {{"RevenueID", "XR"}, {"Code", "D0301"}, {"LastName", "ALVAREZ"}}}},
         nullptr,
         pressCommand("cmdOk")},
        // X-ray picked from the department list, its section name changed.
        {"frmRevenueSetting",
         {{"the department picked from the list",
           [](QWidget &window) {
               auto &w = static_cast<frmRevenueSetting &>(window);
               clickRow(*w.grdRevenues, rowOf(*w.grdRevenues, 4, QStringLiteral("XR")), true);
               EXPECT_EQ(w.txtRevenueID->text(), "XR");
           }}},
         [](QWidget &window) { typeOver(static_cast<frmRevenueSetting &>(window).txtSectionName, QStringLiteral("X-RAY SECTION")); },
         {{"radiology.tbRadiologyRevenues", 1, {{"RevenueID", "XR"}, {"SectionName", "X-RAY SECTION"}}}},
         nullptr,
         [](QWidget &w) { press(static_cast<frmRevenueSetting &>(w).cmdSave); }},
        // A new patient registered from the out-patient list: his surname is the list's search text.
        {"frmRegisterOutpatient", {},
         [](QWidget &window) {
             auto &w = static_cast<frmRegisterOutpatient &>(window);
             EXPECT_EQ(w.txtLastName->text(), "ZZREG");
             typeInto(w.txtFirstName, QStringLiteral("ZOE"));
         },
         {{"patient_data.tbMaster", 1, {{"HospNum", "100901"}, {"LastName", "ZZREG"}, {"FirstName", "ZOE"}}},
          {"patient_data.tbOutPatient", 1, {{"IDNum", "26201OP"}, {"HospNum", "100901"}}}},
         nullptr,
         pressCommand("&Save")},
        {"frmPatientListOPD", {}, {}, {}, "its save is Register New Patient, which opens the registration (walked as "
                                          "frmRegisterOutpatient)",
         {},
         [&lookUps](QWidget &window) {
             auto &list = static_cast<frmPatientListOPD &>(window);
             typeInto(list.txtSearch, QStringLiteral("ZZREG"));
             press(list.cmdRegister);
             // On to the out-patient window, TOLENTINO's visit picked as the save walk picks it.
             lookUps.at(QStringLiteral("frmPatientListOPD")).find(window);
         }},
        {"frmSearch", {}, {}, {}, "its Register New Patient button starts hidden and nothing shows it"},
        // The additional diagnosis of the first request listed (TOLENTINO's), its contrast medium typed.
        {"frmRequestPrinting",
         {{"the first request picked from the list",
           [firstRequestShown](QWidget &window) {
               ASSERT_NO_FATAL_FAILURE(firstRequestShown(window));
               press(static_cast<frmRequestPrinting &>(window).lblOpenAddInfo);
           }}},
         [](QWidget &window) { typeOver(static_cast<frmRequestPrinting &>(window).txtMedia, QStringLiteral("ORAL")); },
         {{"radiology.tbRequestFormDiag", 1, {{"IdNum", "24301OP"}, {"RevenueID", "XR"}, {"Media", "ORAL"}}}},
         nullptr,
         [](QWidget &w) { press(static_cast<frmRequestPrinting &>(w).lblCloseAddInfo); }},
        // Then that request (the first line shown still) printed on its template: marked printed.
        {"frmRequestPrinting", {{"the first request picked from the list", firstRequestShown}},
         {},
         {{"patient_data.tbOPDCommunicationFile", 1, {{"IdNum", "24301OP"}, {"Printed", "Y"}}}},
         nullptr,
         pressCommand("&Print")},
        // VILLAREAL's first request, picked through the request lists: its films lent, its films
        // counted, a spoiled film of the first size recorded.
        {"frmBorrow", {}, {}, {{"radiology.tbRadioFilmLoans", 1, {{"RevenueID", "XR"}, {"RequestNum", "500005"}}},
                               {"radiology.tbRadioFilmLoanItems", 1, {{"RequestNum", "500005"}}}},
         nullptr,
         pressCommand("&Save")},
        {"frmFilmInventory", {}, {}, {{"radiology.tbRadioFilmsUsed", 1, {{"RequestNum", "500005"}}},
                                      {"radiology.tbRadioFilmsWaste", 1, {{"RequestNum", "500005"}, {"Code", "XR003"}}}},
         nullptr,
         pressCommand("&Save")},
        {"frmFilmsWasteEntry", {},
         [](QWidget &window) {
             auto &w = static_cast<frmFilmsWasteEntry &>(window);
             clickCell(*w.grdTable, 1, 2);
             QTest::keyClicks(w.txtEntry, QStringLiteral("1"));
         },
         {{"radiology.tbRadioFilmsWaste", 1, {{"RequestNum", "500005"}, {"WasteFilm1", "1"}}}},
         nullptr,
         pressCommand("&Save")},
    };
    // The table's rows by window, in order.
    std::map<QString, std::vector<const Success *>> byWindow;
    for (const Success &s : table)
        byWindow[QLatin1String(s.window)].push_back(&s);

    ClerkAnswers answers;
    clerkAnswers = &answers;
    WalkWindows windows;
    windows.answers = &answers;
    walkWindows = &windows;
    for (const char *gate : {"frmDeletePassword", "frmAccess"})
        windows.gates[QLatin1String(gate)] = [](QWidget &w) { maincommands::passGate(w); };

    // A dialog of the toolkit's own that a command opens with its own loop (the print dialog of a
    // report) is cancelled as the clerk cancels it: the walk's questions go through the program's
    // services, these do not.
    QTimer cancelToolkitDialogs;
    QObject::connect(&cancelToolkitDialogs, &QTimer::timeout, [] {
        auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (modal && QByteArray(modal->metaObject()->className()).startsWith('Q'))
            modal->reject();
    });
    cancelToolkitDialogs.start(200);

    // Every statement that changed rows, as it stood; each is claimed by the command that ran it
    // (the innermost: a command of a window that another command opened claims its own).
    db::WriteRecorder recorder;
    std::vector<bool> claimed;
    // The session's own log, which the frame writes for every window and every session (the
    // windows opened and closed, the rights the session holds): no record of a window's.
    static const QRegularExpression sessionLog(QStringLiteral("(tbRadiology_UserLogin|tbRadioDumpUserRights)\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    const auto claimSince = [&](std::size_t start) {
        std::map<QString, int> found;
        const std::vector<db::StatementWritten> &all = recorder.written();
        claimed.resize(all.size(), false);
        for (std::size_t i = start; i < all.size(); ++i)
            if (!claimed[i]) {
                claimed[i] = true;
                if (!sessionLog.match(all[i].sql).hasMatch())
                    ++found[all[i].sql.simplified().left(200)];
            }
        QStringList statements;
        for (const auto &[sql, times] : found)
            statements << QStringLiteral("%1 (%2 times)").arg(sql).arg(times);
        return statements;
    };

    // What the walk has done with each window, by its class, over all its openings.
    struct Progress
    {
        std::set<const Success *> done;     // the table's rows run
        std::set<QString> pressed;          // its commands run, by name
        bool allPressed = false;            // every command it showed was run
        bool commandsLookedUp = false;      // its record looked up for its other commands
        std::set<QString> ledVia;           // the main commands through which its look-up led on
        std::set<QString> ledTo;            // the windows reached through its look-up
    };
    std::map<QString, Progress> progress;
    std::size_t steps = 0;    // everything done so far: a round that adds nothing ends
    // The walk goes twice: first the table's rows, each on the demo as it stands before any other
    // command ran; then every other command of every window, on what the first walk left.
    bool othersPass = false;
    // Between the two, the rows that change what the other windows' look-ups rely on (the
    // department's settings).
    bool lastRows = false;
    const auto due = [&](const Success *s, const Progress &p) { return !p.done.count(s) && s->last == lastRows; };
    std::set<QString> reached;
    std::set<QString> walking;                // the windows whose walk runs now, outermost first
    std::vector<QString> leading;             // the lists whose look-up runs now
    QString mainCommand;                      // the main window's command that runs now
    QStringList report;
    const auto count = [this](const RowsStored &rows) {
        QStringList where;
        db::Params params;
        for (const auto &[column, value] : rows.keys) {
            // Compared as text, so a number is found as written on both backends.
            where << QStringLiteral("CAST(%1 AS TEXT) = :k%2").arg(QLatin1String(column)).arg(params.size());
            params.push_back({QStringLiteral(":k%1").arg(params.size()), value});
        }
        // The table and columns are the test's own; the values are bound.
        return db().query(QStringLiteral("SELECT COUNT(*) AS n FROM %1%2")
                              .arg(QLatin1String(rows.table),
                                   where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "))),
                          params)
            .integer(0, "n");
    };
    const std::function<bool(const QString &, int)> pending = [&](const QString &window, int depth) {
        const auto table = byWindow.find(window);
        const Progress &p = progress[window];
        if (othersPass ? !p.allPressed
                       : (table != byWindow.end()
                          && std::any_of(table->second.begin(), table->second.end(), [&](const Success *s) { return due(s, p); })))
            return true;
        if (depth > 4)
            return false;
        return std::any_of(p.ledTo.begin(), p.ledTo.end(), [&](const QString &next) { return next != window && pending(next, depth + 1); });
    };
    // A command run, what it wrote claimed for it: a command that wrote and is not the command of
    // a row of the table fails.
    const auto runCommand = [&](QWidget &w, QAbstractButton *command, const QString &name) {
        const QString opened = className(w);
        progress[opened].pressed.insert(name);
        ++steps;
        const std::size_t start = recorder.written().size();
        answers.said.clear();
        const bool ahead = std::exchange(answers.goingAhead, true);
        QTest::mouseClick(command, Qt::LeftButton);
        answers.goingAhead = ahead;
        const QStringList wrote = claimSince(start);
        report << QStringLiteral("    %1.%2: %3 statements wrote; said: %4")
                      .arg(opened, name)
                      .arg(wrote.size())
                      .arg(answers.said.join(QStringLiteral(" / ")).simplified());
        EXPECT_TRUE(wrote.isEmpty()) << opened.toStdString() << "'s command " << name.toStdString()
                                     << " wrote, and the success walk's table has no row for it: "
                                     << wrote.join(QStringLiteral("; ")).toStdString();
    };
    // The window's commands, from its own connections (the buttons whose clicks reach its
    // handlers), each by its name (its caption where it has none).
    const auto commandsOf = [](QWidget &w) {
        std::vector<std::pair<QPointer<QAbstractButton>, QString>> found;
        for (QObject *sender : ui::guardedSenders(w))
            if (auto *button = qobject_cast<QAbstractButton *>(sender); button && button->window() == &w)
                found.emplace_back(button, commandName(*button));
        return found;
    };
    // The commands of the window not run yet, each run once on the record the window holds: the
    // one its look-up found, or in a window that lists records and has no look-up of the walk's,
    // the first line of each of its lists, picked again before each command.
    const auto runOthers = [&](QWidget &w, bool pickFirstLines) {
        const QString opened = className(w);
        for (const auto &[command, name] : commandsOf(w)) {
            if (!w.isVisible())
                return;
            if (!command || progress[opened].pressed.count(name))
                continue;
            if (pickFirstLines)
                for (FlexGrid *list : w.findChildren<FlexGrid *>())
                    if (list->window() == &w && list->isVisible() && list->isEnabled() && list->Rows() > list->FixedRows())
                        clickRow(*list, list->FixedRows());
            if (!command || !w.isVisible())
                continue;
            if (!command->isVisible())
                bringToFront(command);
            if (!command->isVisible() || !command->isEnabled()) {
                report << QStringLiteral("    %1.%2: not shown or not enabled").arg(opened, name);
                progress[opened].pressed.insert(name);
                continue;
            }
            runCommand(w, command, name);
        }
        if (w.isVisible())
            progress[opened].allPressed = true;
    };

    std::function<void(QWidget &, const QString &)> walkWindow = [&](QWidget &w, const QString &via) {
        const QString opened = className(w);
        for (const QString &list : leading)
            progress[list].ledTo.insert(opened);
        // A window a list's look-up queued for the window it leads to.
        if (const auto list = progress.find(via); list != progress.end())
            list->second.ledTo.insert(opened);
        if (walking.count(opened))
            return;
        const auto lookUp = lookUps.find(opened);
        if (lookUp != lookUps.end() && lookUp->second.applies && !lookUp->second.applies(w))
            return;
        walking.insert(opened);
        // The window's own walk answers as the clerk who saves does.
        struct Leave
        {
            std::set<QString> &walking;
            QString opened;
            ClerkAnswers &answers;
            bool ahead = std::exchange(answers.goingAhead, false);
            ~Leave()
            {
                walking.erase(opened);
                answers.goingAhead = ahead;
            }
        } leave{walking, opened, answers};
        reached.insert(opened);
        Progress &p = progress[opened];
        SCOPED_TRACE(opened.toStdString() + " (" + via.toStdString() + ")");
        w.activateWindow();
        static_cast<void>(QTest::qWaitForWindowActive(&w));
        const auto entry = byWindow.find(opened);
        const std::vector<const Success *> rows = entry == byWindow.end() ? std::vector<const Success *>() : entry->second;

        // A list before the window that saves: its look-up leads there, through each main
        // command once and again while a window behind it has something left; else its own
        // commands are run.
        const bool pendingBehind = std::any_of(p.ledTo.begin(), p.ledTo.end(), [&](const QString &next) {
            return next != opened && pending(next, 0);
        });
        const bool anyDue = !othersPass && std::any_of(rows.begin(), rows.end(), [&](const Success *row) {
            return due(row, p) && (!row->applies || row->applies(w));
        });
        if (lookUp != lookUps.end() && !anyDue
            && (rows.empty() ? (lookUp->second.everyOpening ? !p.ledVia.count(mainCommand) : p.ledVia.empty()) || pendingBehind
                             : pendingBehind)) {
            p.ledVia.insert(mainCommand);
            ++steps;
            report << QStringLiteral("%1 (%2): a list on the way to the window that saves").arg(opened, via);
            leading.push_back(opened);
            const std::size_t start = recorder.written().size();
            lookUp->second.find(w);
            claimSince(start);
            leading.pop_back();
            return;
        }

        // The table's rows, each on the record its ways look up, with its valid input.
        for (const Success *row : rows) {
            if (othersPass || !w.isVisible())
                break;
            if (!due(row, p) || (row->applies && !row->applies(*&w)))
                continue;
            p.done.insert(row);
            const Success &s = *row;
            ++steps;
            if (s.noValidSave) {
                report << QStringLiteral("%1 (%2): no valid save: %3").arg(opened, via, QLatin1String(s.noValidSave));
                if (s.then) {
                    p.ledVia.insert(mainCommand);
                    leading.push_back(opened);
                    s.then(w);
                    leading.pop_back();
                }
                continue;
            }
            std::size_t start = recorder.written().size();
            for (const Way &way : s.ways) {
                SCOPED_TRACE(way.name);
                ASSERT_TRUE(w.isVisible());
                way.act(w);
            }
            ASSERT_TRUE(w.isVisible());
            if (s.enter)
                s.enter(w);
            claimSince(start);
            std::vector<qint64> before;
            for (const RowsStored &stored : s.rows)
                before.push_back(count(stored));
            const auto rowsBefore = everyRow();
            answers.said.clear();
            // The commands the row runs are its own: found by what they are pressed, not named.
            QObject watch;
            std::set<QString> run;
            for (const auto &[command, name] : commandsOf(w))
                QObject::connect(command, &QAbstractButton::clicked, &watch, [&run, name = name] { run.insert(name); });
            start = recorder.written().size();
            ASSERT_TRUE(s.save) << "the table's row names no command";
            s.save(w);
            claimSince(start);
            p.pressed.insert(run.begin(), run.end());
            const auto rowsAfter = everyRow();
            rewrites.push_back(rewrite(opened, rowsBefore, rowsAfter));
            const QStringList written = DbSaveWalk::written(rowsBefore, rowsAfter);
            report << QStringLiteral("%1 (%2): %3 run, %4 rows written; said: %5")
                          .arg(opened, via, QStringList(run.begin(), run.end()).join(QLatin1Char(',')))
                          .arg(written.size())
                          .arg(answers.said.join(QStringLiteral(" / ")).simplified());
            for (const QString &row : written)
                report << QStringLiteral("    ") + row;
            EXPECT_FALSE(run.empty()) << "the row of " << opened.toStdString() << " ran none of its commands";
            for (std::size_t i = 0; i < s.rows.size(); ++i)
                EXPECT_EQ(count(s.rows[i]) - before[i], s.rows[i].count)
                    << opened.toStdString() << " stored another number of rows in " << s.rows[i].table
                    << "; said: " << answers.said.join(QStringLiteral(" / ")).toStdString();
            if (s.then && w.isVisible()) {
                // What the clerk does after the save may lead on to another window.
                p.ledVia.insert(mainCommand);
                leading.push_back(opened);
                s.then(w);
                leading.pop_back();
            }
        }
        if (!othersPass || !w.isVisible())
            return;

        // Every other command of the window, on the record its table row or its look-up finds.
        if (!p.commandsLookedUp) {
            p.commandsLookedUp = true;
            const std::size_t start = recorder.written().size();
            // On what the first walk left the record looked up may be gone (a fee posted, a film
            // size renamed): the look-up's own checks are the first walk's, here they only say
            // what the commands run on.
            ::testing::TestPartResultArray missed;
            const ::testing::ScopedFakeTestPartResultReporter quiet(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &missed);
            const auto valid = std::find_if(rows.begin(), rows.end(), [](const Success *s) { return !s->noValidSave; });
            if (valid != rows.end()) {
                if (!(*valid)->ways.empty())
                    (*valid)->ways.front().act(w);
                if ((*valid)->enter && w.isVisible())
                    (*valid)->enter(w);
            } else if (rows.empty() && lookUp != lookUps.end()) {
                lookUp->second.find(w);
                if (lookUp->second.enter && w.isVisible())
                    lookUp->second.enter(w);
            }
            claimSince(start);
            if (missed.size() > 0)
                report << QStringLiteral("    %1: its other commands run on what is left; the look-up said: %2")
                              .arg(opened, QString::fromStdString(missed.GetTestPartResult(0).summary()).simplified());
        }
        if (w.isVisible())
            runOthers(w, rows.empty() && lookUp == lookUps.end());
    };
    walkNext = &walkWindow;
    windows.nested = [&](QWidget &w) { walkWindow(w, QStringLiteral("opened by another window")); };
    // Each command of the main window, run again while a window it reached has something left
    // and the round before did something.
    std::map<QString, std::set<QString>> reachedVia;    // by main command, over all its runs
    const auto runMainCommand = [&](const maincommands::Command &command) {
        SCOPED_TRACE(command.name.toStdString());
        bool openedAny = false;
        std::set<QString> &seen = reachedVia[command.name];
        for (int round = 0; round < 12; ++round) {
            bool opened = false;
            windows.walk = [&](QWidget &w) {
                opened = true;
                seen.insert(className(w));
                walkWindow(w, command.name);
            };
            const std::size_t stepsBefore = steps;
            const std::size_t start = recorder.written().size();
            const QStringList reachedBefore(reached.begin(), reached.end());
            mainCommand = command.name;
            answers.said.clear();
            command.run();
            windows.walk = {};
            for (QWidget *other : QApplication::topLevelWidgets())
                if (other != &main && other->isVisible())
                    windows.giveUp(*other);
            const QStringList wrote = claimSince(start);
            EXPECT_TRUE(wrote.isEmpty()) << "the main window's command " << command.name.toStdString()
                                         << " wrote, and the success walk's table has no row for it: "
                                         << wrote.join(QStringLiteral("; ")).toStdString();
            if (round == 0 && !opened && !answers.said.isEmpty())
                report << QStringLiteral("%1 opened no window; said: %2").arg(command.name, answers.said.join(QStringLiteral(" / ")));
            openedAny = openedAny || opened;
            for (const QString &window : reached)
                if (!reachedBefore.contains(window))
                    seen.insert(window);
            for (const QString &window : std::set<QString>(seen))
                for (const QString &next : progress[window].ledTo)
                    seen.insert(next);
            if (!opened || steps == stepsBefore
                || std::none_of(seen.begin(), seen.end(), [&](const QString &window) { return pending(window, 0); }))
                break;
        }
        return openedAny;
    };
    maincommands::forEachCommand(main, runMainCommand);
    lastRows = true;
    for (auto &[window, p] : progress)
        p.ledVia.clear();
    // The main window's appointment poll runs, as every minute: its button shows the day's list.
    if (auto *poll = main.findChild<QTimer *>(QStringLiteral("tmrAppointment")))
        QMetaObject::invokeMethod(poll, "timeout");
    maincommands::forEachCommand(main, runMainCommand);
    lastRows = false;
    othersPass = true;
    for (auto &[window, p] : progress)
        p.ledVia.clear();
    maincommands::forEachCommand(main, runMainCommand);
    walkWindows = nullptr;
    walkNext = nullptr;
    clerkAnswers = nullptr;
    // A save that rewrote a row of a table some form loads as a record compared the record with
    // what its form loaded, in its transaction: it stamped the record.
    // The tables the catalog marks as loaded by windows are among them from the start.
    std::set<QString> guarded = records::guardedTables();
    for (const db::Table &t : database::catalog().tables())
        if (db::isLoadedAsRecords(t))
            guarded.insert(t.qualified().toLower());
    for (const Rewrite &r : rewrites)
        for (const QString &table : rewritten(r, guarded))
            EXPECT_TRUE(r.stamped) << r.window.toStdString() << "'s save rewrote rows of " << table.toStdString()
                                   << ", which a form of the program loads as a record, without comparing them with "
                                      "what its form loaded (records::LoadedRecord)";
    for (const Success &s : table)
        EXPECT_TRUE(s.noValidSave || progress[QLatin1String(s.window)].done.count(&s))
            << "a row of " << s.window << " in the table never ran: the walk did not reach the window as the row needs it";
    for (const auto &[window, p] : progress)
        if (reached.count(window) && !p.allPressed)
            report << window + QStringLiteral(": not every command was run; it closed and no command opened it again");
    if (HasFailure() || qEnvironmentVariableIsSet("IMAGING_WALK_REPORT"))
        std::cout << report.join(QLatin1Char('\n')).toStdString() << std::endl;
}
