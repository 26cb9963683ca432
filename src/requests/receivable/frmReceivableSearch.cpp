/*
 * Lists billed patients found by a typed text and opens the charge-account entry for the chosen
 * one. Enter in the search box runs the stored procedure and binds its rows to the grid; Select or
 * a double click then reads the current row's cells, the zero-width ones included, and copies them
 * into the entry before showing it modally. The column enum ties the procedure's column order, the
 * headings and the copying together, so these change as one. Form_Load resets the dialog before
 * each use, and InitPatientGrid must follow every change of rows.
 */
#include "requests/receivable/frmReceivableSearch.h"
#include "requests/receivable/frmReceivableEntry.h"

#include "lookups/ListWindowParts.h"
#include "core/PatientAddress.h"
#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/types/Convert.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/TextEntry.h"
#include "security/ColorScheme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The list's columns: where the search's k-th column lands is column k + 1.
enum Column {
    // Column 0 is the grid's fixed column, so the search's first column lands in HospNum = 1 and
    // its nineteenth in CompanyClass = 19, which makes ColumnCount 20. A column added to or moved
    // in the search has to be added or moved here at the same place.
    HospNum = 1, AdmNum, LastName, FirstName, MiddleName, Room, AdmDate, DischargeDate, Kind, Civil, Sex,
    Birth, Age, House, Barangay, Town, Province, Account, CompanyClass, ColumnCount
};

// Indexed by Column, so the entries keep its order. From Kind on the width is 0: those cells are
// not shown, but they still hold the text that SelectPatient reads.
const struct { const char *heading; int width; } Columns[ColumnCount] = {
    {"", 200},           {"Hosp. #", 900},    {"Adm. #", 1000},    {"Last Name", 1800}, {"First Name", 1800},
    {"Middle Name", 1500}, {"Room #", 800},   {"Adm. Date", 2000}, {"Dcr. Date", 2000}, {"", 0},
    {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0},
};

} // namespace

frmReceivableSearch::frmReceivableSearch(QWidget *parent)
    : QDialog(parent)
{
    // Must come first, since every control pointer used below is null until it has run.
    buildUi();
    ui::connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    ui::connect(cmdClose, &QPushButton::clicked, this, [this] { close(); });
    // A double click chooses as Select does, even while Select is disabled (the row test inside
    // SelectPatient keeps an empty list from opening anything).
    ui::connect(grdTable, &FlexGrid::DblClick, this, [this] { cmdSelect_Click(); });
    txtSearch->setValidator(new ui::UpperCase(txtSearch));
    txtSearch->installEventFilter(this);
    // Taken last, once the controls exist and are set up, because Form_Load goes back to this
    // state.
    m_built.capture(*this);
}

void frmReceivableSearch::buildUi()
{
    setObjectName(QStringLiteral("frmReceivableSearch"));
    setWindowTitle(QStringLiteral("Search List"));
    resize(FlexGrid::twipsToPixels(13000), FlexGrid::twipsToPixels(7000));
    auto *layout = new QVBoxLayout(this);
    const lookups::TitleBand band = lookups::addTitleBand(*this, *layout, QStringLiteral("Patient List"));
    Shape2 = band.Shape2;
    Label6 = band.Label6;

    auto *list = new QGroupBox(QStringLiteral("Patient List"), this);
    auto *listLayout = new QVBoxLayout(list);
    grdTable = new FlexGrid(list);
    grdTable->setSelectionMode(FlexGrid::SelectionByRow);
    grdTable->setCols(2);
    grdTable->setFixedCols(1);
    grdTable->setFixedRows(1);
    grdTable->setRows(grdTable->FixedRows());
    chkCurrent = new QCheckBox(QStringLiteral("Current Registration Only"), list);
    listLayout->addWidget(grdTable, 1);
    listLayout->addWidget(chkCurrent);
    layout->addWidget(list, 1);

    auto *search = new QGroupBox(this);
    auto *searchRow = new QHBoxLayout(search);
    lblSearchBy = new QLabel(QStringLiteral("Search by"), search);
    cmbSearch = new QComboBox(search);
    txtSearch = new QLineEdit(search);
    searchRow->addWidget(lblSearchBy);
    searchRow->addWidget(cmbSearch);
    searchRow->addWidget(txtSearch, 1);
    layout->addWidget(search);

    const lookups::SelectClose buttons = lookups::addSelectClose(*this, *layout);
    cmdSelect = buttons.cmdSelect;
    cmdClose = buttons.cmdClose;
    InitPatientGrid();
}

void frmReceivableSearch::Form_Load()
{
    // Restored before anything else, or it could undo the colours, entries and texts set below.
    m_built.restore();
    if (const auto scheme = security::ColorScheme::load(core::state().setup)) {
        scheme->applyBack({this});
        scheme->applyBand({Shape2});
        scheme->applyOther({Label6});
    }
    // Each load adds both entries again, so the old ones have to go first.
    cmbSearch->clear();
    cmbSearch->addItems({QStringLiteral("Last Name"), QStringLiteral("Admission #")});
    cmbSearch->setCurrentIndex(0);
    setWindowTitle(m_listCaption);
    // This only fills the box; the search waits for Enter.
    txtSearch->setText(m_patientRecord);
}

void frmReceivableSearch::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (txtSearch->isVisible())
        txtSearch->setFocus();
}

bool frmReceivableSearch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::guarded(this, [this] { LoadBilledPatients(); });
            // The key ends here. Passed on, Enter would go from the line edit to the dialog, which
            // may press its default button.
            return true;
        }
        if (key == Qt::Key_Down) {
            // Rows() counts the heading row, so more than 1 means that there is a row to stand on.
            // The focus moves to the grid even when there is none.
            if (grdTable->Rows() > 1)
                grdTable->setRow(1);
            if (grdTable->isVisible())
                grdTable->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmReceivableSearch::LoadBilledPatients()
{
    const ui::Hourglass hourglass;
    // The box and the combo are part of the list's face only: the search takes the text alone.
    const db::Recordset rs =
        core::db().call(QStringLiteral("radiology.spGlobal_BilledPatients"), {txtSearch->text()});
    if (rs.empty()) {
        // Cutting the grid back to its heading row drops the patients of the previous search, and
        // InitPatientGrid then leaves Select disabled.
        grdTable->setRows(grdTable->FixedRows());
        InitPatientGrid();
        return;
    }
    grdTable->setRedraw(false);
    grdTable->bindRecordset(rs, 1);
    // Runs after the binding so that this window's headings and widths are the ones that stay. It
    // also disables Select, so enabling the button has to come later.
    InitPatientGrid();
    grdTable->setRedraw(true);
    cmdSelect->setEnabled(true);
}

// Lays out columns and headings without touching the patient rows, and disables Select as a side
// effect; a caller that has rows must enable it again.
void frmReceivableSearch::InitPatientGrid()
{
    grdTable->setCols(ColumnCount);
    for (int col = 0; col < ColumnCount; ++col) {
        grdTable->setColWidth(col, Columns[col].width);
        grdTable->setTextMatrix(0, col, QString::fromLatin1(Columns[col].heading));
    }
    cmdSelect->setEnabled(false);
}

void frmReceivableSearch::cmdSelect_Click()
{
    SelectPatient(grdTable->Row());
}

// Compares the column count alone, so it can be true with no patient listed; SelectPatient still
// needs its own row tests.
bool frmReceivableSearch::hasPatientRows() const
{
    return grdTable->Cols() == ColumnCount;
}

void frmReceivableSearch::SelectPatient(int row)
{
    // Before a search, and on the empty row of a search that found nothing, there is no patient.
    if (!hasPatientRows() || row < 1 || row >= grdTable->Rows()
        || grdTable->TextMatrix(row, AdmNum).trimmed().isEmpty())
        return;
    const auto T = [this, row](int col) { return grdTable->TextMatrix(row, col).trimmed(); };
    // The header is filled before the window loads, so its load sees the patient it opens for.
    frmReceivableEntry &entry = ui::form<frmReceivableEntry>();
    entry.txtHospNo->setText(T(HospNum));
    entry.txtOPDNo->setText(T(AdmNum));
    entry.txtSname->setText(T(LastName));
    entry.txtFname->setText(T(FirstName));
    entry.txtMname->setText(T(MiddleName));
    entry.txtRoomNo->setText(T(Room));
    entry.txtBirth->setText(T(Birth));
    // The admission number goes into two boxes, this one and txtOPDNo above.
    entry.txtAdmNo->setText(T(AdmNum));
    // An age that is no number reads 0, as a missing one: the birth date gives it then.
    if (rt::Val(T(Age)) != 0) {
        entry.txtAge->setText(T(Age));
    } else {
        // A recorded age of 0 comes here as well as an empty one. With "45" in the cell no call is
        // made; with no row returned the box shows "0".
        const db::Recordset age = core::db().call(QStringLiteral("laboratory.Lab_GetAge"), {T(Birth)});
        entry.txtAge->setText(age.empty() ? QStringLiteral("0") : age.text(0, "Age"));
    }
    // Only an exact "M" picks option 0; an empty cell or a small "m" picks option 1.
    entry.optSex[T(Sex) == QLatin1String("M") ? 0 : 1]->setChecked(true);
    // An empty civil-status column, or one that is no number, is code 0; a code beyond the six
    // options chooses none.
    const double civil = rt::Val(T(Civil));
    // The range test comes before the cast and keeps the index within 0 to 5. A 3 checks
    // optCivil[3], while 2.5 fails because int(2.5) is 2, and then the options stay as they were.
    if (civil >= 0 && civil <= 5 && civil == int(civil))
        entry.optCivil[int(civil)]->setChecked(true);
    entry.txtHouse->setText(T(House));
    entry.txtBarangay->setText(T(Barangay));
    entry.txtTown->setText(core::townAndProvince(T(Town), T(Province)));
    entry.setAccount(T(Account));
    entry.setCompanyClassID(T(CompanyClass));
    // The search brings no doctor, so both boxes are emptied lest one already in the entry be
    // carried over to this patient.
    entry.txtDoctorID->clear();
    entry.txtDoctor->clear();
    ui::showModal(entry);
}

bool frmReceivableSearch::CheckLateCharges(const QString &admissionNumber)
{
    // The last character picks the table: "1234" is looked up in tbPatient, "1234A" in
    // tbOutPatient. The empty test must come first, since back() needs a character; an empty
    // number goes to tbOutPatient.
    const bool admission = !admissionNumber.isEmpty() && admissionNumber.back().isDigit();
    const db::Recordset rs = core::db().query(
        admission ? QStringLiteral("SELECT Latecharges FROM patient_data.tbPatient WHERE IDNum = :idnum")
                  : QStringLiteral("SELECT Latecharges FROM patient_data.tbOutPatient WHERE IDNum = :idnum"),
        {{":idnum", admissionNumber}});
    // The order matters: a row must exist before its flag is tested, and a null is ruled out
    // before it is read as a number. A flag of 0 gives true; 1, null or no row gives false.
    return !rs.empty() && !rs.isNull(0, "Latecharges") && rs.integer(0, "Latecharges") == 0;
}
