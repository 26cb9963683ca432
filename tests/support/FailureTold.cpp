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
    for (const char *sqlWord : {"Statement", "SELECT", "INSERT", "UPDATE", "DELETE", "radiology.", "Driver"})
        EXPECT_FALSE(shown.contains(QLatin1String(sqlWord), Qt::CaseSensitive)) << shown.toStdString();
    const QStringList lines = frame().diagnostics().mid(logBefore).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines.front().contains(window)) << lines.front().toStdString();
    EXPECT_TRUE(lines.front().contains(QLatin1String("Database error"))) << lines.front().toStdString();
    if (statementLogged)
        EXPECT_TRUE(lines.front().contains(QLatin1String("Statement: "))) << lines.front().toStdString();
}
