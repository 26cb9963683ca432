#include "platform/ui/ColumnFit.h"
#include "platform/ui/WindowLayout.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLayout>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>
#include <algorithm>
#include <numeric>

namespace ui {

namespace {

// The rows measured for a column's width: a long list's first ones stand for the rest.
constexpr int MeasuredRows = 2000;
// The strip a column of no text keeps in view when it gives its room to others.
constexpr int EmptyColumnPixels = 8;

bool columnHidden(const QAbstractItemView &view, int column)
{
    if (const auto *table = qobject_cast<const QTableView *>(&view))
        return table->isColumnHidden(column);
    if (const auto *tree = qobject_cast<const QTreeView *>(&view))
        return tree->isColumnHidden(column);
    return false;
}

QStyleOptionViewItem cellOption(const QAbstractItemView &view)
{
    QStyleOptionViewItem option;
    option.initFrom(view.viewport());
    option.font = view.font();
    option.fontMetrics = QFontMetrics(view.font());
    option.decorationSize = view.iconSize().isValid() ? view.iconSize() : QSize(16, 16);
    option.textElideMode = view.textElideMode();
    option.features = QStyleOptionViewItem::HasDisplay;
    return option;
}

// The width a cell's text and icon take whole.
int cellWidth(const QAbstractItemView &view, const QModelIndex &index)
{
    if (index.data(Qt::DisplayRole).toString().trimmed().isEmpty())
        return 0;
    const QAbstractItemDelegate *delegate = view.itemDelegateForIndex(index);
    if (!delegate)
        return 0;
    return delegate->sizeHint(cellOption(view), index).width() + 2;
}

// The text a cell shows.
QString shownText(const QAbstractItemView &view, const QModelIndex &index)
{
    const QVariant value = index.data(Qt::DisplayRole);
    if (const auto *delegate = qobject_cast<const QStyledItemDelegate *>(view.itemDelegateForIndex(index)))
        return delegate->displayText(value, view.locale());
    return value.toString();
}

// Draws a header caption its section cannot hold cut short with an ellipsis (the header's own
// elide mode), as a cut cell is drawn, where the style would clip it on both sides.
class ElidingHeaderStyle final : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(option);
        const auto *view = qobject_cast<const QHeaderView *>(widget);
        if (element != CE_HeaderLabel || !header || !view || view->textElideMode() == Qt::ElideNone || !painter)
            return QProxyStyle::drawControl(element, option, painter, widget);
        int room = header->rect.width();
        if (!header->icon.isNull())
            room -= pixelMetric(PM_SmallIconSize, option, widget) + pixelMetric(PM_HeaderMargin, option, widget);
        const QFontMetrics metrics(painter->font());
        if (metrics.horizontalAdvance(header->text) <= room)
            return QProxyStyle::drawControl(element, option, painter, widget);
        QStyleOptionHeader cut(*header);
        cut.text = metrics.elidedText(header->text, view->textElideMode(), std::max(room, 0));
        QProxyStyle::drawControl(element, &cut, painter, widget);
    }
};

// The one eliding style the lists' headers share, over the program's style.
QStyle *elidingHeaderStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        QStyle *base = QStyleFactory::create(QApplication::style()->name());
        style = new ElidingHeaderStyle(base);
        style->setParent(qApp);
    }
    return style;
}

// Keeps one list's columns fitted: refits after the list's rows change, once the changes of a
// fill are all in, and tells a cut value in its tooltip.
class ColumnFitter final : public QObject
{
public:
    explicit ColumnFitter(QAbstractItemView &view) : QObject(&view), m_view(&view)
    {
        setObjectName(QStringLiteral("uiColumnFitter"));
        m_timer.setSingleShot(true);
        m_timer.setInterval(0);
        connect(&m_timer, &QTimer::timeout, this, [this] { fit(); });
        view.viewport()->installEventFilter(this);
        if (QHeaderView *header = columnHeader(view)) {
            header->viewport()->installEventFilter(this);
            // A window that narrows a column after it filled the list (as it activates, say): the
            // column is fitted again at once, and once the window is done sizing its columns one
            // by one (as after each search), they are fitted again together.
            connect(header, &QHeaderView::sectionResized, this, [this](int, int before, int now) {
                if (m_fitting || now >= before || now <= 0)
                    return;
                fit();
                m_timer.start();
            });
            header->setTextElideMode(Qt::ElideRight);
            if (header->style() == QApplication::style())
                header->setStyle(elidingHeaderStyle());
        }
        watch();
    }

    // Widens each column to what it needs. Once its window is shown (within room), a column
    // grows only into the room the list has left, and into what the columns wider than their
    // values and headers give up: the window keeps its size and its buttons their places, and a
    // value or header the room cannot hold ends in an ellipsis and shows whole in its tooltip.
    void fit(bool withinRoom)
    {
        m_timer.stop();
        if (!m_view || m_fitting)
            return;
        if (m_view->model() != m_model)
            watch();
        QHeaderView *header = columnHeader(*m_view);
        if (!header || !m_model)
            return;
        const QScopedValueRollback fitting(m_fitting, true);
        const size_t columns = size_t(std::max(m_model->columnCount(m_view->rootIndex()), 0));
        std::vector<int> growth(columns, 0);
        std::vector<int> slack(columns, 0);
        std::vector<int> headerSlack(columns, 0);
        const bool lists = m_model->rowCount(m_view->rootIndex()) > 0;
        int used = 0;
        for (size_t column = 0; column < columns; ++column) {
            if (!columnShown(*m_view, int(column)))
                continue;
            const int size = header->sectionSize(int(column));
            const int needed = neededColumnWidth(*m_view, int(column));
            used += size;
            growth[column] = std::max(0, needed - size);
            // A column of no text (a blank fixed column) keeps a strip in view.
            slack[column] = std::max(0, size - (needed > 0 ? needed : EmptyColumnPixels));
            // A column with no value in any row can give its header's room, down to the header's
            // first letter and an ellipsis, before a value is cut.
            if (lists && needed > 0 && valuesWidth(int(column)) == 0)
                headerSlack[column] = std::max(0, std::min(size, needed) - shortHeaderWidth(*header, int(column)));
        }
        if (withinRoom) {
            const int room = m_view->viewport()->width() - used;
            const int free = std::max(room, 0);
            // What the cut columns lack beyond the free room, and how far the list's last
            // columns stand out of view.
            const int lacking = std::max(std::accumulate(growth.begin(), growth.end(), 0) - free, 0);
            const int outOfView = std::max(-room, 0);
            int given = 0;
            // A list that lists something: its columns wider than they need give room to those
            // that are cut first, then to its last columns out of view.
            if (lists) {
                const int taken = giveUp(*header, slack, lacking + outOfView);
                given = std::min(taken, lacking);
                given += giveUp(*header, headerSlack, lacking - given);
            }
            shareRoom(growth, free + given);
        }
        for (size_t column = 0; column < columns; ++column)
            if (growth[column] > 0)
                header->resizeSection(int(column), header->sectionSize(int(column)) + growth[column]);
    }

    void fit() { fit(shown()); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A list that grows (a panel beside it put away) gives its cut columns the room it gained.
        if (event->type() == QEvent::Resize && m_view && watched == m_view->viewport()) {
            const auto *resize = static_cast<QResizeEvent *>(event);
            if (resize->size().width() > resize->oldSize().width())
                m_timer.start();
            return false;
        }
        if (event->type() != QEvent::ToolTip || !m_view)
            return false;
        auto *help = static_cast<QHelpEvent *>(event);
        QHeaderView *header = columnHeader(*m_view);
        if (header && watched == header->viewport()) {
            const int column = header->logicalIndexAt(help->pos());
            if (column < 0 || header->sectionSizeHint(column) <= header->sectionSize(column))
                return false;
            QToolTip::showText(help->globalPos(), m_model->headerData(column, Qt::Horizontal).toString(), header->viewport());
            return true;
        }
        if (watched != m_view->viewport())
            return false;
        const QModelIndex index = m_view->indexAt(help->pos());
        if (!index.isValid() || index.data(Qt::ToolTipRole).isValid())
            return false;
        if (cellWidth(*m_view, index) <= m_view->visualRect(index).width())
            return false;
        QToolTip::showText(help->globalPos(), shownText(*m_view, index), m_view->viewport(), m_view->visualRect(index));
        return true;
    }

private:
    void watch()
    {
        if (m_model)
            disconnect(m_model, nullptr, this, nullptr);
        m_model = m_view->model();
        if (!m_model)
            return;
        const auto later = [this] { m_timer.start(); };
        connect(m_model, &QAbstractItemModel::dataChanged, this, later);
        connect(m_model, &QAbstractItemModel::rowsInserted, this, later);
        connect(m_model, &QAbstractItemModel::columnsInserted, this, later);
        connect(m_model, &QAbstractItemModel::modelReset, this, later);
        connect(m_model, &QAbstractItemModel::layoutChanged, this, later);
        connect(m_model, &QAbstractItemModel::headerDataChanged, this, later);
    }

    // The width the column's values take, the widest of the measured rows.
    int valuesWidth(int column) const
    {
        int widest = 0;
        const QModelIndex root = m_view->rootIndex();
        const int rows = std::min(m_model->rowCount(root), MeasuredRows);
        for (int row = 0; row < rows && widest == 0; ++row)
            widest = cellWidth(*m_view, m_model->index(row, column, root));
        return widest;
    }

    // The width of a header cut to its first letter and an ellipsis (its whole text when that is
    // no longer).
    static int shortHeaderWidth(const QHeaderView &header, int column)
    {
        const QString text = header.model()->headerData(column, Qt::Horizontal).toString().trimmed();
        const int whole = header.sectionSizeHint(column);
        const QFontMetrics metrics(header.font());
        const int margins = whole - metrics.horizontalAdvance(text);
        return std::min(whole, margins + metrics.horizontalAdvance(text.left(1) + QStringLiteral("\u2026")));
    }

    // Whether the list is shown: its window's size is the user's now.
    bool shown() const { return m_view && m_view->isVisible(); }

    // Narrows the columns by up to `wanted` pixels in all, each by its share of what it can
    // spare; returns the pixels given up.
    static int giveUp(QHeaderView &header, const std::vector<int> &slack, int wanted)
    {
        const qint64 spare = std::accumulate(slack.begin(), slack.end(), qint64(0));
        const int take = int(std::min<qint64>(wanted, spare));
        if (take <= 0)
            return 0;
        std::vector<int> cut(slack.size(), 0);
        int cutSoFar = 0;
        for (size_t column = 0; column < slack.size(); ++column) {
            cut[column] = int(qint64(slack[column]) * take / spare);
            cutSoFar += cut[column];
        }
        // What the shares left over in rounding down, a pixel each from those that still spare.
        for (size_t column = 0; column < slack.size() && cutSoFar < take; ++column)
            if (cut[column] < slack[column]) {
                ++cut[column];
                ++cutSoFar;
            }
        for (size_t column = 0; column < slack.size(); ++column)
            if (cut[column] > 0)
                header.resizeSection(int(column), header.sectionSize(int(column)) - cut[column]);
        return cutSoFar;
    }

    // Cuts the growths wanted to the room there is, the smallest given whole first, the room
    // left shared evenly by the rest.
    static void shareRoom(std::vector<int> &growth, int room)
    {
        room = std::max(room, 0);
        std::vector<int *> wanting;
        for (int &g : growth)
            if (g > 0)
                wanting.push_back(&g);
        std::sort(wanting.begin(), wanting.end(), [](const int *a, const int *b) { return *a < *b; });
        for (size_t i = 0; i < wanting.size(); ++i) {
            const int share = room / int(wanting.size() - i);
            *wanting[i] = std::min(*wanting[i], share);
            room -= *wanting[i];
        }
    }

    QPointer<QAbstractItemView> m_view;
    QPointer<QAbstractItemModel> m_model;
    QTimer m_timer;
    bool m_fitting = false;
};

ColumnFitter *fitterOf(QAbstractItemView &view)
{
    return view.findChild<ColumnFitter *>(QStringLiteral("uiColumnFitter"), Qt::FindDirectChildrenOnly);
}

} // namespace

QHeaderView *columnHeader(const QAbstractItemView &view)
{
    if (const auto *table = qobject_cast<const QTableView *>(&view))
        return table->horizontalHeader();
    if (const auto *tree = qobject_cast<const QTreeView *>(&view))
        return tree->header();
    return nullptr;
}

bool columnShown(const QAbstractItemView &view, int column)
{
    const QHeaderView *header = columnHeader(view);
    return header && !columnHidden(view, column) && header->sectionSize(column) > 0;
}

int neededColumnWidth(const QAbstractItemView &view, int column)
{
    const QAbstractItemModel *model = view.model();
    const QHeaderView *header = columnHeader(view);
    if (!model || !header)
        return 0;
    int widest = 0;
    const QModelIndex root = view.rootIndex();
    const int rows = std::min(model->rowCount(root), MeasuredRows);
    for (int row = 0; row < rows; ++row)
        widest = std::max(widest, cellWidth(view, model->index(row, column, root)));
    widest = std::min(widest, MaxColumnPixels);
    if (!header->isHidden() && !model->headerData(column, Qt::Horizontal).toString().trimmed().isEmpty())
        widest = std::max(widest, header->sectionSizeHint(column));
    return widest;
}

namespace {

// The list's fitter, made at its first fit; none for a list without column headers.
ColumnFitter *fitterFor(QAbstractItemView &view)
{
    if (!columnHeader(view))
        return nullptr;
    ColumnFitter *fitter = fitterOf(view);
    return fitter ? fitter : new ColumnFitter(view);
}

} // namespace

void fitColumns(QAbstractItemView &view)
{
    if (ColumnFitter *fitter = fitterFor(view))
        fitter->fit();
}

void fitWindowToColumns(QWidget &window)
{
    // What the shown lists' columns lack, whole, in the room their viewports have: the window
    // widens by it within its screen's room, and only then are the columns fitted, to the room
    // the window's size gives them, as every later opening fits them.
    int lacking = 0;
    for (QAbstractItemView *view : window.findChildren<QAbstractItemView *>()) {
        const QHeaderView *header = columnHeader(*view);
        if (!header || view->isHidden() || view->window() != &window || !view->isVisibleTo(&window))
            continue;
        const QAbstractItemModel *model = view->model();
        const int count = model ? model->columnCount(view->rootIndex()) : 0;
        int columns = 0;
        for (int column = 0; column < count; ++column)
            if (columnShown(*view, column))
                columns += std::max(header->sectionSize(column), neededColumnWidth(*view, column));
        const int room = view->viewport()->width();
        if (room > 0)
            lacking = std::max(lacking, columns - room);
    }
    if (lacking > 0 && !(window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        int width = window.width() + lacking;
        // Its frame, borders counted, within the screen's room.
        if (const QScreen *screen = window.screen())
            width = std::min(width, screen->availableGeometry().width() - frameOf(window).width());
        if (width > window.width())
            window.resize(width, window.height());
    }
    // The lists at the width the window gives them now.
    if (QLayout *layout = window.layout())
        layout->activate();
    for (QAbstractItemView *view : window.findChildren<QAbstractItemView *>())
        fitColumns(*view);
}

} // namespace ui
