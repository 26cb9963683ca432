/*
 * Turns a laid-out report into an .xlsx workbook through libxlsxwriter. The left edges of all
 * cells are first gathered into columns, then each export row becomes a sheet row whose values are
 * written by type. The work goes to a temporary file in the target's folder; only after the
 * workbook is closed and its access restricted does it take the target's name. Failures along the
 * way are thrown as Output errors, a stop by the user as Cancelled.
 */
#include "platform/report/ExcelExport.h"
#include "platform/files/PatientFile.h"
#include "platform/report/Progress.h"
#include "platform/report/ValueKind.h"
#include "platform/types/Money.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>
#include <xlsxwriter.h>
#include <algorithm>
#include <memory>

namespace report {

namespace {

constexpr qreal SameColumn = 2;        // points: texts this close share a column
constexpr qreal PointsPerCharacter = 5.25;

// Excel refuses these characters in a sheet name and allows 31 characters at most. The last
// extension goes first, so "Daily [A].rpt" becomes "Daily _A_".
QString sheetName(const QString &name)
{
    QString s = QFileInfo(name).completeBaseName();
    for (const QChar c : QStringLiteral("[]:*?/\\"))
        s.replace(c, QLatin1Char('_'));
    s = s.left(31).trimmed();
    return s.isEmpty() ? QStringLiteral("Report") : s;
}

lxw_datetime excelDate(const QDateTime &dt)
{
    return lxw_datetime{dt.date().year(), dt.date().month(), dt.date().day(), dt.time().hour(), dt.time().minute(),
                        dt.time().second() + dt.time().msec() / 1000.0};
}

// Owns the library's workbook. If an exception leaves writeExcel() before close(), the destructor
// closes it, which also frees the sheets and formats belonging to it; the format pointers handed
// out are good only until then.
class Workbook
{
public:
    explicit Workbook(const QString &path) : m_book(workbook_new(QFile::encodeName(path).constData())) {}
    ~Workbook()
    {
        if (m_book)
            workbook_close(m_book);
    }
    lxw_workbook *get() const { return m_book; }
    lxw_error close()
    {
        const lxw_error result = workbook_close(m_book);
        // workbook_close() frees the workbook even when it reports an error, so the pointer is
        // cleared either way and the destructor does not close it twice.
        m_book = nullptr;
        return result;
    }

    // One format per number format and weight, shared by every cell that uses it.
    lxw_format *format(const QString &numberFormat, bool bold)
    {
        const QString key = numberFormat + (bold ? QStringLiteral("|b") : QStringLiteral("|"));
        if (auto it = m_formats.constFind(key); it != m_formats.constEnd())
            return *it;
        lxw_format *f = workbook_add_format(m_book);
        if (!numberFormat.isEmpty())
            format_set_num_format(f, numberFormat.toUtf8().constData());
        if (bold)
            format_set_bold(f);
        m_formats.insert(key, f);
        return f;
    }

private:
    lxw_workbook *m_book;
    QHash<QString, lxw_format *> m_formats;
};

} // namespace

QString writeExcel(const Document &document, const QString &requested, Progress *progress)
{
    QString path = requested;
    if (QFileInfo(path).suffix().compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0)
        path += QLatin1Char('x');
    auto failure = [&](const QString &why) {
        return Error(Error::Kind::Output, document.name, Place(),
                     QStringLiteral("cannot write the workbook %1: %2").arg(QDir::toNativeSeparators(path), why));
    };

    // Columns: the left edges the texts stand at, near ones taken as one.
    std::vector<qreal> edges;
    for (const ExportRow &row : document.rows)
        for (const ExportCell &cell : row.cells)
            edges.push_back(cell.x);
    std::sort(edges.begin(), edges.end());
    // An edge opens a new column only when it lies more than SameColumn beyond the column's first
    // edge: 10, 11.5 and 72 give columns at 10 and 72.
    std::vector<qreal> columns;
    for (const qreal x : edges)
        if (columns.empty() || x - columns.back() > SameColumn)
            columns.push_back(x);
    auto columnOf = [&](qreal x) {
        // Finds the last column starting at or before x + SameColumn. With columns 10 and 72, x =
        // 11.5 searches for 13.5, lands just past the first column and gives 0.
        const auto it = std::upper_bound(columns.begin(), columns.end(), x + SameColumn);
        return lxw_col_t(std::max<std::ptrdiff_t>(0, (it - columns.begin()) - 1));
    };

    // Written beside the target and moved over it when complete.
    const QFileInfo target(path);
    // In the target's own folder, so the final rename stays on one file system.
    QTemporaryFile part(target.absolutePath() + QStringLiteral("/.XXXXXX.xlsx.part"));
    if (!part.open())
        throw failure(part.errorString());
    part.close();

    // Declared after the temporary file and so destroyed before it: on an exception the library
    // closes its file first, then the file is deleted.
    Workbook book(part.fileName());
    if (!book.get())
        throw failure(QStringLiteral("the workbook could not be started"));
    lxw_worksheet *sheet = workbook_add_worksheet(book.get(), sheetName(document.name).toUtf8().constData());
    for (size_t c = 0; c < columns.size(); ++c) {
        // A column reaches to the next one's edge, and the last has none, so it takes 100 points.
        // A span of 105 points gives a width of 20 characters; the clamp keeps it between 2 and
        // 60.
        const qreal span = c + 1 < columns.size() ? columns[c + 1] - columns[c] : 100;
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), std::clamp(span / PointsPerCharacter, 2.0, 60.0), nullptr);
    }

    const int total = int(document.rows.size());
    for (int r = 0; r < total; ++r) {
        // Asked at row 0 and then every 256 rows, which keeps the cost of reporting low; a cancel
        // takes effect at the next such row.
        if (progress && r % 256 == 0 && !progress->advance(QStringLiteral("Writing the workbook..."), r, total))
            throw Error(Error::Kind::Cancelled, document.name, Place(), QStringLiteral("The export was cancelled; no workbook was saved."));
        for (const ExportCell &cell : document.rows[size_t(r)].cells) {
            const lxw_row_t row = lxw_row_t(r);
            const lxw_col_t col = columnOf(cell.x);
            const QVariant &v = cell.value;
            lxw_error result = LXW_NO_ERROR;
            if (v.metaType() == QMetaType::fromType<Money>()) {
                const QString f = cell.format.isEmpty() ? QStringLiteral("0.00") : cell.format;
                result = worksheet_write_number(sheet, row, col, v.value<Money>().toDouble(), book.format(f, cell.bold));
            } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double) {
                result = worksheet_write_number(sheet, row, col, v.toDouble(), book.format(cell.format, cell.bold));
            } else if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) {
                const QDateTime dt = v.typeId() == QMetaType::QDate ? wallClock(v.toDate(), QTime(0, 0)) : v.toDateTime();
                QString f = cell.format;
                // Without a format of its own, a date-time at exactly midnight is shown as a plain
                // date.
                if (f.isEmpty())
                    f = v.typeId() == QMetaType::QDate || dt.time() == QTime(0, 0) ? QStringLiteral("m/d/yyyy")
                                                                                   : QStringLiteral("m/d/yyyy h:mm:ss AM/PM");
                lxw_datetime when = excelDate(dt);
                result = worksheet_write_datetime(sheet, row, col, &when, book.format(f, cell.bold));
            } else {
                const QString text = v.typeId() == QMetaType::Bool ? (v.toBool() ? QStringLiteral("True") : QStringLiteral("False"))
                                                                   : v.toString();
                result = worksheet_write_string(sheet, row, col, text.toUtf8().constData(), book.format(QString(), cell.bold));
            }
            if (result != LXW_NO_ERROR)
                throw failure(QString::fromUtf8(lxw_strerror(result)));
        }
    }
    // The library assembles the file only on closing, so errors such as a full disk may first
    // appear here. The steps below need the finished file.
    if (const lxw_error result = book.close(); result != LXW_NO_ERROR)
        throw failure(QString::fromUtf8(lxw_strerror(result)));
    // A report shows patients: the workbook is its owner's alone, whatever mode the writer gave it.
    if (!files::restrict(part.fileName()))
        throw failure(QStringLiteral("the workbook cannot be made its owner's alone"));
    // QFile::rename() does not overwrite an existing file, so the old one has to go first.
    if (QFile::exists(path) && !QFile::remove(path))
        throw failure(QStringLiteral("the old file cannot be replaced"));
    if (!QFile::rename(part.fileName(), path))
        throw failure(QStringLiteral("the finished workbook cannot be moved into place"));
    part.setAutoRemove(false);
    return path;
}

} // namespace report
