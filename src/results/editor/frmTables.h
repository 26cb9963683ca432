#pragma once
#include "platform/ui/Windows.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

// "Create Table": the rows, columns and column width of a table the editor inserts. Its answers
// go to the hand-over values (core::tableHandOver()), which the editors' Insert Table
// buttons read after it closed. Every showing starts from 2 by 2, width 350, centred.
class frmTables : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmTables(QWidget *parent = nullptr);
    void Form_Load() override;

    QLineEdit *txtRows = nullptr;
    QLineEdit *txtCol = nullptr;
    QLineEdit *txtWidth = nullptr;
    QPushButton *cmdSetWidth = nullptr;
    QCheckBox *chkCenter = nullptr;
    QPushButton *cmdOkay = nullptr;
    QPushButton *cmdCancel = nullptr;

    void cmdOkay_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void connectSignals();
    // A box's key: true when it is dropped.
    bool keyPressed(QLineEdit *box, const QString &text);
    void countLeft(QLineEdit *box);
    void widthLeft();
};
