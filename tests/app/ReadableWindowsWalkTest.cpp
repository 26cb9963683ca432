// Every window the main window's commands open, and every window their own commands open, as a new
// user sees them on the demo's own day (its lists show the day's lines): rendered offscreen under
// the demo's colour scheme and under a dark band, each visible text is measured against the colour
// painted behind it; no visible control is drawn over another that is not its parent unless it
// hides it with a background of its own; every control lies inside its window; every window carries
// its caption, is no higher than its screen and lies inside it; every caption with an access key leads to the box
// beside it; every list shows its columns' captions, before a search too, and no list but one the
// clerk types into shows an empty line highlighted (one that found nothing shows its captions over
// no line); every list's column is as wide as its header and its values, or, where the list has no
// room left, ends a value or header cut in an ellipsis; every button and tab bar shows its captions whole. Each window is looked at again in the states
// its commands bring (after each of its buttons, after a click and a double click in each of its
// lists, in the lists a button filled, and what a pick opens; each command that opened a pick list
// is run again to pick its first line and walk what the pick brings; the lock screen too): a click
// in a list or on a button moves no button of the window, and a window opened again (each command
// is run twice) opens at the size it first opened at. A key or button that closes its window
// (verify, save, close) leaves the window's other presses for its next opening: the command is run
// again, and each run goes on with the presses not done yet, so the windows behind every button of
// the window (the result window's preview, its previous results and films) are reached too. The
// program's folder is the one it is installed with, its report templates in it, so a command that
// shows a template (a preview, a slip, a report) opens the report window, which is looked at too.
// Each run starts from the demo as it was: what a command stored is rolled back.

#include "platform/ui/AccessKeys.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridEditor.h"
#include "platform/ui/Guard.h"
#include "platform/ui/UrlOpener.h"
#include "reports/ReportLauncher.h"
#include "security/ColorScheme.h"
#include "shell/MainPanels.h"
#include "support/Contrast.h"
#include "support/windows/AllowedFaults.h"
#include "support/windows/ClerkServices.h"
#include "support/windows/DemoProgram.h"
#include "support/windows/MainCommands.h"
#include "support/windows/PrintsToPdf.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTabBar>
#include <QToolButton>
#include <QLabel>
#include <QStyleOptionButton>
#include <QStyle>
#include <QPushButton>
#include <QLineEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <vector>

namespace {

using maincommands::className;

// The scheme tried: its band colour, and how many texts were measured on it (the walk sees the
// scheme it means to try); whether its band is the dark one.
QColor bandTried;
bool darkBandTried = false;
int textsOnBand = 0;

// The texts whose own window gives them a colour that cannot stand out on the scheme tried, by
// window class and the text's name (or its caption where it has no name), and why. Under the
// demo's colours only the legend's own colour is let through.
struct AllowedText
{
    const char *window;
    const char *text;
    bool underDarkBandOnly;
    const char *why;
};
const std::vector<AllowedText> allowedTexts = {
    {"frmAdmittedER", "Start Date :", true,
     "Form_Load gives lblStart the band's text colour (applyOther, with the band's own Label6), yet lblStart stands "
     "on the window's light background below the band Shape2: white on it"},
    {"frmAdmittedER", "End Date :", true,
     "Form_Load gives lblEnd the band's text colour (applyOther) though it stands on the window's background below "
     "the band Shape2"},
    {"frmAdmittedER", "Search Criteria Format: Lastname, Firstname M.", true,
     "Form_Load gives lblCriteria the band's text colour (applyOther) though it stands on the window's background "
     "below the band Shape2"},
    {"frmBorrow", "Birth Date:", true,
     "Form_Load gives lblBirthDate the band's text colour (applyOther) though it stands in the patient frame on the "
     "window's background, not on the band Shape2"},
    {"frmBorrow", "Borrowed Films", true,
     "the title band addTitleBand made is painted with the band colour (applyBand on Shape2) while its caption "
     "keeps the usual black: Form_Load gives the band's text colour to lblBirthDate instead"},
    {"frmBuildTAT", "Build File - Radiology Turn Around Time", true,
     "the title band addTitleBand made is painted with the band colour (applyBand on Shape2) while its caption "
     "keeps the usual black: Form_Load gives the band's text colour to Label6 instead"},
    {"frmBuildTAT", "Uncomplicated", true,
     "Form_Load gives Label6 (\"Uncomplicated\") the band's text colour (applyOther) though it heads a column on "
     "the window's background"},
    {"frmNursingRequest", "Search Patient", true,
     "Form_Load paints fraSearch with the band colour (applyBand) and gives the band's text colour to lblTitle "
     "only: the frame's \"Search Patient\" caption keeps the usual black"},
    {"frmOutPatient", "Out-Patient Request Entry", true,
     "Form_Load gives lblRequestCaption the band's text colour (applyOther) though the caption stands on the "
     "window's background, no band behind it"},
    {"frmSearch", "Doctors", true,
     "Form_Load paints Shape2 with the band colour (applyBand) and leaves the title on it, lblSTitle (\"Doctors\", "
     "the caller's search caption), in the usual black"},
    {"frmSearch", "Employees", true,
     "Form_Load paints Shape2 with the band colour (applyBand) and leaves the title on it, lblSTitle (\"Employees\", "
     "the caller's search caption), in the usual black"},
    {"frmSearch", "Resident Doctors", true,
     "Form_Load paints Shape2 with the band colour (applyBand) and leaves the title on it, lblSTitle (\"Resident "
     "Doctors\", the caller's search caption), in the usual black"},
    {"frmSearch", "Saint Demo General Hospital", true,
     "Form_Load paints Shape2 with the band colour (applyBand) and leaves the hospital's name on it in the usual "
     "black"},
    {"frmRequestStatus", "Request Status", true,
     "Form_Load paints fraBGSearchFields with the band colour (applyBand) and gives no caption on it the band's "
     "text colour: its title keeps the usual black"},
    {"frmRequestStatus", "Search Patient", true,
     "Form_Load paints Frame2 with the band colour (applyBand) and leaves its \"Search Patient\" caption in the "
     "usual black"},
    {"frmRequestStatus", "Date Range", true,
     "Form_Load paints Frame2 with the band colour (applyBand) and leaves its \"Date Range\" caption in the usual "
     "black"},
    {"frmRequestStatus", "to", true,
     "Form_Load paints Frame2 with the band colour (applyBand) and leaves its \"to\" caption in the usual black"},
    {"frmRequestStatus", "Draft Results", false,
     "the legend shows the list's own colour of a draft result, magenta, which the list's lines are written in"},
    {"frmStatusPatientList", "Exam Date Range:", true,
     "the scheme's step gives fraDates the band's text colour (applyOther) though the frame stands on the window's "
     "background"},
    {"frmStatusPatientList", "Label4_0", true,
     "the scheme's step gives Label4[0] the band's text colour (applyOther) though it stands on the window's "
     "background"},
    {"frmStatusPatientList", "Label4_2", true,
     "the scheme's step gives Label4[2] the band's text colour (applyOther) though it stands on the window's "
     "background"},
    {"frmStatusPatientList", "chkAllDates", true,
     "the scheme's step gives chkAllDates the band's text colour (applyOther) though it stands on the window's "
     "background"},
    {"frmStatusPatientList", "chkAllExams", true,
     "the scheme's step gives chkAllExams the band's text colour (applyOther) though it stands on the window's "
     "background"},
    {"frmStatusPatientList", "chkForEmail", true,
     "the scheme's step gives chkForEmail the band's text colour (applyOther) though it stands on the window's "
     "background"},
    {"frmUserLogs", "Logout Date", true,
     "Form_Load gives lblLogout the band's text colour (applyOther) though it stands on the window's background "
     "beside the band frPrint"},
};

const std::vector<AllowedFault> allowedFaults = {
    {"frmDateRange", "opens at 393x",
     "the date-range window takes the height its caller's report is designed with: Form_Load fixes it at 3000 twips "
     "for the daily professional fees (no patient-type row), at 3255 for the reports before it in the walk, and "
     "showFilter at 4150 for the reports filtered by company or procedure"},
    {"frmReportBrowser after QToolButton", "cmdXrayFilmWastage ",
     "the report browser places its buttons where their design puts them (ReportBrowserButtons.cpp): the X-ray "
     "film wastage button stands 11040 twips (736 pixels) down the statistical reports panel pctRadiologyReport, "
     "below the window's 796 pixels, where it is neither seen nor readable"},
};

bool allowedFault(const QString &state, const QString &fault)
{
    return allowedFault(allowedFaults, state, fault);
}

bool allowed(const QString &window, const QString &text)
{
    for (const AllowedText &a : allowedTexts)
        if (window == QLatin1String(a.window) && text == QLatin1String(a.text) && (darkBandTried || !a.underDarkBandOnly))
            return true;
    return false;
}

// A control's own inner parts (a spin box's line, a combo box's list, a grid's cells and editor),
// which their control draws and places.
bool partOfControl(const QWidget &widget, const QWidget &window)
{
    for (const QWidget *up = widget.parentWidget(); up && up != &window; up = up->parentWidget())
        if (qobject_cast<const QAbstractSpinBox *>(up) || qobject_cast<const QComboBox *>(up)
            || qobject_cast<const QAbstractScrollArea *>(up))
            return true;
    return widget.objectName().startsWith(QLatin1String("qt_"));
}

// The controls of a window the user sees now.
std::vector<QWidget *> visibleControls(QWidget &window)
{
    std::vector<QWidget *> found;
    for (QWidget *w : window.findChildren<QWidget *>())
        if (!w->isWindow() && w->isVisibleTo(&window) && !partOfControl(*w, window) && w->width() > 0 && w->height() > 0)
            found.push_back(w);
    return found;
}

// The text a control shows, empty where it shows none.
QString shownText(const QWidget &w)
{
    if (const auto *label = qobject_cast<const QLabel *>(&w))
        return label->text().simplified();
    if (const auto *button = qobject_cast<const QAbstractButton *>(&w))
        return button->text().simplified();
    if (const auto *box = qobject_cast<const QGroupBox *>(&w))
        return box->title().simplified();
    if (const auto *line = qobject_cast<const QLineEdit *>(&w))
        return line->text().simplified();
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(&w))
        return spin->text().simplified();
    return {};
}

// The colour a control's text is drawn in: a box's, its text colour on its base.
QColor textColour(const QWidget &w)
{
    const bool box = qobject_cast<const QLineEdit *>(&w) || qobject_cast<const QAbstractSpinBox *>(&w);
    return w.palette().color(QPalette::Active, box ? QPalette::Text : w.foregroundRole());
}

// A control by its name, else by its caption, else by its kind.
QString nameOf(const QWidget &w)
{
    if (!w.objectName().isEmpty())
        return w.objectName();
    if (!qobject_cast<const QLineEdit *>(&w) && !qobject_cast<const QAbstractSpinBox *>(&w) && !shownText(w).isEmpty())
        return shownText(w);
    return QString::fromLatin1(w.metaObject()->className());
}

// The colour painted most in an area of the window's picture: what a text there stands on. Close
// shades count as one (a button's face is a gradient), and the colour is their mean.
QColor paintedBehind(const QImage &shot, const QRect &area)
{
    struct Shade
    {
        int n = 0;
        qint64 r = 0, g = 0, b = 0;
    };
    std::map<int, Shade> shades;
    const QRect inside = area.intersected(shot.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb rgb = shot.pixel(x, y);
            Shade &shade = shades[(qRed(rgb) / 24) << 16 | (qGreen(rgb) / 24) << 8 | qBlue(rgb) / 24];
            ++shade.n;
            shade.r += qRed(rgb);
            shade.g += qGreen(rgb);
            shade.b += qBlue(rgb);
        }
    Shade most;
    for (const auto &[key, shade] : shades)
        if (shade.n > most.n)
            most = shade;
    if (most.n == 0)
        return {};
    return QColor(int(most.r / most.n), int(most.g / most.n), int(most.b / most.n));
}

// A control that paints the whole of its place: what lies under it does not show through.
bool opaque(const QWidget &w)
{
    return w.autoFillBackground() || w.testAttribute(Qt::WA_OpaquePaintEvent) || qobject_cast<const QLineEdit *>(&w)
           || qobject_cast<const QAbstractScrollArea *>(&w) || qobject_cast<const QAbstractSpinBox *>(&w)
           || qobject_cast<const QComboBox *>(&w);
}

// Where a control's text is drawn, in the window: a frame's caption along its top, the rest
// over the whole control.
QRect textArea(const QWidget &w, const QWidget &window)
{
    QRect area(w.mapTo(&window, QPoint()), w.size());
    if (qobject_cast<const QGroupBox *>(&w))
        area.setHeight(std::min(area.height(), w.fontMetrics().height()));
    return area;
}

// A box to the right of a caption on its line, or below it.
bool besideIt(const QWidget &caption, const QWidget &box, const QWidget &window)
{
    if (box.window() != &window)
        return false;
    const QRect at(caption.mapTo(&window, QPoint()), caption.size());
    const QRect r(box.mapTo(&window, QPoint()), box.size());
    const bool onLine = r.top() < at.bottom() && r.bottom() > at.top();
    const bool inColumn = r.left() < at.right() && r.right() > at.left();
    return (onLine && r.left() >= at.center().x()) || (inColumn && r.top() >= at.center().y());
}

// The rows of a grid that hold a text: an empty row left by its design lists nothing.
int rowsListed(const FlexGrid &grid)
{
    int listed = 0;
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row)
        for (int col = grid.FixedCols(); col < grid.Cols(); ++col)
            if (!grid.TextMatrix(row, col).trimmed().isEmpty()) {
                ++listed;
                break;
            }
    return listed;
}

// What a list window's count of its records says against the rows its grid lists: the count
// stands in the caption "Total Records..." itself or in the label after it, beside one grid.
QStringList countFaults(const QWidget &window)
{
    QStringList faults;
    for (const QLabel *caption : window.findChildren<QLabel *>()) {
        if (!caption->isVisibleTo(&window) || !caption->text().startsWith(QLatin1String("Total Records")))
            continue;
        const QWidget *frame = caption->parentWidget();
        const QList<FlexGrid *> grids = frame->findChildren<FlexGrid *>(Qt::FindDirectChildrenOnly);
        if (grids.size() != 1)
            continue;
        static const QRegularExpression number(QStringLiteral("\\d+"));
        QString count = number.match(caption->text()).captured();
        if (count.isEmpty()) {
            const QList<QLabel *> labels = frame->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
            const qsizetype at = labels.indexOf(caption);
            if (at + 1 < labels.size())
                count = number.match(labels[at + 1]->text()).captured();
        }
        const int listed = rowsListed(*grids.first());
        if (count != QString::number(listed))
            faults << QStringLiteral("\"%1\" counts \"%2\" while the list shows %3 rows")
                          .arg(caption->text(), count)
                          .arg(listed);
    }
    return faults;
}

// The lists of a window the user sees now.
std::vector<QAbstractItemView *> visibleLists(QWidget &window)
{
    std::vector<QAbstractItemView *> found;
    for (QAbstractItemView *view : window.findChildren<QAbstractItemView *>())
        if (view->window() == &window && view->isVisibleTo(&window) && view->model() && ui::columnHeader(*view)
            && !qobject_cast<const QComboBox *>(view->parentWidget()) && view->width() > 0)
            found.push_back(view);
    return found;
}

QString listName(const QAbstractItemView &view)
{
    const QWidget *named = view.objectName().isEmpty() && view.parentWidget() ? view.parentWidget() : &view;
    return named->objectName().isEmpty() ? QString::fromLatin1(view.metaObject()->className()) : named->objectName();
}

// The rows of a list measured for its cut values.
constexpr int MeasuredRows = 300;
// The room a cell or a header takes around its text.
constexpr int CellPadding = 6;

// Columns and captions that cut what they show without a sign of it: a column narrower than its
// header, or than a value no longer than a column grows for, or a list that cuts its values
// without an ellipsis; a button narrower than its caption; a tab bar whose captions do not fit it
// (its scroll arrows lie over them).
QStringList cutFaults(QWidget &window)
{
    QStringList faults;
    for (QAbstractItemView *view : visibleLists(window)) {
        const QHeaderView &header = *ui::columnHeader(*view);
        const QAbstractItemModel &model = *view->model();
        const QFontMetrics cellFont(view->font());
        // A list whose columns take all its room may cut a value or a header it cannot widen
        // for, with an ellipsis.
        const bool noRoomLeft = header.length() >= view->viewport()->width();
        const bool elides = view->textElideMode() != Qt::ElideNone && header.textElideMode() != Qt::ElideNone;
        for (int col = 0; col < model.columnCount(view->rootIndex()); ++col) {
            if (!ui::columnShown(*view, col))
                continue;
            const int width = header.sectionSize(col);
            const QString caption = model.headerData(col, Qt::Horizontal).toString().trimmed();
            // A grid's fixed columns mark its lines, as the header marks its columns.
            const auto *grid = qobject_cast<const FlexGrid *>(view->parentWidget());
            if (!header.isHidden() && caption.isEmpty() && !(grid && col < grid->FixedCols()))
                faults << QStringLiteral("%1's column %2 has no header caption").arg(listName(*view)).arg(col);
            if (!header.isHidden() && !caption.isEmpty() && !(noRoomLeft && elides)
                && header.fontMetrics().horizontalAdvance(caption) + CellPadding > width)
                faults << QStringLiteral("%1's header \"%2\" is cut: %3 pixels wide").arg(listName(*view), caption).arg(width);
            for (int row = 0; row < std::min(model.rowCount(view->rootIndex()), MeasuredRows); ++row) {
                const QString value = model.index(row, col, view->rootIndex()).data(Qt::DisplayRole).toString().trimmed();
                const int wanted = cellFont.horizontalAdvance(value) + CellPadding;
                if (value.isEmpty() || wanted <= width)
                    continue;
                if ((wanted <= ui::MaxColumnPixels && !(noRoomLeft && elides)) || view->textElideMode() == Qt::ElideNone)
                    faults << QStringLiteral("%1's column %2 cuts \"%3\": %4 pixels wide")
                                  .arg(listName(*view), caption.isEmpty() ? QString::number(col) : caption, value)
                                  .arg(width);
                break;
            }
        }
    }
    // A button narrower than its caption cuts it at both ends with no sign of it.
    for (QPushButton *button : window.findChildren<QPushButton *>()) {
        if (button->window() != &window || !button->isVisibleTo(&window) || button->text().isEmpty())
            continue;
        QString caption = button->text();
        caption.replace(QLatin1String("&&"), QChar(1));
        caption.remove(QLatin1Char('&'));
        caption.replace(QChar(1), QLatin1Char('&'));
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const int room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width()
                         - (button->icon().isNull() ? 0 : button->iconSize().width());
        const int wanted = button->fontMetrics().horizontalAdvance(caption);
        if (wanted > room)
            faults << QStringLiteral("%1's caption \"%2\" needs %3 pixels, the button has %4")
                          .arg(nameOf(*button), caption)
                          .arg(wanted)
                          .arg(room);
    }
    for (QTabBar *bar : window.findChildren<QTabBar *>()) {
        if (bar->window() != &window || !bar->isVisibleTo(&window) || bar->count() == 0)
            continue;
        const QRect last = bar->tabRect(bar->count() - 1);
        // The bar's scroll arrows are tool buttons of its own.
        const QList<QToolButton *> arrows = bar->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly);
        const bool arrowsShown = std::any_of(arrows.begin(), arrows.end(),
                                             [bar](const QToolButton *arrow) { return arrow->isVisibleTo(bar); });
        if (last.right() > bar->width() || last.bottom() > bar->height() || arrowsShown)
            faults << QStringLiteral("the tabs of %1 need %2 pixels, the bar has %3: its scroll arrows lie over its captions")
                          .arg(bar->parentWidget() ? nameOf(*bar->parentWidget()) : nameOf(*bar))
                          .arg(last.right())
                          .arg(bar->width());
    }
    return faults;
}

// A list the clerk types into: a grid with an editor of the window floating over its cells, or a
// list that opens its own cells for typing. Its blank line is where the next entry goes.
bool entryList(const QAbstractItemView &view)
{
    if (view.editTriggers() != QAbstractItemView::NoEditTriggers)
        return true;
    const auto *grid = qobject_cast<const FlexGrid *>(view.parentWidget());
    return grid && !grid->findChildren<FlexGridEditor *>(Qt::FindDirectChildrenOnly).isEmpty();
}

// Lines a list shows highlighted (selected, or current where the list has the keyboard and marks
// its current cell) that hold nothing in any column shown: a list that has found nothing shows
// its captions over no line, never an empty line picked.
QStringList emptyLineFaults(QWidget &window)
{
    QStringList faults;
    for (QAbstractItemView *view : visibleLists(window)) {
        if (entryList(*view))
            continue;
        const QAbstractItemModel &model = *view->model();
        std::set<int> highlighted;
        if (const QModelIndex current = view->currentIndex();
            view->hasFocus() && current.isValid() && current.parent() == view->rootIndex())
            highlighted.insert(current.row());
        if (const QItemSelectionModel *selection = view->selectionModel())
            for (const QModelIndex &index : selection->selectedIndexes())
                if (index.parent() == view->rootIndex())
                    highlighted.insert(index.row());
        for (int row : highlighted) {
            bool shown = false;
            bool empty = true;
            for (int col = 0; col < model.columnCount(view->rootIndex()) && empty; ++col) {
                if (!ui::columnShown(*view, col))
                    continue;
                const QModelIndex index = model.index(row, col, view->rootIndex());
                shown = shown || view->visualRect(index).height() > 0;
                empty = index.data(Qt::DisplayRole).toString().trimmed().isEmpty();
            }
            if (shown && empty)
                faults << QStringLiteral("%1 shows its line %2 highlighted with nothing in it").arg(listName(*view)).arg(row + 1);
        }
    }
    return faults;
}

// The state of the window looked at (" after cmdNew"), empty as it opened.
QString stateLookedAt;

// What a window shows that no user can read or use, a line each.
QStringList faultsOf(QWidget &window)
{
    QStringList faults;
    const QString windowName = className(window);
    const QString title = window.windowTitle();
    if (title.trimmed().isEmpty() || title == QCoreApplication::applicationName())
        faults << QStringLiteral("the window has no caption of its own (\"%1\")").arg(title);

    if (const QScreen *screen = window.screen(); screen && window.height() > screen->availableGeometry().height())
        faults << QStringLiteral("the window is %1 high, higher than its screen's %2 (its controls need %3)")
                      .arg(window.height())
                      .arg(screen->availableGeometry().height())
                      .arg(window.minimumSizeHint().height());

    // Inside its screen: past no edge, but for a window wider or higher than the room, which
    // keeps its left edge and title bar in view.
    if (const QScreen *screen = window.screen();
        screen && !(window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        const QRect room = screen->availableGeometry();
        const QRect frame = window.frameGeometry();
        const bool outside = frame.left() < room.left() || frame.top() < room.top()
                             || (frame.width() <= room.width() && frame.right() > room.right())
                             || (frame.height() <= room.height() && frame.bottom() > room.bottom());
        if (outside)
            faults << QStringLiteral("the window stands at %1,%2 %3x%4, past the edge of its screen's %5x%6")
                          .arg(frame.x())
                          .arg(frame.y())
                          .arg(frame.width())
                          .arg(frame.height())
                          .arg(room.width())
                          .arg(room.height());
    }

    QApplication::processEvents();
    const QImage shot = window.grab().toImage();
    // WALK_SHOTS=<folder> keeps each picture measured, named by window and band, to look at.
    if (const QString folder = qEnvironmentVariable("WALK_SHOTS"); !folder.isEmpty())
        shot.save(QStringLiteral("%1/%2%3-%4.png")
                      .arg(folder, windowName, QString(stateLookedAt).replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("_")),
                           bandTried.name().mid(1)));
    faults << countFaults(window);
    faults << cutFaults(window);
    faults << emptyLineFaults(window);
    const std::vector<QWidget *> controls = visibleControls(window);
    for (QWidget *w : controls) {
        // A line the window fills as it opens never shows the placeholder it was designed with.
        if (const auto *label = qobject_cast<const QLabel *>(w)) {
            const QString text = label->text().trimmed();
            if (text.size() > 2 && text.startsWith(QLatin1Char('#')) && text.endsWith(QLatin1Char('#')))
                faults << QStringLiteral("%1 shows its placeholder \"%2\"").arg(nameOf(*w), text);
        }

        // Inside its window.
        const QRect place(w->mapTo(&window, QPoint()), w->size());
        if (!window.rect().contains(place))
            faults << QStringLiteral("%1 lies outside the window: %2,%3 %4x%5 in %6x%7")
                          .arg(nameOf(*w))
                          .arg(place.x())
                          .arg(place.y())
                          .arg(place.width())
                          .arg(place.height())
                          .arg(window.width())
                          .arg(window.height());

        // A caption's access key takes the keyboard to the box beside it; a label without a box
        // would show its "&" as written.
        if (const auto *label = qobject_cast<const QLabel *>(w); label && ui::hasAccessKey(label->text())) {
            const QWidget *box = label->buddy();
            if (!box)
                faults << QStringLiteral("%1 shows the \"&\" of \"%2\"").arg(nameOf(*w), label->text());
            else if (!besideIt(*label, *box, window))
                faults << QStringLiteral("%1's access key leads to %2, not beside it").arg(nameOf(*w), nameOf(*box));
        }

        // Readable where it shows a text.
        if (w->isEnabled() && !shownText(*w).isEmpty()) {
            const QColor text = textColour(*w);
            const QColor behind = paintedBehind(shot, textArea(*w, window));
            const double ratio = contrast::ratio(text, behind);
            if (contrast::ratio(behind, bandTried) < 1.05)
                ++textsOnBand;
            if (ratio < contrast::Readable && !allowed(windowName, nameOf(*w)))
                faults << QStringLiteral("%1 \"%2\": text %3 on %4, contrast %5")
                              .arg(nameOf(*w), shownText(*w).left(40), text.name(), behind.name())
                              .arg(ratio, 0, 'f', 2);
        }

        // Drawn over another control: only a control with a background of its own may lie over
        // one that is not its parent, and it hides it.
        const QWidget *parent = w->parentWidget();
        if (!parent)
            continue;
        const QList<QWidget *> siblings = parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        const qsizetype mine = siblings.indexOf(w);
        for (qsizetype i = 0; i < mine; ++i) {
            const QWidget *under = siblings[i];
            if (under->isWindow() || !under->isVisibleTo(&window) || partOfControl(*under, window))
                continue;
            const QRect common = w->geometry().intersected(under->geometry());
            if (common.width() <= 2 || common.height() <= 2)
                continue;
            if (opaque(*w))
                continue;
            faults << QStringLiteral("%1 is drawn over %2 without a background").arg(nameOf(*w), nameOf(*under));
        }
    }
    return faults;
}

// The clerk who looks: every message, question, input box and common dialog is answered as
// Escape answers it; every window a command opens is looked at, then, for the windows the main
// window opens, each function key in each of their boxes is pressed and each of their own commands
// is used once, and what these open is looked at too.
class Looker final : public ClerkServices, public ui::WindowRunner, public ui::UrlOpener
{
public:
    Looker() : m_windows(ui::setWindowRunner(this)), m_opener(ui::setUrlOpener(this)) {}
    ~Looker() override
    {
        ui::setUrlOpener(m_opener);
        ui::setWindowRunner(m_windows);
    }
    Looker(const Looker &) = delete;
    Looker &operator=(const Looker &) = delete;

    bool open(const QString &, const QString &) override { return true; }

    int runModal(QWidget &window) override
    {
        // A window that deletes itself as it closes (the report window) may be gone after it.
        const QPointer<QDialog> dialog = qobject_cast<QDialog *>(&window);
        if (dialog)
            dialog->setResult(QDialog::Rejected);
        opened(window);
        return dialog ? dialog->result() : int(QDialog::Rejected);
    }
    void showModeless(QWidget &window) override { opened(window); }

    // What each window showed wrong, by window, with the command that opened it.
    std::map<QString, std::set<QString>> faults;
    // The windows looked at.
    std::set<QString> seen;
    // The command of the main window running now, for the report.
    QString command;
    // A command run a second time: what it opens is looked at as it opens, and closed.
    bool glance = false;
    // The windows a double click on a line closes with its answer: pick lists.
    std::set<QString> pickLists;
    // The command that answers a pick list with the line clicked in it, by window, where a
    // command does.
    std::map<QString, QString> pickCommands;
    // A command run again to pick: each pick list that opens has its first line picked, and
    // what the pick leads to is walked.
    bool picking = false;
    // The windows the command running now opened.
    std::set<QString> openedNow;
    // The presses (a function key in a box, a button, a click in a list) done in each window, by
    // the window and the depth it opened at, through the runs of one walk of a command: a window
    // a press closed before its other presses were done is opened again by the command run again,
    // and goes on with the presses not done yet. A key that closed the window is the window's own
    // command, pressed in one box only.
    std::map<std::pair<QString, int>, std::set<QString>> pressed;
    // A press closed its window with presses of it left, and the presses done in this run.
    bool closedEarly = false;
    int pressesNow = 0;

    // Walks a command: run, and run again while a press closed a window before the rest of its
    // presses, each run going on where the last one stopped.
    void walkToTheEnd(const std::function<void()> &run)
    {
        pressed.clear();
        for (int round = 0; round < MaxRounds; ++round) {
            closedEarly = false;
            pressesNow = 0;
            run();
            if (!closedEarly || pressesNow == 0)
                break;
        }
    }

    void giveUp(QWidget &window)
    {
        if (!window.isVisible())
            return;
        const bool before = std::exchange(m_givingUp, true);
        if (auto *dialog = qobject_cast<QDialog *>(&window))
            dialog->done(QDialog::Rejected);
        else
            window.close();
        if (window.isVisible())
            window.hide();
        m_givingUp = before;
    }

    void look(QWidget &window, const QString &how)
    {
        const QString name = className(window) + how;
        seen.insert(name);
        stateLookedAt = how;
        for (const QString &fault : faultsOf(window))
            note(name, fault);
    }

    void note(const QString &window, const QString &fault)
    {
        if (allowedFault(window, fault))
            return;
        faults[window].insert(fault + QStringLiteral(" (") + command + QLatin1Char(')'));
    }

private:
    // The windows the main window opens and those theirs open have their own commands used.
    static constexpr int MaxDepth = 2;
    // The runs of one command at most: each closing command of a window takes one.
    static constexpr int MaxRounds = 16;

    std::set<QString> &pressedIn(const QWidget &window) { return pressed[{className(window), m_depth}]; }

    // Whether `press` is still to be done in the window; noted as done when it is.
    bool pressNow(const QWidget &window, const QString &press)
    {
        if (!pressedIn(window).insert(press).second)
            return false;
        ++pressesNow;
        return true;
    }

    void opened(QWidget &window)
    {
        window.show();
        if (maincommands::passGate(window)) {
            giveUp(window);
            return;
        }
        openedNow.insert(className(window));
        if (qEnvironmentVariableIsSet("WALK_TELL"))
            std::cerr << "OPENED[" << command.toStdString() << "] " << className(window).toStdString() << " \""
                      << window.windowTitle().toStdString() << '"' << std::endl;
        // A pick list, when the walk picks: its first line is picked and the window that pick
        // leads to is walked.
        if (picking && pickLists.count(className(window))) {
            sameSizeAsFirstOpened(window);
            if (!pickFirstLine(window))
                giveUp(window);
            return;
        }
        look(window, QString());
        sameSizeAsFirstOpened(window);
        if (glance) {
            giveUp(window);
            return;
        }
        if (m_depth < MaxDepth) {
            const QPointer<QWidget> alive(&window);
            ++m_depth;
            clickInEveryList(window);
            if (alive && pressEveryFunctionKey(window))
                useEveryCommand(window);
            --m_depth;
            if (!alive)
                return;
        }
        giveUp(window);
    }

    // A window opens at the size it first opened at.
    void sameSizeAsFirstOpened(QWidget &window)
    {
        // A window that opens maximized (the worklist) takes its screen's size once the screen
        // has placed it, not a size of its own.
        if (window.windowState().testFlag(Qt::WindowMaximized))
            return;
        const QString name = className(window);
        const auto [first, isFirst] = m_openedAt.try_emplace(name, window.size());
        if (!isFirst && first->second != window.size())
            note(name, QStringLiteral("opens at %1x%2, first at %3x%4")
                           .arg(window.width())
                           .arg(window.height())
                           .arg(first->second.width())
                           .arg(first->second.height()));
    }

    // Where the window's buttons stand.
    static std::map<const QAbstractButton *, QRect> buttonPlaces(QWidget &window)
    {
        std::map<const QAbstractButton *, QRect> places;
        for (const QAbstractButton *button : window.findChildren<QAbstractButton *>())
            if (button->window() == &window && button->isVisibleTo(&window) && !partOfControl(*button, window))
                places[button] = QRect(button->mapTo(&window, QPoint()), button->size());
        return places;
    }

    // The lists of the window the user sees.
    static QList<QPointer<QAbstractItemView>> listsOf(QWidget &window)
    {
        QList<QPointer<QAbstractItemView>> lists;
        for (QAbstractItemView *view : window.findChildren<QAbstractItemView *>())
            if (view->window() == &window && view->isVisibleTo(&window) && view->model()
                && !partOfControl(*view, window))
                lists << view;
        return lists;
    }

    // The first line of a list the user can click, in its first column shown; none where the list
    // is out of view, turned off or empty.
    static QRect firstLine(const QAbstractItemView *view)
    {
        QRect cell;
        if (!view || !view->isVisible() || !view->isEnabled() || view->model()->rowCount(view->rootIndex()) == 0)
            return cell;
        for (int col = view->model()->columnCount(view->rootIndex()) - 1; col >= 0; --col)
            if (!ui::columnHeader(*view) || ui::columnShown(*view, col))
                if (const QRect r = view->visualRect(view->model()->index(0, col, view->rootIndex()));
                    r.isValid() && view->viewport()->rect().contains(r.center()))
                    cell = r;
        return cell;
    }

    // Notes each button of the window that stands elsewhere than it stood before `what`.
    void buttonsStayed(QWidget &window, const std::map<const QAbstractButton *, QRect> &before, const QString &what)
    {
        const auto after = buttonPlaces(window);
        for (const auto &[button, place] : before)
            if (const auto it = after.find(button); it != after.end() && it->second != place)
                note(className(window), QStringLiteral("%1 moves %2 from %3,%4 %5x%6 to %7,%8 %9x%10")
                                            .arg(what, nameOf(*button))
                                            .arg(place.x())
                                            .arg(place.y())
                                            .arg(place.width())
                                            .arg(place.height())
                                            .arg(it->second.x())
                                            .arg(it->second.y())
                                            .arg(it->second.width())
                                            .arg(it->second.height()));
    }

    // A click on the first line of each list the window shows moves none of its buttons; what the
    // click opens is looked at, and so is the window after it.
    void clickInEveryList(QWidget &window)
    {
        const QPointer<QWidget> alive(&window);
        for (const QPointer<QAbstractItemView> &view : listsOf(window)) {
            if (!alive || !window.isVisible())
                return;
            clickInList(window, view);
        }
    }

    void clickInList(QWidget &window, const QPointer<QAbstractItemView> &view)
    {
        const QRect cell = firstLine(view);
        if (!cell.isValid())
            return;
        const QString list = listName(*view);
        if (!pressNow(window, QStringLiteral("a click in ") + list))
            return;
        const QPointer<QWidget> alive(&window);
        const auto before = buttonPlaces(window);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        QCoreApplication::processEvents();
        if (!alive || !window.isVisible())
            return;
        buttonsStayed(window, before, QStringLiteral("a click in ") + list);
        look(window, QStringLiteral(" after a click in ") + list);
        // A double click picks the line: what the pick opens is looked at as it comes up. A
        // window the pick closes is a pick list, which the walk picks from another time.
        if (!view || !view->isVisible())
            return;
        auto *dialog = qobject_cast<QDialog *>(&window);
        if (dialog)
            dialog->setResult(QDialog::Rejected);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        QCoreApplication::processEvents();
        if (!alive)
            return;
        if (!window.isVisible()) {
            if (!dialog || dialog->result() == QDialog::Accepted)
                pickLists.insert(className(window));
            return;
        }
        look(window, QStringLiteral(" after a double click in ") + list);
    }

    // Picks the first line of the window's first list that has one, as a user does: a click,
    // then the command that answers the window with it, or else a double click. True where the
    // pick closed the window, its answer given.
    bool pickFirstLine(QWidget &window)
    {
        // A list that opens empty is filled by its search: Enter in its boxes.
        const auto filled = [&window] {
            const QList<QPointer<QAbstractItemView>> lists = listsOf(window);
            return std::any_of(lists.begin(), lists.end(), [](const auto &view) { return firstLine(view).isValid(); });
        };
        for (const QPointer<QLineEdit> &box : boxesOf(window)) {
            if (!window.isVisible() || filled())
                break;
            if (!box || !box->isVisible() || !box->isEnabled())
                continue;
            box->setFocus();
            QTest::keyClick(box.data(), Qt::Key_Return);
            QCoreApplication::processEvents();
        }
        if (!window.isVisible())
            return false;
        for (const QPointer<QAbstractItemView> &view : listsOf(window)) {
            const QRect cell = firstLine(view);
            if (!cell.isValid())
                continue;
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
            QCoreApplication::processEvents();
            if (!window.isVisible())
                return true;
            QAbstractButton *answers = nullptr;
            if (const auto command = pickCommands.find(className(window)); command != pickCommands.end())
                for (QAbstractButton *button : window.findChildren<QAbstractButton *>())
                    if (button->isVisible() && button->isEnabled() && nameOf(*button) == command->second)
                        answers = button;
            if (answers)
                QTest::mouseClick(answers, Qt::LeftButton, {}, answers->rect().center());
            else if (view)
                QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
            QCoreApplication::processEvents();
            return !window.isVisible();
        }
        return false;
    }

    // Enter in each box the window shows (a look-up's pick list comes up for what the box holds),
    // then each command the window lists, used once in turn while the window stays open: the
    // windows they open are looked at as they come up.
    // The boxes of the window the user can type in.
    static QList<QPointer<QLineEdit>> boxesOf(QWidget &window)
    {
        QList<QPointer<QLineEdit>> boxes;
        for (QLineEdit *box : window.findChildren<QLineEdit *>())
            if (box->window() == &window && box->isVisibleTo(&window) && box->isEnabled() && !box->isReadOnly()
                && !partOfControl(*box, window))
                boxes << box;
        return boxes;
    }

    void useEveryCommand(QWidget &window)
    {
        const QPointer<QWidget> alive(&window);
        for (const QPointer<QLineEdit> &box : boxesOf(window)) {
            if (!alive || !window.isVisible())
                return;
            if (!box || !box->isVisible() || !box->isEnabled())
                continue;
            box->setFocus();
            QTest::keyClick(box.data(), Qt::Key_Return);
            QCoreApplication::processEvents();
        }
        // The lists the look-ups filled or opened to the user (a pick enables the rights), before
        // a command closes the window.
        if (!alive || !window.isVisible())
            return;
        clickInEveryList(window);
        if (!alive)
            return;
        // The lists out of reach now, which a command may fill or open to the user.
        QList<QPointer<QAbstractItemView>> unreached;
        for (const QPointer<QAbstractItemView> &view : listsOf(window))
            if (!firstLine(view).isValid())
                unreached << view;
        const std::vector<QObject *> senders = ui::guardedSenders(window);
        QList<QPointer<QObject>> kept(senders.begin(), senders.end());
        const auto buttonToPress = [&](QObject *sender) -> QAbstractButton * {
            auto *button = qobject_cast<QAbstractButton *>(sender);
            if (!button || button->window() != &window || !button->isVisibleTo(&window) || !button->isEnabled()
                || pressedIn(window).count(QStringLiteral("a click on ") + nameOf(*button)))
                return nullptr;
            return button;
        };
        for (qsizetype at = 0; at < kept.size(); ++at) {
            if (!alive || !window.isVisible())
                return;
            QAbstractButton *button = buttonToPress(kept[at].data());
            if (!button)
                continue;
            const QString name = nameOf(*button);
            // The buttons left after this one, which a click that closes the window leaves for
            // the next opening.
            bool othersLeft = false;
            for (qsizetype later = at + 1; later < kept.size() && !othersLeft; ++later)
                othersLeft = buttonToPress(kept[later].data()) && nameOf(*buttonToPress(kept[later].data())) != name;
            pressNow(window, QStringLiteral("a click on ") + name);
            const auto before = buttonPlaces(window);
            auto *dialog = qobject_cast<QDialog *>(&window);
            if (dialog)
                dialog->setResult(QDialog::Rejected);
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
            QCoreApplication::processEvents();
            if (!alive) {
                closedEarly = closedEarly || othersLeft;
                return;
            }
            if (!window.isVisible()) {
                closedEarly = closedEarly || othersLeft;
                // A list window a command answers (Select): a pick list, picked with it.
                if (dialog && dialog->result() == QDialog::Accepted && !listsOf(window).isEmpty()) {
                    pickLists.insert(className(window));
                    pickCommands.emplace(className(window), name);
                }
                continue;
            }
            buttonsStayed(window, before, QStringLiteral("a click on ") + name);
            look(window, QStringLiteral(" after ") + name);
            // A list the command filled is clicked as the user clicks it next.
            for (qsizetype i = 0; i < unreached.size() && alive && window.isVisible();) {
                if (!unreached[i] || !firstLine(unreached[i]).isValid()) {
                    ++i;
                    continue;
                }
                const QPointer<QAbstractItemView> view = unreached.takeAt(i);
                clickInList(window, view);
            }
        }
    }

    // Each function key in each box the window shows: a key that hands the window over to another
    // one closes it, and it comes back for the next key.
    bool pressEveryFunctionKey(QWidget &window)
    {
        const QPointer<QWidget> alive(&window);
        pressFunctionKeys(window);
        // A key that handed the window over last: it comes back for its commands.
        if (alive && !window.isVisible())
            window.show();
        return alive;
    }

    void pressFunctionKeys(QWidget &window)
    {
        const QPointer<QWidget> alive(&window);
        const QString windowName = className(window);
        for (const QPointer<QLineEdit> &box : boxesOf(window))
            for (int key = Qt::Key_F1; key <= Qt::Key_F12; ++key) {
                if (!alive)
                    return;
                if (!window.isVisible())
                    window.show();
                if (!box || !box->isVisible() || !box->isEnabled())
                    break;
                const QString keyName = QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1);
                if (pressedIn(window).count(keyName) || !pressNow(window, nameOf(*box) + QLatin1Char(' ') + keyName))
                    continue;
                box->setFocus();
                QTest::keyClick(box.data(), Qt::Key(key));
                QCoreApplication::processEvents();
                if (!alive) {
                    // The window's own key, which ended it: its buttons and the other keys are
                    // left for its next opening.
                    pressed[{windowName, m_depth}].insert(keyName);
                    closedEarly = true;
                    return;
                }
            }
    }

    ui::Answer answer(const ui::Message &message) override
    {
        // WALK_TELL=1 prints each message the walk answers and each window it opens, to see why a press
        // opened nothing.
        if (qEnvironmentVariableIsSet("WALK_TELL"))
            std::cerr << "MSG[" << command.toStdString() << "] " << message.text.toStdString() << std::endl;
        return m_givingUp ? yesOrEscape(message) : message.escapeAnswer();
    }

    ui::WindowRunner *const m_windows;
    ui::UrlOpener *const m_opener;
    std::map<QString, QSize> m_openedAt;
    int m_depth = 0;
    bool m_givingUp = false;
};

// The printer's own dialog (the report window's Print asks for a printer), which no window of the
// program's frame shows: cancelled as it comes up, as a user who meant only to look.
class CancelsPrintDialogs final : public QObject
{
public:
    CancelsPrintDialogs() { qApp->installEventFilter(this); }
    ~CancelsPrintDialogs() override { qApp->removeEventFilter(this); }
    CancelsPrintDialogs(const CancelsPrintDialogs &) = delete;
    CancelsPrintDialogs &operator=(const CancelsPrintDialogs &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            if (auto *dialog = qobject_cast<QPrintDialog *>(watched))
                QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
        return false;
    }
};

class DbReadableWindowsWalk : public DbDemoProgram, public PrintsToPdf
{
protected:
    CancelsPrintDialogs printDialogs;

    // Every window the program opens from its main window, looked at under the colours the user
    // has now; the main window too, with each of its panels dropped.
    std::map<QString, std::set<QString>> lookAtEveryWindow(std::set<QString> &seen)
    {
        frmMain &main = ui::form<frmMain>();
        main.ApplyColorScheme();
        Looker looker;
        looker.command = QStringLiteral("the main window");
        for (int panel : {0, 1, 2}) {
            main.Panels->cmdMain_Click(panel);
            looker.look(main, QStringLiteral(" with panel %1").arg(panel));
        }
        main.Panels->cmdMain_Click(0);
        // Each command starts from the session as the log-in left it: a department chosen in a
        // window the walk went through is not the next one's.
        const core::Department department = core::state().department;
        const core::DepartmentSetup setup = core::state().setup;
        const core::FeatureSettings features = core::state().ris;
        const auto runOnce = [&](const maincommands::Command &command) {
            {
                const db::Transaction look(core::db());
                command.run();
            }
            core::state().department = department;
            core::state().setup = setup;
            core::state().ris = features;
            for (QWidget *other : QApplication::topLevelWidgets())
                if (other != &main && other->isVisible())
                    looker.giveUp(*other);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        // WALK_ONLY=<command> walks that command of the main window alone, to look at it closely.
        const QString only = qEnvironmentVariable("WALK_ONLY");
        maincommands::forEachCommand(main, [&](const maincommands::Command &command) {
            if (!only.isEmpty() && command.name != only) {
                // The buttons that bring a panel into view still bring it.
                if (command.name.startsWith(QLatin1String("cmdMain")))
                    command.run();
                return false;
            }
            looker.command = command.name;
            looker.openedNow.clear();
            const std::size_t before = looker.seen.size();
            // Walked to its end, then once more: the second opening is looked at as it opens (its
            // size against the first).
            looker.walkToTheEnd([&] { runOnce(command); });
            looker.glance = true;
            runOnce(command);
            looker.glance = false;
            // Again where it opened a pick list: the first line picked, what the pick brings.
            const std::set<QString> opened = looker.openedNow;
            if (std::any_of(opened.begin(), opened.end(), [&](const QString &w) { return looker.pickLists.count(w); })) {
                looker.command = command.name + QStringLiteral(", a line picked");
                looker.picking = true;
                looker.walkToTheEnd([&] { runOnce(command); });
                looker.picking = false;
            }
            return looker.seen.size() > before;
        });
        // The lock screen, looked at as it opens: its own commands leave the session.
        for (const maincommands::Command &command : maincommands::menuCommands(main))
            if (maincommands::locksTheSession(command.name)) {
                looker.command = command.name;
                looker.glance = true;
                runOnce(command);
                runOnce(command);
                looker.glance = false;
            }
        seen = looker.seen;
        return looker.faults;
    }

};

std::string listed(const std::map<QString, std::set<QString>> &faults)
{
    QStringList lines;
    for (const auto &[window, found] : faults)
        for (const QString &fault : found)
            lines << window + QStringLiteral(": ") + fault;
    return lines.join(QLatin1Char('\n')).toStdString();
}

} // namespace

// Under the demo's colours (X-ray has the scheme on, nothing chosen yet: grey bands, black titles)
// and under a user's dark band with white titles, every window reads.
TEST_F(DbReadableWindowsWalk, EveryWindowReadsUnderTheDemosSchemeAndUnderADarkBand)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    ASSERT_TRUE(core::state().setup.SetupColorScheme);
    // The program's folder holds its report templates beside it, as the installed demo does: the
    // windows a template shows (the result's preview, a charge slip, a report) open and are
    // looked at, not refused for a missing file.
    ModFunc::setAppPath(QStringLiteral(TEST_SOURCE_DIR));
    // The demo's own day: its lines of today (the worklist's pending exams, the day's requests
    // and appointments) are listed, and what a pick of one opens (the result window) is walked.
    core::db().setFixedNow(TestDatabase::FixedNow);
    const struct
    {
        const char *scheme;
        std::optional<QColor> band;
        std::optional<QColor> other;
    } schemes[] = {
        {"the demo's", std::nullopt, std::nullopt},
        {"a dark band", QColor(0, 0, 128), QColor(Qt::white)},
    };
    for (const auto &s : schemes) {
        SCOPED_TRACE(s.scheme);
        if (s.band)
            security::storeColorValues(security::DefaultBackColor, security::fromColor(*s.band),
                                       security::fromColor(*s.other));
        bandTried = s.band.value_or(security::toColor(security::DefaultBandColor));
        darkBandTried = s.band.has_value();
        textsOnBand = 0;
        std::set<QString> seen;
        const auto faults = lookAtEveryWindow(seen);
        EXPECT_GT(textsOnBand, 20);
        EXPECT_GT(seen.size(), 40u);
        EXPECT_TRUE(faults.empty()) << faults.size() << " windows:\n" << listed(faults);
        std::cout << s.scheme << ": " << seen.size() << " windows looked at, " << textsOnBand << " texts on the band: "
                  << QStringList(seen.begin(), seen.end()).join(QStringLiteral(", ")).toStdString() << std::endl;
    }
}
