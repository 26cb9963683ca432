/*
 * Turns a procedure's argument list with named places into plain values and calls the procedure.
 * run fills the arguments first, so a missing value throws before the database is called.
 */
#include "lookups/ListQuery.h"

#include "platform/db/Arguments.h"
#include "platform/db/Connection.h"

#include <stdexcept>

namespace lookups {

const QString ListQuery::Criteria = QStringLiteral("criteria");

db::Arguments ListQuery::arguments(const Values &values) const
{
    std::vector<QVariant> filled;
    filled.reserve(m_arguments.size());
    // Order and repeats are kept: 7, criteria, criteria with "ab" for criteria gives 7, "ab",
    // "ab". A null value that is present counts as filled.
    for (const Argument &argument : m_arguments) {
        if (const auto *place = std::get_if<Place>(&argument)) {
            const auto found = values.constFind(place->name);
            if (found == values.constEnd())
                throw std::invalid_argument(QStringLiteral("The list of %1 has no value for its place '%2'.")
                                                .arg(m_procedure, place->name)
                                                .toStdString());
            filled.push_back(*found);
        } else {
            filled.push_back(std::get<QVariant>(argument));
        }
    }
    return db::Arguments(std::move(filled));
}

db::Recordset ListQuery::run(db::Connection &connection, const Values &values) const
{
    return connection.call(m_procedure, arguments(values));
}

} // namespace lookups
