/*
 * Builds the one-line text of a report error from template name, place and fault, leaving out the
 * parts that are missing. The constructor and message() share one helper, so what() and message()
 * say the same.
 */
#include "platform/report/Error.h"

namespace report {

QString Place::describe() const
{
    QString text;
    if (line > 0)
        text = column > 0 ? QStringLiteral("line %1, column %2").arg(line).arg(column) : QStringLiteral("line %1").arg(line);
    if (!context.isEmpty())
        text = text.isEmpty() ? context : QStringLiteral("%1 (%2)").arg(text, context);
    return text;
}

static QString composed(const QString &templateName, const Place &place, const QString &description)
{
    const QString where = place.describe();
    const QString name = templateName.isEmpty() ? QStringLiteral("report") : templateName;
    return where.isEmpty() ? QStringLiteral("%1: %2").arg(name, description)
                           : QStringLiteral("%1, %2: %3").arg(name, where, description);
}

Error::Error(Kind kind, const QString &templateName, const Place &place, const QString &description)
    : std::runtime_error(composed(templateName, place, description).toStdString())
    , m_kind(kind)
    , m_templateName(templateName)
    , m_place(place)
    , m_description(description)
{
}

QString Error::message() const
{
    return composed(m_templateName, m_place, m_description);
}

} // namespace report
