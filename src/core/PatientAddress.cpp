/*
 * Joins the parts of an address that are left after trimming, so a part of blanks counts as empty.
 */
#include "core/PatientAddress.h"

#include <QStringList>

namespace core {

QString townAndProvince(const QString &town, const QString &province)
{
    QStringList parts;
    for (const QString &part : {town.trimmed(), province.trimmed()})
        if (!part.isEmpty())
            parts << part;
    return parts.join(QStringLiteral(", "));
}

} // namespace core
