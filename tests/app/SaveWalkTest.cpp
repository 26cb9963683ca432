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

#include "billing/frmBackLog.h"
#include "billing/frmCancellation.h"
#include "billing/frmCreditMemo.h"
#include "database/Database.h"
#include "lookups/frmPatientList.h"
#include "lookups/frmPatientListOPD.h"
#include "lookups/frmSearchRequest.h"
#include "lookups/frmRequestFile.h"
#include "lookups/frmRequestMaster.h"
#include "masters/frmBuildTAT.h"
#include "masters/frmExamBuild.h"
#include "masters/frmRadiologist.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/InputBox.h"
#include "platform/ui/ListView.h"
#include "platform/ui/MessageBox.h"
#include "reports/frmPFStat.h"
#include "requests/assessment/frmAssess.h"
#include "requests/inpatient/frmInPatient.h"
#include "requests/outpatient/frmOutPatient.h"
#include "requests/receivable/frmReceivableEntry.h"
#include "requests/receivable/frmReceivableSearch.h"
#include "results/editor/frmInterpretBuild.h"
#include "scheduling/frmAppointment.h"
#include "scheduling/frmScheduling.h"
#include "security/frmAccess.h"
#include "security/frmDeletePassword.h"
#include "security/frmUserRights.h"
#include "security/frmVerifyRights.h"
#include "sources/frmCSEntry.h"
#include "sources/frmPHEntry.h"
#include "sources/frmRegisteredOPD.h"
#include "sources/frmWalkInUpdate.h"
#include "masters/frmBuildFilms.h"
#include "security/frmSetup.h"
#include "worklists/frmRequestStatus.h"
#include "worklists/RequestStatusList.h"
#include "worklists/frmChangeRequestDoc.h"
#include "support/windows/DemoProgram.h"
#include "support/windows/MainCommands.h"
#include "support/windows/RecordingReportSink.h"

#include <QAbstractButton>
#include <QAction>
#include <QDirIterator>
#include <QFile>
#include <QComboBox>
#include <QDateEdit>
#include <QRadioButton>
#include <QCheckBox>
#include <QPointer>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <map>
#include <set>

namespace {

const QDateTime Morning(QDate(2026, 12, 16), QTime(10, 0));

using maincommands::className;

// The answers of a clerk who presses Enter on every message and question, cancels every input
// box and file dialog; while a window is given up, a question is answered Yes where it can be, so
// the window goes.
class ClerkAnswers final : public ui::MessageService, public core::Prompter, public ui::InputService,
                           public ui::DialogService
{
public:
    ClerkAnswers()
        : m_messages(ui::setMessageService(this)), m_prompter(core::setPrompter(this)),
          m_inputs(ui::setInputService(this)), m_dialogs(ui::setDialogService(this))
    {
    }
    ~ClerkAnswers() override
    {
        ui::setMessageService(m_messages);
        core::setPrompter(m_prompter);
        ui::setInputService(m_inputs);
        ui::setDialogService(m_dialogs);
    }
    ClerkAnswers(const ClerkAnswers &) = delete;
    ClerkAnswers &operator=(const ClerkAnswers &) = delete;

    ui::Answer show(QWidget *, const ui::Message &message) override { return answer(message); }
    core::Answer ask(const core::Prompt &prompt) override
    {
        return answer(ui::Message{prompt.text, prompt.style, prompt.title});
    }
    std::optional<QString> askText(QWidget *, const ui::InputRequest &) override { return std::nullopt; }
    std::optional<QColor> chooseColor(QWidget *, const QColor &) override { return std::nullopt; }
    std::optional<QString> chooseOpenFile(QWidget *, const ui::FileRequest &) override { return std::nullopt; }
    std::optional<QString> chooseSaveFile(QWidget *, const ui::FileRequest &) override { return std::nullopt; }
    std::optional<ui::FontChoice> chooseFont(QWidget *, const ui::FontRequest &) override { return std::nullopt; }

    QStringList said;
    bool givingUp = false;
    // While the other buttons of a window are pressed: No, or Cancel, to every question, so
    // nothing is deleted or cancelled.
    bool refusing = false;

private:
    ui::Answer answer(const ui::Message &message)
    {
        said << message.text;
        if (refusing && !givingUp) {
            const std::vector<ui::Answer> offered = message.answers();
            for (const ui::Answer no : {ui::Answer::No, ui::Answer::Cancel})
                if (std::find(offered.begin(), offered.end(), no) != offered.end())
                    return no;
            return message.escapeAnswer();
        }
        if (givingUp) {
            const std::vector<ui::Answer> offered = message.answers();
            if (std::find(offered.begin(), offered.end(), ui::Answer::Yes) != offered.end())
                return ui::Answer::Yes;
            return message.escapeAnswer();
        }
        return message.defaultAnswer();
    }

    ui::MessageService *m_messages;
    core::Prompter *m_prompter;
    ui::InputService *m_inputs;
    ui::DialogService *m_dialogs;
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
    // The look-ups of the windows whose save writes for a record, as the demo's clerk makes them.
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
