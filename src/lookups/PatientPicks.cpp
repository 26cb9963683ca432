/*
 * Serves the patient pick windows: reads the chosen grid row, fetches a registration with its
 * clearance flags, and handles the keyboard path between grid and search box. PickGrid hooks the
 * grid's signals and its inner table's focus, and m_counter decides when an upward key on row 1
 * moves to the search box.
 */
#include "lookups/PatientPicks.h"

#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "security/ColorScheme.h"

#include <QEvent>
#include <QTableWidget>

namespace lookups {

std::optional<PickedRow> pickedRow(const FlexGrid &grid)
{
    const int row = grid.Row();
    // Row 0 is the heading, and two columns are read below.
    if (grid.Rows() <= 1 || row < 1 || grid.Cols() < 2)
        return std::nullopt;
    return PickedRow{grid.TextMatrix(row, 0), grid.TextMatrix(row, 1)};
}

db::Recordset registration(db::Connection &connection, const QString &number)
{
    // The LEFT JOIN keeps an in-patient without a tbPatient2 row: the flags are then NULL, except
    // OkeyMammo, which is 0. Out-patients get 1 in each flag.
    return connection.query(
        "SELECT p.IDNum, c.OkeyXRay, c.OkeyCT, c.OkeyUltra, c.OkeyMRI, COALESCE(c.OkeyMM, 0) AS OkeyMammo, "
        "c.OkeyOB, c.OkeyNU AS OkeyNu FROM patient_data.tbPatient p "
        "LEFT JOIN patient_data.tbPatient2 c ON c.IDNum = p.IDNum WHERE p.IDNum = :admission "
        "UNION ALL SELECT o.IDNum, 1, 1, 1, 1, 1, 1, 1 FROM patient_data.tbOutPatient o WHERE o.IDNum = :registration",
        {{":admission", number}, {":registration", number}});
}

PickGrid::PickGrid(FlexGrid &grid, QWidget &searchBox)
    : QObject(&grid), m_grid(grid), m_searchBox(searchBox)
{
    // Keyboard focus goes to the inner table, so the filter is installed there.
    if (auto *table = grid.findChild<QTableWidget *>())
        table->installEventFilter(this);
    ui::connect(&grid, &FlexGrid::EnterCell, &grid, [this] {
        if (m_grid.Row() != 1)
            m_counter = 0;
        Emphasize(true);
    });
    ui::connect(&grid, &FlexGrid::LeaveCell, &grid, [this] { Emphasize(false); });
    // After a click on row 1, a single Up is enough to leave the grid.
    ui::connect(&grid, &FlexGrid::Click, &grid, [this] {
        if (m_grid.Row() == 1)
            m_counter = 1;
    });
    ui::connect(&grid, &FlexGrid::KeyDown, &grid, [this](int key, Qt::KeyboardModifiers) { keyDown(key); });
}

void PickGrid::Emphasize(bool highlight)
{
    if (m_grid.Rows() <= m_grid.FixedRows())
        return;
    // Only the background tells the two states apart; the text colour is the same.
    m_grid.setCellBackColor(security::toColor(qint32(highlight ? 0x80000018 : 0x80000005)));
    m_grid.setCellForeColor(security::toColor(qint32(0x80000008)));
}

void PickGrid::keyDown(int key)
{
    if ((key != Qt::Key_Up && key != Qt::Key_PageUp) || m_grid.Row() != 1)
        return;
    // With the counter at 0 on row 1, the first Up sets it to 1 and the second moves the focus.
    // Entering another row resets the count.
    if (m_counter == 1) {
        m_counter = 0;
        m_searchBox.setFocus();
    } else {
        ++m_counter;
    }
}

bool PickGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        // Focus arriving on row 1 counts as the first Up, so the next one returns to the search
        // box.
        if (m_grid.Row() == 1)
            m_counter = 1;
        ui::guarded(nullptr, [this] { Emphasize(true); });
    }
    return QObject::eventFilter(watched, event);
}

} // namespace lookups
