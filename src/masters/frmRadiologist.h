#pragma once
#include "platform/ui/Windows.h"

#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;
class QRadioButton;

// "Tag Doctor as": marks a doctor of the hospital's doctor master as reader/interventionist or as
// resident/typist, and links the doctor to the employee code the doctor logs in with. Enter in
// the code box finds the doctor; "Update" writes the tags. The window stays open for the next
// doctor. Opened modally from the main window's "Doctor Tagging".
class frmRadiologist : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    // The two options of the one group.
    static constexpr std::size_t Reader = 0;
    static constexpr std::size_t Resident = 1;

    explicit frmRadiologist(QWidget *parent = nullptr);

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
};
