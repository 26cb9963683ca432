#pragma once
#include "platform/ui/Windows.h"

#include <QDialog>
#include <memory>

class QFileDialog;
class QPushButton;

namespace report {
struct Document;
class PreviewWidget;
class Report;
}

// The report window: one report in the viewer, with Close, Print and, for some reports, Export
// to Excel or Add Consignment. A new window for every showing (ui::newForm<frmReport>()). In
// the mode "PRINTRESULT" its Print is where a verified result is released: once the print job
// was accepted, the result is marked released and the release is audited, both or neither.
class frmReport : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmReport(QWidget *parent = nullptr);
    ~frmReport() override;

    // Written by the opener before the window is shown (the load reads TypeReport).
    QString TypeReport;     // "PRINTRESULT", "VIEWRESULTONLY", or anything else for a plain report
    QString HospNum;
    QString RequestNum;
    QString REsultTable;    // the section's result table, as the department row names it
    QString UserID;         // the employee the release's audit record names
    QString Form;           // the department form code of that record
    QString IdNum;
    // The opener's export choice for the viewer. The viewer has no export of its own; the
    // window's "Export to Excel" button follows the launcher's rules instead.
    bool ViewerExportEnabled = false;

    // The viewer's report source, and the command to show it: the report is filled on the
    // session's connection and its first page shown, a long report behind a progress dialog
    // whose Cancel stops it (report::Error, Cancelled). A failure there is the caller's; the
    // preview lays out the other pages after the first is painted and shows a failure of theirs.
    void setReportSource(std::shared_ptr<report::Report> source);
    void ViewReport();
    // The whole report shown, laid out to its last page first (what Print prints).
    const report::Document *document() const;

    void Form_Load() override;
    void done(int result) override;

    QPushButton *cmdClose = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdExport = nullptr;
    QPushButton *cmdCathAddCon = nullptr;
    report::PreviewWidget *crvReport = nullptr;
    QFileDialog *dlgOpen = nullptr;           // made at the first Export to Excel

private:
    void buildUi();
    void connectSignals();
    void cmdClose_Click();
    void cmdPrint_Click();
    void cmdExport_Click();
    void cmdCathAddCon_Click();
    void Form_Unload();
    void markNurseRequestPrinted();
    void releaseResult();

public:
    static void releaseResult(const QString &requestNum, const QString &hospNum, const QString &idNum,
                              const QString &table, const QString &user, const QString &form);

    std::shared_ptr<report::Report> m_source;
};

// A verified result whose page was printed marked released, with its audit record, as the report
// window's Print marks it, by the user logged in: in the result table of the department of the
// Gtype given (the program's department without one).
void releasePrintedResult(const QString &requestNum, const QString &hospNum, const QString &idNum,
                          const QString &gtype);

