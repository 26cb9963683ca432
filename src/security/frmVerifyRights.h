#pragma once
#include "core/LoadedRecord.h"
#include "platform/ui/Windows.h"

#include <QDialog>
#include <memory>

class FlexGrid;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
namespace ui { class RecordPick; }

// The verification rights editor: the departments whose results an employee may verify while
// verification lists are on, saved as his list of their Gtypes.
class frmVerifyRights : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmVerifyRights(QWidget *parent = nullptr);
    ~frmVerifyRights() override;

    void Form_Load() override;
    // The department list statement into the shared SQL text, and the list read; nothing in the
    // program calls it or uses what it reads.
    void Revenues();

    QGroupBox *Frame1 = nullptr;
    QLineEdit *txtEmployeeID = nullptr;
    QPushButton *cmdSearch = nullptr;
    QLineEdit *txtEmployee = nullptr;
    QGroupBox *fmeUsers = nullptr;
    FlexGrid *grdUsers = nullptr;
    QGroupBox *Frame2 = nullptr;
    QListWidget *lstRights = nullptr;
    QCheckBox *chkSelectAll = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *Command2 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void cmdSearch_Click();
    void grdUsers_Pick();
    void cmdSave_Click();
    // The employee looked up in this showing: Save writes his list and no other.
    std::unique_ptr<ui::RecordPick> m_pick;
    records::LoadedRecord m_loaded;     // the employee's list as the pick showed it
};
