#pragma once
#include "platform/ui/Windows.h"

#include <QDialog>
#include <QVariantList>
#include <functional>
#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The small date-range report windows ("Doctor PF Report", "Procedure Report"): the month's
// dates from the workstation, one filter of the window's own, and OK, which previews the
// report of the window's upper-cased code and leaves the window open for another run. What the
// windows differ in is data: their title, their filter and their reports.
class DateRangeTwin : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    // Written by the opener before the window is shown; only ReportCode is read.
    QString ReportCode;
    QString RevID;
    QString PatientType;
    QString ReportSubCode;
    bool enableSearchingByCompany = false;   // cleared when the window unloads

    void Form_Load() override;
    void done(int result) override;

    // The beginning date's check when the focus leaves it: "Invalid date ...".
    bool mskRange_Validate(QLineEdit &box);
    void cmdOk_Click();
    void cmdCancel_Click();

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    QFrame *Picture1 = nullptr;
    QLineEdit *mskRange1 = nullptr;
    QLineEdit *mskRange2 = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    // One report of the window: its code (upper case), the template below the program folder
    // ("\\Reports\\X.rpt"), the report window's title and its values, given the two dates
    // "mm/dd/yyyy".
    struct Report
    {
        QString code;
        QString templatePath;
        QString title;
        std::function<QVariantList(const QString &begin, const QString &end)> values;
    };
    DateRangeTwin(const QString &title, std::vector<Report> reports, QWidget *parent);

    // The row under the dates where the window puts its filter (top, in twips).
    static constexpr int FilterTop = 1560;
    // The window's own step at load, after the dates.
    virtual void loadFilter() {}

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::vector<Report> m_reports;
};
