#include "support/windows/ReportTable.h"

#include "platform/report/Report.h"
#include "platform/report/Template.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// What the department's forms never print: a date as the database hands it, a date or time
// without the pattern of the house style (mm/dd/yyyy), or an amount without its thousands
// separator or with more than its two decimals.
struct RawPattern
{
    const char *what;
    QRegularExpression pattern;
};

const std::vector<RawPattern> &rawPatterns()
{
    static const std::vector<RawPattern> patterns = {
        {"a date as the database holds it", QRegularExpression(QStringLiteral("\\b\\d{4}-\\d{2}-\\d{2}\\b"))},
        {"a date-time without a pattern",
         QRegularExpression(QStringLiteral("\\b\\d{1,2}/\\d{1,2}/\\d{4} \\d{1,2}:\\d{2}:\\d{2}"))},
        {"a date without a pattern",
         QRegularExpression(QStringLiteral("(?<![\\d/])(\\d/\\d{1,2}|\\d{1,2}/\\d)/\\d{4}\\b"))},
        {"an amount without its separator", QRegularExpression(QStringLiteral("(?<![\\d,.])\\d{4,}\\.\\d+\\b"))},
        {"an amount with more than two decimals", QRegularExpression(QStringLiteral("(?<![\\d.])\\d+\\.\\d{3,}\\b"))},
    };
    return patterns;
}

// The first raw value on the lines, told with its line; empty when there is none.
QString firstRawValue(const QStringList &lines)
{
    for (const QString &line : lines)
        for (const RawPattern &raw : rawPatterns())
            if (const QRegularExpressionMatch m = raw.pattern.match(line); m.hasMatch())
                return QStringLiteral("%1 \"%2\" in \"%3\"").arg(QLatin1String(raw.what), m.captured(), line);
    return {};
}

// Every template the program ships, the customised and site ones included, by its path under
// reports/.
QStringList shippedTemplates()
{
    const QString root = QStringLiteral(TEST_SOURCE_DIR "/reports/");
    QStringList paths;
    QDirIterator found(root, {QStringLiteral("*.rpt")}, QDir::Files, QDirIterator::Subdirectories);
    while (found.hasNext())
        paths << found.next().mid(root.size());
    paths.sort();
    return paths;
}

// A value for a parameter the way the windows fill it, by its kind and name, for the demo's
// February 2024 in X-ray: a period's ends for its dates, the department, the demo's users.
QVariant demoValue(const report::Parameter &p)
{
    const QString name = p.name.toUpper().remove(QLatin1Char('@'));
    const auto named = [&](std::initializer_list<const char *> words) {
        return std::any_of(words.begin(), words.end(), [&](const char *w) { return name.contains(QLatin1String(w)); });
    };
    switch (p.kind) {
    case report::ValueKind::Date:
    case report::ValueKind::DateTime:
        if (p.dayEnd || named({"END", "LAST", "TO"}))
            return QStringLiteral("02/29/2024");
        return named({"START", "FIRST", "FROM", "BEGIN"}) ? QStringLiteral("02/01/2024") : QStringLiteral("02/15/2024");
    case report::ValueKind::Number:
    case report::ValueKind::Money:
        return p.defaultValue.isValid() ? p.defaultValue : QVariant(0);
    case report::ValueKind::Boolean:
        return p.defaultValue.isValid() ? p.defaultValue : QVariant(false);
    default:
        break;
    }
    if (p.defaultValue.isValid())
        return p.defaultValue;
    if (named({"REVENUE", "SECTION", "DEPARTMENT", "DEPTID"}))
        return QStringLiteral("XR");
    if (named({"USERID", "EMPLOYEE"}))
        return QStringLiteral("1001");
    // The demo's ward request from the ICU, and the pending list of every line.
    if (named({"REQUESTNUM"}))
        return QStringLiteral("XR240501");
    if (name == QLatin1String("FLAG"))
        return QStringLiteral("0");
    // A period given as text; the first kind of a turn-around or log listing; every assessment.
    if (name == QLatin1String("FROM"))
        return QStringLiteral("02/01/2024");
    if (name == QLatin1String("TO"))
        return QStringLiteral("02/29/2024");
    if (name == QLatin1String("MEASURE") || name == QLatin1String("MODE"))
        return QStringLiteral("1");
    if (name == QLatin1String("TYPE"))
        return QStringLiteral("A");
    if (named({"DATE"}))
        return QStringLiteral("02/15/2024");
    return QString();
}

class DbTemplateFormats : public DbReportTable
{
};

// Every shipped template, run over the demo's February with values as the windows give them,
// prints its dates and amounts formatted on each backend: no value reaches the paper as the
// database gave it.
TEST_F(DbTemplateFormats, NoTemplatePrintsARawDateOrAmount)
{
    for (const QString &file : shippedTemplates()) {
        SCOPED_TRACE(file.toStdString());
        report::Report opened = report::Report::load(QStringLiteral(TEST_SOURCE_DIR "/reports/") + file);
        // The rows of these come from the program, which formats them itself.
        if (opened.definition().data.type == report::DataSource::Type::Given)
            continue;
        const std::vector<report::Parameter> &parameters = opened.definition().parameters;
        for (int i = 0; i < int(parameters.size()); ++i)
            opened.setParameter(i, demoValue(parameters[size_t(i)]));
        // A sub-report gets its values from the window as the main report does.
        for (const QString &name : opened.subreportNames()) {
            report::Report &sub = opened.subreport(name);
            const std::vector<report::Parameter> &own = sub.definition().parameters;
            for (int i = 0; i < int(own.size()); ++i)
                sub.setParameter(i, demoValue(own[size_t(i)]));
        }
        opened.setTitle(QStringLiteral("Saint Demo General Hospital"));
        QStringList lines;
        try {
            lines = pdfLines(opened);
        } catch (const std::exception &e) {
            ADD_FAILURE() << "does not run on the demo: " << e.what();
            continue;
        }
        EXPECT_EQ(firstRawValue(lines).toStdString(), "") << lines.join(QLatin1Char('\n')).toStdString();
    }
}

// The request form of a ward request prints its dates as the forms print dates.
TEST_F(DbTemplateFormats, TheRequestFormPrintsItsDatesAsMonthDayYear)
{
    const QStringList lines = launchLines({.kind = reports::LaunchKind::Positional,
                                           .templateName = "RadioConsultationByIdNum.rpt",
                                           .values = {"Saint Demo General Hospital", "12 Example Avenue, Demo City",
                                                      "", "XR", "XR240501", "Patient on oxygen"}});
    const QString text = lines.join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QLatin1String("Requested: 02/15/2024"))) << text.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Birthdate: \\d{2}/\\d{2}/\\d{4}")).match(text).hasMatch())
        << text.toStdString();
}

// The check itself, on lines as pdftotext gives them.
TEST(TemplateFormats, RawDatesAndAmountsAreFoundAndFormattedOnesPass)
{
    const struct
    {
        const char *line;
        bool raw;
    } cases[] = {
        {"XR-240001 | 2024-02-15 09:10:00 | CHEST PA", true},
        {"Requested: 2/15/2024 9:10:00 AM", true},
        {"Birthdate: 5/1/1980", true},
        {"Total | 4500.00", true},
        {"Total | 650.0000", true},
        {"Requested: 02/15/2024 09:10 AM", false},
        {"Period: 02/01/2024 - 02/29/2024", false},
        {"Total | 4,500.00 | 650.00", false},
        {"Printed 02/15/2024 10:00 AM | Page 1 of 1", false},
        {"OPD No. 24001OP | XR-240007 | Tel. (02) 8123-4567", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(!firstRawValue({QLatin1String(c.line)}).isEmpty(), c.raw) << c.line;
}

} // namespace
