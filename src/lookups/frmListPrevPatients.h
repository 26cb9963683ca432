#pragma once
#include "core/clsFunction.h"
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// The pick list of a department's earlier patients. Until the window itself is built it stands
// in with the properties its opener writes and reads; it never picks a patient.
class frmListPrevPatients : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmListPrevPatients() : PlaceholderWindow(QStringLiteral("frmListPrevPatients")) {}

    void Form_Load() override { Idnumber.clear(); }

    // The program's pick of a previous patient (core::PreviousPatientPick): the shared list,
    // opened modally with the search, answers the chosen number.
    static QString Pick(const core::PreviousPatientSearch &search);

    QString Patient_Type;          // "I" lists in-patients, anything else out-patients
    qint16 POption = 0;            // the search option
    QString SearchString;          // searched when the window loads
    QString Idnumber;              // the chosen admission or visit number; empty when none
};
