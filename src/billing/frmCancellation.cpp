/*
 * Shows one request with its exams and supplies and cancels it, either line by line or as a whole
 * charge slip. Form_Load clears the window, reads the header, the lines and the supplies, and ends
 * with the user's cancel right. Proceeding runs from the remark and the administrator log-in to
 * CancelRequests, which sends each line through CancelCharges in a transaction of its own and, for
 * a whole slip, then calls closeSlip. The grids are the working data: later steps read codes,
 * amounts and request numbers back from fixed columns. m_loadedLines, m_mayCancel and m_billed
 * decide whether anything is sent.
 */
#include "billing/frmCancellation.h"

#include "billing/clsPDAF.h"
#include "core/PatientAddress.h"
#include "core/AccountLookups.h"
#include "core/AuditLog.h"
#include "core/Inventory.h"
#include "core/ServerClock.h"
#include "core/State.h"
#include "database/LineMoves.h"
#include "core/clsFunction.h"
#include "lookups/ListWindowParts.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "platform/types/Convert.h"
#include "platform/types/Money.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "security/AdministratorCheck.h"
#include "security/ColorScheme.h"
#include "security/UserRights.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// The stored date that counts as not billed. loadHeader takes a different or missing date as
// billed, while txtSname_GotFocus treats a missing one like this one.
const QDate NoBillingDate(1900, 1, 1);
const QString Title = QString::fromLatin1(errors::ErrorTitle);
const QString ExitLog = QStringLiteral("Exit Cancellation Form;");

// A fault in the loaded data that stops the load as the department's run-time error does.
struct LoadStopped
{
    QString description;
};

// The exam grid: header and width (twips) of columns 1 to 9.
const struct
{
    // Entry 0 describes grid column 1, as column 0 is the narrow margin. The order is fixed:
    // CancelCharges reads the code from column 1, the amount from 3, the quantity from 4, and the
    // revenue, request, location and inventory code from 6 to 9.
    const char *header;
    int width;
} ExamColumns[] = {{"Exam Code", 1000}, {"Description", 3000}, {"Amount", 1000},      {"Films Used", 900},
                   {"No. of Films", 900}, {" RevenueID", 900},  {"RequestNum", 1100}, {"LocationID", 900},
                   {"InventoryCode", 1100}};

// The supplies grid: header and width of columns 1 to 8; -1 keeps the grid's default.
const struct
{
    // Columns 5 to 7 get width 0 but still carry data: CancelSupplies takes the location, the
    // inventory code and the exam code from them.
    const char *header;
    int width;
} SupplyColumns[] = {{"Revenue ID", 1000}, {"Code", 1000},          {"Description", 3000}, {"Quantity", 1000},
                     {"Location", 0},       {"Inventory Code", 0},   {"Exam Code", 0},      {"Exam Row", -1}};

QString dateText(const QDate &date)
{
    // An invalid date, as from an empty database field, shows as an empty box.
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

} // namespace

// Chooses the request tables closeSlip has to close for a revenue code, compared exactly. Most
// codes lead to one table; "RI" leads to two, so closeSlip makes two moves in its one transaction.
// A code not listed falls through to the general request table.
std::vector<cancellation::SectionMark> cancellation::sectionMarks(const QString &revenueId)
{
    const auto one = [](const char *table, const char *mark) {
        return std::vector<SectionMark>{{QStringLiteral("radiology.") + QLatin1String(table), QLatin1String(mark)}};
    };
    const QString &r = revenueId;
    if (r == QLatin1String("CT"))
        return one("tbCTRequest", "swfin");
    if (r == QLatin1String("XR"))
        return one("tbXRRequest", "swfin");
    if (r == QLatin1String("US"))
        return one("tbULRequest", "swfin");
    if (r == QLatin1String("RI"))
        return {{QStringLiteral("radiology.tbMRIRequest"), QStringLiteral("swfin")},
                {QStringLiteral("radiology.tbMRIRequest1"), QStringLiteral("swfin")}};
    if (r == QLatin1String("MR") || r == QLatin1String("MI"))
        return one("tbMRIRequest", "swfin");
    if (r == QLatin1String("MM") || r == QLatin1String("MG"))
        return one("tbMammoMaster", "swmrk");
    if (r == QLatin1String("WC") || r == QLatin1String("PG") || r == QLatin1String("O1") || r == QLatin1String("WH"))
        return one("tbOBULRequest", "swfin");
    if (r == QLatin1String("NU"))
        return one("tbNucMaster", "RequestStatus");
    // The third value sets byRevenue, which closeSlip hands to linemoves::cancelSlip together with
    // the revenue code. The section tables above leave it at its default.
    return {{QStringLiteral("radiology.tbRequestMaster"), QStringLiteral("swfin"), true}};
}

// Only builds the controls; the request is read in Form_Load, which can therefore run again on the
// same window.
frmCancellation::frmCancellation(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCancellation"));
    buildUi();
}

// Defined here, where clsPDAF is a complete type, because the unique_ptr in m_fund needs that to
// delete its object.
frmCancellation::~frmCancellation() = default;

void frmCancellation::buildUi()
{
    setWindowTitle(QStringLiteral("Request Cancellation"));
    resize(FlexGrid::twipsToPixels(11000), FlexGrid::twipsToPixels(8400));
    auto *layout = new QVBoxLayout(this);
    const lookups::TitleBand band = lookups::addTitleBand(*this, *layout, QStringLiteral("Request Cancellation"));
    Shape2 = band.Shape2;
    Label6 = band.Label6;
    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    auto *body = new QGridLayout(Shape1);
    layout->addWidget(Shape1, 1);

    const auto frame = [this](const char *name, const QString &caption) {
        auto *box = new QGroupBox(caption, Shape1);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    // The edit pointer is taken by reference, so the call fills the form's own member. The label
    // goes into the given column and the box into the next, which is why callers step the column
    // by two.
    const auto field = [](QGroupBox *box, QGridLayout *grid, QLineEdit *&edit, const char *name, const char *caption,
                          int row, int col) {
        edit = new QLineEdit(box);
        edit->setObjectName(QLatin1String(name));
        grid->addWidget(new QLabel(QLatin1String(caption), box), row, col);
        grid->addWidget(edit, row, col + 1);
    };

    QGroupBox *names = frame("Frame1(0)", QStringLiteral("Patient's Name"));
    auto *namesGrid = new QGridLayout(names);
    field(names, namesGrid, txtSname, "txtSname", "Last Name ", 0, 0);
    field(names, namesGrid, txtFname, "txtFname", "First Name  ", 0, 2);
    field(names, namesGrid, txtMname, "txtMname", "Middle Name ", 0, 4);
    body->addWidget(names, 0, 0, 1, 3);

    QGroupBox *sex = frame("Frame1(2)", QStringLiteral("Sex"));
    auto *sexRow = new QHBoxLayout(sex);
    // The order matters: loadHeader ticks index 0 for a stored "M" and index 1 for "F".
    for (const char *caption : {"Male", "Female"}) {
        optSex.push_back(new QRadioButton(QLatin1String(caption), sex));
        optSex.back()->setObjectName(QStringLiteral("optSex(%1)").arg(optSex.size() - 1));
        sexRow->addWidget(optSex.back());
    }
    body->addWidget(sex, 1, 0);

    QGroupBox *civil = frame("Frame3(0)", QStringLiteral("Civil Status"));
    auto *civilGrid = new QGridLayout(civil);
    // The position is the stored civil status, 0 for Child to 5 for Divorced, and loadHeader ticks
    // by that index. Three go to a row: Separated, index 4, stands in row 1, column 1.
    for (const char *caption : {"Child", "Single", "Married", "Widow/er", "Separated", "Divorced"}) {
        const int i = int(optCivil.size());
        optCivil.push_back(new QRadioButton(QLatin1String(caption), civil));
        optCivil.back()->setObjectName(QStringLiteral("optCivil(%1)").arg(i));
        civilGrid->addWidget(optCivil.back(), i / 3, i % 3);
    }
    body->addWidget(civil, 1, 1);

    QGroupBox *birth = frame("Frame1(3)", QString());
    auto *birthGrid = new QGridLayout(birth);
    field(birth, birthGrid, txtBirth, "txtBirth", "Birth Date", 0, 0);
    field(birth, birthGrid, txtAge, "txtAge", "Age", 1, 0);
    body->addWidget(birth, 1, 2);

    QGroupBox *address = frame("Frame1(5)", QStringLiteral("Address"));
    auto *addressGrid = new QGridLayout(address);
    field(address, addressGrid, txtHouse, "txtHouse", "House No./Street", 0, 0);
    field(address, addressGrid, txtBarangay, "txtBarangay", "Barangay", 0, 2);
    field(address, addressGrid, txtTown, "txtTown", "Province/Town", 1, 0);
    body->addWidget(address, 2, 0, 1, 3);

    QGroupBox *hospital = frame("Frame1(4)", QStringLiteral("Hospital Information"));
    auto *hospitalGrid = new QGridLayout(hospital);
    field(hospital, hospitalGrid, txtTransDate, "txtTransDate", "Trans. Date", 0, 0);
    field(hospital, hospitalGrid, txtCSlip, "txtCSlip", "Charge Slip No.", 0, 2);
    field(hospital, hospitalGrid, txtAdmNo, "txtAdmNo", "Admission No.", 0, 4);
    field(hospital, hospitalGrid, txtHospNo, "txtHospNo", "Hospital No.", 1, 0);
    field(hospital, hospitalGrid, txtRoomNo, "txtRoomNo", "Room No.", 1, 2);
    field(hospital, hospitalGrid, txtTransNo, "txtTransNo", "Trans. No.", 1, 4);
    body->addWidget(hospital, 3, 0, 1, 3);

    Frame2 = frame("Frame2", QStringLiteral("Examinations"));
    auto *exams = new QVBoxLayout(Frame2);
    grdExams = new FlexGrid(Frame2);
    grdExams->setObjectName(QStringLiteral("grdExams"));
    grdExams->setSelectionMode(FlexGrid::SelectionByRow);
    grdExams->setCols(10);
    grdExams->setRows(2);
    grdExams->setColWidth(0, 200);
    for (int col = 1; col <= 9; ++col) {
        grdExams->setTextMatrix(0, col, QLatin1String(ExamColumns[col - 1].header));
        grdExams->setColWidth(col, ExamColumns[col - 1].width);
    }
    exams->addWidget(grdExams, 1);
    auto *hint = new QHBoxLayout;
    Image2 = new QLabel(QStringLiteral("\u261B"), Frame2);
    Image2->setObjectName(QStringLiteral("Image2"));
    Label3 = new QLabel(QStringLiteral("Click on the item you want to cancel."), Frame2);
    Label3->setObjectName(QStringLiteral("Label3"));
    hint->addWidget(Image2);
    hint->addWidget(Label3);
    hint->addStretch();
    exams->addLayout(hint);
    body->addWidget(Frame2, 4, 0, 1, 3);

    fraSupplies = frame("fraSupplies", QStringLiteral("Supplies"));
    auto *supplies = new QVBoxLayout(fraSupplies);
    grdSupplies = new FlexGrid(fraSupplies);
    grdSupplies->setObjectName(QStringLiteral("grdSupplies"));
    supplies->addWidget(grdSupplies);
    body->addWidget(fraSupplies, 5, 0, 1, 3);

    auto *bottom = new QHBoxLayout;
    auto *Label8 = new QLabel(QStringLiteral("Remarks"), this);
    Label8->setObjectName(QStringLiteral("Label8"));
    txtReason = new QLineEdit(this);
    txtReason->setObjectName(QStringLiteral("txtReason"));
    cmdSave = new QPushButton(QStringLiteral("&Proceed Cancel"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Keeps Enter in the remarks box from pressing a button, which a QDialog would otherwise do,
    // so a cancellation starts with a deliberate press.
    for (QPushButton *b : {cmdSave, cmdClose})
        b->setAutoDefault(false);
    bottom->addWidget(Label8);
    bottom->addWidget(txtReason, 1);
    bottom->addWidget(cmdSave);
    bottom->addWidget(cmdClose);
    layout->addLayout(bottom);

    // The request is the one chosen in the list that opened the window: its boxes show it and
    // take no typing, so the cancellation writes for it alone. Only the remarks are typed.
    for (QLineEdit *box : {txtSname, txtFname, txtMname, txtBirth, txtAge, txtHouse, txtBarangay, txtTown, txtTransDate,
                           txtCSlip, txtAdmNo, txtHospNo, txtRoomNo, txtTransNo})
        box->setReadOnly(true);
    // eventFilter depends on both: the focus on the last name starts the closed-account check, and
    // the remarks box has one key held back.
    txtSname->installEventFilter(this);
    txtReason->installEventFilter(this);
    ui::connect(cmdSave, &QPushButton::clicked, this, &frmCancellation::cmdSave_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &frmCancellation::cmdClose_Click);
}

// Created at the first fund reversal and reused for the request's other lines. clearLoad and
// closeEvent drop it, so its state does not pass to the next request.
clsPDAF &frmCancellation::fund()
{
    if (!m_fund)
        m_fund = std::make_unique<clsPDAF>();
    return *m_fund;
}

// True when the revenue code is on file and its department code is null or blank. It is false when
// a department code is stored, and also when the revenue code is not found.
bool frmCancellation::CheckDeptCodeisSet(const QString &revenueID) const
{
    const db::Recordset rs = core::db().query("SELECT COALESCE(DepartmentCode, '') AS DepartmentCode, RevenueID "
                                              "FROM build_file.tbCoRevenueCode WHERE RevenueID = :revenue",
                                              {{":revenue", revenueID}});
    return !rs.empty() && rs.text(0, "DepartmentCode").trimmed().isEmpty();
}

// A null from the database function becomes an empty text, so nothing but "Y" gives true.
// Form_Load passes the opposite on to CheckCancelRight as an account that is closed.
bool frmCancellation::CanCancelBilled(const QString &idNum) const
{
    const db::Recordset rs = core::db().query("SELECT COALESCE(radiology.fn_LabCanCancelBilled(:idnum), '') AS CancelBilled",
                                              {{":idnum", idNum}});
    return !rs.empty() && rs.text(0, "CancelBilled").trimmed() == QLatin1String("Y");
}

void frmCancellation::log(const QString &text)
{
    core::SharedFunctions().Update_LogFile(core::state().session.UserEmployeeCode, text);
}

// Puts boxes, grids and flags back to their empty state before a load, so that a load that stops
// early leaves nothing of the previous request to cancel. m_billed is not among them; Form_Load
// resets it itself.
void frmCancellation::clearLoad()
{
    for (QLineEdit *box : {txtSname, txtFname, txtMname, txtBirth, txtAge, txtHouse, txtBarangay, txtTown, txtTransDate,
                           txtCSlip, txtAdmNo, txtHospNo, txtRoomNo, txtTransNo, txtReason})
        box->clear();
    for (auto *options : {&optSex, &optCivil})
        for (QRadioButton *option : *options) {
            // Exclusive buttons cannot be switched off one by one.
            option->setAutoExclusive(false);
            option->setChecked(false);
            option->setAutoExclusive(true);
        }
    grdExams->setRows(2);
    for (int col = 0; col < grdExams->Cols(); ++col)
        grdExams->setTextMatrix(1, col, QString());
    // No supplies until the request's exams bring theirs: the list shows no line.
    grdSupplies->setRows(grdSupplies->FixedRows());
    grdSupplies->setCols(2);
    m_billingDate = QDate();
    m_lineCount = 0;
    m_suppliesRows = 0;
    m_loadedLines = false;
    m_mayCancel = false;
    m_cancelled.clear();
    m_fund.reset();
    Label6->setText(QStringLiteral("Request Cancellation"));
    // Save starts enabled and the checks of the load switch it off where they refuse, so this has
    // to come before them.
    cmdSave->setEnabled(true);
}

void frmCancellation::Form_Load()
{
    // Clearing comes first because the steps below only add refusals, and the right is judged last
    // because it may lift one of them. m_loaded tells closeEvent that there is an opening to log
    // an exit for.
    clearLoad();
    m_loaded = true;
    log(QStringLiteral("Open Cancellation Form;"));
    m_billed = false;
    try {
        if (const auto scheme = security::ColorScheme::load(core::state().setup)) {
            scheme->applyBand({Shape2});
            scheme->applyBorder({Shape1});
            scheme->applyOther({Label6});
        }
        // Without a header there is no slip number to load lines for. m_lineCount then stays 0,
        // which keeps m_loadedLines false below.
        if (loadHeader())
            loadLines();
    } catch (const LoadStopped &stopped) {
        // The load stops where the fault is; what was filled stays, and nothing can be cancelled.
        cmdSave->setEnabled(false);
        ui::msgBox(QStringLiteral("(Loading item request details)") + stopped.description, ui::Ok,
                   QString::fromLatin1(ui::ProgramTitle));
        // Returning here skips the right check, so m_mayCancel keeps the false from clearLoad and
        // CheckCancelReason refuses as well as the button.
        return;
    } catch (...) {
        cmdSave->setEnabled(false);
        throw;
    }
    // Both are needed: the cancelling calls send the slip number with the lines. CancelRequests
    // returns at once while this is false.
    m_loadedLines = m_lineCount > 0 && !txtCSlip->text().isEmpty();
    // Right 29 is asked at every opening, whatever the billing check found: right 15 only opens
    // the window, and without 29 nothing here may be cancelled.
    CheckCancelRight(!CanCancelBilled(txtAdmNo->text().trimmed()));
}

bool frmCancellation::loadHeader()
{
    // The window that opens this one leaves the slip and request numbers here. They must last
    // until the close, since CancelCharges reads the slip number again for the stock check.
    const core::HandOver &handover = core::state().handover;
    const db::Recordset rs = core::db().call(QStringLiteral("radiology.spRadio_LoadRequest_New"),
                                             {handover.CancelRefNum, handover.CancelRequestNums});
    if (rs.empty()) {
        ui::msgBox(QStringLiteral("Request '") + RequestNum + QStringLiteral("' not found."), ui::Ok | ui::Information, Title);
        cmdSave->setEnabled(false);
        return false;
    }
    txtSname->setText(rs.text(0, "LastName"));
    txtFname->setText(rs.text(0, "FirstName"));
    txtMname->setText(rs.text(0, "MiddleName"));
    txtHospNo->setText(rs.text(0, "HospNum"));
    txtRoomNo->setText(rs.text(0, "RoomID"));
    txtTransNo->setText(rs.text(0, "RequestNum"));
    txtAdmNo->setText(rs.text(0, "IdNum"));
    txtCSlip->setText(rs.text(0, "RefNum"));
    txtTransDate->setText(dateText(rs.date(0, "TransDate")));
    txtBirth->setText(dateText(rs.date(0, "BirthDate")));
    txtAge->setText(rs.text(0, "Age"));
    txtHouse->setText(rs.text(0, "HouseStreet"));
    txtBarangay->setText(rs.text(0, "Barangay"));
    txtTown->setText(core::townAndProvince(rs.text(0, "Town"), rs.text(0, "Province")));

    // The date serves two checks. The billed test below uses it as stored, while txtSname_GotFocus
    // uses m_billingDate, which for an "OR" slip is replaced by the date that means not billed.
    const QDate headerDate = rs.date(0, "BillingDate");
    // An official receipt was paid in cash: no account of the patient's can close over it.
    m_billingDate = rs.text(0, "RefNum").left(2) == QLatin1String("OR") ? NoBillingDate : headerDate;
    const bool openLate = rs.boolean(0, "OpenLateCharge").value_or(false);
    // A missing late-charge flag counts as not open. Without that flag the request passes only
    // with a valid date equal to NoBillingDate. The method goes on after the refusal, so the
    // window still fills and CheckCancelRight may enable Save again.
    if (!openLate && (!headerDate.isValid() || headerDate != NoBillingDate)) {
        m_billed = true;
        ui::msgBox(QStringLiteral("Cannot cancel request if patient is already billed."), ui::Ok | ui::Information, Title);
        cmdSave->setEnabled(false);
    }

    // A stored value other than "M" or "F" ticks neither button.
    const QString sex = rs.text(0, "Sex");
    if (sex == QLatin1String("M"))
        optSex[0]->setChecked(true);
    else if (sex == QLatin1String("F"))
        optSex[1]->setChecked(true);
    // A patient with no stored civil status has none ticked (the request windows show him "Unknown").
    const QString civil = rs.text(0, "CivilStatus").trimmed();
    if (civil.isEmpty())
        return true;
    bool numeric = true;
    int status = civil.toInt(&numeric);
    // Status 6 is shown as 3, Widow/er, as the window has buttons for 0 to 5 only. A 7 or a text
    // that is no number stops the load below, before it could index past the buttons.
    if (numeric && status == 6)
        status = 3;
    if (!numeric || status < 0 || status > 5)
        throw LoadStopped{QStringLiteral("Civil status '%1' is not one of the window's (0 to 6).").arg(civil)};
    optCivil[size_t(status)]->setChecked(true);
    return true;
}

// Fills the exam grid in one of two modes. With SetupCancelRequestBy set, the lines come by the
// slip number and the click hint is hidden, since the whole slip is cancelled; otherwise they come
// by the request numbers handed over and the user picks a row. CancelRequests reads the same
// setting, so both have to agree on the mode.
void frmCancellation::loadLines()
{
    const core::State &s = core::state();
    QString procedure;
    db::Arguments arguments;
    QString statement;
    if (s.setup.SetupCancelRequestBy) {
        procedure = QStringLiteral("radiology.spRadio_LoadRequest_ByRefNum_New");
        arguments = {txtCSlip->text()};
        // This text is for the message about an empty result only; the call itself sends its
        // values as separate arguments.
        statement = QStringLiteral("RADIOLOGY..spRadio_LoadRequest_ByRefNum_New '") + txtCSlip->text() + QLatin1Char('\'');
        Label6->setText(QStringLiteral("Request Cancellation - Per Chargeslip (") + txtCSlip->text() + QLatin1Char(')'));
        Label3->setVisible(false);
        Image2->setVisible(false);
    } else {
        procedure = QStringLiteral("radiology.spRadio_LoadRequest_Byitem");
        arguments = {s.department.CurrentDepartmentGtype, s.handover.CancelRequestNums};
        statement = QStringLiteral("RADIOLOGY..spRadio_LoadRequest_Byitem '") + s.department.CurrentDepartmentGtype
                    + QStringLiteral("','") + s.handover.CancelRequestNums + QLatin1Char('\'');
        Label6->setText(QStringLiteral("Request Cancellation - Per Item"));
        Label3->setVisible(true);
        Image2->setVisible(true);
    }
    const db::Recordset rs = core::db().call(procedure, arguments);
    if (rs.empty()) {
        ui::msgBox(QStringLiteral("There was a problem loading request detail(s). (") + statement + QLatin1Char(')'),
                   ui::Ok | ui::Critical, Title);
        cmdSave->setEnabled(false);
        return;
    }
    m_lineCount = rs.count();
    // Indexed by grid row, with entry 0 for the header unused, hence one more than the lines. A
    // new load starts with no line cancelled.
    m_cancelled.assign(size_t(rs.count() + 1), false);
    grdExams->setRows(rs.count() + 1);
    for (int k = 0; k < rs.count(); ++k) {
        const int row = k + 1;
        grdExams->setTextMatrix(row, 1, rs.text(k, "Code"));
        grdExams->setTextMatrix(row, 2, rs.text(k, "Description"));
        grdExams->setTextMatrix(row, 3, rs.money(k, "Amount").toString());
        grdExams->setTextMatrix(row, 6, rs.text(k, "RevenueID"));
        grdExams->setTextMatrix(row, 7, rs.text(k, "RequestNum"));
        grdExams->setTextMatrix(row, 8, rs.text(k, "LocationID"));
        grdExams->setTextMatrix(row, 9, rs.text(k, "InventoryCode"));
        // The quantity goes under the "Films Used" caption. CancelCharges takes it from here as
        // the number of pieces to put back into stock.
        grdExams->setTextMatrix(row, 4, rs.text(k, "Quantity"));
    }
    loadSupplies();
}

void frmCancellation::loadSupplies()
{
    m_suppliesRows = 0;
    grdSupplies->setCols(9);
    // The captions over no line until an exam brings a supply.
    grdSupplies->setRows(grdSupplies->FixedRows());
    grdSupplies->setColWidth(0, 200);
    for (int col = 1; col <= 8; ++col) {
        grdSupplies->setTextMatrix(0, col, QLatin1String(SupplyColumns[col - 1].header));
        grdSupplies->setColWidth(col, SupplyColumns[col - 1].width);
    }
    for (int r = 1; r < grdExams->Rows(); ++r) {
        // Moves the exam cursor along with the loop, so after the load it stands on the last row.
        // CancelRequests takes the cursor's row in per-item mode.
        grdExams->setRow(r);
        const QString code = grdExams->TextMatrix(r, 1);
        if (code.trimmed().isEmpty())
            continue;
        const db::Recordset rs = core::db().call(QStringLiteral("radiology.Radio_SaveBuildSupplies"),
                                                 {QStringLiteral("0"), grdExams->TextMatrix(r, 6), code});
        if (rs.empty())
            continue;
        // Grows the grid by this exam's supplies and keeps those before it. With 2 supplies for
        // the first exam and 3 for the second, the row count goes to 3 and then to 6, the header
        // included.
        grdSupplies->setRows(rs.count() + m_suppliesRows + 1);
        for (int k = 0; k < rs.count(); ++k) {
            const int row = ++m_suppliesRows;
            grdSupplies->setTextMatrix(row, 1, rs.text(k, "RevenueID"));
            grdSupplies->setTextMatrix(row, 2, rs.text(k, "ItemID"));
            grdSupplies->setTextMatrix(row, 3, rs.text(k, "Itemdesc"));
            grdSupplies->setTextMatrix(row, 4, rs.text(k, "Quantity"));
            grdSupplies->setTextMatrix(row, 5, rs.text(k, "Location"));
            grdSupplies->setTextMatrix(row, 6, rs.text(k, "InventoryCode"));
            grdSupplies->setTextMatrix(row, 7, rs.text(k, "ExamCode"));
            // Remembers the exam row that brought the supply. CancelSupplies does not use it; it
            // matches by the exam code in column 7.
            grdSupplies->setTextMatrix(row, 8, QString::number(r));
        }
    }
    // The cursor stands on the first supply listed, as on any list filled.
    if (m_suppliesRows > 0)
        grdSupplies->setRow(grdSupplies->FixedRows());
}

QString frmCancellation::GetUserSectionID(const QString &employee)
{
    return ModFunc::GetUserSectionID(employee);
}

// Settles whether the user may cancel, from the saved right "29". The right is stored in
// m_mayCancel as well as shown on the button, because CheckCancelReason tests it again. On a
// billed account with lines loaded, loadHeader has disabled Save and this enables it again if the
// account counts as closed; CancelRequests then still asks for confirmation.
void frmCancellation::CheckCancelRight(bool accountClosed)
{
    core::State &s = core::state();
    const QString employee = s.session.CurrentUser.employeecode.trimmed();
    s.rights.UserRadioSectionID = GetUserSectionID(employee);
    const QStringList rights = ModFunc::ReadSavedRights(employee);
    const bool canCancel = std::any_of(rights.begin(), rights.end(),
                                       [](const QString &right) { return right.trimmed() == QLatin1String("29"); });
    m_mayCancel = canCancel;
    if (canCancel) {
        // On an account billing has closed, the right lifts the billed refusal, never a load
        // that has nothing to cancel; on an open account the load's own refusals stand.
        if (accountClosed)
            cmdSave->setEnabled(m_loadedLines);
        return;
    }
    cmdSave->setEnabled(false);
    ui::msgBox(QStringLiteral("You do not have right to cancel request! Please notify IT Department."),
               ui::Ok | ui::Critical, Title);
}

// More than a convenience: the focus reaches eventFilter, which runs the closed-account check of
// txtSname_GotFocus. Focusing another box here would leave that check out.
void frmCancellation::Form_Activate()
{
    if (txtSname->isVisible())
        txtSname->setFocus();
}

void frmCancellation::txtSname_GotFocus()
{
    // Refuses when the account's billing date is the server's current date. An empty date or the
    // date for not billed passes, and other dates are left to the billed test in loadHeader.
    if (!m_billingDate.isValid() || m_billingDate == NoBillingDate || m_billingDate != StoredProcs::GetServerDate())
        return;
    ui::msgBox(QStringLiteral("Cannot cancel this request. The patient's account was already closed. ")
                   + QStringLiteral("Please contact Billing Department for further instructions."),
               ui::Ok | ui::Critical, Title);
    // Emptied first because closeEvent asks about abandoning the entry while a last name is shown.
    txtSname->clear();
    ui::unload(*this);
}

void frmCancellation::cmdSave_Click()
{
    CheckCancelReason();
}

void frmCancellation::CheckCancelReason()
{
    // Without right 29 the button is disabled; nothing else may cancel either.
    if (!m_mayCancel)
        return;
    const QString reason = txtReason->text();
    if (reason.isEmpty() || reason == QLatin1String(" ")) {
        ui::msgBox(QStringLiteral("Please Input a valid reason/remark before cancellation"), ui::Ok | ui::Information,
                   Title);
        txtReason->setFocus();
        return;
    }
    // One administrator log-in for the whole cancellation, every line written as his.
    const security::ActingUser acting;
    if (!acting.approved())
        return;
    // The administrator's code, not the signed-in user's, goes with the charge reversals and audit
    // records that follow.
    CancelRequests(acting.employeeCode());
}

// The header row, a negative row and a row beyond the loaded lines count as not cancelled, so the
// cursor's row can be passed in unchecked.
bool frmCancellation::lineCancelled(int line) const
{
    return line > 0 && size_t(line) < m_cancelled.size() && m_cancelled[size_t(line)];
}

// Decides which lines are sent and what follows. Per item it is the row under the cursor; per slip
// it is the lines not cancelled yet, and then closeSlip. The window closes only if nothing failed;
// otherwise it stays with the cancelled lines greyed, and another press tries the remaining ones.
void frmCancellation::CancelRequests(const QString &actingUser)
{
    // Nothing reaches the request tables unless a header and its lines were loaded.
    if (!m_loadedLines)
        return;
    const core::State &s = core::state();
    const bool perSlip = s.setup.SetupCancelRequestBy;
    const int current = grdExams->Row();
    // A row already cancelled is refused like an empty one, so a second press on a grey line sends
    // nothing. A row with either a code or a revenue still counts as data.
    if (!perSlip && (lineCancelled(current)
                     || (grdExams->TextMatrix(current, 6).trimmed().isEmpty()
                         && grdExams->TextMatrix(current, 1).trimmed().isEmpty()))) {
        ui::msgBox(QStringLiteral("The row being selected/ highlighted has no data. Please check your grid."),
                   ui::Ok | ui::Critical, Title);
        return;
    }
    // Reached when the right has lifted the billed refusal. The second button, No, is the default,
    // so a hasty Enter cancels nothing.
    if (m_billed
        && ui::msgBox(QStringLiteral("Are you sure you want to cancel charges? Patient is already billed?"),
                      ui::YesNo | ui::Question | ui::DefaultButton2, Title) != ui::Answer::Yes)
        return;

    bool failed = false;
    if (perSlip) {
        // Every line's request number and the slip are checked before the first line is sent.
        bool complete = !txtCSlip->text().isEmpty();
        for (int line = 1; complete && line <= m_lineCount; ++line)
            complete = !grdExams->TextMatrix(line, 7).isEmpty();
        if (!complete) {
            ui::msgBox(QStringLiteral("There was a problem retrieving; Request number / Chargeslip. Cannot Proceed "
                                      "Cancellation."),
                       ui::Ok | ui::Critical, Title);
            return;
        }
        // Every line is tried as ever; what another workstation did to the slip first is told
        // once for the slip, not once a line.
        std::vector<linemoves::Refused> movedElsewhere;
        bool cancelledHere = false;
        for (int line = 1; line <= m_lineCount; ++line) {
            if (lineCancelled(line))
                continue;
            if (CancelCharges(line, actingUser, &movedElsewhere))
                cancelledHere = true;
            else
                failed = true;
        }
        tellMovedElsewhere(movedElsewhere, cancelledHere);
    } else {
        failed = !CancelCharges(current, actingUser);
    }
    // The order of the tests matters: one failed line keeps closeSlip from running, since the slip
    // must not be closed over a line still charged. Per-item mode never closes the slip.
    if (failed || (perSlip && !closeSlip()))
        return;

    log(QStringLiteral("Click Save Cancelled exam of ") + txtHospNo->text().trimmed() + QStringLiteral("; "));
    // With the name gone, closeEvent does not ask whether to abandon an entry that has just been
    // saved.
    txtSname->clear();
    ui::msgBox(QStringLiteral("Record Successfully Cancelled."), ui::Ok | ui::Information, Title);
    ui::unload(*this);
}

// Closes the slip in the section's request tables after its lines were cancelled. On failure it
// returns false and the window stays open, but the lines remain cancelled because their
// transactions are committed. A new attempt skips them and comes straight back here.
bool frmCancellation::closeSlip()
{
    const core::State &s = core::state();
    const QString revenue = s.department.CurrentRevenueID;
    const QString refNum = txtCSlip->text().trimmed();
    try {
        db::Connection &db = core::db();
        db::Transaction tx(db);
        // The slip's lines not cancelled yet, each as one move: a line whose result was verified
        // meanwhile refuses the slip's close and nothing of it is written.
        for (const cancellation::SectionMark &section : cancellation::sectionMarks(revenue))
            linemoves::cancelSlip(db, section.table, refNum, revenue, section.byRevenue);
        // Removes the slip's queue entries in the same transaction, so they go together with the
        // close of the slip or not at all.
        if (s.ris.RisSetting10)
            db.execute(QStringLiteral("DELETE FROM radiology.tbRISPatientQueueNo WHERE RefNum = :ref"),
                       {{":ref", txtCSlip->text()}});
        tx.commit();
        return true;
    } catch (const linemoves::Refused &refused) {
        ui::msgBox(refused.message() + QStringLiteral("\n\nThe charge slip was not closed."), ui::Ok | ui::Exclamation,
                   Title);
        return false;
    } catch (const std::exception &e) {
        ui::msgBox(errors::logged(this, e), ui::Ok | ui::Critical, Title);
        return false;
    }
}

namespace {

// A fault of the line's own data that the line's failure exit shows as it is.
struct LineRefused
{
    QString message;
};

// The company-fund switch of the hospital: a text that is neither true nor false is an error
// of the line that reads it. An unset switch is off.
bool fundSwitchOn(const QString &setting)
{
    // Case and surrounding spaces do not matter, so " True " is on. The error thrown for other
    // texts ends in CancelCharges before its commit, so such a line is not cancelled at all.
    const QString text = setting.trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1") || text == QLatin1String("-1"))
        return true;
    if (text.isEmpty() || text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    throw std::runtime_error("Type mismatch: the company-fund setting '" + setting.toStdString()
                             + "' is neither true nor false.");
}

// A database failure as the user reads it: the name of the statement that failed is the log's.
QString inProgramWords(const QString &description)
{
    // Cuts a leading procedure name with its colon: "spRadio_InCancellation3: Line is locked"
    // becomes "Line is locked". A message without such a start stays as it is. The pattern is
    // static, so it is compiled once.
    static const QRegularExpression procedure(QStringLiteral("^\\w*(sp|Radio|Rad)\\w*_\\w*: "));
    return QString(description).remove(procedure);
}

// A text that is no amount counts as zero instead of stopping the line.
Money amountOf(const QString &text)
{
    return Money::parse(text.trimmed()).value_or(Money());
}

} // namespace

// Sets the inputs that identify the charge and has clsPDAF reverse the payments saved for it. The
// sign of the amount passed in has no effect, because With_SavedPayment takes back each payment by
// its own saved amount. The calls use the session's connection and so belong to the line's open
// transaction; an error undoes the line with them.
void frmCancellation::reverseFund(const QString &item, Money amount, const QString &revenue, const QString &actingUser)
{
    const core::State &s = core::state();
    clsPDAF &pdaf = fund();
    pdaf.DeptID = s.department.CurrentRevenueID;
    pdaf.DrCr = QStringLiteral("C");
    pdaf.HospNum = txtHospNo->text().trimmed();
    pdaf.IdNum = txtAdmNo->text().trimmed();
    pdaf.ItemAmount = amount;
    pdaf.ItemID = item;
    pdaf.RefNum = txtCSlip->text();
    pdaf.RevenueID = revenue;
    pdaf.UserID = actingUser;
    pdaf.With_SavedPayment();
}

// Reports once, after the loop, the lines another workstation had already moved. If the refused
// lines were all found cancelled and nothing was cancelled here, one sentence about the slip is
// enough. In a mixed case, such as one line cancelled here and two refused, the reasons are listed
// instead.
void frmCancellation::tellMovedElsewhere(const std::vector<linemoves::Refused> &refusals, bool cancelledHere)
{
    if (refusals.empty())
        return;
    const QString slip = txtCSlip->text().trimmed();
    // Another workstation cancelled the slip first: who and when from a line that records them
    // (a fee's or a supply's line may record neither).
    const bool cancelledElsewhere = std::all_of(refusals.begin(), refusals.end(), [](const linemoves::Refused &r) {
        return r.found().state == linemoves::State::Cancelled;
    });
    if (cancelledElsewhere && !cancelledHere) {
        const auto told = std::find_if(refusals.begin(), refusals.end(), [](const linemoves::Refused &r) {
            return !r.found().by.isEmpty() || r.found().at.isValid();
        });
        // Taking the first refusal is possible because an empty list returned at the top.
        const linemoves::Found &found = (told == refusals.end() ? refusals.front() : *told).found();
        ui::msgBox(QStringLiteral("The charge slip %1 was already cancelled%2.\n\nNothing of it was cancelled again.")
                       .arg(slip, linemoves::byAndWhen(found)),
                   ui::Ok | ui::Exclamation, Title);
        return;
    }
    QStringList told;
    // Equal reasons appear once. The closing sentence still goes by the number of refused lines,
    // so two lines with one shared reason read as plural.
    for (const linemoves::Refused &r : refusals)
        if (!told.contains(r.message()))
            told << r.message();
    ui::msgBox(told.join(QLatin1Char('\n'))
                   + (refusals.size() == 1 ? QStringLiteral("\n\nNothing of this line was cancelled.")
                                           : QStringLiteral("\n\nNothing of these lines was cancelled.")),
               ui::Ok | ui::Exclamation, Title);
}

// Cancels one exam row in a transaction of its own and returns whether it was committed. The row's
// revenue code chooses the path: the department's own exam, a doctor's fee, or a supply recognised
// by its location. Failures are shown here, except that lines moved elsewhere are collected if the
// caller passes a list.
bool frmCancellation::CancelCharges(int line, const QString &actingUser, std::vector<linemoves::Refused> *movedElsewhere)
{
    const core::State &s = core::state();
    const QString admNo = txtAdmNo->text().trimmed();
    // An admission number ending in a digit means an in-patient: "12345" gives "I", while "12345B"
    // or an empty number gives "O".
    const bool inPatient = !admNo.isEmpty() && admNo.back().isDigit();
    const QString kind = inPatient ? QStringLiteral("I") : QStringLiteral("O");
    const QString revenue = s.department.CurrentRevenueID;
    const QString gtype = s.department.CurrentDepartmentGtype;
    const QString code = grdExams->TextMatrix(line, 1);
    const QString amountText = grdExams->TextMatrix(line, 3);
    const QString section = grdExams->TextMatrix(line, 6);
    const QString lineRequest = grdExams->TextMatrix(line, 7);
    const QString location = grdExams->TextMatrix(line, 8);
    const QString slip = txtCSlip->text();
    // The same test on the slip's first two letters as in loadHeader marks a cash receipt.
    const bool cashReceipt = slip.trimmed().left(2) == QLatin1String("OR");
    // A fee's or another section's line cancels its own request; the searched one only when the
    // line names none.
    const QString ownRequest = lineRequest.isEmpty() ? RequestNum : lineRequest;
    db::Connection &db = core::db();
    try {
        db::Transaction tx(db);
        // An amount of 500 gives a negated -500, which the fee and supply reversals post against
        // the original charge. These values are worked out inside the try block, so an error in
        // them ends the line and not the window.
        const Money amount = amountOf(amountText);
        const Money negated = Money() - amount;
        const QString inventory = grdExams->TextMatrix(line, 9);
        const qint64 quantity = ModFunc::stockQuantity(grdExams->TextMatrix(line, 4));
        // Called by the branches once their own postings are through and before the commit, so the
        // audit record stands or falls with the cancellation.
        const auto audited = [&] {
            audit::write(db, {actingUser, s.department.CurrentDepartmentForm},
                         inPatient ? audit::cancelIpdRequest(txtAdmNo->text(), slip)
                                   : audit::cancelOpdRequest(txtAdmNo->text(), slip));
        };
        if (section == revenue) {
            // Tested before the in-patient case, so a receipt of an admitted patient also takes
            // the cash path. That path reverses no company fund and returns no supplies.
            if (cashReceipt) {
                db.call(QStringLiteral("radiology.spRadio_CashCancellation"),
                        {gtype, lineRequest, txtAdmNo->text(), code, amountText, slip});
                audited();
            } else if (inPatient) {
                // The clicked line's own request; the header's names only the slip's first line.
                const QString request = lineRequest.isEmpty() ? txtTransNo->text() : lineRequest;
                db.call(QStringLiteral("radiology.spRadio_InCancellation3"),
                        {gtype, request, txtAdmNo->text(), code, amountText, slip, actingUser, revenue});
                // Stores the user's remark with the revoked request; the cancellation call before
                // it does not carry the reason.
                db.call(QStringLiteral("radiology.spRadio_SaveRevokeCharges"),
                        {revenue, request, actingUser, txtReason->text()});
                audited();
            } else {
                db.call(QStringLiteral("radiology.spRadio_OutCancellation3"),
                        {gtype, lineRequest, txtAdmNo->text(), code, amountText, slip, actingUser, revenue});
                db.call(QStringLiteral("radiology.spRadio_SaveRevokeCharges_New"),
                        {revenue, lineRequest, actingUser, txtReason->text()});
                audited();
                if (fundSwitchOn(s.hospital.PDAFEnabled))
                    reverseFund(code, negated, revenue, actingUser);
            }
            // Returns to stock the supplies given out with this exam on the slip.
            if (!cashReceipt)
                CancelSupplies(slip, code);
        } else if (section == QLatin1String("MD")) {
            db.call(QStringLiteral("radiology.spRadio_DoctorChargeReversal"),
                    {kind, slip, txtAdmNo->text(), code, QVariant::fromValue(negated), actingUser,
                     txtHospNo->text(), StoredProcs::GetAccountNumber(txtAdmNo->text())});
            // The reversal above deals with the fee's charge; this cancels the request line
            // itself, by the number of the row's own request where it has one.
            db.call(QStringLiteral("radiology.spRadio_CancelRequestOnly"), {revenue, ownRequest});
            // The fund payment of a fee is looked up under the row's own revenue "MD", whereas the
            // other branches look under the department's revenue.
            if (fundSwitchOn(s.hospital.PDAFEnabled))
                reverseFund(code, amount, section, actingUser);
            audited();
        } else if (!location.isEmpty()) {
            // Checked before the stock card is touched. The throw leaves the transaction
            // uncommitted and shows the message without the wording of a database error.
            if (inventory != QLatin1String("CS") && inventory != QLatin1String("PH"))
                throw LineRefused{QStringLiteral("Inventory code '") + inventory + QStringLiteral("' is invalid!")};
            // Stock is put back only while the card still carries an amount for this item and
            // slip; the request line is cancelled either way. For 2 pieces at a line amount of 500
            // the entry is -2 and -500.
            if (CheckInventoryCancelled(code, s.handover.CancelRefNum))
                ModFunc::AppendStockCardPRN(inventory, txtHospNo->text(), txtAdmNo->text(), code, slip, -quantity,
                                            negated, QString(), location, QString(), QString(), 0, actingUser);
            // The supply's request line is cancelled as one move, wherever the site files it.
            db.call(QStringLiteral("radiology.spRadio_CancelRequestOnly"), {revenue, ownRequest});
            if (fundSwitchOn(s.hospital.PDAFEnabled))
                reverseFund(code, negated, revenue, actingUser);
            audited();
        }
        if (s.ris.RisSetting10)
            db.execute(QStringLiteral("DELETE FROM radiology.tbRISPatientQueueNo WHERE RequestNum = :request "
                                      "AND RevenueID = :revenue"),
                       {{":request", txtTransNo->text()}, {":revenue", revenue}});
        // The last step of the try block: an exception from one of the calls above skips it and
        // goes to a handler that returns false.
        tx.commit();
    } catch (const LineRefused &refused) {
        ui::msgBox(refused.message, ui::Ok | ui::Critical, Title);
        return false;
    } catch (const linemoves::Refused &refused) {
        // Another workstation moved the line since this window loaded it.
        if (movedElsewhere) {
            movedElsewhere->push_back(refused);
            return false;
        }
        ui::msgBox(refused.message() + QStringLiteral("\n\nNothing of this line was cancelled."),
                   ui::Ok | ui::Exclamation, Title);
        return false;
    } catch (const std::exception &e) {
        ui::msgBox(inProgramWords(errors::logged(this, e)), ui::Ok | ui::Critical, Title);
        return false;
    }
    // Marked only after the commit, since a marked line is skipped by later attempts.
    showCancelled(line);
    return true;
}

// Records the row as cancelled for lineCancelled and greys its cells. The colour goes to the
// current cell, so the cursor is moved through the columns and is left on this row.
void frmCancellation::showCancelled(int line)
{
    if (size_t(line) < m_cancelled.size())
        m_cancelled[size_t(line)] = true;
    for (int col = 1; col < grdExams->Cols(); ++col) {
        grdExams->setRow(line);
        grdExams->setCol(col);
        grdExams->setCellForeColor(Qt::gray);
    }
}

// True while there is still something to reverse. An issue of 500 alone sums to 500 and gives
// true; with a reversal of -500 the sum is 0 and gives false, so the stock is not put back twice.
// No entry or a null sum also gives false.
bool frmCancellation::CheckInventoryCancelled(const QString &ItemID, const QString &RefNum) const
{
    const db::Recordset rs = core::db().query(
        "SELECT SUM(Amount) AS Amount FROM inventory.tbInvStockCard WHERE RefNum = :ref AND ItemID = :item "
        "GROUP BY RefNum, ItemID",
        {{":ref", RefNum}, {":item", ItemID}});
    return !rs.empty() && !rs.isNull(0, "Amount") && rs.money(0, "Amount") != Money();
}

void frmCancellation::CancelSupplies(const QString &refNum, const QString &examCode)
{
    // The reversal takes back exactly what the save gave out with the exam.
    for (int i = 1; i < grdSupplies->Rows(); ++i) {
        // A supply belongs to the exam if its exam code matches exactly. Rows without an item code
        // have nothing to return.
        if (grdSupplies->TextMatrix(i, 2).isEmpty() || grdSupplies->TextMatrix(i, 7) != examCode)
            continue;
        const QString kind = grdSupplies->TextMatrix(i, 6);
        // The quantity is negated and the money left at zero: 3 pieces issued become an entry of
        // -3 without an amount. A blank inventory code is posted as "CS". It runs between the
        // opening and the commit of the line's transaction.
        ModFunc::AppendOutpatientStockCard(kind.isEmpty() ? QStringLiteral("CS") : kind, txtHospNo->text(),
                                           txtAdmNo->text(), grdSupplies->TextMatrix(i, 2), refNum,
                                           -ModFunc::stockQuantity(grdSupplies->TextMatrix(i, 4)), Money(), QString(),
                                           grdSupplies->TextMatrix(i, 5), txtRoomNo->text(), limits::Sign::Credit);
    }
}

void frmCancellation::cmdClose_Click()
{
    log(ExitLog);
    ui::unload(*this);
}

bool frmCancellation::eventFilter(QObject *watched, QEvent *event)
{
    // The check runs beside the normal focus handling, which still takes place below. It is
    // guarded because it asks the server for the date, and exceptions must not travel through Qt's
    // event dispatch.
    if (watched == txtSname && event->type() == QEvent::FocusIn)
        ui::guarded(this, [this] { txtSname_GotFocus(); });
    // Returning true swallows the key, so an apostrophe typed in the remarks does not reach the
    // box.
    if (watched == txtReason && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->text() == QLatin1String("'"))
        return true;
    return QDialog::eventFilter(watched, event);
}

bool frmCancellation::event(QEvent *event)
{
    // Runs whenever the window becomes active, so coming back from another window repeats the
    // closed-account check through the focus on the last name.
    if (event->type() == QEvent::WindowActivate)
        ui::guarded(this, [this] { Form_Activate(); });
    return QDialog::event(event);
}

// Escape closes as "&Close" does, through the question; the dialog's own rejection then ends it.
void frmCancellation::reject()
{
    if (m_closing)
        QDialog::reject();
    else
        close();
}

void frmCancellation::closeEvent(QCloseEvent *event)
{
    // The last name stands for an entry in progress. It is empty when no request was found, and
    // the paths that finish or refuse the request clear it to close without the question.
    const bool ask = !txtSname->text().isEmpty();
    bool stay = false;
    ui::guarded(this, [&] {
        stay = ask && ui::msgBox(QStringLiteral("Abandon current entry?"), ui::YesNo | ui::Question, Title) != ui::Answer::Yes;
        // The handed-over numbers are dropped only when the window really closes. If the user
        // stays, a later cancellation still needs them.
        if (!stay) {
            core::State &s = core::state();
            s.handover.CancelRefNum.clear();
            s.handover.CancelRequestNums.clear();
        }
        if (m_loaded)
            log(ExitLog);
    });
    if (stay) {
        event->ignore();
        return;
    }
    m_loaded = false;
    m_fund.reset();
    // QDialog::closeEvent calls reject() on a visible dialog. While the flag is set, reject() ends
    // the dialog; without it, it would call close() and come back here.
    m_closing = true;
    QDialog::closeEvent(event);
    m_closing = false;
}
