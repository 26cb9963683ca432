#include "billing/frmCreditMemo.h"

#include "billing/CreditMemoNumbers.h"
#include "core/AuditLog.h"
#include "core/State.h"
#include "database/ChargeLimits.h"
#include "database/LineMoves.h"
#include "lookups/clsPatientInfo.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "platform/types/Convert.h"
#include "platform/types/Money.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RecordPick.h"
#include "reports/ReportLauncher.h"
#include "requests/shared/RequestPrinting.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString Title = QString::fromLatin1(errors::ErrorTitle);
const QString RefundTemplate = QStringLiteral("\\Reports\\RadFormRefund.rpt");
// The two documents of the print options, by option; each has a template of its name.
const char *const DocumentWords[] = {"Credit Memo", "Refund Slip"};
const char *const DocumentTemplates[] = {"\\Reports\\CreditMemo.rpt", "\\Reports\\RefundSlip.rpt"};
const QColor MarkedColour(0xFF, 0xC0, 0x80);     // &H80C0FF

namespace Col {
inline constexpr int Mark = 0;
inline constexpr int Slip = 1;
inline constexpr int Quantity = 7;
inline constexpr int Item = 8;
inline constexpr int Amount = 9;
inline constexpr int Description = 10;
inline constexpr int Revenue = 13;
} // namespace Col

// Widths (twips) of columns 0 to 12; column 13 keeps the grid's default.
const int ColumnWidths[] = {0, 1200, 0, 0, 0, 0, 0, 800, 800, 800, 3900, 0, 0};

// The audit record of an issue.
QString issueCreditMemo(const QString &orNumber, const QString &number)
{
    return QStringLiteral("ISSUE CREDIT MEMO; ORNUM:") + orNumber + QStringLiteral("CMNO.:") + number;
}

// A line's amount as the grid shows it; text that is no amount counts as nothing.
Money creditAmount(const QString &text)
{
    return Money::parse(text).value_or(Money());
}

// The price of one unit: the amount shared by the quantity, in cents; a quantity that is no
// number above 0 leaves the amount whole.
Money creditUnitPrice(const Money &amount, qint64 quantity)
{
    return quantity > 0 ? (amount / quantity).roundedToCents() : amount;
}

} // namespace

frmCreditMemo::frmCreditMemo(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCreditMemo"));
    // The window draws its own heading: it has no title bar.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    buildUi();
    m_built.capture(*this);
}

void frmCreditMemo::buildUi()
{
    // The window's heading is its caption too, for the window list and the task bar.
    setWindowTitle(QStringLiteral("Credit Memo/ Refund Slip"));
    resize(FlexGrid::twipsToPixels(10200), FlexGrid::twipsToPixels(7000));
    auto *layout = new QVBoxLayout(this);
    Label6 = new QLabel(QStringLiteral("Credit Memo/ Refund Slip"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    QFont heading = Label6->font();
    heading.setBold(true);
    heading.setPointSize(heading.pointSize() + 4);
    Label6->setFont(heading);
    layout->addWidget(Label6);

    const auto field = [](QGroupBox *box, QGridLayout *grid, QLineEdit *&edit, const char *name, const char *caption,
                          int col, bool enabled) {
        edit = new QLineEdit(box);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(!enabled);
        grid->addWidget(new QLabel(QLatin1String(caption), box), 0, col);
        grid->addWidget(edit, 0, col + 1);
    };
    auto *hospital = new QGroupBox(QStringLiteral("Hospital Information"), this);
    auto *hospitalGrid = new QGridLayout(hospital);
    field(hospital, hospitalGrid, txtCSlip, "txtCSlip", "OR Num.", 0, true);
    field(hospital, hospitalGrid, txtHospNo, "txtHospNo", "Hospital No.", 2, false);
    field(hospital, hospitalGrid, txtAdmNo, "txtAdmNo", "Admission No.", 4, false);
    layout->addWidget(hospital);
    auto *names = new QGroupBox(QStringLiteral("Patient's Name"), this);
    auto *namesGrid = new QGridLayout(names);
    field(names, namesGrid, txtSname, "txtSname", "Last Name ", 0, false);
    field(names, namesGrid, txtFname, "txtFname", "First Name  ", 2, false);
    field(names, namesGrid, txtMname, "txtMname", "Middle Name ", 4, false);
    layout->addWidget(names);

    auto *requests = new QGroupBox(QStringLiteral("Requests"), this);
    auto *requestsLayout = new QVBoxLayout(requests);
    grdExams = new FlexGrid(requests);
    grdExams->setObjectName(QStringLiteral("grdExams"));
    grdExams->setSelectionMode(FlexGrid::SelectionByRow);
    requestsLayout->addWidget(grdExams, 1);
    requestsLayout->addWidget(new QLabel(QStringLiteral("Click on the examination you want to cancel."), requests));
    // Nothing shows the print options; they are kept hidden as the form has them.
    FmeCM = new QGroupBox(requests);
    FmeCM->setObjectName(QStringLiteral("FmeCM"));
    auto *options = new QHBoxLayout(FmeCM);
    for (int i = 0; i < 2; ++i) {
        optType[i] = new QRadioButton(QLatin1String(DocumentWords[i]), FmeCM);
        optType[i]->setObjectName(QStringLiteral("optType%1").arg(i));
        options->addWidget(optType[i]);
    }
    optType[0]->setChecked(true);
    options->addWidget(new QLabel(QStringLiteral("REMARKS :"), FmeCM));
    txtRemarks = new QLineEdit(FmeCM);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    options->addWidget(txtRemarks);
    cmdPrint = new QPushButton(QStringLiteral("&Print"), FmeCM);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setAutoDefault(false);
    options->addWidget(cmdPrint);
    FmeCM->setVisible(false);
    requestsLayout->addWidget(FmeCM);
    layout->addWidget(requests, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdSave = new QPushButton(QStringLiteral("Issue &Credit Memo"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdReprint = new QPushButton(QStringLiteral("Reprint"), this);
    cmdReprint->setObjectName(QStringLiteral("cmdReprint"));
    cmdClose = new QPushButton(QStringLiteral("E&xit"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    for (QPushButton *b : {cmdSave, cmdReprint, cmdClose}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    txtCSlip->installEventFilter(this);
    ui::connect(cmdSave, &QPushButton::clicked, this, &frmCreditMemo::cmdSave_Click);
    ui::connect(cmdReprint, &QPushButton::clicked, this, &frmCreditMemo::cmdReprint_Click);
    ui::connect(cmdPrint, &QPushButton::clicked, this, &frmCreditMemo::cmdPrint_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, [this] { ui::unload(*this); });
    ui::connect(grdExams, &FlexGrid::DblClick, this, &frmCreditMemo::grdExams_DblClick);
    m_receipt = std::make_unique<ui::RecordPick>(*txtCSlip, std::vector<QWidget *>{cmdSave});
    // Another receipt typed: the patient of the one found goes until it is looked up (Enter).
    m_receipt->emptiesOnEdit({}, [this] { clearPatient(); });
    // The reprint is of the receipt Enter found, not of one typed since.
    ui::connect(txtCSlip, &QLineEdit::textChanged, this, [this] { cmdReprint->setVisible(false); });
}

frmCreditMemo::~frmCreditMemo() = default;

void frmCreditMemo::Form_Load()
{
    m_built.restore();
    // The controls came back without telling anyone: no receipt is picked, and Save waits for one.
    m_receipt->drop();
    cmdReprint->setVisible(false);
    optType[0]->setChecked(true);
    txtRemarks->clear();
    txtCSlip->setEnabled(true);
    txtCSlip->setFocus();
    // No receipt yet: the items' columns stand captioned over no line.
    m_orNumber.clear();
    LoadCancelledItems();
}

bool frmCreditMemo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtCSlip && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::guarded(this, [this] { txtCSlip_Enter(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmCreditMemo::clearPatient()
{
    IdNum.clear();
    HospNum.clear();
    for (QLineEdit *box : {txtAdmNo, txtHospNo, txtSname, txtFname, txtMname})
        box->clear();
}

void frmCreditMemo::txtCSlip_Enter()
{
    const QString typed = txtCSlip->text();
    // The receipt's first two characters, as typed, must be "OR": a leading blank refuses it.
    if (typed.trimmed().isEmpty() || typed.left(2).trimmed() != QLatin1String("OR")) {
        m_receipt->drop();
        return;
    }
    // Every check and write takes the receipt without surrounding blanks.
    m_orNumber = typed.trimmed();
    db::Connection &db = core::db();
    const db::Recordset items = db.call(QStringLiteral("radiology.spRadio_SearchRequestCancel_CM"), {m_orNumber});
    if (items.empty()) {
        // Nothing to credit: no patient of another receipt may stay behind to be named in an advice.
        clearPatient();
    } else {
        IdNum = items.text(0, "Adm #");
        HospNum = items.text(0, "HospNum");
    }
    // The latest issue of the receipt, by its key, is the one a reprint shows.
    const db::Recordset printed = db.query(
        "SELECT a.CsNum, b.AdviseNo FROM radiology.tbRadCreditMemo a "
        "LEFT JOIN billing.tbCashCreditAdvise b ON a.ORNum = b.ORNumber WHERE a.ORNum = :or ORDER BY b.ID DESC",
        {{":or", m_orNumber}});
    cmdReprint->setVisible(!printed.empty());
    m_adviceNumber = printed.empty() ? QString() : printed.text(0, "AdviseNo");
    if (!items.empty()) {
        txtAdmNo->setText(IdNum);
        clsPatientInfo patient;
        patient.Search(HospNum, QString(), QString(), QString());
        txtHospNo->setText(patient.HospNum());
        txtSname->setText(patient.LastName());
        txtFname->setText(patient.FirstName());
        txtMname->setText(patient.MiddleName());
    }
    LoadCancelledItems();
    if (items.empty())
        m_receipt->drop();
    else
        m_receipt->pick(m_orNumber);
}

// The receipt's cancelled items, one a line; with no receipt or none cancelled, the columns alone.
void frmCreditMemo::LoadCancelledItems()
{
    const db::Recordset rs =
        core::db().call(QStringLiteral("radiology.spRadio_SearchRequestCancel_CM"), {m_orNumber});
    grdExams->bindRecordset(rs);
    for (int col = 0; col < int(std::size(ColumnWidths)) && col < grdExams->Cols(); ++col)
        grdExams->setColWidth(col, ColumnWidths[col]);
}

void frmCreditMemo::grdExams_DblClick()
{
    const int row = grdExams->Row();
    if (row < 1 || row >= grdExams->Rows())
        return;
    const bool marked = grdExams->TextMatrix(row, Col::Mark) != QLatin1String("*");
    grdExams->setTextMatrix(row, Col::Mark, marked ? QStringLiteral("*") : QString());
    grdExams->setCellBackColor(marked ? MarkedColour : QColor());
}

QString frmCreditMemo::patientName() const
{
    return (txtSname->text() + QStringLiteral(", ") + txtFname->text() + QLatin1Char(' ') + txtMname->text()).trimmed();
}

void frmCreditMemo::cmdSave_Click()
{
    // Only the receipt Enter found is credited.
    if (!m_receipt->forSave(QStringLiteral("Please press Enter on the receipt number first."), ui::Ok | ui::Information, Title))
        return;
    std::vector<int> marked;
    for (int row = 1; row < grdExams->Rows(); ++row)
        if (grdExams->TextMatrix(row, Col::Mark) == QLatin1String("*"))
            marked.push_back(row);
    if (marked.empty()) {
        ui::msgBox(QStringLiteral("Please mark the item(s) to be credited."), ui::Ok | ui::Information, Title);
        return;
    }
    db::Connection &db = core::db();
    // Every marked item is checked before a number is taken or anything written, against the
    // receipt as its advices store it (without the blanks typed around it).
    for (const int row : marked) {
        const QString item = grdExams->TextMatrix(row, Col::Item).trimmed();
        const db::Recordset issued = db.query("SELECT COUNT(*) AS Issued FROM billing.tbCashCreditAdvise "
                                              "WHERE ORNumber = :or AND ItemID = :item",
                                              {{":or", m_orNumber.trimmed()}, {":item", item}});
        if (issued.integer(0, "Issued") > 0) {
            cmdSave->setEnabled(false);
            ui::msgBox(QStringLiteral("Credit Memo for Item ") + grdExams->TextMatrix(row, Col::Item)
                           + QStringLiteral(" already issued!"),
                       ui::Ok | ui::Information, QStringLiteral("Duplicate ORNum"));
            return;
        }
    }

    const core::State &s = core::state();
    const QString user = s.session.CurrentUser.employeecode;
    QString advice;
    QString number;
    try {
        // The number, the advices, the department's marks, the print rows and the audit record
        // stand or fall together; the number is taken in the statement that advances it.
        db::Transaction tx(db);
        const std::optional<QString> taken = billing::takeCreditMemoNumber(db);
        if (!taken) {
            ui::msgBox(QStringLiteral("No credit-memo number can be taken. Please contact IT Department."),
                       ui::Ok | ui::Exclamation, Title);
            return;
        }
        number = *taken;
        db.execute("DELETE FROM radiology.tbRadCreditMemo WHERE ORNum = :or", {{":or", m_orNumber}});
        db.execute("DELETE FROM radiology.tbRadCreditMemo WHERE UserID = :user", {{":user", user}});
        for (const int row : marked) {
            const QString revenue = grdExams->TextMatrix(row, Col::Revenue);
            const QString slip = grdExams->TextMatrix(row, Col::Slip);
            const QString item = grdExams->TextMatrix(row, Col::Item);
            const Money amount = creditAmount(grdExams->TextMatrix(row, Col::Amount));
            const qint64 quantity = limits::wholeNumber(grdExams->TextMatrix(row, Col::Quantity)).value_or(0);
            advice = revenue + number;
            db.call(QStringLiteral("billing.spCash_SaveCMAdvise"),
                    {revenue, advice, m_orNumber, patientName(), item,
                     QVariant::fromValue(creditUnitPrice(amount, quantity)), quantity, QVariant::fromValue(amount),
                     user});
            db.call(QStringLiteral("radiology.spRadio_CancelCMProcedure"), {revenue, slip});
            db.execute("INSERT INTO radiology.tbRadCreditMemo (UserID, CsNum, ItemID, Description, RevenueID, Amount, "
                       "Quantity, ORNum) VALUES (:user, :slip, :item, :description, :revenue, :amount, :quantity, :or)",
                       {{":user", user}, {":slip", slip}, {":item", item},
                        {":description", grdExams->TextMatrix(row, Col::Description)}, {":revenue", revenue},
                        {":amount", QVariant::fromValue(amount)}, {":quantity", quantity}, {":or", m_orNumber}});
        }
        audit::write(db, {user, s.department.CurrentDepartmentForm}, issueCreditMemo(m_orNumber, number));
        tx.commit();
    } catch (const limits::Refused &refused) {
        // A credit beyond what was paid: nothing of the save was written (the number included).
        ui::msgBox(refused.message(), ui::Ok | ui::Exclamation, Title);
        return;
    } catch (const linemoves::Refused &refused) {
        // Another workstation issued a memo for the item since the check above.
        cmdSave->setEnabled(false);
        ui::msgBox(refused.message() + QStringLiteral("\n\nNo credit memo was written."), ui::Ok | ui::Exclamation,
                   Title);
        return;
    }
    printReport(advice);
    ui::unload(*this);
}

void frmCreditMemo::printReport(const QString &adviceNumber)
{
    const core::State &s = core::state();
    const QString name = patientName();
    printing::reportSink().preview(ModFunc::AppPath() + RefundTemplate, QStringLiteral("Credit Memo"),
                                   {name, s.session.CurrentUser.employeename, s.hospital.HospitalAddress,
                                    s.session.CurrentUser.employeecode, name, s.session.CurrentUser.employeename,
                                    adviceNumber, m_orNumber});
}

void frmCreditMemo::cmdReprint_Click()
{
    printReport(m_adviceNumber);
}

void frmCreditMemo::cmdPrint_Click()
{
    const core::State &s = core::state();
    const int document = optType[0]->isChecked() ? 0 : 1;
    const int row = grdExams->Row();
    const QString slip = row >= grdExams->FixedRows() && row < grdExams->Rows()
                             ? grdExams->TextMatrix(row, Col::Slip).trimmed()
                             : QString();
    printing::reportSink().preview(ModFunc::AppPath() + QLatin1String(DocumentTemplates[document]),
                                   QStringLiteral("Credit Memo"),
                                   {slip, s.department.CurrentRevenueID, txtRemarks->text(), s.hospital.HospitalName,
                                    s.hospital.HospitalAddress, QLatin1String(DocumentWords[document]),
                                    s.session.CurrentUser.employeename});
}

bool frmCreditMemo::GetSwFin(const QString &requestNum) const
{
    const db::Recordset rs = core::db().query(
        "SELECT SwFin FROM radiology.tbRadiologyRequests WHERE RequestNum = :request AND RevenueID = :revenue",
        {{":request", requestNum.trimmed()}, {":revenue", core::state().department.CurrentRevenueID}});
    return !rs.empty() && rs.text(0, "SwFin") == QLatin1String("Y");
}

void frmCreditMemo::closeEvent(QCloseEvent *event)
{
    m_orNumber.clear();
    QDialog::closeEvent(event);
}
