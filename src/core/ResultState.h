#pragma once
#include "platform/db/Arguments.h"
#include "platform/db/Connection.h"

#include <QString>

// The states of a request line's result, and the two counts the polls ask the server for.
namespace StoredProcs {

// A statement ready to run, its values bound: a stored procedure with its arguments, or SQL of
// the program's own with its :name parameters.
struct Statement
{
    enum class Kind { Procedure, Query };
    Kind kind = Kind::Query;
    QString text;              // the procedure's name, or the SQL
    db::Arguments arguments;   // a procedure's, in order
    db::Params params;         // a query's

    db::Recordset run(db::Connection &db) const;
};

// True when the request's result in the department of that Gtype has been verified (it names
// a verifier). A failure passes to the caller.
bool IsResultVerified(const QString &requestNum, const QString &gtype);
// True when a result is stored for the request at all, drafted or verified.
bool HasVerifiedResult(const QString &requestNum, const QString &gtype);

// The pending ward requests, one row with TotalPending: of every section when the department
// unifies its sections, else of the current department.
Statement GetPendingCountQuery();
// The package lines of the active departments still waiting for their request form, one row
// with TotalRequests.
Statement GetPackageRequestsQuery();

} // namespace StoredProcs
