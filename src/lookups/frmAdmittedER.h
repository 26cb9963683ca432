#pragma once
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>

class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// The read-only list of emergency-room requests of patients admitted afterwards, for a range of
// request days and the start of a name. It opens on the server's today and chooses nothing.
class frmAdmittedER : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmAdmittedER(QWidget *parent = nullptr);

    void Form_Load() override;
    void cmdSearch_Click();

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *lblCriteria = nullptr;
    QLineEdit *txtCriteria = nullptr;
    QLabel *lblStart = nullptr;
    QDateEdit *dtStart = nullptr;
    QLabel *lblEnd = nullptr;
    QDateEdit *dtEnd = nullptr;
    QPushButton *cmdSearch = nullptr;
    QTreeWidget *lvwRequest = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
};
