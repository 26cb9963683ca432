/*
 * Checks, saves, deletes and reads coded interpretations, which are found by RevenueID and Code
 * together, along with their exam links and result tables. save() does not look for an existing
 * code itself, so checkSave has to run before it with the same entry mode. save() and remove()
 * write their audit entry in the same transaction as the change and return false before the commit
 * when no row was affected. The link and table functions open no transaction of their own.
 */
#include "results/editor/CodedInterpretations.h"

#include "platform/db/Connection.h"
#include "platform/types/CodeKey.h"
#include "platform/rtf/StoredForm.h"
#include "platform/ui/FlexGrid.h"

namespace interpretations {

namespace {

// Any returned row counts as a match; its contents are not read.
bool exists(db::Connection &c, const QString &revenueID, const QString &code)
{
    return !c.call(QStringLiteral("radiology.spRadio_CheckExistInterpretation"), {revenueID, code}).empty();
}

} // namespace

std::optional<Refusal> checkNewCode(db::Connection &c, const QString &revenueID, const QString &code)
{
    // "NEW" is what New puts in the box: saved as it was, every untouched New would file under it.
    const QString key = codekey::asTyped(code);
    if (key.isEmpty() || key == NewMode)
        return Refusal{QStringLiteral("Please enter a valid code."), message::Information, {}};
    // The key looked up is the same asTyped form that save() inserts, so the check and the stored
    // code agree.
    if (exists(c, revenueID, key))
        return Refusal{QStringLiteral("Code already existed..."), message::Information, QStringLiteral("Message")};
    return std::nullopt;
}

std::optional<Refusal> checkSave(db::Connection &c, const QString &revenueID, const QString &entryMode,
                                 const QString &code)
{
    if (code.isEmpty())
        return Refusal{QStringLiteral("Please select an interpretation first."), message::Information, {}};
    // Only a new entry is tested for a taken code; in an edit the code is expected to exist
    // already.
    if (entryMode == NewMode)
        return checkNewCode(c, revenueID, code);
    return std::nullopt;
}

records::Record record(const QString &revenueID, const QString &code)
{
    // Both values go into one arg() call, so a "%2" inside the code is not itself replaced. Code "
    // CX1 " under revenue "R1" gives "coded result CX1 (R1)".
    return {QStringLiteral("coded result %1 (%2)").arg(code.trimmed(), revenueID),
            {{QStringLiteral("radiology.tbRadInterpretations"), QStringLiteral("RevenueID = :revenue AND Code = :code"),
              {{":revenue", revenueID}, {":code", code.trimmed()}}}}};
}

bool save(db::Connection &c, const QString &revenueID, const QString &entryMode, const Template &entry,
          const audit::Actor &actor)
{
    const QString body = rtf::toStored(entry.body);
    const QString normal = entry.normal ? QStringLiteral("1") : QStringLiteral("0");
    // Opened before the change, so that the interpretation and its audit entry are committed
    // together or not at all.
    db::Transaction tx(c);
    if (entryMode == NewMode) {
        c.call(QStringLiteral("radiology.spRadio_InsertInterpret"),
               {revenueID, codekey::asTyped(entry.code), entry.description, entry.sectionID, body, normal, entry.examCode,
                entry.readerCode, entry.gender});
        audit::write(c, actor, audit::saveNewInterpretation());
    } else {
        // The trimmed exam code fills two neighbouring arguments of the update procedure, which
        // the insert takes only once. The arguments go by position, so both must stay.
        const QString exam = entry.examCode.trimmed();
        const db::Recordset updated =
            c.call(QStringLiteral("radiology.spRadio_UpdateInterpret"),
                   {revenueID, entry.code, entry.description, entry.sectionID, body, normal, exam, exam,
                    entry.readerCode, entry.gender});
        // No row back, or Affected 0, means there was nothing to update: the function leaves
        // before the audit entry and the commit.
        if (updated.empty() || updated.integer(0, "Affected") == 0)
            return false;
        audit::write(c, actor, audit::saveEditedInterpretation());
    }
    tx.commit();
    return true;
}

bool remove(db::Connection &c, const QString &revenueID, const QString &code, const audit::Actor &actor)
{
    db::Transaction tx(c);
    const db::Recordset deleted =
        c.call(QStringLiteral("radiology.spRadio_DeleteInterpret"), {revenueID.trimmed(), code.trimmed()});
    // As in save(), a delete that hit nothing is neither audited nor committed.
    if (deleted.empty() || deleted.integer(0, "Affected") == 0)
        return false;
    audit::write(c, actor, audit::deleteInterpretation(code.trimmed()));
    tx.commit();
    return true;
}

db::Recordset list(db::Connection &c, const QString &revenueID, const QString &search, const QString &doctorID)
{
    return c.call(QStringLiteral("radiology.spRadio_ViewInterpretation"), {revenueID, search, QString(), doctorID});
}

QString editorBody(const QString &stored)
{
    QString body = rtf::fromStored(stored);
    // Takes out both characters wherever U+00EC is directly followed by a line feed, joining the
    // text on either side; the same letter elsewhere stays. It runs after fromStored because the
    // pair is looked for in the converted text.
    body.remove(QStringLiteral("\u00EC\n"));
    return body;
}

std::optional<Details> details(db::Connection &c, const QString &revenueID, const QString &code)
{
    // The LEFT JOIN keeps an interpretation whose exam is not in the listing: ExamName is then
    // empty, and a null Gender reads as "N". LIMIT 1 leaves one row even if the listing matches
    // several times.
    const db::Recordset rs = c.query(
        "SELECT COALESCE(i.ExamCode, '') AS ExamCode, COALESCE(e.Description, '') AS ExamName, COALESCE(i.Gender, 'N') AS Gender, "
        "COALESCE(i.RadCode, '') AS RadCode, radiology.fn_GetDoctorsName(i.RadCode) AS RadName "
        "FROM radiology.tbRadInterpretations i "
        "LEFT JOIN radiology.tbBillExamListing e ON i.ExamCode = e.ItemID AND i.RevenueID = e.RevenueID "
        "WHERE i.Code = :code AND i.RevenueID = :revenue ORDER BY i.Code LIMIT 1",
        {{":code", code.trimmed()}, {":revenue", revenueID}});
    if (rs.empty())
        return std::nullopt;
    return Details{rs.text(0, "ExamCode"), rs.text(0, "ExamName"), rs.text(0, "Gender"), rs.text(0, "RadCode"), rs.text(0, "RadName")};
}

std::optional<QString> equipment(db::Connection &c, const QString &revenueID, const QString &code)
{
    const db::Recordset rs =
        c.query("SELECT Equipment FROM radiology.tbRadInterpretations WHERE Code = :code AND RevenueID = :revenue",
                {{":code", code}, {":revenue", revenueID}});
    // Exactly one row is required: none or two both give nullopt, unlike storedBody, which takes
    // the first row.
    if (rs.count() != 1)
        return std::nullopt;
    return rs.text(0, "Equipment");
}

void addExamLink(db::Connection &c, const QString &revenueID, const QString &code, const QString &examCode,
                 const QString &examName)
{
    // NOT EXISTS makes a repeated add do nothing, so an existing link also keeps its old
    // Description even when examName differs.
    c.execute("INSERT INTO radiology.tbBuildInterpretExamCode (ItemID, Description, InterpretCode, RevenueID) "
              "SELECT :item, :name, :code, :revenue WHERE NOT EXISTS (SELECT 1 FROM radiology.tbBuildInterpretExamCode "
              "WHERE ItemID = :item AND InterpretCode = :code AND RevenueID = :revenue)",
              {{":item", examCode}, {":name", examName}, {":code", code}, {":revenue", revenueID}});
}

void removeExamLink(db::Connection &c, const QString &revenueID, const QString &code, const QString &examCode)
{
    // The exam name is not part of the match, and removing a link that is not there changes
    // nothing.
    c.execute("DELETE FROM radiology.tbBuildInterpretExamCode "
              "WHERE ItemID = :item AND InterpretCode = :code AND RevenueID = :revenue",
              {{":item", examCode}, {":code", code}, {":revenue", revenueID}});
}

std::optional<ResultTable> readTable(db::Connection &c, const QString &revenueID, const QString &code)
{
    // The first argument selects what the procedure does: "1" here to read, "0" in writeTable to
    // write.
    const db::Recordset rs =
        c.call(QStringLiteral("radiology.Radio_InterpretationTable"), {QStringLiteral("1"), code, revenueID});
    if (rs.empty())
        return std::nullopt;
    ResultTable table;
    // Texts are read by name and columns count from 1, so index 0 comes from FieldName1.
    for (int i = 0; i < ResultTable::Texts; ++i)
        table.texts[size_t(i)] = rs.text(0, QStringLiteral("FieldName%1").arg(i + 1));
    const int columns = int(rs.columns().size());
    for (int i = 0; i < ResultTable::Values; ++i) {
        // Values are read by position, so a column added ahead of them in the result would shift
        // them all. Positions past the last column are skipped and keep the value's default.
        const int position = ResultTable::FirstValuePosition + i;
        if (position < columns)
            table.values[size_t(i)] = rs.text(0, position);
    }
    return table;
}

void writeTable(db::Connection &c, const QString &revenueID, const QString &code, const ResultTable &table,
                const QString &employee)
{
    // The procedure takes its arguments by position: mode, code, revenue, all texts, all values,
    // then the employee. A change in the size of either array changes the argument count.
    std::vector<QVariant> arguments{QStringLiteral("0"), code, revenueID};
    for (const QString &text : table.texts)
        arguments.emplace_back(text);
    for (const QString &value : table.values)
        arguments.emplace_back(value);
    arguments.emplace_back(employee);
    c.call(QStringLiteral("radiology.Radio_InterpretationTable"), db::Arguments(std::move(arguments)));
}

std::optional<QString> storedBody(db::Connection &c, const QString &revenueID, const QString &code)
{
    const db::Recordset rs =
        c.query("SELECT Interpretation FROM radiology.tbRadInterpretations WHERE Code = :code AND RevenueID = :revenue",
                {{":code", code}, {":revenue", revenueID}});
    // nullopt means no such interpretation, while an empty string means one with no text. The body
    // comes back as stored, without editorBody's conversion.
    if (rs.empty())
        return std::nullopt;
    return rs.text(0, "Interpretation");
}

void formatTemplateGrid(FlexGrid &grid)
{
    // Bold applies to the current cell, so the cursor is walked along the heading row from column
    // 1. It ends on row 1, column 1, or stays on the heading row when the grid has no other.
    grid.setRow(0);
    for (int col = 1; col < grid.Cols(); ++col) {
        grid.setCol(col);
        grid.setCellFontBold(true);
    }
    if (grid.Rows() > 1)
        grid.setRow(1);
    grid.setCol(1);
    const int widths[] = {200, 4500, 1000};
    // The smaller count guards both the grid and the array: a grid of two columns gets 200 and
    // 4500, and columns past the third keep their width.
    for (int col = 0; col < std::min(grid.Cols(), 3); ++col)
        grid.setColWidth(col, widths[col]);
}

} // namespace interpretations
