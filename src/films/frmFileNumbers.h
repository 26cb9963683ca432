#pragma once
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>

class FlexGrid;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// "File Numbers Used": the department's last film file number and the numbers issued, in four
// displays: the recent issuances, every number by file number, and searches by file number and
// by patient. It only reads. Opened modally from the main window.
class frmFileNumbers : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmFileNumbers(QWidget *parent = nullptr);

    // The display types in the order of the combo box; the index is what the list receives.
    enum Display { RecentIssuance, SortedByFileNumber, SearchByFileNumber, SearchByPatient };

    void Form_Load() override;
    void ListFileNumbers();
    void cmbDisplay_Click();

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *lblLastNumber = nullptr;
    QComboBox *cmbDisplay = nullptr;
    QLineEdit *txtSearch = nullptr;
    FlexGrid *grdTable = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void connectSignals();
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
};
