#include "platform/errors/BackgroundRead.h"

#include "platform/db/Error.h"
#include "support/TestFrame.h"

#include <gtest/gtest.h>

namespace {

enum Outcome { Reads, Lost, Fails };

void outcome(Outcome o)
{
    if (o == Lost)
        throw db::Error(db::Error::Kind::ConnectionLost,
                        db::Error::lostText() + QStringLiteral("\nCannot open the server: Connection refused\n\tIs the server running?"));
    if (o == Fails)
        throw db::Error(db::Error::Kind::Sql, QStringLiteral("relation \"x\" does not exist"), QStringLiteral("SELECT 1 FROM x"));
}

// The ticks of two reads, one after the other, and the log's lines after each: a lost connection
// is said once whichever read meets it, and once when any read finishes again; a failure of a
// read's own is said once when it starts and once when that read reads again.
TEST(BackgroundRead, EachWayIsLoggedOnce)
{
    struct Tick
    {
        int read;
        Outcome outcome;
        std::vector<const char *> logged;   // the beginnings of the lines the tick adds
    };
    const Tick ticks[] = {
        {0, Reads, {}},
        {0, Lost, {"The first read failed: the connection to the database was lost (Cannot open the server: Connection "
                   "refused Is the server running?). A read writes nothing, so this one lost nothing; the reads on "
                   "timers go on trying"}},
        {0, Lost, {}},
        {1, Lost, {}},
        {1, Reads, {"The connection to the database is back: the second read reads again."}},
        {0, Reads, {}},
        {1, Fails, {"The second read failed: relation \"x\" does not exist. It is tried again at every tick, and this "
                    "log says when it reads again. Statement: SELECT 1 FROM x"}},
        {1, Fails, {}},
        {0, Reads, {}},
        {1, Lost, {"The second read failed: the connection to the database was lost"}},
        {1, Reads, {"The connection to the database is back: the second read reads again.", "The second read reads again."}},
        {1, Reads, {}},
    };
    errors::BackgroundRead reads[] = {errors::BackgroundRead(QStringLiteral("The first read")),
                                      errors::BackgroundRead(QStringLiteral("The second read"))};
    qsizetype seen = 0;
    for (size_t i = 0; i < std::size(ticks); ++i) {
        const Tick &t = ticks[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(reads[t.read].run([&t] { outcome(t.outcome); }), t.outcome == Reads);
        EXPECT_EQ(reads[t.read].failure().isEmpty(), t.outcome == Reads);
        const QString log = frame().diagnostics();
        const QStringList added = log.mid(seen).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        seen = log.size();
        ASSERT_EQ(size_t(added.size()), t.logged.size()) << added.join(QLatin1Char('\n')).toStdString();
        for (size_t line = 0; line < t.logged.size(); ++line) {
            const QString text = added[qsizetype(line)];
            // The time, two blanks, then the line.
            EXPECT_TRUE(text.mid(text.indexOf(QLatin1String("  ")) + 2).startsWith(QLatin1String(t.logged[line])))
                << text.toStdString();
            // A read cannot know what became of the user's own saves: it speaks only of itself.
            EXPECT_FALSE(text.contains(db::Error::lostText()));
            EXPECT_FALSE(text.contains(QLatin1String("the user"))) << text.toStdString();
        }
    }
}

} // namespace
