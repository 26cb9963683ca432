#include "requests/outpatient/frmOutPatient.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

frmOutPatient::frmOutPatient()
    : PlaceholderWindow(QStringLiteral("frmOutPatient"))
{
    auto *header = new QWidget(this);
    auto *form = new QFormLayout(header);
    const auto box = [&](const char *label) {
        auto *edit = new QLineEdit(header);
        edit->setReadOnly(true);
        form->addRow(QLatin1String(label), edit);
        return edit;
    };
    txtHospNo = box("Hospital No.");
    txtOPDNo = box("OPD No.");
    txtSname = box("Last Name");
    txtFname = box("First Name");
    txtMname = box("Middle Name");
    txtRoomNo = box("Room");
    txtBirth = box("Birth Date");
    txtAge = box("Age");
    txtGender = box("Gender");
    auto *sex = new QHBoxLayout;
    optSex[0] = new QRadioButton(QStringLiteral("Male"), header);
    optSex[1] = new QRadioButton(QStringLiteral("Female"), header);
    sex->addWidget(optSex[0]);
    sex->addWidget(optSex[1]);
    form->addRow(QStringLiteral("Sex"), sex);
    txtAgeSex = box("Age/Sex");
    txtCivil = box("Civil Status");
    txtHouse = box("House/Street");
    txtBarangay = box("Barangay");
    txtTown = box("Town");
    txtAddress = box("Address");
    txtAccountName = box("Account");
    txtAccountNum = box("Account No.");
    lblAccountName = new QLabel(header);
    txtAccount = new QLineEdit(header);
    txtAccount->setReadOnly(true);
    form->addRow(lblAccountName, txtAccount);
    txtPhilhealth = box("PhilHealth");
    txtDoctorID = box("Doctor Code");
    txtDoctor = box("Doctor");
    txtFileNumber = box("File No.");
    if (auto *column = qobject_cast<QVBoxLayout *>(layout()))
        column->insertWidget(1, header);
}
