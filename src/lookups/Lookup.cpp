/*
 * Turns a typed text into one row of a stored procedure through calls that share a layout and
 * differ in mode and text. lookUp() tries an exact match, then a count, then the pick list, and
 * calls once more with the chosen code. PersonFields::lookUp() runs this on the session's
 * connection and copies the row into its fields only on success.
 */
#include "lookups/Lookup.h"
#include "lookups/frmSearch.h"

#include "core/State.h"
#include "platform/db/Arguments.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"

namespace lookups {

namespace {

const QString NotFound = QStringLiteral("Item does not exists.");

} // namespace

db::Arguments Lookup::arguments(const QString &mode, const QString &text) const
{
    // Works on a copy because one Lookup serves several calls. The order is leading, mode, text,
    // trailing, and listQuery() must keep the same order.
    std::vector<QVariant> values = leading;
    values.push_back(mode);
    values.push_back(text);
    values.insert(values.end(), trailing.begin(), trailing.end());
    return db::Arguments(std::move(values));
}

ListQuery Lookup::listQuery() const
{
    std::vector<ListQuery::Argument> values(leading.begin(), leading.end());
    values.push_back(QVariant(listMode));
    values.push_back(ListQuery::place(ListQuery::Criteria));
    values.insert(values.end(), trailing.begin(), trailing.end());
    return ListQuery(procedure, std::move(values));
}

std::optional<db::Recordset> lookUp(db::Connection &connection, const Lookup &lookup, const QString &criteria)
{
    const QString text = lookup.typedForm ? lookup.typedForm(criteria) : criteria;
    db::Recordset exact = connection.call(lookup.procedure, lookup.arguments(lookup.exactMode, text));
    // No row and several rows both go on to the count.
    if (exact.count() == 1)
        return exact;

    const db::Recordset count = connection.call(lookup.procedure, lookup.arguments(lookup.countMode, text));
    // The empty test comes first, so row 0 is read only when it exists.
    if (count.empty() || count.integer(0, "RecCount") <= 0) {
        ui::msgBox(NotFound, ui::Exclamation);
        return std::nullopt;
    }

    auto &list = ui::form<frmSearch>();
    list.SearchCaption = lookup.caption;
    list.Criteria = criteria;
    list.Query = lookup.listQuery();
    ui::showModal(list);
    if (!list.Valid)
        return std::nullopt;

    const QString mode = lookup.afterChoiceMode.isEmpty() ? lookup.exactMode : lookup.afterChoiceMode;
    // The code skips typedForm, and here any non-empty result is accepted, not just a single row.
    db::Recordset chosen = connection.call(lookup.procedure, lookup.arguments(mode, list.ResultCode));
    // The row may have gone since the list showed it.
    if (chosen.empty()) {
        ui::msgBox(NotFound, ui::Exclamation);
        return std::nullopt;
    }
    return chosen;
}

bool PersonFields::lookUp(const Lookup &lookup, const QString &criteria, const QString &codeColumn)
{
    // The qualified name is needed: the member lookUp hides the free function.
    const std::optional<db::Recordset> row = lookups::lookUp(core::db(), lookup, criteria);
    if (!row)
        return false;
    DoctorID = row->text(0, codeColumn);
    LastName = row->text(0, "LastName");
    FirstName = row->text(0, "FirstName");
    MiddleName = row->text(0, "MiddleName");
    return true;
}

QString backticked(const QString &text)
{
    // QString::replace changes its object, hence the copy: O'NEIL becomes O`NEIL.
    QString t = text;
    return t.replace(QLatin1Char('\''), QLatin1Char('`'));
}

} // namespace lookups
