#pragma once
#include "core/LoadedRecord.h"
#include "core/AuditLog.h"
#include "platform/types/MessageStyle.h"

#include <QString>
#include <array>
#include <optional>

class FlexGrid;
namespace db { class Connection; class Recordset; }

// The coded interpretations (result templates) of a department without their window: what the
// master window lists, checks, writes and deletes, a template's exam links and its measurement
// table. Every value is bound; the body alone keeps the stored form of result text.
namespace interpretations {

// The master window's entry mode: "NEW" after New, "EDIT" after Edit, empty otherwise.
const QString NewMode = QStringLiteral("NEW");
const QString EditMode = QStringLiteral("EDIT");

struct Template
{
    QString code;
    QString description;
    QString sectionID;
    QString body;             // the editor's RTF, before the stored form
    bool normal = true;
    QString examCode;
    QString readerCode;
    QString gender;           // "M", "F" or "N"
};

struct Refusal
{
    QString text;
    message::Style style;
    QString title;
};

// What a new code is refused for: empty, the untouched "NEW", or one the department has.
std::optional<Refusal> checkNewCode(db::Connection &c, const QString &revenueID, const QString &code);
// The checks of Save: an empty code box, and in New the new code's.
std::optional<Refusal> checkSave(db::Connection &c, const QString &revenueID, const QString &entryMode,
                                 const QString &code);

// The template's row as the window loads it, for records::LoadedRecord.
records::Record record(const QString &revenueID, const QString &code);

// Inserts (entry mode "NEW") or updates the template, with the audit record of the save, in one
// transaction. False, with nothing written, when an update finds the template gone.
bool save(db::Connection &c, const QString &revenueID, const QString &entryMode, const Template &entry,
          const audit::Actor &actor);
// Deletes the template with its exam links and table, with the audit record of the deletion, in
// one transaction; false, with nothing written, when there was none.
bool remove(db::Connection &c, const QString &revenueID, const QString &code, const audit::Actor &actor);

db::Recordset list(db::Connection &c, const QString &revenueID, const QString &search, const QString &doctorID);

// A stored body as the editor reads it: backticks turned back and the stray "ì" line breaks of
// old rows dropped.
QString editorBody(const QString &stored);

// The exam, reader and sex of an opened template; none when the statement finds no row.
struct Details
{
    QString examCode;
    QString examName;
    QString gender;
    QString readerCode;
    QString readerName;
};
std::optional<Details> details(db::Connection &c, const QString &revenueID, const QString &code);
// The equipment of the template when exactly one row has that code; none otherwise.
std::optional<QString> equipment(db::Connection &c, const QString &revenueID, const QString &code);

// Exam links: adding one that exists writes nothing, removing one that does not changes nothing.
void addExamLink(db::Connection &c, const QString &revenueID, const QString &code, const QString &examCode,
                 const QString &examName);
void removeExamLink(db::Connection &c, const QString &revenueID, const QString &code, const QString &examCode);

// The measurement table: texts 0 to 12 are the two headings, four sub-headings and seven row
// labels; value 4 x (row - 1) + (column - 1) is the value of a row (1 to 7) and column (1 to 4).
struct ResultTable
{
    static constexpr int Texts = 13;
    static constexpr int Values = 28;
    static constexpr int FirstValuePosition = 17;
    std::array<QString, Texts> texts;
    std::array<QString, Values> values;
};
std::optional<ResultTable> readTable(db::Connection &c, const QString &revenueID, const QString &code);
void writeTable(db::Connection &c, const QString &revenueID, const QString &code, const ResultTable &table,
                const QString &employee);

// The stored body of the department's template of that code; none when it has no such template.
std::optional<QString> storedBody(db::Connection &c, const QString &revenueID, const QString &code);

// The template lists' grid (description, code): bold headings, the first row and the
// description current, widths 200, 4500 and 1000.
void formatTemplateGrid(FlexGrid &grid);

} // namespace interpretations
