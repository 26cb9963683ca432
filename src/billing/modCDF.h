#pragma once
#include <QString>

// The company fund ("CDF") of a visit.
namespace modCDF {

// Whether the visit is charged to a company that keeps a fund for the patient. A database error
// reaches the caller.
bool CheckCompanyAccount(const QString &idNum);

} // namespace modCDF
