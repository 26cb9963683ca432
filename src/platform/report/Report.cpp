/*
 * Holds the values a template is run with and turns the two into pages. A Report shares its
 * read-only Template, starts from the template's defaults, takes changes through its setters, and
 * gives itself to a Layout that builds the Document. run() does this in one go; start() makes a
 * PagedRun, which copies the report and keeps its Layout alive so that layOut() can go on a few
 * pages at a time. A failure in layOut() is kept and thrown again on later calls.
 */
#include "platform/report/Report.h"
#include "platform/report/Layout.h"

#include <limits>

namespace report {

Report Report::load(const QString &path)
{
    return Report(Template::load(path));
}

Report::Report(std::shared_ptr<const Template> definition)
    : m_template(std::move(definition))
    , m_title(m_template->title)
    , m_comments(m_template->comments)
{
    for (const Parameter &p : m_template->parameters)
        m_parameters.push_back(p.defaultValue);
    for (const auto &sub : m_template->subreports)
        m_subreports.emplace_back(sub);
}

// The setters convert before they store, so a refused value leaves the old one in place. For a
// dayEnd field, 2024-01-31 at 00:00 becomes 23:59:59.999 of that day, while a value with another
// time is kept as it is.
QVariant Report::converted(int index, const QVariant &value) const
{
    const Parameter &p = parameter(index);
    const auto v = toValueKind(value, p.kind);
    if (!v)
        throw Error(Error::Kind::Parameter, name(), p.place,
                    QStringLiteral("parameter %1 (%2) takes a %3; \"%4\" is not one")
                        .arg(index + 1)
                        .arg(p.name, valueKindName(p.kind), value.toString()));
    // The end of a date range is the whole of its last day.
    if (p.dayEnd && v->typeId() == QMetaType::QDateTime && v->toDateTime().time() == QTime(0, 0))
        return wallClock(v->toDateTime().date(), QTime(23, 59, 59, 999));
    return *v;
}

void Report::setParameter(int index, const QVariant &value)
{
    // Checked first, because converted() looks the parameter up with at(), which would throw
    // std::out_of_range instead of an Error.
    if (index < 0 || index >= parameterCount())
        throw Error(Error::Kind::Parameter, name(), Place(),
                    QStringLiteral("there is no parameter field number %1; the template has %2")
                        .arg(index + 1)
                        .arg(parameterCount()));
    m_parameters[size_t(index)] = converted(index, value);
}

void Report::setParameter(const QString &parameterName, const QVariant &value)
{
    const int index = parameterIndex(parameterName);
    if (index < 0)
        throw Error(Error::Kind::Parameter, name(), Place(),
                    QStringLiteral("there is no parameter field named %1").arg(parameterName));
    m_parameters[size_t(index)] = converted(index, value);
}

void Report::setParameters(const QVariantList &values)
{
    for (int i = 0; i < parameterCount() && i < values.size(); ++i)
        setParameter(i, values[i]);
}

QStringList Report::formulaNames() const
{
    QStringList names;
    for (const Formula &f : m_template->formulas)
        names << f.name;
    return names;
}

void Report::setFormula(const QString &formulaName, const QVariant &value)
{
    if (m_template->formulaIndex(formulaName) < 0)
        throw Error(Error::Kind::Parameter, name(), Place(),
                    QStringLiteral("there is no formula field named %1").arg(formulaName));
    // The name is matched exactly but stored in lower case, which is unambiguous since the
    // template reader refuses two formulas that differ only in case.
    m_formulas.insert(formulaName.toLower(), value);
}

void Report::setData(const DataSource &data)
{
    // The template may be shared with other reports, so a copy is changed and swapped in; they
    // keep the old source.
    auto moved = std::make_shared<Template>(*m_template);
    moved->data = data;
    m_template = std::move(moved);
}

QStringList Report::subreportNames() const
{
    QStringList names;
    for (const Report &r : m_subreports)
        names << r.name();
    return names;
}

Report &Report::subreport(const QString &subName)
{
    for (Report &r : m_subreports)
        if (r.name().compare(subName, Qt::CaseInsensitive) == 0)
            return r;
    throw Error(Error::Kind::MissingSubreport, name(), Place{0, 0, QStringLiteral("sub-report %1").arg(subName)},
                QStringLiteral("Invalid subreport name."));
}

Document Report::run(db::Connection &db, Progress *progress) const
{
    return Layout(*this, &db, progress).build(m_rows.get());
}

Document Report::run(Progress *progress) const
{
    return Layout(*this, nullptr, progress).build(nullptr);
}

Document Report::run(const db::Recordset &rows, db::Connection *db, Progress *progress) const
{
    return Layout(*this, db, progress).build(&rows);
}

std::unique_ptr<PagedRun> Report::start(db::Connection *db, size_t pages, Progress *progress) const
{
    // PagedRun's constructor is private, so std::make_unique cannot call it.
    std::unique_ptr<PagedRun> run(new PagedRun(*this, db));
    run->m_layout->setProgress(progress);
    run->m_layout->start(m_rows.get());
    run->layOut(pages, progress);
    return run;
}

// The layout is given the copy in m_report, not the caller's report. m_report is declared first,
// so it is built before the layout and destroyed after it.
PagedRun::PagedRun(const Report &report, db::Connection *db)
    : m_report(std::make_unique<const Report>(report))
    , m_layout(std::make_unique<Layout>(*m_report, db, nullptr))
{
}

PagedRun::~PagedRun() = default;

const Document &PagedRun::document() const
{
    return m_layout->document();
}

void PagedRun::layOut(size_t pages, Progress *progress)
{
    if (m_failure)
        std::rethrow_exception(m_failure);
    if (m_finished)
        return;
    // A failure leaves the layout half way through a page: it is not taken up again.
    m_layout->setProgress(progress);
    try {
        m_finished = m_layout->layOut(pages);
    } catch (...) {
        m_failure = std::current_exception();
        m_layout->setProgress(nullptr);
        throw;
    }
    // The progress object belongs to this one call and may be gone by the next, so the layout does
    // not keep it.
    m_layout->setProgress(nullptr);
}

void PagedRun::finish(Progress *progress)
{
    layOut(std::numeric_limits<size_t>::max(), progress);
}

} // namespace report
