#include "platform/report/Report.h"
#include "platform/report/Template.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <mutex>
#include <random>
#include <thread>

// Templates are written on site, so the reader, the expression parser and the layout take
// whatever a text editor can produce. These tests mutate good templates and expressions at
// random for a short while and ask that each ends in a template or a report::Error: never a
// crash, another exception or a hang.
//
//   IMAGING_FUZZ_SECONDS  how long each loop runs (3 by default; 600 for a long run)
//   IMAGING_FUZZ_SEED     the first seed (1 by default, so a run in CI is the same each time)
//
// An input that fails is written to the build folder as fuzz-failure.txt, the slowest one as
// fuzz-slowest.txt. One that runs longer than HangSeconds ends the program with its input
// written, since a hang cannot be stopped.

namespace {

constexpr int HangSeconds = 10;

int envNumber(const char *name, int fallback)
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok && v > 0 ? v : fallback;
}

QString failurePath()
{
    return QStringLiteral(TEST_BINARY_DIR "/fuzz-failure.txt");
}

void keep(const QString &input)
{
    QFile file(failurePath());
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(input.toUtf8());
}

// Ends the program when one input runs too long, keeping that input.
class Watchdog
{
public:
    Watchdog()
        : m_thread([this] { watch(); })
    {
    }
    ~Watchdog()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    void start(const QString *input)
    {
        const std::lock_guard lock(m_mutex);
        m_input = input;
        m_started = std::chrono::steady_clock::now();
    }

private:
    void watch()
    {
        std::unique_lock lock(m_mutex);
        while (!m_stop) {
            m_wake.wait_for(lock, std::chrono::milliseconds(500));
            if (m_input && std::chrono::steady_clock::now() - m_started > std::chrono::seconds(HangSeconds)) {
                keep(*m_input);
                std::fprintf(stderr, "an input ran longer than %d s; it is in %s\n", HangSeconds,
                             qPrintable(failurePath()));
                std::abort();
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    const QString *m_input = nullptr;
    std::chrono::steady_clock::time_point m_started;
    std::thread m_thread;
};

// Pieces that reach the reader's and the parser's corners: nesting, numbers at their limits,
// sizes beyond a page, XML that breaks off.
const char *const Tokens[] = {
    "(", ")", "((((((((((", "))))))))))", "{", "}", "{{", "}}", "'", "''", "\"", "[", "]", "+1", "-", "--", "*",
    "/0", "&", "&amp;", "&gt;", "&lt;", "not ", " and ", " or ", "=", "<>", "9223372036854775807",
    "-9223372036854775808", "99999999999999999999", "1e308", "0.0000001", "sum(", "count()", "avg(", "min(", "iif(",
    "upper(", "isnull(", "#page", "#pages", "#row", "#now", "?@FirstDay", "?Hospital", "@Net", "[Patient Name]",
    "height=\"99999999999999999999mm\"", "height=\"0\"", "y=\"9999mm\"", "size=\"0\"", "size=\"9999\"",
    "width=\"0\"", "grow=\"true\"", "wrap=\"false\"", "newPage=\"true\"", "repeatHeader=\"true\"",
    "<group by=\"Section\">", "</group>", "<detail>", "</detail>", "<text>", "</text>", "<header>", "</header>",
    "<!--", "-->", "<![CDATA[", "]]>", "<?xml", "\n", "\t", " ", "\xc3\xa9", "\xe2\x80\xae", "\xf0\x9f\x98\x80",
    "<embed subreport=\"Sub\"/>", "<subreport name=\"Sub\"><detail><text>{x}</text></detail></subreport>",
};

const char *const SeedTemplate = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<report page="A6" margins="10mm" size="9" title="Fuzz">
  <parameters>
    <parameter name="Hospital" default="General"/>
    <parameter name="@FirstDay" kind="date" default="01/31/2024"/>
    <parameter name="Count" kind="number" default="3"/>
    <parameter name="Fee" kind="money" default="12.50"/>
  </parameters>
  <formulas><formula name="TITLE"/><formula name="Net">?Fee * ?Count - 1</formula></formulas>
  <title height="12mm"><text align="center" bold="true" size="12">{?Hospital} {#title}</text></title>
  <pageHeader height="6mm"><text>{?@FirstDay:mmmm d, yyyy} page {#page} of {#pages}</text></pageHeader>
  <columnHeader height="6mm"><text width="30mm" bold="true">Date</text><line y1="5.5mm"/></columnHeader>
  <detail height="10mm">
    <text height="5mm" grow="true">{iif(?Count &gt; 2, upper('many ' &amp; ?Hospital), 'few')} {@Net:#,##0.00}</text>
    <text y="5mm" x="40mm" width="20mm" align="right">{(?Count + 1) * 2 - -3:0000}</text>
    <box x="1mm" y="1mm" width="5mm" height="3mm" border="0.5" fill="#eeeeee"/>
  </detail>
  <summary height="8mm"><text visible="not isnull(?Hospital)">{count()} {sum(?Fee)} {?@FirstDay + 30:mm/dd/yyyy}</text></summary>
  <pageFooter height="6mm"><text align="right">Page {#page}</text></pageFooter>
</report>
)xml";

const char *const SeedExpressions[] = {
    "Amount + Discount * 2",
    "iif(Qty > 2 and not isnull(Name), upper(trim(Name)) & '-' & [Patient Name], 'few')",
    "((Amount - 1) / (Qty + 0.5)) >= 3 or ?@FirstDay + 1 = '02/01/2024'",
    "sum(Amount) + count() * avg(Qty) - min(Qty) + max(Amount)",
    "9223372036854775807 + Qty",
    "-(-(-Qty)) * 'x'",
    "#page & #pages & #title & @Net & ?Hospital",
};

// The fields every expression may name, with a value of each kind.
class AnyScope final : public report::Scope
{
public:
    QVariant field(const QString &key) const override
    {
        switch (qHash(key) % 4) {
        case 0: return qint64(4611686018427387904LL);
        case 1: return QStringLiteral("dela Cruz");
        case 2: return QVariant();
        default: return 2.5;
        }
    }
    QVariant parameter(const QString &) const override { return QDate(2024, 1, 31); }
    QVariant formula(const QString &) const override { return qint64(-9223372036854775807LL); }
    QVariant special(const QString &) const override { return QStringLiteral("1"); }
    QVariant aggregate(const report::ExprNode &, const report::Expression &) const override { return qint64(7); }
};

class Mutator
{
public:
    explicit Mutator(unsigned seed) : m_random(seed) {}

    QString mutate(QString text, const std::vector<QString> &others)
    {
        const int rounds = 1 + pick(4);
        for (int r = 0; r < rounds; ++r) {
            const qsizetype at = text.isEmpty() ? 0 : pick(int(text.size()) + 1);
            const qsizetype span = text.isEmpty() ? 0 : std::min<qsizetype>(text.size() - std::min(at, text.size()), 1 + pick(40));
            switch (pick(7)) {
            case 0:   // one character changed
                if (at < text.size())
                    text[at] = QChar(char16_t(pick(2) ? 32 + pick(95) : pick(0x3000)));
                break;
            case 1:
                text.insert(at, QString::fromUtf8(Tokens[pick(int(std::size(Tokens)))]));
                break;
            case 2:
                text.remove(at, span);
                break;
            case 3:   // a piece repeated, which nests or lengthens what it holds
                text.insert(at, text.mid(at, span).repeated(1 + pick(pick(8) == 0 ? 3000 : 20)));
                break;
            case 4: {
                const QString &other = others[size_t(pick(int(others.size())))];
                const qsizetype from = other.isEmpty() ? 0 : pick(int(other.size()));
                text.insert(at, other.mid(from, 1 + pick(200)));
                break;
            }
            case 5:   // a token many times over
                text.insert(at, QString::fromUtf8(Tokens[pick(int(std::size(Tokens)))]).repeated(1 + pick(5000)));
                break;
            default:
                text.truncate(at);
                break;
            }
        }
        return text;
    }

private:
    int pick(int below) { return below <= 0 ? 0 : std::uniform_int_distribution<int>(0, below - 1)(m_random); }

    std::mt19937 m_random;
};

std::vector<QString> seedTemplates()
{
    std::vector<QString> seeds{QString::fromUtf8(SeedTemplate)};
    const QDir folder(QStringLiteral(TEST_SOURCE_DIR "/tests/platform/report/templates"));
    for (const QString &name : folder.entryList({QStringLiteral("*.rpt")})) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            seeds.push_back(QString::fromUtf8(file.readAll()));
    }
    return seeds;
}

// Runs `attempt` on mutations of the seeds for the set time.
template <typename Attempt>
void fuzz(const std::vector<QString> &seeds, Attempt attempt)
{
    const int seconds = envNumber("IMAGING_FUZZ_SECONDS", 3);
    const unsigned seed = unsigned(envNumber("IMAGING_FUZZ_SEED", 1));
    Mutator mutator(seed);
    Watchdog watchdog;
    QElapsedTimer clock;
    clock.start();
    qint64 inputs = 0, slowest = 0;
    QString slowestInput;
    while (clock.elapsed() < qint64(seconds) * 1000) {
        const QString input = mutator.mutate(seeds[size_t(inputs % qint64(seeds.size()))], seeds);
        watchdog.start(&input);
        QElapsedTimer one;
        one.start();
        try {
            attempt(input);
        } catch (const report::Error &) {
            // A fault named in the template's words is the answer to a broken template.
        } catch (const std::exception &e) {
            keep(input);
            FAIL() << "input " << inputs << " (seed " << seed << ") threw " << e.what() << "; it is in "
                   << failurePath().toStdString();
        }
        watchdog.start(nullptr);
        if (one.elapsed() > slowest) {
            slowest = one.elapsed();
            slowestInput = input;
        }
        ++inputs;
    }
    QFile kept(QStringLiteral(TEST_BINARY_DIR "/fuzz-slowest.txt"));
    if (kept.open(QIODevice::WriteOnly | QIODevice::Truncate))
        kept.write(slowestInput.toUtf8());
    std::printf("%lld inputs in %d s from seed %u, the slowest %lld ms\n", inputs, seconds, seed, slowest);
}

TEST(ReportFuzz, MutatedTemplatesEndInATemplateOrAFault)
{
    const std::vector<QString> seeds = seedTemplates();
    fuzz(seeds, [](const QString &xml) {
        const auto definition = report::Template::parse(xml, QStringLiteral("Fuzz.rpt"));
        // Without a connection a template with data stops at its query; one without is laid out.
        const report::Report report(definition);
        report.run();
    });
}

TEST(ReportFuzz, MutatedExpressionsEndInAValueOrAFault)
{
    std::vector<QString> seeds;
    for (const char *e : SeedExpressions)
        seeds.push_back(QString::fromUtf8(e));
    const AnyScope scope;
    fuzz(seeds, [&](const QString &text) {
        const auto e = report::Expression::parse(text, QStringLiteral("Fuzz.rpt"), report::Place{1, 1, {}});
        e.evaluate(scope);
    });
}

} // namespace
