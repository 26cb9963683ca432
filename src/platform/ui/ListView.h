#pragma once
#include <QHash>
#include <QIcon>
#include <QTreeWidget>

namespace ui {

// The report-style list view of the department's windows, in the words their code has always
// used: column headers with widths in twips; list items whose first cell is the item's text and
// whose further cells are its sub-items 1 on; small icons chosen by key from the view's image
// list; the selected item. Items are read only and chosen by whole rows.
class ListView : public QTreeWidget
{
    Q_OBJECT
public:
    explicit ListView(QWidget *parent = nullptr);

    // ColumnHeaders.Clear and ColumnHeaders.Add.
    void clearColumnHeaders();
    void addColumnHeader(const QString &text, int widthTwips);
    int columnHeaderCount() const { return columnCount(); }
    QString columnHeaderText(int column) const;
    int columnHeaderWidth(int column) const;    // twips

    // ListItems.Clear, ListItems.Add (the item's index), and the cells: sub-item 0 is the
    // item's own text.
    void clearListItems();
    int addListItem(const QString &text, const QString &smallIconKey = {});
    void setSubItem(int item, int subItem, const QString &text);
    QString subItem(int item, int subItem) const;
    int listItemCount() const { return topLevelItemCount(); }

    // The small icons by key; an item names its key when it is added.
    void setSmallIcons(const QHash<QString, QIcon> &icons) { m_icons = icons; }
    QString smallIconKey(int item) const;

    // The selected item's index, -1 when none is.
    int selectedIndex() const;
    void selectItem(int item);

Q_SIGNALS:
    // A double click anywhere over the view, on an item or not.
    void DblClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QHash<QString, QIcon> m_icons;
    QList<int> m_widths;    // twips, as given
};

} // namespace ui
