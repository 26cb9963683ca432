#pragma once
#include <QString>

// A patient first, then one of that patient's results or requests, through the department's
// pick lists. Each answers an empty text when the user gives up at either step.
namespace ModFunc {

// The request number of the chosen result; `searchText` starts the patient pick list.
QString PickResultFile(const QString &searchText);
// The chosen request number.
QString PickRequestFile();

} // namespace ModFunc
