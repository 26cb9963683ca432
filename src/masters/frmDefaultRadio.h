#pragma once
#include "core/LoadedRecord.h"
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>
#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui { class RecordPick; }

// "Default Radiologist": the doctor the current department hands to result entry as its default
// reader. The user types a last name, picks the doctor from the code search and saves; the new
// default holds at once and at every later log-in. The save writes the doctor picked (or the one
// the window opened on) with the names his pick brought: typing in the last name drops him, and
// Save waits for the next pick. Opened modally from the main window's File menu.
class frmDefaultRadio : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmDefaultRadio(QWidget *parent = nullptr);
    ~frmDefaultRadio() override;

    void Form_Load() override;
    void done(int result) override;
    // Leaving the last-name box: a typed name is looked up and the picked doctor fills the boxes.
    void txtSname_Validate();
    void cmdOk_Click();
    void cmdClose_Click();

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    QLineEdit *txtCode = nullptr;
    QLineEdit *txtSname = nullptr;
    QLineEdit *txtFname = nullptr;
    QLineEdit *txtMname = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void connectSignals();
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
    std::unique_ptr<ui::RecordPick> m_doctor;
    records::LoadedRecord m_loaded;     // the department's default as the window opened it
};
