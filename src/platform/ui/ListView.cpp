/*
 * A tree widget set up as a flat table whose rows and columns are addressed by index. Each header
 * added appends a column to the widget and its width in twips to m_widths, and clearing the
 * headers empties both together, along with the items. Items are top-level rows that carry their
 * icon key as data beside the icon, and an index without a row reads as empty.
 */
#include "platform/ui/ListView.h"

#include <QHeaderView>

namespace ui {

namespace {

constexpr int TwipsPerPixel = 15;
constexpr int IconKeyRole = Qt::UserRole + 1;

} // namespace

ListView::ListView(QWidget *parent)
    : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(QSize(16, 16));
    header()->setStretchLastSection(false);
    setColumnCount(0);
}

void ListView::clearColumnHeaders()
{
    clear();
    setColumnCount(0);
    m_widths.clear();
}

void ListView::addColumnHeader(const QString &text, int widthTwips)
{
    const int column = columnCount();
    setColumnCount(column + 1);
    headerItem()->setText(column, text);
    // Integer division drops the remainder: 1500 twips give 100 pixels, 1000 give 66. m_widths
    // keeps the twips, so columnHeaderWidth still answers 1000.
    setColumnWidth(column, widthTwips / TwipsPerPixel);
    m_widths.append(widthTwips);
}

QString ListView::columnHeaderText(int column) const
{
    return column >= 0 && column < columnCount() ? headerItem()->text(column) : QString();
}

int ListView::columnHeaderWidth(int column) const
{
    return column >= 0 && column < m_widths.size() ? m_widths[column] : 0;
}

void ListView::clearListItems()
{
    clear();
}

int ListView::addListItem(const QString &text, const QString &smallIconKey)
{
    auto *item = new QTreeWidgetItem(this);
    item->setText(0, text);
    if (!smallIconKey.isEmpty()) {
        item->setData(0, IconKeyRole, smallIconKey);
        // The icon is looked up once, here: icons set later leave this row as it is, and an
        // unknown key is stored with an empty icon.
        item->setIcon(0, m_icons.value(smallIconKey));
    }
    return topLevelItemCount() - 1;
}

void ListView::setSubItem(int item, int subItem, const QString &text)
{
    if (QTreeWidgetItem *row = topLevelItem(item))
        row->setText(subItem, text);
}

QString ListView::subItem(int item, int subItem) const
{
    const QTreeWidgetItem *row = topLevelItem(item);
    return row ? row->text(subItem) : QString();
}

QString ListView::smallIconKey(int item) const
{
    const QTreeWidgetItem *row = topLevelItem(item);
    return row ? row->data(0, IconKeyRole).toString() : QString();
}

int ListView::selectedIndex() const
{
    const QList<QTreeWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.front());
}

void ListView::selectItem(int item)
{
    // Cleared first, so an index without a row, such as -1, leaves nothing selected.
    clearSelection();
    if (QTreeWidgetItem *row = topLevelItem(item)) {
        row->setSelected(true);
        setCurrentItem(row);
    }
}

void ListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTreeWidget::mouseDoubleClickEvent(event);
    Q_EMIT DblClick();
}

} // namespace ui
