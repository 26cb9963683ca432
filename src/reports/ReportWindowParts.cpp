/*
 * Converts twip measures to pixels for placing widgets, reads and checks typed dates, turns result
 * values into display text, and opens the report window of a named launch. typedDate and
 * dateBoxValid use the same parser on the displayed text and differ in how they refuse it: by an
 * exception or by a message box.
 */
#include "reports/ReportWindowParts.h"

#include "core/State.h"
#include "core/clsFunction.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "platform/types/Convert.h"
#include "platform/types/TypedDates.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Windows.h"
#include "reports/frmReport.h"

#include <QLineEdit>
#include <QWidget>

#include <stdexcept>

namespace reports {

int px(int twips)
{
    // Integer division drops the remainder: 285 twips give 19 pixels, 500 give 33.
    return twips / 15;
}

void place(QWidget *widget, int left, int top, int width, int height)
{
    widget->setGeometry(px(left), px(top), px(width), px(height));
}

void moveTop(QWidget *widget, int top)
{
    widget->move(widget->x(), px(top));
}

QDate typedDate(const QLineEdit &box)
{
    const std::optional<QDate> date = typed::date(box.displayText());
    if (!date)
        throw std::invalid_argument("Type mismatch");
    return *date;
}

bool dateBoxValid(const QLineEdit &box)
{
    if (typed::date(box.displayText()))
        return true;
    ui::msgBox(QStringLiteral("Invalid date ") + box.displayText() + QLatin1Char('.'), ui::Ok | ui::Critical);
    return false;
}

void logDateRangeExit()
{
    core::SharedFunctions().Update_LogFile(core::state().session.UserEmployeeCode,
                                           QStringLiteral("Exit Verification of Result; "));
}

QString shownValue(const db::Recordset &rows, int row, const QString &column)
{
    if (rows.isNull(row, column))
        return {};
    const int type = rows.value(row, column).typeId();
    // The name test catches dates that arrive as another type; a stamp that is not valid falls
    // through to the plain text.
    if (type == QMetaType::QDateTime || type == QMetaType::QDate || column.contains(QLatin1String("Date"))) {
        const QDateTime stamp = rows.dateTime(row, column);
        if (stamp.isValid())
            return rt::GeneralDate(stamp);
    }
    return rows.text(row, column);
}

frmReport &namedReportWindow(const NamedLaunch &launch)
{
    const std::shared_ptr<report::Report> source = openNamed(launch);
    frmReport &window = ui::newForm<frmReport>();
    window.setReportSource(source);
    try {
        window.ViewReport();
    } catch (...) {
        // The caller has no reference yet, so a window whose first view fails must be disposed of
        // here.
        window.deleteLater();
        throw;
    }
    window.setWindowTitle(launch.caption);
    return window;
}

} // namespace reports
