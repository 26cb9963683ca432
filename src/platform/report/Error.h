#pragma once
#include <QString>
#include <stdexcept>

namespace report {

// Where in a template something went wrong: the line and column of the element, and the
// part of the report it belongs to ("detail band", "data"). A place without a line is the
// template as a whole.
struct Place
{
    int line = 0;
    int column = 0;
    QString context;

    QString describe() const;
};

// Everything the report runtime refuses or fails at. The message always names the template
// and, where there is one, the place in it, so the person who writes templates can find it.
class Error : public std::runtime_error
{
public:
    enum class Kind {
        Template,          // the template cannot be read or does not fit its data
        MissingSubreport,  // a sub-report asked for by name is not in the template
        Parameter,         // a value handed in does not suit its parameter field
        Data,              // the template's query failed or was refused
        Output,            // the PDF file, workbook or printer could not be written
        Cancelled,         // the user stopped the report
    };

    Error(Kind kind, const QString &templateName, const Place &place, const QString &description);

    Kind kind() const { return m_kind; }
    const QString &templateName() const { return m_templateName; }
    const Place &place() const { return m_place; }
    // The fault alone, without the template and place ("Invalid subreport name.").
    const QString &description() const { return m_description; }
    // The template, the place and the fault, as shown to the user.
    QString message() const;

private:
    Kind m_kind;
    QString m_templateName;
    Place m_place;
    QString m_description;
};

} // namespace report
