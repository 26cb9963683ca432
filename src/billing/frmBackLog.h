#pragma once
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>

class FlexGrid;
class QLineEdit;
class QPushButton;

// "Manual Posting": the number of an official receipt written by hand, recorded after the fact
// on a department's cash assessment found by its number. The assessment's lines then carry the
// receipt and read paid. Opened modally from the main window.
class frmBackLog : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmBackLog(QWidget *parent = nullptr);

    void Form_Load() override;
    // Finds the assessment of the typed number; a blank box looks nothing up.
    void txtChargeSlip_LostFocus();
    void cmdFind_Click();
    void cmdSave_Click();
    void cmdClose_Click();

    QLineEdit *txtChargeSlip = nullptr;
    QPushButton *cmdFind = nullptr;
    FlexGrid *grdDetails = nullptr;
    QLineEdit *txtORNum = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    void buildUi();
    void lookUp();
    void showColumns();

    // The number the last look-up found, as typed: Save posts it and nothing else.
    QString m_found;
    ui::BuiltState m_built;
};
