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

// "Result Inquiry": a pick list of the current department's patients by admission number, last
// name, hospital number or film file number. The caller shows it modally and reads Valid and,
// when true, ResultCode (column 1 of the chosen line) and RecordName. Select is enabled only
// after a search that found rows.
class frmResultMaster : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmResultMaster(QWidget *parent = nullptr);

    QString ResultCode;
    bool Valid = false;
    QString RecordName;

    void Form_Load() override;
    void SearchPatients();
    void cmdSelect_Click();

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    QComboBox *cmbSearch = nullptr;
    QLineEdit *txtSearch = nullptr;
    FlexGrid *grdTable = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void connectSignals();
    void setColumnWidths(std::initializer_list<int> widths);
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
};
