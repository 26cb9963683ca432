#pragma once
#include "core/AuditLog.h"
#include "core/LoadedRecord.h"
#include "platform/types/MessageStyle.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace db { class Connection; }

// The examination master's save without its window: the entry as its controls hold it, checked
// whole before anything is written, then written in one transaction.
namespace examsave {

struct SupplyRow
{
    QString department;
    QString item;
    QString description;
    QString quantity;         // as typed; written as the whole number it reads as
    QString location;
    QString inventoryCode;
};

struct ExamEntry
{
    QString code;             // "NEW" for a new exam
    QString name;
    QString sectionID;
    std::array<QString, 14> rates;     // boxes A to N as typed
    bool active = true;
    QString buildType;        // "A" to "D"; empty: no amounts written
    QString formatID;
    QString filmCode;
    bool openQuantity = false;
    QString maxQuantity;
    bool isSupply = false;
    QString filmRevenue;
    QString filmInventoryCode;
    QString filmLocation;
    std::vector<SupplyRow> supplies;
};

struct Context
{
    QString revenueID;
    QString sectionType;      // CurrentDepartmentForm
    bool ratesAToHOnly = false;     // the site that keeps exam rates A to H
    bool setupFilm = false;
    int largestQuantity = 999;      // the settings' largest quantity of one line
};

// What a refused entry says, and where the focus goes.
struct Refusal
{
    enum class Field { Code, Section, MaxQuantity, Rate, Supply };
    QString text;
    message::Style style;
    Field field;
    int rate = -1;            // the rate box's letter, 0 for A
    int supply = -1;          // the supply's index in ExamEntry::supplies
};
std::optional<Refusal> check(const ExamEntry &entry, const Context &context);

// A supply line's quantity is read as every typed quantity is (limits::wholeNumber) and stored
// as that whole number; every request of the exam posts it. The refusal of the line at `index`
// names the line, its item, the text as typed and the bound; none for a quantity within 1 to
// `largest`. The cell's Enter, the check and the save all ask it.
std::optional<QString> supplyQuantityRefusal(const SupplyRow &row, size_t index, int largest);

// The first supply line with an item refused so, and the line's index.
struct SupplyQuantityRefusal
{
    QString text;
    int supply = -1;
};
std::optional<SupplyQuantityRefusal> supplyQuantityRefusal(const std::vector<SupplyRow> &rows, int largest);

// The exam as the master's form shows it, for records::LoadedRecord: its price-list row, its
// row of the hospital exam master, its supplies and its default film.
records::Record record(const QString &revenueID, const QString &code);

// Writes the checked entry in one transaction: the supplies, the exam and its rate set, the
// section flags, the default film (while the department uses films) and the audit record under
// `actor`. Returns the exam's code (a new exam's own). A failure leaves nothing written. A supply
// row without an item code (blanks are none) is an empty line and is passed over; one with an
// item but no location is refused by check() and throws here, so no supply the user entered is
// dropped unsaid.
QString save(db::Connection &c, const ExamEntry &entry, const Context &context, const audit::Actor &actor);

} // namespace examsave
