#pragma once
#include "platform/ui/Windows.h"

#include <QDialog>

class QFrame;
class QLabel;
class QTabWidget;

// "Shortcut Keys": the function keys of the main window and of the result window, as fixed
// lines on two tabs. The result window opens it on F1 at its own tab.
class frmHelp : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmHelp(QWidget *parent = nullptr);
    void Form_Load() override;

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    QTabWidget *SSTab1 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
