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

// Fills a report and lays it out, in one pass: each band printed becomes a block of items
// (texts broken into lines, growing bands, sub-reports placed inside them), and the blocks
// are laid onto pages between the page header and footer. Queries run only while data is
// fetched, each inside a read-only scope, never while the progress dialog lets events in.
class Layout
{
public:
    Layout(const Report &report, db::Connection *db, Progress *progress);
    ~Layout();
    Document build(const db::Recordset *rows);

private:
    struct Table;
    struct Block;
    struct Context;
    class RowScope;

    std::shared_ptr<const Table> fetch(Context &context);
    std::shared_ptr<const Table> tableFrom(const db::Recordset &rows, const Template &definition) const;
    void checkFields(const Context &context) const;

    std::vector<Block> flow(Context &context, qreal width, bool withTitle);
    void emitLevel(Context &context, size_t level, int first, int last, qreal width,
                   const std::vector<std::shared_ptr<const Block>> &repeat, std::vector<Block> &out);
    std::optional<Block> renderBand(const Band &band, Context &context, const RowScope &scope, qreal width);
    std::vector<Block> runSubreport(const Element &embed, Context &parent, const RowScope &scope, qreal width);
    Document paginate(Context &context, std::optional<Block> title, std::vector<Block> &flow);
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
};

} // namespace report
