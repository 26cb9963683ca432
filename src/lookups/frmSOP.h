#pragma once
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>

class FlexGrid;
class QLineEdit;
class QPushButton;

// "Search Standard Operating Procedure": the department's procedures whose title, code or number
// holds the search text, listed again at every change of the text. Choosing one shows it in
// frmSOPDetails; when that window was left by Close or Print & Close the list closes too.
class frmSOP : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmSOP(QWidget *parent = nullptr);

    void Form_Load() override;
    void Load_SOP();
    void InitGrid();
    void cmdSelect_Click();

    QLineEdit *txtSearch = nullptr;
    FlexGrid *grid1 = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void connectSignals();
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
};
