#include "reports/ReportWindowParts.h"

#include "platform/report/Report.h"
#include "platform/ui/Windows.h"
#include "reports/frmReport.h"

#include <QWidget>

namespace reports {

int px(int twips)
{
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

frmReport &namedReportWindow(const NamedLaunch &launch)
{
    const std::shared_ptr<report::Report> source = openNamed(launch);
    frmReport &window = ui::newForm<frmReport>();
    window.setReportSource(source);
    try {
        window.ViewReport();
    } catch (...) {
        window.deleteLater();
        throw;
    }
    window.setWindowTitle(launch.caption);
    return window;
}

} // namespace reports
