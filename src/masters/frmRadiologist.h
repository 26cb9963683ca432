#pragma once
#include "core/LoadedRecord.h"
#include "platform/ui/Windows.h"

#include <QDialog>
#include <array>
#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;
namespace ui { class RecordPick; }

// "Tag Doctor as": marks a doctor of the hospital's doctor master as reader/interventionist or as
// resident/typist, and links the doctor to the employee code the doctor logs in with. Enter in
// the code box finds the doctor; "Update" writes the tags of the doctor found, and until one is
// found, or once the code is edited, writes nothing and says what to do. The window stays open for the next
// doctor. Opened modally from the main window's "Doctor Tagging".
class frmRadiologist : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    // The two options of the one group.
    static constexpr std::size_t Reader = 0;
    static constexpr std::size_t Resident = 1;

    explicit frmRadiologist(QWidget *parent = nullptr);
    ~frmRadiologist() override;

    void Form_Load() override;
    void Form_Activate();
    // Enter in the code box: the doctor is looked up and the stored tags shown.
    void LookUpDoctor();
    void cmdTagRad_Click();
    void cmdCancel_Click();

    QLineEdit *txtDoctorID = nullptr;
    QLineEdit *txtDoctorName = nullptr;
    QLineEdit *txtEmployeeCode = nullptr;
    // At most one is chosen; code may clear both.
    std::array<QRadioButton *, 2> chkRadiologist{};
    QPushButton *cmdTagRad = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void connectSignals();
    void showTags();
    void clearTags();

    std::unique_ptr<ui::RecordPick> m_pick;
    records::LoadedRecord m_loaded;     // the doctor as the look-up showed him
};
