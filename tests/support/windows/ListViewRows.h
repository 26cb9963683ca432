#pragma once
#include "platform/ui/ListView.h"

#include <QStringList>

// A list view's rows as the user reads them, one a line with its cells between bars.
inline QStringList listViewRows(const ui::ListView &list)
{
    QStringList rows;
    for (int i = 0; i < list.listItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < list.columnHeaderCount(); ++c)
            cells << list.subItem(i, c);
        rows << cells.join('|');
    }
    return rows;
}
