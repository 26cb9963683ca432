/*
 * Keeps the list of supplies that belong to the exams of a charge grid and posts them to the stock
 * card at saving. Loads append below the rows counted in m_used, which InitSuppliesGrid sets back
 * to zero. Every loaded row also stores the charge-grid row of its exam, and by that text supplies
 * are later blanked or picked for posting. AddDefaultFilm works on the charge grid alone and does
 * not touch this list.
 */
#include "requests/shared/SuppliesGrid.h"

#include "pricing/ChargeGrid.h"
#include "pricing/ChargeLine.h"
#include "pricing/PricingEngine.h"
#include "core/Inventory.h"
#include "core/State.h"
#include "core/clsFunction.h"
#include "platform/db/Connection.h"
#include "platform/types/Convert.h"
#include "platform/types/Money.h"
#include "platform/ui/FlexGrid.h"

using F = pricing::ChargeField;

namespace {

struct Heading
{
    const char *text;
    int width;      // twips; -1 the grid's default
};
// Indexed by column. The columns of width 0 are hidden from the clerk but hold values that loading
// fills and posting reads.
constexpr Heading Headings[] = {{"", 200},           {"Revenue ID", 1000}, {"Code", 1000},
                                {"Description", 3000}, {"Quantity", 1000},   {"Location", 0},
                                {"Inventory Code", 0}, {"Exam Code", 0},     {"Exam Row", -1}};
// Result columns in grid order from column 1 on, so Fields[col - 1] belongs to column col; a
// change in the column order has to be made here too.
const char *const Fields[] = {"RevenueID", "ItemID", "Itemdesc", "Quantity", "Location", "InventoryCode", "ExamCode"};

} // namespace

void SuppliesGrid::InitSuppliesGrid()
{
    // Goes back together with the rows; if it kept its count, the next load would start below a
    // block of empty lines.
    m_used = 0;
    m_grid.Clear();
    m_grid.setCols(Columns);
    m_grid.setRows(2);
    m_grid.setFixedCols(1);
    m_grid.setFixedRows(1);
    for (int col = 0; col < Columns; ++col) {
        m_grid.setTextMatrix(0, col, QLatin1String(Headings[col].text));
        m_grid.setColWidth(col, Headings[col].width);
    }
}

void SuppliesGrid::LoadExamSupplies(const QString &examCode, const QString &revenueID, const QString &examRow)
{
    const db::Recordset rs = core::db().call(QStringLiteral("radiology.Radio_SaveBuildSupplies"),
                                             {QStringLiteral("0"), revenueID, examCode});
    // An exam without supplies leaves the rows and the count as they are.
    if (rs.empty())
        return;
    // A list laid out with no line has its cursor on the first supply it gains, as a list laid
    // out with an empty line has.
    const bool noLine = m_grid.Rows() <= m_grid.FixedRows();
    // One heading row, the rows used so far and the new ones: with 3 used and 2 found the grid
    // gets 6 rows, the new supplies fill rows 4 and 5, and the count becomes 5.
    m_grid.setRows(rs.count() + m_used + 1);
    if (noLine && m_grid.Row() < m_grid.FixedRows())
        m_grid.setRow(m_grid.FixedRows());
    for (int i = 0; i < rs.count(); ++i) {
        const int row = m_used + 1 + i;
        for (int col = RevenueID; col <= ExamCode; ++col)
            m_grid.setTextMatrix(row, col, rs.text(i, Fields[col - 1]));
        m_grid.setTextMatrix(row, ExamRow, examRow);
    }
    m_used += rs.count();
}

// Blanks the rows instead of deleting them, so m_used still matches the layout and later loads
// append in the right place. The emptied exam code and row keep SaveSupplies from picking them up.
void SuppliesGrid::RemoveExamSupplies(const QString &examRow)
{
    for (int row = 1; row < m_grid.Rows(); ++row) {
        if (m_grid.TextMatrix(row, ExamRow) != examRow)
            continue;
        for (int col = RevenueID; col <= ExamRow; ++col)
            m_grid.setTextMatrix(row, col, QString());
    }
}

// Clears nothing first: a second call without InitSuppliesGrid in between would list the same
// supplies twice.
void SuppliesGrid::LoadRequestSupplies(pricing::ChargeGrid &lines, const pricing::ChargeLineLayout &layout)
{
    for (int row = 1; row < lines.rows(); ++row) {
        const pricing::ChargeLine line(lines, layout, row);
        if (!line.hasCode())
            continue;
        lines.setCurrent(row, lines.col());
        LoadExamSupplies(line.text(F::Code), line.text(F::Department), QString::number(row));
    }
}

// The posting names the supply's own item: the stock card is kept per item.
void SuppliesGrid::SaveSupplies(const QString &slipNum, const QString &examCode, int examRow, const SupplyPosting &posting)
{
    // The grid holds the exam's row as text, so the number is compared in that form. Matching the
    // row besides the code keeps two lines of one exam apart: with the same exam on rows 2 and 4,
    // a call for row 2 posts only the supplies loaded for row 2.
    const QString line = QString::number(examRow);
    for (int row = 1; row < m_grid.Rows(); ++row) {
        if (m_grid.TextMatrix(row, ExamCode) != examCode || m_grid.TextMatrix(row, ExamRow) != line
            || m_grid.TextMatrix(row, Code).isEmpty())
            continue;
        const QString kind = m_grid.TextMatrix(row, InventoryCode);
        ModFunc::AppendOutpatientStockCard(kind.isEmpty() ? QStringLiteral("CS") : kind, posting.hospNum,
                                           posting.patientNumber, m_grid.TextMatrix(row, Code), slipNum,
                                           ModFunc::stockQuantity(m_grid.TextMatrix(row, Quantity)), Money(), QString(),
                                           m_grid.TextMatrix(row, Location), posting.room);
    }
    // Logged once per call, after the loop, even when no supply matched.
    if (posting.logged)
        core::SharedFunctions().Update_LogFile(core::state().session.UserEmployeeCode,
                                               QStringLiteral("Save supplies from In-Patient Request Entry Form: ") + slipNum
                                                   + QStringLiteral(" and ") + examCode + QStringLiteral("; "));
}

void AddDefaultFilm(pricing::PricingEngine &engine, pricing::ChargeGrid &lines, const pricing::ChargeLineLayout &layout,
                    const std::function<bool(QString &code, const QString &location)> &validateSupply)
{
    // The exam is taken from the line above, and row 1 has only the heading over it.
    const int row = lines.row();
    if (row < 2)
        return;
    const pricing::ChargeLine above(lines, layout, row - 1);
    // The film depends on both the exam and the current department. Where several rows match, the
    // first one returned is used; where none does, the line stays untouched.
    const db::Recordset film = core::db().query(
        QStringLiteral("SELECT RevenueID, FilmCode FROM radiology.tbInvDefaultFilm WHERE ItemID = :exam AND DepartmentID = :department"),
        {{":exam", above.text(F::Code)}, {":department", core::state().department.CurrentRevenueID}});
    if (film.empty())
        return;
    pricing::ChargeLine line(lines, layout, row);
    line.setText(F::Department, film.text(0, "RevenueID"));
    engine.ValidateRevenueCode(line.text(F::Department));
    line.setText(F::Code, film.text(0, "FilmCode"));
    QString code = line.text(F::Code);
    validateSupply(code, line.text(F::Location));
    line.setText(F::Quantity, QStringLiteral("1"));
    // The quantity was just set to 1, so the price serves as the amount without multiplying.
    line.setAmount(F::Amount, line.money(F::Price));
    lines.setCurrent(row, layout.column(F::Department));
    engine.MoveToNextCell();
}
