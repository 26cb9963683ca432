#pragma once
#include "core/LoadedRecord.h"
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui { class RecordPick; }

// "Build File - Radiology Turn Around Time": how soon the result of an exam of the current
// department is due, in a complicated and in an uncomplicated case. An exam is looked up through
// the code search, its standard shown and saved; Save writes for the exam looked up, and refuses
// a code typed after the look-up until it is looked up ("Please look the exam up first.").
// Opened modally from the main window's menu.
class frmBuildTAT : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmBuildTAT(QWidget *parent = nullptr);
    ~frmBuildTAT() override;

    void Form_Load() override;
    void cmdSearchExam_Click();
    void cmdSave_Click();

    // The key filter of the time boxes: the typed character code when its upper-case form is
    // one of `allowed` (without regard to case), or backspace (8) with `allowBackspace`; 0
    // otherwise, which drops the key.
    int ValiText(int keyAscii, const QString &allowed, bool allowBackspace) const;

    QFrame *Shape2 = nullptr;
    QLabel *lblTitle = nullptr;
    QLineEdit *txtExamID = nullptr;
    QPushButton *cmdSearchExam = nullptr;
    QLineEdit *txtExam = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label6 = nullptr;            // "Uncomplicated"
    QLineEdit *txtOutHours = nullptr;
    QLineEdit *txtOutMinutes = nullptr;
    QLineEdit *txtInHours = nullptr;
    QLineEdit *txtInMinutes = nullptr;
    QCheckBox *chkStatus = nullptr;
    QPushButton *cmdSave = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void connectSignals();
    void SearchExam(const QString &typed);
    void showTimes(const QString &inHours, const QString &inMinutes, const QString &outHours,
                   const QString &outMinutes);
    bool isTimeBox(const QObject *object) const;

    // The last exam the look-up found while the window is open.
    QString m_examCode;
    QString m_examName;
    // The exam in the code box as the look-up put it there: the one Save writes for.
    std::unique_ptr<ui::RecordPick> m_exam;
    records::LoadedRecord m_loaded;     // the exam's standard as the search showed it
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
};
