/*
 * Shows the ward requests still waiting in the current department and lets the clerk print, cancel
 * or acknowledge them. LoadPendingRequests() drops the old list, reads and colours the new one,
 * and empties the panel; a click or an arrow key then fills the panel through fillPanel(). The
 * commands act on the line the panel shows, not merely on the grid's current row, because
 * reloading and sorting move that row. m_panelAdmNo keeps the bare admission number of the panel's
 * line. When another workstation has dealt with a line first, the database refuses the change and
 * the list is loaded again.
 */
#include "sources/frmNursingRequest.h"

#include "core/PatientLookups.h"
#include "core/State.h"
#include "core/WardRequests.h"
#include "core/clsFunction.h"
#include "core/modMouseWheelHook.h"
#include "database/LineMoves.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "platform/report/Report.h"
#include "platform/types/Convert.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridWheel.h"
#include "platform/ui/MouseWheelHook.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextEntry.h"
#include "reports/ReportLauncher.h"
#include "reports/frmReport.h"
#include "security/ColorScheme.h"
#include "shell/DepartmentOptions.h"
#include "shell/InterfaceUtilities.h"
#include "sources/WardRequestQueue.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

namespace Col = wardqueue::Col;

const QString ErrorTitle = QStringLiteral("Vezarorizi Ruzader Azaduz");

// Read from the palette at each call, so it follows the application's colours. The legend and
// ChangeColorPrintedStatus() both use it, which keeps the key and the lines alike.
QColor confinedColour()
{
    return QApplication::palette().color(QPalette::ToolTipBase);
}

// A label paints its Window colour only with autoFillBackground on; without that the square would
// stay invisible. The parent owns the label.
QLabel *swatch(QWidget *parent, const char *name, const QColor &colour)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFixedSize(16, 16);
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, colour);
    label->setPalette(p);
    return label;
}

} // namespace

// The order matters: connectSignals() needs the widgets from buildUi(), and the state captured
// last is the one Form_Load goes back to.
frmNursingRequest::frmNursingRequest(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmNursingRequest"));
    setWindowTitle(QStringLiteral("Pending Requests"));
    buildUi();
    connectSignals();
    m_built.capture(*this);
}

// Defined here, where DepartmentOptions is a complete type, because the unique pointer to it needs
// that type to delete it.
frmNursingRequest::~frmNursingRequest() = default;

// Stacks the band, the grid, the command row and the patient panel from top to bottom, with a
// message frame that starts hidden below them.
void frmNursingRequest::buildUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildBand());
    layout->addWidget(new QLabel(QStringLiteral("Double-click on the patient you want to process."), this));
    grdRequest = new FlexGrid(this);
    grdRequest->setObjectName(QStringLiteral("grdRequest"));
    grdRequest->setSelectionMode(FlexGrid::SelectionByRow);
    layout->addWidget(grdRequest, 1);
    layout->addWidget(buildCommands());
    layout->addWidget(buildPanel());

    fraMsg = new QFrame(this);
    fraMsg->setObjectName(QStringLiteral("fraMsg"));
    fraMsg->setFrameShape(QFrame::Box);
    auto *message = new QVBoxLayout(fraMsg);
    auto *heading = new QLabel(QStringLiteral("Patients Diagnosis and Chief Complaints"), fraMsg);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    message->addWidget(heading);
    auto *text = new QLabel(QStringLiteral("No chief complaint or purpose of request is indicated.  Interpretations can "
                                           "be entered only after this information is provided in the request."),
                            fraMsg);
    text->setWordWrap(true);
    message->addWidget(text);
    cmdOk = new QPushButton(QStringLiteral("OK"), fraMsg);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setAutoDefault(false);
    message->addWidget(cmdOk, 0, Qt::AlignRight);
    // The frame is part of the window and not a separate dialog, so it keeps its place in the
    // layout and takes no room while hidden.
    fraMsg->setVisible(false);
    layout->addWidget(fraMsg);

    // Needs the grid, and the filter below needs txtName from buildBand(), so both come at the
    // end.
    showDesignedHeadings();
    txtName->installEventFilter(this);
    if (auto *table = grdRequest->findChild<QTableWidget *>())
        table->installEventFilter(this);
}

// Nests the search box in Shape1, in fraSearch and in fraOptions, so that opening() can colour the
// frames as one band.
QWidget *frmNursingRequest::buildBand()
{
    auto *band = new QFrame(this);
    // opening() finds the band by this name, since no member points to it. Renaming it here alone
    // would leave the band without its scheme colour.
    band->setObjectName(QStringLiteral("Shape2"));
    band->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(band);
    fraOptions = new QFrame(band);
    fraOptions->setObjectName(QStringLiteral("fraOptions"));
    auto *options = new QVBoxLayout(fraOptions);
    lblTitle = new QLabel(QStringLiteral("Pending Requests"), fraOptions);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont big = lblTitle->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    lblTitle->setFont(big);
    options->addWidget(lblTitle);
    // The rest of the class uses the options from index 1 on, so index 0 is skipped wherever they
    // are walked through.
    optDepartment = shell::DepartmentOptions::makeRow(*fraOptions, *options);

    fraSearch = new QFrame(fraOptions);
    fraSearch->setObjectName(QStringLiteral("fraSearch"));
    auto *search = new QHBoxLayout(fraSearch);
    search->addWidget(new QLabel(QStringLiteral("Search Patient"), fraSearch));
    // This frame leaves a margin of two pixels around the text box. The event filter colours both,
    // which makes the focus show as a border.
    Shape1 = new QFrame(fraSearch);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setAutoFillBackground(true);
    auto *shape = new QHBoxLayout(Shape1);
    shape->setContentsMargins(2, 2, 2, 2);
    txtName = new QLineEdit(Shape1);
    txtName->setObjectName(QStringLiteral("txtName"));
    shape->addWidget(txtName);
    search->addWidget(Shape1, 1);
    cmdFind = new QPushButton(QStringLiteral("..."), fraSearch);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    cmdFind->setToolTip(QStringLiteral("Search"));
    cmdFind->setAutoDefault(false);
    search->addWidget(cmdFind);
    options->addWidget(fraSearch);
    layout->addWidget(fraOptions, 0, Qt::AlignHCenter);

    cmdStop = new QPushButton(QStringLiteral("Loading Requests... "), band);
    cmdStop->setObjectName(QStringLiteral("cmdStop"));
    cmdStop->setAutoDefault(false);
    // Serves as the notice that a load is running: LoadPendingRequests() shows it while the grid
    // is hidden.
    cmdStop->setVisible(false);
    layout->addWidget(cmdStop, 0, Qt::AlignHCenter);
    return band;
}

// Builds the colour legend on the left and the command buttons on the right, each from a table.
// The tables hold pointers to the members, so that the loops can set the members themselves.
QWidget *frmNursingRequest::buildCommands()
{
    fraCommands = new QFrame(this);
    fraCommands->setObjectName(QStringLiteral("fraCommands"));
    auto *layout = new QHBoxLayout(fraCommands);
    // Adding a colour to the list means adding a row here too, or the clerk has no key to it.
    const std::tuple<QLabel **, const char *, QColor, const char *> legend[] = {
        {&lblPrinted, "lblPrinted", wardqueue::printedColour(), "PRINTED"},
        {&lblStat, "lblStat", wardqueue::statColour(), "STAT"},
        {&lblConfined, "lblConfined", confinedColour(), "CONFINED PATIENTS"},
    };
    for (const auto &[label, name, colour, caption] : legend) {
        *label = swatch(fraCommands, name, colour);
        layout->addWidget(*label);
        layout->addWidget(new QLabel(QLatin1String(caption), fraCommands));
    }
    layout->addStretch();
    // The order of the rows is the order of the buttons on screen.
    const std::tuple<QPushButton **, const char *, const char *> buttons[] = {
        {&cmdAccept, "cmdAccept", "Recognize Credit Memo"},   {&cmdPrintPending, "cmdPrintPending", "Print &List"},
        {&cmdPrint, "cmdPrint", "&Print Requestform"},        {&cmdCancelRequest, "cmdCancelRequest", "Ca&ncel Request"},
        {&cmdProcess, "cmdProcess", "&Process"},              {&cmdClose, "cmdClose", "&Close"},
    };
    for (const auto &[button, name, caption] : buttons) {
        *button = new QPushButton(QString::fromLatin1(caption), fraCommands);
        (*button)->setObjectName(QLatin1String(name));
        (*button)->setAutoDefault(false);
        layout->addWidget(*button);
    }
    cmdAccept->setVisible(false);
    return fraCommands;
}

// Lays out the details of one line as pairs of caption and value, six pairs to a column block,
// under a heading that spans all six grid columns.
QWidget *frmNursingRequest::buildPanel()
{
    frmICD = new QFrame(this);
    frmICD->setObjectName(QStringLiteral("frmICD"));
    frmICD->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(frmICD);
    auto *heading = new QLabel(QStringLiteral("PATIENT INFORMATION"), frmICD);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    grid->addWidget(heading, 0, 0, 1, 6);
    // Creates the label, stores it in the member passed by reference and returns it, so one table
    // row below both names and builds a field. The values can be selected with the mouse for
    // copying.
    const auto value = [this](QLabel *&label, const char *name) {
        label = new QLabel(frmICD);
        label->setObjectName(QLatin1String(name));
        label->setMinimumWidth(120);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return label;
    };
    const std::pair<const char *, QLabel *> fields[] = {
        {"Patient Name", value(lblPatientName, "lblPatientName")},
        {"Admission # ", value(lblAdmNo, "lblAdmNo")},
        {"Hospital # ", value(lblHospNum, "lblHospNum")},
        {"Birthdate", value(lblBirthdate, "lblBirthdate")},
        {"Age", value(lblAge, "lblAge")},
        {"Sex", value(lblSex, "lblSex")},
        {"Procedure", value(lblProcedure, "lblProcedure")},
        {"Request Rem.", value(lblRemarks, "lblRemarks")},
        {"Reference #", value(lblRequestNum, "lblRequestNum")},
        {"Request/Accession #", value(lblAccessionNum, "lblAccessionNum")},
        {"Room/Station", value(lblRoom, "lblRoom")},
        {"Date Requested", value(lblDateRequested, "lblDateRequested")},
        {"Chief Complaint", value(lblChiefComplaint, "lblChiefComplaint")},
        {"Brief History", value(lblBriefHistory, "lblBriefHistory")},
        {"Classification", value(lblClass, "lblClass")},
        {"Reason", value(lblReason, "lblReason")},
    };
    int i = 0;
    for (const auto &[caption, label] : fields) {
        // Fields run down six rows and then move two columns right. Field 7, "Request Rem.", gets
        // row 1 + 7 % 6 = 2 and column (7 / 6) * 2 = 2, with its value in column 3. Row 0 holds
        // the heading.
        grid->addWidget(new QLabel(QLatin1String(caption), frmICD), 1 + i % 6, (i / 6) * 2);
        grid->addWidget(label, 1 + i % 6, (i / 6) * 2 + 1);
        ++i;
    }
    // The emergency number right after the admission number, in the same cell.
    lblERNum = new QLabel(frmICD);
    lblERNum->setObjectName(QStringLiteral("lblERNum"));
    // The label must leave the grid before it joins the new row of labels, as a widget belongs to
    // one layout place at a time.
    grid->removeWidget(lblAdmNo);
    auto *admission = new QHBoxLayout;
    admission->addWidget(lblAdmNo);
    admission->addWidget(lblERNum);
    admission->addStretch(1);
    // Row 2, column 1 is where the loop put field 1, the admission number. If the fields are put
    // in another order, this cell must follow.
    grid->addLayout(admission, 2, 1);
    // Holds the item of the line shown, for the code and not for the clerk, so it stays hidden.
    lblItemID = new QLabel(frmICD);
    lblItemID->setObjectName(QStringLiteral("lblItemID"));
    lblItemID->setVisible(false);
    return frmICD;
}

// Joins the controls to their handlers. Mouse and keyboard meet in the same methods: a double
// click and Enter both process a line, and a click and an arrow key both fill the panel.
void frmNursingRequest::connectSignals()
{
    // The options are handed over from index 1 on. The callback switched() refreshes this window
    // once the department has changed.
    std::vector<QRadioButton *> options(optDepartment.begin() + 1, optDepartment.end());
    m_departments = std::make_unique<shell::DepartmentOptions>(std::move(options), [this] { switched(); });
    ui::connect(cmdFind, &QPushButton::clicked, this, &frmNursingRequest::cmdFind_Click);
    ui::connect(grdRequest, &FlexGrid::Click, this, &frmNursingRequest::grdRequest_Click);
    ui::connect(grdRequest, &FlexGrid::DblClick, this, &frmNursingRequest::cmdProcess_Click);
    ui::connect(grdRequest, &FlexGrid::MouseUp, this, &frmNursingRequest::grdRequest_MouseUp);
    // An arrow key only sets a mark here, because at this moment the grid still stands on the old
    // row. The EnterCell handler does the work.
    ui::connect(grdRequest, &FlexGrid::KeyDown, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Escape)
            close();
        else if (key == Qt::Key_Up || key == Qt::Key_Down)
            m_keyMove = true;
    });
    // The panel follows the line an arrow key moved to, once the grid has moved there.
    ui::connect(grdRequest, &FlexGrid::EnterCell, this, [this] {
        // Reads and clears the mark in one step. A cell entered for another reason, as when the
        // code walks over the lines to colour them, finds no mark and leaves the panel alone.
        if (std::exchange(m_keyMove, false))
            fillPanel(grdRequest->Row());
    });
    ui::connect(grdRequest, &FlexGrid::KeyPress, this, [this](int *keyAscii) {
        // 13 is the character code of Enter. It is set to 0 before the line is processed, so that
        // the key counts as used up.
        if (*keyAscii == 13) {
            *keyAscii = 0;
            cmdProcess_Click();
        }
    });
    ui::connect(cmdAccept, &QPushButton::clicked, this, &frmNursingRequest::cmdAccept_Click);
    ui::connect(cmdCancelRequest, &QPushButton::clicked, this, &frmNursingRequest::cmdCancelRequest_Click);
    ui::connect(cmdPrint, &QPushButton::clicked, this, &frmNursingRequest::cmdPrint_Click);
    ui::connect(cmdPrintPending, &QPushButton::clicked, this, &frmNursingRequest::cmdPrintPending_Click);
    ui::connect(cmdProcess, &QPushButton::clicked, this, &frmNursingRequest::cmdProcess_Click);
    ui::connect(cmdOk, &QPushButton::clicked, this, &frmNursingRequest::cmdOk_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &frmNursingRequest::cmdClose_Click);
}

void frmNursingRequest::log(const QString &text)
{
    core::SharedFunctions().Update_LogFile(core::state().session.UserEmployeeCode, text);
}

// The designed headings over no line: as the window opens, and while no list of lines stands.
void frmNursingRequest::showDesignedHeadings()
{
    // These nine columns are fewer than a loaded list may have, so methods that read the later
    // ones compare Cols() with Col::Status first.
    grdRequest->Clear();
    grdRequest->setRows(grdRequest->FixedRows());
    grdRequest->setFormatString(QStringLiteral("    |Hospnum     |IDNum       |LastName            |Firstname           "
                                               "|Middlename          |ItemID    |ItemDesc                      "
                                               "|Requesting Nurse    "));
}

// Puts the controls back as built before opening() fills them. The two are separate because
// cmdAccept_Click() runs opening() again while the window stays up.
void frmNursingRequest::Form_Load()
{
    m_built.restore();
    opening();
}

// Applies the colours and title for the current department, and loads the queue only if the
// session asks for automatic loading. Otherwise the headings stand over no line until the clerk
// searches.
void frmNursingRequest::opening()
{
    log(QStringLiteral("Open Pending Request Form; "));
    const core::State &s = core::state();
    // When no scheme is found the colours stay as the controls were built.
    if (const std::optional<security::ColorScheme> scheme = security::ColorScheme::load(s.setup)) {
        scheme->applyBand({findChild<QWidget *>(QStringLiteral("Shape2")), fraOptions, fraSearch});
        for (size_t i = 1; i < optDepartment.size(); ++i)
            scheme->applyBand({optDepartment[i]});
        scheme->applyOther({lblTitle});
    }
    setWindowTitle(s.department.CurrentSectionName + QStringLiteral(" PENDING REQUESTS "));
    // The options are rebuilt at each opening only where the sections are run as one.
    if (s.setup.SetupUnifiedSections)
        m_departments->rebuild();
    if (core::state().session.AutoLoadPendingRequest)
        LoadPendingRequests();
}

void frmNursingRequest::optDepartment_Click(int index)
{
    // An index outside the row of options is ignored, and so is 0, which is no choice here.
    if (index >= 1 && index < int(optDepartment.size()))
        m_departments->click(index);
}

// After the option's department became the program's current one.
void frmNursingRequest::switched()
{
    // Either way the lines of the department just left must go: a load replaces them, and without
    // automatic loading the bare headings do.
    if (core::state().session.AutoLoadPendingRequest)
        LoadPendingRequests();
    else
        showDesignedHeadings();
    setWindowTitle(core::state().department.CurrentSectionName + QStringLiteral(" PENDING REQUESTS "));
    // The focus is moved only when the box is on screen, so a switch made while the window is
    // hidden does not touch it.
    if (txtName->isVisible())
        txtName->setFocus();
}

// Searches by the typed name. An empty name asks for the whole queue, so the clerk confirms it
// first, unless automatic loading is on and the full list is the normal case.
void frmNursingRequest::cmdFind_Click()
{
    // The conditions are tested from left to right, so the question appears only for an empty name
    // without automatic loading. Answering No goes back to the name box and leaves the list as it
    // was.
    if (txtName->text().isEmpty() && !core::state().session.AutoLoadPendingRequest
        && ui::msgBox(QStringLiteral("You want to load all pending requests?"), ui::YesNo | ui::Question, ErrorTitle)
               == ui::Answer::No) {
        txtName->setFocus();
        return;
    }
    LoadPendingRequests();
}

// Replaces the whole list: clear grid and panel, hide the grid, read, bind, set widths, colour.
// The old lines go before the query, so a failure cannot leave outdated requests that look
// current.
void frmNursingRequest::LoadPendingRequests()
{
    const ui::Hourglass hourglass;
    core::state().handover.OpenedFromRequestList = QStringLiteral("1");
    // The lines dropped; a load that finds none, or fails, leaves the captions over no line.
    showDesignedHeadings();
    // The panel showed a line of the list just dropped: it stays empty until a line is clicked.
    clearPanel();
    // The grid stays hidden while it is filled, with the loading notice in its place.
    grdRequest->setVisible(false);
    cmdStop->setVisible(true);
    // Every way out from here on must call this, or the grid stays hidden. Inside this method the
    // name hides the dialog's own done(int).
    const auto done = [this] {
        grdRequest->setVisible(true);
        cmdStop->setVisible(false);
    };
    db::Recordset lines;
    try {
        lines = wardqueue::pendingLines(core::db(), core::state().department.CurrentRevenueID, txtName->text());
    } catch (const std::exception &e) {
        // The grid comes back before the message, so the clerk sees the empty list and not the
        // loading notice behind it.
        done();
        ui::msgBox(errors::logged(this, e));
        return;
    }
    if (lines.empty()) {
        // Without lines there is nothing to choose, so the grid is disabled; the next load that
        // finds lines enables it again.
        grdRequest->setEnabled(false);
        done();
        return;
    }
    grdRequest->bindRecordset(lines);
    // The headings are new: no column carries a sort mark any more.
    ModFunc::ClearGridSort(*grdRequest);
    // The widths depend on the number of columns bound and on the site, so they can be worked out
    // only after binding.
    const std::vector<int> widths = wardqueue::columnWidths(grdRequest->Cols(), core::state().hospital.SiteCode);
    for (int c = 0; c < int(widths.size()); ++c)
        grdRequest->setColWidth(c, widths[size_t(c)]);
    grdRequest->setEnabled(true);
    done();
    // Comes last, because the colours are worked out from the cells just bound.
    ChangeColorPrintedStatus();
}

// Colours each line from its STAT mark, its status and its admission number. The grid colours the
// current cell, so the method has to move through the cells one by one. It does not put the
// current row back: with one fixed row and three lines it ends on row 3, which is why the commands
// check for the panel's line.
void frmNursingRequest::ChangeColorPrintedStatus()
{
    const int cols = grdRequest->Cols();
    // The designed headings may not reach the status column; without this check the loop would
    // read cells that do not exist.
    if (cols <= Col::Status)
        return;
    const QColor confined = confinedColour();
    // The former setting is kept and put back, so a caller that has switched drawing off does not
    // find it on again.
    const bool redraw = grdRequest->Redraw();
    grdRequest->setRedraw(false);
    for (int r = grdRequest->FixedRows(); r < grdRequest->Rows(); ++r) {
        const wardqueue::LineColours colours =
            wardqueue::lineColours(grdRequest->TextMatrix(r, Col::Stat), grdRequest->TextMatrix(r, Col::Status),
                                   grdRequest->TextMatrix(r, Col::IdNum), confined);
        grdRequest->setRow(r);
        for (int c = 0; c < cols; ++c) {
            // The first column can carry a colour of its own, apart from the rest of the line.
            const QColor &colour = c == 0 ? colours.first : colours.rest;
            // An invalid colour means that the cell keeps the grid's normal background.
            if (!colour.isValid())
                continue;
            grdRequest->setCol(c);
            grdRequest->setCellBackColor(colour);
        }
    }
    grdRequest->setRedraw(redraw);
}

void frmNursingRequest::grdRequest_Click()
{
    fillPanel(grdRequest->Row());
}

// Empties every field of the panel, forgets its admission number and sets the commands for no
// item, so that nothing of a dropped list can still be acted on.
void frmNursingRequest::clearPanel()
{
    for (QLabel *l : {lblPatientName, lblAdmNo, lblERNum, lblHospNum, lblBirthdate, lblAge, lblProcedure, lblRemarks,
                      lblRequestNum, lblAccessionNum, lblRoom, lblSex, lblDateRequested, lblChiefComplaint,
                      lblBriefHistory, lblClass, lblReason, lblItemID})
        l->clear();
    m_panelAdmNo.clear();
    showCommandsFor(QString());
}

// Shows one line of the grid. What the cells hold is written first; the complaint, the class and
// the reason are then looked up in the database, so a slow or failing look-up does not hold back
// the basic details.
void frmNursingRequest::fillPanel(int row)
{
    // The heading row and rows out of range are turned away before anything is cleared, so a click
    // there keeps the line shown.
    if (row < grdRequest->FixedRows() || row >= grdRequest->Rows())
        return;
    for (QLabel *l : {lblPatientName, lblAdmNo, lblERNum, lblHospNum, lblBirthdate, lblAge, lblProcedure, lblRemarks,
                      lblRequestNum, lblAccessionNum, lblRoom, lblSex, lblDateRequested, lblReason, lblItemID})
        l->clear();
    // Dropped before the checks below, so a line that cannot be shown leaves no earlier admission
    // number behind.
    m_panelAdmNo.clear();
    if (grdRequest->Cols() <= Col::Status)
        return;
    const auto cell = [&](int col) { return grdRequest->TextMatrix(row, col); };
    const QString admNo = cell(Col::IdNum);
    // A line without an admission number belongs to no patient that can be looked up, so its
    // fields stay empty.
    if (admNo.isEmpty())
        return;
    try {
        const QString erNum = cell(Col::ERNum);
        // With admission 1001 and emergency number 55 the admission box reads "1001 / 55"; without
        // an emergency number it reads "1001".
        const QString erPart = erNum.isEmpty() ? QString() : QStringLiteral(" / ") + erNum;
        lblPatientName->setText(cell(Col::LastName) + QStringLiteral(", ") + cell(Col::FirstName) + QLatin1Char(' ')
                                + cell(Col::MiddleName));
        lblAdmNo->setText(admNo + erPart);
        lblERNum->setText(erPart);
        lblHospNum->setText(cell(Col::HospNum));
        lblBirthdate->setText(cell(Col::BirthDate));
        lblAge->setText(cell(Col::Age));
        lblProcedure->setText(cell(Col::Procedure));
        lblRemarks->setText(cell(Col::Remarks));
        lblRequestNum->setText(cell(Col::RequestNum));
        lblAccessionNum->setText(cell(Col::AccessionNum));
        lblRoom->setText(cell(Col::Room) + QStringLiteral(" / ") + cell(Col::Station));
        lblSex->setText(cell(Col::Sex));
        lblDateRequested->setText(rt::Format(cell(Col::RequestDate), QStringLiteral("mm/dd/yyyy")));
        lblItemID->setText(cell(Col::ItemId));
        // Kept without the emergency number, since the text of the box may hold both and would
        // match no grid cell.
        m_panelAdmNo = admNo;

        // Set before the look-ups, so the commands already fit the line if one of them fails.
        showCommandsFor(cell(Col::ItemId));

        // The look-ups take the bare admission number: the box also shows the emergency-room
        // number, which no record is kept under.
        if (core::state().hospital.SiteCode != QLatin1String("QOVA"))
            errors::ignoringFailure(QStringLiteral("Pending requests: admission details"), [&] {
                const db::Recordset details =
                    core::db().call(QStringLiteral("radiology.spRadio_GetPatientAdmissionDetails"), {admNo});
                // This leaves the inner function and not fillPanel(), so the class and the reason
                // are still looked up for a patient without details.
                if (details.empty())
                    return;
                lblChiefComplaint->setText(details.text(0, "ChiefComplaint"));
                lblBriefHistory->setText(details.text(0, "BriefHistory"));
            });
        // The class "P" is shown as PAY; whatever else comes back is shown as SERVICE.
        lblClass->setText(ModFunc::GetPatientClass(admNo) == QLatin1String("P") ? QStringLiteral("PAY")
                                                                                 : QStringLiteral("SERVICE"));
        // No value means that no reason is recorded, and the label stays empty as cleared above.
        if (const std::optional<QString> reason =
                wardqueue::reasonOf(core::db(), core::state().department.CurrentRevenueID, admNo, cell(Col::ItemId)))
            lblReason->setText(*reason);
    } catch (const std::exception &e) {
        ui::msgBox(errors::logged(this, e));
    }
}

void frmNursingRequest::grdRequest_MouseUp()
{
    // Row 0 is the heading row, so releasing the mouse on a caption sorts by that column, while a
    // release on a line does nothing here.
    if (grdRequest->MouseRow() == 0 && grdRequest->MouseCol() >= 0)
        SortListByColumn(grdRequest->MouseCol());
}

void frmNursingRequest::SortListByColumn(int col)
{
    ModFunc::SortGridByColumn(col, *grdRequest);
}

// Takes up a credit memo in the name of the signed-in user. The line must be the one on the panel
// and the command must be allowed for it before the database is touched.
void frmNursingRequest::cmdAccept_Click()
{
    const int s = grdRequest->Row();
    // The memo acknowledged is the one the panel shows: a reload leaves another row current.
    if (!isPanelLine(s)) {
        ui::msgBox(QStringLiteral("Click the credit memo you want to recognize."), ui::Ok | ui::Exclamation);
        return;
    }
    if (!mayRun(wardqueue::LineCommand::RecognizeCreditMemo, s))
        return;
    const auto cell = [&](int col) { return grdRequest->TextMatrix(s, col); };
    try {
        // Taken up in one transaction, naming who took it up, as every ward line is.
        db::Transaction tx(core::db());
        // The memo is named by patient, admission, item, revenue centre and request number
        // together, as one patient may have several lines waiting.
        core::db().call(QStringLiteral("radiology.spRadio_InNurseUpdate"),
                        {cell(Col::HospNum), cell(Col::IdNum), cell(Col::ItemId),
                         core::state().department.CurrentRevenueID, cell(Col::RequestNum),
                         core::state().session.CurrentUser.employeecode});
        // Reached only when the call did not throw, so a refused or failed update is never
        // committed.
        tx.commit();
    } catch (const linemoves::Refused &refused) {
        // Taken up or cancelled at another workstation since the queue was loaded.
        ui::msgBox(refused.message() + QStringLiteral("\n\nThe credit memo was not recognized."),
                   ui::Ok | ui::Exclamation);
        // A refusal means that the list on screen is out of date, so it is read again. After
        // another kind of error the list stays as it is.
        LoadPendingRequests();
        return;
    } catch (const std::exception &e) {
        ui::msgBox(errors::logged(this, e));
        return;
    }
    ui::msgBox(QStringLiteral("Credit memo is successfully recognized!"));
    opening();
}

// Cancels one request after a check, a question and the database's consent, in that order. The
// queue is loaded again after a success as well as after a refusal.
void frmNursingRequest::cmdCancelRequest_Click()
{
    const int r = grdRequest->Row();
    // Does not check its range, so it may be used only once isPanelLine() has accepted the row;
    // the test below keeps to that order.
    const auto cell = [&](int col) { return grdRequest->TextMatrix(r, col); };
    // The line cancelled is the one the panel shows and the question names: after a reload or a
    // sort the current row may be another line, or none.
    if (!isPanelLine(r) || cell(Col::IdNum).isEmpty()) {
        ui::msgBox(QStringLiteral("Click the line you want to cancel."), ui::Ok | ui::Exclamation);
        return;
    }
    // Asked before the question, so the clerk is not made to confirm something that will not be
    // done.
    if (!mayRun(wardqueue::LineCommand::Revoke, r))
        return;
    // The second button, No, is the default, so pressing Enter by habit cancels nothing. Any
    // answer but Yes ends the method.
    if (ui::msgBox(QStringLiteral("Do you want to cancel '") + cell(Col::Procedure) + QStringLiteral("' of patient '")
                       + cell(Col::FirstName) + QLatin1Char(' ') + cell(Col::LastName) + QStringLiteral("?'"),
                   ui::YesNo | ui::Question | ui::DefaultButton2, QStringLiteral("Request Form Validation"))
        != ui::Answer::Yes)
        return;
    try {
        // Admission, item and request number together name the line, so other items of the same
        // request are not meant.
        wardrequests::revoke(core::db(), core::state().session.CurrentUser.employeecode, cell(Col::IdNum),
                             cell(Col::ItemId), cell(Col::RequestNum));
    } catch (const linemoves::Refused &refused) {
        // Taken up, sent for payment or cancelled at another workstation since the queue was loaded.
        ui::msgBox(refused.message() + QStringLiteral("\n\nThe request was not cancelled."), ui::Ok | ui::Exclamation);
        LoadPendingRequests();
        return;
    } catch (const std::exception &e) {
        ui::msgBox(errors::logged(this, e));
        return;
    }
    ui::msgBox(QStringLiteral("Nurse Request Cancelled."));
    LoadPendingRequests();
}

// Prints the request form of the line on the panel. All checks, the one for a missing template
// included, come before the request is marked as printed, so a form that cannot be opened leaves
// no mark. The site code then decides how the request is marked and which form is shown.
void frmNursingRequest::cmdPrint_Click()
{
    const int r = grdRequest->Row();
    // Unlike the one in cmdCancelRequest_Click(), this reader gives an empty text for a heading
    // row or a missing column.
    const auto cell = [&](int col) {
        return r >= grdRequest->FixedRows() && col < grdRequest->Cols() ? grdRequest->TextMatrix(r, col) : QString();
    };
    // Taken from the panel, so an empty panel ends the method here, whichever row the grid stands
    // on.
    const QString requestNum = lblRequestNum->text();
    if (requestNum.isEmpty()) {
        ui::msgBox(QStringLiteral("There is no found Nurse Request/Reference Number."), ui::Ok | ui::Critical);
        return;
    }
    // The form is printed and marked for the line the panel shows; after a reload the current
    // row may be another line.
    if (!isPanelLine(r)) {
        ui::msgBox(QStringLiteral("Click the line you want to print."), ui::Ok | ui::Exclamation);
        return;
    }
    if (!mayRun(wardqueue::LineCommand::PrintForm, r))
        return;
    const QString remarks = cell(Col::Remarks);
    log(QStringLiteral("Click Print Request Form; "));
    const core::State &s = core::state();
    const bool qova = s.hospital.SiteCode == QLatin1String("QOVA");
    // This site uses a template of its own, which is looked for first. If it is missing the clerk
    // is told, and nothing is marked.
    if (qova && !ModFunc::TemplateInReports(ModFunc::AppPath() + QLatin1String(wardqueue::QovaRequestFormTemplate))) {
        ModFunc::TellMissingTemplate(ModFunc::AppPath() + QLatin1String(wardqueue::QovaRequestFormTemplate));
        return;
    }
    try {
        // The list may be older than the database, so the line is checked once more just before it
        // is marked.
        if (!lineStillWaits(r))
            return;
        // At site K9UT the request is not marked at this point; its number is left in the shared
        // state instead. The other sites mark it before the preview opens.
        if (s.hospital.SiteCode == QLatin1String("K9UT"))
            core::state().handover.PrintRequestNum = requestNum;
        else
            wardrequests::markPrinted(core::db(), requestNum);
    } catch (const std::exception &e) {
        ui::msgBox(errors::logged(this, e));
        return;
    }
    if (qova) {
        PrintConsultationForm(requestNum);
        return;
    }
    // The values are handed over by position, so their order must match the parameters of the
    // template: the three hospital lines, the revenue centre, the request number and the remarks.
    ModFunc::PreviewReport(QStringLiteral("RADIOLOGY"), ModFunc::AppPath() + QLatin1String(wardqueue::RequestFormTemplate),
                           QStringLiteral("REQUESTFORM"), false,
                           {s.hospital.HospitalName, s.hospital.HospitalAddress, s.hospital.HospitalExtraLine,
                            s.department.CurrentRevenueID, requestNum, remarks});
}

// The form of site QOVA is opened from reports/ as it stands (no customised copy) and filled by
// the names of its parameters.
void frmNursingRequest::PrintConsultationForm(const QString &requestNum)
{
    const core::State &s = core::state();
    // A reference to the shared slot and not a copy, so storing the report here makes it the
    // program's current report, and the resets below empty that slot again.
    std::shared_ptr<report::Report> &current = core::state().handover.CurrentReport;
    try {
        current = std::make_shared<report::Report>(
            report::Report::load(ModFunc::ReportsFolderFile(ModFunc::AppPath() + QLatin1String(wardqueue::QovaRequestFormTemplate))));
        // Each table of the report gets its own log-on before the report is viewed; a table left
        // out could not read its data.
        for (const QString &table : ModFunc::ReportTables(*current))
            ModFunc::SetReportTableLogOn(*current, table, QStringLiteral("RADIOLOGY"));
        const std::pair<const char *, QString> values[] = {{"HOSPNAME", s.hospital.HospitalName},
                                                           {"HOSPADDRESS", s.hospital.HospitalAddress},
                                                           {"HOSPTITLE", s.hospital.HospitalExtraLine},
                                                           {"@REQUESTNUM", requestNum.trimmed()}};
        // Goes by the template's parameters and fills those whose names are known, so their order
        // in the template does not matter. Other parameters are left as loaded.
        for (int i = 0; i < current->parameterCount(); ++i) {
            // The name is put in capitals, so "HospName" finds "HOSPNAME". A key added to the
            // table above must therefore be written in capitals.
            const QString name = current->parameter(i).name.toUpper();
            for (const auto &[key, value] : values)
                if (name == QLatin1String(key))
                    current->setParameter(i, value);
        }
        // The window gets its title and source and runs the report before it is shown, because
        // showModal returns only when it is closed.
        frmReport &window = ui::newForm<frmReport>();
        window.setWindowTitle(QStringLiteral("Request Form "));
        window.setReportSource(current);
        window.ViewReport();
        ui::showModal(window);
    } catch (const std::exception &e) {
        // The shared slot is emptied on this way out too, so that a report that failed half way is
        // not left as the current one.
        current.reset();
        ui::msgBox(errors::logged(this, e));
        return;
    }
    current.reset();
}

void frmNursingRequest::cmdPrintPending_Click()
{
    // The report takes the current revenue centre and not the text in the search box, so it is not
    // narrowed to the name the clerk searched for.
    ModFunc::PreviewReport(QStringLiteral("RADIOLOGY"), ModFunc::AppPath() + QLatin1String(wardqueue::PendingListTemplate),
                           QString(), false, {QStringLiteral("0"), core::state().department.CurrentRevenueID});
}

void frmNursingRequest::cmdClose_Click()
{
    log(QStringLiteral("Close Pending Request Form; "));
    close();
}

void frmNursingRequest::MouseWheel(int mouseKeys, int rotation, int x, int y)
{
    // The wheel scrolls the grid only while the pointer is over it, and not while a load keeps it
    // hidden.
    if (grdRequest->isVisible() && modMouseWheelHook::IsPointInWindow(*grdRequest, x, y))
        modMouseWheelHook::WheelScrollHFlexGrid(*grdRequest, mouseKeys, rotation, x, y);
}

bool frmNursingRequest::eventFilter(QObject *watched, QEvent *event)
{
    // Handles two things for the search box: the colour that shows the focus, and Enter, which
    // starts the search.
    if (watched == txtName) {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            // Pale yellow while the box has the focus, white when it loses it.
            const QColor colour = event->type() == QEvent::FocusIn ? QColor(255, 255, 192) : QColor(Qt::white);
            for (QWidget *w : {static_cast<QWidget *>(txtName), static_cast<QWidget *>(Shape1)}) {
                QPalette p = w->palette();
                // Both roles are set because the text box paints its Base colour and the frame
                // around it its Window colour.
                p.setColor(QPalette::Base, colour);
                p.setColor(QPalette::Window, colour);
                w->setPalette(p);
            }
        } else if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // The key is used up here and does not reach the dialog. Focus events fall through
                // to the base class, as the box still needs them.
                ui::guarded(this, [this] { cmdFind_Click(); });
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmNursingRequest::keyPressEvent(QKeyEvent *event)
{
    // Closes the window and returns, so that QDialog does not handle the same key a second time.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The wheel hook is released before the dialog ends, so that no wheel movement is sent to a window
// that has closed.
void frmNursingRequest::done(int result)
{
    ui::guarded(this, [this] { log(QStringLiteral("Close Pending Request Form; ")); });
    modMouseWheelHook::UnhookMouseWheel(*this);
    QDialog::done(result);
}
