#pragma once
#include <QTabWidget>
#include <QWidget>

// Every tab page that holds the control is brought to the front, as the user clicks its tabs.
inline void bringTabsToFront(QWidget *control)
{
    for (QWidget *page = control; page && page->parentWidget(); page = page->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(page->parentWidget()->parentWidget()); tabs && tabs->indexOf(page) >= 0)
            tabs->setCurrentWidget(page);
}
