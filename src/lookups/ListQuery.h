#pragma once
#include "platform/db/Recordset.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <variant>
#include <vector>

namespace db { class Connection; class Arguments; }

namespace lookups {

// The one query of every list window: a procedure and its arguments, some of which are named
// places (the search text, the search field, the current-registration flag...) that the window
// fills before each run. A place may stand in several positions. Every value, those of the places
// included, is bound by the database layer, so a typed apostrophe or percent sign is only text.
class ListQuery
{
public:
    // A named place among the arguments.
    struct Place
    {
        QString name;
        bool operator==(const Place &) const = default;
    };
    using Argument = std::variant<QVariant, Place>;
    using Values = QHash<QString, QVariant>;

    // The place every look-up's list puts its search text into.
    static const QString Criteria;
    static Argument place(const QString &name) { return Place{name}; }

    ListQuery() = default;
    ListQuery(QString procedure, std::vector<Argument> arguments)
        : m_procedure(std::move(procedure)), m_arguments(std::move(arguments))
    {
    }

    const QString &procedure() const { return m_procedure; }
    const std::vector<Argument> &argumentList() const { return m_arguments; }
    bool isEmpty() const { return m_procedure.isEmpty(); }

    // The arguments with every place filled from `values`. A place without a value is a fault of
    // the window that runs the query: std::invalid_argument naming it.
    db::Arguments arguments(const Values &values) const;
    // Calls the procedure with the filled arguments.
    db::Recordset run(db::Connection &connection, const Values &values) const;

    bool operator==(const ListQuery &) const = default;

private:
    QString m_procedure;
    std::vector<Argument> m_arguments;
};

} // namespace lookups
