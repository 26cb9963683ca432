#pragma once
#include "platform/ui/Windows.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// One standard operating procedure as the list filled it in, printed through the template
// SOP.rpt. ClosesList tells the list whether the user left by Close or Print & Close (the list
// closes as well) or by Back or the title bar (it stays).
class frmSOPDetails : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmSOPDetails(QWidget *parent = nullptr);

    bool ClosesList = false;

    void Form_Load() override;
    void cmdPrint_Click();

    QLabel *Shape2 = nullptr;
    QLineEdit *txtSOPCode = nullptr;
    QLineEdit *txtSOPNo = nullptr;
    QLineEdit *txtTitle = nullptr;
    QPlainTextEdit *txtDescription = nullptr;
    QPushButton *cmdBack = nullptr;
    QPushButton *cmdClose = nullptr;
    QPushButton *cmdPrint = nullptr;

private:
    void buildUi();
    void closeWithList();
};
