#include "reports/frmDoctorPF.h"

#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "platform/types/Convert.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "reports/ReportWindowParts.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <iterator>

namespace {

// The widths (twips) of the look-up's first twelve columns: the request number, the admission
// number and the doctor's code are hidden.
constexpr int ColumnWidths[] = {1100, 2100, 1000, 1000, 700, 3500, 0, 0, 3000, 1500, 1200, 0};

} // namespace

frmDoctorPF::frmDoctorPF(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDoctorPF"));
    setWindowTitle(QStringLiteral("Doctor Professional Fee"));
    resize(reports::px(12000), reports::px(6000));
    lblLabel0 = new QLabel(QStringLiteral("Chargslip Number:"), this);
    reports::place(lblLabel0, 120, 150, 1600, 285);
    txtChargeSlip = new QLineEdit(this);
    txtChargeSlip->setObjectName(QStringLiteral("txtChargeSlip"));
    reports::place(txtChargeSlip, 1800, 120, 2000, 315);
    cmdFind = new QPushButton(this);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    cmdFind->setAutoDefault(false);
    reports::place(cmdFind, 3900, 105, 450, 345);
    grdDetails = new FlexGrid(this);
    grdDetails->setObjectName(QStringLiteral("grdDetails"));
    reports::place(grdDetails, 120, 600, 11760, 5280);
    ui::connect(cmdFind, &QPushButton::clicked, this, &frmDoctorPF::cmdFind_Click);
}

void frmDoctorPF::cmdFind_Click()
{
    if (txtChargeSlip->text().isEmpty())
        return;
    db::Recordset rs;
    try {
        rs = core::db().call(QStringLiteral("radiology.spRadio_Procedure_PF"), {txtChargeSlip->text()});
    } catch (const std::exception &e) {
        ui::msgBox(errors::description(e), ui::Ok);
        return;
    }
    grdDetails->Clear();
    grdDetails->setFixedCols(0);
    grdDetails->setRows(1);
    const QStringList columns = rs.columns();
    grdDetails->setCols(std::max<int>(1, int(columns.size())));
    if (!rs.empty()) {
        grdDetails->setRows(rs.count() + 1);
        for (int c = 0; c < int(columns.size()); ++c)
            grdDetails->setTextMatrix(0, c, columns[c]);
        for (int r = 0; r < rs.count(); ++r)
            for (int c = 0; c < int(columns.size()); ++c)
                grdDetails->setTextMatrix(r + 1, c, reports::shownValue(rs, r, columns[c]));
    } else {
        grdDetails->setCols(int(std::size(ColumnWidths)));
    }
    for (int c = 0; c < int(std::size(ColumnWidths)) && c < grdDetails->Cols(); ++c)
        grdDetails->setColWidth(c, ColumnWidths[c]);
}
