#include "database/schema/RequestSections.h"
#include "support/SourceLiterals.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <map>

// The states of the lines have one writer (database/LineMoves.cpp). This reads the program's own
// SQL, every statement text of its source (the registered procedures are the program's code too),
// and finds each UPDATE that writes a state column of a line: a request table's result state,
// cancel mark or exam times, a result table's release mark, a ward line's record state or taking
// up, a booking's state. A statement outside the owner that writes one fails here, so a path added
// later cannot write a line's state past the table of moves. An assessment line's state is
// written there too.
namespace {

// One UPDATE found: the table as written, the columns its SET assigns (a column assigned to
// itself only holds the row, and writes nothing) and the bare names among the texts that follow
// it, which fill in a table or column named at run time (".arg(table, QStringLiteral("ExamStart"))").
struct Update
{
    QString table;
    QStringList columns;
    QStringList names;
};

QString lastPart(const QString &name)
{
    QString n = name.trimmed();
    n.remove(u'"');
    n.remove(u'[');
    n.remove(u']');
    return n.section(u'.', -1);
}

// The UPDATEs that begin in the first `within` characters of the text.
std::vector<Update> updatesIn(const QString &sql, qsizetype within)
{
    std::vector<Update> found;
    static const QRegularExpression update(
        QStringLiteral("\\bUPDATE\\s+([\\w.%\"\\[\\]]+)\\s+(?:\\w+\\s+)?SET\\s"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression ends(QStringLiteral("^\\s*(WHERE|FROM|RETURNING|UPDATE|INSERT|DELETE|SELECT)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    for (auto it = update.globalMatch(sql); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedStart() >= within)
            break;
        // The SET list: up to its WHERE (or the next statement) outside parentheses.
        QStringList assignments;
        QString current;
        int depth = 0;
        for (qsizetype i = m.capturedEnd(); i < sql.size(); ++i) {
            const QChar ch = sql[i];
            if (depth == 0 && (i == m.capturedEnd() || !sql[i - 1].isLetterOrNumber())
                && ends.match(QStringView(sql).mid(i, 12)).hasMatch())
                break;
            if (ch == u';' && depth == 0)
                break;
            if (ch == u'(')
                ++depth;
            if (ch == u')')
                --depth;
            if (ch == u',' && depth == 0) {
                assignments << current;
                current.clear();
                continue;
            }
            current += ch;
        }
        assignments << current;
        Update u{lastPart(m.captured(1)), {}, {}};
        for (const QString &a : assignments) {
            const qsizetype eq = a.indexOf(u'=');
            if (eq < 0)
                continue;
            const QString column = lastPart(a.left(eq));
            if (column.compare(a.mid(eq + 1).trimmed(), Qt::CaseInsensitive) != 0)
                u.columns << column;
        }
        found.push_back(u);
    }
    return found;
}

// The UPDATEs of a source's texts.
std::vector<Update> updates(const QStringList &texts)
{
    std::vector<Update> found;
    static const QRegularExpression bare(QStringLiteral("^\\w+$"));
    for (qsizetype k = 0; k < texts.size(); ++k) {
        if (!texts[k].contains(QLatin1String("UPDATE"), Qt::CaseInsensitive))
            continue;
        // The statement may go on in the texts that follow it.
        const QString sql = texts.mid(k, 6).join(u' ');
        for (Update u : updatesIn(sql, texts[k].size())) {
            for (qsizetype j = k + 1; j < std::min<qsizetype>(k + 5, texts.size()); ++j)
                if (bare.match(texts[j]).hasMatch())
                    u.names << texts[j];
            found.push_back(u);
        }
    }
    return found;
}

// The state columns of each table that holds a line's state, by the table's name in lower case.
std::map<QString, QSet<QString>> stateColumns()
{
    std::map<QString, QSet<QString>> columns;
    for (const schema::RequestSection &s : schema::requestSections) {
        columns[QString::fromLatin1(s.table).toLower()] +=
            QSet<QString>{QStringLiteral("status"), QString::fromLatin1(s.cancelMark).toLower(),
                          QStringLiteral("examstart"), QStringLiteral("examend")};
        columns[QString::fromLatin1(s.resultTable).toLower()] += QStringLiteral("isreleased");
    }
    columns[QStringLiteral("tbnursecommunicationfile")] = {QStringLiteral("recordstatus"), QStringLiteral("processdate")};
    columns[QStringLiteral("tbnurselogbook")] = {QStringLiteral("recordstatus")};
    columns[QStringLiteral("tbradioschedule")] = {QStringLiteral("status")};
    columns[QStringLiteral("tbcashassessment")] = {QStringLiteral("status"), QStringLiteral("recordstatus")};
    return columns;
}

// The state columns an UPDATE writes. A table named at run time ("%1") may be any of them; a
// column named at run time counts as written on a state table, and elsewhere when a state
// column's bare name fills it in.
QStringList stateWrites(const Update &u, const std::map<QString, QSet<QString>> &states)
{
    const bool anyTable = u.table.contains(u'%');
    QSet<QString> watched;
    if (anyTable) {
        for (const auto &[table, columns] : states)
            watched += columns;
    } else if (const auto it = states.find(u.table.toLower()); it != states.end()) {
        watched = it->second;
    } else {
        return {};
    }
    QStringList written;
    for (const QString &column : u.columns) {
        if (!column.contains(u'%')) {
            if (watched.contains(column.toLower()))
                written << column;
        } else if (!anyTable) {
            written << column;
        } else {
            for (const QString &name : u.names)
                if (watched.contains(name.toLower()))
                    written << name;
        }
    }
    return written;
}

QString readSource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

const QString Root = QStringLiteral(TEST_SOURCE_DIR "/src/");
const QString Owner = QStringLiteral("database/LineMoves.cpp");

} // namespace

// The reading finds writes where they are: the owner's own statements write every kind of state.
TEST(StateWriters, TheReadingFindsTheOwnersWritesOfEveryState)
{
    const auto states = stateColumns();
    const QString owner = readSource(Root + Owner);
    ASSERT_FALSE(owner.isEmpty());
    QSet<QString> written;
    for (const Update &u : updates(sourceLiterals(owner)))
        for (const QString &column : stateWrites(u, states))
            written << u.table.toLower() + u'.' + column.toLower();
    for (const char *expected : {"%1.status", "%1.isreleased", "tbnursecommunicationfile.recordstatus",
                                 "tbnursecommunicationfile.processdate", "tbnurselogbook.recordstatus",
                                 "tbradioschedule.status", "tbcashassessment.recordstatus", "tbcashassessment.status"})
        EXPECT_TRUE(written.contains(QLatin1String(expected))) << expected;
    // A statement split over several texts, one that holds its row without writing, one whose
    // table and column are named at run time, and one of a table that holds no state.
    const std::vector<Update> found = updates(sourceLiterals(QStringLiteral(
        "c.execute(QStringLiteral(\"UPDATE radiology.tbXRRequest SET RefNum = :ref, \")\n"
        "  + QStringLiteral(\"swfin = 'C' WHERE RequestNum = :r\")); // UPDATE x SET Status = 'C'\n"
        "c.execute(\"UPDATE radiology.tbXRRequest SET Status = Status WHERE RequestNum = :r\");\n"
        "c.execute(QStringLiteral(\"UPDATE %1 SET %2 = :now WHERE RequestNum = :r\").arg(t, QStringLiteral(\"ExamStart\")));\n"
        "c.execute(\"UPDATE radiology.tbRadManualBill SET Status = 'D' WHERE ID = :id\");")));
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(stateWrites(found[0], states), QStringList{"swfin"});
    EXPECT_TRUE(stateWrites(found[1], states).isEmpty());
    EXPECT_EQ(stateWrites(found[2], states), QStringList{"ExamStart"});
    EXPECT_TRUE(stateWrites(found[3], states).isEmpty());
}

// No statement of the program outside the owner writes a line's state. The demo's rows are the
// fresh database as it is made, not a move; the platform layer knows none of the program's tables
// and writes only the columns its callers name.
TEST(StateWriters, NoStatementOutsideTheOwnerWritesALinesState)
{
    const auto states = stateColumns();
    QStringList outside;
    int files = 0;
    for (QDirIterator it(Root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        const QString relative = path.mid(Root.size());
        ++files;
        if (relative == Owner || relative.startsWith(QLatin1String("database/demo/"))
            || relative.startsWith(QLatin1String("platform/")))
            continue;
        for (const Update &u : updates(sourceLiterals(readSource(path)))) {
            const QStringList written = stateWrites(u, states);
            if (!written.isEmpty())
                outside << QStringLiteral("%1: UPDATE %2 SET %3").arg(relative, u.table, written.join(QStringLiteral(", ")));
        }
    }
    EXPECT_GT(files, 100) << "the program's source was not found under " << Root.toStdString();
    EXPECT_TRUE(outside.isEmpty()) << outside.join(u'\n').toStdString();
}
