#pragma once
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>
#include <array>

class FlexGrid;
namespace db { class Recordset; }
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "User Logs Viewer": the log-in sessions of the department's users with the action phrases
// each one collected, by user and date range, for the current department, all departments or
// the communication module; a click on a session shows its details, and the list prints
// through the template listuserlogs.rpt. Opened modally from the main window.
class frmUserLogs : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmUserLogs(QWidget *parent = nullptr);

    void Form_Load() override;
    void Search_Log();
    void Clear_Fields();

    // One option per department of the user (1 to 10); option 0 exists and is never used.
    std::array<QRadioButton *, 11> optDepartment{};
    QRadioButton *optAllDept = nullptr;
    QRadioButton *optCommu = nullptr;
    QLineEdit *txtSearch = nullptr;
    QLineEdit *txtStartDate = nullptr;
    QLineEdit *txtEndDate = nullptr;
    QPushButton *cmdSearch = nullptr;
    FlexGrid *gridLog = nullptr;
    QLineEdit *txtUserID = nullptr;
    QLineEdit *txtName = nullptr;
    QLineEdit *txtLogin = nullptr;
    QLineEdit *txtLogout = nullptr;
    QLineEdit *txtActivities = nullptr;
    QLabel *lblLogout = nullptr;
    QPushButton *cmdClear = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdClose = nullptr;
    QGroupBox *frPrint = nullptr;
    QRadioButton *optSelect = nullptr;
    QRadioButton *optAll = nullptr;
    QRadioButton *optUser = nullptr;
    QPushButton *cmdPrint1 = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void connectSignals();
    void applyColorScheme();
    void loadDepartmentOptions();
    void Form_Activate();
    void optDepartment_Click(int index);
    void txtSearch_KeyPress(int &keyAscii);
    void txtSearch_GotFocus();
    void gridLog_Click();
    void gridLog_KeyDown(int key);
    void gridLog_MouseUp();
    void showDetails();
    void showSessions(const db::Recordset &rs);
    void cmdPrint_Click();
    void cmdPrint1_Click();
    void cmdCancel_Click();
    void cmdClose_Click();
    // Whether both date boxes hold a date; `tell` says "Invalid date." and puts the cursor in the
    // first wrong box.
    bool datesValid(bool tell);
    QString departmentArgument() const;
    void printList(const QString &mode, const QString &startDate, const QString &endDate);
    void setColumnWidths();
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
};
