/*
 * Runs the department's own word list against a test database, together with a scripted English
 * speller: lookup, suggestions, single additions, reading a list file, and bulk loads that replace
 * the dictionary or top it up. Rows are read back in the order added, as word and sound code
 * joined by a bar. Bulk loads are steered through a watcher that records progress texts and can
 * stop or throw at a chosen line, which shows what each kind of load keeps. The last test uses the
 * machine's real US English files and no database.
 */
#include "results/editor/SpellDictionary.h"

#include "platform/db/Error.h"
#include "platform/spell/HunspellSpeller.h"
#include "support/ScriptedSpeller.h"
#include "support/SessionDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DbSpellDictionary : public DbSessionTest
{
protected:
    QStringList rows()
    {
        const db::Recordset rs = db().query("SELECT word, Soundex FROM build_file.Dictionary ORDER BY WordID");
        QStringList out;
        for (int i = 0; i < rs.count(); ++i)
            out.append(rs.text(i, "word") + "|" + rs.text(i, "Soundex"));
        return out;
    }
    void seed(const QStringList &words)
    {
        for (const QString &w : words)
            spelling::addWord(db(), w);
    }
    // Writes in binary mode, so the line ends and single bytes a test gives reach the file
    // unchanged; a second call in the same test replaces the first file.
    QString writeList(const QByteArray &bytes)
    {
        const QString path = dir.filePath("list.txt");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // Progress texts as a load shows them, and a stop asked after so many lines.
    struct Watch
    {
        QStringList shown;
        int lines = 0;
        // With -1 no stop is asked, and lines is not counted either.
        int stopAfter = -1;
        // Compared with lines before that is raised, so a value above 0 takes effect only when
        // stopAfter is 0 or more; the failing loads set a huge stopAfter just to keep the count
        // running.
        int failAt = -1;
        // The two functions hold this Watch by pointer, so it has to outlive the load that calls
        // them.
        spelling::LoadWatcher watcher()
        {
            return {[this](const QString &t) { shown.append(t); },
                    [this] {
                        if (lines == failAt)
                            throw db::Error(db::Error::Kind::Sql, "the server went away");
                        // The old count is compared and then raised: with stopAfter 1000 the first
                        // 1000 calls answer false and call 1001 answers true.
                        return stopAfter >= 0 && lines++ >= stopAfter;
                    }};
        }
    };

    static QStringList numbered(int count)
    {
        QStringList words;
        for (int i = 0; i < count; ++i)
            words.append(QString("word%1").arg(i));
        return words;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(DbSpellDictionary, TheTwoDictionariesAnswerTogether)
{
    ScriptedSpeller english;
    english.english = {"lungs"};
    // The first suggestion is also a department word, so the merged answer must hold it once,
    // while the capitalised form still counts as a separate entry. The seeded pneumatocele has
    // another sound code and must not appear.
    english.suggestions["pnuemothorax"] = {"pneumothorax", "pneumothoraxes", "Pneumothorax"};
    seed({"pneumothorax", "pneumatocele", "hilar"});
    spelling::Sources sources(db(), english);

    struct Case
    {
        const char *word;
        bool known;
    };
    for (const Case &c : {Case{"lungs", true}, Case{"hilar", true}, Case{"HILAR", true}, Case{"pnuemothorax", false}})
        EXPECT_EQ(sources.known(c.word), c.known) << c.word;

    // The department's words of the same sound code first, in the order added, then the English
    // ones that are not listed yet.
    EXPECT_EQ(sources.suggestions("pnuemothorax"), (QStringList{"pneumothorax", "pneumothoraxes", "Pneumothorax"}));
    EXPECT_EQ(sources.suggestions("hylar"), QStringList{"hilar"});
}

TEST_F(DbSpellDictionary, AddingAWordTwiceKeepsOneLowerCaseRow)
{
    ScriptedSpeller english;
    spelling::Sources sources(db(), english);
    sources.add("Perihilar");
    sources.add("PERIHILAR");
    EXPECT_EQ(rows(), QStringList{"perihilar|P84 "});
    EXPECT_TRUE(sources.known("Perihilar"));
    EXPECT_EQ(english.added, (QStringList{"perihilar", "perihilar"}));
}

TEST_F(DbSpellDictionary, WordListsAreReadAsTheWorkstationWroteThem)
{
    // Windows-1252 unless marked UTF-8; trimmed, apostrophes gone, a blank line an empty word.
    EXPECT_EQ(spelling::readWordList(writeList(" don't \r\ncaf\xe9\r\n\r\n\x93quoted\x94\r\n")),
              (QStringList{"dont", QString::fromUtf8("caf\u00e9"), "", QString::fromUtf8("\u201cquoted\u201d")}));
    // The literal is split after \xBF because c, a and f are hex digits and would otherwise be
    // read as part of the escape.
    EXPECT_EQ(spelling::readWordList(writeList("\xEF\xBB\xBF" "caf\xC3\xA9\nO'Brien")),
              (QStringList{QString::fromUtf8("caf\u00e9"), "OBrien"}));
    EXPECT_THROW(spelling::readWordList(dir.filePath("missing.txt")), spelling::WordListError);
}

TEST_F(DbSpellDictionary, RecreatingReplacesTheDictionaryInOneGo)
{
    seed({"oldword"});
    Watch watch;
    const QString end = spelling::recreate(db(), numbered(3000), watch.watcher());
    EXPECT_EQ(watch.shown, (QStringList{"Added...1000 words.", "Added...2000 words.", "Added...3000 words."}));
    EXPECT_EQ(end, "Database created! 3000 words were added.");
    EXPECT_EQ(rows().size(), 3000);
    EXPECT_EQ(rows().front(), "word0|W83 ");

    // A failure part way leaves the dictionary as it was.
    Watch failing;
    failing.stopAfter = 1'000'000;
    // The throw comes well into the load, yet none of the new rows may remain: the count stays at
    // 3000 although 3002 words were offered.
    failing.failAt = 2500;
    EXPECT_THROW(spelling::recreate(db(), QStringList{"x", "y"} + numbered(3000), failing.watcher()), db::Error);
    EXPECT_EQ(rows().size(), 3000);

    // A stop keeps what was added before it.
    Watch stopping;
    stopping.stopAfter = 1000;
    EXPECT_EQ(spelling::recreate(db(), numbered(3000), stopping.watcher()), "Database created! 1000 words were added.");
    EXPECT_EQ(rows().size(), 1000);

    // A blank line is an empty word, and a list may hold a word twice.
    spelling::recreate(db(), {"", "same", "same"}, Watch().watcher());
    EXPECT_EQ(rows(), (QStringList{"|", "same|S5  ", "same|S5  "}));
}

TEST_F(DbSpellDictionary, UpdatingAddsOnlyWhatIsMissingAndKeepsWhatWasCommitted)
{
    seed({"alpha", "beta"});
    Watch watch;
    EXPECT_EQ(spelling::update(db(), {"ALPHA", "beta", "gamma", "", ""}, watch.watcher()), "Database Updated! ");
    EXPECT_TRUE(watch.shown.isEmpty());
    EXPECT_EQ(rows(), (QStringList{"alpha|A41 ", "beta|B3  ", "gamma|G5  ", "|"}));

    Watch again;
    spelling::update(db(), {"alpha", "gamma"}, again.watcher());
    EXPECT_EQ(rows().size(), 4);

    // Progress every 1000 lines commits what came before it; a failure after that keeps it.
    Watch failing;
    failing.stopAfter = 1'000'000;
    failing.failAt = 1500;
    EXPECT_THROW(spelling::update(db(), QStringList{"alpha"} + numbered(2000), failing.watcher()), db::Error);
    EXPECT_EQ(failing.shown, QStringList{"checking... exists:1.  new:999"});
    // The first 1000 lines are alpha, already there, and word0 to word998. The words added after
    // that commit are rolled back, leaving 4 + 999 = 1003 rows.
    EXPECT_EQ(rows().size(), 4 + 999);
}

TEST(HunspellSpeller, TheWorkstationsEnglishDictionary)
{
    spell::HunspellSpeller english("/usr/share/hunspell/en_US.aff", "/usr/share/hunspell/en_US.dic");
    // The skip leaves the whole test, so the checks on missing files below are not run on such a
    // machine either.
    if (!english.loaded())
        GTEST_SKIP() << "no US English dictionary on this machine";
    for (const char *word : {"the", "lungs", "are", "clear"})
        EXPECT_TRUE(english.accepts(word)) << word;
    EXPECT_FALSE(english.accepts("pnuemothorax"));
    EXPECT_FALSE(english.accepts("perihilar"));
    english.add("perihilar");
    EXPECT_TRUE(english.accepts("perihilar"));

    spell::HunspellSpeller missing("/nowhere/en_US.aff", "/nowhere/en_US.dic");
    EXPECT_FALSE(missing.loaded());
    EXPECT_FALSE(missing.accepts("the"));
    EXPECT_TRUE(missing.suggest("teh").isEmpty());
}
