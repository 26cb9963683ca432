/*
 * Fills a grid with the exams of one request batch and turns the ticked rows into a joined string
 * of request numbers. Form_Load reads RequestNum and TransDate, so both must be set before it
 * runs. A tick lives in the grid itself: grdExams_Click and chkAll_Click write it through tick,
 * and cmdSelect_Click reads it back from the same cells.
 */
#include "scheduling/frmSelectExam.h"

#include "core/State.h"
#include "lookups/ListWindowParts.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "security/ColorScheme.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int NumberCol = 1;
constexpr int TickCol = 5;
// One width per column from 0 on; column 1, which holds the request number, gets 0, and TickCol
// lies past the end, so its width is not set here.
constexpr int Widths[] = {350, 0, 900, 3500, 1000};

} // namespace

const QString frmSelectExam::Tick = QStringLiteral("\u2714");

frmSelectExam::frmSelectExam(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectExam"));
    buildUi();
    connectSignals();
    // Must follow buildUi, since restore in Form_Load brings back the state taken here.
    m_built.capture(*this);
}

void frmSelectExam::buildUi()
{
    setWindowTitle(QStringLiteral("List"));
    resize(FlexGrid::twipsToPixels(7000), FlexGrid::twipsToPixels(5000));
    auto *layout = new QVBoxLayout(this);
    const lookups::TitleBand band = lookups::addTitleBand(*this, *layout, QStringLiteral("List of Patient`s Exams"));
    Shape2 = band.Shape2;
    lblTitle = band.Label6;

    auto *frame = new QGroupBox(this);
    auto *inner = new QVBoxLayout(frame);
    chkAll = new QCheckBox(QStringLiteral("&Select All"), frame);
    grdExams = new FlexGrid(frame);
    grdExams->setObjectName(QStringLiteral("grdExams"));
    grdExams->setSelectionMode(FlexGrid::SelectionByRow);
    auto *date = new QFormLayout;
    txtTransdate = new QLineEdit(frame);
    txtTransdate->setReadOnly(true);
    date->addRow(QStringLiteral("Transdate :"), txtTransdate);
    inner->addWidget(chkAll);
    inner->addWidget(grdExams, 1);
    inner->addLayout(date);
    layout->addWidget(frame, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    buttons->addWidget(cmdSelect);
    layout->addLayout(buttons);
}

void frmSelectExam::connectSignals()
{
    ui::connect(grdExams, &FlexGrid::Click, this, &frmSelectExam::grdExams_Click);
    ui::connect(chkAll, &QCheckBox::clicked, this, &frmSelectExam::chkAll_Click);
    ui::connect(cmdSelect, &QPushButton::clicked, this, &frmSelectExam::cmdSelect_Click);
}

void frmSelectExam::Form_Load()
{
    // Comes before the colours and texts below, which are laid over the restored state.
    m_built.restore();
    if (const auto scheme = security::ColorScheme::load(core::state().setup)) {
        scheme->applyBack({this});
        scheme->applyBand({Shape2});
        scheme->applyOther({lblTitle});
    }
    // Emptied at each load, so closing without Select cannot hand back the previous opening's
    // numbers.
    RequestNumbers.clear();
    chkAll->setChecked(false);
    txtTransdate->setText(TransDate);
    const db::Recordset rs = core::db().call("radiology.spRadio_GetPatientExamsbyBatch",
                                             {RequestNum.trimmed(), core::state().department.CurrentRevenueID});
    grdExams->Clear();
    grdExams->setRows(1);
    // Only the heading row is left then, so the loops that start at row 1 find nothing to tick or
    // collect.
    if (rs.empty())
        return;
    grdExams->bindRecordset(rs);
    for (int col = 0; col < int(std::size(Widths)); ++col)
        grdExams->setColWidth(col, Widths[col]);
    grdExams->setColAlignment(0, Qt::AlignHCenter);
}

// Writes both cells together: column 0 is the mark the user sees, TickCol the "Y" that the code
// tests.
void frmSelectExam::tick(int row, bool on)
{
    grdExams->setTextMatrix(row, 0, on ? Tick : QString());
    grdExams->setTextMatrix(row, TickCol, on ? QStringLiteral("Y") : QString());
}

void frmSelectExam::grdExams_Click()
{
    const int row = grdExams->Row();
    if (row < 1 || row >= grdExams->Rows() || grdExams->Cols() <= TickCol)
        return;
    // Toggles: a row holding "Y" is cleared, any other is ticked.
    tick(row, grdExams->TextMatrix(row, TickCol) != QLatin1String("Y"));
    grdExams->setCol(NumberCol);
    grdExams->setColSel(grdExams->Cols() - 1);
}

void frmSelectExam::chkAll_Click()
{
    if (grdExams->Cols() <= TickCol)
        return;
    // Sets each row to the box's state, overriding single ticks made before.
    for (int row = 1; row < grdExams->Rows(); ++row)
        tick(row, chkAll->isChecked());
}

void frmSelectExam::cmdSelect_Click()
{
    QStringList numbers;
    for (int row = 1; grdExams->Cols() > TickCol && row < grdExams->Rows(); ++row) {
        if (grdExams->TextMatrix(row, TickCol).trimmed() == QLatin1String("Y"))
            numbers << grdExams->TextMatrix(row, NumberCol).trimmed();
    }
    // Ticked rows numbered 101 and 105 give "101|105"; with no tick the string is empty, yet the
    // window is still accepted.
    RequestNumbers = numbers.join(QLatin1Char('|'));
    accept();
}
