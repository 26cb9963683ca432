/*
 * Lets the user filter, list, open, release, e-mail and print patients' requests. The constructor
 * builds the widgets once; Form_Load resets and fills them at every opening from core::state() and
 * the stored choices. Search turns the widgets into a WorklistQuery, fills grdRequest, colours the
 * lines and then sorts them, while blnQryOngoing refuses a second run. Commands on a line read its
 * cells by worklist::Col and make its section the current department first. Panel choices reach
 * the search and the colours through cmdOKSettings_Click, which stores them, and regSettings,
 * which reads them back. Timer1 polls for ward requests and Timer2 flashes their button.
 */
#include "worklists/frmStatusPatientList.h"

#include "core/DepartmentSwitch.h"
#include "core/ResultState.h"
#include "core/ServerClock.h"
#include "core/SessionDoctor.h"
#include "core/State.h"
#include "core/UserDepartments.h"
#include "core/clsFunction.h"
#include "core/clsLoadExam.h"
#include "core/modMouseWheelHook.h"
#include "lookups/clsRadiologist.h"
#include "platform/components/Components.h"
#include "platform/errors/DiagnosticLog.h"
#include "platform/errors/ErrorReport.h"
#include "platform/types/Convert.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridWheel.h"
#include "platform/ui/Guard.h"
#include "platform/ui/InputBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MouseWheelHook.h"
#include "platform/ui/OverlayPanel.h"
#include "platform/ui/TextEntry.h"
#include "platform/ui/TypedNames.h"
#include "reports/ReportLauncher.h"
#include "results/email/ResultEmail.h"
#include "results/entry/frmResultEntry.h"
#include "security/DepartmentSetup.h"
#include "security/ColorScheme.h"
#include "shell/InterfaceUtilities.h"
#include "sources/frmNursingRequest.h"
#include "worklists/WorklistActions.h"
#include "worklists/WorklistSearch.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString Title = QStringLiteral("Vezarorizi Ruzader Azaduz");
// Serves both the date pickers and the text in which the start date is stored. Form_Load reads
// that text back through rt::ToDate, so another form here also changes what is written to the
// store.
const QString DateForm = QStringLiteral("MM/dd/yyyy");
const QString PreviousFilesSuffix = QStringLiteral("(with access to previous files)");

// Takes colours as the unsigned numbers that the preferences and the worklist constants use; the
// cast fits them to the signed parameter of security::toColor. swatchColour makes the opposite
// trip, so the two must stay a pair.
QColor colour(quint32 bgr)
{
    return security::toColor(qint32(bgr));
}

// QWidget::font() gives a read-only font, so a copy is changed and set back. Family and size stay
// as they were.
void setBold(QWidget *widget, bool bold)
{
    QFont font = widget->font();
    font.setBold(bold);
    widget->setFont(font);
}

// The swatch's palette is the only place where a colour picked in the panel waits until the panel
// is closed. The Window role is used because the swatches fill their background with it, and
// swatchColour reads the same role back.
void setSwatch(QLabel *swatch, quint32 bgr)
{
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, colour(bgr));
    swatch->setPalette(palette);
}

quint32 swatchColour(const QLabel *swatch)
{
    return quint32(security::fromColor(swatch->palette().color(QPalette::Window)));
}

} // namespace

// The order matters: connectSignals needs the pointers that buildUi sets, and m_built is captured
// once both are done.
frmStatusPatientList::frmStatusPatientList(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmStatusPatientList"));
    setWindowTitle(QStringLiteral("Patients Requests Monitoring "));
    buildUi();
    connectSignals();
    // The result tells cmdSelectPatient_Click whether a window really opened, which decides
    // whether the line is marked as held. The window is also kept in openedResultWindow, where
    // ReleaseSelectedResult looks for it.
    openResultWindow = [this](const results::ResultLine &line) {
        frmResultEntry *opened = results::openResultEntry(line);
        openedResultWindow = opened;
        return opened != nullptr;
    };
    // Captured after the defaults of buildUi are in place, such as the tick in optPending.
    // Form_Load begins by restoring it, so code added to the constructor below this call would not
    // be part of what is captured.
    m_built.capture(*this);
}

// Builds the widgets in the order in which later steps need them: filters, grid and commands, then
// the settings panel, and last the event filters, which use pointers from all of these.
void frmStatusPatientList::buildUi()
{
    auto *layout = new QVBoxLayout(this);
    auto *menu = new QMenuBar(this);
    mnuPrintGrid = menu->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("Print Grid"));
    mnuPrintGrid->setObjectName(QStringLiteral("mnuPrintGrid"));
    layout->setMenuBar(menu);
    layout->addWidget(buildFilters());

    auto *body = new QHBoxLayout;
    grdRequest = new FlexGrid(this);
    grdRequest->setObjectName(QStringLiteral("grdRequest"));
    grdRequest->setCols(worklist::Col::Count);
    grdRequest->setFixedCols(0);
    // Row 0 holds the column headers and lines start at row 1. An empty list therefore has Rows()
    // equal to 1, and the handlers treat row 0 as no line.
    grdRequest->setRows(1);
    body->addWidget(grdRequest, 1);
    body->addWidget(buildCommands());
    layout->addLayout(body, 1);

    // Neither timer starts here. regSettings starts Timer1 when the pending-request box is ticked,
    // and Timer1_Timer starts Timer2 when it finds requests waiting.
    Timer1 = new QTimer(this);
    Timer2 = new QTimer(this);
    Timer1->setInterval(1000);
    Timer2->setInterval(1000);

    // Must run before the event filters below are installed: optOrderByFieldName, lblEmailColor
    // and lblImageAvailColor are made in the panel and have no widget until then.
    buildSettingsPanel();

    // The search boxes' keys, focus colours and the labels that move the focus.
    for (QLineEdit *edit : {txtSearch, txtHospNum, txtResidentID, txtResident, txtAccession, txtExams, txtReportBody,
                            txtSearchRadID, txtSearchRadiologistName, txtSearchRadID2, txtSearchRadiologistName2})
        edit->installEventFilter(this);
    // The patient's name typed for the search (found in either form of its apostrophe) and the
    // doctors' names the picks bring.
    for (QLineEdit *name : {txtSearch, txtResident, txtSearchRadiologistName, txtSearchRadiologistName2})
        ui::keepsTypedName(*name);
    // Goes through the whole of Label4, so each of its indexes must have been given a label in
    // buildFilters; an index added without one would be used here with no widget behind it.
    for (QLabel *label : Label4)
        label->installEventFilter(this);
    dtSearchStartDate->installEventFilter(this);
    for (QRadioButton *option : optOrderByFieldName)
        option->installEventFilter(this);
    lblEmailColor->installEventFilter(this);
    lblImageAvailColor->installEventFilter(this);
}

// The small builders below store the new widget in its member and also return it, so one line both
// creates a field and places it in the grid. The numbers after the widget are row, column and,
// where given, row span and column span.
QWidget *frmStatusPatientList::buildFilters()
{
    auto *panel = new QWidget(this);
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    const auto label = [this](int index, const char *caption) {
        Label4[index] = new QLabel(QLatin1String(caption), this);
        Label4[index]->setObjectName(QStringLiteral("Label4_%1").arg(index));
        return Label4[index];
    };
    const auto box = [this](QLineEdit *&edit, const char *name, bool readOnly = false) {
        edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(readOnly);
        return edit;
    };
    // QDialog lets a focused or neighbouring push button take the Enter key unless auto-default is
    // off. With it off for the filter buttons, Enter in a search box goes to the default button,
    // cmdSearchPatients.
    const auto button = [](QPushButton *&b, const char *name, const QString &caption, QWidget *parent) {
        b = new QPushButton(caption, parent);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    const auto check = [](QCheckBox *&b, const char *name, const QString &caption, QWidget *parent) {
        b = new QCheckBox(caption, parent);
        b->setObjectName(QLatin1String(name));
        return b;
    };

    // Hidden and not placed in the grid, but still created, because buildUi installs an event
    // filter on each element of Label4.
    label(LblAccession1, "&Accession")->setVisible(false);
    grid->addWidget(label(LblPatient, "&Patient Name:"), 0, 0);
    grid->addWidget(box(txtSearch, "txtSearch"), 0, 1, 1, 2);
    grid->addWidget(label(LblHospNum, "Hosp&Num:"), 0, 3);
    grid->addWidget(box(txtHospNum, "txtHospNum"), 0, 4);
    grid->addWidget(label(LblAccession, "&Accession"), 0, 5);
    grid->addWidget(box(txtAccession, "txtAccession"), 0, 6);
    grid->addWidget(label(LblRadiologist, "&Radiologist:"), 1, 0);
    grid->addWidget(box(txtSearchRadID, "txtSearchRadID"), 1, 1);
    // Read-only because the name comes from a doctor look-up. eventFilter tests the same property
    // and leaves such boxes without selection or highlight when they get the focus.
    grid->addWidget(box(txtSearchRadiologistName, "txtSearchRadiologistName", true), 1, 2);
    grid->addWidget(button(cmdSearchDoctor, "cmdSearchDoctor", QStringLiteral("..."), this), 1, 3);
    grid->addWidget(label(LblCoRadiologist, "&Co-Radiologist:"), 1, 4);
    grid->addWidget(box(txtSearchRadID2, "txtSearchRadID2"), 1, 5);
    grid->addWidget(box(txtSearchRadiologistName2, "txtSearchRadiologistName2", true), 1, 6);
    grid->addWidget(button(cmdSearchDoctor3, "cmdSearchDoctor3", QStringLiteral("..."), this), 1, 7);
    grid->addWidget(label(LblResident, "Resi&dent:"), 2, 0);
    grid->addWidget(box(txtResidentID, "txtResidentID"), 2, 1);
    grid->addWidget(box(txtResident, "txtResident", true), 2, 2);
    grid->addWidget(button(cmdSearchDoctor2, "cmdSearchDoctor2", QStringLiteral("..."), this), 2, 3);
    grid->addWidget(label(LblExams, "Exams:"), 2, 4);
    grid->addWidget(box(txtExams, "txtExams"), 2, 5);
    grid->addWidget(check(chkExamCode, "chkExamCode", QStringLiteral("(byCode)"), this), 2, 6);
    Label6 = new QLabel(QStringLiteral("Report Body"), this);
    grid->addWidget(Label6, 3, 0);
    grid->addWidget(box(txtReportBody, "txtReportBody"), 3, 1, 1, 2);
    grid->addWidget(label(LblShowBy, "Show by:"), 3, 3);
    Frame4 = new QFrame(this);
    auto *grouping = new QHBoxLayout(Frame4);
    grouping->setContentsMargins(0, 0, 0, 0);
    grouping->addWidget(check(chkStatExams, "chkStatExams", QStringLiteral("Stat/Special"), Frame4));
    grouping->addWidget(check(chkRoutine, "chkRoutine", QStringLiteral("Routine/Regular"), Frame4));
    grid->addWidget(Frame4, 3, 4, 1, 2);
    auto *marks = new QHBoxLayout;
    marks->addWidget(check(chkPEME, "chkPEME", QStringLiteral("PEME Px"), this));
    marks->addWidget(check(chkForEmail, "chkForEmail", QStringLiteral("For Email"), this));
    marks->addWidget(check(chkMyPatient, "chkMyPatient", QStringLiteral("MyPatients"), this));
    grid->addLayout(marks, 3, 6, 1, 2);

    // The date frame.
    Frame5 = new QFrame(this);
    Frame5->setFrameShape(QFrame::StyledPanel);
    auto *dates = new QHBoxLayout(Frame5);
    Label9 = new QLabel(QStringLiteral("Exam Date Range:"), Frame5);
    dates->addWidget(Label9);
    fraDates = new QFrame(Frame5);
    fraDates->setToolTip(QStringLiteral("Select Date Range"));
    auto *range = new QHBoxLayout(fraDates);
    range->setContentsMargins(0, 0, 0, 0);
    dtSearchStartDate = new QDateEdit(fraDates);
    dtSearchEndDate = new QDateEdit(fraDates);
    for (QDateEdit *picker : {dtSearchStartDate, dtSearchEndDate}) {
        picker->setDisplayFormat(DateForm);
        picker->setCalendarPopup(true);
        range->addWidget(picker);
    }
    dtSearchStartDate->setObjectName(QStringLiteral("dtSearchStartDate"));
    dtSearchEndDate->setObjectName(QStringLiteral("dtSearchEndDate"));
    range->addWidget(button(CmdToday, "CmdToday", QStringLiteral("&Today"), fraDates));
    range->addWidget(button(cmdYesterday, "cmdYesterday", QStringLiteral("&Yesterday"), fraDates));
    dates->addWidget(fraDates);
    dates->addWidget(check(chkAllDates, "chkAllDates", QStringLiteral("All &Date"), Frame5));
    grid->addWidget(Frame5, 4, 0, 1, 4);

    // The status frame.
    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::StyledPanel);
    auto *states = new QHBoxLayout(Frame1);
    fraExams = new QFrame(Frame1);
    auto *six = new QHBoxLayout(fraExams);
    six->setContentsMargins(0, 0, 0, 0);
    six->addWidget(check(optPending, "optPending", QStringLiteral("Pending Requests"), fraExams));
    six->addWidget(check(optDrafts, "optDrafts", QStringLiteral("Draft Requests"), fraExams));
    six->addWidget(check(optVerified, "optVerified", QStringLiteral("Verified Results"), fraExams));
    six->addWidget(check(optCancelled, "optCancelled", QStringLiteral("Cancelled Request"), fraExams));
    six->addWidget(check(optReleased, "optReleased", QStringLiteral("Released"), fraExams));
    six->addWidget(check(optOngoingExam, "optOngoingExam", QStringLiteral("Ongoing Exam"), fraExams));
    Shape4 = new QFrame(fraExams);
    Shape4->setFixedSize(14, 14);
    Shape4->setAutoFillBackground(true);
    // The sample beside the status boxes takes its colour from worklist::stateLook for status
    // "Ex", the one cmdSelectPatient_Click refuses as ongoing. With no look for that status, the
    // label keeps its ordinary window colour.
    QPalette sample = Shape4->palette();
    if (const auto look = worklist::stateLook(QStringLiteral("Ex")))
        sample.setColor(QPalette::Window, colour(look->colour));
    Shape4->setPalette(sample);
    six->addWidget(Shape4);
    optPending->setChecked(true);
    states->addWidget(fraExams);
    states->addWidget(check(chkAllExams, "chkAllExams", QStringLiteral("All &Exam Status"), Frame1));
    // A row of its own below the dates: side by side they made the window wider than a
    // workstation's screen.
    grid->addWidget(Frame1, 5, 0, 1, 8);

    // The section strip: filled from the user's departments at each load.
    picDept = new QFrame(this);
    auto *sections = new QHBoxLayout(picDept);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->addWidget(label(LblModality, "Modality Code"));
    // Slot 0 is a null pointer, so that box i matches UserRevenueIDs[i], which is read from 1. The
    // vector ends with 12 elements for 11 boxes; each loop over it must start at 1.
    chkRevenues.push_back(nullptr);
    for (int i = 1; i <= 11; ++i) {
        auto *b = new QCheckBox(picDept);
        b->setObjectName(QStringLiteral("chkRevenues%1").arg(i));
        b->setVisible(false);
        sections->addWidget(b);
        chkRevenues.push_back(b);
    }
    sections->addStretch();
    grid->addWidget(picDept, 6, 0, 1, 8);

    for (QLineEdit *code : {txtSearchRadID, txtSearchRadID2, txtResidentID})
        code->setToolTip(QStringLiteral("Type a doctor code, or press \"...\" for the list of doctors"));
    txtSearch->setToolTip(QStringLiteral("Last name, first name; or a number"));
    txtExams->setToolTip(QStringLiteral("Exam codes separated by commas with (byCode), else part of the exam name"));
    return panel;
}

// The commands sit together in Frame2 so that Search can disable them in one step. The loading and
// new-request buttons are children of the side panel instead, so they are not greyed with the
// commands.
QWidget *frmStatusPatientList::buildCommands()
{
    auto *side = new QWidget(this);
    auto *column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    Frame2 = new QFrame(side);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto *commands = new QVBoxLayout(Frame2);
    const auto button = [](QPushButton *&b, const char *name, const QString &caption, QWidget *parent) {
        b = new QPushButton(caption, parent);
        b->setObjectName(QLatin1String(name));
        // Here auto-default is on: a command that has the focus answers Enter itself, and
        // otherwise Enter goes to cmdSearchPatients, the default button.
        b->setAutoDefault(true);
        return b;
    };
    commands->addWidget(button(cmdSearchPatients, "cmdSearchPatients", QStringLiteral("Search (F5)"), Frame2));
    commands->addWidget(button(cmdSelectPatient, "cmdSelectPatient", QStringLiteral("S&elect"), Frame2));
    commands->addWidget(button(cmdESend, "cmdESend", QStringLiteral("Email"), Frame2));
    commands->addWidget(button(cmdPrintGrid, "cmdPrintGrid", QStringLiteral("Print List"), Frame2));
    commands->addWidget(button(cmdSettings, "cmdSettings", QStringLiteral("Settings"), Frame2));
    commands->addWidget(button(cmdCancel, "cmdCancel", QStringLiteral("&Close [esc]"), Frame2));
    commands->addStretch();
    cmdSearchPatients->setDefault(true);
    cmdSelectPatient->setToolTip(QStringLiteral("Open the selected line for result entry (F6)"));
    column->addWidget(Frame2, 1);
    cmdStop = new QPushButton(QStringLiteral("Loading... "), side);
    cmdStop->setObjectName(QStringLiteral("cmdStop"));
    cmdStop->setAutoDefault(false);
    cmdStop->setVisible(false);
    column->addWidget(cmdStop);
    cmdResultEntryPR = new QPushButton(QStringLiteral("New Request(s) Found"), side);
    cmdResultEntryPR->setObjectName(QStringLiteral("cmdResultEntryPR"));
    cmdResultEntryPR->setAutoDefault(false);
    // Lets the Button colour of the palette fill the widget's background. Timer2_Timer flashes the
    // button by changing that colour.
    cmdResultEntryPR->setAutoFillBackground(true);
    cmdResultEntryPR->setVisible(false);
    column->addWidget(cmdResultEntryPR);
    // The loading and new-request buttons come and go under the commands: their place is kept,
    // so that the commands stand where they stood when one shows.
    for (QWidget *coming : {static_cast<QWidget *>(cmdStop), static_cast<QWidget *>(cmdResultEntryPR)}) {
        QSizePolicy policy = coming->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        coming->setSizePolicy(policy);
    }
    return side;
}

// The panel is a child of the window but is in none of its layouts, so it floats over the list.
// fitSettingsPanel gives it size and place, and the filled background keeps the widgets beneath
// from showing through.
void frmStatusPatientList::buildSettingsPanel()
{
    fraMonitoringSettings = new QFrame(this);
    fraMonitoringSettings->setObjectName(QStringLiteral("fraMonitoringSettings"));
    fraMonitoringSettings->setFrameShape(QFrame::Box);
    fraMonitoringSettings->setAutoFillBackground(true);
    // The title and "x" stay in view; the rest scrolls when the window is shorter than the panel.
    auto *outer = new QVBoxLayout(fraMonitoringSettings);
    auto *header = new QHBoxLayout;
    // Has to stay the first item of the outer layout: fitSettingsPanel takes itemAt(0) as the
    // header when it works out the height of the panel.
    outer->addLayout(header);
    scrMonitoringSettings = new QScrollArea(fraMonitoringSettings);
    scrMonitoringSettings->setObjectName(QStringLiteral("scrMonitoringSettings"));
    scrMonitoringSettings->setFrameShape(QFrame::NoFrame);
    scrMonitoringSettings->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scrMonitoringSettings->setWidgetResizable(true);
    outer->addWidget(scrMonitoringSettings, 1);
    auto *body = new QWidget;
    auto *layout = new QGridLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto check = [body](QCheckBox *&b, const char *name, const QString &caption) {
        b = new QCheckBox(caption, body);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    const auto swatch = [body](QLabel *&l, const char *name) {
        l = new QLabel(body);
        l->setObjectName(QLatin1String(name));
        l->setAutoFillBackground(true);
        l->setFixedSize(40, 16);
        l->setFrameShape(QFrame::Box);
        return l;
    };
    // Radio buttons exclude each other among those with the same parent. The parent passed here
    // therefore forms the group: Frame9 for the limit, Frame6 for the field and direction for the
    // order. Sharing one frame would leave a single choice for all three.
    const auto option = [](QRadioButton *&b, const char *name, const QString &caption, QWidget *parent) {
        b = new QRadioButton(caption, parent);
        b->setObjectName(QLatin1String(name));
        return b;
    };

    auto *title = new QLabel(QStringLiteral("         Monitoring List Settings and Preferences"), fraMonitoringSettings);
    header->addWidget(title, 1);
    cmdOKSettings = new QPushButton(QStringLiteral("x"), fraMonitoringSettings);
    cmdOKSettings->setObjectName(QStringLiteral("cmdOKSettings"));
    cmdOKSettings->setAutoDefault(false);
    header->addWidget(cmdOKSettings);
    layout->addWidget(check(chkPatientListAutoSearch, "chkPatientListAutoSearch",
                            QStringLiteral("Enable auto search and refresh")), 1, 0, 1, 4);
    layout->addWidget(check(chkEmail, "chkEmail", QStringLiteral("Enable Email Color Coding")), 2, 0);
    layout->addWidget(swatch(lblEmailColor, "lblEmailColor"), 2, 1);
    layout->addWidget(new QLabel(QStringLiteral("- Color"), body), 2, 2);
    layout->addWidget(check(chkImageAvail, "chkImageAvail", QStringLiteral("With Image Color")), 3, 0);
    layout->addWidget(swatch(lblImageAvailColor, "lblImageAvailColor"), 3, 1);
    layout->addWidget(new QLabel(QStringLiteral("- Color"), body), 3, 2);

    auto *fraColumn = new QFrame(body);
    fraColumn->setFrameShape(QFrame::StyledPanel);
    fraColumn->setToolTip(QStringLiteral("Show columns - LIST"));
    auto *columns = new QGridLayout(fraColumn);
    columns->addWidget(new QLabel(QStringLiteral("Show columns - LIST"), fraColumn), 0, 0, 1, 3);
    // Three boxes to a row below the caption in row 0. Box 4, for example, goes to row 1 + 4 / 3 =
    // 2 and column 4 % 3 = 1. The index is also the worklist::Column that LoadColumnCheckBoxes and
    // SaveColumnSettings use.
    for (int i = 0; i < worklist::ColumnCount; ++i) {
        const worklist::ColumnChoice &choice = worklist::columnChoice(worklist::Column(i));
        columnBoxes[i] = new QCheckBox(QLatin1String(choice.caption), fraColumn);
        columnBoxes[i]->setObjectName(QLatin1String(choice.box));
        columns->addWidget(columnBoxes[i], 1 + i / 3, i % 3);
    }
    layout->addWidget(fraColumn, 4, 0, 1, 4);

    auto *Frame9 = new QFrame(body);
    Frame9->setFrameShape(QFrame::StyledPanel);
    auto *limit = new QHBoxLayout(Frame9);
    limit->addWidget(new QLabel(QStringLiteral("Number of Result"), Frame9));
    // The member names do not follow the captions: mnuTop100 reads "Top 50" and mnuTop200 reads
    // "Top 100". cmdOKSettings_Click stores the three choices as "A", "B" and "C", in this order.
    limit->addWidget(option(mnuSelectAll, "mnuSelectAll", QStringLiteral("ALL"), Frame9));
    limit->addWidget(option(mnuTop100, "mnuTop100", QStringLiteral("Top 50"), Frame9));
    limit->addWidget(option(mnuTop200, "mnuTop200", QStringLiteral("Top 100"), Frame9));
    layout->addWidget(Frame9, 5, 0, 1, 4);

    auto *Frame8 = new QFrame(body);
    Frame8->setFrameShape(QFrame::StyledPanel);
    auto *order = new QGridLayout(Frame8);
    order->addWidget(new QLabel(QStringLiteral("Order By - LIST"), Frame8), 0, 0, 1, 2);
    auto *Frame6 = new QFrame(Frame8);
    auto *fields = new QVBoxLayout(Frame6);
    fields->addWidget(option(optOrderByFieldName[0], "optOrderByFieldName0", QStringLiteral(" Transdate "), Frame6));
    fields->addWidget(option(optOrderByFieldName[1], "optOrderByFieldName1",
                             QStringLiteral(" Lastname, FirstName, Middlename "), Frame6));
    for (QRadioButton *b : optOrderByFieldName)
        b->setToolTip(QStringLiteral("Edit caption Proper field name"));
    order->addWidget(Frame6, 1, 0);
    auto *direction = new QFrame(Frame8);
    auto *directions = new QVBoxLayout(direction);
    directions->addWidget(option(optOrderBy[0], "optOrderBy0", QStringLiteral("Ascending"), direction));
    directions->addWidget(option(optOrderBy[1], "optOrderBy1", QStringLiteral("Descending"), direction));
    order->addWidget(direction, 1, 1);
    layout->addWidget(Frame8, 6, 0, 1, 4);

    auto *Frame7 = new QFrame(body);
    Frame7->setFrameShape(QFrame::StyledPanel);
    auto *fieldsShown = new QGridLayout(Frame7);
    fieldsShown->addWidget(new QLabel(QStringLiteral("Show Search Fields"), Frame7), 0, 0, 1, 2);
    // Three arrays read in step: entry i of each belongs to the same box. The loop runs by the
    // length of the first, so names and captions need an entry for every box added to it. Box 3,
    // mnuGrouping, lands in row 2, column 1.
    QCheckBox **shown[] = {&mnuHospNum, &mnuResidentDoctor, &mnuAccession, &mnuGrouping,
                           &CheckByExam, &CheckByInterpretation, &checkBoxPendingReq};
    const char *names[] = {"mnuHospNum", "mnuResidentDoctor", "mnuAccession", "mnuGrouping",
                           "CheckByExam", "CheckByInterpretation", "checkBoxPendingReq"};
    const char *captions[] = {"Hosp Num", "Resident", "Accession", "Exam Grouping by",
                              "by Exam", "Interpretation", "Pending Req"};
    for (int i = 0; i < int(std::size(shown)); ++i) {
        *shown[i] = new QCheckBox(QLatin1String(captions[i]), Frame7);
        (*shown[i])->setObjectName(QLatin1String(names[i]));
        fieldsShown->addWidget(*shown[i], 1 + i / 2, i % 2);
    }
    layout->addWidget(Frame7, 7, 0, 1, 4);
    // Called once the body has its layout, as QScrollArea requires. The body was created without a
    // parent because the scroll area takes ownership of it here.
    scrMonitoringSettings->setWidget(body);

    fraMonitoringSettings->adjustSize();
    fraMonitoringSettings->setVisible(false);
}

// Connected once for the life of the window, not at each load, so a slot does not run twice after
// the window has been opened again.
void frmStatusPatientList::connectSignals()
{
    ui::connect(cmdSearchPatients, &QPushButton::clicked, this, &frmStatusPatientList::Search);
    ui::connect(cmdCancel, &QPushButton::clicked, this, &frmStatusPatientList::cmdCancel_Click);
    ui::connect(cmdResultEntryPR, &QPushButton::clicked, this, &frmStatusPatientList::cmdResultEntryPR_Click);
    ui::connect(cmdSelectPatient, &QPushButton::clicked, this, &frmStatusPatientList::cmdSelectPatient_Click);
    ui::connect(cmdESend, &QPushButton::clicked, this, &frmStatusPatientList::cmdESend_Click);
    ui::connect(cmdPrintGrid, &QPushButton::clicked, this, &frmStatusPatientList::mnuPrintGrid_Click);
    ui::connect(mnuPrintGrid, &QAction::triggered, this, &frmStatusPatientList::mnuPrintGrid_Click);
    ui::connect(cmdSettings, &QPushButton::clicked, this, &frmStatusPatientList::cmdSettings_Click);
    ui::connect(cmdOKSettings, &QPushButton::clicked, this, &frmStatusPatientList::cmdOKSettings_Click);
    ui::connect(cmdSearchDoctor, &QPushButton::clicked, this, &frmStatusPatientList::cmdSearchDoctor_Click);
    ui::connect(cmdSearchDoctor2, &QPushButton::clicked, this, &frmStatusPatientList::cmdSearchDoctor2_Click);
    ui::connect(cmdSearchDoctor3, &QPushButton::clicked, this, &frmStatusPatientList::cmdSearchDoctor3_Click);
    ui::connect(CmdToday, &QPushButton::clicked, this, &frmStatusPatientList::CmdToday_Click);
    ui::connect(cmdYesterday, &QPushButton::clicked, this, &frmStatusPatientList::cmdYesterday_Click);
    // The old check boxes ran their Click on every change of value, also one the program made.
    ui::connect(chkAllDates, &QCheckBox::toggled, this, &frmStatusPatientList::chkAllDates_Click);
    // A box emits toggled only when its value changes. Setting the stored value in Form_Load can
    // thus run chkMyPatient_Click or chkExamCode_Click, while an unchanged chkAllExams runs
    // nothing, which is why Form_Load calls chkAllExams_Click itself.
    ui::connect(chkAllExams, &QCheckBox::toggled, this, &frmStatusPatientList::chkAllExams_Click);
    ui::connect(chkMyPatient, &QCheckBox::toggled, this, &frmStatusPatientList::chkMyPatient_Click);
    ui::connect(chkExamCode, &QCheckBox::toggled, this, &frmStatusPatientList::chkExamCode_Click);
    // Stored at the moment of ticking, unlike the other choices in the panel, which wait for
    // cmdOKSettings_Click.
    ui::connect(chkPatientListAutoSearch, &QCheckBox::toggled, this, [](bool on) { worklist::setAutoSearch(on); });
    for (int i = 1; i < int(chkRevenues.size()); ++i)
        ui::connect(chkRevenues[size_t(i)], &QCheckBox::toggled, this, [this, i] { chkRevenues_Click(i); });
    // Typing a code makes its name stale; the search reads the code boxes only.
    ui::connect(txtSearchRadID, &QLineEdit::textChanged, this, [this] { txtSearchRadiologistName->clear(); });
    // Fires also when code sets the box, not just on typing. Whoever fills both boxes must
    // therefore set the code first and the name second, or the name is wiped.
    ui::connect(txtSearchRadID2, &QLineEdit::textChanged, this, [this] { txtSearchRadiologistName2->clear(); });
    ui::connect(txtResidentID, &QLineEdit::textChanged, this, [this] { txtResident->clear(); });
    ui::connect(grdRequest, &FlexGrid::MouseUp, this, &frmStatusPatientList::grdRequest_MouseUp);
    ui::connect(grdRequest, &FlexGrid::DblClick, this, &frmStatusPatientList::grdRequest_DblClick);
    ui::connect(Timer1, &QTimer::timeout, this, &frmStatusPatientList::Timer1_Timer);
    ui::connect(Timer2, &QTimer::timeout, this, &frmStatusPatientList::Timer2_Timer);
    // The window sees F5 and F6 before its controls.
    auto *f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    auto *f6 = new QShortcut(QKeySequence(Qt::Key_F6), this);
    ui::connect(f5, &QShortcut::activated, this, &frmStatusPatientList::Search);
    ui::connect(f6, &QShortcut::activated, this, &frmStatusPatientList::cmdSelectPatient_Click);
}

// Runs at each opening of the same window object, so each setting is put to a definite value, not
// just changed from its built state. Stored filters and dates come before the automatic search,
// which reads them.
void frmStatusPatientList::Form_Load()
{
    m_built.restore();
    const core::State &s = core::state();
    pendingPoll.reset();
    // Clears the minimised bit and adds the maximised one, leaving the other window states as they
    // are.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    optOngoingExam->setVisible(s.ris.RisOngoingExamStatus);
    Shape4->setVisible(s.ris.RisOngoingExamStatus);
    applyColourScheme();
    ModFunc::RestoreWindowPosition(*this, QLatin1String(worklist::WindowPlaceSection));
    // A failing server date or doctor record is reported and the opening goes on, so the
    // window stays usable.
    ui::guarded(this, [this] { setServerDates(0); });
    // Where only radiologists update results, the list starts filtered on the user's own doctor.
    // The doctor is read from the session after GetDoctorOfUser, and an empty UserDoctorID leaves
    // the filter as it is. The code goes in before the name, since changing the code clears the
    // name.
    if (s.setup.SetupResultUpdateOnlyByRadiologist)
        ui::guarded(this, [this] {
            StoredProcs::ClearDoctorUser();
            QString user;
            StoredProcs::GetDoctorOfUser(user);
            const core::Session &session = core::state().session;
            if (!session.UserDoctorID.isEmpty()) {
                txtSearchRadID->setText(session.UserDoctorID);
                txtSearchRadiologistName->setText(session.UserDoctorName);
            }
        });
    // Placed after the doctor look-up above, which can change UserDoctorID. Without a doctor code
    // there are no patients of one's own to ask for, so the box is hidden.
    chkMyPatient->setVisible(!s.session.UserDoctorID.isEmpty());
    // SetGridColumns takes its widths from the flags loaded here. regSettings, further down, reads
    // CheckByInterpretation and checkBoxPendingReq, which LoadColumnCheckBoxes fills, so it must
    // come after that call.
    LoadColumnFlags();
    LoadColumnCheckBoxes();
    SetGridColumns();
    LoadSectionBoxes();
    picDept->setVisible(s.setup.SetupUnifiedSections);
    ModFunc::ClearGridSort(*grdRequest);
    regSettings();

    QString caption = QStringLiteral("Patients Requests Monitoring ");
    if (s.rights.RightPreviousResults && s.workstation.WorkstationPrevResults)
        caption += PreviousFilesSuffix;
    setWindowTitle(caption);
    mnuPrintGrid->setEnabled(s.rights.RightPrintWorklist);
    cmdPrintGrid->setEnabled(s.rights.RightPrintWorklist);
    // Both branches set caption and enabled state in full, because an earlier opening may have
    // left the button in the other state.
    if (!s.ris.RisEmailResults) {
        cmdESend->setEnabled(false);
        cmdESend->setText(QString());
    } else {
        cmdESend->setText(QStringLiteral("Email"));
        cmdESend->setEnabled(s.rights.RightEmailResults);
    }
    chkForEmail->setVisible(s.ris.RisEmailResults && s.rights.RightEmailResults);
    chkMyPatient->setChecked(worklist::storedMyPatient());
    chkPEME->setVisible(s.ris.RisPEMEPatients);
    chkExamCode->setChecked(worklist::storedSearchByExamCode());
    // Only the start date is stored; the end stays at the server's day set by setServerDates. With
    // 03/01/2024 stored and a server day of 03/05/2024 the range is those five days. If the stored
    // text gives no date, the start takes the end date and the range is one day.
    const std::optional<QDateTime> start = rt::ToDate(worklist::storedStartDate());
    dtSearchStartDate->setDate(start ? start->date() : dtSearchEndDate->date());
    chkAllDates->setVisible(s.session.SearchAllDate);
    // Read before the box is set, and the search runs only now, when the section boxes, the
    // preferences and the dates it depends on are all in place.
    const bool autoSearch = worklist::autoSearch();
    chkPatientListAutoSearch->setChecked(autoSearch);
    if (autoSearch)
        Search();
    // Called directly because an unchanged box emits no toggled signal; it brings the six status
    // boxes into line with chkAllExams.
    chkAllExams_Click();
}

// Without a scheme the widgets keep the colours they have. applyBack and applyOther get different
// lists, so a new filter widget may have to be added to both.
void frmStatusPatientList::applyColourScheme()
{
    const std::optional<security::ColorScheme> scheme = security::ColorScheme::load(core::state().setup);
    if (!scheme)
        return;
    scheme->applyBack({this, chkAllDates, fraDates, Frame1, Frame5, fraExams, Frame2, Frame4, chkStatExams,
                       chkRoutine, picDept, chkAllExams, chkForEmail});
    scheme->applyOther({chkAllDates, Label4[LblPatient], Label9, chkAllExams, fraDates, fraExams, chkForEmail});
    // Runs over consecutive label indexes, so it depends on the order of the enumeration: a label
    // with an index outside LblRadiologist to LblModality has to be named separately, as
    // LblPatient is above.
    for (int i = LblRadiologist; i <= LblModality; ++i)
        scheme->applyOther({Label4[i]});
    for (size_t i = 1; i < chkRevenues.size(); ++i) {
        scheme->applyBack({chkRevenues[i]});
        scheme->applyOther({chkRevenues[i]});
    }
}

// Uses the server's day, so a workstation with a wrong clock still asks for the right one. Both
// ends get the same date, making a range of one day. With daysBack 1 and a server date of
// 03/01/2023, both become 02/28/2023.
void frmStatusPatientList::setServerDates(int daysBack)
{
    const QDate date = StoredProcs::GetServerDateTime().date().addDays(-daysBack);
    dtSearchStartDate->setDate(date);
    dtSearchEndDate->setDate(date);
}

void frmStatusPatientList::CmdToday_Click()
{
    setServerDates(0);
    Search();
}

void frmStatusPatientList::cmdYesterday_Click()
{
    setServerDates(1);
    Search();
}

// Runs when the start picker loses the focus. The stored date is the one Form_Load puts back at
// the next opening; CmdToday_Click and cmdYesterday_Click set the pickers without calling this.
void frmStatusPatientList::dtSearchStartDate_Validate()
{
    worklist::storeStartDate(dtSearchStartDate->date().toString(DateForm));
}

// The pickers are disabled but keep their dates, so clearing the box brings the earlier range
// back. readQuery passes the dates in either case, with allDates beside them.
void frmStatusPatientList::chkAllDates_Click()
{
    const bool all = chkAllDates->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{dtSearchStartDate, dtSearchEndDate, CmdToday, cmdYesterday})
        w->setEnabled(!all);
}

// Disabled boxes keep their ticks and are still copied into the query. allExamStatus goes with
// them, and searchQuery then leaves out its fallback to pending requests.
void frmStatusPatientList::chkAllExams_Click()
{
    for (QCheckBox *b : {optPending, optDrafts, optVerified, optCancelled, optReleased, optOngoingExam})
        b->setEnabled(!chkAllExams->isChecked());
}

// The stored value is what filters the list: readQuery asks worklist::storedMyPatient() and not
// the box. Without this call a tick would have no effect on the search.
void frmStatusPatientList::chkMyPatient_Click()
{
    worklist::storeMyPatient(chkMyPatient->isChecked());
}

// The box switches txtExams between exam codes and parts of an exam name. Text typed for one makes
// no sense for the other, so it is emptied.
void frmStatusPatientList::chkExamCode_Click()
{
    worklist::storeSearchByExamCode(chkExamCode->isChecked());
    txtExams->clear();
}

// isHidden() is false for a box told to show even while the window itself is not yet on the
// screen; isVisible() would be false then, and boxes ticked during the load would miss their bold
// face. LoadSectionBoxes hides unused boxes before unticking them, so those are skipped.
void frmStatusPatientList::chkRevenues_Click(int index)
{
    QCheckBox *box = chkRevenues[size_t(index)];
    if (!box->isHidden())
        setBold(box, box->isChecked());
}

// Replaces the typed code with the one found and fills in the name; a code that is not accepted
// empties both boxes, so no unknown code stays in the filter. The code is set first because its
// textChanged handler clears the name.
void frmStatusPatientList::LookUpRadiologist()
{
    clsRadiologist doctor;
    if (doctor.Validate(txtSearchRadID->text())) {
        txtSearchRadID->setText(doctor.DoctorID);
        txtSearchRadiologistName->setText(QStringLiteral("Dr. ") + doctor.FirstName + QLatin1Char(' ') + doctor.LastName);
    } else {
        txtSearchRadID->clear();
        txtSearchRadiologistName->clear();
    }
}

// Works as LookUpRadiologist does, on the second pair of boxes, with the same need to set the code
// before the name.
void frmStatusPatientList::LookUpCoRadiologist()
{
    clsRadiologist doctor;
    if (doctor.Validate(txtSearchRadID2->text())) {
        txtSearchRadID2->setText(doctor.DoctorID);
        txtSearchRadiologistName2->setText(QStringLiteral("Dr. ") + doctor.FirstName + QLatin1Char(' ') + doctor.LastName);
    } else {
        txtSearchRadID2->clear();
        txtSearchRadiologistName2->clear();
    }
}

// The code is cleared so that the look-up starts from an empty text and not from the old code. If
// no doctor comes back, the filter stays empty; the earlier choice is not restored.
void frmStatusPatientList::cmdSearchDoctor_Click()
{
    txtSearchRadID->clear();
    LookUpRadiologist();
}

void frmStatusPatientList::cmdSearchDoctor3_Click()
{
    txtSearchRadID2->clear();
    LookUpCoRadiologist();
}

// Both boxes are emptied beforehand, so there is nothing to undo when ValidateResident returns
// false. The name is shown without the "Dr. " that the two radiologist boxes carry.
void frmStatusPatientList::cmdSearchDoctor2_Click()
{
    txtResidentID->clear();
    txtResident->clear();
    clsRadiologist doctor;
    if (doctor.ValidateResident(txtResidentID->text())) {
        txtResidentID->setText(doctor.DoctorID);
        txtResident->setText(doctor.FirstName + QLatin1Char(' ') + doctor.LastName);
    }
}

// The log entry belongs to this command, which Escape also presses. Closing the window by its
// frame goes to done() without passing here.
void frmStatusPatientList::cmdCancel_Click()
{
    core::SharedFunctions().Update_LogFile(core::state().session.UserEmployeeCode,
                                           QStringLiteral("Exit Retrieve and Inquiry Result Form; "));
    close();
}

// QDialog brings close, accept and reject together in done, so the unload work runs whichever way
// the window goes. It comes before the base call, which hides the window, and is guarded so that a
// failed save does not stop the closing.
void frmStatusPatientList::done(int result)
{
    ui::guarded(this, [this] { Form_Unload(); });
    QDialog::done(result);
}

void frmStatusPatientList::Form_Unload()
{
    ModFunc::SaveWindowPosition(*this, QLatin1String(worklist::WindowPlaceSection));
    modMouseWheelHook::UnhookMouseWheel(*this);
}

// Looks at each grid in the window and scrolls only a visible one under the pointer, so the wheel
// elsewhere in the window moves nothing.
void frmStatusPatientList::MouseWheel(int mouseKeys, int rotation, int x, int y)
{
    for (FlexGrid *grid : findChildren<FlexGrid *>())
        if (grid->isVisible() && modMouseWheelHook::IsPointInWindow(*grid, x, y))
            modMouseWheelHook::WheelScrollFlexGrid(*grid, mouseKeys, rotation, x, y);
}

void frmStatusPatientList::cmdResultEntryPR_Click()
{
    ui::Hourglass hourglass;
    ui::showModal(ui::form<frmNursingRequest>());
}

// The chosen line opens in a result window of its own. Refused lines are refused before
// anything is marked, and the line is marked as held only once its window is open: a mark
// nothing would clear is never left behind.
void frmStatusPatientList::cmdSelectPatient_Click()
{
    // Guards the row range before any cell is read. An empty request number ends the command
    // silently; the message for row 0 comes after that, when the header row is the selected one.
    const int row = grdRequest->RowSel();
    if (row < 0 || row >= grdRequest->Rows())
        return;
    const QString requestNum = grdRequest->TextMatrix(row, worklist::Col::RequestNum);
    if (requestNum.isEmpty())
        return;
    if (row == 0) {
        ui::msgBox(QStringLiteral("No data selected."), ui::Ok | ui::Information, Title);
        return;
    }
    core::State &s = core::state();
    const QString hospNum = grdRequest->TextMatrix(row, worklist::Col::HospNum);
    const QString section = grdRequest->TextMatrix(row, worklist::Col::Section);
    const QString status = grdRequest->TextMatrix(row, worklist::Col::Status);
    const QString user = s.session.UserEmployeeCode;
    // Asks only when the hold found carries the user's own code; a hold under another code raises
    // no question here. "No" is the default button, and it leaves before the department is
    // switched.
    if (s.ris.RisResultOngoing && core::SharedFunctions().isRequestOngoing(requestNum, hospNum, section, user) == user
        && ui::msgBox(QStringLiteral("Warning!\r\n\r\nYou have a current entry ongoing.\r\nOverwrite?"),
                      ui::YesNo | ui::Exclamation | ui::DefaultButton2, Title)
               == ui::Answer::No)
        return;

    // The switch must precede the exam look-up below, which uses CurrentRevenueID. It also
    // precedes the two status checks, so the line's department stays current even when the line is
    // then refused.
    s.handover.LineRevenueID = section;
    switchDepartment(section);
    if (status.trimmed() == u"R") {
        ui::msgBox(QStringLiteral("This Request is Cancelled."), ui::Ok | ui::Information, Title);
        return;
    }
    if (status.trimmed() == u"Ex") {
        ui::msgBox(QStringLiteral("This Request is Ongoing."), ui::Ok | ui::Information, Title);
        return;
    }

    // A record of its own: an exam without a listing row has no form type, whatever the exam
    // looked up before it had.
    clsLoadExam exam;
    exam.LoadExam_OtherDEtails(grdRequest->TextMatrix(row, worklist::Col::ItemCode), s.department.CurrentRevenueID);
    // A result code means the exam has a form of its own. It goes to the component and the command
    // ends there, so neither openResultWindow nor the ongoing mark is reached for such exams.
    if (!exam.ResultCode().isEmpty()) {
        openInComponent(requestNum);
        return;
    }
    const results::ResultLine line{
        .revenueId = s.handover.LineRevenueID,
        .requestNum = requestNum,
        .hospNum = hospNum,
        .status = status,
        .procedureDate = worklist::procedureDateForResult(grdRequest->TextMatrix(row, worklist::Col::ProcedureDate),
                                                          s.ris.RisImageStatus)};
    if (!openResultWindow(line) || !s.ris.RisResultOngoing)
        return;
    QString mark = user;
    core::SharedFunctions().UpdateRequestAsOngoingResult(requestNum, hospNum, section, mark);
}

void frmStatusPatientList::ReleaseSelectedResult()
{
    ui::Hourglass hourglass;
    // Lets waiting events, such as a click that moves the selection, take effect before the row is
    // read. As such an event can also start something else, blnQryOngoing is tested after this
    // call and not before it.
    QCoreApplication::processEvents();
    const int row = grdRequest->RowSel();
    if (!grdRequest->isVisibleTo(this) || blnQryOngoing || row < 0 || row >= grdRequest->Rows()
        || grdRequest->TextMatrix(row, worklist::Col::RequestNum).isEmpty())
        return;
    if (grdRequest->TextMatrix(grdRequest->Row(), worklist::Col::Status).trimmed() != u"V") {
        ui::msgBox(QStringLiteral("Result is not yet verified."), ui::Ok | ui::Information,
                   QString::fromLatin1(ui::ProgramTitle));
        return;
    }
    // cmdSelectPatient_Click has several early ways out and returns nothing, so the pointer is
    // cleared first. If it is still null afterwards, no window opened; without the clearing, the
    // release flag could land on the window of an earlier line.
    openedResultWindow = nullptr;
    cmdSelectPatient_Click();
    if (auto *opened = qobject_cast<frmResultEntry *>(openedResultWindow.data()))
        opened->ReleaseResult = true;
}

// The line's section becomes the current department, with its setup record.
void frmStatusPatientList::switchDepartment(const QString &revenueId)
{
    core::State &s = core::state();
    // Spares both calls when the line already belongs to the current department, as it does when
    // several lines of one section are opened in turn.
    if (revenueId == s.department.CurrentRevenueID)
        return;
    // The order counts: s refers to the shared state, so the second call reads the department that
    // the first has just set and loads the setup belonging to it.
    StoredProcs::SetCurrentDepartment(revenueId);
    StoredProcs::LoadDepartmentSetup(s.department.CurrentRevenueID);
}

// The examination's result has a form of its own, entered in the result-entry component.
void frmStatusPatientList::openInComponent(const QString &requestNum)
{
    // Hands the component its context from the shared state. The caller must have switched the
    // department already, since the section, Gtype and default radiologist are all taken from the
    // current one.
    const core::State &s = core::state();
    Reportia::clsResultEntry *component = components::globals().ResultEntryComponent.get();
    if (!component) {
        ui::msgBox(QStringLiteral("The result of this examination is entered in the result-entry component, which is "
                                  "not set up on this workstation."),
                   ui::Ok | ui::Information, QString::fromLatin1(ui::ProgramTitle));
        return;
    }
    // The component is a shared one that outlives this call, so its fields are filled anew each
    // time and all of them before ShowResultEntry; a field left out would keep the value of the
    // previous request.
    component->RevenueID = s.department.CurrentRevenueID;
    component->RequestNum = requestNum;
    // A pointer to the session's own object, not a copy: the component works with the same
    // CurrentUser as the rest of the program.
    component->DataConnection = &s.session.CurrentUser;
    component->HospitalName = s.hospital.HospitalName;
    component->HospitalAddress = s.hospital.HospitalAddress;
    component->Gtype = s.department.CurrentDepartmentGtype;
    component->HospitalTitle = s.hospital.HospitalExtraLine;
    component->DefaultRadioId = s.department.DefaultRadiologistCode;
    component->DefaultRadio = s.department.DefaultRadiologistName;
    component->ShowResultEntry();
}

// The verified result goes to the patient by e-mail, from the section of the line.
void frmStatusPatientList::cmdESend_Click()
{
    if (!grdRequest->isVisibleTo(this) || blnQryOngoing)
        return;
    const int row = grdRequest->RowSel();
    if (row < 0 || row >= grdRequest->Rows())
        return;
    // A column the grid does not have gives an empty text in place of a read outside the grid.
    const auto cell = [&](int col) { return col < grdRequest->Cols() ? grdRequest->TextMatrix(row, col) : QString(); };
    // Decided from the line as stored, not as the row the list loaded shows it: a result e-mailed
    // since (by this press's predecessor, or at another workstation) is said to have been sent.
    const worklist::EmailStep step = worklist::emailStepOfStoredLine(
        core::db(), cell(worklist::Col::RequestNum), cell(worklist::Col::Section),
        {cell(worklist::Col::Status), cell(worklist::Col::IsReleased), cell(worklist::Col::IsRequestEmail)},
        core::state().ris.RisEmailChargeRequired);
    // Messages and sending are independent: a step may have something to say and still send, so
    // the messages are shown before step.send is looked at.
    for (const QString &message : step.messages)
        ui::msgBox(message, ui::Ok | ui::Information, Title);
    if (!step.send)
        return;
    // Needed before EmailResult, whose first argument is the Gtype of the current department.
    // Without the switch, the line would go out under the section last worked in.
    switchDepartment(cell(worklist::Col::Section));
    ModFunc::EmailResult(core::state().department.CurrentDepartmentGtype, cell(worklist::Col::HospNum),
                         cell(worklist::Col::RequestNum), cell(worklist::Col::AdmissionNumber).trimmed(),
                         step.withCharge);
}

// The lines the filters select, searched again now and ordered as the grid orders them, handed
// to the report itself: no table is shared with another workstation's print.
void frmStatusPatientList::mnuPrintGrid_Click()
{
    // Goes through searchQuery as Search does, so it can tick optPending when no status is chosen.
    // The printed lines come from this new search and may differ from those now in the grid.
    const worklist::WorklistQuery query = searchQuery();
    std::vector<QStringList> lines;
    try {
        lines = worklist::search(core::db(), query);
    } catch (const std::exception &e) {
        errors::report(this, e);
        return;
    }
    // One code goes both to the report, as a parameter, and to printRows, which orders the lines.
    // Both must get the same value, or the report would be told of an order its lines do not have.
    const int sortCode = worklist::printSortCode(optOrderByFieldName[0]->isChecked(),
                                                 optOrderByFieldName[1]->isChecked(), optOrderBy[0]->isChecked());
    // Asked only after the search has succeeded, so a failed search does not first make the user
    // type a title.
    txtReportTitle = ui::inputBox(QStringLiteral("Report Title "), QStringLiteral("Patients Monitoring Print List"),
                                  QStringLiteral("Report Title"));
    const core::State &s = core::state();
    ModFunc::OpenReport(ModFunc::AppPath() + QStringLiteral("\\Reports\\RISPatientsMonitoringList.rpt"),
                        QStringLiteral("RADIOLOGY"),
                        {s.hospital.HospitalName, s.hospital.HospitalAddress, txtReportTitle, sortCode});
    ModFunc::SetReportRows(worklist::printRows(std::move(lines), sortCode));
    ModFunc::ShowReport(false, QStringLiteral("Patients Monitoring Print List"), 0, 1, {}, {}, {}, {}, {});
}

void frmStatusPatientList::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Pressing the button, not calling its handler, matters during a search: Frame2 is
        // disabled then, and click() does nothing on a disabled button, so Escape cannot close the
        // window while Search is still filling the grid.
        cmdCancel->click();
        return;
    }
    // F5 and F6 reach here only when the window's shortcuts did not take them (it was not the
    // active window).
    if (event->key() == Qt::Key_F5) {
        ui::guarded(this, [this] { Search(); });
        return;
    }
    if (event->key() == Qt::Key_F6) {
        ui::guarded(this, [this] { cmdSelectPatient_Click(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

// Watches the widgets chosen in buildUi. Returning true swallows the event; breaking out hands it
// on to QDialog and the widget. Handlers run through ui::guarded because an exception must not
// pass through Qt's event dispatch.
bool frmStatusPatientList::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        // In the Exams box an apostrophe or a backtick is a blank; in the other boxes an
        // apostrophe becomes a backtick, but in a name box.
        if (watched == txtExams && (key->text() == u"'" || key->text() == u"`")) {
            // The blank is sent as a key press of its own, so it replaces a selection and lands at
            // the cursor as typing does. It passes through this filter again, but its text is a
            // blank, so the test above does not match and there is no endless loop.
            QKeyEvent typed(QEvent::KeyPress, 0, key->modifiers(), QStringLiteral(" "));
            QCoreApplication::sendEvent(watched, &typed);
            return true;
        }
        if (edit && ui::typeBacktick(watched, *key))
            return true;
        break;
    }
    case QEvent::FocusIn:
        // The condition is the same as in the FocusOut case below. If the two drift apart, a box
        // could be highlighted on entry and stay so after it is left.
        if (edit && edit != txtSearchRadID2 && !edit->isReadOnly()) {
            ModFunc::SelectAllText(*edit);
            ModFunc::HighlightTextBox(*edit);
        }
        break;
    case QEvent::FocusOut:
        if (watched == dtSearchStartDate) {
            ui::guarded(this, [this] { dtSearchStartDate_Validate(); });
        } else if (edit && edit != txtSearchRadID2 && !edit->isReadOnly()) {
            ModFunc::UnhighlightTextBox(*edit);
            if (edit == txtResidentID && !txtSearchRadID->text().isEmpty())
                ui::guarded(this, [this] { LookUpRadiologist(); });
        }
        break;
    case QEvent::MouseButtonRelease:
        if (watched == lblEmailColor || watched == lblImageAvailColor) {
            ui::guarded(this, [this, watched] { swatch_Click(static_cast<QLabel *>(watched)); });
            return true;
        }
        {
            // Clicking one of these four captions moves the focus to its box. The box must be
            // shown and enabled, as the settings panel can hide the hospital number and accession
            // boxes.
            const std::pair<int, QLineEdit *> targets[] = {
                {LblPatient, txtSearch}, {LblRadiologist, txtSearchRadID}, {LblHospNum, txtHospNum}, {LblAccession, txtAccession}};
            for (const auto &[index, target] : targets)
                if (watched == Label4[index] && target->isVisibleTo(this) && target->isEnabled())
                    target->setFocus(Qt::MouseFocusReason);
        }
        break;
    case QEvent::MouseButtonDblClick:
        // Swallowed after the handler has run, so the radio button itself does not see the double
        // click.
        for (int i = 0; i < 2; ++i)
            if (watched == optOrderByFieldName[i]) {
                ui::guarded(this, [this, i] { optOrderByFieldName_DblClick(i); });
                return true;
            }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// Refits the open panel around its present position, since a smaller window may no longer hold it,
// and raises it again above the list.
void frmStatusPatientList::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (fraMonitoringSettings->isVisible()) {
        fitSettingsPanel(fraMonitoringSettings->pos());
        fraMonitoringSettings->raise();
    }
}

// The whole panel, or as much as the window holds with its body scrolling, inside the window.
void frmStatusPatientList::fitSettingsPanel(QPoint wanted)
{
    // A scroll area asks for a bounded size; the panel wants its body whole.
    const QLayout *outer = fraMonitoringSettings->layout();
    const QMargins m = outer->contentsMargins();
    const QSize body = scrMonitoringSettings->widget()->sizeHint();
    const QSize header = outer->itemAt(0)->sizeHint();
    // The panel's size if nothing had to scroll: the wider of header and body plus the side
    // margins, and header, gap and body one above the other plus the top and bottom margins.
    const QSize full(std::max(body.width(), header.width()) + m.left() + m.right(),
                     header.height() + outer->spacing() + body.height() + m.top() + m.bottom());
    // A scroll bar in one direction takes room in the other, so that room is added before cutting
    // to the window. With a full size of 500 by 700, a window of 900 by 600 and a bar of 16, the
    // height is cut to 600 and the width becomes 516.
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int w = std::min(full.width() + (full.height() > height() ? scrollBar : 0), width());
    const int h = std::min(full.height() + (full.width() > width() ? scrollBar : 0), height());
    fraMonitoringSettings->resize(w, h);
    ui::placeInside(*fraMonitoringSettings, wanted);
}

// Sorts only on a release over the header row; a release over a line leaves the order alone.
void frmStatusPatientList::grdRequest_MouseUp()
{
    if (grdRequest->MouseRow() != 0)
        return;
    // A click on the TransDate header sorts by the separate SortingDate column; other columns sort
    // by their own cells.
    const int col = grdRequest->MouseCol() == worklist::Col::TransDate ? worklist::Col::SortingDate : grdRequest->MouseCol();
    ModFunc::SortGridByColumn2(col, *grdRequest);
}

void frmStatusPatientList::grdRequest_DblClick()
{
    if (grdRequest->Row() == 0)
        return;
    ui::Hourglass hourglass;
    QCoreApplication::processEvents();
    cmdSelectPatient_Click();
}

// Needs the user's settings right. Only the caption changes: cmdOKSettings_Click stores which of
// the two buttons is chosen, as 0 or 1, and not its text.
void frmStatusPatientList::optOrderByFieldName_DblClick(int index)
{
    if (!core::state().session.CurrentUser.CheckUserSettings())
        return;
    optOrderByFieldName[index]->setText(ui::inputBox(QStringLiteral("DB Field Name(s), separate by comma."), Title));
}

// The new colour lives only in the swatch until cmdOKSettings_Click reads it for the preferences.
// A dialog closed without a choice returns no colour and leaves the swatch as it was.
void frmStatusPatientList::swatch_Click(QLabel *swatch)
{
    ui::ColorRequest request;
    request.initial = swatch->palette().color(QPalette::Window);
    request.flags = 1;
    if (const std::optional<QColor> chosen = ui::colorDialog(request)) {
        QPalette palette = swatch->palette();
        palette.setColor(QPalette::Window, *chosen);
        swatch->setPalette(palette);
    }
}

// The preferences panel.

void frmStatusPatientList::regSettings()
{
    // Carries the stored preferences into the boxes, the visibility of the search fields and the
    // members used by the search and the colouring. It runs at load, when the panel opens and
    // after a save, so the store always overrides what the boxes showed.
    const worklist::Preferences p = worklist::loadPreferences();
    // Ties a settings box to its search fields, so that label, input and button appear and vanish
    // together. Hiding alone does not stop a field from filtering; cmdOKSettings_Click empties it
    // for that.
    const auto showField = [](QCheckBox *box, bool on, std::initializer_list<QWidget *> fields) {
        box->setChecked(on);
        for (QWidget *w : fields)
            w->setVisible(on);
    };
    showField(mnuHospNum, p.hospNum, {Label4[LblHospNum], txtHospNum});
    showField(mnuResidentDoctor, p.resident, {Label4[LblResident], txtResidentID, txtResident, cmdSearchDoctor2});
    showField(mnuAccession, p.accession, {Label4[LblAccession], txtAccession});
    showField(mnuGrouping, p.grouping, {Label4[LblShowBy], Frame4});

    strSelectAll = p.selectAll;
    const auto selectLimit = [this](const QString &code) {
        (code == u"A" ? mnuSelectAll : code == u"B" ? mnuTop100 : mnuTop200)->setChecked(true);
    };
    // The buttons exclude each other, so the second call decides which one is ticked, while the
    // search limit stays with strSelectAll, set from p.selectAll. A code other than "A" or "B"
    // ticks mnuTop200.
    selectLimit(p.selectAll);
    selectLimit(p.selectAllShown);
    optOrderByFieldName[p.orderField]->setChecked(true);
    optOrderBy[p.orderDescending ? 1 : 0]->setChecked(true);

    // SetRowColors and readQuery use these members and not the boxes, so ticks in the open panel
    // do not affect a search until they have been stored.
    regEnableEmailColorCoding = p.emailColouring;
    regEnableWithImageColorCoding = p.imageColouring;
    // The boxes show the stored choice, whatever an earlier opening left ticked without storing it.
    chkEmail->setChecked(p.emailColouring);
    chkImageAvail->setChecked(p.imageColouring);
    setSwatch(lblEmailColor, p.emailColour);
    // Held as decimal text, which SetRowColors turns back with toUInt(). A colour of 0x00C0FFFF,
    // for instance, is kept as "12648447".
    strcolor = QString::number(p.emailColour);
    setSwatch(lblImageAvailColor, p.imageColour);
    strImagecolor = QString::number(p.imageColour);

    core::state().session.SearchByExam = p.searchByExam;
    showField(CheckByExam, p.searchByExam, {Label4[LblExams], txtExams, chkExamCode});
    // This box and checkBoxPendingReq are not part of the preferences read above;
    // LoadColumnCheckBoxes fills them at load. Their present ticks decide about the report body
    // field and the poll.
    Label6->setVisible(CheckByInterpretation->isChecked());
    txtReportBody->setVisible(CheckByInterpretation->isChecked());
    if (checkBoxPendingReq->isChecked())
        Timer1->start();
    else
        Timer1->stop();
}

void frmStatusPatientList::cmdSettings_Click()
{
    regSettings();
    // Called twice because centring needs the final size: the first call sets it and the second
    // uses it. A panel of 516 by 600 in a window of 900 by 600 is then asked to stand at x = 450 -
    // 258 = 192 and y = 300 - 300 = 0.
    fitSettingsPanel(QPoint());
    fitSettingsPanel(QPoint(width() / 2 - fraMonitoringSettings->width() / 2,
                            height() / 2 - fraMonitoringSettings->height() / 2));
    fraMonitoringSettings->setVisible(true);
    fraMonitoringSettings->raise();
}

void frmStatusPatientList::cmdOKSettings_Click()
{
    fraMonitoringSettings->setVisible(false);
    // A hidden field is emptied, so it no longer filters.
    const std::pair<QCheckBox *, QLineEdit *> fields[] = {
        {mnuHospNum, txtHospNum}, {mnuResidentDoctor, txtResidentID}, {mnuAccession, txtAccession}};
    // Clearing txtResidentID also clears the resident's name through its textChanged handler.
    // txtExams and txtReportBody are not emptied; the query carries searchByExam and
    // byInterpretation beside their texts.
    for (const auto &[box, text] : fields)
        if (!box->isChecked())
            text->clear();

    worklist::Preferences p;
    p.hospNum = mnuHospNum->isChecked();
    p.resident = mnuResidentDoctor->isChecked();
    p.accession = mnuAccession->isChecked();
    p.grouping = mnuGrouping->isChecked();
    p.selectAll = mnuSelectAll->isChecked() ? QStringLiteral("A") : mnuTop100->isChecked() ? QStringLiteral("B") : QStringLiteral("C");
    strSelectAll = p.selectAll;
    p.orderField = optOrderByFieldName[0]->isChecked() ? 0 : 1;
    p.orderDescending = !optOrderBy[0]->isChecked();
    // Saved first, because LoadColumnFlags reads the flags back from the store and SetGridColumns
    // takes its widths from them. In another order the grid would keep the previous columns until
    // the next save or load.
    SaveColumnSettings();
    LoadColumnFlags();
    SetGridColumns();
    p.emailColouring = chkEmail->isChecked();
    p.emailColour = swatchColour(lblEmailColor);
    p.imageColouring = chkImageAvail->isChecked();
    p.imageColour = swatchColour(lblImageAvailColor);
    p.searchByExam = CheckByExam->isChecked();
    worklist::savePreferences(p);
    core::state().session.SearchByExam = p.searchByExam;
    // Reading the store back applies the save: fields show or hide, the colouring members change
    // and the poll starts or stops. Lines already listed keep their colours, since SetRowColors
    // runs only within Search.
    regSettings();
}

void frmStatusPatientList::LoadColumnFlags()
{
    columnFlags = worklist::loadColumnFlags();
}

// Fills the boxes of the panel, while LoadColumnFlags fills the flags behind the column widths.
// SaveColumnSettings writes from these boxes, so they must have been loaded before a save, or the
// stored choice would be lost.
void frmStatusPatientList::LoadColumnCheckBoxes()
{
    const worklist::ColumnBoxes boxes = worklist::loadColumnBoxes();
    for (int i = 0; i < worklist::ColumnCount; ++i)
        columnBoxes[i]->setChecked(boxes.columns[size_t(i)]);
    CheckByInterpretation->setChecked(boxes.interpretation);
    checkBoxPendingReq->setChecked(boxes.pendingRequests);
}

void frmStatusPatientList::SaveColumnSettings()
{
    worklist::ColumnBoxes boxes;
    for (int i = 0; i < worklist::ColumnCount; ++i)
        boxes.columns[size_t(i)] = columnBoxes[i]->isChecked();
    boxes.interpretation = CheckByInterpretation->isChecked();
    boxes.pendingRequests = checkBoxPendingReq->isChecked();
    worklist::saveColumnBoxes(boxes);
}

// A column that is switched off is not removed; only its width follows the flags. Cells therefore
// keep their worklist::Col index, and handlers can read the section or the status whether or not
// the column is shown.
void frmStatusPatientList::SetGridColumns()
{
    grdRequest->setCols(worklist::Col::Count);
    for (int col = 0; col < worklist::Col::Count; ++col) {
        grdRequest->setTextMatrix(0, col, worklist::columnHeader(col));
        grdRequest->setColWidth(col, worklist::columnWidth(col, columnFlags));
    }
    // The widths chosen are the narrowest: each column still shows its header and values whole.
    for (QAbstractItemView *view : grdRequest->findChildren<QAbstractItemView *>())
        ui::fitColumns(*view);
}

// Keeps the poll from querying the database once a second for a window nobody sees. regSettings
// starts Timer1 again at the next load if the box is ticked.
void frmStatusPatientList::hideEvent(QHideEvent *event)
{
    Timer1->stop();
    Timer2->stop();
    QDialog::hideEvent(event);
}

// Fills one box per department of the user (the first eleven) and ticks the current one last.
void frmStatusPatientList::LoadSectionBoxes()
{
    // Must come first: it fills the lists of the user's departments that the loops below read.
    ModFunc::LoadUserDepartments(true);
    const core::Department &d = core::state().department;
    const int boxes = int(chkRevenues.size()) - 1;
    int i = 1;
    // Stops at the first empty code or after the last box, and the range is tested before the code
    // is read. With three departments, boxes 1 to 3 are shown and i stands at 4 for the next loop.
    for (; i <= boxes && !d.UserRevenueIDs[size_t(i)].isEmpty(); ++i) {
        QCheckBox *b = chkRevenues[size_t(i)];
        b->setText(d.UserRevenueIDs[size_t(i)]);
        // readQuery takes the section from this tag and not from the caption.
        b->setProperty("tag", d.UserRevenueIDs[size_t(i)]);
        b->setToolTip(d.UserSectionNames[size_t(i)]);
        b->setChecked(false);
        b->setVisible(true);
    }
    // Clears what an earlier load with more departments may have left. The empty tag is what
    // matters for the search: readQuery skips a box without one.
    for (; i <= boxes; ++i) {
        chkRevenues[size_t(i)]->setVisible(false);
        chkRevenues[size_t(i)]->setChecked(false);
        chkRevenues[size_t(i)]->setProperty("tag", QString());
    }
    // Ticked last, as the loop above unticks each box it fills. An index outside the boxes, for a
    // user with more departments than there is room for, ticks nothing.
    const int current = ModFunc::GetDepartmentIndex(d.CurrentDepartmentGtype, true);
    if (current >= 1 && current <= boxes)
        chkRevenues[size_t(current)]->setChecked(true);
}

// Gathers the whole search from three places: the shared state, the stored choices and the
// widgets. Being const, it leaves the corrections that change a widget to searchQuery.
worklist::WorklistQuery frmStatusPatientList::readQuery() const
{
    const core::State &s = core::state();
    worklist::WorklistQuery q;
    q.state = {s.ris.RisResultOngoing, s.ris.RisOngoingExamStatus};
    q.imageStatus = s.ris.RisImageStatus;
    q.emailResults = s.ris.RisEmailResults;
    q.pemePatients = s.ris.RisPEMEPatients;
    q.unifiedSections = s.setup.SetupUnifiedSections;
    q.searchByExam = s.session.SearchByExam;
    // Either the workstation setting or the user's right is enough to lift the limit to current
    // lines; it holds only when both are off. The window title in Form_Load, by contrast, names
    // the access only when both are on.
    q.currentLinesOnly = !s.workstation.WorkstationPrevResults && !s.rights.RightPreviousResults;
    q.excludeTaggedSupply = worklist::storedExcludeTaggedSupply();
    q.myPatients = worklist::storedMyPatient();
    q.siteCode = s.hospital.SiteCode;
    q.currentRevenueId = s.department.CurrentRevenueID;
    q.userDoctorId = s.session.UserDoctorID;
    q.serverDate = core::db().serverNow().date();
    q.imageColouring = regEnableWithImageColorCoding;

    q.patient = txtSearch->text();
    q.hospNum = txtHospNum->text();
    q.residentId = txtResidentID->text();
    q.accession = txtAccession->text();
    q.allDates = chkAllDates->isChecked();
    q.startDate = dtSearchStartDate->date();
    q.endDate = dtSearchEndDate->date();
    // The limit last stored or loaded, not the radio button now ticked in the panel.
    q.selectAll = strSelectAll;
    q.allExamStatus = chkAllExams->isChecked();
    q.pending = optPending->isChecked();
    q.drafts = optDrafts->isChecked();
    q.verified = optVerified->isChecked();
    q.cancelled = optCancelled->isChecked();
    q.released = optReleased->isChecked();
    q.ongoingExam = optOngoingExam->isChecked();
    q.peme = chkPEME->isChecked();
    q.stat = chkStatExams->isChecked();
    q.routine = chkRoutine->isChecked();
    q.forEmail = chkForEmail->isChecked();
    q.examByCode = chkExamCode->isChecked();
    q.exams = txtExams->text();
    q.byInterpretation = CheckByInterpretation->isChecked();
    q.reportBody = txtReportBody->text();
    q.radiologist = txtSearchRadID->text();
    q.coRadiologist = txtSearchRadID2->text();
    // Every department box in use is listed with its tick, unticked ones too, so the search can
    // tell "not chosen" from "not one of the user's".
    for (size_t i = 1; i < chkRevenues.size(); ++i) {
        const QString code = chkRevenues[i]->property("tag").toString();
        if (!code.isEmpty())
            q.sections.emplace_back(code, chkRevenues[i]->isChecked());
    }
    return q;
}

// Completes the query for both Search and mnuPrintGrid_Click, so that the list and its print treat
// the same filters alike. It may change the widgets, so that the window shows what was really
// searched.
worklist::WorklistQuery frmStatusPatientList::searchQuery()
{
    worklist::WorklistQuery query = readQuery();
    if (!query.allExamStatus && !query.pending && !query.drafts && !query.verified && !query.cancelled
        && !query.released && !query.ongoingExam) {
        // With no status chosen, the search falls back to pending requests. The box and the query
        // are both set, since the query was read before the box changed.
        optPending->setChecked(true);
        query.pending = true;
    }
    if (query.searchByExam && query.examByCode && !query.exams.isEmpty()) {
        query.exams = query.exams.trimmed();
        txtExams->setText(query.exams);
    }
    return query;
}

void frmStatusPatientList::Search()
{
    // The row loop below lets events through, so F5 or the Today button can call in here again.
    // The second call returns at once; without this, it would empty the grid while the first is
    // still adding lines.
    if (blnQryOngoing)
        return;
    blnQryOngoing = true;
    ui::Hourglass hourglass;
    // From here on, each way out has to pass endSearch, or the commands stay disabled, the grid
    // hidden and later searches refused.
    Frame2->setEnabled(false);
    cmdStop->setVisible(true);
    grdRequest->setVisible(false);
    grdRequest->setRows(1);

    try {
        const worklist::WorklistQuery query = searchQuery();
        const std::vector<QStringList> rows = worklist::search(core::db(), query);
        grdRequest->setRedraw(false);
        for (const QStringList &cells : rows) {
            // The window stays responsive through a long list; the guard above refuses a second search.
            QCoreApplication::processEvents();
            // Without e-mailed results, the cells from IsRequestEmail onwards are dropped: mid(0,
            // n) keeps indexes 0 to n - 1, so the columns before it hold their places.
            const QStringList shown = query.emailResults ? cells : cells.mid(0, worklist::Col::IsRequestEmail);
            grdRequest->AddItem(shown.join(QLatin1Char('\t')));
        }
        grdRequest->setColAlignment(worklist::Col::ProcedureName, Qt::AlignLeft | Qt::AlignVCenter);
        grdRequest->setColAlignment(worklist::Col::RoomId, Qt::AlignLeft | Qt::AlignVCenter);
    } catch (const std::exception &e) {
        // Undoes the frozen drawing and the search state before the error is shown, so the window
        // is usable again while the message stands. Lines added before the failure remain in the
        // grid.
        grdRequest->setRedraw(true);
        endSearch();
        errors::report(this, e);
        return;
    }
    // Colours go on while drawing is still off, and before the sort: painting moves the grid's
    // current row and column, which the sort below needs at its own values.
    SetRowColors();
    grdRequest->setRedraw(true);
    endSearch();
    if (grdRequest->Rows() > 1) {
        const int col = optOrderByFieldName[1]->isChecked() ? worklist::Col::PatientName : worklist::Col::TransDate;
        grdRequest->setRow(1);
        grdRequest->setRowSel(grdRequest->Rows() - 1);
        grdRequest->setCol(col);
        grdRequest->setColSel(col);
        grdRequest->setSort(optOrderBy[1]->isChecked() ? 2 : 1);
    }
}

// Shared by success and failure, and the counterpart of the first steps of Search: a step added
// there needs its reverse here.
void frmStatusPatientList::endSearch()
{
    Frame2->setEnabled(true);
    cmdStop->setVisible(false);
    grdRequest->setVisible(true);
    blnQryOngoing = false;
}

// Collects the cells of each line, asks worklist::rowLook how it should look and applies only what
// comes back; a missing caption or colour leaves that part alone. Cells are painted through the
// current row and column, so both end up moved.
void frmStatusPatientList::SetRowColors()
{
    worklist::RowColouring colouring;
    colouring.email = regEnableEmailColorCoding;
    colouring.image = regEnableWithImageColorCoding;
    colouring.emailColour = strcolor.toUInt();
    colouring.imageColour = strImagecolor.toUInt();
    for (int row = 1; row < grdRequest->Rows(); ++row) {
        QStringList cells;
        for (int col = 0; col < grdRequest->Cols(); ++col)
            cells << grdRequest->TextMatrix(row, col);
        const worklist::RowLook look = worklist::rowLook(cells, colouring);
        grdRequest->setRow(row);
        if (look.caption)
            grdRequest->setTextMatrix(row, worklist::Col::Caption, *look.caption);
        if (look.statusColour) {
            grdRequest->setCol(worklist::Col::Caption);
            grdRequest->setCellBackColor(colour(*look.statusColour));
        }
        // Covers the cells from TransDate to the last column; columns before it are not touched by
        // the row colour.
        if (look.rowColour)
            for (int col = worklist::Col::TransDate; col < grdRequest->Cols(); ++col) {
                grdRequest->setCol(col);
                grdRequest->setCellBackColor(colour(*look.rowColour));
            }
    }
}

// Shades rows 2, 4, 6 and so on from TransDate to the last column. With five lines, Rows() is 6
// and rows 2 and 4 are shaded. It replaces a colour set earlier on those cells and moves the
// current row and column.
void frmStatusPatientList::ShadeAlternateRows()
{
    constexpr quint32 Shade = 0x00C0FFFF;
    for (int row = 2; row < grdRequest->Rows(); row += 2) {
        grdRequest->setRow(row);
        for (int col = worklist::Col::TransDate; col < grdRequest->Cols(); ++col) {
            grdRequest->setCol(col);
            grdRequest->setCellBackColor(colour(Shade));
        }
    }
}

void frmStatusPatientList::SortGrid(int col, int order, bool numeric)
{
    // Order 0 means choose: descending if the grid is already sorted by this column, ascending for
    // a new one. It does not swing back: as long as SortColumn names the same column, a further
    // call with 0 gives descending again. Any other order is used as given.
    if (order == 0) {
        if (col == ModFunc::SortColumn(*grdRequest))
            order = numeric ? FlexGrid::NumericDescending : FlexGrid::GenericDescending;
        else
            order = numeric ? FlexGrid::NumericAscending : FlexGrid::GenericAscending;
    }
    ModFunc::SortGridInOrder(col, *grdRequest, order);
}

// The poll of ward requests not taken up. A failing count ends this tick only: the button stays
// as it was, nothing is shown, and the diagnostic log says it once; the next tick tries again.
void frmStatusPatientList::Timer1_Timer()
{
    qint64 pending = 0;
    // The count comes out through the captured variable, and the return value tells whether it can
    // be trusted. No rows count as 0, which hides the button, whereas a failed read must not be
    // taken for 0.
    const bool read = pendingPoll.run([&pending] {
        const db::Recordset rs = StoredProcs::GetPendingCountQuery().run(core::db());
        pending = rs.empty() ? 0 : rs.integerOrZero(0, QStringLiteral("TotalPending"));
    });
    if (!read)
        return;
    if (pending > 0) {
        Timer2->start();
        cmdResultEntryPR->setVisible(true);
    } else {
        // Stopping the flashing may leave the button in its light colour, so it is put back to
        // PendingBlue. The next time requests are found, it appears in that colour again.
        Timer2->stop();
        cmdResultEntryPR->setVisible(false);
        QPalette palette = cmdResultEntryPR->palette();
        palette.setColor(QPalette::Button, colour(worklist::PendingBlue));
        cmdResultEntryPR->setPalette(palette);
    }
}

// The button's own palette remembers the phase, so no flag is kept: light turns to PendingBlue,
// and any other colour turns to light. Starting from PendingBlue, the first tick gives light, the
// second PendingBlue.
void frmStatusPatientList::Timer2_Timer()
{
    QPalette palette = cmdResultEntryPR->palette();
    const bool light = palette.color(QPalette::Button) == colour(worklist::PendingBlueLight);
    palette.setColor(QPalette::Button, colour(light ? worklist::PendingBlue : worklist::PendingBlueLight));
    cmdResultEntryPR->setPalette(palette);
}
