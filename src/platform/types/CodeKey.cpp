/*
 * Turns typed codes into key form, trimmed and optionally upper-cased.
 */
#include "platform/types/CodeKey.h"

namespace codekey {

QString upper(const QString &typed)
{
    return typed.trimmed().toUpper();
}

QString asTyped(const QString &typed)
{
    return typed.trimmed();
}

} // namespace codekey
