#pragma once
#include <QObject>
#include <QString>
#include <optional>

class FlexGrid;
class QWidget;
namespace db { class Connection; class Recordset; }

// What the two patient pick lists share.
namespace lookups {

// The patient of the grid's current row: the admission or visit number of column 0 ("CASH" for a
// walk-in without one) and the hospital number of column 1. None on the header row or an empty
// list, which are no choice.
struct PickedRow
{
    QString number;
    QString hospNum;
    bool walkIn() const { return number == QLatin1String("CASH"); }
};
std::optional<PickedRow> pickedRow(const FlexGrid &grid);

// The registration of an admission or visit number: the admission (with its clearance flags
// OkeyXRay, OkeyCT, OkeyUltra, OkeyMRI, OkeyMammo, OkeyOB, OkeyNu; NULL without a clearance row)
// or the out-patient registration (1 in every flag). No row when the number is neither.
db::Recordset registration(db::Connection &connection, const QString &number);

// The patient grid's keyboard and colours: the current cell is emphasised, and Up (or Page Up) on
// the first row goes back to the search box: at once when the grid was entered on that row (by a
// click or the focus), at the second press when the cursor was moved there with the keys.
class PickGrid final : public QObject
{
public:
    PickGrid(FlexGrid &grid, QWidget &searchBox);
    // The current cell in the tooltip colours, or back to the window's.
    void Emphasize(bool highlight);
    // Forgets the counter (a new showing).
    void reset() { m_counter = 0; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void keyDown(int key);

    FlexGrid &m_grid;
    QWidget &m_searchBox;
    int m_counter = 0;
};

} // namespace lookups
