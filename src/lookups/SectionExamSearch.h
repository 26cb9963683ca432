#pragma once
#include <QString>
#include <optional>

namespace Searchlet { class clsCodeSearch; }

namespace lookups {

struct FoundExam
{
    QString code;
    QString name;
};

// Looks an exam of a department up through the code search, in the exam master of its section
// type: CT, X-ray, ultrasound and nuclear medicine have masters of their own; any other section
// searches the other-revenue master under the department's revenue code. Puts the search in
// search mode first. Nothing when no exam was found or chosen.
std::optional<FoundExam> searchSectionExam(Searchlet::clsCodeSearch &search, const QString &sectionForm,
                                           const QString &revenueID, QString criteria);

} // namespace lookups
