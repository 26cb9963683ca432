/*
 * Maintains the result form formats and gives one to an exam. Adding and assigning go through
 * stored procedures, while changing a format is a direct update by its code. The two record
 * functions describe the rows a window has shown, and assign() reports its outcome as a value
 * instead of throwing for a refused format or an unknown exam.
 */
#include "masters/FormFormats.h"

#include "database/ExamFormats.h"

#include "platform/db/Connection.h"
#include "platform/types/CodeKey.h"

namespace formformats {

namespace {

QString activeText(bool active)
{
    return active ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

bool exists(db::Connection &c, const QString &code)
{
    return !c.query("SELECT FormType FROM radiology.tbRadioFormFormats WHERE FormType = :code",
                    {{":code", codekey::asTyped(code)}})
                .empty();
}

records::Record record()
{
    // The condition holds for every row, so the record spans the whole table and not one format.
    return {QStringLiteral("the result form formats"), {{QStringLiteral("radiology.tbRadioFormFormats"), QStringLiteral("1 = 1")}}};
}

records::Record examRecord(const QString &revenueId, const QString &examCode)
{
    return {QStringLiteral("exam %1 (%2)").arg(examCode, revenueId),
            {{QStringLiteral("radiology.tbBillExamListing"), QStringLiteral("RevenueID = :revenue AND ItemID = :code"),
              {{":revenue", revenueId}, {":code", examCode}}}}};
}

void add(db::Connection &c, const QString &revenueId, const Format &format)
{
    c.call(QStringLiteral("radiology.spRadio_BuildExamFormat"),
           {codekey::asTyped(format.code), format.name.trimmed(), revenueId, activeText(format.active)});
}

// Only the name and the active flag change; the code is the key, and no revenue code is taken as
// add() does.
void update(db::Connection &c, const Format &format)
{
    c.execute("UPDATE radiology.tbRadioFormFormats SET FormDescription = :name, Active = :active WHERE FormType = :code",
              {{":name", format.name.trimmed()}, {":active", activeText(format.active)}, {":code", codekey::asTyped(format.code)}});
}

Assignment assign(db::Connection &c, const QString &revenueId, const QString &examCode, const QString &formatCode)
{
    db::Transaction tx(c);
    // Asked inside the transaction and before the write. Both early returns skip the commit, so
    // only a given format is kept.
    if (auto refusal = database::examFormatRefusal(c, revenueId, examCode, formatCode))
        return {Assignment::FormatRefused, std::move(*refusal)};
    const db::Recordset rs =
        c.call(QStringLiteral("radiology.spRadio_SaveExamFormFormats"), {revenueId, examCode, formatCode});
    // An empty result and an "Updated" of 0 both count as no such exam.
    if (rs.empty() || rs.integer(0, "Updated") == 0)
        return {Assignment::NoSuchExam, {}};
    tx.commit();
    return {Assignment::Given, {}};
}

std::optional<Assigned> formatOf(db::Connection &c, const QString &examCode, const QString &revenueId)
{
    // This procedure takes the exam code first and the revenue code second, the reverse of the one
    // in assign().
    const db::Recordset rs = c.call(QStringLiteral("radiology.SpUltra_FormType"), {examCode, revenueId});
    if (rs.empty())
        return std::nullopt;
    return Assigned{rs.text(0, "FORMTYPE"), rs.text(0, "FormDescription")};
}

} // namespace formformats
