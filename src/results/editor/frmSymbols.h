#pragma once
#include "platform/ui/Windows.h"

#include <QDialog>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;

// "Commonly Used Symbols ": seventeen characters awkward to type in a result. Pointing at one
// picks it, Select or a double-click returns it in Symbol, Close returns nothing. No command
// opens it yet; an opener shows it and puts a non-empty Symbol at the editor's caret.
class frmSymbols : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmSymbols(QWidget *parent = nullptr);
    void Form_Load() override;

    QString Symbol;

    QLabel *Label6 = nullptr;
    QFrame *Shape2 = nullptr;
    QLabel *Label3 = nullptr;
    QFrame *Frame1 = nullptr;
    std::vector<QLabel *> Label1;  // 0 to 16
    QPushButton *cmdSelect = nullptr;
    QPushButton *Command1 = nullptr;

    void Label1_MouseMove(int index);
    void Label1_DblClick(int index);
    void cmdSelect_Click();
    void Command1_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void connectSignals();
};
