#pragma once
#include <QString>
#include <optional>

// How every opener of a report template finds its file (the report launcher, the program's
// classes component).
namespace ModFunc {

// The file of the template a caller names: the name after the program folder and "\Reports\"
// (that folder's letter case does not matter), looked for in reports/customised, then in
// reports. None when neither holds it. Throws report::Error when the path is too short to name a
// template.
std::optional<QString> TemplateFile(const QString &path);
// Tells the user that the template a caller names is not there: "<name> not exists. Please
// contact IT Department.", the name as the caller wrote it.
void TellTemplateNotFound(const QString &path);

} // namespace ModFunc
