/*
 * Builds a window's surcharge settings from database text. read makes a fresh MarkupSettings from
 * the setup row, and takeDepartmentSettings then adds the company mode and the exemptions from the
 * department record. Call them in that order: assigning the result of read later would wipe what
 * the second one filled in.
 */
#include "pricing/MarkupLoader.h"

#include "pricing/ConditionVariant.h"
#include "core/State.h"
#include "platform/types/Convert.h"

#include <cmath>

namespace pricing::MarkupLoader {

namespace {

Markup markup(const QHash<QString, QString> &row, const char *valueColumn, const char *operatorColumn,
              bool whole = false)
{
    Money v = value(row.value(QLatin1String(valueColumn)));
    // A whole-number limit takes the old conversion's rounding (half to even).
    if (whole)
        v = Money::fromRaw(qint64(rt::TryCInt(v.toDouble()).value_or(0)) * Money::Scale);
    return {v, row.value(QLatin1String(operatorColumn))};
}

} // namespace

Money value(const QString &text)
{
    // The stored number exactly as written; any other number form through the old conversion.
    if (const std::optional<Money> exact = Money::parse(text.trimmed()))
        return *exact;
    const std::optional<double> number = rt::ToNumber(text);
    // Money keeps ten-thousandths in 64 bits, so 1e14 becomes 1e18 and still fits; larger or
    // non-finite numbers read as 0.
    return number && std::isfinite(*number) && std::abs(*number) < 1e14 ? Money::fromDouble(*number) : Money();
}

QTime timeOfDay(const QString &text)
{
    const std::optional<QDateTime> read = rt::ToDate(text.trimmed());
    // A text that carries a date of its own is not a time of day and gives a null time.
    if (!read || read->date() != rt::DayZero())
        return {};
    return read->time();
}

MarkupSettings read(const QHash<QString, QString> &row, const ConditionVariant &variant)
{
    MarkupSettings s;
    s.HighestMarkUpLimit = markup(row, "HighestMarkUpLimit", "HMarkUpLimitOperator", variant.wholeNumberLimits);
    s.BeyondRegHrsMarkUp = markup(row, "BeyondRegHrsMarkUp", "BeyondRegHrsMarkUpOperator", variant.wholeNumberLimits);
    s.BeyondRegHrsFrom = timeOfDay(row.value(QStringLiteral("BeyondRegHrsFrom")));
    s.BeyondRegHrsTo = timeOfDay(row.value(QStringLiteral("BeyondRegHrsTo")));
    s.Stat = markup(row, "Markup", "MarkUpOperator");
    s.Portable = markup(row, "PMarkUp", "Operator");
    s.ERPatient = markup(row, "ERPatientMarkUp", "ERPatientOperator");
    s.Holiday = markup(row, "HolidayMarkUp", "HolidayOperator");
    s.CompanyMarkUp = value(row.value(QStringLiteral("CompanyMarkUp")));
    return s;
}

void takeDepartmentSettings(MarkupSettings &settings, const core::DepartmentSetup &setup, const ConditionVariant &variant)
{
    if (variant.readsCompanyMode)
        settings.CompanyMode = QString::number(rt::ToNumber(setup.SetupCompany).value_or(0));
    // The values are matched by position to the fields of Exemptions, whose order differs from
    // that of the Condition enum. All are flags, so a swapped pair would still compile.
    settings.exempt = {setup.SetupExStat, setup.SetupExPortable, setup.SetupExBeyond, setup.SetupExER,
                       setup.SetupExHoliday};
}

} // namespace pricing::MarkupLoader
