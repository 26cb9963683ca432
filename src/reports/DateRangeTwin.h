#pragma once
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>
#include <QVariantList>
#include <array>
#include <functional>
#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace reports {

// What a report of a date-range window takes: both dates as "MM/dd/yyyy" and the text of the
// window's own filter.
struct TwinInputs
{
    QString begin;
    QString end;
    QString filter;
};

// One report code of a window: the template under \Reports\, the report window's title and the
// template's parameters, in order.
struct TwinReport
{
    const char *code;
    const char *file;
    const char *title;
    std::function<QVariantList(const TwinInputs &)> parameters;
};

} // namespace reports

// The small "Date Range Filter" windows that run a few report codes of their own over the dates
// and one filter of their own (a doctor's code, a procedure type): the opener writes the report
// code and shows the window modally; OK checks the dates and shows the code's report, and the
// window stays open for another run. The windows differ in their title, their filter and their
// codes, which each gives as data.
class frmDateRangeTwin : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    QString ReportCode;     // the report to open, in any letter case
    QString RevID;          // kept for the openers; no report of these windows reads them
    QString PatientType;
    QString ReportSubCode;
    bool enableSearchingByCompany = false;

    void Form_Load() override;
    void done(int result) override;

    void cmdOk_Click();
    void cmdCancel_Click();
    // Whether the beginning date may lose the focus: a text that is no date says "Invalid date ...".
    bool mskRange1_Validate();

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    QFrame *Picture1 = nullptr;
    std::array<QLabel *, 2> Label1{};
    QLineEdit *mskRange1 = nullptr;
    QLineEdit *mskRange2 = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    frmDateRangeTwin(const QString &title, std::vector<reports::TwinReport> reports, QWidget *parent);
    // The text of the window's own filter as it goes to the report.
    virtual QString filterText() const = 0;
    // Called at load after the dates are set.
    virtual void loadFilter() {}
    bool eventFilter(QObject *watched, QEvent *e) override;
    // Every opening starts from the controls as the constructors built them: a window that adds
    // controls of its own notes them again at the end of its constructor.
    ui::BuiltState m_built;

private:
    void Form_Unload();
    const reports::TwinReport *reportOf(const QString &code) const;

    std::vector<reports::TwinReport> m_reports;
};
