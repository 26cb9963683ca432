#pragma once
#include "platform/ui/Windows.h"

#include <QDialog>
#include <vector>

class FlexGrid;
class QAction;
class QCheckBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

// The request status list ("Request Status"): a department's request lines of a range of dates,
// each with the code that tells how far it has come in its colour, the patient box of the line
// clicked, the pop-up menu of the line's commands and the charge-slip reprints. The main window
// opens it modally.
class frmRequestStatus : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmRequestStatus(QWidget *parent = nullptr);
    void Form_Load() override;

    // The line last clicked, and the lines the print and time commands act on.
    QString SelectedRefNum;
    QString SelectedItemCode;
    QString PrintRefNum;
    QString ProcedureRequestNum;

    // Search frame.
    QFrame *Frame2 = nullptr;
    QPushButton *Command1 = nullptr;
    QDateEdit *dtStartDate = nullptr;
    QDateEdit *DTEndDate = nullptr;
    QLineEdit *txtSearch = nullptr;
    QFrame *Shape6 = nullptr;
    QPushButton *CmdToday = nullptr;
    QPushButton *cmdYesterday = nullptr;
    QCheckBox *chkAllDates = nullptr;
    std::vector<QRadioButton *> optDepartment;     // index 0 unused, as the buttons count from 1

    FlexGrid *grdRequest = nullptr;

    // Patient box.
    QLabel *lblPatientName = nullptr;
    QLabel *lblAdmNo = nullptr;
    QLabel *lblHospnum = nullptr;
    QLabel *lblRoom = nullptr;
    QLabel *lblProcedure = nullptr;
    QLineEdit *txtBdate = nullptr;
    QLabel *lblAge = nullptr;
    QLabel *lblGender = nullptr;
    QLabel *lblDoctor = nullptr;
    QLabel *lblRequestNum = nullptr;
    QLabel *lblOpenAddInfo = nullptr;

    // Commands; the work of the first three is the line commands'.
    QPushButton *cmdEditWOResult = nullptr;
    QPushButton *CmdTime = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdClose = nullptr;

    // The panels the line commands show over the grid.
    QFrame *frmPInfo = nullptr;
    QFrame *frmDatetime = nullptr;
    QFrame *fraNoResult = nullptr;

    // The pop-up menu.
    QMenu *mnuFile = nullptr;
    QMenu *mnuSplitChargeslipPrinting = nullptr;
    QAction *mnuSplitChargeslipAction = nullptr;
    QAction *mnuItemsChargeslipPrinting = nullptr;
    QAction *mnuRFChargeslipPrinting = nullptr;
    QAction *mnuRequestFormPrinting = nullptr;
    QAction *mnuChargeslipPrinting = nullptr;
    QAction *mnuDateandTime = nullptr;
    QAction *MnuEditWOResult = nullptr;

    void LoadRequestList();
    void CmdToday_Click();
    void cmdYesterday_Click();
    void Command1_Click();
    void grdRequest_Click();
    void grdRequest_DblClick();
    void grdRequest_KeyDown();
    void grdRequest_KeyUp();
    // Sets the menu for the selected line; for the right button, opens it at `at` unless a test
    // asks only for the setting.
    void grdRequest_MouseDown(Qt::MouseButton button, bool open = true);
    void grdRequest_MouseUp();
    void optDepartment_Click(int index);
    void PrintExamChargeSlip();
    void PrintItemsChargeSlip();
    void PrintReaderFeeChargeSlip();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    QWidget *buildSearchFields();
    QWidget *buildPatientBox();
    QWidget *buildBottom();
    void connectSignals();
    void SetGridHeader();
    void ColorRequestRows();
    void chkAllDates_Click();
    void setServerDates(int daysBack);
    void fillPatientBox(bool withRequestNum);
    void lookUpDoctor();
    enum class Slip { Exam, Items, ReaderFee };
    void printChargeSlip(Slip slip);
};
