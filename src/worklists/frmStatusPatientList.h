#pragma once
#include "platform/errors/BackgroundRead.h"
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"
#include "results/entry/ResultEntryOpening.h"
#include "worklists/WorklistColours.h"
#include "worklists/WorklistPreferences.h"

#include <QDialog>
#include <QPointer>
#include <functional>
#include <vector>

class FlexGrid;
class QAction;
class QCheckBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTimer;

namespace worklist { struct WorklistQuery; }

// The request monitoring worklist ("Patients Requests Monitoring "), open beside the main
// window: the search over every section's request lines, their states in colour, the filters and
// the preferences panel that says which of them and which columns show, and the poll of ward
// requests not taken up yet.
class frmStatusPatientList : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmStatusPatientList(QWidget *parent = nullptr);
    void Form_Load() override;

    // Lists the lines the filters ask for. Does nothing while a search runs; a failing search
    // says so and leaves the window usable.
    void Search();
    // Applies the stored preferences to the window.
    void regSettings();
    // Scrolls each grid of the window under the screen point by a page of rows, up for a
    // positive rotation. Nothing hooks the wheel to it by default (the grid scrolls by the wheel
    // itself); a hook the window carries is taken off when it closes.
    void MouseWheel(int mouseKeys, int rotation, int x, int y);

    // The preferences the search and the colouring read.
    QString strSelectAll = QStringLiteral("C");
    bool regEnableWithImageColorCoding = false;
    bool regEnableEmailColorCoding = false;
    QString strcolor = QString::number(worklist::DefaultRowColour);
    QString strImagecolor = QString::number(worklist::DefaultRowColour);
    worklist::ColumnFlags columnFlags{};

    // The indexes of the labels Label4(i).
    enum LabelIndex { LblPatient = 0, LblAccession1 = 1, LblRadiologist = 2, LblHospNum = 3, LblAccession = 4,
                      LblResident = 5, LblExams = 6, LblShowBy = 7, LblModality = 8, LblCoRadiologist = 9,
                      LabelCount = 10 };

    // Filters.
    QLabel *Label4[LabelCount] = {};
    QLabel *Label6 = nullptr;
    QLabel *Label9 = nullptr;
    QLineEdit *txtSearch = nullptr;
    QLineEdit *txtHospNum = nullptr;
    QLineEdit *txtResidentID = nullptr;
    QLineEdit *txtResident = nullptr;
    QLineEdit *txtAccession = nullptr;
    QLineEdit *txtExams = nullptr;
    QLineEdit *txtReportBody = nullptr;
    QLineEdit *txtSearchRadID = nullptr;
    QLineEdit *txtSearchRadiologistName = nullptr;
    QLineEdit *txtSearchRadID2 = nullptr;
    QLineEdit *txtSearchRadiologistName2 = nullptr;
    QPushButton *cmdSearchDoctor = nullptr;
    QPushButton *cmdSearchDoctor2 = nullptr;
    QPushButton *cmdSearchDoctor3 = nullptr;
    QFrame *Frame5 = nullptr;
    QFrame *fraDates = nullptr;
    QDateEdit *dtSearchStartDate = nullptr;
    QDateEdit *dtSearchEndDate = nullptr;
    QPushButton *CmdToday = nullptr;
    QPushButton *cmdYesterday = nullptr;
    QCheckBox *chkAllDates = nullptr;
    QFrame *Frame1 = nullptr;
    QFrame *fraExams = nullptr;
    QCheckBox *chkAllExams = nullptr;
    QCheckBox *optPending = nullptr;
    QCheckBox *optDrafts = nullptr;
    QCheckBox *optVerified = nullptr;
    QCheckBox *optCancelled = nullptr;
    QCheckBox *optReleased = nullptr;
    QCheckBox *optOngoingExam = nullptr;
    QFrame *Shape4 = nullptr;
    QCheckBox *chkPEME = nullptr;
    QFrame *Frame4 = nullptr;
    QCheckBox *chkStatExams = nullptr;
    QCheckBox *chkRoutine = nullptr;
    QCheckBox *chkForEmail = nullptr;
    QCheckBox *chkMyPatient = nullptr;
    QCheckBox *chkExamCode = nullptr;
    QFrame *picDept = nullptr;
    std::vector<QCheckBox *> chkRevenues;          // index 0 unused, as the section strip counts from 1

    FlexGrid *grdRequest = nullptr;
    QFrame *Frame2 = nullptr;
    QPushButton *cmdSearchPatients = nullptr;
    QPushButton *cmdSelectPatient = nullptr;
    QPushButton *cmdESend = nullptr;
    QPushButton *cmdPrintGrid = nullptr;
    QPushButton *cmdSettings = nullptr;
    QPushButton *cmdCancel = nullptr;
    QAction *mnuPrintGrid = nullptr;
    QPushButton *cmdStop = nullptr;
    QPushButton *cmdResultEntryPR = nullptr;
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;
    // Timer1's count, logged once when it fails and once when it reads again.
    errors::BackgroundRead pendingPoll{QStringLiteral("The worklist's count of pending ward requests")};

    // The preferences panel.
    QFrame *fraMonitoringSettings = nullptr;
    QScrollArea *scrMonitoringSettings = nullptr;
    QCheckBox *chkPatientListAutoSearch = nullptr;
    QCheckBox *chkEmail = nullptr;
    QLabel *lblEmailColor = nullptr;
    QCheckBox *chkImageAvail = nullptr;
    QLabel *lblImageAvailColor = nullptr;
    QCheckBox *columnBoxes[worklist::ColumnCount] = {};
    QRadioButton *mnuSelectAll = nullptr;          // "ALL"
    QRadioButton *mnuTop100 = nullptr;             // "Top 50"
    QRadioButton *mnuTop200 = nullptr;             // "Top 100"
    QRadioButton *optOrderByFieldName[2] = {};     // 0 " Transdate ", 1 " Lastname, FirstName, Middlename "
    QRadioButton *optOrderBy[2] = {};              // 0 ascending, 1 descending
    QCheckBox *mnuHospNum = nullptr;
    QCheckBox *mnuResidentDoctor = nullptr;
    QCheckBox *mnuAccession = nullptr;
    QCheckBox *mnuGrouping = nullptr;
    QCheckBox *CheckByExam = nullptr;
    QCheckBox *CheckByInterpretation = nullptr;
    QCheckBox *checkBoxPendingReq = nullptr;
    QPushButton *cmdOKSettings = nullptr;

    void SetRowColors();
    // Paints every second data row (2, 4, ...) light yellow from the transaction date on.
    void ShadeAlternateRows();
    // Sorts the list by a column in an explicit order (the grid's sort values 1 to 4); order 0
    // asks for descending when the column is the one sorted last, else ascending, as numbers
    // when `numeric` is set.
    void SortGrid(int col, int order, bool numeric);
    void Timer1_Timer();
    void Timer2_Timer();

    void LookUpRadiologist();
    void LookUpCoRadiologist();
    void cmdSearchDoctor_Click();
    void cmdSearchDoctor2_Click();
    void cmdSearchDoctor3_Click();
    void CmdToday_Click();
    void cmdYesterday_Click();
    void dtSearchStartDate_Validate();
    void cmdCancel_Click();
    void cmdResultEntryPR_Click();
    void cmdSettings_Click();
    void cmdOKSettings_Click();
    // Opens the chosen line for result entry: in a new result window of its own, or in the
    // result-entry component for an examination that has a result form of its own.
    void cmdSelectPatient_Click();
    // E-mails the chosen line's verified result.
    void cmdESend_Click();
    // Prints the lines the filters select, as the grid shows them.
    void mnuPrintGrid_Click();
    // The title typed for the last print.
    QString txtReportTitle;
    // Opens a result window for a line; true when it opened, the window then kept in
    // `openedResultWindow`. Tests record the lines instead.
    std::function<bool(const results::ResultLine &)> openResultWindow;
    QPointer<QObject> openedResultWindow;
    // Opens the chosen verified line as Select does and sets the opened result window's release
    // flag. Nothing offers it to the user.
    void ReleaseSelectedResult();
    void grdRequest_MouseUp();
    void grdRequest_DblClick();
    void optOrderByFieldName_DblClick(int index);

    void LoadColumnFlags();
    void LoadColumnCheckBoxes();
    void SaveColumnSettings();
    void SetGridColumns();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void done(int result) override;
    // The poll ends with the window.
    void hideEvent(QHideEvent *event) override;

private:
    void buildUi();
    QWidget *buildFilters();
    QWidget *buildCommands();
    void buildSettingsPanel();
    void fitSettingsPanel(QPoint wanted);
    void connectSignals();
    void LoadSectionBoxes();
    void chkRevenues_Click(int index);
    void chkAllDates_Click();
    void chkAllExams_Click();
    void chkMyPatient_Click();
    void chkExamCode_Click();
    void swatch_Click(QLabel *swatch);
    void setServerDates(int daysBack);
    void applyColourScheme();
    void Form_Unload();
    worklist::WorklistQuery readQuery() const;
    // The query as a search runs it: with no state box ticked (and not all states) pending is
    // ticked and searched.
    worklist::WorklistQuery searchQuery();
    void switchDepartment(const QString &revenueId);
    void openInComponent(const QString &requestNum);
    void endSearch();

    bool blnQryOngoing = false;
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
};
