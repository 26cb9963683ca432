#pragma once
#include <QString>
#include <functional>

class FlexGrid;
namespace db { class Connection; }
namespace pricing { class ChargeGrid; class ChargeLineLayout; class PricingEngine; }

// Where a request window's supply postings go and what they are logged as.
struct SupplyPosting
{
    QString hospNum;
    QString patientNumber;     // the admission or visit number box
    QString room;
    bool logged = false;       // the in-patient window logs every posting call
};

// The standard supplies of the exams on a request window's charge grid, in its (mostly unseen)
// supplies grid: each row tagged with its exam's code and charge-grid row. Rows of an exam taken
// out are blanked in place, so the count of used rows never goes down and new supplies go after
// it.
class SuppliesGrid
{
public:
    enum Column { RevenueID = 1, Code, Description, Quantity, Location, InventoryCode, ExamCode, ExamRow, Columns };

    explicit SuppliesGrid(FlexGrid &grid) : m_grid(grid) {}

    void InitSuppliesGrid();
    void LoadExamSupplies(const QString &examCode, const QString &revenueID, const QString &examRow);
    void RemoveExamSupplies(const QString &examRow);
    // The supplies of every coded line of a loaded ward or scheduled request.
    void LoadRequestSupplies(pricing::ChargeGrid &lines, const pricing::ChargeLineLayout &layout);
    // Posts to the stock card the supplies of the exam on charge-grid row `examRow`, one line
    // each, under the slip number; inside the caller's transaction.
    void SaveSupplies(const QString &slipNum, const QString &examCode, int examRow, const SupplyPosting &posting);

    int usedRows() const { return m_used; }

private:
    FlexGrid &m_grid;
    int m_used = 0;
};

// The default film of the exam on the line above, put on the current line through the engine's
// department look-up and the window's supply look-up; nothing without a default film.
void AddDefaultFilm(pricing::PricingEngine &engine, pricing::ChargeGrid &lines, const pricing::ChargeLineLayout &layout,
                    const std::function<bool(QString &code, const QString &location)> &validateSupply);
