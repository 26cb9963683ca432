#pragma once
#include "core/LoadedRecord.h"
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>
#include <memory>

class FlexGrid;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
namespace ui { class RecordPick; }

// "Add/ Edit User Rights ": an employee of the current department, the numbered rights and the
// sections he holds, saved as his two lists. F12, F10, F2 and F3 give way to the rights
// catalogue, the result form formats, the settings and the fingerprint enrolment.
class frmUserRights : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmUserRights(QWidget *parent = nullptr);
    ~frmUserRights() override;

    void Form_Load() override;
    void done(int result) override;

    QGroupBox *Frame1 = nullptr;
    QLineEdit *txtEmployeeID = nullptr;
    QPushButton *cmdSearch = nullptr;
    QLineEdit *txtEmployee = nullptr;
    QGroupBox *fmeUsers = nullptr;
    FlexGrid *grdUsers = nullptr;
    QGroupBox *Frame2 = nullptr;
    QCheckBox *chkSelectAll = nullptr;
    QListWidget *lstRights = nullptr;
    QGroupBox *Frame3 = nullptr;
    QListWidget *lstSection = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label5 = nullptr;
    QFrame *Shape1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void connectSignals();
    void cmdSearch_Click();
    void grdUsers_Pick();
    void chkSelectAll_Click();
    void cmdSave_Click();
    void cmdClose_Click();
    // The employee looked up in this showing: Save writes his list and no other.
    std::unique_ptr<ui::RecordPick> m_pick;
    records::LoadedRecord m_loaded;     // the employee's rights as the pick showed them
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
};
