#include "platform/db/NameValues.h"

#include <QRegularExpression>

namespace db {

namespace {

// The statement with its quoted literals blanked, so nothing inside one is read as SQL.
QString unquoted(const QString &sql)
{
    QString out = sql;
    bool quoted = false;
    for (QChar &c : out) {
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            c = QLatin1Char(' ');
    }
    return out;
}

// A table as the statement names it (radiology.tbX, or radiology__tbX on the embedded file).
const Table *tableNamed(const Catalog &catalog, QString name)
{
    if (!name.contains(QLatin1Char('.')))
        name.replace(QStringLiteral("__"), QStringLiteral("."));
    return catalog.findTable(name);
}

// The items of the list that opens at `open` (a parenthesis), split at its commas outside
// parentheses; `end` is set past its closing parenthesis.
QStringList itemsAt(const QString &text, qsizetype open, qsizetype *end = nullptr)
{
    QStringList items;
    QString item;
    int depth = 0;
    for (qsizetype i = open; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('(') && depth++ == 0)
            continue;
        if (c == QLatin1Char(')') && --depth == 0) {
            items << item.trimmed();
            if (end)
                *end = i + 1;
            return items;
        }
        if (c == QLatin1Char(',') && depth == 1) {
            items << item.trimmed();
            item.clear();
        } else {
            item += c;
        }
    }
    return {};
}

void addParameters(const QString &expression, QStringList &out)
{
    static const QRegularExpression parameter(QStringLiteral(":[A-Za-z_]\\w*"));
    for (auto it = parameter.globalMatch(expression); it.hasNext();) {
        const QString p = it.next().captured(0);
        if (!out.contains(p))
            out << p;
    }
}

bool isNameColumn(const Table *table, const QString &column)
{
    const Column *c = table ? table->column(column) : nullptr;
    return c && c->isName;
}

} // namespace

QStringList nameParameters(const Catalog &catalog, const QString &sql)
{
    const QString text = unquoted(sql);
    QStringList out;

    if (!catalog.hasNameColumns())
        return out;

    // INSERT INTO table (columns) VALUES (values): the values of its name columns, by place.
    static const QRegularExpression insert(QStringLiteral("\\bINSERT\\s+INTO\\s+([\\w.]+)\\s*(?=\\()"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression values(QStringLiteral("^\\s*VALUES\\s*(?=\\()"), QRegularExpression::CaseInsensitiveOption);
    for (auto it = insert.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const Table *table = tableNamed(catalog, m.captured(1));
        qsizetype end = 0;
        const QStringList columns = itemsAt(text, m.capturedEnd(), &end);
        const QRegularExpressionMatch v = values.match(text.mid(end));
        if (!table || columns.isEmpty() || !v.hasMatch())
            continue;
        const QStringList given = itemsAt(text, end + v.capturedEnd());
        for (qsizetype i = 0; i < columns.size() && i < given.size(); ++i)
            if (isNameColumn(table, columns[i]))
                addParameters(given[i], out);
    }

    // column = :value, column <> :value, either way round, a column or a value inside a function
    // (LOWER, UPPER, TRIM): an assignment of an UPDATE or a comparison.
    static const QRegularExpression columnFirst(
        QStringLiteral("(?:\\b\\w+\\s*\\(\\s*)?(?:\\b\\w+\\.)?\\b([A-Za-z_]\\w*)\\s*\\)?\\s*(?:=|<>|!=)\\s*(?:\\w+\\s*\\(\\s*)?(:[A-Za-z_]\\w*)"));
    static const QRegularExpression valueFirst(
        QStringLiteral("(?:\\b\\w+\\s*\\(\\s*)?(:[A-Za-z_]\\w*)\\s*\\)?\\s*(?:=|<>|!=)\\s*(?:\\w+\\s*\\(\\s*)?(?:\\b\\w+\\.)?\\b([A-Za-z_]\\w*)"));
    for (auto it = columnFirst.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (catalog.isNameColumn(m.captured(1)))
            addParameters(m.captured(2), out);
    }
    for (auto it = valueFirst.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (catalog.isNameColumn(m.captured(2)))
            addParameters(m.captured(1), out);
    }
    return out;
}

std::vector<int> nameColumns(const Catalog &catalog, const QStringList &columns)
{
    std::vector<int> out;
    for (int i = 0; i < columns.size(); ++i)
        if (catalog.holdsName(columns[i]))
            out.push_back(i);
    return out;
}

} // namespace db
