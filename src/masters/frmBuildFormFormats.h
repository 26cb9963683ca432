#pragma once
#include "core/LoadedRecord.h"
#include "platform/ui/Windows.h"

#include <QDialog>
#include <memory>

class FlexGrid;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui { class RecordPick; }

// "BUILD FILE: Result Form Formats": gives an examination of the current department its result
// form format (the worklist opens an exam with a format in the result-entry component), and keeps
// the list of formats in its format panel, where one is added or changed. A format code stands
// for one format in every department. Opened modally from the main window and, with F10, from
// the user-rights windows; nothing is passed in or read back.
class frmBuildFormFormats : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmBuildFormFormats(QWidget *parent = nullptr);
    ~frmBuildFormFormats() override;

    void Form_Load() override;
    void done(int result) override;

    void ListFormats();
    // Looks the code up with the code search in the department's kind of exams; a find becomes
    // ExamCode and ExamName (true), anything else keeps them.
    bool SearchExam(const QString &code);
    bool FormatExists(const QString &code) const;

    void txtExamID_Enter();
    void cmdSearch_Click();
    void cmdFormat_Click();
    void cmdSave_Click();
    void cmdClose_Click();
    void cmdView_Click();
    void cmdAdd_Click();
    void grdExam_Click();
    void cmdSave2_Click();
    void cmdUpdate_Click();
    void cmdCancel_Click();
    // F10: only shows the format panel.
    void showFormatPanel();

    // The last examination the look-up found; empty at each opening.
    QString ExamCode;
    QString ExamName;

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    QLineEdit *txtExamID = nullptr;
    QPushButton *cmdSearch = nullptr;
    QLineEdit *txtExam = nullptr;
    QLineEdit *txtFormatID = nullptr;
    QPushButton *cmdFormat = nullptr;
    QLineEdit *txtFormat = nullptr;
    QPushButton *cmdView = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;

    QGroupBox *fmeAdd = nullptr;
    FlexGrid *grdExam = nullptr;
    QGroupBox *fraAddFormat = nullptr;
    QLineEdit *txtNewFormatID = nullptr;
    QLineEdit *txtNewFormat = nullptr;
    QCheckBox *chkActive = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdSave2 = nullptr;
    QPushButton *cmdUpdate = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildUi();
    void connectSignals();
    void log(const QString &text) const;
    // The examination look-up of Enter and of "...", which picks the exam Save writes for.
    void lookUpExam();
    // After an add or a change: the entry emptied, the list read again, the panel list-only.
    void afterFormatSaved();
    void placeFormatPanel();

    // The exam looked up in this showing; editing its code turns Save off until the next look-up.
    std::unique_ptr<ui::RecordPick> m_pick;
    records::LoadedRecord m_loaded;     // the exam's row as the look-up showed its format
    records::LoadedRecord m_formats;    // the formats as the list shows them
};
