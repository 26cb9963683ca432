#pragma once
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>

class FlexGrid;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// "List": the exams of one request batch of the current department, to tick some or all. The
// caller sets RequestNum (and TransDate, kept only), shows it modally and reads RequestNumbers:
// the ticked exams' request numbers joined by "|", empty unless Select closed it.
class frmSelectExam : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmSelectExam(QWidget *parent = nullptr);

    QString RequestNum;
    QString TransDate;
    QString RequestNumbers;

    void Form_Load() override;
    void grdExams_Click();
    void chkAll_Click();
    void cmdSelect_Click();

    QFrame *Shape2 = nullptr;
    QLabel *lblTitle = nullptr;
    QCheckBox *chkAll = nullptr;
    FlexGrid *grdExams = nullptr;
    QLineEdit *txtTransdate = nullptr;
    QPushButton *cmdSelect = nullptr;

    // The mark of a ticked row's first column.
    static const QString Tick;

private:
    void buildUi();
    void connectSignals();
    void tick(int row, bool on);
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
};
