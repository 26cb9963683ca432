#pragma once
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "List of Appointment": the department's appointment book, read at load by the hand-over value
// AppointmentListMode: "SHOW" lists today's open appointments (to mark who came), "EDIT" the
// search list by name (to revoke or correct one); another mode lists nothing. Its openers switch
// the search, edit and present buttons before showing it, and its load leaves them as set.
class frmEditAppointment : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmEditAppointment(QWidget *parent = nullptr);

    void Form_Load() override;
    // (Re)loads the search list for the name box's text, as typed.
    void Init_Grid();
    // (Re)loads today's list of the department.
    void Get_Appointment();

    void Command1_Click();
    void lstAppointment_ColumnClick(int column);
    void cmdPresent_Click();
    void cmdRevoke_Click();
    void cmdEdit_Click();
    void cmdCancel_Click();

    QFrame *Shape2 = nullptr;
    QLabel *lblTitle = nullptr;
    QLineEdit *txtName = nullptr;
    QPushButton *Command1 = nullptr;
    QGroupBox *Frame1 = nullptr;
    QTreeWidget *lstAppointment = nullptr;
    QPushButton *cmdPresent = nullptr;
    QPushButton *cmdRevoke = nullptr;
    QPushButton *cmdEdit = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    void done(int result) override;

private:
    void buildUi();
    void connectSignals();
    // The selected appointment, after telling the user when there is none.
    QTreeWidgetItem *selectedAppointment();

    Qt::SortOrder m_order = Qt::DescendingOrder;
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
};
