/*
 * Lists a department's requests for a date range and lets the user inspect, edit and print them.
 * The search buttons and Enter in the search box lead to LoadRequestList, which binds the rows to
 * the grid and colours them by status code. Selecting a line fills the patient box and decides
 * which commands are enabled; releasing the mouse sets up the pop-up menu or sorts by a header.
 * Most steps read the grid's current row, so moving it changes what they act on. The department
 * buttons and the charge-slip printing both switch the program-wide current department.
 */
#include "worklists/frmRequestStatus.h"

#include "core/DepartmentSwitch.h"
#include "core/ServerClock.h"
#include "core/State.h"
#include "core/UserDepartments.h"
#include "core/clsFunction.h"
#include "core/modMouseWheelHook.h"
#include "platform/components/Components.h"
#include "platform/db/Connection.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridWheel.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MouseWheelHook.h"
#include "platform/ui/OverlayPanel.h"
#include "platform/ui/TextEntry.h"
#include "platform/ui/WindowLayout.h"
#include "reports/ReportLauncher.h"
#include "security/ColorScheme.h"
#include "security/DepartmentSetup.h"
#include "shell/InterfaceUtilities.h"
#include "worklists/RequestStatusList.h"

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
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

namespace Col = requeststatus::Col;

const QString DateForm = QStringLiteral("MM/dd/yyyy");
// Appended directly to the program's folder in printChargeSlip, hence the leading backslash.
const QString ChargeSlipTemplate = QStringLiteral("\\Reports\\ChargeSlip_NewFormat.rpt");

// Red sits in the lowest byte: 0x000000FF is red and 0x00FF0000 is blue.
QColor colour(quint32 bgr)
{
    return security::toColor(qint32(bgr));
}

// The minimum width keeps the patient box from collapsing while no line is selected and the labels
// are empty.
QLabel *valueLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setMinimumWidth(120);
    return label;
}

} // namespace

// buildUi has to run first, because the later steps work on the widgets and menu entries it
// creates. The capture comes last so that Form_Load can restore the finished window.
frmRequestStatus::frmRequestStatus(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRequestStatus"));
    setWindowTitle(QStringLiteral("Request Status"));
    buildUi();
    buildPanels();
    buildAddInfoPanel();
    connectSignals();
    connectPanels();
    m_built.capture(*this);
}

// The order of the addWidget calls is the order from top to bottom; the grid has the stretch, so
// it takes the spare height. The event filters are installed at the end, when the search box and
// the diagnosis label exist.
void frmRequestStatus::buildUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildSearchFields());
    grdRequest = new FlexGrid(this);
    grdRequest->setObjectName(QStringLiteral("grdRequest"));
    layout->addWidget(grdRequest, 1);
    layout->addWidget(buildPatientBox());
    layout->addWidget(buildBottom());

    // The line commands' panels, shown over the grid by those commands.
    for (QFrame **panel : {&frmPInfo, &frmDatetime, &fraNoResult, &frmAddInfo}) {
        *panel = new QFrame(this);
        (*panel)->setFrameShape(QFrame::Box);
        // The panels are not added to the layout, so they take no room and don't push the grid
        // aside when shown.
        ui::makeOverlay(**panel);
        (*panel)->setVisible(false);
    }
    frmPInfo->setObjectName(QStringLiteral("frmPInfo"));
    frmDatetime->setObjectName(QStringLiteral("frmDatetime"));
    fraNoResult->setObjectName(QStringLiteral("fraNoResult"));
    frmAddInfo->setObjectName(QStringLiteral("frmAddInfo"));

    mnuFile = new QMenu(QStringLiteral("Pop up Menu"), this);
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuSplitChargeslipPrinting = mnuFile->addMenu(QStringLiteral("Chargeslips"));
    // The action stands for the whole submenu in its parent menu. Hiding it hides both slip
    // entries at once, which grdRequest_MouseDown relies on.
    mnuSplitChargeslipAction = mnuSplitChargeslipPrinting->menuAction();
    mnuItemsChargeslipPrinting = mnuSplitChargeslipPrinting->addAction(QStringLiteral("Exams/Items"));
    mnuRFChargeslipPrinting = mnuSplitChargeslipPrinting->addAction(QStringLiteral("Reader's Fee"));
    mnuRequestFormPrinting = mnuFile->addAction(QStringLiteral("Request Form Printing"));
    mnuChargeslipPrinting = mnuFile->addAction(QStringLiteral("Chargeslip Printing"));
    mnuDateandTime = mnuFile->addAction(QStringLiteral("Entry of Date and time performed the procedure"));
    MnuEditWOResult = mnuFile->addAction(QStringLiteral("Edit Request Details"));

    txtSearch->installEventFilter(this);
    lblOpenAddInfo->installEventFilter(this);
}

// Builds the top band: the row of department buttons and, under it, the frame with dates, name and
// search buttons. The buttons start without captions and hidden until Form_Load gives them
// departments.
QWidget *frmRequestStatus::buildSearchFields()
{
    auto *band = new QFrame(this);
    band->setObjectName(QStringLiteral("fraBGSearchFields"));
    auto *layout = new QVBoxLayout(band);
    layout->addWidget(new QLabel(QStringLiteral("Request Status"), band));
    auto *departments = new QHBoxLayout;
    // Fills slot 0 so that button i sits at index i, the same index as in UserRevenueIDs. Loops
    // over this vector must start at 1, as slot 0 is null.
    optDepartment.push_back(nullptr);
    for (int i = 1; i <= 11; ++i) {
        auto *b = new QRadioButton(band);
        b->setObjectName(QStringLiteral("optDepartment%1").arg(i));
        b->setVisible(false);
        departments->addWidget(b);
        optDepartment.push_back(b);
    }
    departments->addStretch();
    layout->addLayout(departments);

    Frame2 = new QFrame(band);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto *search = new QHBoxLayout(Frame2);
    Command1 = new QPushButton(QStringLiteral("Search"), Frame2);
    Command1->setObjectName(QStringLiteral("Command1"));
    // Keeps Enter in another field of the dialog from pressing Search; the search box handles
    // Enter itself in eventFilter.
    Command1->setAutoDefault(false);
    search->addWidget(Command1);
    search->addWidget(new QLabel(QStringLiteral("Date Range"), Frame2));
    dtStartDate = new QDateEdit(Frame2);
    DTEndDate = new QDateEdit(Frame2);
    for (QDateEdit *picker : {dtStartDate, DTEndDate}) {
        picker->setDisplayFormat(DateForm);
        picker->setCalendarPopup(true);
    }
    search->addWidget(dtStartDate);
    search->addWidget(new QLabel(QStringLiteral("to"), Frame2));
    search->addWidget(DTEndDate);
    search->addWidget(new QLabel(QStringLiteral("Search Patient"), Frame2));
    // A frame two pixels wider than the search box on each side. It fills its own background so
    // that eventFilter can tint it together with the box.
    Shape6 = new QFrame(Frame2);
    Shape6->setAutoFillBackground(true);
    auto *shape = new QHBoxLayout(Shape6);
    shape->setContentsMargins(2, 2, 2, 2);
    txtSearch = new QLineEdit(Shape6);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    shape->addWidget(txtSearch);
    search->addWidget(Shape6);
    CmdToday = new QPushButton(QStringLiteral("TODAY"), Frame2);
    CmdToday->setObjectName(QStringLiteral("CmdToday"));
    cmdYesterday = new QPushButton(QStringLiteral("YESTERDAY"), Frame2);
    cmdYesterday->setObjectName(QStringLiteral("cmdYesterday"));
    cmdYesterday->setVisible(false);
    for (QPushButton *b : {CmdToday, cmdYesterday}) {
        b->setAutoDefault(false);
        search->addWidget(b);
    }
    chkAllDates = new QCheckBox(QStringLiteral("All Dates"), Frame2);
    chkAllDates->setObjectName(QStringLiteral("chkAllDates"));
    chkAllDates->setVisible(false);
    search->addWidget(chkAllDates);
    layout->addWidget(Frame2);
    return band;
}

QWidget *frmRequestStatus::buildPatientBox()
{
    auto *box = new QFrame(this);
    box->setObjectName(QStringLiteral("frmICD"));
    box->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(box);
    txtBdate = new QLineEdit(box);
    txtBdate->setObjectName(QStringLiteral("txtBdate"));
    txtBdate->setReadOnly(true);
    // The table creates the labels as it is written: each assignment stores the new label in its
    // member and puts the same pointer in the list. The birthdate box is made beforehand because
    // it is a line edit.
    const std::pair<const char *, QWidget *> fields[] = {
        {"Patient Name", lblPatientName = valueLabel(box, "lblPatientName")},
        {"Admission # ", lblAdmNo = valueLabel(box, "lblAdmNo")},
        {"Hospital # ", lblHospnum = valueLabel(box, "lblHospnum")},
        {"Room", lblRoom = valueLabel(box, "lblRoom")},
        {"Procedure", lblProcedure = valueLabel(box, "lblProcedure")},
        {"Birthdate", txtBdate},
        {"Age", lblAge = valueLabel(box, "lblAge")},
        {"Sex", lblGender = valueLabel(box, "lblGender")},
        {"Doctor", lblDoctor = valueLabel(box, "lblDoctor")},
        {"Request No. :", lblRequestNum = valueLabel(box, "lblRequestNum")},
    };
    int i = 0;
    for (const auto &[caption, value] : fields) {
        // Five fields go into each pair of columns, caption left and value right. "Admission # "
        // has i = 1 and lands in row 1, columns 0 and 1; "Birthdate" has i = 5 and starts the
        // second pair in row 0, columns 2 and 3. A change of the five also moves the row of the
        // label below.
        grid->addWidget(new QLabel(QLatin1String(caption), box), i % 5, (i / 5) * 2);
        grid->addWidget(value, i % 5, (i / 5) * 2 + 1);
        ++i;
    }
    lblOpenAddInfo = new QLabel(QStringLiteral("Additional Diagnosis"), box);
    // Row 5 is the first one free under the five rows of fields.
    grid->addWidget(lblOpenAddInfo, 5, 0);
    return box;
}

QWidget *frmRequestStatus::buildBottom()
{
    auto *bottom = new QFrame(this);
    bottom->setObjectName(QStringLiteral("fraBottom"));
    auto *layout = new QHBoxLayout(bottom);
    // Sets the member through the reference and appends the button to the bar, so the calls below
    // also fix the order from left to right.
    const auto button = [bottom, layout](QPushButton *&b, const char *name, const QString &caption) {
        b = new QPushButton(caption, bottom);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        layout->addWidget(b);
    };
    button(cmdEditWOResult, "cmdEditWOResult", QStringLiteral("Edit Request W/O Result"));
    button(CmdTime, "CmdTime", QStringLiteral("Edit Time of Procedure done"));
    button(cmdPrint, "cmdPrint", QStringLiteral("Print Request"));
    button(cmdClose, "cmdClose", QStringLiteral("&Close"));

    // The legend: a marker and a caption in each code's colour.
    auto *legend = new QGridLayout;
    // Marker and caption have separate colours because the verified green differs: the marker has
    // green C0, the caption the darker 40. The last two numbers place the pair in a grid of two by
    // two.
    const struct
    {
        quint32 fill, text;
        const char *caption;
        int row, col;
    } keys[] = {{0x000000FF, 0x000000FF, "Cancelled", 0, 0},
                {0x00FF00FF, 0x00FF00FF, "Draft Results", 0, 1},
                {0x00FF0000, 0x00FF0000, "Processed", 1, 0},
                {0x0000C000, 0x00004000, "Verified Results", 1, 1}};
    for (const auto &k : keys) {
        auto *marker = new QFrame(bottom);
        marker->setFixedSize(14, 14);
        // Without this the frame would not paint the palette's Window colour, and the marker would
        // stay blank.
        marker->setAutoFillBackground(true);
        QPalette fill = marker->palette();
        fill.setColor(QPalette::Window, colour(k.fill));
        marker->setPalette(fill);
        auto *label = new QLabel(QLatin1String(k.caption), bottom);
        QPalette text = label->palette();
        text.setColor(QPalette::WindowText, colour(k.text));
        label->setPalette(text);
        auto *pair = new QHBoxLayout;
        pair->addWidget(marker);
        pair->addWidget(label);
        legend->addLayout(pair, k.row, k.col);
    }
    layout->addLayout(legend);
    return bottom;
}

// Connects the controls made in buildUi. The slip entries of the menu lead to printing methods of
// their own, while the request form entry goes through its button.
void frmRequestStatus::connectSignals()
{
    ui::connect(Command1, &QPushButton::clicked, this, &frmRequestStatus::Command1_Click);
    ui::connect(CmdToday, &QPushButton::clicked, this, &frmRequestStatus::CmdToday_Click);
    ui::connect(cmdYesterday, &QPushButton::clicked, this, &frmRequestStatus::cmdYesterday_Click);
    ui::connect(chkAllDates, &QCheckBox::toggled, this, &frmRequestStatus::chkAllDates_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, [this] { close(); });
    ui::connect(grdRequest, &FlexGrid::Click, this, &frmRequestStatus::grdRequest_Click);
    ui::connect(grdRequest, &FlexGrid::DblClick, this, &frmRequestStatus::grdRequest_DblClick);
    // A line made current by the keys shows as a click on it does.
    ui::connect(grdRequest, &FlexGrid::EnterCell, this, &frmRequestStatus::grdRequest_Click);
    // Both steps run when the button is released: first the menu is set up for the current line,
    // then a release over the header sorts. The popup doesn't block, so the second step follows at
    // once.
    ui::connect(grdRequest, &FlexGrid::MouseUp, this, [this](Qt::MouseButton button) {
        grdRequest_MouseDown(button);
        grdRequest_MouseUp();
    });
    for (int i = 1; i < int(optDepartment.size()); ++i)
        ui::connect(optDepartment[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            // toggled also comes from the button that is switched off, so without the test each
            // change would be handled twice. The setChecked in Form_Load arrives here too when it
            // turns a button on.
            if (on)
                optDepartment_Click(i);
        });
    ui::connect(mnuChargeslipPrinting, &QAction::triggered, this, &frmRequestStatus::PrintExamChargeSlip);
    ui::connect(mnuItemsChargeslipPrinting, &QAction::triggered, this, &frmRequestStatus::PrintItemsChargeSlip);
    ui::connect(mnuRFChargeslipPrinting, &QAction::triggered, this, &frmRequestStatus::PrintReaderFeeChargeSlip);
    // A click on a disabled button does nothing, so the menu entry obeys the same enabling rules
    // as cmdPrint.
    ui::connect(mnuRequestFormPrinting, &QAction::triggered, this, [this] { cmdPrint->click(); });
}

// Restores the built state, then applies colours, departments, dates and captions. It starts no
// search itself: the list stays empty until the user asks for one.
void frmRequestStatus::Form_Load()
{
    m_built.restore();
    const core::State &s = core::state();
    if (const std::optional<security::ColorScheme> scheme = security::ColorScheme::load(s.setup)) {
        scheme->applyBack({this});
        scheme->applyBand({findChild<QWidget *>(QStringLiteral("fraBGSearchFields")), Frame2});
        for (size_t i = 1; i < optDepartment.size(); ++i)
            scheme->applyBand({optDepartment[i]});
    }
    if (s.setup.SetupUnifiedSections) {
        ModFunc::LoadUserDepartments(true);
        const core::Department &d = core::state().department;
        const int buttons = int(optDepartment.size()) - 1;
        // Stops at the first empty ID or after the last button. A user with three departments gets
        // buttons 1 to 3, and the rest stay hidden.
        for (int i = 1; i <= buttons && !d.UserRevenueIDs[size_t(i)].isEmpty(); ++i) {
            QRadioButton *b = optDepartment[size_t(i)];
            b->setText(d.UserRevenueIDs[size_t(i)]);
            // optDepartment_Click reads the department from this property and not from the
            // caption.
            b->setProperty("tag", d.UserRevenueIDs[size_t(i)]);
            b->setToolTip(d.UserSectionNames[size_t(i)]);
            b->setVisible(true);
        }
        const int current = ModFunc::GetDepartmentIndex(d.CurrentDepartmentGtype, true);
        // Checking the button runs optDepartment_Click, which also sets the window title. An index
        // outside the buttons leaves them all unchecked.
        if (current >= 1 && current <= buttons)
            optDepartment[size_t(current)]->setChecked(true);
    }
    ui::openCentred(*this);
    setServerDates(0);
    Command1->setEnabled(true);
    lblOpenAddInfo->setVisible(false);
    frmAddInfo->setVisible(false);
    setTimePanelMode();
    // A stored "1" is shown, but no longer locks the search frame: the box is hidden, so nothing
    // could ever unlock it again.
    const QSignalBlocker quiet(chkAllDates);
    // With the signals blocked, showing the stored value doesn't run chkAllDates_Click and write
    // it straight back.
    chkAllDates->setChecked(settings::GetSetting(QStringLiteral("RURUVORIRUZERAD"), QStringLiteral("REQUESTSTATUS"),
                                                 QStringLiteral("SEARCHALL"), QStringLiteral("0"))
                                .trimmed() == u"1");
    SetGridHeader();
}

void frmRequestStatus::SetGridHeader()
{
    // The empty list carries the loaded list's captions and widths, so the window opens as wide
    // as the list it will show.
    const bool birnox = core::state().hospital.SiteCode == QLatin1String(requeststatus::BirnoxSite);
    grdRequest->setRows(1);
    grdRequest->setFixedRows(1);
    grdRequest->setFixedCols(1);
    // The bars separate the columns and the caret in front of a caption centres it. Captions A and
    // B give " |^A|^B": a blank fixed column, then two centred ones.
    grdRequest->setFormatString(QStringLiteral(" |^") + requeststatus::captions(birnox).join(QStringLiteral("|^")));
    grdRequest->setRowHeight(0, 250);
    // The widths are worked out from the grid's column count, so the captions have to be in place
    // before.
    setColumnWidths();
}

// Column count, site and the ongoing-exam setting together decide the widths. It is called for the
// empty list and again after each load, so both look alike.
void frmRequestStatus::setColumnWidths()
{
    const std::vector<int> widths = requeststatus::columnWidths(
        grdRequest->Cols(), core::state().hospital.SiteCode == QLatin1String(requeststatus::BirnoxSite),
        core::state().ris.RisOngoingExamStatus);
    for (int c = 0; c < int(widths.size()); ++c)
        grdRequest->setColWidth(c, widths[size_t(c)]);
}

// Takes the day from the server, so a wrong workstation clock doesn't shift the search. Both
// pickers get the same day; with daysBack 1, the first of a month gives the last day of the month
// before.
void frmRequestStatus::setServerDates(int daysBack)
{
    const QDate date = StoredProcs::GetServerDateTime().date().addDays(-daysBack);
    dtStartDate->setDate(date);
    DTEndDate->setDate(date);
}

void frmRequestStatus::CmdToday_Click()
{
    setServerDates(0);
    LoadRequestList();
}

void frmRequestStatus::cmdYesterday_Click()
{
    setServerDates(1);
    LoadRequestList();
}

void frmRequestStatus::Command1_Click()
{
    // The wait cursor belongs to this button alone: TODAY, YESTERDAY and Enter in the search box
    // call LoadRequestList without it.
    ui::Hourglass hourglass;
    LoadRequestList();
}

// Keeps the choice as "1" or "0", the form that Form_Load compares with when it reads the setting
// back.
void frmRequestStatus::chkAllDates_Click()
{
    settings::SaveSetting(QStringLiteral("RURUVORIRUZERAD"), QStringLiteral("REQUESTSTATUS"), QStringLiteral("SEARCHALL"),
                          chkAllDates->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

// Runs the search with the dates, name and department now set, and fills the grid. The grid is
// hidden meanwhile, so the user doesn't see it being filled and coloured row by row.
void frmRequestStatus::LoadRequestList()
{
    grdRequest->setVisible(false);
    // The disabled button doubles as the mark of a running load. The test is needed because Enter
    // in the search box calls this method directly, where a disabled button alone would stop
    // nothing.
    if (!Command1->isEnabled())
        return;
    Command1->setEnabled(false);
    // However the load ends, the grid shows again and the next load may run.
    struct Finish
    {
        // A local struct has no access to the enclosing this, so it carries the window's pointer.
        // Its destructor also runs when the query throws.
        frmRequestStatus *w;
        ~Finish()
        {
            w->grdRequest->setVisible(true);
            w->Command1->setEnabled(true);
        }
    } finish{this};

    core::State &s = core::state();
    core::SharedFunctions().Update_LogFile(s.session.UserEmployeeCode, QStringLiteral("Open Pending Request Form; "));
    s.handover.OpenedFromRequestList = QStringLiteral("1");
    const bool birnox = s.hospital.SiteCode == QLatin1String(requeststatus::BirnoxSite);
    // The server's day goes along as today, next to the range from the pickers. The name is passed
    // as typed, without trimming.
    const db::Recordset lines = requeststatus::list(
        core::db(), {.from = dtStartDate->date(), .to = DTEndDate->date(), .name = txtSearch->text(),
                     .gtype = s.department.CurrentDepartmentGtype, .today = core::db().serverNow().date(), .birnox = birnox});
    if (lines.empty()) {
        // Blanks the cells but keeps the number of rows; starting after the fixed rows spares the
        // captions.
        for (int r = grdRequest->FixedRows(); r < grdRequest->Rows(); ++r)
            for (int c = 0; c < grdRequest->Cols(); ++c)
                grdRequest->setTextMatrix(r, c, QString());
        cmdPrint->setEnabled(false);
        CmdTime->setEnabled(false);
        mnuDateandTime->setEnabled(false);
        // A disabled grid gets no mouse or key input, so the blank rows can't be selected or
        // printed. A later search with lines enables it again, and selecting a line brings the
        // print and time commands back.
        grdRequest->setEnabled(false);
    } else {
        grdRequest->bindRecordset(lines, 1);
        grdRequest->setEnabled(true);
        // Must follow the binding, since the colours are chosen from the status texts now in the
        // cells.
        ColorRequestRows();
    }
    setColumnWidths();
}

// Colours the text of each line whose status code has a colour; other lines keep theirs. The fixed
// row and column 0 are left out, so a grid of 4 rows is treated in rows 1 to 3.
void frmRequestStatus::ColorRequestRows()
{
    for (int row = 1; row < grdRequest->Rows(); ++row) {
        if (const std::optional<quint32> c = requeststatus::codeColour(grdRequest->TextMatrix(row, Col::Status))) {
            // The text colour applies to the current cell, so row and column have to be moved
            // there first. Afterwards the last coloured line is the current one, not the line that
            // was current before.
            grdRequest->setRow(row);
            for (int col = 1; col < grdRequest->Cols(); ++col) {
                grdRequest->setCol(col);
                grdRequest->setCellForeColor(colour(*c));
            }
        }
        // A long list stays responsive while it is coloured; a second load meanwhile finds the
        // search button disabled and returns.
        QCoreApplication::processEvents();
    }
}

// Copies the current line into the patient box. The caller has already ruled out the header row,
// whose captions would otherwise show as a patient. The doctor is left to lookUpDoctor, because
// the grid holds just a code.
void frmRequestStatus::fillPatientBox()
{
    const int row = grdRequest->Row();
    const auto cell = [&](int col) { return grdRequest->TextMatrix(row, col); };
    lblPatientName->setText(cell(Col::PatientName));
    lblAdmNo->setText(cell(Col::RegNum));
    lblRoom->setText(cell(Col::Room));
    lblHospnum->setText(cell(Col::HospNum));
    txtBdate->setText(cell(Col::Birthdate));
    lblAge->setText(cell(Col::Age));
    lblGender->setText(cell(Col::Sex));
    lblProcedure->setText(cell(Col::Description));
    lblRequestNum->setText(cell(Col::RequestNum));
}

// Relies on grdRequest_Click having emptied the label: with a blank code or no name found it is
// left alone, so it shows nothing and not the doctor of the line before. A blank code also saves
// the query.
void frmRequestStatus::lookUpDoctor()
{
    const int row = grdRequest->Row();
    const QString code = grdRequest->TextMatrix(row, Col::Doctor);
    if (code.isEmpty())
        return;
    const QString doctor = requeststatus::requestingDoctor(core::db(), code, grdRequest->TextMatrix(row, Col::RequestNum),
                                                           grdRequest->TextMatrix(row, Col::RevenueId));
    if (!doctor.isEmpty())
        lblDoctor->setText(doctor);
}

// Serves both mouse clicks and moves by key. Everything shown or remembered for the previous line
// is cleared first, so a stop at the header row leaves no old patient or selected item behind.
void frmRequestStatus::grdRequest_Click()
{
    for (QLabel *l : {lblPatientName, lblAdmNo, lblRoom, lblHospnum, lblAge, lblGender, lblProcedure, lblRequestNum, lblDoctor})
        l->clear();
    txtBdate->clear();
    SelectedRefNum.clear();
    SelectedItemCode.clear();
    if (grdRequest->Row() == 0)
        return;
    const int row = grdRequest->Row();
    fillPatientBox();
    SelectedRefNum = grdRequest->TextMatrix(row, Col::RefNum);
    SelectedItemCode = grdRequest->TextMatrix(row, Col::ItemCode);
    lookUpDoctor();
    const QString code = grdRequest->TextMatrix(row, Col::Status).trimmed();
    // Code R, a cancelled request, rules out printing; the other codes allow it.
    if (code != u"R") {
        cmdPrint->setEnabled(true);
        CmdTime->setEnabled(true);
        mnuDateandTime->setEnabled(true);
    } else {
        cmdPrint->setEnabled(false);
    }
    const bool processed = code == u"X";
    cmdEditWOResult->setEnabled(processed);
    MnuEditWOResult->setEnabled(processed);
    // This has the last word on CmdTime and overrides the value set above. Code X ends with print,
    // time and edit all on; a code that is neither X nor R keeps print but loses time and edit.
    CmdTime->setEnabled(processed);
    // The selected line keeps the colour of its status code instead of the usual selection text
    // colour.
    grdRequest->setForeColorSel(grdRequest->CellForeColor());
}

void frmRequestStatus::grdRequest_DblClick()
{
    // This site opens the case number instead and returns, so a double click never prints there.
    if (core::state().hospital.SiteCode == QLatin1String(requeststatus::BirnoxSite)) {
        openCaseNumber();
        return;
    }
    if (grdRequest->MouseRow() == 0 && grdRequest->Row() > 0)
        PrintExamChargeSlip();
}

// Adapts the menu and the print button to the current line, and shows the menu for the right
// button when open is set. With other buttons, or with open false, the same setup happens without
// a popup.
void frmRequestStatus::grdRequest_MouseDown(Qt::MouseButton button, bool open)
{
    const core::State &s = core::state();
    const int row = grdRequest->Row();
    const requeststatus::Menu menu =
        requeststatus::menuFor(grdRequest->TextMatrix(row, Col::Status), grdRequest->TextMatrix(row, Col::RefNum),
                               s.hospital.PrintChargeSlipCashOnRequest, s.setup.SetupSeparateRFCS);
    // Hidden before the test below, so a line without a menu can't keep the entry that the
    // previous line had shown.
    mnuChargeslipPrinting->setVisible(false);
    if (!menu.opens) {
        cmdPrint->setEnabled(false);
        return;
    }
    // The value is optional: when menuFor leaves it unset, the submenu stays as visible or hidden
    // as it was.
    if (menu.chargeslips)
        mnuSplitChargeslipAction->setVisible(*menu.chargeslips);
    mnuChargeslipPrinting->setVisible(menu.chargeslipPrinting);
    cmdPrint->setEnabled(true);
    if (button == Qt::RightButton && open)
        mnuFile->popup(QCursor::pos());
}

void frmRequestStatus::grdRequest_MouseUp()
{
    // Row 0 under the mouse means the header. The column test keeps out a release where the grid
    // reports no column.
    if (grdRequest->MouseRow() == 0 && grdRequest->MouseCol() >= 0)
        ModFunc::SortGridByColumn(grdRequest->MouseCol(), *grdRequest);
}

void frmRequestStatus::optDepartment_Click(int index)
{
    // The order matters: the setup is loaded for CurrentRevenueID, which the first call has to
    // switch beforehand.
    StoredProcs::SetCurrentDepartment(optDepartment[size_t(index)]->property("tag").toString());
    StoredProcs::LoadDepartmentSetup(core::state().department.CurrentRevenueID);
    setWindowTitle(core::state().department.CurrentSectionName + QStringLiteral(" REQUESTS STATUS"));
    // The lines shown belong to the department just left, so they are blanked. No search follows
    // by itself; the user has to start one for the new department.
    for (int r = grdRequest->FixedRows(); r < grdRequest->Rows(); ++r)
        for (int c = 0; c < grdRequest->Cols(); ++c)
            grdRequest->setTextMatrix(r, c, QString());
}

void frmRequestStatus::PrintExamChargeSlip()
{
    printChargeSlip(Slip::Exam);
}

void frmRequestStatus::PrintItemsChargeSlip()
{
    printChargeSlip(Slip::Items);
}

void frmRequestStatus::PrintReaderFeeChargeSlip()
{
    printChargeSlip(Slip::ReaderFee);
}

// Common path of the three slip commands. The slip kind decides the number printed, and one
// combination ends without a report; the template and title are the same for all.
void frmRequestStatus::printChargeSlip(Slip slip)
{
    const int row = grdRequest->Row();
    const QString refNum = grdRequest->TextMatrix(row, Col::RefNum);
    // The reader's fee slip carries the number after the exam's slip, so it has to be worked out
    // from it. When that fails the method leaves before the department is switched.
    if (slip == Slip::ReaderFee) {
        const std::optional<QString> next = requeststatus::NextSlipNumber(refNum);
        if (!next) {
            ui::msgBox(QStringLiteral("Can't print the reader's fee slip of %1: it is not a charge-slip number.").arg(refNum));
            return;
        }
        PrintRefNum = *next;
    } else {
        PrintRefNum = refNum;
    }
    // Makes the line's department the current one for the whole program, so that the report and
    // the MD test below use its values. It stays switched after printing and also after the
    // refusals that follow.
    StoredProcs::SetCurrentDepartment(grdRequest->TextMatrix(row, Col::RevenueId));
    StoredProcs::LoadDepartmentSetup(core::state().department.CurrentRevenueID);
    const core::State &s = core::state();
    if (grdRequest->TextMatrix(row, Col::Status).trimmed() == u"R") {
        ui::msgBox(QStringLiteral("Can't print cancelled transaction!"));
        return;
    }
    // A reference number beginning with OR marks a cash transaction. Unless the hospital setting
    // allows it, "OR1234" is refused, also with blanks in front; the test is case-sensitive.
    if (!s.hospital.PrintChargeSlipCashOnRequest && refNum.trimmed().left(2) == u"OR") {
        ui::msgBox(QStringLiteral("Can't print chargeslip for cash basis!"));
        return;
    }
    core::SharedFunctions().Update_LogFile(s.session.UserEmployeeCode,
                                           QStringLiteral("Click Print Request Form from Communication; "));
    // The items slip of MD ends here without a message, after the log line has been written.
    if (slip == Slip::Items && s.department.CurrentRevenueID == u"MD")
        return;
    // The values are passed by position, so their order is part of the agreement with the report.
    // The admission number comes from the label and not from the grid, which means
    // grdRequest_Click must have filled it for this line.
    ModFunc::PreviewReport(QStringLiteral("RADIOLOGY"), ModFunc::AppPath() + ChargeSlipTemplate,
                           QStringLiteral("Exam Charge Slip"), false,
                           {PrintRefNum, lblAdmNo->text().trimmed(), s.department.CurrentRevenueID, s.hospital.HospitalAddress,
                            s.hospital.HospitalName, s.session.CurrentUser.employeename, QStringLiteral("0")});
}

// Looks through all grids in the window, those inside the panels included, and scrolls a visible
// one that lies under the pointer. Hidden grids are passed over even if their area matches.
void frmRequestStatus::MouseWheel(int mouseKeys, int rotation, int x, int y)
{
    for (FlexGrid *grid : findChildren<FlexGrid *>())
        if (grid->isVisible() && modMouseWheelHook::IsPointInWindow(*grid, x, y))
            modMouseWheelHook::WheelScrollHFlexGrid(*grid, mouseKeys, rotation, x, y);
}

// Closing, accepting and rejecting all pass through here, so the wheel hook is released however
// the window ends.
void frmRequestStatus::done(int result)
{
    modMouseWheelHook::UnhookMouseWheel(*this);
    QDialog::done(result);
}

bool frmRequestStatus::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtSearch) {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            const QColor back = event->type() == QEvent::FocusIn ? QColor(0xFF, 0xFF, 0xC0) : QColor(Qt::white);
            // The line edit paints its background from Base and the frame around it from Window.
            // Setting both roles on both widgets lets one loop serve them.
            for (QWidget *w : std::initializer_list<QWidget *>{txtSearch, Shape6}) {
                QPalette palette = w->palette();
                palette.setColor(QPalette::Base, back);
                palette.setColor(QPalette::Window, back);
                w->setPalette(palette);
            }
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Runs the search directly from the filter and not through a connected signal, so
                // the guard is put around it here. Returning true swallows the key, and the dialog
                // doesn't handle Enter a second time.
                ui::guarded(this, [this] { LoadRequestList(); });
                return true;
            }
        }
    } else if (watched == lblOpenAddInfo && event->type() == QEvent::MouseButtonRelease) {
        // A QLabel has no clicked signal, so the release of a mouse button over it serves as the
        // click.
        ui::guarded(this, [this] { lblOpenAddInfo_Click(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
