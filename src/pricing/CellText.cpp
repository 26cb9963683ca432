#include "pricing/CellText.h"

#include "platform/types/Convert.h"

namespace pricing::cell {

Money money(QStringView text)
{
    return rt::ValMoney(text);
}

double number(QStringView text)
{
    return rt::Val(text);
}

QString amount(const Money &value)
{
    return value.toString();
}

QString plain(const Money &value)
{
    // Money keeps four decimals; the plain form drops the zeros a number would not show.
    QString text = value.toDbText();
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString requestType(const QString &op, double value)
{
    return op + rt::Str(value);
}

} // namespace pricing::cell
