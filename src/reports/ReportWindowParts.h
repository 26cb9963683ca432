#pragma once
#include "reports/DateRangeBuilders.h"

class QDate;
class QLineEdit;
class QString;
class QWidget;
class frmReport;
namespace db { class Recordset; }

// What the report windows share: their design measures in twips (fifteen to a pixel on the
// department's screens), and the report window of a template opened by parameter name.
namespace reports {

int px(int twips);
void place(QWidget *widget, int left, int top, int width, int height);
void moveTop(QWidget *widget, int top);

// A value of a result as the report windows show it: a date (a date column, or a column whose
// name holds "Date") in the old general date form ("2/3/2024 9:00:00 AM", the day alone at
// midnight), anything else as its text; a null as empty text.
QString shownValue(const db::Recordset &rows, int row, const QString &column);

// A new report window showing the named launch's template, captioned, not shown yet. Throws what
// the opening or the first view throws, and then no window is left behind.
frmReport &namedReportWindow(const NamedLaunch &launch);

// The date a masked date box holds; a text that is no date throws "Type mismatch".
QDate typedDate(const QLineEdit &box);
// Whether a date box may lose the focus: a text that is no date says "Invalid date ..."
// (critical icon, the program's title).
bool dateBoxValid(const QLineEdit &box);
// The line a date-range window leaves in the user's log when it unloads.
void logDateRangeExit();

} // namespace reports
