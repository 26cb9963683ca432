// The spell check's walk over a 1,000-word result of which 20 words no dictionary knows, on both
// backends, each unknown word answered with Ignore once its suggestions have loaded. The English
// dictionary is left out (it knows no word here), so every word is the department's dictionary's
// to answer. Beside it, its floor: the same look-ups (every word, then the sound-code list of
// each unknown one) through the C library directly. The server runs only when IMAGING_PG_STATE
// names a test server's state file; scripts/bench starts one.
#include "BenchTarget.h"
#include "core/State.h"
#include "platform/db/Backend.h"
#include "platform/db/Connection.h"
#include "platform/spell/Speller.h"
#include "platform/spell/modSpellCheck.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/Windows.h"
#include "results/editor/frmSpellCheck.h"
#include "results/editor/frmSpellCheckWord.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <memory>

namespace {

const int DictionaryWords = 5000;
const int TextWords = 1000;
const int UnknownEvery = 50;  // 20 of the 1,000

// Word n of the dictionary: three syllables, so sound codes spread as in a real list.
QString dictionaryWord(int n)
{
    static const char *const Syllables[] = {"pul", "mo", "nar", "ca", "dio", "ven", "tri", "cu", "lar", "he",
                                            "pa", "tic", "re", "nal", "os", "teo", "phy", "te", "si", "gra"};
    // The digits of n in base 20, lowest first, pick the syllables: 37 is 17, 1, 0 and gives "te"
    // + "mo" + "pul". Three digits cover 8,000 words, so the number at the end appears only from n
    // = 8000 on, beyond the 5,000 used here.
    return QString::fromLatin1(Syllables[n % 20]) + QLatin1String(Syllables[(n / 20) % 20])
           + QLatin1String(Syllables[(n / 400) % 20]) + (n >= 8000 ? QString::number(n / 8000) : QString());
}

// The result: known words, every fiftieth one unknown, ten words to a sentence, five sentences to
// a paragraph.
QString resultText()
{
    QString text;
    for (int i = 0; i < TextWords; ++i) {
        // The unknown words fall at i = 49, 99 and so on to 999, and i / 50 gives each its own
        // letter, "zqxa" to "zqxt". For the others, 37 shares no factor with 5,000, so the index
        // does not repeat within the text: i = 1 takes word 37, i = 136 takes 5032 % 5000 = 32.
        text += i % UnknownEvery == UnknownEvery - 1 ? QStringLiteral("zqx%1").arg(QChar(u'a' + i / UnknownEvery))
                                                   : dictionaryWord((i * 37) % DictionaryWords);
        // The paragraph test must come first, since an i ending a paragraph also ends a sentence
        // (49 % 10 is 9). It also means that each unknown word is the last of its paragraph.
        text += i % 50 == 49 ? QStringLiteral(".\n") : i % 10 == 9 ? QStringLiteral(". ") : QStringLiteral(" ");
    }
    return text;
}

struct NoEnglish final : spell::Speller
{
    bool accepts(const QString &) override { return false; }
    QStringList suggest(const QString &) override { return {}; }
    void add(const QString &) override {}
};

// The user of the walk: waits for the suggestions, then ignores the word.
struct IgnoringUser final : ui::WindowRunner
{
    // Takes the place of a person at the modal windows of the walk. Any other window is answered
    // with Accepted straight away, so that it cannot hold up the run.
    int runModal(QWidget &window) override
    {
        if (auto *dialog = qobject_cast<frmSpellCheckWord *>(&window)) {
            // Loaded before the word is ignored, so that the cost of finding suggestions falls
            // inside the timed walk.
            dialog->LoadSuggestions();
            dialog->cmdIgnore_Click();
        }
        return QDialog::Accepted;
    }
    void showModeless(QWidget &) override {}
};

void fill(db::Connection &c, bool)
{
    // One transaction round all 5,000 inserts; otherwise each would be committed on its own, which
    // is far slower.
    db::Transaction tx(c);
    // The code stored beside each word comes from the same SoundexCode that lookups() applies to
    // the unknown words, so the two can be compared for equality.
    for (int n = 0; n < DictionaryWords; ++n)
        c.execute(QStringLiteral("INSERT INTO build_file.Dictionary (word, Soundex) VALUES (:w, :c)"),
                  {{":w", dictionaryWord(n)}, {":c", modSpellCheck::SoundexCode(dictionaryWord(n))}});
    tx.commit();
}

bench::Target *target(bool server)
{
    // Static, with a place for each backend, because the pointer given back is used after this
    // call and later benchmarks ask for the same targets.
    static std::unique_ptr<bench::Target> slot[2];
    return &bench::target(slot, server, QStringLiteral("spell.sqlite"), fill, "the dictionary");
}

// The words the walk looks up, and the codes of those it does not find.
struct Lookups
{
    std::vector<std::string> words;
    std::vector<std::string> codes;
};

// Cuts the text with the speller's own wordAt, so that the floors ask for words split by the
// program's rule. It runs before the timed loops, which leaves the splitting out of the floor's
// time.
Lookups lookups()
{
    Lookups l;
    const QString text = resultText();
    for (int p = 0; p < text.size();) {
        // A length of zero means that no word was found at this step; the walk still goes on from
        // w.next.
        const modSpellCheck::WordAt w = modSpellCheck::wordAt(text, p);
        if (w.length > 0) {
            const QString word = text.mid(w.start, w.length);
            l.words.push_back(word.toStdString());
            // No syllable of the dictionary starts with "z", so this prefix picks out just the
            // made-up words without a query.
            if (word.startsWith(QLatin1String("zqx")))
                l.codes.push_back(modSpellCheck::SoundexCode(word).toStdString());
        }
        p = w.next;
    }
    return l;
}

void sqliteFloor(benchmark::State &state, const db::Settings &settings)
{
    const Lookups l = lookups();
    sqlite3 *db = nullptr;
    sqlite3_open_v2(settings.path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *word = nullptr, *code = nullptr;
    // Raw SQL has to use the name the table has in the SQLite file, build_file__Dictionary, where
    // the layer's statements say build_file.Dictionary.
    sqlite3_prepare_v2(db, "SELECT 1 FROM build_file__Dictionary WHERE word = ? LIMIT 1", -1, &word, nullptr);
    sqlite3_prepare_v2(db, "SELECT word FROM build_file__Dictionary WHERE Soundex = ? ORDER BY WordID", -1, &code,
                       nullptr);
    if (!word || !code) {
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    for (auto _ : state) {
        int found = 0;
        std::vector<std::string> suggestions;
        for (const std::string &w : l.words) {
            // SQLITE_STATIC makes SQLite keep the pointer without copying the text. That holds
            // because l is const and outlives the loop.
            sqlite3_bind_text(word, 1, w.c_str(), int(w.size()), SQLITE_STATIC);
            found += sqlite3_step(word) == SQLITE_ROW;
            // A statement that has returned a row stays active, and SQLite refuses new bindings
            // until it is reset.
            sqlite3_reset(word);
        }
        for (const std::string &c : l.codes) {
            sqlite3_bind_text(code, 1, c.c_str(), int(c.size()), SQLITE_STATIC);
            // Each word is copied into a string at once, since the column's text is valid only
            // until the next step or reset.
            while (sqlite3_step(code) == SQLITE_ROW)
                suggestions.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(code, 0)));
            sqlite3_reset(code);
        }
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(suggestions);
    }
    sqlite3_finalize(word);
    sqlite3_finalize(code);
    sqlite3_close(db);
}

void postgresFloor(benchmark::State &state, const db::Settings &s)
{
    const Lookups l = lookups();
    const std::string conninfo = "host=" + s.host.toStdString() + " port=" + std::to_string(s.port)
                                 + " dbname=" + s.database.toStdString() + " user=" + s.user.toStdString();
    PGconn *conn = PQconnectdb(conninfo.c_str());
    // Both statements are prepared before the loop, so an iteration pays for execution and the
    // round trip to the server, not for parsing.
    PQclear(PQprepare(conn, "word", "SELECT 1 FROM build_file.Dictionary WHERE word = $1 LIMIT 1", 1, nullptr));
    PQclear(PQprepare(conn, "code", "SELECT word FROM build_file.Dictionary WHERE Soundex = $1 ORDER BY WordID", 1,
                      nullptr));
    for (auto _ : state) {
        int found = 0;
        std::vector<std::string> suggestions;
        for (const std::string &w : l.words) {
            const char *value = w.c_str();
            PGresult *res = PQexecPrepared(conn, "word", 1, &value, nullptr, nullptr, 0);
            // With LIMIT 1 the row count is 0 or 1, which gives the same tally as the SQLITE_ROW
            // test of the other floor.
            found += PQntuples(res);
            PQclear(res);
        }
        for (const std::string &c : l.codes) {
            const char *value = c.c_str();
            PGresult *res = PQexecPrepared(conn, "code", 1, &value, nullptr, nullptr, 0);
            for (int r = 0; r < PQntuples(res); ++r)
                suggestions.emplace_back(PQgetvalue(res, r, 0));
            PQclear(res);
        }
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(suggestions);
    }
    PQfinish(conn);
}

// Runs either the whole spell check window or only its look-ups, on the same target, so that the
// two times can be set side by side.
void spellCheckRun(benchmark::State &state, bool server, bool floor)
{
    bench::Target *t = target(server);
    if (!t->connection) {
        state.SkipWithError(t->failure.toStdString().c_str());
        return;
    }
    // The floors branch off before the QApplication check because they use no widgets and none of
    // the program's state.
    if (floor) {
        if (server)
            postgresFloor(state, t->settings);
        else
            sqliteFloor(state, t->settings);
        return;
    }
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        state.SkipWithError("the spell check benchmark needs a QApplication");
        return;
    }
    core::State &s = core::state();
    // The connection is only lent to the session: the target keeps ownership, and the pointer is
    // cleared again at the end.
    s.session.CurrentUser.SQLConnection = t->connection.get();
    NoEnglish english;
    spell::Speller *previousSpeller = spell::setSpeller(&english);
    IgnoringUser user;
    ui::WindowRunner *previousRunner = ui::setWindowRunner(&user);
    const QString text = resultText();
    for (auto _ : state) {
        // A new window for each iteration, so its construction, the filling of its text box and
        // its destruction are timed with the walk.
        frmSpellCheck window;
        window.txtText->setPlainText(text);
        window.CheckSpelling();
    }
    // The runner and the speller live on this function's stack, so the globals must go back to the
    // previous ones before it returns.
    ui::setWindowRunner(previousRunner);
    spell::setSpeller(previousSpeller);
    s.session.CurrentUser.SQLConnection = nullptr;
}

// Initialising this constant registers the four cases before main runs: SpellCheckRun/sqlite,
// SpellCheckRun/sqlite/floor, and the same pair for postgres.
[[maybe_unused]] const bool registered = [] {
    for (const bool server : {false, true})
        for (const bool floor : {false, true}) {
            const std::string name =
                QStringLiteral("SpellCheckRun/%1%2").arg(server ? "postgres" : "sqlite", floor ? "/floor" : "").toStdString();
            benchmark::RegisterBenchmark(name.c_str(), spellCheckRun, server, floor)->Unit(benchmark::kMillisecond);
        }
    return true;
}();

} // namespace
