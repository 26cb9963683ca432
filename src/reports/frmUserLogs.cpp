/*
 * Shows user log sessions in a list, fills detail boxes from the chosen line and prints the logs
 * as a report. A search reads the user box, the two date boxes and the department choice, calls a
 * stored procedure and hands the records to showSessions, which binds them to the grid. The detail
 * boxes are then filled from the grid's own cells, so the column positions link the query, the
 * list and the details. The department choice is partly shared state: a department button changes
 * the program's current department, while [ALL] and Communication are read from their buttons when
 * a query is built. Loading must set the dates and the department before the first query, because
 * both go into its arguments.
 */
#include "reports/frmUserLogs.h"

#include "core/DepartmentSwitch.h"
#include "core/State.h"
#include "core/UserDepartments.h"
#include "core/clsFunction.h"
#include "platform/db/Connection.h"
#include "platform/types/Convert.h"
#include "platform/types/TypedDates.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "reports/ReportLauncher.h"
#include "security/ColorScheme.h"
#include "security/DepartmentSetup.h"
#include "shell/InterfaceUtilities.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Entries go under the employee code of the current session, read afresh at each call.
void log(const QString &text)
{
    core::SharedFunctions().Update_LogFile(core::state().session.UserEmployeeCode, text);
}

// Dates and times in the list in the one form the date boxes use, with the time of day.
const QString ListedDateForm = QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM");
// Two-digit month and day fill the date boxes' mask: 5 March 2024 becomes 03/05/2024. This is
// QDate's notation, where MM is the month; the form above is for rt::Format and writes the month
// as mm, so the two are not interchangeable.
const QString BoxDateForm = QStringLiteral("MM/dd/yyyy");

// Changes one colour role in a copy of the widget's palette, so its other colours stay as they
// were.
void paint(QWidget &widget, QPalette::ColorRole role, const QColor &color)
{
    QPalette p = widget.palette();
    p.setColor(role, color);
    widget.setPalette(p);
    widget.setAutoFillBackground(true);
}

} // namespace

frmUserLogs::frmUserLogs(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    connectSignals();
    // Captured once the controls exist and are wired; Form_Load starts by restoring it.
    m_built.capture(*this);
}

void frmUserLogs::buildUi()
{
    setWindowTitle(QStringLiteral("User Logs Viewer"));

    auto *departments = new QHBoxLayout;
    // Department slots count from 1, like the user's department arrays. Slot 0 gets a button too,
    // so the array holds no null pointer, but it stays hidden and out of the layout.
    for (int i = 0; i < int(optDepartment.size()); ++i) {
        optDepartment[size_t(i)] = new QRadioButton(this);
        optDepartment[size_t(i)]->setVisible(false);
        if (i > 0)
            departments->addWidget(optDepartment[size_t(i)]);
    }
    // These two share their parent with the department buttons, and Qt makes sibling radio buttons
    // exclusive, so choosing one clears the others without any code here.
    optAllDept = new QRadioButton(QStringLiteral("[ALL]"), this);
    optCommu = new QRadioButton(QStringLiteral("Communication"), this);
    departments->addWidget(optAllDept);
    departments->addWidget(optCommu);
    departments->addStretch();

    txtSearch = new QLineEdit(this);
    txtStartDate = new QLineEdit(this);
    txtEndDate = new QLineEdit(this);
    // The mask fixes only the shape: 13/45/2024 fits it. Whether the text is a real date is left
    // to datesValid. An empty box still returns its slashes, so its text is never an empty string.
    for (QLineEdit *date : {txtStartDate, txtEndDate})
        date->setInputMask(QStringLiteral("99/99/9999"));
    cmdSearch = new QPushButton(QStringLiteral("SEARCH"), this);
    auto *criteria = new QHBoxLayout;
    criteria->addWidget(new QLabel(QStringLiteral("USER I.D."), this));
    criteria->addWidget(txtSearch, 1);
    criteria->addWidget(new QLabel(QStringLiteral("DATE RANGE"), this));
    criteria->addWidget(txtStartDate);
    criteria->addWidget(txtEndDate);
    criteria->addWidget(cmdSearch);

    gridLog = new FlexGrid(this);
    gridLog->setToolTip(QStringLiteral("Right Click to show the option."));
    gridLog->setSelectionMode(FlexGrid::SelectionByRow);
    // One row, the header; session lines start at row 1 throughout this class.
    gridLog->setRows(1);
    // The activities, the longest column and the last, take whatever width the others leave.
    if (auto *table = gridLog->findChild<QTableWidget *>())
        table->horizontalHeader()->setStretchLastSection(true);

    txtUserID = new QLineEdit(this);
    txtName = new QLineEdit(this);
    txtLogin = new QLineEdit(this);
    txtLogout = new QLineEdit(this);
    txtActivities = new QLineEdit(this);
    lblLogout = new QLabel(QStringLiteral("Logout Date"), this);
    auto *details = new QGridLayout;
    details->addWidget(new QLabel(QStringLiteral("User ID"), this), 0, 0);
    details->addWidget(txtUserID, 0, 1);
    details->addWidget(new QLabel(QStringLiteral("User Name"), this), 1, 0);
    details->addWidget(txtName, 1, 1);
    details->addWidget(new QLabel(QStringLiteral("Login Date"), this), 2, 0);
    details->addWidget(txtLogin, 2, 1);
    details->addWidget(lblLogout, 3, 0);
    details->addWidget(txtLogout, 3, 1);
    details->addWidget(new QLabel(QStringLiteral("Activities"), this), 4, 0);
    details->addWidget(txtActivities, 4, 1);

    cmdClear = new QPushButton(QStringLiteral("CLEAR"), this);
    cmdPrint = new QPushButton(QStringLiteral("PRINT"), this);
    cmdClose = new QPushButton(QStringLiteral("CANCEL"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClear);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdClose);

    frPrint = new QGroupBox(QStringLiteral("PRINTING OPTIONS"), this);
    // The printing options have frPrint as parent, which makes them an exclusive group of their
    // own: choosing one leaves the department choice alone.
    optSelect = new QRadioButton(QStringLiteral("Print Selected User Log"), frPrint);
    optAll = new QRadioButton(QStringLiteral("Print All User's Logs"), frPrint);
    optUser = new QRadioButton(QStringLiteral("Print User's Logs w/ date"), frPrint);
    cmdPrint1 = new QPushButton(QStringLiteral("PRINT"), frPrint);
    cmdCancel = new QPushButton(QStringLiteral("CANCEL"), frPrint);
    auto *options = new QVBoxLayout(frPrint);
    options->addWidget(optSelect);
    options->addWidget(optAll);
    options->addWidget(optUser);
    auto *optionButtons = new QHBoxLayout;
    optionButtons->addWidget(cmdPrint1);
    optionButtons->addWidget(cmdCancel);
    options->addLayout(optionButtons);
    frPrint->setVisible(false);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(departments);
    layout->addLayout(criteria);
    layout->addWidget(new QLabel(QStringLiteral("To view details of the user logs, click on the item below."), this));
    layout->addWidget(gridLog, 1);
    layout->addLayout(details);
    layout->addWidget(frPrint);
    layout->addLayout(buttons);
    resize(900, 600);
}

void frmUserLogs::connectSignals()
{
    // The index is captured by value, since the loop variable is gone when a click arrives. [ALL]
    // and Communication need no handler, as departmentArgument asks them directly.
    for (int i = 1; i < int(optDepartment.size()); ++i)
        ui::connect(optDepartment[size_t(i)], &QRadioButton::clicked, this, [this, i] { optDepartment_Click(i); });
    ui::connect(cmdSearch, &QPushButton::clicked, this, &frmUserLogs::Search_Log);
    ui::connect(gridLog, &FlexGrid::Click, this, &frmUserLogs::gridLog_Click);
    ui::connect(gridLog, &FlexGrid::KeyDown, this, [this](int key, Qt::KeyboardModifiers) { gridLog_KeyDown(key); });
    ui::connect(gridLog, &FlexGrid::MouseUp, this, &frmUserLogs::gridLog_MouseUp);
    ui::connect(cmdClear, &QPushButton::clicked, this, &frmUserLogs::Clear_Fields);
    ui::connect(cmdPrint, &QPushButton::clicked, this, &frmUserLogs::cmdPrint_Click);
    ui::connect(cmdPrint1, &QPushButton::clicked, this, &frmUserLogs::cmdPrint1_Click);
    ui::connect(cmdCancel, &QPushButton::clicked, this, &frmUserLogs::cmdCancel_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &frmUserLogs::cmdClose_Click);
    // Key presses and focus changes of the search box reach eventFilter through this.
    txtSearch->installEventFilter(this);
}

// The order matters. The restore comes first so that it cannot undo the colours, options and dates
// set after it; the department is selected and Form_Activate fills the date boxes before the query
// reads them.
void frmUserLogs::Form_Load()
{
    m_built.restore();
    applyColorScheme();
    if (core::state().setup.SetupUnifiedSections)
        loadDepartmentOptions();
    log(QStringLiteral("Open User Logs;"));
    Form_Activate();
    // Before a search the list shows its columns: the details of no session are no line under
    // the list's own columns.
    showSessions(core::db().call(QStringLiteral("radiology.sp_Radiology_Search_User"),
                                 {QStringLiteral("2"), QString(), txtStartDate->text(), txtEndDate->text(), QString(),
                                  departmentArgument()}));
}

void frmUserLogs::applyColorScheme()
{
    const std::optional<security::ColorScheme> scheme = security::ColorScheme::load(core::state().setup);
    // With no scheme to load, the controls keep the colours they have.
    if (!scheme)
        return;
    scheme->applyBack({this});
    scheme->applyBand({frPrint});
    // The printing options stand on the band: its text colour.
    scheme->applyOther({lblLogout, frPrint, optSelect, optAll, optUser});
}

void frmUserLogs::loadDepartmentOptions()
{
    ModFunc::LoadUserDepartments(true);
    core::Department &d = core::state().department;
    // The counter is the shared DeptIndex itself, so the loop also leaves a value behind: with
    // three departments it stops at 4, the first empty slot, and with all ten filled it ends at
    // 11.
    for (d.DeptIndex = 1; d.DeptIndex <= 10; ++d.DeptIndex) {
        const auto slot = size_t(d.DeptIndex);
        if (d.UserRevenueIDs[slot].isEmpty())
            break;
        QRadioButton *option = optDepartment[slot];
        option->setText(d.UserRevenueIDs[slot]);
        // optDepartment_Click reads the department from this property, not from the caption.
        option->setProperty("tag", d.UserRevenueIDs[slot]);
        option->setToolTip(d.UserSectionNames[slot]);
        option->setVisible(true);
    }
    // A current department beyond the tenth option has no option to select.
    const qint16 current = ModFunc::GetDepartmentIndex(d.CurrentDepartmentGtype, true);
    // isHidden, not isVisible: a button in a window that is not yet on screen is not visible even
    // after setVisible(true), whereas isHidden tells only whether the button itself was hidden. A
    // slot the loop did not fill is still hidden from buildUi.
    if (current >= 1 && current <= 10 && !optDepartment[size_t(current)]->isHidden()) {
        optDepartment[size_t(current)]->setChecked(true);
        // setChecked does not emit clicked, so the handler is called by hand to load the
        // department's setup.
        optDepartment_Click(current);
    }
}

// The window's face each time it comes back: the list's column widths and today's date (the
// workstation's) in both date boxes.
void frmUserLogs::Form_Activate()
{
    setColumnWidths();
    const QString today = QDate::currentDate().toString(BoxDateForm);
    // Replaces whatever range was typed, also when printList comes back from a preview.
    txtStartDate->setText(today);
    txtEndDate->setText(today);
}

// Columns 0, 4 and 5 get no width, yet their cells keep their text, and showDetails reads the
// log-in and log-out times from 4 and 5. The check against Cols() allows for a result with fewer
// than six columns; column 6 and beyond are left alone.
void frmUserLogs::setColumnWidths()
{
    const int widths[] = {0, 1500, 4000, 4500, 0, 0};
    for (int col = 0; col < int(std::size(widths)) && col < gridLog->Cols(); ++col)
        gridLog->setColWidth(col, widths[col]);
}

// The option's department becomes the program's current department, with its setup record;
// the list is not searched again.
void frmUserLogs::optDepartment_Click(int index)
{
    // Must come before the setup is loaded, because the next line takes the department from the
    // shared state and not from the button.
    StoredProcs::SetCurrentDepartment(optDepartment[size_t(index)]->property("tag").toString());
    StoredProcs::LoadDepartmentSetup(core::state().department.CurrentRevenueID);
}

// Communication is asked first and sends a fixed code, [ALL] sends an empty string, and otherwise
// the program's current department counts, even when no department button is shown.
QString frmUserLogs::departmentArgument() const
{
    if (optCommu->isChecked())
        return QStringLiteral("COMMU_MOD");
    if (optAllDept->isChecked())
        return {};
    return core::state().department.CurrentRevenueID;
}

// Both date boxes hold a date; otherwise the user is told which box is wrong before any search.
bool frmUserLogs::datesValid(bool tell)
{
    for (QLineEdit *box : {txtStartDate, txtEndDate}) {
        if (typed::date(box->text()))
            continue;
        // Stops at the first wrong box, so two wrong dates give one message. The box is selected
        // so that typing replaces its text. showDetails passes false, to keep moving through the
        // list free of messages.
        if (tell) {
            ui::msgBox(QStringLiteral("Invalid date."), ui::Ok | ui::Exclamation, QStringLiteral("Message"));
            box->setFocus();
            box->selectAll();
        }
        return false;
    }
    return true;
}

// Runs from the SEARCH button and from key presses in the search box. Old details and lines go
// before the dates are checked, so a refused search leaves no earlier result on view.
void frmUserLogs::Search_Log()
{
    Clear_Fields();
    // The columns stay captioned over no line while the dates are wrong.
    gridLog->setRows(gridLog->FixedRows());
    if (!datesValid(true))
        return;
    showSessions(core::db().call(QStringLiteral("radiology.sp_Radiology_Search_User"),
                                 {QStringLiteral("1"), txtSearch->text().trimmed(), txtStartDate->text(),
                                  txtEndDate->text(), QString(), departmentArgument()}));
}

// The sessions found, one a line; none found, the list's columns captioned over no line.
void frmUserLogs::showSessions(const db::Recordset &rs)
{
    gridLog->bindRecordset(rs, 1);
    // The log-in and log-out columns (the line's time in the communication module's list).
    const QList<int> dateColumns = optCommu->isChecked() ? QList<int>{5} : QList<int>{4, 5};
    // Row 0 holds the captions. A cell that does not convert to a date keeps its text, and the
    // column check allows for narrower results. The rewritten text is also what the detail boxes
    // later show.
    for (int row = 1; row < gridLog->Rows(); ++row)
        for (const int col : dateColumns)
            if (col < gridLog->Cols())
                if (const auto when = rt::ToDate(gridLog->TextMatrix(row, col)))
                    gridLog->setTextMatrix(row, col, rt::Format(*when, ListedDateForm));
    setColumnWidths();
}

// Empties the detail boxes only; after CLEAR the search text, the dates and the list are still
// there.
void frmUserLogs::Clear_Fields()
{
    for (QLineEdit *box : {txtUserID, txtName, txtLogin, txtLogout, txtActivities})
        box->clear();
}

// Returning true swallows the key and false lets the box handle it. A focus event runs its handler
// and still goes on to the box.
bool frmUserLogs::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtSearch && event->type() == QEvent::FocusIn)
        ui::guarded(this, [this] { txtSearch_GotFocus(); });
    if (watched != txtSearch || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Key down searches with the text the box holds before the key takes effect.
    ui::guarded(this, [this] { Search_Log(); });
    // A key without a character code goes straight to the box, with no filtering and no lookup in
    // the list.
    int keyAscii = FlexGrid::keyAscii(*key);
    if (keyAscii == 0)
        return QDialog::eventFilter(watched, event);
    const int typed = keyAscii;
    // The handler may change the code through the reference, so the typed one is kept above for
    // comparison. It looks through the list that the search just before has filled.
    ui::guarded(this, [&] { txtSearch_KeyPress(keyAscii); });
    if (keyAscii == 0)
        return true;
    // For example, a typed "a" is 97; if the filter returns 65, "A" is inserted here and the
    // original event is swallowed, otherwise both letters would appear.
    if (keyAscii != typed && keyAscii >= 32) {
        // A letter raised to a capital goes in as the capital.
        txtSearch->insert(QString(QChar(keyAscii)));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Filters the key, with 0 meaning refused, then moves the list to the first line whose column 1
// starts with the text as it will be after the key. With "SM" in the box, "I" looks for "SMI".
// Enter and refused keys look up nothing.
void frmUserLogs::txtSearch_KeyPress(int &keyAscii)
{
    keyAscii = ModFunc::FilterKeyInChars(ModFunc::DigitChars() + ModFunc::LetterChars() + QStringLiteral(",.-/ "), keyAscii);
    keyAscii = ModFunc::FilterCommaKey(txtSearch->text(), keyAscii);
    if (keyAscii == 13 || keyAscii == 0)
        return;

    const QString text = txtSearch->text();
    QString character = QString(QChar(keyAscii));
    QString pattern = text;
    bool takeFirst = false;
    // A character outside this set, such as "/", is not added to the pattern. With "SM" in the box
    // the lookup then stays on "SM"; with fewer than two characters it simply takes the first
    // line.
    if (QStringLiteral("- .,").contains(character) || character.at(0).isDigit() || ModFunc::IsLetter(character))
        pattern += QChar(keyAscii);
    else if (text.trimmed().length() < 2)
        takeFirst = true;
    for (int row = 1; row < gridLog->Rows(); ++row) {
        // Only the cell is put in capitals, so the pattern has to be in capitals already to match.
        // When no line matches, the selection stays where it was.
        if (takeFirst || ModFunc::TrimUpper(gridLog->TextMatrix(row, 1)).startsWith(pattern)) {
            gridLog->setRow(row);
            gridLog->setCol(0);
            // Extends the selection from column 0 to the last column, so the whole line is marked.
            gridLog->setColSel(gridLog->Cols() - 1);
            gridLog->ensureVisible(row, 1);
            return;
        }
    }
}

void frmUserLogs::txtSearch_GotFocus()
{
    paint(*txtSearch, QPalette::Base, QColor(0xFF, 0xFF, 0xC0));
    cmdSearch->setEnabled(true);
}

void frmUserLogs::gridLog_Click()
{
    // A click on the header row sorts (on the button's release) and shows no details.
    if (gridLog->MouseRow() < 1) {
        Clear_Fields();
        return;
    }
    showDetails();
}

void frmUserLogs::gridLog_KeyDown(int key)
{
    // The arrow keys change the line without a click, so they fill the details themselves.
    if (key == Qt::Key_Up || key == Qt::Key_Down)
        showDetails();
}

void frmUserLogs::gridLog_MouseUp()
{
    if (gridLog->MouseRow() == 0)
        ModFunc::SortGridByColumn(gridLog->MouseCol(), *gridLog);
}

// The details of the current row, when the search still finds it: they come from the list row.
void frmUserLogs::showDetails()
{
    // Cleared first, so each early return below leaves empty boxes and not the details of another
    // line.
    Clear_Fields();
    const int row = gridLog->Row();
    // Seven columns are required because column 6, the activities, is read below.
    if (row < 1 || row >= gridLog->Rows() || gridLog->Cols() < 7 || !datesValid(false))
        return;
    // The result serves only as a check that the session exists; no field of it is read. The
    // user's I.D. comes from column 2 and the last search value from column 1, both trimmed.
    const db::Recordset rs = core::db().call(QStringLiteral("radiology.sp_Radiology_Search_User"),
                                             {QStringLiteral("2"), gridLog->TextMatrix(row, 2).trimmed(),
                                              txtStartDate->text(), txtEndDate->text(),
                                              gridLog->TextMatrix(row, 1).trimmed(), departmentArgument()});
    if (rs.empty())
        return;
    txtUserID->setText(gridLog->TextMatrix(row, 2));
    // The communication list has the name in column 4, where the other list has the log-in time,
    // so here the log-in and log-out boxes stay empty. The I.D. and the activities sit in the same
    // columns in both lists.
    if (optCommu->isChecked()) {
        txtName->setText(gridLog->TextMatrix(row, 4));
    } else {
        txtName->setText(gridLog->TextMatrix(row, 3));
        txtLogin->setText(gridLog->TextMatrix(row, 4));
        txtLogout->setText(gridLog->TextMatrix(row, 5));
    }
    txtActivities->setText(gridLog->TextMatrix(row, 6));
}

void frmUserLogs::cmdPrint_Click()
{
    frPrint->setVisible(true);
}

void frmUserLogs::cmdCancel_Click()
{
    frPrint->setVisible(false);
}

// The eight report values go by position, so their order must not change. Communication is passed
// as "COMMU" here, not as the code departmentArgument gives the search.
void frmUserLogs::printList(const QString &mode, const QString &startDate, const QString &endDate)
{
    const core::Hospital &hospital = core::state().hospital;
    ModFunc::PrintReport(ModFunc::AppPath() + QStringLiteral("\\Reports\\listuserlogs.rpt"), QStringLiteral("Radiology"),
                         {mode, txtSearch->text(), startDate, endDate,
                          optCommu->isChecked() ? QStringLiteral("COMMU") : QString(), QString(),
                          hospital.HospitalName, hospital.HospitalAddress},
                         QStringLiteral("User Logs"));
    // When no report was opened there is neither a preview nor a new activation, and the typed
    // dates stay in the boxes.
    if (core::state().handover.ReportOpened) {
        ModFunc::ShowReport(false, QStringLiteral("User Logs"), 0, 1, {}, {}, {}, {}, {});
        // Coming back from the preview is a new activation of this window.
        Form_Activate();
    }
}

void frmUserLogs::cmdPrint1_Click()
{
    log(QStringLiteral(" Print User Logs;"));
    if (optAll->isChecked()) {
        log(QStringLiteral("Click print ALL User Logs;"));
        // Both dates are passed blank, so the range in the boxes plays no part in this print.
        printList(QStringLiteral("3"), {}, {});
        frPrint->setVisible(false);
    } else if (optUser->isChecked()) {
        // This print is for one user, so a blank search box is refused and gets the focus for
        // typing.
        if (!txtSearch->text().isEmpty()) {
            log(QStringLiteral("Click print User Logs;"));
            printList(QStringLiteral("1"), txtStartDate->text(), txtEndDate->text());
        } else {
            ui::msgBox(QStringLiteral("Cannot Print Your Request because the USER I.D. search box is blank.\n"
                                      "Type the user's I.D. there, then print again."),
                       ui::Ok, QStringLiteral("Message"));
            txtSearch->setFocus();
        }
        // The options close after a refusal too; the user opens them again with the window's PRINT
        // button once the I.D. is typed.
        frPrint->setVisible(false);
    }
}

void frmUserLogs::cmdClose_Click()
{
    log(QStringLiteral(" Cancel;"));
    close();
}
