#pragma once
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>
#include <memory>
#include <vector>

class FlexGrid;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimeEdit;
namespace ui { class RecordPick; class LookedUpCodes; }
namespace shell { class DepartmentOptions; }

// Patient Scheduling: a department's examination bookings by date and time. The list tab shows
// the open bookings of a range of days, cancels one, previews the list and hands a booking to a
// request window (Process); the entry tab books a patient's exams, one booking per line. A
// request window's "Schedule Exam" loads the window, writes the patient and its first exam into
// the entry boxes and shows it; the in-patient one asks for pending mode, in which only that
// exam can be booked.
class frmScheduling : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmScheduling(QWidget *parent = nullptr);
    ~frmScheduling() override;

    // Once per opening: at an opener's own call, before it writes the boxes, or at the showing.
    void Form_Load() override;

    // Set by an opener before the load; lasts for one opening.
    bool PendingRequest = false;
    // The patient an opener wrote into the boxes is the one Save books, as one found by the
    // search is; a later change of the number drops him.
    void keepWrittenPatient();

    void optDepartment_Click(int index);
    void ClearEntry();
    void cmdFind_Click();
    void cmdDoctor_Click();
    void cmdExam_Click();
    void cmdAddGrid_Click();
    void grdExams_DblClick();
    void cmdClose_Click();
    void cmdSave_Click();
    void cmdGo_Click();
    void grdSchedule_Click();
    void grdSchedule_DblClick();
    void grdSchedule_HeaderClick(int col);
    void cmdRevoke_Click();
    void cmdViewReport_Click();
    void SSTab1_Click(int tab);
    // Hands the selected booking to the in-patient or out-patient request window.
    void cmdProcess_Click();

    // "ADD" or "EDIT": whether Add to Grid appends a line or rewrites the double-clicked one.
    const QString &entryMode() const { return m_entryMode; }
    bool loaded() const { return m_loaded; }

    QFrame *Shape1 = nullptr;
    QLabel *Label1 = nullptr;
    std::vector<QRadioButton *> optDepartment;     // 1 to 11; element 0 is null
    QTabWidget *SSTab1 = nullptr;
    QDateEdit *dtStart = nullptr;
    QDateEdit *dtEnd = nullptr;
    QPushButton *cmdGo = nullptr;
    FlexGrid *grdSchedule = nullptr;
    QPushButton *cmdViewReport = nullptr;
    QPushButton *cmdProcess = nullptr;
    QPushButton *cmdRevoke = nullptr;

    QLineEdit *txtIdNum = nullptr;
    QPushButton *cmdFind = nullptr;
    QLineEdit *txtLastname = nullptr;
    QLineEdit *txtFirstname = nullptr;
    QLineEdit *txtMiddlename = nullptr;
    QLineEdit *txtHospNum = nullptr;
    QLineEdit *txtDoctorID = nullptr;
    QLineEdit *txtDoctor = nullptr;
    QPushButton *cmdDoctor = nullptr;
    QLineEdit *txtAge = nullptr;
    QLineEdit *txtAddress = nullptr;
    QLineEdit *txtExamID = nullptr;
    QLineEdit *txtExam = nullptr;
    QPushButton *cmdExam = nullptr;
    QDateEdit *dtSchedDate = nullptr;
    QTimeEdit *dtSchedTime = nullptr;
    QPushButton *cmdAddGrid = nullptr;
    QPushButton *cmdClose = nullptr;
    QPushButton *cmdSave = nullptr;
    FlexGrid *grdExams = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void connectSignals();
    void Form_Unload();
    void setScheduleWidths();
    void clearExamList();
    void showExamColumns();
    int lastExamLine() const;
    void fillInPatient(int row);
    void fillOutPatient(int row);

    std::unique_ptr<shell::DepartmentOptions> m_departments;
    // The admission number of the patient looked up, with his hospital number: Save books him.
    std::unique_ptr<ui::RecordPick> m_patient;
    std::unique_ptr<ui::LookedUpCodes> m_codes;   // the doctor (by name) and the exam (by code)
    QString m_patientHospNum;
    QString m_entryMode = QStringLiteral("ADD");
    bool m_loaded = false;
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
};
