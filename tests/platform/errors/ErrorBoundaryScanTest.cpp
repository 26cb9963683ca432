// Every place of the program that tells the user of a failure passes the error boundary
// (errors::report, errors::reportSave, errors::logged): the box never shows a database
// statement or the driver's words, and the diagnostic log gets the failure's one line. The
// places are found in the program's source: every catch of a failure, and every function that is
// handed a caught failure, is read; a place added tomorrow is read with them.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

const QString Root = QStringLiteral(TEST_SOURCE_DIR "/src/");

// The source with its comments removed and the contents of its string and character literals
// blanked, so a word inside a text or a comment is never taken for code. Offsets are kept.
QString codeOnly(const QString &source)
{
    QString out = source;
    const qsizetype n = source.size();
    qsizetype i = 0;
    const auto blank = [&](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to && k < n; ++k)
            if (out[k] != u'\n')
                out[k] = u' ';
    };
    while (i < n) {
        const QChar c = source[i];
        const QChar next = i + 1 < n ? source[i + 1] : QChar();
        if (c == u'/' && next == u'/') {
            const qsizetype end = source.indexOf(u'\n', i);
            blank(i, end < 0 ? n : end);
            i = end < 0 ? n : end;
        } else if (c == u'/' && next == u'*') {
            const qsizetype end = source.indexOf(QLatin1String("*/"), i + 2);
            blank(i, end < 0 ? n : end + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == u'R' && next == u'"' && (i == 0 || !source[i - 1].isLetterOrNumber())) {
            const qsizetype open = source.indexOf(u'(', i + 2);
            const QString close = u')' + source.mid(i + 2, open - i - 2) + u'"';
            const qsizetype end = source.indexOf(close, open);
            blank(open + 1, end < 0 ? n : end);
            i = end < 0 ? n : end + close.size();
        } else if (c == u'"' || (c == u'\'' && !(i > 0 && source[i - 1].isLetterOrNumber()))) {
            qsizetype k = i + 1;
            while (k < n && source[k] != c && source[k] != u'\n')
                k += source[k] == u'\\' ? 2 : 1;
            blank(i + 1, k);
            i = k + 1;
        } else {
            ++i;
        }
    }
    return out;
}

// The end of the block whose opening brace is at `open`.
qsizetype blockEnd(const QString &code, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < code.size(); ++i) {
        if (code[i] == u'{')
            ++depth;
        else if (code[i] == u'}' && --depth == 0)
            return i;
    }
    return code.size();
}

// A block that holds a caught failure: a catch's body, or a function handed the failure.
struct Holder
{
    QString where;      // file and line
    QString function;   // the function's name, for a function handed a failure
    QString variable;   // the failure's name; empty for catch (...)
    QString body;
};

const QString FailureTypes = QStringLiteral(R"((?:std::exception|std::runtime_error|db::Error))");

std::vector<Holder> holders(const QString &file, const QString &code)
{
    std::vector<Holder> found;
    const auto lineOf = [&](qsizetype at) { return file + u':' + QString::number(code.left(at).count(u'\n') + 1); };
    static const QRegularExpression caught(
        QStringLiteral(R"(\bcatch\s*\(\s*(?:(?:const\s+)?%1\s*&\s*(\w*)|\.\.\.)\s*\)\s*\{)").arg(FailureTypes));
    for (auto it = caught.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        const qsizetype open = m.capturedEnd() - 1;
        found.push_back({lineOf(m.capturedStart()), {}, m.captured(1), code.mid(open, blockEnd(code, open) - open + 1)});
    }
    static const QRegularExpression handed(
        QStringLiteral(R"(\b(\w+)\s*\(([^;{}()]*\bconst\s+%1\s*&\s*(\w+)[^;{}()]*)\)\s*(?:const\s*)?\{)").arg(FailureTypes));
    for (auto it = handed.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(1) == QLatin1String("catch"))
            continue;
        const qsizetype open = m.capturedEnd() - 1;
        found.push_back({lineOf(m.capturedStart()), m.captured(1), m.captured(3),
                         code.mid(open, blockEnd(code, open) - open + 1)});
    }
    return found;
}

// The names of the file's functions that show a message box, and msgBox and core::ask
// themselves: a block that calls one of them tells the user something.
QSet<QString> boxShowers(const QString &code)
{
    QSet<QString> names{QStringLiteral("msgBox"), QStringLiteral("ask")};
    static const QRegularExpression definition(QStringLiteral(R"(\b(\w+)\s*\([^;{}()]*(?:\([^;{}()]*\)[^;{}()]*)*\)\s*(?:const\s*)?\{)"));
    static const QSet<QString> keywords{"if", "for", "while", "switch", "catch", "return"};
    // Twice, so a function that calls another that shows a box is found too.
    for (int round = 0; round < 2; ++round) {
        QStringList alternatives(names.begin(), names.end());
        const QRegularExpression shows(QStringLiteral(R"(\b(?:%1)\s*\()").arg(alternatives.join(u'|')));
        for (auto it = definition.globalMatch(code); it.hasNext();) {
            const auto m = it.next();
            if (keywords.contains(m.captured(1)))
                continue;
            const qsizetype open = m.capturedEnd() - 1;
            if (shows.match(code.mid(open, blockEnd(code, open) - open + 1)).hasMatch())
                names << m.captured(1);
        }
    }
    return names;
}

const QStringList BoundaryCalls{QStringLiteral("errors::logged("), QStringLiteral("errors::report("),
                                QStringLiteral("errors::reportSave("), QStringLiteral("errors::logIgnored(")};

// What is wrong with one block that holds a failure; empty when nothing is.
QString fault(const Holder &h, const QSet<QString> &showers, const QSet<QString> &handedNames)
{
    QStringList alternatives(showers.begin(), showers.end());
    // A function that shows a box is itself read as a holder when it is handed the failure.
    if (!h.function.isEmpty())
        alternatives.removeAll(h.function);
    const QRegularExpression shows(QStringLiteral(R"(\b(?:%1)\s*\()").arg(alternatives.join(u'|')));
    if (!shows.match(h.body).hasMatch())
        return {};
    if (!h.variable.isEmpty()) {
        const QString v = QRegularExpression::escape(h.variable);
        const QRegularExpression ownText(
            QStringLiteral(R"(\b%1\s*(?:\.|->)\s*(?:what|message|statement|driverText)\s*\(|\bdescription\s*\(\s*%1\s*\))").arg(v));
        if (const auto m = ownText.match(h.body); m.hasMatch())
            return QStringLiteral("shows the failure's own text (%1) instead of the boundary's words").arg(m.captured());
    }
    int logging = 0;
    for (const QString &call : BoundaryCalls)
        logging += int(h.body.count(call));
    // Handed on to a function that holds it in turn (and is read for itself).
    if (!h.variable.isEmpty())
        for (const QString &name : handedNames)
            if (QRegularExpression(QStringLiteral(R"(\b%1\s*\([^;]*\b%2\b)").arg(name, QRegularExpression::escape(h.variable)))
                    .match(h.body)
                    .hasMatch())
                ++logging;
    if (logging == 0)
        return QStringLiteral("shows a message without writing the failure to the diagnostic log");
    if (h.body.contains(QLatin1String("errors::logIgnored(")) && logging > 1)
        return QStringLiteral("writes the failure to the diagnostic log twice");
    return {};
}

QStringList faultsIn(const QString &file, const QString &source)
{
    const QString code = codeOnly(source);
    const std::vector<Holder> found = holders(file, code);
    QSet<QString> handedNames;
    for (const Holder &h : found)
        if (!h.function.isEmpty())
            handedNames << h.function;
    const QSet<QString> showers = boxShowers(code);
    QStringList faults;
    for (const Holder &h : found)
        if (const QString f = fault(h, showers, handedNames); !f.isEmpty())
            faults << h.where + (h.function.isEmpty() ? QString() : QLatin1String(" (") + h.function + u')') + QLatin1String(": ") + f;
    return faults;
}

} // namespace

// The reading itself, on small sources: each way past the boundary is found, and each way
// through it is not.
TEST(ErrorBoundaryScan, TheReadingFindsEachWayPastTheBoundary)
{
    struct Case
    {
        const char *name;
        const char *source;
        bool faulty;
    };
    const Case cases[] = {
        {"the text of what()", "void f() { try { g(); } catch (const std::exception &e) { ui::msgBox(QString::fromUtf8(e.what())); } }", true},
        {"a database error's message", "void f() { try { g(); } catch (const db::Error &err) { core::ask(err.message(), core::Ok); } }", true},
        {"the description without a log line", "void f() { try { g(); } catch (const std::exception &e) { ui::msgBox(errors::description(e)); } }", true},
        {"a fixed text, nothing logged", "void f() { try { g(); } catch (const std::exception &) { ui::msgBox(\"Not saved.\"); } }", true},
        {"catch (...) with a box and no log", "void f() { try { g(); } catch (...) { ui::msgBox(\"Failed.\"); } }", true},
        {"logged twice", "void f() { try { g(); } catch (const std::exception &e) { errors::logIgnored(\"x\", e); ui::msgBox(errors::logged(this, e)); } }", true},
        {"a helper of the file that shows the text",
         "void tell(const QString &t) { ui::msgBox(t); }\n"
         "void f() { try { g(); } catch (const std::exception &e) { tell(QString::fromStdString(e.what())); } }", true},
        {"a helper handed the failure, which shows it",
         "void sayFailure(const std::exception &e) { ui::msgBox(errors::description(e)); }\n"
         "void f() { try { g(); } catch (const std::exception &e) { sayFailure(e); } }", true},
        {"logged words", "void f() { try { g(); } catch (const std::exception &e) { ui::msgBox(\"Edit: \" + errors::logged(this, e)); } }", false},
        {"the boundary's report", "void f() { try { g(); } catch (const db::Error &e) { errors::report(this, e); } }", false},
        {"a save's words", "void f() { try { g(); } catch (const std::exception &e) { errors::reportSave(this, e, NotSaved); } }", false},
        {"a fixed text, logged", "void f() { try { g(); } catch (const std::exception &e) { errors::logged(this, e); ui::msgBox(\"Not saved.\"); } }", false},
        {"a helper handed the failure, through the boundary",
         "void sayFailure(const std::exception &e) { ui::msgBox(errors::logged(QString(), e)); }\n"
         "void f() { try { g(); } catch (const std::exception &e) { sayFailure(e); } }", false},
        {"a rethrow with the message", "void f() { try { g(); } catch (const db::Error &e) { throw Other(e.message()); } }", false},
        {"words in a comment and a text", "void f() { try { g(); } catch (const std::exception &e) { // e.what()\n"
                                           "errors::report(this, e); log(\"e.what() msgBox(\"); } }", false},
        {"a refusal is no failure", "void f() { try { g(); } catch (const linemoves::Refused &r) { ui::msgBox(r.message()); } }", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(!faultsIn(QStringLiteral("t.cpp"), QString::fromUtf8(c.source)).isEmpty(), c.faulty) << c.name;
}

// Every catch of a failure in the program, and every function handed one, that tells the user
// passes the boundary: no statement nor driver's words in a box, one line in the log.
TEST(ErrorBoundaryScan, EveryFailureTheProgramShowsPassesTheBoundary)
{
    QStringList faults;
    int files = 0;
    for (QDirIterator it(Root, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        const QString relative = path.mid(Root.size());
        ++files;
        // The boundary itself.
        if (relative.startsWith(QLatin1String("platform/errors/")))
            continue;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        faults << faultsIn(relative, QString::fromUtf8(file.readAll()));
    }
    EXPECT_GT(files, 100) << "the program's source was not found under " << Root.toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}
