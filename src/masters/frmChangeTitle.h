#pragma once
#include "core/LoadedRecord.h"
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;
namespace ui { class RecordPick; }

// "Doctor's Title and Position": the position ("DOCTOR TITLE") and extension name ("DOCTOR
// EXTENSION") of a doctor tagged as radiologist, found through the code search, changed with an
// audit record. Opened modally from the main window's "Doctor Title".
class frmChangeTitle : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmChangeTitle(QWidget *parent = nullptr);
    ~frmChangeTitle() override;

    void Form_Load() override;
    void cmdDoctor_Click();
    void cmbSave_Click();

    QLineEdit *txtDoctorID = nullptr;
    QLineEdit *txtDoctor = nullptr;
    QPushButton *cmdDoctor = nullptr;
    QLineEdit *txtTitle = nullptr;
    QLineEdit *Text1 = nullptr;
    QPushButton *cmbSave = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void connectSignals();

    // The position and extension name as read for the doctor shown: the audit record's old values.
    QString m_oldPosition;
    QString m_oldExtension;
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
    // The doctor whose title was read, which Save writes for.
    std::unique_ptr<ui::RecordPick> m_doctor;
    records::LoadedRecord m_loaded;     // the doctor as the look-up showed him
};
