/*
 * Runs a failing action and compares what the user was shown with what went to the diagnostic log.
 * The message count and log length taken beforehand mark where the action's own output begins, so
 * earlier failures do not disturb the check. The box is searched for common SQL words first, then
 * for the very driver text and statement cut out of the log line.
 */
#include "support/FailureTold.h"

#include "support/TestFrame.h"

#include <gtest/gtest.h>

void expectFailureToldOnce(const std::function<void()> &act, const QString &told, const QString &window,
                           bool statementLogged)
{
    const size_t shownBefore = frame().messages.shown().size();
    const qsizetype logBefore = frame().diagnostics().size();
    frame().messages.expect(told);
    act();
    frame().messages.verify();
    ASSERT_EQ(frame().messages.shown().size(), shownBefore + 1);
    const QString shown = frame().messages.shown().back().text;
    // Case matters: "UPDATE" is barred, while a message may still say "update" in plain words.
    for (const char *sqlWord : {"Statement", "SELECT", "INSERT", "UPDATE", "DELETE", "radiology.", "Driver"})
        EXPECT_FALSE(shown.contains(QLatin1String(sqlWord), Qt::CaseSensitive)) << shown.toStdString();
    const QStringList lines = frame().diagnostics().mid(logBefore).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
    const QString line = lines.front();
    EXPECT_TRUE(line.contains(window)) << line.toStdString();
    EXPECT_TRUE(line.contains(QLatin1String("Database error"))) << line.toStdString();
    if (statementLogged) {
        EXPECT_TRUE(line.contains(QLatin1String("Statement: "))) << line.toStdString();
    }
    // What the log holds as the driver's text and as the statement, whatever the backend words
    // them in, is nowhere in the box (the log keeps a line's blanks as single spaces).
    const QString flat = shown.simplified();
    const qsizetype driverAt = line.indexOf(QLatin1String(" Driver: "));
    const qsizetype statementAt = line.indexOf(QLatin1String(" Statement: "));
    if (driverAt >= 0) {
        // sizeof counts the closing null, so one is taken off: " Driver: " is 9 characters long.
        // The driver's text runs up to the statement when that follows it, else to the end of the
        // line.
        const qsizetype from = driverAt + qsizetype(sizeof(" Driver: ")) - 1;
        const QString driver = line.mid(from, (statementAt > driverAt ? statementAt : line.size()) - from);
        EXPECT_FALSE(driver.isEmpty()) << line.toStdString();
        EXPECT_FALSE(flat.contains(driver)) << "the driver's text is in the box: " << shown.toStdString();
    }
    if (statementAt >= 0) {
        const QString statement = line.mid(statementAt + qsizetype(sizeof(" Statement: ")) - 1);
        EXPECT_FALSE(statement.isEmpty()) << line.toStdString();
        EXPECT_FALSE(flat.contains(statement)) << "the statement is in the box: " << shown.toStdString();
    }
}
