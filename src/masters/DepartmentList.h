#pragma once
#include "core/LoadedRecord.h"

#include <QString>
#include <optional>

namespace db { class Connection; class Recordset; }

// The imaging department list as the modality settings window keeps it: the list, the next type
// number, the hospital revenue codes a department can be made of, and the save of one department.
namespace departmentlist {

// One department as the window's ten fields hold it, texts as typed.
struct Department
{
    QString typeId;
    QString description;
    QString revenueId;
    QString form;
    QString umDeptId;          // the department number the log-in matches to the employees
    QString sectionName;
    QString suffix;
    bool active = true;
    bool common = false;
    QString locationId;
};

// The fields a department cannot be saved without, in the order the window asks for them.
enum class Field { Description, RevenueID, Form, Suffix };
// The first required field that is empty or blank, or nothing when all are filled.
std::optional<Field> firstMissing(const Department &department);

// The whole list, eleven columns as radiology.Radiology_GetRevenues gives them.
db::Recordset list(db::Connection &c);

// The list as the window shows it, for records::LoadedRecord.
records::Record record();

// The type number a new department is offered: one above the highest listed, "1" for an empty
// list.
QString nextTypeId(db::Connection &c);

// RevenueID, ItemName and LocationID of the hospital's active revenue codes whose name holds the
// text or whose code begins with it, by code. An apostrophe in the text is searched as the
// backtick the hospital's names are kept with.
db::Recordset searchRevenueCodes(db::Connection &c, const QString &text);

// Saves the department with its revenue code, section type and suffix as codekey::upper keeps
// them (no blanks around them, upper case); with
// ownDepartmentCode, the hospital revenue code of the same code is then assigned to the
// department itself. One transaction: both are written or neither is. Throws db::Error
// (Constraint) when another department has the revenue code already.
void save(db::Connection &c, const Department &department, bool ownDepartmentCode);

} // namespace departmentlist
