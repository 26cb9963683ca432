#pragma once
#include "core/LoadedRecord.h"
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>

class FlexGrid;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
namespace departmentlist { struct Department; }

// " DAV Modality Setting Form": the imaging department list that the log-in and every
// department switch read. A department is added (New, its revenue code picked from the
// hospital's codes) or a listed one changed, and its own revenue code may be made its department
// code. Opened modally from the department settings window.
class frmRevenueSetting : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmRevenueSetting(QWidget *parent = nullptr);

    void Form_Load() override;
    void LoadRevenues();
    void SearchRevenueCodes();
    bool IsAlreadyInList();
    void ClearFields();
    void cmdAdd_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void chkActive_Click();
    void grdRevenues_DblClick();
    void grdAddRevenue_DblClick();
    void txtDescription_Enter();

    FlexGrid *grdRevenues = nullptr;
    QFrame *pctAddRevenues = nullptr;
    QLabel *lblDescription = nullptr;
    QLineEdit *txtTypeID = nullptr;
    QLineEdit *txtDescription = nullptr;
    QLineEdit *txtRevenueID = nullptr;
    QLineEdit *txtForm = nullptr;
    QLineEdit *txtSysDeptID = nullptr;
    QLineEdit *txtSectionName = nullptr;
    QLineEdit *txtSuffix = nullptr;
    QCheckBox *chkActive = nullptr;
    QCheckBox *chkCommon = nullptr;
    QLineEdit *txtLocationID = nullptr;
    QCheckBox *chkDepartmenCode = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdCancel = nullptr;
    QFrame *pctAddRevenueList = nullptr;
    QLineEdit *txtRevenueSearch = nullptr;
    FlexGrid *grdAddRevenue = nullptr;

    // True while the entry is a new department (after New); only a new one is tested against
    // the list.
    bool IsNewRevenue = false;
    records::LoadedRecord m_loaded;     // the department list as the window shows it

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void connectSignals();
    void setEditing(bool editing);
    departmentlist::Department entry() const;
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
};
