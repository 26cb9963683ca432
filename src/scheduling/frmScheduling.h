#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

class QLineEdit;

// The examination schedules. Until the window is built it holds what a request window's
// "Schedule Exam" hands it: the pending-request mode and the patient and examination boxes.
class frmScheduling : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmScheduling();
    void Form_Load() override {}

    // While set, the schedule taken is the request the opening window is entering.
    bool PendingRequest = false;

    QLineEdit *txtLastname = nullptr;
    QLineEdit *txtFirstName = nullptr;
    QLineEdit *txtMiddleName = nullptr;
    QLineEdit *txtHospNum = nullptr;
    QLineEdit *txtIDNum = nullptr;
    QLineEdit *txtAge = nullptr;
    QLineEdit *txtDoctorID = nullptr;
    QLineEdit *txtDoctor = nullptr;
    QLineEdit *txtAddress = nullptr;
    QLineEdit *txtExam = nullptr;
    QLineEdit *txtExamID = nullptr;
};
