#include "reports/frmDoctorPF.h"

#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "reports/ReportWindowParts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

namespace {

// The look-up's twelve columns: charge slip, patient, request, date, exam code, exam, then the
// department and admission (hidden), doctor, fee kind, amount and the doctor's code (hidden).
constexpr std::array<int, 12> ColumnWidths{1100, 2100, 1000, 1000, 700, 3500, 0, 0, 3000, 1500, 1200, 0};
// The fee lines' columns, as the procedure names them.
constexpr std::array<const char *, 12> Captions{"ChargeSlip", "PatientName", "RequestNum", "TransDate",
                                                "ExamCode",   "Examination", "Department", "AdmissionNum",
                                                "DoctorName", "FeeKind",     "Amount",     "DoctorID"};

} // namespace

frmDoctorPF::frmDoctorPF(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Doctor Professional Fee"));
    lblLabel[0] = new QLabel(QStringLiteral("Chargslip Number:"), this);
    txtChargeSlip = new QLineEdit(this);
    cmdFind = new QPushButton(this);
    cmdFind->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdFind->setToolTip(QStringLiteral("Find"));
    cmdFind->setAutoDefault(false);
    grdDetails = new FlexGrid(this);
    grdDetails->setFixedCols(0);
    grdDetails->setRows(grdDetails->FixedRows());
    showColumns();

    // Its design's width, or less on a smaller screen: the grid gives up the width and scrolls.
    setFixedHeight(reports::px(6300));
    setMinimumWidth(reports::px(4455));
    resize(reports::px(15600), reports::px(6300));
    reports::place(lblLabel[0], 120, 165, 1800, 255);
    reports::place(txtChargeSlip, 1920, 120, 2000, 315);
    reports::place(cmdFind, 3960, 105, 375, 345);
    reports::place(grdDetails, 120, 600, 15360, 5580);

    ui::connect(cmdFind, &QPushButton::clicked, this, &frmDoctorPF::cmdFind_Click);
    m_built.capture(*this);
}

void frmDoctorPF::Form_Load()
{
    m_built.restore();
    placeGrid();
}

void frmDoctorPF::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeGrid();
}

void frmDoctorPF::placeGrid()
{
    const int margin = reports::px(120);
    grdDetails->setGeometry(margin, grdDetails->y(), std::max(width() - 2 * margin, 1), grdDetails->height());
}

// The slip's fee lines replace what the grid showed; a failing look-up leaves it as it was.
void frmDoctorPF::cmdFind_Click()
{
    const QString slip = txtChargeSlip->text();
    if (slip.isEmpty())
        return;
    db::Recordset rs;
    try {
        rs = core::db().call(QStringLiteral("radiology.spRadio_Procedure_PF"), {slip});
    } catch (const std::exception &e) {
        ui::msgBox(errors::logged(this, e), ui::Ok);
        return;
    }
    grdDetails->Clear();
    grdDetails->setRows(grdDetails->FixedRows());
    if (rs.count() > 0)
        grdDetails->bindRecordset(rs, 0);
    showColumns();
}

// The fee lines' columns, captioned and sized, as the window opens and after each look-up.
void frmDoctorPF::showColumns()
{
    if (grdDetails->Cols() < int(ColumnWidths.size()))
        grdDetails->setCols(int(ColumnWidths.size()));
    for (size_t c = 0; c < ColumnWidths.size(); ++c) {
        grdDetails->setColWidth(int(c), ColumnWidths[c]);
        grdDetails->setTextMatrix(0, int(c), QLatin1String(Captions[c]));
    }
}
