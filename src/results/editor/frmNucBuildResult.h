#pragma once
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>

class FlexGrid;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;

// "Result Entry Build File": the reference values of a nuclear-medicine exam (minimum, maximum,
// normal value, units, guide and sex), added one entry at a time and listed per exam.
class frmNucBuildResult : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmNucBuildResult(QWidget *parent = nullptr);

    void Form_Load() override;
    void LoadReferenceValues(const QString &examCode);
    void cmdSearchExam_Click();
    void cmdAdd_Click();
    void txtExamName_Click();

    QLineEdit *txtExamName = nullptr;
    QPushButton *cmdSearchExam = nullptr;
    QLineEdit *txtExamID = nullptr;
    QLineEdit *txtMinValue = nullptr;
    QLineEdit *txtMaxValue = nullptr;
    QTextEdit *txtNormalValue = nullptr;
    QLineEdit *txtUnits = nullptr;
    QLineEdit *txtGuide = nullptr;
    QRadioButton *Option1 = nullptr;      // "Male"
    QRadioButton *Option2 = nullptr;      // "Female"
    QPushButton *cmdAdd = nullptr;
    FlexGrid *MSHFlexGrid1 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void clearGender();
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
};
