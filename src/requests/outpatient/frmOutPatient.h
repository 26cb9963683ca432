#pragma once
#include "platform/ui/PlaceholderWindow.h"

#include <array>

class QLabel;
class QLineEdit;
class QRadioButton;

// The out-patient, emergency and HMO request window. Until it is built it holds what the main
// window's out-patient gate copies into it before showing it: the registration's public
// properties and its header boxes, shown read-only so the clerk sees whom the request is for.
class frmOutPatient : public ui::PlaceholderWindow
{
public:
    frmOutPatient();

    QString IdNum;                 // the out-patient registration number
    QString HospNum;
    QString Account;               // the company the patient is charged to
    QString CompanyClassID;

    QLineEdit *txtHospNo = nullptr;
    QLineEdit *txtOPDNo = nullptr;
    QLineEdit *txtSname = nullptr;
    QLineEdit *txtFname = nullptr;
    QLineEdit *txtMname = nullptr;
    QLineEdit *txtRoomNo = nullptr;
    QLineEdit *txtBirth = nullptr;
    QLineEdit *txtAge = nullptr;
    QLineEdit *txtAccountName = nullptr;
    QLineEdit *txtAccountNum = nullptr;
    QLineEdit *txtAccount = nullptr;
    QLineEdit *txtPhilhealth = nullptr;
    QLineEdit *txtGender = nullptr;
    QLineEdit *txtCivil = nullptr;
    QLineEdit *txtHouse = nullptr;
    QLineEdit *txtBarangay = nullptr;
    QLineEdit *txtTown = nullptr;
    QLineEdit *txtDoctorID = nullptr;
    QLineEdit *txtDoctor = nullptr;
    QLineEdit *txtFileNumber = nullptr;
    QLineEdit *txtAgeSex = nullptr;
    QLineEdit *txtAddress = nullptr;
    std::array<QRadioButton *, 2> optSex{};   // 0 male, 1 female
    QLabel *lblAccountName = nullptr;
};
