/*
 * Shows and changes the setup row of one department, picked by a radio button. The constructor
 * builds the pages and wires the signals; Form_Load restores the built state and hides the
 * settings until a pick. optDepartment_Click makes the picked department current, has LoadSettings
 * fill the controls from its row, and notes it in m_department. SaveSetup checks the input and the
 * acting user, writes the controls to that department and loads the row back into the program.
 * checkColumns and textColumns tie controls to column names for load and save alike.
 */
#include "security/frmSetup.h"

#include "core/DepartmentSwitch.h"
#include "core/ServerClock.h"
#include "core/State.h"
#include "core/UserDepartments.h"
#include "platform/db/Connection.h"
#include "platform/errors/DiagnosticLog.h"
#include "platform/errors/ErrorReport.h"
#include "platform/settings/UserSettings.h"
#include "platform/types/Convert.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "security/AdministratorCheck.h"
#include "security/DepartmentSetup.h"
#include "security/SetupForm.h"
#include "security/UserRights.h"
#include "shell/InterfaceUtilities.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

using security::Shown;

namespace {

// The characters eventFilter lets into an operator box, one key at a time.
const QString OperatorKeys = QStringLiteral("+-/*");
// The characters eventFilter lets into a rate or counter box. There is no sign among them, so a
// negative rate cannot be typed.
const QString NumberKeys = QStringLiteral("1234567890.");
// Serves both as the display format of the two time boxes and as the text SaveSetup writes. It has
// no AM/PM part, so Qt counts hours from 00 to 23: half past five in the afternoon is "17:30:00".
const QString TimeForm = QStringLiteral("hh:mm:ss");
// The guards of saves and results: the program reads them as on when their value is unreadable,
// so the window shows them ticked then, and a save never turns one off unseen.
const QStringList Guards{QStringLiteral("LoginID"), QStringLiteral("VerifyByPassword"),
                         QStringLiteral("VerifyByFingerPrint"), QStringLiteral("ResultUpdateOnlyByRadiologist")};

// The stored form of a switch in the setup row. SaveSetup uses it for the check boxes of
// checkColumns whatever kind of reading the column has on load.
QString flagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Makes an unchosen radio button. Qt makes radio buttons of one parent exclude each other unless
// they are in a button group, so sets that share a tab are handed to group() as well.
QRadioButton *option(const char *caption, QWidget *parent)
{
    return new QRadioButton(QString::fromUtf8(caption), parent);
}

// Makes a text box. A maxLength of 0 keeps Qt's own limit; any other limit counts characters, the
// decimal point included, so a box of 3 takes "100" or "1.5". Qt applies the limit to text set
// from code as well as to typed text.
QLineEdit *box(QWidget *parent, int maxLength = 0, const QString &text = {})
{
    auto *edit = new QLineEdit(text, parent);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

// A frame of controls one under the other.
QGroupBox *column(const char *caption, QWidget *parent, std::initializer_list<QWidget *> widgets)
{
    auto *frame = new QGroupBox(QString::fromUtf8(caption), parent);
    auto *layout = new QVBoxLayout(frame);
    for (QWidget *w : widgets) {
        // The callers make the widgets on the tab, or with no parent at all as the labels of the
        // reports page; from here the frame owns them and deletes them with itself.
        w->setParent(frame);
        layout->addWidget(w);
    }
    return frame;
}

// Radio buttons of one frame exclude each other and may all be unchosen at first.
void group(QWidget *owner, std::initializer_list<QRadioButton *> buttons)
{
    // The owner is the window, not the frame, so the group lives as long as its buttons wherever
    // column() moves them. A button group is exclusive by default, and exclusion then follows the
    // group instead of the parent.
    auto *g = new QButtonGroup(owner);
    for (QRadioButton *b : buttons)
        g->addButton(b);
}

// Checking a button in an exclusive group unchecks the one chosen before. This raises toggled but
// not clicked, so a handler on clicked does not run for a choice made from code.
void choose(QRadioButton *button)
{
    button->setChecked(true);
}

// A mark-up frame: operator, rate and, for most, the exception from the mark-up limit.
QGroupBox *markup(const char *caption, QWidget *parent, QLineEdit *op, QLineEdit *rate, QCheckBox *exception)
{
    // The grid has a fixed shape: operator in row 0, rate in row 1, exception in row 2.
    // buildMarkupsTab relies on this when it adds its own rows 3 and 4 to the frame returned here.
    auto *frame = new QGroupBox(QString::fromUtf8(caption), parent);
    auto *layout = new QGridLayout(frame);
    layout->addWidget(new QLabel(QStringLiteral("Operator"), frame), 0, 0);
    layout->addWidget(op, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Rate"), frame), 1, 0);
    layout->addWidget(rate, 1, 1);
    if (exception) {
        layout->addWidget(exception, 2, 0);
        // The short caption is completed by a label in the next cell, giving "Exception from MU
        // Limit". The box of the beyond-hours frame carries its whole caption itself, so the
        // comparison fails and no second label is added.
        if (exception->text() == QLatin1String("Exception from"))
            layout->addWidget(new QLabel(QStringLiteral("MU Limit"), frame), 2, 1);
    }
    for (QWidget *w : {static_cast<QWidget *>(op), static_cast<QWidget *>(rate)})
        w->setParent(frame);
    if (exception)
        exception->setParent(frame);
    return frame;
}

} // namespace

// Makes a check box; tip may be null, which leaves it without a tool tip.
QCheckBox *frmSetup::check(const char *caption, QWidget *parent, const char *tip)
{
    auto *box = new QCheckBox(QString::fromUtf8(caption), parent);
    if (tip)
        box->setToolTip(QString::fromUtf8(tip));
    return box;
}

// The order matters. connectSignals takes the addresses of controls that buildUi creates, and both
// captures need the finished controls. Two states are kept because they are put back at different
// times: the department pages at each LoadSettings, the whole window only at Form_Load.
frmSetup::frmSetup(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    connectSignals();
    m_departmentBuilt.capture(*SSTab1);
    m_built.capture(*this);
}

void frmSetup::buildUi()
{
    setObjectName(QStringLiteral("frmSetup"));
    setWindowTitle(QStringLiteral("Settings"));
    setModal(true);

    SSTab3 = new QTabWidget(this);
    auto *byDepartment = new QWidget(SSTab3);
    Label30 = new QLabel(QStringLiteral("           MODALITIES (select a modality to proceed on resettings)"), byDepartment);
    auto *departments = new QGroupBox(byDepartment);
    // Six to a row: the departments of a large hospital in one row made the window wider than a
    // workstation's screen.
    auto *departmentRows = new QGridLayout(departments);
    // Buttons are numbered from 1, the grid from 0, hence the i - 1 below: button 6 lands in row
    // 0, column 5, and button 7 in row 1, column 0.
    constexpr int PerRow = 6;
    for (int i = 1; i <= DepartmentButtons; ++i) {
        optDepartment[size_t(i)] = new QRadioButton(departments);
        // Only the first button starts in view. LoadSettings shows the others as it finds a
        // department code for them.
        optDepartment[size_t(i)]->setVisible(i == 1);
        departmentRows->addWidget(optDepartment[size_t(i)], (i - 1) / PerRow, (i - 1) % PerRow);
    }
    // The empty column after the last button takes all the spare width, which keeps the buttons
    // together at the left.
    departmentRows->setColumnStretch(PerRow, 1);

    SSTab1 = new QTabWidget(byDepartment);
    // The pages are built without a parent; addTab gives them to the tab widget, which owns them
    // from then on.
    SSTab1->addTab(buildGeneralTab(), QStringLiteral("General"));
    SSTab1->addTab(buildMarkupsTab(), QStringLiteral("Markups"));
    SSTab1->addTab(buildRequestsTab(), QStringLiteral("Requests"));
    SSTab1->addTab(buildResultTab(), QStringLiteral("Result"));
    SSTab1->addTab(buildPacsTab(), QStringLiteral("PACS Settings"));
    SSTab1->addTab(buildReportsTab(), QStringLiteral("Reports Enablities"));
    // Out of view until a modality is chosen, its room kept: the window opens as large as the
    // choice makes it, and the buttons below stay where they are.
    QSizePolicy settings = SSTab1->sizePolicy();
    settings.setRetainSizeWhenHidden(true);
    SSTab1->setSizePolicy(settings);
    SSTab1->hide();

    Command1 = new QPushButton(QStringLiteral("SAVE"), byDepartment);
    imgSave = new QToolButton(byDepartment);
    imgSave->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    imgSave->setToolTip(QStringLiteral("Save Settings"));
    Command2 = new QPushButton(QStringLiteral("CLOSE"), byDepartment);
    // Out of view until a modality is chosen, their room kept: a choice shows them where they
    // stand, and the row neither grows nor narrows the caption beside them.
    for (QWidget *save : std::initializer_list<QWidget *>{Command1, imgSave}) {
        QSizePolicy kept = save->sizePolicy();
        kept.setRetainSizeWhenHidden(true);
        save->setSizePolicy(kept);
        save->hide();
    }
    // The caption gets the stretch in the row below, so the buttons stay at the right edge.
    lblCaption = new QLabel(byDepartment);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(lblCaption, 1);
    buttons->addWidget(imgSave);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto *page = new QVBoxLayout(byDepartment);
    page->addWidget(Label30);
    page->addWidget(departments);
    page->addWidget(SSTab1, 1);
    page->addLayout(buttons);

    SSTab3->addTab(byDepartment, QStringLiteral("by Department"));
    SSTab3->addTab(buildOptionsTab(), QStringLiteral("Unit Accessibility / Registery"));
    SSTab3->addTab(buildOthersTab(), QStringLiteral("Others"));

    (new QVBoxLayout(this))->addWidget(SSTab3);
}

QWidget *frmSetup::buildGeneralTab()
{
    auto *tab = new QWidget;
    chkBGImage = check("Customize Main Window BG Image.", tab);
    chkLoginID = check("Login ID on Saving Item.", tab);
    chkColorScheme = check("Color Scheme", tab);

    rbtnCashRate = option("Cash Rate(G)", tab);
    rbtnOPDRate = option("OPD Rate (A)", tab);
    rbtnSocRate = option("Socialized(BY Room)", tab);
    group(this, {rbtnCashRate, rbtnOPDRate, rbtnSocRate});
    const char *types[] = {"WALKIN", "OPD", "IPD"};
    const char *typeTips[] = {"Evaluate RateA / RateG / byRoom on WALKIN?",
                              "Evaluate RateA / RateG / byRoom on OPD ASSESSMENT?",
                              "Evaluate RateA / RateG / byRoom on IPD ASSESSMENT?"};
    // The index carries meaning: 0 is walk-in, 1 is OPD, 2 is IPD. checkColumns binds the same
    // indexes to their columns, so captions, tips and columns have to keep one order.
    for (size_t i = 0; i < ChkCashBaseByPxType.size(); ++i)
        ChkCashBaseByPxType[i] = check(types[i], tab, typeTips[i]);
    // This frame is itself put inside the assessment frame below, under the three rate buttons.
    QGroupBox *evaluate = column("Evaluate by Patient Type", tab,
                                 {ChkCashBaseByPxType[0], ChkCashBaseByPxType[1], ChkCashBaseByPxType[2]});
    QGroupBox *assessment = column("Assessment Rate", tab, {rbtnCashRate, rbtnOPDRate, rbtnSocRate, evaluate});

    chkBonzi = check("Bonzi", tab);
    chkMerlin = check("Merlin", tab);
    chkDictation = check("Dictation", tab);
    QGroupBox *agents = column("Agent Settings", tab, {chkBonzi, chkMerlin, chkDictation});

    auto *fileNumbers = new QGroupBox(QStringLiteral("File No. Setup"), tab);
    txtFileNo = box(fileNumbers, 0, QStringLiteral("0"));
    optPerSection = option("Per Section", fileNumbers);
    OptAll = option("All Section", fileNumbers);
    // Grouped although they share a frame of their own: it puts them under the same explicit
    // exclusion as the other option sets of this page.
    group(this, {optPerSection, OptAll});
    txtPrefix = box(fileNumbers, 20, QStringLiteral("0"));
    txtHMOFileNum = box(fileNumbers);
    txtCashFileNum = box(fileNumbers);
    txtVelmoraFileNum = box(fileNumbers);
    chkFilNumbers = check("Enable", fileNumbers);
    auto *numbers = new QGridLayout(fileNumbers);
    numbers->addWidget(new QLabel(QStringLiteral("No."), fileNumbers), 0, 0);
    numbers->addWidget(txtFileNo, 0, 1);
    numbers->addWidget(optPerSection, 0, 2);
    numbers->addWidget(OptAll, 0, 3);
    numbers->addWidget(new QLabel(QStringLiteral("Prefix"), fileNumbers), 1, 0);
    numbers->addWidget(txtPrefix, 1, 1);
    numbers->addWidget(chkFilNumbers, 1, 2);
    numbers->addWidget(new QLabel(QStringLiteral("HMO`s"), fileNumbers), 2, 0);
    numbers->addWidget(txtHMOFileNum, 2, 1);
    numbers->addWidget(new QLabel(QStringLiteral("Cash"), fileNumbers), 3, 0);
    numbers->addWidget(txtCashFileNum, 3, 1);
    numbers->addWidget(new QLabel(QStringLiteral("Velmora"), fileNumbers), 4, 0);
    numbers->addWidget(txtVelmoraFileNum, 4, 1);

    rbtnCompanyEnabled = option("Enabled", tab);
    rbtnCompanyDisabled = option("Disabled", tab);
    rbtnRateH = option("Rate H", tab);
    rbtnSocialized = option("Socialized", tab);
    optHmoRates = option("HMORates", tab);
    // The five choices stand for one stored value, the company column; LoadSettings and SaveSetup
    // each hold the mapping to "1" through "5", and the two must agree.
    group(this, {rbtnCompanyEnabled, rbtnCompanyDisabled, rbtnRateH, rbtnSocialized, optHmoRates});
    txtCompanyMarkup = box(tab, 3, QStringLiteral("0"));
    Label29 = new QLabel(QStringLiteral("                          Options will apply if PX's COMPANY class = ' P '"), tab);
    QGroupBox *company = column("Company Markup && Settings", tab,
                                {rbtnCompanyEnabled, rbtnCompanyDisabled, rbtnRateH, rbtnSocialized, optHmoRates,
                                 txtCompanyMarkup, Label29});

    chkUnifiedSection = check("Enable Unified Radiology Sections", tab);
    chkByDepartment = check("By Modality Enabilities", tab);
    fraByDepartment = new QGroupBox(tab);
    // Four to a row, as the departments are six to a row above.
    auto *byModality = new QGridLayout(fraByDepartment);
    constexpr int PerRow = 4;
    for (int i = 1; i <= ByModalityButtons; ++i) {
        optByDepartment[size_t(i)] = new QRadioButton(fraByDepartment);
        // Stays hidden until LoadSettings finds a department code for this position. Caption and
        // tag are set there too.
        optByDepartment[size_t(i)]->hide();
        byModality->addWidget(optByDepartment[size_t(i)], (i - 1) / PerRow, (i - 1) % PerRow);
    }
    // Matches chkByDepartment, which starts unticked. After this chkByDepartment_Changed switches
    // the frame on and off.
    fraByDepartment->setEnabled(false);
    QGroupBox *sections = column("", tab, {chkUnifiedSection, chkByDepartment, fraByDepartment});

    auto *layout = new QGridLayout(tab);
    auto *switches = new QVBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(chkBGImage), static_cast<QWidget *>(chkLoginID),
                       static_cast<QWidget *>(chkColorScheme), static_cast<QWidget *>(agents)})
        switches->addWidget(w);
    layout->addLayout(switches, 0, 0);
    layout->addWidget(assessment, 0, 1);
    layout->addWidget(company, 0, 2);
    layout->addWidget(fileNumbers, 1, 0, 1, 2);
    layout->addWidget(sections, 1, 2);
    return tab;
}

QWidget *frmSetup::buildMarkupsTab()
{
    auto *tab = new QWidget;
    // The STAT and portable boxes have names that are easily swapped: txtStatOperator and
    // txtMarkupRate belong to STAT, txtOperator and txtMrkupRate to portable. The frames below and
    // textColumns both depend on that pairing.
    txtStatOperator = box(tab);
    txtMarkupRate = box(tab, 3, QStringLiteral("0"));
    chkExStat = check("Exception from", tab);
    txtOperator = box(tab, 1);
    txtMrkupRate = box(tab, 4, QStringLiteral("0"));
    chkExPortable = check("Exception from", tab);
    txtMarkUpLimitOperator = box(tab);
    txtMarkUpLimit = box(tab, 3, QStringLiteral("0"));
    txtHolidayOperator = box(tab, 1);
    txtHoliday = box(tab, 4, QStringLiteral("0"));
    chkExHoliday = check("Exception from", tab);
    txtEROperator = box(tab, 1);
    txtERPatient = box(tab, 3, QStringLiteral("0"));
    chkExER = check("Exception from", tab);
    txtBRegHrsOperator = box(tab);
    txtBRegHrsRate = box(tab, 3, QStringLiteral("0"));
    chkExBeyond = check("Exception from Mark-up Limit", tab);
    dtRegFrom = new QTimeEdit(tab);
    dtRegTo = new QTimeEdit(tab);
    // Sets only what is displayed; the value stays a QTime, which SaveSetup turns into text with
    // the same format.
    for (QTimeEdit *t : {dtRegFrom, dtRegTo})
        t->setDisplayFormat(TimeForm);
    Label12 = new QLabel(QStringLiteral("*Zero rate value on Markups signifies that mark-up is inactive/disabled."), tab);

    QGroupBox *beyond = markup("Beyond Regular Hours Mark-up", tab, txtBRegHrsOperator, txtBRegHrsRate, chkExBeyond);
    // markup() gives its frame a grid layout, so the cast succeeds and the two time rows can go
    // under the three rows already filled. Adding them to the layout also moves the time boxes
    // from the tab into the frame.
    auto *window = qobject_cast<QGridLayout *>(beyond->layout());
    window->addWidget(new QLabel(QStringLiteral("From"), beyond), 3, 0);
    window->addWidget(dtRegFrom, 3, 1);
    window->addWidget(new QLabel(QStringLiteral("To"), beyond), 4, 0);
    window->addWidget(dtRegTo, 4, 1);

    auto *layout = new QGridLayout(tab);
    layout->addWidget(markup("STAT Mark-up", tab, txtStatOperator, txtMarkupRate, chkExStat), 0, 0);
    layout->addWidget(markup("Portable Mark-up", tab, txtOperator, txtMrkupRate, chkExPortable), 0, 1);
    // The limit itself has no exception box, hence the null pointer.
    layout->addWidget(markup("Mark-up Limit", tab, txtMarkUpLimitOperator, txtMarkUpLimit, nullptr), 0, 2);
    layout->addWidget(markup("Holiday Mark-up", tab, txtHolidayOperator, txtHoliday, chkExHoliday), 1, 0);
    layout->addWidget(markup("ER Mark-up", tab, txtEROperator, txtERPatient, chkExER), 1, 1);
    layout->addWidget(beyond, 1, 2);
    layout->addWidget(Label12, 2, 0, 1, 3);
    return tab;
}

QWidget *frmSetup::buildRequestsTab()
{
    auto *tab = new QWidget;
    optCancelStatusPending = option("Pending", tab);
    optCancelStatusDraft = option("Draft", tab);
    group(this, {optCancelStatusPending, optCancelStatusDraft});
    QGroupBox *cancel = column("Allow Cancel", tab, {optCancelStatusPending, optCancelStatusDraft});
    cancel->setToolTip(QStringLiteral("allow cancellation of request by status"));
    chkEROut = check("Regular Patients", tab);
    chkERIn = check("Admitted Patients.", tab);
    chkERCash = check("Assessment.", tab);
    QGroupBox *er = column("ER (Rate B)", tab, {chkEROut, chkERIn, chkERCash});
    chkVelmoraOut = check("Regular Patients.", tab);
    chkVelmoraIn = check("Admitted Patients.", tab);
    chkVelmoraCash = check("Assessment.", tab);
    QGroupBox *velmora = column("Velmora (Rate F)", tab, {chkVelmoraOut, chkVelmoraIn, chkVelmoraCash});

    const char *opdTip = "Enable OPD Communication (Requests from OPD Module)";
    ChkSchedPerExam = check("Schedule per Exam", tab);
    chkAllowZeroOnHand = check("Allow Zero On Hand", tab, opdTip);
    chkKioskPrintingQueue = check("Enable Kiosk Printing", tab);
    chkFilmStockCard = check("Films Stockcard", tab);
    // Can be ticked only while Films is ticked; chkFilm_Changed enables it.
    chkFilmStockCard->setEnabled(false);
    chkFilm = check("Films", tab);
    chkAutoPrintForms = check("Autoprinting of Slip and Request Form.", tab);
    chkIPDRequestForm = check("IPD Request Form Printing", tab);
    chkCashRequestForm = check("Allow Cash Patient Request Form printing.", tab);
    chkOPDRequestForm = check("Use OPD Request Form", tab);
    chkCompanyRates = check("Allow company rates.", tab);
    chkAddNurseRequests = check("Allow additional requests to be inputed in the communication/pending requests.", tab);
    chkOutsideDoctors = check("Enable Outside Doctors", tab);
    chkSupplyNoPrice = check("Exclude Supplies Price", tab);
    chkWalkIn = check("Enable Walk-in Request Entry.", tab);
    chkClientForm = check("Use Client Forms (Charge Slips).", tab);
    chkSuppliesZero = check("Zero-amount Supplies.", tab);
    chkItemPF = check("Professional Fee per Item.", tab);
    chkItemReaderFee = check("Reader Fee per Item.", tab);
    chkCancelRequestBy = check("Cancel Charged Request (by chargeslip / by item )", tab, "Request Cancellation");
    chkOPDRequesting = check("Enable OPD Module Requesting", tab, opdTip);
    chkPrepaidRequests = check("Enable Prepaid Requests", tab, opdTip);
    ChkSeparateCSforRF = check("Separate CS for Reader Fee", tab, "Enable Separate ChargeSlip for RF Only");

    auto *options = new QGroupBox(QStringLiteral("Requests Options"), tab);
    auto *grid = new QGridLayout(options);
    QCheckBox *const list[] = {ChkSchedPerExam, chkAllowZeroOnHand, chkKioskPrintingQueue, chkFilmStockCard,
                                     chkFilm, chkAutoPrintForms, chkIPDRequestForm, chkCashRequestForm,
                                     chkOPDRequestForm, chkCompanyRates, chkAddNurseRequests, chkOutsideDoctors,
                                     chkSupplyNoPrice, chkWalkIn, chkClientForm, chkSuppliesZero, chkItemPF,
                                     chkItemReaderFee, chkCancelRequestBy, chkOPDRequesting, chkPrepaidRequests,
                                     ChkSeparateCSforRF};
    // Two columns, the long caption across both below them: in either column it made the window
    // wider than a workstation's screen.
    int i = 0;
    // One box is set aside, which leaves 21 for the grid. The first 11 fill rows 0 to 10 of column
    // 0 and the other 10 go to column 1: the twelfth has i = 11, so row 0, column 1. A 23rd box
    // placed here would open a third column.
    for (QCheckBox *b : list) {
        b->setParent(options);
        // Skipped before i is raised, so no empty cell is left where it stands in the list. It is
        // reparented all the same and gets row 11, which i % 11 never reaches.
        if (b == chkAddNurseRequests)
            continue;
        grid->addWidget(b, i % 11, i / 11);
        ++i;
    }
    grid->addWidget(chkAddNurseRequests, 11, 0, 1, 2);

    auto *layout = new QGridLayout(tab);
    layout->addWidget(cancel, 0, 0);
    layout->addWidget(er, 1, 0);
    layout->addWidget(velmora, 2, 0);
    layout->addWidget(options, 0, 1, 3, 1);
    return tab;
}

QWidget *frmSetup::buildResultTab()
{
    auto *tab = new QWidget;
    chkReason = check("Enforce Imaging Reason input.", tab);
    chkSignature = check("Allow electronic signature.", tab);
    chkNarrative = check("Narrative Result (use newer version.)", tab);
    // The operator cannot click it, but it still takes part in load, save and the format rule:
    // LoadSettings may tick it from the row, and ticking another format clears it.
    chkNarrative->setEnabled(false);
    chkResultDLL = check("Use Result Entry DLL.", tab);
    chkResultsUpdateByRad = check("Results are only verifiied by Radiologist.", tab);
    chkFormatted = check("Results in Multiple Formats.", tab);
    chkSelectFormat = check("Select Format on Result Entry.", tab);
    txtResultEdit = box(tab, 3, QStringLiteral("0"));
    chkReasonEdit = check("Enforce reason for editing of result", tab);
    chkThumbPrint = check("Verify by thumb print", tab);
    chkPassword = check("Login Password.", tab);
    chkEditSameUser = check("Edit && Verify Result by other Radiologist", tab);
    chkDraftBySameUser = check("Print draft result by same user", tab);

    // column() takes widgets, not layouts, so the label and the box are wrapped in one widget to
    // sit on a line together. The margins are zero to line the row up with the check boxes around
    // it.
    auto *edits = new QWidget(tab);
    auto *editRow = new QHBoxLayout(edits);
    editRow->setContentsMargins(0, 0, 0, 0);
    editRow->addWidget(new QLabel(QStringLiteral("No. of Result Edits:"), edits));
    txtResultEdit->setParent(edits);
    editRow->addWidget(txtResultEdit);
    editRow->addStretch(1);
    QGroupBox *options = column("Results Options", tab,
                                {chkReason, chkSignature, chkNarrative, chkResultDLL, chkResultsUpdateByRad,
                                 chkFormatted, chkSelectFormat, edits, chkReasonEdit, chkThumbPrint, chkPassword,
                                 chkEditSameUser, chkDraftBySameUser});
    (new QVBoxLayout(tab))->addWidget(options);
    return tab;
}

QWidget *frmSetup::buildPacsTab()
{
    auto *tab = new QWidget;
    chkEnablePACS = check("ENABLE", tab);
    optTavemo = option("Tavemo", tab);
    optSiemens = option("Siemens", tab);
    // Stands for no provider. LoadSettings chooses it for an empty PACSProvider, and SaveSetup
    // writes an empty text when neither of the other two is chosen.
    Option2 = option("-----", tab);
    group(this, {optTavemo, optSiemens, Option2});
    SSTab2 = new QTabWidget(tab);
    SSTab2->addTab(new QWidget(SSTab2), QStringLiteral("TAVEMO"));
    auto *url = new QWidget(SSTab2);
    chkPACSLogin = check("Enable doctor login", url);
    (new QVBoxLayout(url))->addWidget(chkPACSLogin);
    SSTab2->addTab(url, QStringLiteral("URL SETTING"));
    SSTab2->addTab(new QWidget(SSTab2), QStringLiteral("INI SETTING"));
    auto *provider = new QGroupBox(tab);
    auto *providers = new QGridLayout(provider);
    providers->addWidget(optTavemo, 0, 0);
    providers->addWidget(optSiemens, 0, 1);
    providers->addWidget(Option2, 0, 2);
    providers->addWidget(SSTab2, 1, 0, 1, 3);
    chkAutoPacs = check("Auto Show PACS", tab);
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(chkEnablePACS);
    layout->addWidget(provider, 1);
    layout->addWidget(chkAutoPacs);
    return tab;
}

QWidget *frmSetup::buildReportsTab()
{
    auto *tab = new QWidget;
    // The page only explains the report codes. Its labels are made without a parent and get the
    // frame as theirs in column().
    auto *codes = column("Report Classification Code", tab,
                         {new QLabel(QStringLiteral("1 - Radiology Reports")), new QLabel(QStringLiteral("2 - Census Reports")),
                          new QLabel(QStringLiteral("3 - Statiscal Reports")),
                          new QLabel(QStringLiteral("4 - Financial Reports"))});
    (new QVBoxLayout(tab))->addWidget(codes);
    return tab;
}

// The one table of check boxes and their columns, read by LoadSettings and SaveSetup, so a box
// added here is both loaded and saved. It holds the control pointers and can be called only after
// buildUi. The order counts too: LoadSettings ticks the boxes from top to bottom, and a later tick
// can clear an earlier one.
std::vector<frmSetup::CheckColumn> frmSetup::checkColumns() const
{
    // The kind tells LoadSettings how to read the stored value through shownTicked. It has no part
    // in saving, where every row of the table is written as "1" or "0".
    const int text1 = int(Shown::Text1), number1 = int(Shown::Number1), truth = int(Shown::Truth);
    return {
        {chkBonzi, "Bonzi", text1},
        {chkMerlin, "Merlin", text1},
        {chkDictation, "Dictation", text1},
        {chkResultDLL, "ResultDLL", text1},
        {chkNarrative, "ResultFormatted", text1},
        {chkSignature, "Signature", text1},
        {chkReason, "ImagingReason", text1},
        {chkThumbPrint, "VerifyByFingerPrint", text1},
        {chkPassword, "VerifyByPassword", text1},
        {chkAddNurseRequests, "AddNurseRequests", text1},
        {chkCompanyRates, "CompanyRates", text1},
        {chkOPDRequestForm, "OPDRequestForm", text1},
        {chkCashRequestForm, "CashRequestForm", text1},
        {chkUnifiedSection, "UnifiedSections", text1},
        {chkIPDRequestForm, "AdmRequestForm", text1},
        {chkAutoPrintForms, "AutoPrintForms", text1},
        {chkFormatted, "MultipleFormat", text1},
        {chkSelectFormat, "SelectFormat", text1},
        {chkFilm, "Film", text1},
        {chkFilmStockCard, "FilmStockCard", text1},
        {chkVelmoraIn, "VelmoraIn", text1},
        {chkVelmoraOut, "VelmoraOut", text1},
        {chkVelmoraCash, "VelmoraCash", text1},
        {chkERIn, "ERIn", text1},
        {chkEROut, "EROut", text1},
        {chkERCash, "ERCash", text1},
        {chkOutsideDoctors, "OutsideDoctors", text1},
        {chkSupplyNoPrice, "SupplyNoPrice", text1},
        {chkColorScheme, "ColorScheme", text1},
        {chkClientForm, "ClientForm", text1},
        {chkLoginID, "LoginID", text1},
        {chkExStat, "ExStat", number1},
        {chkExPortable, "ExPortable", number1},
        {chkExBeyond, "ExBeyond", number1},
        {chkExER, "ExER", number1},
        {chkExHoliday, "ExHoliday", number1},
        {chkBGImage, "BGImage", number1},
        {chkSuppliesZero, "ZeroSupply", number1},
        {chkItemPF, "ItemPF", number1},
        {chkItemReaderFee, "ItemReader", number1},
        {chkReasonEdit, "ReasonEdit", number1},
        {chkResultsUpdateByRad, "ResultUpdateOnlyByRadiologist", number1},
        {chkEditSameUser, "EditResultSameUser", number1},
        {chkDraftBySameUser, "DraftBySameUser", number1},
        {chkWalkIn, "WalkIn", number1},
        {chkCancelRequestBy, "cancelRequestby", number1},
        {chkAllowZeroOnHand, "AllowZeroOnHand", number1},
        {ChkSeparateCSforRF, "SeparateRFCS", truth},
        {ChkSchedPerExam, "SchedPerExam", truth},
        {ChkCashBaseByPxType[0], "EvaluCashBaseWalkIn", number1},
        {ChkCashBaseByPxType[1], "EvaluCashBaseOPD", number1},
        {ChkCashBaseByPxType[2], "EvaluCashBaseIPD", number1},
        {chkOPDRequesting, "AllowOPDRequest", number1},
        {chkPrepaidRequests, "AllowPrepaidRequest", number1},
    };
}

// The mark-up boxes whose text goes to and from a column unchanged. The column names do not say
// which mark-up they belong to: "Markup" and "MarkUpOperator" are STAT, "PMarkUp" and "Operator"
// are portable. Boxes that LoadSettings fills even without a row, such as txtCompanyMarkup, are
// not listed here.
std::vector<std::pair<QLineEdit *, const char *>> frmSetup::textColumns() const
{
    return {{txtMarkupRate, "Markup"},
            {txtMrkupRate, "PMarkUp"},
            {txtOperator, "Operator"},
            {txtBRegHrsRate, "BeyondRegHrsMarkUp"},
            {txtBRegHrsOperator, "BeyondRegHrsMarkUpOperator"},
            {txtMarkUpLimit, "HighestMarkUpLimit"},
            {txtMarkUpLimitOperator, "HMarkUpLimitOperator"},
            {txtStatOperator, "MarkUpOperator"},
            {txtERPatient, "ERPatientMarkUp"},
            {txtEROperator, "ERPatientOperator"},
            {txtHoliday, "HolidayMarkUp"},
            {txtHolidayOperator, "HolidayOperator"}};
}

void frmSetup::connectSignals()
{
    // Bound to clicked and not to toggled, so a department is switched only by the operator's own
    // choice and not when code changes the button. The number i is captured by value because the
    // handler needs to know which button it was.
    for (int i = 1; i <= DepartmentButtons; ++i)
        ui::connect(optDepartment[size_t(i)], &QRadioButton::clicked, this, [this, i] { optDepartment_Click(i); });
    ui::connect(Command1, &QPushButton::clicked, this, &frmSetup::SaveSetup);
    ui::connect(imgSave, &QToolButton::clicked, this, &frmSetup::SaveSetup);
    ui::connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    // The rules follow the state, not the click: the load's changes run them as a click would.
    ui::connect(chkFilm, &QCheckBox::toggled, this, &frmSetup::chkFilm_Changed);
    // Each connection captures its own box, so the shared handler knows which one to leave ticked.
    for (QCheckBox *format : {chkFormatted, chkNarrative, chkSelectFormat})
        ui::connect(format, &QCheckBox::toggled, this, [this, format](bool on) { chkFormat_Changed(format, on); });
    // The same arrangement for the two ways of verifying a result.
    for (QCheckBox *verify : {chkThumbPrint, chkPassword})
        ui::connect(verify, &QCheckBox::toggled, this, [this, verify](bool on) { chkVerify_Changed(verify, on); });
    ui::connect(chkUnifiedSection, &QCheckBox::toggled, this, &frmSetup::chkUnifiedSection_Changed);
    ui::connect(chkByDepartment, &QCheckBox::toggled, this, &frmSetup::chkByDepartment_Changed);
    // The picture button follows the box directly. A quiet change of the box does not reach it,
    // which is why LoadSettings sets it by hand after restoring the built state.
    ui::connect(chkBGImage, &QCheckBox::toggled, cmdAddPicture, &QWidget::setEnabled);

    // Key filtering applies to a box only once it is installed here. A new operator box must also
    // be named in eventFilter, or it would be treated as a number box.
    for (QLineEdit *filtered : {txtStatOperator, txtOperator, txtMarkUpLimitOperator, txtHolidayOperator, txtEROperator,
                                txtBRegHrsOperator, txtMarkupRate, txtMrkupRate, txtMarkUpLimit, txtHoliday,
                                txtERPatient, txtBRegHrsRate, txtCompanyMarkup, txtFileNo})
        filtered->installEventFilter(this);
    connectOptionSignals();
}

// The operator boxes take only the four operators, the rate and counter boxes only digits and
// the point. Backspace and the keys that are no character (arrows, Tab) pass; Enter does not.
bool frmSetup::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        // The keys of the options page are offered first; a key taken there goes no further.
        if (optionKeyPressed(watched, static_cast<QKeyEvent *>(event)->key()))
            return true;
        const QString typed = static_cast<QKeyEvent *>(event)->text();
        // Enter arrives as a carriage return, which is not printable and has to be named to be
        // caught. Arrow keys have no text, and Backspace and Tab have unprintable text, so they
        // skip the filter. The empty test must come first because at(0) needs a character.
        if (!typed.isEmpty() && (typed.at(0).isPrint() || typed.at(0) == QLatin1Char('\r'))) {
            // A watched box that is not one of these six counts as a number box. Typing "7" in
            // txtOperator is swallowed, while the same key reaches txtHoliday.
            const bool isOperator = watched == txtStatOperator || watched == txtOperator || watched == txtMarkUpLimitOperator
                                    || watched == txtHolidayOperator || watched == txtEROperator
                                    || watched == txtBRegHrsOperator;
            // A result of 0 is taken as a refusal, and returning true swallows the key. Enter is
            // in neither list, so it ends here and does not go on to press a button of the dialog.
            if (ModFunc::FilterKeyInList(typed.at(0).unicode(), isOperator ? OperatorKeys : NumberKeys, true) == 0)
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmSetup::Form_Load()
{
    // Comes before everything else, so that a window shown again starts as it was built and not
    // with what the last showing left.
    m_built.restore();
    SSTab3->setCurrentIndex(0);
    // Out of view until a modality is chosen, its room kept: the window opens as large as the
    // choice makes it, and the buttons below stay where they are.
    QSizePolicy settings = SSTab1->sizePolicy();
    settings.setRetainSizeWhenHidden(true);
    SSTab1->setSizePolicy(settings);
    SSTab1->hide();
    Command1->hide();
    imgSave->hide();
    pctPreview->hide();
    m_picturePath.clear();
    // With no department noted, SaveSetup stops with a message. Only a click on a department fills
    // it, even though LoadSettings below already reads the current department's row.
    m_department.clear();
    LoadSettings();
    LoadFeatureGrid();
}

// Fills the department buttons and the settings pages for the current department. It runs when the
// window opens and again after each pick. The restore has to come first, because controls the row
// does not set keep what the restore gave them.
void frmSetup::LoadSettings()
{
    core::State &s = core::state();
    // A department without a setup row shows the start-up defaults, never the switches of the
    // department shown before it.
    m_departmentBuilt.restore();
    cmdAddPicture->setEnabled(chkBGImage->isChecked());   // its box was put back quietly
    ModFunc::LoadUserDepartments(true);
    const core::Department &d = s.department;
    // Codes are read from position 1 up to the first empty one, so a code standing after a gap
    // would not be shown.
    for (int i = 1; i <= DepartmentButtons; ++i) {
        const QString &revenue = d.UserRevenueIDs[size_t(i)];
        if (revenue.isEmpty())
            break;
        QRadioButton *button = optDepartment[size_t(i)];
        button->setText(revenue);
        button->setToolTip(d.UserDepartmentForms[size_t(i)]);
        // optDepartment_Click reads the code from this property, so it does not depend on the
        // caption.
        button->setProperty("tag", revenue);
        button->show();
    }
    if (d.CurrentSectionName.endsWith(QLatin1String("[Default Department]")))
        ui::msgBox(QStringLiteral("There is no department added to your account.\n"
                                  "Please Contact IT Department to add department.[UserManager]\n\n"
                                  "Default department activated."),
                   ui::Ok | ui::Information, QString::fromLatin1(errors::ErrorTitle));
    // The same department codes in the same order, up to the number of buttons in this frame.
    // SaveSetup stores the position, not the code.
    for (int i = 1; i <= ByModalityButtons; ++i) {
        const QString &revenue = d.UserRevenueIDs[size_t(i)];
        if (revenue.isEmpty())
            break;
        optByDepartment[size_t(i)]->setText(revenue);
        optByDepartment[size_t(i)]->setProperty("tag", revenue);
        optByDepartment[size_t(i)]->show();
    }
    SSTab1->setCurrentIndex(0);

    // SaveSetup later sends its write through m_loaded, so the record taken here must be of the
    // same department as the row read on the next line; both use CurrentRevenueID.
    m_loaded.load(core::db(), security::departmentSetupRecord(d.CurrentRevenueID));
    const db::Recordset rows = security::readDepartmentSetup(d.CurrentRevenueID);
    const bool found = !rows.empty();
    // Gives an empty text for every column when there is no row, so the lines after the main
    // branch can read columns without asking whether one was found.
    const auto column = [&](const char *name) { return found ? rows.text(0, QLatin1String(name)) : QString(); };
    // Names of columns whose value could not be read. They are gathered and logged in one entry
    // instead of stopping the load.
    QStringList unusable;
    // Declared outside the branch so that a department without a row shows 0 edits.
    qint16 shownResultEdit = 0;
    if (found) {
        for (const auto &[edit, name] : textColumns())
            edit->setText(column(name));
        for (const auto &[picker, name] : {std::pair{dtRegFrom, "BeyondRegHrsFrom"}, std::pair{dtRegTo, "BeyondRegHrsTo"}}) {
            const QString stored = column(name).trimmed();
            if (stored.isEmpty()) {
                // A time box cannot be empty, so an empty column shows the server's present time.
                // Text that can be read as a date gives its time part; anything else shows
                // midnight and is logged.
                picker->setTime(StoredProcs::GetServerDateTime().time());
            } else if (const auto when = rt::ToDate(stored)) {
                picker->setTime(when->time());
            } else {
                picker->setTime(QTime(0, 0));
                unusable << QLatin1String(name);
            }
        }
        for (const CheckColumn &c : checkColumns()) {
            const QString value = column(c.column);
            // An empty optional means the value could not be read, which is kept apart from a
            // plain "off".
            std::optional<bool> ticked = security::shownTicked(Shown(c.shown), value);
            // A guard is read again as Truth, whatever kind the table gives it, and an unreadable
            // value becomes ticked. So an unreadable LoginID shows ticked and is not logged, while
            // an unreadable Bonzi shows cleared and is logged.
            if (Guards.contains(QLatin1String(c.column)))
                ticked = security::shownTicked(Shown::Truth, value).value_or(true);
            else if (!ticked)
                unusable << QLatin1String(c.column);
            // A change raises toggled, so the rules between boxes run during the load. If both
            // MultipleFormat and SelectFormat are on in the row, SelectFormat comes later in the
            // table and its tick clears the other.
            c.box->setChecked(ticked.value_or(false));
        }
        const QString edits = column("ResultEdit").trimmed();
        // Starts at 0 for an empty column. Text that is no number, or a number beyond 16 bits such
        // as 70000, leaves it without a value; the box then shows 0 and the column is logged.
        std::optional<qint16> resultEdit = qint16(0);
        if (!edits.isEmpty()) {
            const auto number = rt::ToNumber(edits);
            resultEdit = number ? rt::TryCInt(*number) : std::nullopt;
        }
        if (!resultEdit)
            unusable << QStringLiteral("ResultEdit");
        shownResultEdit = resultEdit.value_or(0);
        // What the window reads is the department's settings again, all of them.
        security::SetupRow(rows, security::Unreadable::ReadsAsOff).load(s.setup);
        // Only "1" means pending; any other value, an empty one included, shows as draft.
        choose(column("CancelRequestByStatus") == QLatin1String("1") ? optCancelStatusPending : optCancelStatusDraft);
        // TAVEMO is recognised in any letter case. Any other text that is not empty means Siemens,
        // which is how the "URL" written by SaveSetup finds its way back to that button.
        const QString provider = column("PACSProvider").trimmed();
        // An empty kind is what a save with neither kind chosen wrote: it reads back as neither.
        choose(provider.compare(QLatin1String("TAVEMO"), Qt::CaseInsensitive) == 0 ? optTavemo
               : provider.isEmpty()                                               ? Option2
                                                                                  : optSiemens);
    } else {
        // The other mark-up boxes keep the built state put back at the top, as there is no row to
        // fill them from.
        txtMarkupRate->setText(QStringLiteral("0"));
    }
    if (!unusable.isEmpty())
        errors::log(QStringLiteral("Settings window"),
                    QStringLiteral("Department %1: these columns could not be read and are shown cleared: %2")
                        .arg(d.CurrentRevenueID, unusable.join(QStringLiteral(", "))));

    // From here on the lines run with or without a row; without one the column is empty and the
    // box is cleared.
    chkEnablePACS->setChecked(column("Pacs") == QLatin1String("1"));
    // Scheduling per exam is available only while additional nurse requests are off. It is set
    // after the table loop because it depends on the box loaded there.
    ChkSchedPerExam->setEnabled(!chkAddNurseRequests->isChecked());
    // A saved "Per Section" is "1": read as a switch, so that it reads back as it was saved.
    choose(security::shownTicked(Shown::Truth, column("FileNoSetup")).value_or(false) ? optPerSection : OptAll);
    // These boxes take the stored text even when it is empty, so without a row they are blank and
    // do not show the "0" some were built with.
    txtFileNo->setText(column("FileNumber"));
    txtCompanyMarkup->setText(column("CompanyMarkUp"));
    txtPrefix->setText(column("FileNoPrefix"));
    txtHMOFileNum->setText(column("HMOFileNum"));
    txtCashFileNum->setText(column("CashFileNum"));
    txtVelmoraFileNum->setText(column("VelmoraFileNum"));
    // Shows the number as it was understood, not the stored text.
    txtResultEdit->setText(QString::number(shownResultEdit));
    // Without a row the OPD rate is chosen. In a row that exists, a value other than 1, 2 or 3
    // chooses nothing here and leaves the buttons as restored.
    const QString cashBasis = found ? column("CashBasis") : QStringLiteral("2");
    if (cashBasis == QLatin1String("1"))
        choose(rbtnCashRate);
    else if (cashBasis == QLatin1String("2"))
        choose(rbtnOPDRate);
    else if (cashBasis == QLatin1String("3"))
        choose(rbtnSocRate);
    const QString company = column("company");
    // Rate H has no test of its own: it covers its stored "3" and also an empty or unknown value,
    // and so a department without a row. SaveSetup holds the reverse mapping.
    choose(company == QLatin1String("1")   ? rbtnCompanyEnabled
           : company == QLatin1String("2") ? rbtnCompanyDisabled
           : company == QLatin1String("4") ? rbtnSocialized
           : company == QLatin1String("5") ? optHmoRates
                                           : rbtnRateH);
    LoadOptions();
}

// Switches the whole program to the department clicked, not just this window. The department must
// be current before its setup is loaded, because both that call and LoadSettings go by
// CurrentRevenueID.
void frmSetup::optDepartment_Click(int index)
{
    StoredProcs::SetCurrentDepartment(optDepartment[size_t(index)]->property("tag").toString());
    StoredProcs::LoadDepartmentSetup(core::state().department.CurrentRevenueID);
    LoadSettings();
    // Set after the controls show the department, so that a save goes to the one on screen. It is
    // a copy, and SaveSetup uses it even if the current department changes elsewhere.
    m_department = core::state().department.CurrentRevenueID;
    SSTab1->show();
    imgSave->show();
    Command1->show();
}

// The stock card depends on Films. Disabling alone would keep an old tick, and SaveSetup writes
// disabled boxes too, so the tick is removed as well.
void frmSetup::chkFilm_Changed(bool ticked)
{
    chkFilmStockCard->setEnabled(ticked);
    if (!ticked)
        chkFilmStockCard->setChecked(false);
}

// Lets at most one of the three result formats stay ticked; none is allowed too.
void frmSetup::chkFormat_Changed(QCheckBox *box, bool ticked)
{
    // Also ends the chain: clearing another box below calls this method again with ticked false,
    // and that call returns at once.
    if (!ticked)
        return;
    for (QCheckBox *other : {chkFormatted, chkNarrative, chkSelectFormat})
        if (other != box)
            other->setChecked(false);
}

// Thumb print and password exclude each other, though both may be off. Clearing the other box
// calls this again with ticked false, which does nothing.
void frmSetup::chkVerify_Changed(QCheckBox *box, bool ticked)
{
    if (ticked)
        (box == chkThumbPrint ? chkPassword : chkThumbPrint)->setChecked(false);
}

// Unified sections and the choice by modality exclude each other; chkByDepartment_Changed holds
// the other half of the rule.
void frmSetup::chkUnifiedSection_Changed(bool ticked)
{
    if (!ticked)
        return;
    chkByDepartment->setChecked(false);
    // Called directly because setChecked raises no signal when the box was already clear, and the
    // frame must end up disabled in that case too. After a real change it runs twice with the same
    // result.
    chkByDepartment_Changed(false);
}

// The frame follows the box both ways, but only a tick clears the unified sections; unticking
// leaves them alone.
void frmSetup::chkByDepartment_Changed(bool ticked)
{
    fraByDepartment->setEnabled(ticked);
    if (ticked)
        chkUnifiedSection->setChecked(false);
}

// Checks what the write or a conversion in SaveSetup would fail on. It reports the first bad box,
// brings it into view and returns true; false means the save may go on.
bool frmSetup::inputRefused()
{
    const auto refuse = [this](QLineEdit *edit, const QString &text) {
        ui::msgBox(text, ui::Ok | ui::Exclamation);
        // Climbs from the box through its parents until it meets one that is a page of SSTab1, and
        // opens that page. Without this the focus would go to a box on a page out of sight.
        // Parents that are no page have an index below 0 and are passed over.
        for (QWidget *page = edit; page; page = page->parentWidget())
            if (SSTab1->indexOf(page) >= 0)
                SSTab1->setCurrentWidget(page);
        edit->setFocus();
        // Always true, so a caller can report and refuse in one return statement.
        return true;
    };
    // SaveSetup takes the value out of both conversions without testing again, so this check has
    // to stay ahead of it and use the same trimmed text.
    if (const auto edits = rt::ToNumber(txtResultEdit->text().trimmed()); !edits || !rt::TryCInt(*edits))
        return refuse(txtResultEdit,
                      QStringLiteral("No. of Result Edits: must be a whole number from -32768 to 32767."));
    // The write refuses a rate it cannot read; the key filter lets "1.2.3" or pasted text through.
    const std::pair<QLineEdit *, const char *> rates[] = {
        {txtMarkupRate, "STAT Mark-up"},          {txtMrkupRate, "Portable Mark-up"},
        {txtMarkUpLimit, "Mark-up Limit"},        {txtHoliday, "Holiday Mark-up"},
        {txtERPatient, "ER Mark-up"},             {txtBRegHrsRate, "Beyond Regular Hours Mark-up"},
        {txtCompanyMarkup, "Company Markup & Settings"},
    };
    // An empty rate is accepted and written as empty. The message names the frame's caption
    // because the boxes share the label "Rate".
    for (const auto &[edit, frame] : rates)
        if (!edit->text().trimmed().isEmpty() && !rt::ToNumber(edit->text().trimmed()))
            return refuse(edit, QStringLiteral("The rate of \"%1\" must be a number.").arg(QLatin1String(frame)));
    return false;
}

// The record is read again from the row only once it is written: a failed write leaves the
// program on the switches that are in the database.
void frmSetup::SaveSetup()
{
    // m_department is empty until a department is clicked in this showing, so the row LoadSettings
    // reads when the window opens cannot be saved by accident.
    if (m_department.isEmpty()) {
        ui::msgBox(QStringLiteral("Please select a modality first."), ui::Ok | ui::Information,
                   QString::fromLatin1(errors::ErrorTitle));
        return;
    }
    // The input is checked before the user is, so a typing mistake is reported without first going
    // through the approval.
    if (inputRefused())
        return;
    // Without approval the save ends with nothing written. The employee code used for the write
    // comes from this object, so it has to last until the write is done.
    const security::ActingUser acting;
    if (!acting.approved())
        return;

    security::SetupValues values;
    // Column names are the keys, taken from the same table as the load. Disabled boxes are written
    // too, with whatever state they show.
    for (const CheckColumn &c : checkColumns())
        values.insert(QLatin1String(c.column), flagText(c.box->isChecked()));
    // Neither status chosen: the one the department has stays.
    const QString cancelStatus = optCancelStatusDraft->isChecked()     ? QStringLiteral("2")
                                 : optCancelStatusPending->isChecked() ? QStringLiteral("1")
                                                                       : core::state().setup.SetupCancelRequestByStatus;

    for (const auto &[edit, name] : textColumns())
        values.insert(QLatin1String(name), edit->text());
    values.insert(QStringLiteral("Pacs"), flagText(chkEnablePACS->isChecked()));
    // Three outcomes: "1" per section, "0" for all sections, and empty when neither is chosen.
    // LoadSettings reads an empty one back as all sections.
    values.insert(QStringLiteral("FileNoSetup"), optPerSection->isChecked() ? QStringLiteral("1")
                                                 : OptAll->isChecked()      ? QStringLiteral("0")
                                                                            : QString());
    // The OPD rate is the fallback, so with no button chosen "2" is written, the same basis
    // LoadSettings shows for a department without a row.
    values.insert(QStringLiteral("CashBasis"), rbtnCashRate->isChecked()  ? QStringLiteral("1")
                                               : rbtnSocRate->isChecked() ? QStringLiteral("3")
                                                                          : QStringLiteral("2"));
    // The reverse of the mapping in LoadSettings: Socialized is written as "4" and read back as
    // "4". Disabled takes the last place, so "2" is also written when none of the five is chosen.
    values.insert(QStringLiteral("company"), rbtnCompanyEnabled->isChecked() ? QStringLiteral("1")
                                             : rbtnRateH->isChecked()        ? QStringLiteral("3")
                                             : rbtnSocialized->isChecked()   ? QStringLiteral("4")
                                             : optHmoRates->isChecked()      ? QStringLiteral("5")
                                                                             : QStringLiteral("2"));
    values.insert(QStringLiteral("CompanyMarkUp"), txtCompanyMarkup->text());
    values.insert(QStringLiteral("FileNumber"), txtFileNo->text());
    values.insert(QStringLiteral("FileNoPrefix"), txtPrefix->text());
    values.insert(QStringLiteral("BeyondRegHrsFrom"), dtRegFrom->time().toString(TimeForm));
    values.insert(QStringLiteral("BeyondRegHrsTo"), dtRegTo->time().toString(TimeForm));
    values.insert(QStringLiteral("HMOFileNum"), txtHMOFileNum->text());
    values.insert(QStringLiteral("CashFileNum"), txtCashFileNum->text());
    values.insert(QStringLiteral("VelmoraFileNum"), txtVelmoraFileNum->text());
    // Both conversions are taken without a test because inputRefused has already stopped text they
    // cannot handle. The number is written, not the text, so spaces around it are lost.
    values.insert(QStringLiteral("ResultEdit"),
                  QString::number(*rt::TryCInt(*rt::ToNumber(txtResultEdit->text().trimmed()))));
    values.insert(QStringLiteral("CancelRequestByStatus"), cancelStatus);
    // Siemens is stored as "URL", not by its caption. LoadSettings depends on this text being
    // neither empty nor TAVEMO.
    values.insert(QStringLiteral("PACSProvider"), optTavemo->isChecked()    ? QStringLiteral("TAVEMO")
                                                  : optSiemens->isChecked() ? QStringLiteral("URL")
                                                                            : QString());

    const QString &department = m_department;
    // The write is handed over as a function for the record loaded with this department to carry
    // out, along with the employee code and the department form. The unified sections and zero on
    // hand switches are passed on their own as well as inside the values.
    m_loaded.save(core::db(), {acting.employeeCode(), core::state().department.CurrentDepartmentForm}, [&] {
        security::writeDepartmentSetup(core::db(), department,
                                       security::setupWriteArguments(department, acting.employeeCode(), values),
                                       chkUnifiedSection->isChecked(), chkAllowZeroOnHand->isChecked());
    });
    // The record is the row as written, every setting of it.
    security::reloadDepartmentSetup(department);

    // This choice is a setting of the program and not a column of the row. It is stored as the
    // button's position, 1 for the first, and with no button chosen the earlier setting stays as
    // it is.
    for (int i = 1; i <= ByModalityButtons; ++i)
        if (optByDepartment[size_t(i)]->isChecked())
            settings::SaveSetting(QStringLiteral("RURUVORIRUZERAD"), QStringLiteral("LOGINSETTINGS"),
                                  QStringLiteral("RadiologyDepartment"), QString::number(i));
    // The user's rights are loaded again after the save, before the operator is told that it
    // succeeded.
    ModFunc::LoadUserRights();
    ui::msgBox(QStringLiteral("Record has been successfully saved. Press OK to continue."), ui::Ok);
}
