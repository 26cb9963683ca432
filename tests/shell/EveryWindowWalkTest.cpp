// Every window the main window opens, walked as a new user would on the demo hospital: opened,
// filled in everywhere, closed, and opened again to find it as its first opening showed it.
#include "billing/frmBackLog.h"
#include "billing/frmCancellation.h"
#include "billing/frmCashCommunication.h"
#include "billing/frmCdfViewing.h"
#include "billing/frmClearPatient.h"
#include "billing/frmCreditMemo.h"
#include "billing/frmDischargeNotice.h"
#include "billing/frmPDAF.h"
#include "billing/frmReprint.h"
#include "films/frmBorrowReport.h"
#include "films/frmBorrowedFilmStatus.h"
#include "films/frmFileNumbers.h"
#include "films/frmFilmInventory.h"
#include "films/frmFilms.h"
#include "films/frmFilmsReleased.h"
#include "films/frmFilmsUsedEntry.h"
#include "films/frmFilmsWasteEntry.h"
#include "films/frmReturnReport.h"
#include "lookups/frmAdmittedER.h"
#include "lookups/frmListPrevPatients.h"
#include "lookups/frmPatientList.h"
#include "lookups/frmPatientListOPD.h"
#include "lookups/frmPatientListRad.h"
#include "lookups/frmRegisterOutpatient.h"
#include "lookups/frmRequestFile.h"
#include "lookups/frmRequestMaster.h"
#include "lookups/frmResultMaster.h"
#include "lookups/frmResultsFile.h"
#include "lookups/frmSOP.h"
#include "lookups/frmSearchPatient.h"
#include "lookups/frmSearchRadTech.h"
#include "lookups/frmSearchRadTechRMaster.h"
#include "lookups/frmSearchRequest.h"
#include "masters/frmBuildFilms.h"
#include "masters/frmBuildFormFormats.h"
#include "masters/frmBuildTAT.h"
#include "masters/frmCathLabCon.h"
#include "masters/frmChangeTitle.h"
#include "masters/frmDefaultRadio.h"
#include "masters/frmExamBuild.h"
#include "masters/frmFilmType.h"
#include "masters/frmInvConsign.h"
#include "masters/frmRadiologist.h"
#include "masters/frmRevenueSetting.h"
#include "masters/frmSearchFormFormats.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "reports/frmCensus.h"
#include "reports/frmDaily.h"
#include "reports/frmDateRange.h"
#include "reports/frmDateRangeWithID.h"
#include "reports/frmDoctorPF.h"
#include "reports/frmLedger.h"
#include "reports/frmMammoRep.h"
#include "reports/frmPFStat.h"
#include "reports/frmUserLogs.h"
#include "requests/assessment/frmAssess.h"
#include "requests/assessment/frmAssessStatus.h"
#include "requests/assessment/frmOptionCaption.h"
#include "requests/assessment/frmVerifySlip.h"
#include "requests/inpatient/frmInPatient.h"
#include "requests/receivable/frmReceivableSearch.h"
#include "results/editor/frmCalciumScoring.h"
#include "results/editor/frmInterpretBuild.h"
#include "results/editor/frmNucBuildResult.h"
#include "results/editor/frmResultFormat.h"
#include "results/editor/frmResultTables.h"
#include "results/editor/frmSpellCheckOptions.h"
#include "results/editor/frmSymbols.h"
#include "results/editor/frmTables.h"
#include "results/entry/frmHelp.h"
#include "results/history/frmPrevious.h"
#include "results/history/frmResultHistory.h"
#include "scheduling/frmAppointment.h"
#include "scheduling/frmChargeSlip.h"
#include "scheduling/frmEditAppointment.h"
#include "scheduling/frmRequestFormPackage.h"
#include "scheduling/frmRequestPrinting.h"
#include "scheduling/frmScheduling.h"
#include "scheduling/frmSelectExam.h"
#include "security/frmAccess.h"
#include "security/frmColorScheme.h"
#include "security/frmDeletePassword.h"
#include "security/frmProgSettings.h"
#include "security/frmSetup.h"
#include "security/frmUserRights.h"
#include "security/frmVerifyRights.h"
#include "shell/MainPanels.h"
#include "shell/frmStandBy.h"
#include "sources/frmCSEntry.h"
#include "sources/frmCashList.h"
#include "sources/frmCashPatient.h"
#include "sources/frmNursingRequest.h"
#include "sources/frmPHEntry.h"
#include "sources/frmRegisteredOPD.h"
#include "sources/frmWalkIn.h"
#include "sources/frmWalkInUpdate.h"
#include "support/ListedChanges.h"
#include "support/windows/DemoProgram.h"
#include "worklists/frmCancelResult.h"
#include "worklists/frmChangeRequestDoc.h"
#include "worklists/frmRequestNumEntry.h"
#include "worklists/frmRequestStatus.h"
#include "worklists/frmStatusPatientList.h"

#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

// A control's name for a failure's message: its own, else its kind and place among its kind.
QString walkedControlName(const QWidget &control, int place)
{
    // The place counts from 0 within a class, named controls included: the third QLabel, if it has
    // no name, becomes "QLabel#2". The name stays the same between two openings as long as the
    // window keeps its controls in the same order.
    return control.objectName().isEmpty()
               ? QStringLiteral("%1#%2").arg(QLatin1String(control.metaObject()->className())).arg(place)
               : control.objectName();
}

// A control inside another control (a spin box's or a list's own line box) is its owner's part.
bool walkedPartOfControl(const QWidget &widget)
{
    // The climb starts at the parent, so a spin box, list or grid is not taken for a part of
    // itself. Date boxes are covered too, since QDateTimeEdit is a QAbstractSpinBox. It stops at
    // the first window, so an owner beyond that is not looked for.
    for (const QWidget *up = widget.parentWidget(); up && !up->isWindow(); up = up->parentWidget())
        if (qobject_cast<const QAbstractSpinBox *>(up) || qobject_cast<const QComboBox *>(up)
            || qobject_cast<const FlexGrid *>(up))
            return true;
    return false;
}

// What a window shows in its input controls and labels, one entry a control, with whether it is
// on and in view, and where the keyboard is.
QStringList walkedWindowShows(QWidget &window)
{
    // The entries follow the order of findChildren(), which lets two lists from the same window be
    // compared entry by entry. A control of a kind not handled below, such as a push button that
    // cannot be checked, is left out.
    QStringList shown;
    QHash<QString, int> places;
    for (QWidget *w : window.findChildren<QWidget *>()) {
        // A window nested under this one is a window of its own, so it gives no entry here.
        if (w->isWindow() || walkedPartOfControl(*w))
            continue;
        QString value;
        if (const auto *box = qobject_cast<QLineEdit *>(w))
            value = box->text();
        else if (const auto *text = qobject_cast<QTextEdit *>(w))
            value = text->toPlainText();
        else if (const auto *plain = qobject_cast<QPlainTextEdit *>(w))
            value = plain->toPlainText();
        else if (const auto *when = qobject_cast<QDateTimeEdit *>(w))
            value = when->text();
        else if (const auto *spin = qobject_cast<QSpinBox *>(w))
            value = QString::number(spin->value());
        else if (const auto *spin = qobject_cast<QDoubleSpinBox *>(w))
            value = QString::number(spin->value());
        else if (const auto *button = qobject_cast<QAbstractButton *>(w); button && button->isCheckable())
            value = button->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
        else if (const auto *list = qobject_cast<QComboBox *>(w))
            value = QStringLiteral("%1 %2").arg(list->currentIndex()).arg(list->currentText());
        else if (const auto *label = qobject_cast<QLabel *>(w))
            value = label->text();
        else if (const auto *grid = qobject_cast<FlexGrid *>(w)) {
            // Cells are joined by "|" and rows by "/", fixed rows and columns included. A grid of
            // two rows and two columns could read "A|B/C|D widths 900,1200", so a row left over, a
            // changed cell and a column of another width all make the entry differ.
            QStringList rows;
            for (int row = 0; row < grid->Rows(); ++row) {
                QStringList cells;
                for (int col = 0; col < grid->Cols(); ++col)
                    cells << grid->TextMatrix(row, col);
                rows << cells.join(QLatin1Char('|'));
            }
            QStringList widths;
            for (int col = 0; col < grid->Cols(); ++col)
                widths << QString::number(grid->ColWidth(col));
            value = rows.join(QLatin1Char('/')) + QStringLiteral(" widths ") + widths.join(QLatin1Char(','));
        } else if (const auto *items = qobject_cast<QListWidget *>(w)) {
            QStringList texts;
            // A ticked item gets a "+" after its text, so a tick left by the last visit shows even
            // where the texts are the same.
            for (int i = 0; i < items->count(); ++i)
                texts << items->item(i)->text() + (items->item(i)->checkState() == Qt::Checked ? QStringLiteral("+") : QString());
            value = texts.join(QLatin1Char('|'));
        } else if (const auto *tree = qobject_cast<QTreeWidget *>(w)) {
            // Covers the first column of the top-level items; branches below them are not read.
            QStringList texts;
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                texts << tree->topLevelItem(i)->text(0);
            value = texts.join(QLatin1Char('|'));
        } else {
            // Leaves before the count below, so a kind that is not listed uses up no place.
            continue;
        }
        const QString kind = QLatin1String(w->metaObject()->className());
        const int place = places[kind]++;
        // The four texts go into one arg() call on purpose: they are put in together, so a "%1"
        // inside a control's own text is kept as it is. Chained calls would take it for a place to
        // fill. Visibility is asked relative to the window, so a control counts as hidden because
        // of itself or a panel around it, not because the window is off the screen.
        shown << QStringLiteral("%1=%2%3%4")
                     .arg(walkedControlName(*w, place), value, w->isEnabled() ? QString() : QStringLiteral(" (off)"),
                          w->isVisibleTo(&window) ? QString() : QStringLiteral(" (hidden)"));
    }
    // A window remembers which of its controls has the focus even while it is not active. This
    // entry is added whatever the window holds, so the list is never empty; walkTwice() relies on
    // that to tell that a window came up.
    QWidget *focus = window.focusWidget();
    shown << QStringLiteral("keyboard at %1").arg(focus ? focus->objectName() + QLatin1Char(':') + QLatin1String(focus->metaObject()->className()) : QStringLiteral("none"));
    return shown;
}

// Leaves a value of a first visit in every input control in view, and the keyboard elsewhere, as a
// user's work would.
void fillEverything(QWidget &window)
{
    const QString earlier = QStringLiteral("EARLIER");
    QWidget *last = nullptr;
    // Values are moved away from what they were rather than set to a constant, so the change is a
    // real one. A date box showing 2 March 09:30 goes to 27 February 10:30, which alters both its
    // date and its time. A spin box goes up by one, or down by one at its maximum: 100 of 100
    // becomes 99, where going up would be cut back to 100.
    for (QWidget *w : window.findChildren<QWidget *>()) {
        if (w->isWindow() || walkedPartOfControl(*w))
            continue;
        // Keeps the control's signals quiet until the end of this round, so the window's handlers
        // do not react to the new value by loading, clearing or asking something. What is left
        // behind is then just the values written here.
        const QSignalBlocker quiet(w);
        if (auto *box = qobject_cast<QLineEdit *>(w))
            box->setText(earlier);
        else if (auto *text = qobject_cast<QTextEdit *>(w))
            text->setPlainText(earlier);
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
            plain->setPlainText(earlier);
        else if (auto *when = qobject_cast<QDateTimeEdit *>(w))
            when->setDateTime(when->dateTime().addDays(-3).addSecs(3600));
        else if (auto *spin = qobject_cast<QSpinBox *>(w))
            spin->setValue(spin->value() < spin->maximum() ? spin->value() + 1 : spin->value() - 1);
        else if (auto *spin = qobject_cast<QDoubleSpinBox *>(w))
            spin->setValue(spin->value() < spin->maximum() ? spin->value() + 1 : spin->value() - 1);
        else if (auto *option = qobject_cast<QRadioButton *>(w))
            option->setChecked(!option->isChecked());
        else if (auto *button = qobject_cast<QAbstractButton *>(w); button && button->isCheckable())
            button->setChecked(!button->isChecked());
        else if (auto *list = qobject_cast<QComboBox *>(w)) {
            // With three entries the index goes 0, 1, 2 and back to 0, and from no choice (-1) to
            // 0. An empty list is left out because the remainder by its count would divide by
            // zero, and a single entry has no other to move to.
            if (list->count() > 1)
                list->setCurrentIndex((list->currentIndex() + 1) % list->count());
            // Comes after the change of index, since choosing an entry replaces the text in an
            // editable list's box.
            if (list->isEditable())
                list->setEditText(earlier);
        } else if (auto *grid = qobject_cast<FlexGrid *>(w)) {
            // The grids on view; a pick list waiting in a hidden panel is filled when it opens.
            if (grid->isVisibleTo(&window) && grid->Cols() > grid->FixedCols()) {
                // Adds a row and writes into its first column that is not fixed, so rows already
                // there keep their text. A grid of 5 rows grows to 6, and the text goes to row 5.
                // The test above makes sure such a column exists.
                grid->setRows(grid->Rows() + 1);
                grid->setTextMatrix(grid->Rows() - 1, grid->FixedCols(), earlier);
            }
        } else if (auto *items = qobject_cast<QListWidget *>(w)) {
            for (int i = 0; i < items->count(); ++i)
                if (items->item(i)->flags() & Qt::ItemIsUserCheckable)
                    items->item(i)->setCheckState(items->item(i)->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
            // Added after the ticks are turned over, so the new item itself stays without one.
            items->addItem(earlier);
        } else if (auto *tree = qobject_cast<QTreeWidget *>(w)) {
            // Giving the tree as parent both adds the item and makes the tree its owner, so
            // nothing has to keep the pointer.
            new QTreeWidgetItem(tree, {earlier});
        } else {
            continue;
        }
        // Remembers the last control that could really take the keyboard: in view, switched on and
        // accepting focus. Controls skipped by the branch above do not get this far.
        if (w->isVisibleTo(&window) && w->isEnabled() && w->focusPolicy() != Qt::NoFocus)
            last = w;
    }
    // Done once the loop is over, so the focus moves a single time. When no control qualifies it
    // stays where the window had put it.
    if (last)
        last->setFocus();
}

// Closes a window as the user gives it up: a dialog without an answer, any other window closed.
void giveUpWindow(QWidget &window)
{
    // A dialog is ended with the result Rejected, which its opener reads as no answer. Another
    // window gets close(), so its own close handling runs and may ask about the values left in it;
    // AnsweredMessages replies.
    if (auto *dialog = qobject_cast<QDialog *>(&window))
        dialog->done(QDialog::Rejected);
    else
        window.close();
}

// Every message answered as Escape would, and the ones of an opening noted: the values left by a
// first visit may be questioned as the window is given up, which is not the walk's business.
class AnsweredMessages final : public ui::MessageService
{
public:
    // Puts itself in place of the current message service for as long as it lives and hands the
    // place back in the destructor. A copy would hand it back a second time, which is why copying
    // is ruled out.
    AnsweredMessages() : m_previous(ui::setMessageService(this)) {}
    ~AnsweredMessages() override { ui::setMessageService(m_previous); }
    AnsweredMessages(const AnsweredMessages &) = delete;
    AnsweredMessages &operator=(const AnsweredMessages &) = delete;

    // Answers at once without opening a box, so a message cannot hold up the walk waiting for a
    // user. The text is noted first, for shownOnScreen() to list.
    ui::Answer show(QWidget *, const ui::Message &message) override
    {
        texts << message.text;
        return message.escapeAnswer();
    }
    // Emptied by walkTwice() before each opening. Messages raised while the window is given up
    // land here too, but by then the window's list has been taken.
    QStringList texts;

private:
    ui::MessageService *m_previous;
};

// Must point to a living AnsweredMessages before walkTwice() runs, as it is used without a test
// for null. It stands outside the functions because the tables hold the walks as plain function
// pointers, which cannot carry a captured object with them.
AnsweredMessages *walkMessages = nullptr;

// What the window shows as it comes up and takes the keyboard, after what its opening said.
QStringList shownOnScreen(QWidget &window)
{
    window.activateWindow();
    // The wait gives the window time to become active, so that the focus is read after it has
    // settled. Its result is dropped: a window that does not become active in time is still read,
    // and a difference would then show in the comparison.
    static_cast<void>(QTest::qWaitForWindowActive(&window));
    QStringList shown;
    for (const QString &text : walkMessages->texts)
        shown << QStringLiteral("message: ") + text;
    return shown + walkedWindowShows(window);
}

// Opens the window, fills it everywhere, gives it up, opens it again and compares. The window
// names itself in its caption, never by the program's file name.
template <class W> void walkTwice(const std::function<void()> &open)
{
    // Filled from inside the handler by reference, which works because open() returns after the
    // handler has run. The same holds for the second list.
    QStringList first;
    walkMessages->texts.clear();
    frame().windows.onShow<W>([&first](W &w) {
        const QString caption = w.windowTitle().trimmed();
        EXPECT_TRUE(!caption.isEmpty() && caption != QCoreApplication::applicationName()) << "caption: " << caption.toStdString();
        // The order matters: the list is taken before anything is filled in, and the values are
        // then left in the window as it is given up, so that the second opening has something to
        // clear.
        first = shownOnScreen(w);
        fillEverything(w);
        giveUpWindow(w);
    });
    open();
    frame().windows.verify();
    // A list taken from a window has at least its keyboard entry, so an empty one means the
    // handler did not run, for instance because the command was switched off. Without this stop,
    // two empty lists would compare as equal and the test would pass without having seen the
    // window.
    ASSERT_FALSE(first.isEmpty());
    QStringList second;
    walkMessages->texts.clear();
    // The second visit reads and gives up, without filling: what it sees depends on the first
    // visit's leftovers and on what the window does as it opens.
    frame().windows.onShow<W>([&second](W &w) {
        second = shownOnScreen(w);
        giveUpWindow(w);
    });
    open();
    frame().windows.verify();
    // An empty text means no entry changed. Otherwise the failure carries the differing entries,
    // with the names given by walkedControlName().
    EXPECT_EQ(listedChanges(first, second), "");
}

// One line a window: its command on the main window, the walk of its class, and what the user
// answers in the windows the command asks first.
struct WindowLine
{
    const char *name;
    std::function<void(frmMain &)> command;
    // An instance of walkTwice() for the window's class. It is handed a function that gives the
    // command, and calls it twice.
    void (*walk)(const std::function<void()> &open);
    // Empty for a command that opens its window straight away. Where a password window comes in
    // between, the menu item has two lines: one walks the password window and gives it up, the
    // other has it answered here and walks the window behind it.
    std::function<void()> asksFirst = {};
};

// The out-patient password is given.
void outPatientPasswordGiven()
{
    // Stands in for typing the password: the form's result is set directly and the form closed, so
    // the command goes on as if it had been accepted. The handler is registered again for each
    // opening, since the password is asked each time.
    frame().windows.onShow<frmAccess>([](frmAccess &access) {
        access.CanAccess = true;
        access.close();
    });
}

// The user's password is given again.
void passwordGiven()
{
    // Works as the out-patient one does, with this form's own result flag.
    frame().windows.onShow<frmDeletePassword>([](frmDeletePassword &password) {
        password.OKProceed = true;
        password.close();
    });
}

// A window opened by its opener with nothing handed over.
template <class W> void opensDirectly()
{
    // Has no parameters, so that its instances fit the second table as plain function pointers.
    walkTwice<W>([] { ui::showModal(ui::form<W>()); });
}

using DbEveryWindowWalk = DbDemoProgram;

} // namespace

// Every window the main window's buttons, menus and keys open comes up, at each opening, as its
// first opening showed it, whatever the last one left in its controls.
TEST_F(DbEveryWindowWalk, EveryWindowOpensAsItsFirstOpeningShowedIt)
{
    // Takes a pointer to a member rather than a button, so the table can be written before the
    // log-in has brought up the main window. The button is looked up when the line's command is
    // run.
    const auto button = [](QPushButton *MainPanels::*control) {
        return [control](frmMain &w) { (w.Panels->*control)->click(); };
    };
    const auto menu = [](QAction *frmMain::*item) { return [item](frmMain &w) { (w.*item)->trigger(); }; };
    // Reaches the buttons that are held in a row by number instead of by a name of their own.
    const auto mainButton = [](int index) { return [index](frmMain &w) { w.Panels->cmdMain[std::size_t(index)]->click(); }; };
    // The report browser is not walked: it is a panel of the main window, loaded once, whose
    // commands the main window and the rights switch while it is closed.
    const WindowLine lines[] = {
        {"Results", mainButton(0), &walkTwice<frmStatusPatientList>},
        {"Package Charges", button(&MainPanels::cmdPackage), &walkTwice<frmRequestFormPackage>},
        {"Prepaid Requests", button(&MainPanels::cmdPrepaid), &walkTwice<frmRequestFormPackage>},
        {"Scheduled Exams", button(&MainPanels::cmdScheduledRequests), &walkTwice<frmScheduling>},
        {"Appointments due", button(&MainPanels::cmdAppoint), &walkTwice<frmEditAppointment>},
        {"Print Requests", button(&MainPanels::lblRequest), &walkTwice<frmRequestPrinting>},
        {"Pending Requests", button(&MainPanels::cmdPendingReq), &walkTwice<frmNursingRequest>},
        {"Request Status", button(&MainPanels::btnRequestStat), &walkTwice<frmRequestStatus>},
        {"Out-patient list", button(&MainPanels::cmdCharge), &walkTwice<frmPatientListOPD>},
        {"Assessment", button(&MainPanels::btnAssessment), &walkTwice<frmAssess>},
        {"In-patient request", button(&MainPanels::btnInRequest), &walkTwice<frmInPatient>},
        {"Pharmacy request", button(&MainPanels::btnPHRequest), &walkTwice<frmPHEntry>},
        {"CSR request", button(&MainPanels::btnCSRequest), &walkTwice<frmCSEntry>},
        {"Borrowed films' status", button(&MainPanels::btnBorrowedFilmsStatus), &walkTwice<frmBorrowedFilmStatus>},
        {"Exams/Charges", button(&MainPanels::btnExam), &walkTwice<frmExamBuild>},
        {"Interpretation", button(&MainPanels::btnInterpretation), &walkTwice<frmInterpretBuild>},
        {"Doctor Tagging", button(&MainPanels::btnDefault), &walkTwice<frmRadiologist>},
        {"Films", button(&MainPanels::btnFilms), &walkTwice<frmBuildFilms>},
        {"Verify Rights", button(&MainPanels::cmdVerifyRights), &walkTwice<frmVerifyRights>},
        {"User Logs", button(&MainPanels::cmdUserlogs), &walkTwice<frmUserLogs>},
        {"Receivable Entry", button(&MainPanels::cmdReceivableEntry), &walkTwice<frmReceivableSearch>},
        {"User Access Rights", button(&MainPanels::cmdUserRights), &walkTwice<frmUserRights>},
        {"Inpatient Census", button(&MainPanels::cmdCensus), &walkTwice<frmCensus>},
        {"File Numbers Inquiry", button(&MainPanels::cmdFileNumbers), &walkTwice<frmFileNumbers>},
        {"Patient's Ledger", button(&MainPanels::cmdLedger), &walkTwice<frmLedger>},
        {"Slip Verification", button(&MainPanels::cmdSlip), &walkTwice<frmVerifySlip>},
        {"Charge Slip Duplicate", button(&MainPanels::cmdDuplicate), &walkTwice<frmReprint>},
        {"Walk-in Master File", button(&MainPanels::cmdWalkInUpdate), &walkTwice<frmWalkInUpdate>},
        {"Assessment Status", button(&MainPanels::btnAssessmentStatus), &walkTwice<frmAssessStatus>},
        {"Manual Posting", button(&MainPanels::btnRequestEntry), &walkTwice<frmBackLog>},
        {"Default Radiologist", menu(&frmMain::mnuDefault), &walkTwice<frmDefaultRadio>},
        {"Radiology Setup", menu(&frmMain::mnuSetup), &walkTwice<frmSetup>},
        {"Color Scheme", menu(&frmMain::mnuColorScheme), &walkTwice<frmColorScheme>},
        {"Consolidated Patient Search", menu(&frmMain::mnuConsolidated), &walkTwice<frmAdmittedER>},
        {"List of Cash Patient", menu(&frmMain::mnuCashList), &walkTwice<frmCashList>},
        {"Credit Memo", menu(&frmMain::mnuCreditMemo), &walkTwice<frmCreditMemo>},
        {"List of Appointment", menu(&frmMain::mnuListAppointment), &walkTwice<frmEditAppointment>},
        {"New Appointment", menu(&frmMain::mnuNewAppointment), &walkTwice<frmAppointment>},
        {"Old report by dates", menu(&frmMain::mnuReportAudit), &walkTwice<frmDateRange>},
        {"Old daily report", menu(&frmMain::mnuDischargeNotice), &walkTwice<frmDaily>},
        {"Doctor PF", menu(&frmMain::DoctorPF), &walkTwice<frmDoctorPF>},
        {"Doctor PF Report", menu(&frmMain::DoctorPFReport), &walkTwice<frmDateRangeWithID>},
        {"Edit Reffering Physician", menu(&frmMain::cmbModifyRP), &walkTwice<frmChangeRequestDoc>},
        {"Add Consignment (CathLab)", menu(&frmMain::cmbCathAdd), &walkTwice<frmCathLabCon>},
        {"Inventory Add Consignment to Report", menu(&frmMain::invConsign), &walkTwice<frmInvConsign>},
        {"Doctor Title", menu(&frmMain::cmbDp), &walkTwice<frmChangeTitle>},
        {"Out-patient password", menu(&frmMain::mnuTat), &walkTwice<frmAccess>},
        {"Turnaround times", menu(&frmMain::mnuTat), &walkTwice<frmBuildTAT>, &outPatientPasswordGiven},
        {"User password", menu(&frmMain::mnuPFStat), &walkTwice<frmDeletePassword>},
        {"Professional Fee Status", menu(&frmMain::mnuPFStat), &walkTwice<frmPFStat>, &passwordGiven},
        {"Professional Fees", menu(&frmMain::mnuDailyProfFees), &walkTwice<frmDateRange>, &passwordGiven},
        {"Discharge notices", button(&MainPanels::btnDischargePatient), &walkTwice<frmDischargeNotice>},
        {"Request file to borrow from", button(&MainPanels::btnBorrow), &walkTwice<frmRequestMaster>},
        {"Request file of films used", button(&MainPanels::btnAdjust), &walkTwice<frmRequestMaster>},
        {"Requests to cancel", button(&MainPanels::btnCancellation), &walkTwice<frmSearchRequest>},
        {"Lock Window", menu(&frmMain::mnuLock), &walkTwice<frmStandBy>},
    };
    startAndLogIn();
    // The clock is fixed at 2 March 2026, 09:30, so a window that shows the current date or time
    // reads the same at both openings. Left running, it could make the two lists differ by a
    // minute with no leftover involved.
    core::db().setFixedNow(QDateTime(QDate(2026, 3, 2), QTime(9, 30)));
    frmMain &main = ui::form<frmMain>();
    // Put in place after the log-in, so it answers the messages of the walks and not those of the
    // start.
    AnsweredMessages messages;
    walkMessages = &messages;
    // A fatal failure inside walkTwice() ends that walk alone; the loop goes on, so one run
    // reports on every line. The trace adds the line's name to the failure.
    for (const WindowLine &line : lines) {
        SCOPED_TRACE(line.name);
        line.walk([&] {
            // Runs inside the function that walkTwice() calls twice, so the password window is
            // answered at both openings. It has to come before the command, which is what brings
            // that window up.
            if (line.asksFirst)
                line.asksFirst();
            line.command(main);
        });
        // A modeless window left open would only come to the front at its next opening.
        for (QWidget *other : QApplication::topLevelWidgets())
            if (other != &main && other->isVisible())
                other->close();
    }
    // Cleared while messages still exists, so the pointer does not outlive the object it points
    // to.
    walkMessages = nullptr;
}

// F4 opened a second time, after the clerk left the cursor in the reason box: a surname typed
// where the window puts the cursor and Enter find the admitted patient, as at the first opening.
TEST_F(DbEveryWindowWalk, TheInPatientWindowOpenedAgainFindsATypedSurname)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn(QStringLiteral("1002"), QStringLiteral("clerk123")));
    const QDateTime morning(QDate(2026, 12, 16), QTime(10, 0));
    // Both rounds do exactly the same; the trace tells which of them failed.
    for (const char *opening : {"first", "second"}) {
        SCOPED_TRACE(opening);
        pressAt<frmInPatient>(morning, Qt::Key_F4, [](frmInPatient &w) {
            // Typing goes to the control that has the focus, so the window is made active first.
            ASSERT_NO_FATAL_FAILURE(activate(w));
            typeWhereFocused(QStringLiteral("VILLANUEVA"));
            // The admission number shows that the surname reached the search box. On failure the
            // message names the control that had the focus instead.
            EXPECT_EQ(w.txtAdmNo->text(), "2400501") << focusName();
            // Leaves the cursor away from the search box before the window is given up. This is
            // the leftover the second round has to cope with: if the window kept it, the surname
            // would be typed into the reason.
            w.txtReason->setFocus();
            giveUpWindow(w);
        });
    }
}

// The windows that other windows open, opened as their opener opens them with nothing handed over:
// each comes up, at each opening, as its first opening showed it. Not here: the windows whose
// opener fills their boxes before it shows them (the procedure's details, the print preview, the
// reader's templates), and those that open only on what their opener hands over (borrowing, the
// result window, the search list).
TEST_F(DbEveryWindowWalk, EveryWindowAnotherOneOpensOpensAsItsFirstOpeningShowedIt)
{
    // The main window's commands play no part here, so a line needs just a name for the trace and
    // the function that opens and walks its class.
    const std::pair<const char *, void (*)()> lines[] = {
        {"frmBuildFormFormats", &opensDirectly<frmBuildFormFormats>},
        {"frmCalciumScoring", &opensDirectly<frmCalciumScoring>},
        {"frmCancelResult", &opensDirectly<frmCancelResult>},
        {"frmCancellation", &opensDirectly<frmCancellation>},
        {"frmCashCommunication", &opensDirectly<frmCashCommunication>},
        {"frmCdfViewing", &opensDirectly<frmCdfViewing>},
        {"frmChargeSlip", &opensDirectly<frmChargeSlip>},
        {"frmClearPatient", &opensDirectly<frmClearPatient>},
        {"frmFilmType", &opensDirectly<frmFilmType>},
        {"frmFilms", &opensDirectly<frmFilms>},
        {"frmHelp", &opensDirectly<frmHelp>},
        {"frmListPrevPatients", &opensDirectly<frmListPrevPatients>},
        {"frmMammoRep", &opensDirectly<frmMammoRep>},
        {"frmNucBuildResult", &opensDirectly<frmNucBuildResult>},
        {"frmOptionCaption", &opensDirectly<frmOptionCaption>},
        {"frmPDAF", &opensDirectly<frmPDAF>},
        {"frmPatientList", &opensDirectly<frmPatientList>},
        {"frmPatientListRad", &opensDirectly<frmPatientListRad>},
        {"frmProgSettings", &opensDirectly<frmProgSettings>},
        {"frmRegisterOutpatient", &opensDirectly<frmRegisterOutpatient>},
        {"frmRegisteredOPD", &opensDirectly<frmRegisteredOPD>},
        {"frmRequestNumEntry", &opensDirectly<frmRequestNumEntry>},
        {"frmResultFormat", &opensDirectly<frmResultFormat>},
        {"frmResultMaster", &opensDirectly<frmResultMaster>},
        {"frmResultTables", &opensDirectly<frmResultTables>},
        {"frmRevenueSetting", &opensDirectly<frmRevenueSetting>},
        {"frmSOP", &opensDirectly<frmSOP>},
        {"frmSearchFormFormats", &opensDirectly<frmSearchFormFormats>},
        {"frmSearchPatient", &opensDirectly<frmSearchPatient>},
        {"frmSearchRadTech", &opensDirectly<frmSearchRadTech>},
        {"frmSearchRadTechRMaster", &opensDirectly<frmSearchRadTechRMaster>},
        {"frmSelectExam", &opensDirectly<frmSelectExam>},
        {"frmSpellCheckOptions", &opensDirectly<frmSpellCheckOptions>},
        {"frmSymbols", &opensDirectly<frmSymbols>},
        {"frmTables", &opensDirectly<frmTables>},
        {"frmWalkIn", &opensDirectly<frmWalkIn>},
        {"frmCashPatient", &opensDirectly<frmCashPatient>},
        {"frmFilmInventory", &opensDirectly<frmFilmInventory>},
        {"frmFilmsReleased", &opensDirectly<frmFilmsReleased>},
        {"frmReturnReport", &opensDirectly<frmReturnReport>},
        {"frmFilmsWasteEntry", &opensDirectly<frmFilmsWasteEntry>},
        {"frmBorrowReport", &opensDirectly<frmBorrowReport>},
        {"frmFilmsUsedEntry", &opensDirectly<frmFilmsUsedEntry>},
        {"frmRequestFile", &opensDirectly<frmRequestFile>},
        {"frmResultsFile", &opensDirectly<frmResultsFile>},
        {"frmResultHistory", &opensDirectly<frmResultHistory>},
        {"frmPrevious", &opensDirectly<frmPrevious>},
    };
    startAndLogIn();
    // The clock is held still for the same reason as in the walk of the main window's commands.
    core::db().setFixedNow(QDateTime(QDate(2026, 3, 2), QTime(9, 30)));
    AnsweredMessages messages;
    walkMessages = &messages;
    for (const auto &[name, walk] : lines) {
        SCOPED_TRACE(name);
        walk();
    }
    walkMessages = nullptr;
}
