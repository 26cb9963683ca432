/*
 * Keeps the description twice: UTF-8 for what(), QString for callers.
 */
#include "platform/components/Error.h"

namespace components {

Error::Error(const QString &description)
    : std::runtime_error(description.toStdString())
    , m_description(description)
{
}

} // namespace components
