#pragma once
#include "platform/ui/Windows.h"
#include "reports/DailyBuilders.h"

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// "Date Range Filter" of the one-day reports: the opener writes the report code into the
// hand-over value DailyReportCode and shows the window modally; OK runs the code's report for
// the date in the box (at site WOBE the census runs for both dates), and the window stays open
// so the same report can be run for another day. The reports themselves are the plans of
// DailyBuilders.h.
class frmDaily : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmDaily(QWidget *parent = nullptr);

    void Form_Load() override;
    void Form_Activate();

    void cmdOk_Click();
    void cmdCancel_Click();
    void optPatientType_Click(int index);
    void Image2_Click();

    // The builders, run on the dates as the boxes hold them.
    void ShowFilmConsumptionReport();
    void ShowFilmWastageReport();
    void ShowDIPSReport();
    void Show24HourReport();
    void ShowDailySummaryPerPatientType(const QString &account);
    void ShowDailyProfFees();
    void ShowDischargePFMonitor();
    void ShowDailyDischargeList();
    void ShowDischargeNotices();
    void ShowDailyCensus(const QString &censusType);
    void ShowMonthlyCensus(const QString &censusType);

    QLabel *Label6 = nullptr;
    QFrame *Picture1 = nullptr;
    std::array<QLabel *, 2> Label1{};
    QLineEdit *mskRange1 = nullptr;
    QLineEdit *mskRange2 = nullptr;
    QFrame *Picture3 = nullptr;
    QCheckBox *chkSection = nullptr;
    QFrame *Picture2 = nullptr;
    QCheckBox *chkGroup = nullptr;
    QFrame *pctPatientType = nullptr;
    QLabel *Label30 = nullptr;
    std::array<QRadioButton *, 3> optPatientType{};
    QToolButton *Image2 = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    bool event(QEvent *e) override;

private:
    void buildUi();
    void designLayout();
    // The window's dates and the process-wide values of the moment; nothing when a box that
    // the report reads holds no date (the user has been told).
    std::optional<reports::DateRangeInputs> inputs(bool bothDates);
    bool askIncludeRequests();
    void runOn(bool bothDates, const std::function<reports::DailyReport(const reports::DateRangeInputs &)> &plan);
    void run(const reports::DailyReport &report);
    void showNamed(const reports::NamedLaunch &launch);
};
