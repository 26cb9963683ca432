#pragma once
#include "platform/ui/Windows.h"

#include <QDialog>

class QPushButton;
class QTabWidget;

// "Radiologic Reports": a small menu of report buttons, each opening the date-range window (or
// the daily window) with its code. Two tab panels of monthly reports serve the sites TOLAK and
// KELDOS; at those sites the window is wide enough to show its site's panel.
class frmMammoRep : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmMammoRep(QWidget *parent = nullptr);

    void Form_Load() override;

    QPushButton *cmdQOVADailySummary = nullptr;
    QPushButton *cmdPCensus = nullptr;
    QPushButton *Command15 = nullptr;
    QPushButton *Command16 = nullptr;
    QPushButton *Command14 = nullptr;
    QPushButton *Command18 = nullptr;
    QPushButton *Command17 = nullptr;

    QTabWidget *SSTabTOLAK = nullptr;
    QPushButton *cmdAudit = nullptr;
    QPushButton *cmdIncome = nullptr;
    QPushButton *cmdDiagnostic = nullptr;
    QPushButton *cmdProfFee = nullptr;
    QPushButton *Command4 = nullptr;
    QPushButton *mnuMonthlyIncome = nullptr;
    QPushButton *mnuMonthlyDiagnostic = nullptr;
    QPushButton *mnuReportProfessional = nullptr;

    QTabWidget *SSTabKELDOS = nullptr;

    void cmdAudit_Click();

private:
    void buildUi();
    void connectSignals();
};
