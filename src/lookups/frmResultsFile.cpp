/*
 * Fills in the steps that differ for the results list on top of PatientFileList: the title band,
 * the colours, the query, the column widths and the work after loading. The query's rows carry a
 * status in a zero-width column, and afterLoad turns that status into line colours. Column
 * positions tie the parts together, so a change in the order of the procedure's columns has to be
 * followed in columnWidths and StatusColumn.
 */
#include "lookups/frmResultsFile.h"
#include "lookups/ListWindowParts.h"

#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/types/Convert.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "security/ColorScheme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The status colours, as the department's workstations store colours (00BBGGRR).
constexpr qint32 DraftBack = 0xC0E0FF;       // light orange
// In the byte order given above this is blue 00, green 80, red FF, so RGB 255, 128, 0.
constexpr qint32 VerifiedBack = 0x0080FF;    // orange
constexpr qint32 ReleasedBack = 0x000000;
constexpr qint32 ReleasedText = 0xFFFFFF;

} // namespace

frmResultsFile::frmResultsFile(QWidget *parent)
    : PatientFileList(QStringLiteral("Results File"), QStringLiteral("Exam List"), parent)
{
    const lookups::TitleBand band = lookups::addTitleBand(*this, *top(), QStringLiteral("Results File"));
    Shape2 = band.Shape2;
    Label6 = band.Label6;
}

void frmResultsFile::applyColorScheme()
{
    if (const auto scheme = security::ColorScheme::load(core::state().setup)) {
        scheme->applyBack({this});
        scheme->applyBand({Shape2});
        scheme->applyOther({Label6});
    }
}

db::Recordset frmResultsFile::lines()
{
    // RadCode is read at the moment of the call, so the opener has to set it before the list is
    // loaded.
    return core::db().call(QStringLiteral("radiology.spRadio_ResultFile"),
                           {HospNum, core::state().department.CurrentRevenueID, RadCode});
}

std::vector<int> frmResultsFile::columnWidths() const
{
    // The status column is read, never shown; ultrasound lines have no film columns.
    const bool ultra = core::state().department.CurrentDepartmentForm == QLatin1String("ULTRA");
    // Widths go by position: the tenth zero-based step is followed by the 0 of column 11, the
    // status, and columns 6 and 7 are the film columns that shrink to 0 for ultrasound.
    return {300, 1000, 1500, 1500, 4000, 950, ultra ? 0 : 950, ultra ? 0 : 3000, 950, 3000, 3000, 0, 3000, 3000};
}

void frmResultsFile::afterLoad()
{
    colorLines();
}

void frmResultsFile::colorLines()
{
    const int lastRow = grdTable->Rows() - 1;
    const int lastCol = grdTable->Cols() - 1;
    for (int row = 1; row <= lastRow; ++row) {
        // With fewer than twelve columns there is no status to read, and an empty text stands in
        // for it.
        const QString text = lastCol >= StatusColumn ? grdTable->TextMatrix(row, StatusColumn).trimmed() : QString();
        const std::optional<double> status = rt::ToNumber(text);
        if (!status) {
            // The lines coloured so far keep their colours; the list stays open.
            ui::msgBox(QStringLiteral("Type mismatch"));
            return;
        }
        for (int col = 1; col <= lastCol; ++col) {
            // Cell colours apply to the current cell, so row and column are moved before each one.
            // The loop therefore ends with the last line current, which is the line Select takes
            // if the user picks no other.
            grdTable->setRow(row);
            grdTable->setCol(col);
            // Status 1 and 2 change the background alone, while 3 or more, such as 5, also needs
            // white text on its black ground. A status of 0 matches no branch and keeps the grid's
            // own colours.
            if (*status == 1) {
                grdTable->setCellBackColor(security::toColor(DraftBack));
            } else if (*status == 2) {
                grdTable->setCellBackColor(security::toColor(VerifiedBack));
            } else if (*status >= 3) {
                grdTable->setCellBackColor(security::toColor(ReleasedBack));
                grdTable->setCellForeColor(security::toColor(ReleasedText));
            }
        }
    }
}
