#pragma once
#include "platform/ui/Windows.h"
#include "reports/DateRangeBuilders.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// "Date Range Filter": the department's one generic report window. The caller writes the report
// code (and for some codes a revenue code, a patient type, a sub-code or the company search) and
// shows it modally; the window proposes the workstation's month, shows the filters the code and
// the site need, and its OK opens the code's report (the rows of DateRangeLaunch.h). It stays open
// after a report, so the user can change the dates and ask again.
//
// One instance for the program's run: the properties keep their values from one showing to the
// next, except the company search, which the window's unload clears. Each showing starts again
// from the design layout.
class frmDateRange : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmDateRange(QWidget *parent = nullptr);

    QString ReportCode;     // the report to open, in any letter case
    QString RevID;          // the revenue code of the few callers that hand one in
    QString ReportSubCode;  // the variant of a report code
    QString PatientType;    // the patient-type letter of the codes that take one
    bool enableSearchingByCompany = false;
    // Sets the company search too: no caller needs an exam filter of its own.
    void setEnableSearchingByExams(bool enable) { enableSearchingByCompany = enable; }

    void Form_Load() override;
    void done(int result) override;
    void Form_Activate();

    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdProcedure_Click();
    void IncomeReport_Click();
    void cmdRadio_Click();
    void cmdSearchAccount_Click();
    void Image2_Click();
    void optPatientType_Click(int index);
    // Whether the box may lose the focus: a text that is no date says "Invalid date ...".
    bool mskRange_Validate(QLineEdit &box);

    // The reports the window builds itself (DateRangeBuilders.h), from the dates and filters as
    // they stand. The five modeless ones unload the window and leave their report beside the
    // main window; the others show it modally over the window.
    void RunBMDAuditReport();
    void RunMammographyReport();
    void RunMammoAuditReport();
    void RunSiteAuditReport();
    void RunSiteIncomeReport();
    void RunDoctorsContributionReport();
    void RunIncomeReport();
    void RunStatisticalSummaryPerUser();
    void RunDailyProfessionalFeesReport();
    void RunDailyUnsettledProfFeesReport();
    void RunDiagnosticLogReport();

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    QFrame *Picture1 = nullptr;
    std::array<QLabel *, 4> Label1{};
    QLineEdit *mskRange1 = nullptr;
    QLineEdit *mskRange2 = nullptr;
    QFrame *Line1 = nullptr;
    std::array<QRadioButton *, 3> optPxType{};
    QLineEdit *txtCompName = nullptr;
    QPushButton *cmdSearchAccount = nullptr;
    QLineEdit *txtCompID = nullptr;
    QLineEdit *txtProcedure = nullptr;
    QPushButton *cmdProcedure = nullptr;
    QLineEdit *txtCode = nullptr;
    QLineEdit *txtExamID = nullptr;
    QPushButton *IncomeReport = nullptr;
    QLineEdit *txtExamName = nullptr;
    QFrame *Picture3 = nullptr;
    QCheckBox *chkSection = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdCancel = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *txtRadioID = nullptr;
    QPushButton *cmdRadio = nullptr;
    QLineEdit *txtRadio = nullptr;
    QFrame *pctPatientType = nullptr;
    QLabel *Label30 = nullptr;
    QToolButton *Image2 = nullptr;
    std::array<QRadioButton *, 6> optPatientType{};

    // The window's height in twips, as the layouts set it.
    int heightInTwips() const;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void connectSignals();
    // Every control where and as the design has it, the boxes empty.
    void designLayout();
    void loadSteps();
    void ShowCompanyFilter();
    void ShowProcedureFilter();
    void showFilter(bool company);
    void ShowRadiologistRow();
    // The radiologist's caption, boxes and button, in view only for the reports that ask for one.
    std::array<QWidget *, 4> radiologistRow() const;
    void Form_Unload();
    void runBuilder(const QString &name);
    // The window's dates, filters and fields with the process-wide values of the moment.
    reports::DateRangeInputs currentInputs() const;
    void showNamed(const reports::NamedLaunch &launch);
    // The positional and typed builders: the template test, then the launch.
    void launchTested(const reports::ReportLaunch &launch);
    void ProfessionalFeesOfRadiologist();

    qint16 GtypeNumber = 0;
    QString FirstDayOfMonth;    // "mm/dd/yyyy"
    QString LastDayOfMonth;
    QString ReportTitle;
    QString ReportMonthName;
    QString SelectedCode;
    QString ReportPath;
    // The keyboard is on its way back to a refused date box.
    bool m_returningToBox = false;
};
