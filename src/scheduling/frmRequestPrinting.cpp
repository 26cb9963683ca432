/*
 * Shows a department's OPD request queue in a grid, prints the form of the chosen line and then
 * marks its request printed. One loader serves both the queue, mode 0, and the searches, modes 1
 * to 3 for last name, admission number and hospital number. InitGrid must run before that loader,
 * which leaves the grid untouched when nothing is found. Cells of the chosen row, some in hidden
 * columns, supply the keys for printing and for the diagnosis panel.
 */
#include "scheduling/frmRequestPrinting.h"

#include "core/ServerClock.h"
#include "core/State.h"
#include "lookups/ListWindowParts.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextEntry.h"
#include "reports/ReportLauncher.h"
#include "requests/shared/RequestFormDiag.h"
#include "requests/shared/RequestPrinting.h"
#include "requests/shared/SaveCommands.h"
#include "security/AdministratorCheck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A grid column is the index in Fields plus one, because column 0 holds no field: "Printed" is
// Fields[8] and so column 9, "RefNum" is Fields[10] and so column 11.
constexpr int AdmNumCol = 2;
constexpr int HospNumCol = 1;
constexpr int PrintedCol = 9;
constexpr int RequestCol = 10;
constexpr int SlipCol = 11;         // the line's own charge slip, hidden
constexpr int FieldCount = 11;
// Spelled as the result's column names: fillLines looks each one up by name, so the procedure may
// return them in any order.
constexpr const char *Fields[FieldCount] = {"Hosp. No.", "Adm. No.", "Patient Name", "RevenueID",
                                            "Item Code", "Description", "Quantity", "Amount",
                                            "Printed", "Request Num", "RefNum"};

QString templatePath()
{
    return ModFunc::AppPath() + QStringLiteral("\\Reports\\OPDRequestPrinting.rpt");
}

} // namespace

// Shared by the legend swatch and the grid cells, so the two cannot drift apart.
const QColor frmRequestPrinting::PrintedColor = QColor(255, 192, 128);

frmRequestPrinting::frmRequestPrinting(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRequestPrinting"));
    buildUi();
    connectSignals();
    m_built.capture(*this);
}

void frmRequestPrinting::buildUi()
{
    setWindowTitle(QStringLiteral("Printing of Request"));
    resize(FlexGrid::twipsToPixels(11500), FlexGrid::twipsToPixels(7500));
    auto *layout = new QVBoxLayout(this);
    const lookups::TitleBand band = lookups::addTitleBand(*this, *layout, QStringLiteral("Printing of Request"));
    Shape2 = band.Shape2;
    lblTitle = band.Label6;

    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Search by:"), this));
    cboSearch = new QComboBox(this);
    cboSearch->setObjectName(QStringLiteral("cboSearch"));
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    cmdSearch = new QPushButton(QStringLiteral("..."), this);
    cmdSearch->setAutoDefault(false);
    search->addWidget(cboSearch);
    search->addWidget(txtSearch, 1);
    search->addWidget(cmdSearch);
    layout->addLayout(search);

    grdRequest = new FlexGrid(this);
    grdRequest->setObjectName(QStringLiteral("grdRequest"));
    // Print and the diagnosis panel act on a whole line, so a click on one cell selects its row.
    grdRequest->setSelectionMode(FlexGrid::SelectionByRow);
    layout->addWidget(grdRequest, 1);

    frmAddInfo = new QGroupBox(QStringLiteral("Patient Diagnosis"), this);
    frmAddInfo->setObjectName(QStringLiteral("frmAddInfo"));
    auto *info = new QFormLayout(frmAddInfo);
    // Takes the member pointer by reference, so the new edit is stored in the member itself. Label
    // and box go into the panel's form layout as one row, in the order of the calls below.
    const auto box = [&](QLineEdit *&edit, const char *name, const char *caption) {
        edit = new QLineEdit(frmAddInfo);
        edit->setObjectName(QLatin1String(name));
        info->addRow(QLatin1String(caption), edit);
    };
    box(txtMedia, "txtMedia", "Contrast Media Used");
    box(txtCreatinine, "txtCreatinine", "Creatinine Result");
    box(txtEKG, "txtEKG", "Need EKG Monitor?");
    box(txtOximeter, "txtOximeter", "Need Pulse Oximeter?");
    box(txtParticular, "txtParticular",
        "Particular Clinical attention Requested for the Radiologys during CT Scan Interpretation : ");
    box(txtRelevant, "txtRelevant", "Relevant Clinical Data, Laboratory or Surgery of the Patient : ");
    box(txtPrecaution, "txtPrecaution", "Precaution to the Patient During the CT Scan Examination : ");
    box(txtContactNum, "txtContactNum", "Contact Number");
    auto *infoButtons = new QHBoxLayout;
    lblCloseAddInfo = new QPushButton(QStringLiteral("Update"), frmAddInfo);
    Label12 = new QPushButton(QStringLiteral("Cancel"), frmAddInfo);
    for (QPushButton *b : {lblCloseAddInfo, Label12}) {
        b->setFlat(true);
        b->setAutoDefault(false);
        infoButtons->addWidget(b);
    }
    info->addRow(infoButtons);
    frmAddInfo->setVisible(false);
    layout->addWidget(frmAddInfo);

    auto *foot = new QHBoxLayout;
    chkShow = new QCheckBox(QStringLiteral("Show Printed Request"), this);
    chkShow->setObjectName(QStringLiteral("chkShow"));
    foot->addWidget(chkShow);
    foot->addWidget(new QLabel(QStringLiteral("Legend:"), this));
    Shape4 = new QFrame(this);
    Shape4->setFixedSize(24, 14);
    // Without this the frame would not paint its own Window colour and the swatch would stay
    // blank.
    Shape4->setAutoFillBackground(true);
    QPalette swatch = Shape4->palette();
    swatch.setColor(QPalette::Window, PrintedColor);
    Shape4->setPalette(swatch);
    foot->addWidget(Shape4);
    foot->addWidget(new QLabel(QStringLiteral("- Printed"), this));
    lblOpenAddInfo = new QPushButton(QStringLiteral("Additional Diagnosis"), this);
    lblOpenAddInfo->setFlat(true);
    lblOpenAddInfo->setAutoDefault(false);
    foot->addWidget(lblOpenAddInfo);
    foot->addStretch(1);
    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    for (QPushButton *b : {cmdPrint, cmdClose}) {
        b->setAutoDefault(false);
        foot->addWidget(b);
    }
    layout->addLayout(foot);
}

void frmRequestPrinting::connectSignals()
{
    // The clicked signal comes from the user, not from setChecked, so the reset in Form_Load does
    // not start an extra reload.
    ui::connect(chkShow, &QCheckBox::clicked, this, &frmRequestPrinting::chkShow_Click);
    // A name typed with an apostrophe is searched in the form names are kept in.
    ui::connect(txtSearch, &QLineEdit::textChanged, this, &frmRequestPrinting::txtSearch_Change);
    ui::connect(cmdPrint, &QPushButton::clicked, this, &frmRequestPrinting::cmdPrint_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &frmRequestPrinting::cmdClose_Click);
    ui::connect(lblOpenAddInfo, &QPushButton::clicked, this, &frmRequestPrinting::lblOpenAddInfo_Click);
    ui::connect(lblCloseAddInfo, &QPushButton::clicked, this, &frmRequestPrinting::lblCloseAddInfo_Click);
    ui::connect(Label12, &QPushButton::clicked, this, &frmRequestPrinting::Label12_Click);
}

void frmRequestPrinting::Form_Load()
{
    // Runs before the explicit resets below, so that those have the last word on the check box and
    // the panel.
    m_built.restore();
    chkShow->setChecked(false);
    frmAddInfo->setVisible(false);
    loadWindow();
}

// Common reload for opening, for a change of the check box and for a finished print. It brings
// back the queue, so search results on screen are replaced and the category returns to the last
// name.
void frmRequestPrinting::loadWindow()
{
    ui::Hourglass wait;
    {
        const QSignalBlocker quiet(txtSearch);
        cboSearch->clear();
        cboSearch->addItems({QStringLiteral("1 - Last Name"), QStringLiteral("2 - Adm. No."),
                             QStringLiteral("3 - Hosp. No.")});
        cboSearch->setCurrentIndex(0);
    }
    // The order matters: on an empty queue the loader returns early, and the blank layout prepared
    // here is what the user then sees.
    InitGrid();
    LoadQueue();
    lblOpenAddInfo->setVisible(false);
}

void frmRequestPrinting::InitGrid()
{
    grdRequest->Clear();
    grdRequest->setRows(2);
    // The first line keeps its row: one hidden as printed in an earlier listing is shown again.
    grdRequest->setRowHeight(1, -1);
    grdRequest->setCols(FieldCount + 1);
    grdRequest->setFormatString(QStringLiteral(
        "|^Hosp. No. |^Adm. No. |^Patient Name |^Revenue ID |^Item Code |^Exam Name |^Qty |^Amount"));
    // The format string describes nine columns, 0 to 8, while the grid needs twelve. The count is
    // set again after it so that columns 9 to 11 exist whatever number the string implies.
    grdRequest->setCols(FieldCount + 1);
    // Width 0 hides columns 4, 5 and 9 to 11. The last three still hold the printed mark, request
    // number and slip, which other methods read back from the cells.
    const int widths[] = {0, 900, 900, 3500, 0, 0, 3500, 500, 1100, 0, 0, 0};
    for (int c = 0; c <= FieldCount; ++c) {
        grdRequest->setColWidth(c, widths[c]);
        grdRequest->setColAlignment(c, Qt::AlignCenter);
    }
    for (int c : {3, 6, 8})
        grdRequest->setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
}

// Writes the procedure's rows below the heading. Only with asQueue are printed lines coloured or
// hidden; a search leaves each line it finds visible and uncoloured.
void frmRequestPrinting::fillLines(const QString &mode, const QString &text, bool asQueue)
{
    grdRequest->setRedraw(false);
    // The destructor switches drawing back on at each way out, including the early returns and an
    // exception from the database call.
    struct RedrawOn
    {
        FlexGrid *grid;
        ~RedrawOn() { grid->setRedraw(true); }
    } redrawOn{grdRequest};
    const db::Recordset rs = core::db().call(QStringLiteral("radiology.spRadio_OPDRequestPrinting"),
                                             {mode, core::state().department.CurrentRevenueID, text});
    // Leaves the grid as InitGrid set it: the heading and one blank line.
    if (rs.empty())
        return;
    // One row more than the records, for the heading in row 0; record 0 therefore lands in row 1.
    grdRequest->setRows(rs.count() + 1);
    // Field positions are resolved once, before the loops. The result must contain each name in
    // Fields, since indexOf gives -1 for a missing one.
    int fields[FieldCount];
    for (int c = 0; c < FieldCount; ++c)
        fields[c] = int(rs.columns().indexOf(QLatin1String(Fields[c])));
    // An index into Fields, not a grid column: the amount appears in column 8. A null amount skips
    // the money conversion and is written as plain text.
    constexpr int AmountField = 7;
    for (int i = 0; i < rs.count(); ++i)
        for (int c = 1; c <= FieldCount; ++c) {
            const int field = fields[c - 1];
            // The amount as money reads, in pesos and centavos.
            const QString text = c - 1 == AmountField && !rs.value(i, field).isNull()
                                     ? db::Recordset::toMoney(rs.value(i, field)).toString()
                                     : rs.text(i, field);
            grdRequest->setTextMatrix(i + 1, c, text);
        }
    if (!asQueue)
        return;
    for (int r = 1; r <= rs.count(); ++r) {
        // Height 0 hides the line but keeps its data and row number, so cmdPrint_Click has to test
        // the height before it acts on the current row.
        const bool printed = grdRequest->TextMatrix(r, PrintedCol) == QLatin1String("Y");
        if (printed && !ShowPrinted)
            grdRequest->setRowHeight(r, 0);
        // The colour applies to the current cell, so each cell is made current in turn. As a side
        // effect the grid's current row ends on the last line of the queue.
        for (int c = 1; c <= 10; ++c) {
            grdRequest->setRow(r);
            grdRequest->setCol(c);
            if (printed)
                grdRequest->setCellBackColor(PrintedColor);
        }
    }
}

void frmRequestPrinting::LoadQueue()
{
    fillLines(QStringLiteral("0"), QString(), true);
}

void frmRequestPrinting::chkShow_Click()
{
    // Stored before the reload, because fillLines consults ShowPrinted and not the check box.
    ShowPrinted = chkShow->isChecked();
    loadWindow();
}

// Runs on each change of the text, so each keystroke rebuilds the grid and calls the procedure
// once.
void frmRequestPrinting::txtSearch_Change()
{
    const QString category = cboSearch->currentText();
    if (category.isEmpty()) {
        ui::msgBox(QStringLiteral("Choose a category before searching."), ui::Information, QStringLiteral("ERROR"));
        return;
    }
    // The digit in front of the category is the procedure's mode: "2 - Adm. No." gives "2". A new
    // category needs its digit here as well as its entry in loadWindow.
    QString mode;
    for (const char *digit : {"1", "2", "3"})
        if (category.startsWith(QLatin1String(digit)))
            mode = QLatin1String(digit);
    InitGrid();
    fillLines(mode, txtSearch->text().trimmed(), false);
    // Makes the first match current. With no match this is the blank line, which cmdPrint_Click
    // refuses because its request number is empty.
    grdRequest->setRow(1);
}

void frmRequestPrinting::cmdPrint_Click()
{
    // Only a line the clerk can see is printed and marked: the current row may be a hidden
    // printed line, or the empty line of an empty queue.
    const int row = grdRequest->Row();
    const QString request = grdRequest->TextMatrix(row, RequestCol);
    if (row < 1 || grdRequest->RowHeight(row) == 0 || request.isEmpty()) {
        ui::msgBox(QStringLiteral("Select a request to print."), ui::Information);
        return;
    }
    // Read now because the update at the end needs it together with the request number.
    const QString admission = grdRequest->TextMatrix(row, AdmNumCol);
    // The form names who printed it: the administrator the department asks for, else the user.
    const security::ActingUser acting;
    // Without approval nothing is logged, printed or marked. The object lives to the end of the
    // method, as its employee code is printed on the form.
    if (!acting.approved())
        return;
    requests::logAction(QStringLiteral("Click Print Request Form; "));
    printing::ReportSink &sink = printing::reportSink();
    // Returns before the update, so a request whose template is missing stays unprinted in the
    // queue.
    if (!ModFunc::TemplateInReports(templatePath())) {
        sink.open(templatePath(), QStringLiteral("RADIOLOGY"), {});
        return;
    }
    const core::State &s = core::state();
    // The values are matched by position, so their order must follow the template's parameters,
    // from the hospital lines to the line's own slip.
    sink.open(templatePath(), QStringLiteral("RADIOLOGY"),
              {s.hospital.HospitalName, s.hospital.HospitalAddress, s.hospital.HospitalExtraLine,
               s.department.CurrentRevenueID, request, acting.employeeCode(), StoredProcs::GetServerDateTime(),
               grdRequest->TextMatrix(row, SlipCol)});
    sink.show(QStringLiteral("Radiology Request Form"), false);
    // Follows the printing, so an exception there leaves the request unmarked. The condition is
    // admission and request number, so all lines with that pair are marked, not just the chosen
    // one.
    core::db().execute("UPDATE patient_data.tbOPDCommunicationFile SET Printed = 'Y' "
                       "WHERE IdNum = :adm AND RequestNum = :request",
                       {{":adm", admission}, {":request", request}});
    // Reads the new mark back: the lines just printed are now hidden, or coloured when printed
    // requests are shown.
    loadWindow();
}

void frmRequestPrinting::cmdClose_Click()
{
    // Cleared so that a later load of this form hides printed lines again, in step with the check
    // box that Form_Load unticks.
    ShowPrinted = false;
    close();
}

// Loads before it shows the panel, so the values of the patient viewed before do not appear first.
void frmRequestPrinting::lblOpenAddInfo_Click()
{
    LoadAdditionalInfo();
    frmAddInfo->setVisible(true);
}

// Fills the boxes for the selected line's patient and admission. When loadDiagnosis returns false
// all eight boxes are emptied; otherwise text left from another patient could be saved under this
// one.
void frmRequestPrinting::LoadAdditionalInfo()
{
    const int row = grdRequest->RowSel();
    if (!requestform::loadDiagnosis(diagBoxes(), grdRequest->TextMatrix(row, HospNumCol),
                                    grdRequest->TextMatrix(row, AdmNumCol), core::state().department.CurrentRevenueID,
                                    false))
        for (QLineEdit *box : {txtMedia, txtCreatinine, txtEKG, txtOximeter, txtParticular, txtPrecaution, txtRelevant,
                               txtContactNum})
            box->clear();
}

// Saves the boxes under the same keys the load used: hospital number, admission number and current
// department.
void frmRequestPrinting::lblCloseAddInfo_Click()
{
    frmAddInfo->setVisible(false);
    const int row = grdRequest->RowSel();
    requestform::saveDiagnosis(diagBoxes(), grdRequest->TextMatrix(row, HospNumCol),
                               grdRequest->TextMatrix(row, AdmNumCol), core::state().department.CurrentRevenueID);
}

// The boxes are matched by position and share one type, so two swapped entries would still compile
// and put texts in the wrong fields. Precaution stands before relevant data here, the reverse of
// their order on the panel.
requestform::DiagBoxes frmRequestPrinting::diagBoxes() const
{
    return {txtMedia, txtCreatinine, txtEKG, txtOximeter, txtParticular, txtPrecaution, txtRelevant, txtContactNum};
}

// Hides the panel without saving. Edited texts stay in the boxes until the next opening, which
// loads or clears them.
void frmRequestPrinting::Label12_Click()
{
    frmAddInfo->setVisible(false);
}
