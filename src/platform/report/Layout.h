#pragma once
#include "platform/report/Document.h"
#include "platform/report/TextMetrics.h"

#include <QDateTime>
#include <QHash>
#include <memory>
#include <optional>
#include <vector>

namespace db {
class Connection;
class Recordset;
}

namespace report {

class Progress;
class Report;

// Fills a report and lays it out: each band printed becomes a block of items (texts broken into
// lines, growing bands, sub-reports placed inside them), and the blocks are laid onto pages
// between the page header and footer as the pages ask for them, so a preview can show its first
// page before the rest is laid out. Queries run only while data is fetched, each inside a
// read-only scope, never while the progress dialog lets events in.
class Layout
{
public:
    Layout(const Report &report, db::Connection *db, Progress *progress);
    ~Layout();
    // The whole document at once.
    Document build(const db::Recordset *rows);

    // The same a few pages at a time: start() reads the data (`rows`, or the template's own);
    // layOut() lays out pages until the document holds `pages` of them or the report has ended,
    // and tells whether it has. The page count is filled in once it has ended.
    void start(const db::Recordset *rows);
    bool layOut(size_t pages);
    const Document &document() const;
    // The progress that hears (and may stop) the next layOut(); none when null.
    void setProgress(Progress *progress) { m_progress = progress; }

private:
    struct Table;
    struct Block;
    struct Context;
    struct Cursor;
    struct Pager;
    class RowScope;

    std::shared_ptr<const Table> fetch(Context &context);
    std::shared_ptr<const Table> tableFrom(const db::Recordset &rows, const Template &definition) const;
    void checkFields(const Context &context) const;

    std::vector<Block> flow(Context &context, qreal width, bool withTitle);
    Cursor cursor(Context &context, qreal width);
    void openLevel(Cursor &c, int first, int last, std::vector<std::shared_ptr<const Block>> repeat);
    std::optional<Block> next(Cursor &c);
    // The line cut to end in an ellipsis within the width: always when `more` follows it,
    // else only when it is wider.
    QString elided(const FontSpec &font, QString line, qreal width, bool more);
    std::optional<Block> renderBand(const Band &band, Context &context, const RowScope &scope, qreal width);
    std::vector<Block> runSubreport(const Element &embed, Context &parent, const RowScope &scope, qreal width);

    Block *ahead(size_t k);
    void place(Block &b, qreal top, qreal from = 0, qreal to = 1e12);
    void startPage(int row, const std::vector<std::shared_ptr<const Block>> &repeat);
    void finishPage();
    qreal footerTop() const;
    qreal bodyBottom() const;
    void advance(int done, int total, const char *stage = "Preparing the report...");

    const Report &m_report;
    db::Connection *m_db;
    Progress *m_progress;
    TextMetrics m_metrics;
    QDateTime m_now;
    int m_rowsDone = 0;
    int m_rowsTotal = 0;
    QHash<QString, std::shared_ptr<const Table>> m_subreportData;
    QHash<QString, bool> m_checkedSubreports;
    std::unique_ptr<Pager> m_pager;
};

} // namespace report
