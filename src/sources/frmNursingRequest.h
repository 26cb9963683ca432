#pragma once
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"
#include "sources/WardRequestQueue.h"

#include <QDialog>
#include <memory>
#include <vector>

class FlexGrid;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace shell { class DepartmentOptions; }

// The department's queue of the requests the nursing stations sent ("Pending Requests"): the
// open lines of a section in their colours, the details of the line clicked, and the commands
// on a line (process, revoke, acknowledge a credit memo, print its form) or on the whole list.
// The main window and the worklist open it modally.
class frmNursingRequest : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmNursingRequest(QWidget *parent = nullptr);
    ~frmNursingRequest() override;
    void Form_Load() override;

    // Top band.
    QFrame *fraOptions = nullptr;
    QLabel *lblTitle = nullptr;
    std::vector<QRadioButton *> optDepartment;     // index 0 unused, as the options count from 1
    QFrame *fraSearch = nullptr;
    QFrame *Shape1 = nullptr;
    QLineEdit *txtName = nullptr;
    QPushButton *cmdFind = nullptr;
    QPushButton *cmdStop = nullptr;

    FlexGrid *grdRequest = nullptr;

    // Commands and legend.
    QFrame *fraCommands = nullptr;
    QLabel *lblPrinted = nullptr;
    QLabel *lblStat = nullptr;
    QLabel *lblConfined = nullptr;
    QPushButton *cmdAccept = nullptr;
    QPushButton *cmdPrintPending = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdCancelRequest = nullptr;
    QPushButton *cmdProcess = nullptr;
    QPushButton *cmdClose = nullptr;

    // "PATIENT INFORMATION": the line clicked.
    QFrame *frmICD = nullptr;
    QLabel *lblPatientName = nullptr;
    QLabel *lblAdmNo = nullptr;
    QLabel *lblERNum = nullptr;
    QLabel *lblHospNum = nullptr;
    QLabel *lblBirthdate = nullptr;
    QLabel *lblAge = nullptr;
    QLabel *lblProcedure = nullptr;
    QLabel *lblRemarks = nullptr;
    QLabel *lblRequestNum = nullptr;
    QLabel *lblAccessionNum = nullptr;
    QLabel *lblRoom = nullptr;
    QLabel *lblSex = nullptr;
    QLabel *lblDateRequested = nullptr;
    QLabel *lblChiefComplaint = nullptr;
    QLabel *lblBriefHistory = nullptr;
    QLabel *lblClass = nullptr;
    QLabel *lblReason = nullptr;
    QLabel *lblItemID = nullptr;                   // hidden

    // The hand-over's message frame, shown only by Process.
    QFrame *fraMsg = nullptr;
    QPushButton *cmdOk = nullptr;

    void LoadPendingRequests();
    void ChangeColorPrintedStatus();
    void SortListByColumn(int col);
    // Scrolls a grid of the window under the screen point by a page of rows. Nothing hooks the
    // wheel to it (the grid scrolls by the wheel itself); it is offered for a hook.
    void MouseWheel(int mouseKeys, int rotation, int x, int y);

    void optDepartment_Click(int index);
    void cmdFind_Click();
    void grdRequest_Click();
    void grdRequest_MouseUp();
    void cmdAccept_Click();
    void cmdCancelRequest_Click();
    void cmdPrint_Click();
    void cmdPrintPending_Click();
    void cmdProcess_Click();
    void cmdOk_Click();
    // Takes the line into request entry: the in-patient window for an admission, the
    // out-patient window otherwise.
    void ProcessRequestLine();
    void cmdClose_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // Unload, however the window closes.
    void done(int result) override;

private:
    void buildUi();
    QWidget *buildBand();
    QWidget *buildCommands();
    QWidget *buildPanel();
    void connectSignals();
    void opening();
    void fillPanel(int row);
    // Empties the patient panel: no line is shown.
    void clearPanel();
    // Whether grid row `r` is the line the panel shows (a reload or a move can part them).
    bool isPanelLine(int r) const;
    bool lineStillWaits(int r);
    // The one gate of the commands on a line, whichever way they were started (a button, a key,
    // a click on the list): whether `command` takes the line of grid row `r` by the queue's table
    // (wardqueue::takes); the clerk is told when not. Every command asks it before it acts.
    bool mayRun(wardqueue::LineCommand command, int r);
    // The commands on the line of the item as the table has them.
    void showCommandsFor(const QString &itemId);
    void FillInPatientEntry(int r);
    void FillOutPatientEntry(int r);
    void PrintConsultationForm(const QString &requestNum);
    void showDesignedHeadings();
    void switched();
    void log(const QString &text);

    std::unique_ptr<shell::DepartmentOptions> m_departments;
    QString m_panelAdmNo;          // the bare admission number of the line the panel shows
    bool m_keyMove = false;        // an arrow key moves the selection: the panel follows it
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
};
