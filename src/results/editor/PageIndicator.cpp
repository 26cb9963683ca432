/*
 * Reads the lines-per-page setting as a 16-bit whole number and turns a line index into a page
 * number. Both steps report unusable values by throwing rt::RuntimeError, which callers must
 * handle.
 */
#include "results/editor/PageIndicator.h"

#include "results/editor/EditorVariant.h"
#include "platform/settings/UserSettings.h"
#include "platform/types/Convert.h"
#include "platform/types/RuntimeError.h"

#include <cmath>
#include <stdexcept>

namespace pageindicator {

namespace {

int wholeNumber(const QString &text)
{
    const std::optional<double> number = rt::ToNumber(text);
    if (!number)
        throw rt::RuntimeError(rt::TypeMismatch);
    const std::optional<qint16> whole = rt::TryCInt(*number);
    if (!whole)
        throw rt::RuntimeError(rt::Overflow);
    return *whole;
}

QString setting(const QString &defaultValue)
{
    return settings::GetSetting(QStringLiteral("RURUVORIRUZERAD"), QStringLiteral("RESULTENTRY"),
                                QStringLiteral("TOTALLINEBREAKSPERPAGE"), defaultValue);
}

} // namespace

int linesPerPage(const EditorVariant &variant, const QString &revenueID)
{
    int lines = wholeNumber(setting(variant.defaultLinesPerPage));
    // The same stored setting is read again and only the default differs, so a value the user has
    // saved counts in both cases.
    if (variant.secondReadingRevenueIDs.contains(revenueID))
        lines = wholeNumber(setting(variant.secondReadingLinesPerPage));
    return lines;
}

int pageOfLine(int line, int linesPerPage)
{
    if (line < linesPerPage)
        return 1;
    if (linesPerPage == 0)
        throw rt::RuntimeError(rt::DivisionByZero);
    // Rounded to four decimals first, as the page always was: 1.00004 is page 1.
    const double q = std::round(double(line) / linesPerPage * 10000.0) / 10000.0;
    const double whole = std::floor(q);
    return int(q == whole ? whole : whole + 1);
}

} // namespace pageindicator
