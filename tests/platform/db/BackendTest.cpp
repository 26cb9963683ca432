#include "platform/db/Backend.h"

#include <gtest/gtest.h>

namespace {

// What the server would run: each :name that is a parameter as <name>, the rest as written.
QString marked(const QString &sql)
{
    return db::Backend::replaceParameters(sql, [](const QString &name) { return "<" + name.mid(1) + ">"; });
}

} // namespace

// A :name is a parameter only outside quoted text and comments; the scanner must know where
// each of them ends, or a quote in a comment hides the parameters after it (and a :name in a
// literal would be spliced in as SQL).
TEST(SqlScanner, FindsParametersOnlyOutsideQuotesAndComments)
{
    struct Case { const char *sql; const char *expected; };
    const Case cases[] = {
        {"SELECT a FROM t WHERE b = :b AND c = :c", "SELECT a FROM t WHERE b = <b> AND c = <c>"},
        {"SELECT x::int, :v::text", "SELECT x::int, <v>::text"},                     // casts stay
        {"SELECT ':a', \":b\" FROM t WHERE c = :c", "SELECT ':a', \":b\" FROM t WHERE c = <c>"},
        {"SELECT 'it''s :a' WHERE c = :c", "SELECT 'it''s :a' WHERE c = <c>"},
        // A backslash escapes the quote in E'': the literal goes on past it.
        {"SELECT E'\\' :a' WHERE c = :c", "SELECT E'\\' :a' WHERE c = <c>"},
        {"SELECT e'a\\\\' WHERE c = :c", "SELECT e'a\\\\' WHERE c = <c>"},
        // In a plain literal a backslash is only a character.
        {"SELECT 'a\\' WHERE c = :c", "SELECT 'a\\' WHERE c = <c>"},
        // An apostrophe in a comment starts no literal.
        {"SELECT a -- the clerk's :note\nFROM t WHERE c = :c", "SELECT a -- the clerk's :note\nFROM t WHERE c = <c>"},
        {"SELECT /* don't :x */ a WHERE c = :c", "SELECT /* don't :x */ a WHERE c = <c>"},
        {"SELECT /* outer /* inner */ still :x */ :c", "SELECT /* outer /* inner */ still :x */ <c>"},
        {"SELECT $$it's :a$$, $body$ :b $$ :c $body$, :d", "SELECT $$it's :a$$, $body$ :b $$ :c $body$, <d>"},
        {"SELECT $1, a$b$ FROM t WHERE c = :c", "SELECT $1, a$b$ FROM t WHERE c = <c>"},   // no dollar quotes
        {"SELECT name' FROM t WHERE c = :c", "SELECT name' FROM t WHERE c = :c"},        // open to the end
        {"SELECT a - -1, 4/2 FROM t WHERE c = :c", "SELECT a - -1, 4/2 FROM t WHERE c = <c>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(marked(c.sql), c.expected);
    }
}

TEST(SqlScanner, ListsEachParameterOnceInOrderOfFirstUse)
{
    EXPECT_EQ(db::Backend::parameterNames("SELECT :b, ':z' /* :y */, :a, :b -- :x"), QStringList({":b", ":a"}));
}
