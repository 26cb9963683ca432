#pragma once
#include "platform/ui/BuiltState.h"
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
class QTimeEdit;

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

    // Case-number panel (site BIRNOX).
    QLineEdit *txtPatName = nullptr;
    QLineEdit *txtIdNumB = nullptr;
    QLineEdit *txtRefNumB = nullptr;
    QLineEdit *txtRefNumberB = nullptr;
    QLineEdit *txtCaseNum = nullptr;
    QLineEdit *txtPeriod = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdExit = nullptr;

    // Time panel " Time of Procedure Done".
    QLineEdit *txtPname = nullptr;
    QLineEdit *txtIdNum = nullptr;
    QLineEdit *txtRef = nullptr;
    QLineEdit *txtProc = nullptr;
    QLabel *lblStatus = nullptr;
    QLineEdit *txtStatus = nullptr;
    QDateEdit *dtBeginDate = nullptr;
    QTimeEdit *dtBeginTime = nullptr;
    QDateEdit *dtReportDate = nullptr;
    QTimeEdit *dtReportTime = nullptr;
    QPushButton *cmdStart = nullptr;
    QPushButton *cmdEnd = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdCancel = nullptr;

    // Reason panel "Examinations Without Result".
    QLineEdit *txtPatientName = nullptr;
    QLineEdit *txtAdmNum = nullptr;
    QLineEdit *txtRoom = nullptr;
    QLineEdit *txtHospNum = nullptr;
    QLineEdit *txtProcedure = nullptr;
    QLineEdit *txtRefNum = nullptr;
    QLabel *lblimagingReasob = nullptr;
    QLineEdit *txtImaginReason = nullptr;
    QLabel *lblcancelreason = nullptr;
    QLineEdit *txtCancelReason = nullptr;
    QPushButton *lblUpdateWoResult = nullptr;
    QPushButton *lblCancelNoResult = nullptr;

    // Additional-information panel: the department's note of the patient's visit; its heading
    // shows the patient's name while it is open. The window hides its opener at every load.
    QFrame *frmAddInfo = nullptr;
    QLabel *Label10 = nullptr;
    QLineEdit *txtMedia = nullptr;
    QLineEdit *txtCreatinine = nullptr;
    QLineEdit *txtEKG = nullptr;
    QLineEdit *txtOximeter = nullptr;
    QLineEdit *txtParticular = nullptr;
    QLineEdit *txtPrecaution = nullptr;
    QLineEdit *txtRelevant = nullptr;
    QLineEdit *txtContactNum = nullptr;
    QPushButton *lblCloseAddInfo = nullptr;
    QPushButton *Label12 = nullptr;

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
    // Fills the patient box and sets the line commands for the current line, however it became
    // current (a click or a key that moved the cursor).
    void grdRequest_Click();
    void grdRequest_DblClick();
    // Sets the menu for the selected line; for the right button, opens it at `at` unless a test
    // asks only for the setting.
    void grdRequest_MouseDown(Qt::MouseButton button, bool open = true);
    void grdRequest_MouseUp();
    void optDepartment_Click(int index);
    void PrintExamChargeSlip();
    void PrintItemsChargeSlip();
    void PrintReaderFeeChargeSlip();

    // The line commands.
    void cmdSave_Click();
    void cmdExit_Click();
    void cmdStart_Click();
    void cmdEnd_Click();
    void cmdOk_Click();
    void cmdCancel_Click();
    void CmdTime_Click();
    void mnuDateandTime_Click();
    void cmdEditWOResult_Click();
    void lblUpdateWoResult_Click();
    void lblCancelNoResult_Click();
    void cmdPrint_Click();
    // The request form of the site QOVA for a line, its values given by name; nothing calls it.
    void PrintRequestFormQOVA(const QString &refNum, const QString &itemID);
    void lblOpenAddInfo_Click();
    void lblCloseAddInfo_Click();
    void Label12_Click();
    // Scrolls each grid of the window under the screen point by a page of rows, up for a
    // positive rotation. Nothing hooks the wheel to it by default; a hook the window carries is
    // taken off when it closes.
    void MouseWheel(int mouseKeys, int rotation, int x, int y);
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    QWidget *buildSearchFields();
    QWidget *buildPatientBox();
    QWidget *buildBottom();
    void connectSignals();
    void SetGridHeader();
    void setColumnWidths();
    void ColorRequestRows();
    void chkAllDates_Click();
    void setServerDates(int daysBack);
    void fillPatientBox();
    void lookUpDoctor();
    void buildPanels();
    void connectPanels();
    void setTimePanelMode();
    void openCaseNumber();
    void SaveProcedureExam(int started);
    void LoadReason(const QString &status);
    void clearReasonPanel();
    void placeOverGrid(QFrame *panel);
    void buildAddInfoPanel();
    void LoadAdditionalInfo();
    enum class Slip { Exam, Items, ReaderFee };
    void printChargeSlip(Slip slip);

    // The line a panel was filled for: its commands act on it, wherever the selection moved.
    struct PanelLine
    {
        QString requestNum, hospNum, refNum, itemCode, status;
    };
    PanelLine caseLine;
    PanelLine timeLine;
    PanelLine reasonLine;
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
};
