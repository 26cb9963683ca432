#pragma once
#include "platform/report/Document.h"
#include "platform/report/Template.h"

#include <QHash>
#include <QVariant>
#include <exception>
#include <memory>
#include <vector>

namespace db {
class Connection;
class Recordset;
}

namespace report {

class Layout;
class PagedRun;
class Progress;

// A template opened for one run: the values of its parameter and formula fields, its title
// and comments, and its sub-reports with their own values. run() fills it from the program's
// open connection and lays it out into pages.
class Report
{
public:
    // Throws Error (Template) when the file cannot be read or holds a faulty template.
    static Report load(const QString &path);
    explicit Report(std::shared_ptr<const Template> definition);

    const Template &definition() const { return *m_template; }
    QString name() const { return m_template->name; }

    // Parameter fields in the template's order. A value is converted to the field's kind as
    // it is set ("01/31/2024" for a date field); one that does not convert throws Error
    // (Parameter) naming the field. A field given no value keeps the template's default.
    int parameterCount() const { return int(m_parameters.size()); }
    const Parameter &parameter(int index) const { return m_template->parameters.at(size_t(index)); }
    int parameterIndex(const QString &name) const { return m_template->parameterIndex(name); }
    QVariant parameterValue(int index) const { return m_parameters.at(size_t(index)); }
    void setParameter(int index, const QVariant &value);
    // The name exactly as the template writes it ("@FirstDay").
    void setParameter(const QString &name, const QVariant &value);
    // Values by position from the first field on; values beyond the last field are ignored.
    void setParameters(const QVariantList &values);

    // Formula fields the program fills by name, exactly as the template writes it.
    QStringList formulaNames() const;
    void setFormula(const QString &name, const QVariant &value);

    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    QString comments() const { return m_comments; }
    void setComments(const QString &comments) { m_comments = comments; }

    // Reads the data from another source than the template's own: the launcher moves a
    // template's tables to the database its caller names. Values set so far stay.
    void setData(const DataSource &data);

    QStringList subreportNames() const;
    // Throws Error (MissingSubreport, "Invalid subreport name.") when the template has none
    // of that name.
    Report &subreport(const QString &name);

    // Rows the program hands a template whose data is given (<data given="true">); run() lays
    // them out instead of reading anything. Kept with the report, so a report window and its
    // export show the same rows.
    void setRows(std::shared_ptr<const db::Recordset> rows) { m_rows = std::move(rows); }

    // Runs the template's query (inside a read-only scope that is always rolled back) and
    // lays the report out. Throws Error: Data when the query fails or tries to write,
    // Template when the template does not fit its data, Cancelled when `progress` stops it.
    Document run(db::Connection &db, Progress *progress = nullptr) const;
    // A template without data (a slip filled from its parameters and formulas) needs no
    // connection; one with data fails with Error (Data).
    Document run(Progress *progress = nullptr) const;
    // The same with rows the program already holds in place of the template's own query;
    // sub-reports still read through `db` when it is given.
    Document run(const db::Recordset &rows, db::Connection *db = nullptr, Progress *progress = nullptr) const;
    // run() laid out a few pages at a time, for a preview that shows its first pages before
    // the rest is laid out: the data is read and the first `pages` pages laid out before it
    // returns, under `progress`. The run keeps a copy of the report as it is now; `db` (null
    // only for a template without data or with rows given) must outlive it. Throws Error as
    // run() does.
    std::unique_ptr<PagedRun> start(db::Connection *db, size_t pages, Progress *progress = nullptr) const;

private:
    friend class Layout;
    QVariant converted(int index, const QVariant &value) const;

    std::shared_ptr<const Template> m_template;
    std::vector<QVariant> m_parameters;
    QHash<QString, QVariant> m_formulas;        // by the formula's name in lower case
    QString m_title;
    QString m_comments;
    std::vector<Report> m_subreports;
    std::shared_ptr<const db::Recordset> m_rows;
};

// A report laid out a few pages at a time (Report::start). The pages laid out so far are final
// but for the page count ({#pages}), which reads PageCountMark until the last page is laid out.
class PagedRun
{
public:
    ~PagedRun();
    PagedRun(const PagedRun &) = delete;
    PagedRun &operator=(const PagedRun &) = delete;

    const Document &document() const;
    bool finished() const { return m_finished; }
    bool failed() const { return bool(m_failure); }
    // Lays out pages until the document holds `pages` of them or the report has ended. Throws
    // Error as Report::run does; once a run has failed, every call throws that error again and
    // the pages laid out before it stay as they were.
    void layOut(size_t pages, Progress *progress = nullptr);
    void finish(Progress *progress = nullptr);

private:
    friend class Report;
    PagedRun(const Report &report, db::Connection *db);

    std::unique_ptr<const Report> m_report;
    std::unique_ptr<Layout> m_layout;
    bool m_finished = false;
    std::exception_ptr m_failure;
};

} // namespace report
