#pragma once
#include <QString>

class QLineEdit;

// The department's note of a patient's visit (contrast medium, creatinine, the monitoring asked
// for, the clinical notes, a contact number) as the request windows show and keep it in their
// additional-information panel. A stored "|" in the particular or relevant note stands for the
// visit's chief complaint or brief history.
namespace requestform {

struct DiagBoxes
{
    QLineEdit *media = nullptr;
    QLineEdit *creatinine = nullptr;
    QLineEdit *ekg = nullptr;
    QLineEdit *oximeter = nullptr;
    QLineEdit *particular = nullptr;
    QLineEdit *precaution = nullptr;
    QLineEdit *relevant = nullptr;
    QLineEdit *contact = nullptr;
};

// Fills the boxes with the note of the visit (hospital number, admission or registration
// number, revenue code) and the patient's telephone number; the complaint and history come from
// the ward's record when the visit is an admission, else from the clinic's. Returns false,
// leaving every box as it was, when the hospital number names no patient.
bool loadDiagnosis(const DiagBoxes &boxes, const QString &hospNum, const QString &admNum, const QString &revenueId,
                   bool admission);

// Keeps the boxes' texts as the visit's note, replacing an earlier one.
void saveDiagnosis(const DiagBoxes &boxes, const QString &hospNum, const QString &admNum, const QString &revenueId);

} // namespace requestform
