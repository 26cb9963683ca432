/*
 * Swaps apostrophes and backticks one for one, so the length never changes.
 */
#include "platform/rtf/StoredForm.h"

QString rtf::toStored(QString text)
{
    return text.replace(QChar('\''), QChar('`'));
}

QString rtf::fromStored(QString text)
{
    return text.replace(QChar('`'), QChar('\''));
}
