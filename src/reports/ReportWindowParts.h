#pragma once
#include "reports/DateRangeBuilders.h"

class QWidget;
class frmReport;

// What the report windows share: their design measures in twips (fifteen to a pixel on the
// department's screens), and the report window of a template opened by parameter name.
namespace reports {

int px(int twips);
void place(QWidget *widget, int left, int top, int width, int height);
void moveTop(QWidget *widget, int top);

// A new report window showing the named launch's template, captioned, not shown yet. Throws what
// the opening or the first view throws, and then no window is left behind.
frmReport &namedReportWindow(const NamedLaunch &launch);

} // namespace reports
