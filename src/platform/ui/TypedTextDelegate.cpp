/*
 * Passes the base delegate's locale-formatted text through names::shown, so only the drawn text
 * changes.
 */
#include "platform/ui/TypedTextDelegate.h"
#include "platform/types/StoredName.h"

namespace ui {

QString TypedTextDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    return names::shown(QStyledItemDelegate::displayText(value, locale));
}

} // namespace ui
