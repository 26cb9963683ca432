// The request status list's additional-information panel: the department's note of the patient
// shown in the patient box (contrast medium, creatinine, the monitoring asked for, the clinical
// notes, a contact number), kept for that patient's visit in the current department.
#include "worklists/frmRequestStatus.h"

#include "core/State.h"
#include "platform/ui/Guard.h"
#include "requests/shared/RequestFormDiag.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

requestform::DiagBoxes statusDiagBoxes(const frmRequestStatus &w)
{
    return {w.txtMedia,      w.txtCreatinine, w.txtEKG,      w.txtOximeter,
            w.txtParticular, w.txtPrecaution, w.txtRelevant, w.txtContactNum};
}

} // namespace

void frmRequestStatus::buildAddInfoPanel()
{
    auto *grid = new QGridLayout(frmAddInfo);
    Label10 = new QLabel(QStringLiteral("Patient Diagnosis"), frmAddInfo);
    Label10->setObjectName(QStringLiteral("Label10"));
    grid->addWidget(Label10, 0, 0, 1, 2);
    const struct
    {
        QLineEdit *&box;
        const char *name, *caption;
    } boxes[] = {
        {txtMedia, "txtMedia", "Contrast Media Used"},
        {txtCreatinine, "txtCreatinine", "Creatinine Result"},
        {txtEKG, "txtEKG", "Need EKG Monitor?"},
        {txtOximeter, "txtOximeter", "Need Pulse Oximeter?"},
        {txtParticular, "txtParticular",
         "Particular Clinical attention Requested for the Radiologys during Radiologic Interpretation : "},
        {txtPrecaution, "txtPrecaution", "Precaution to the Patient During the Radiologic Examination : "},
        {txtRelevant, "txtRelevant", "Relevant Clinical Data, Laboratory or Surgery of the Patient : "},
        {txtContactNum, "txtContactNum", "Contact Number"},
    };
    int row = 1;
    for (const auto &b : boxes) {
        b.box = new QLineEdit(frmAddInfo);
        b.box->setObjectName(QLatin1String(b.name));
        grid->addWidget(new QLabel(QLatin1String(b.caption), frmAddInfo), row, 0);
        grid->addWidget(b.box, row, 1);
        ++row;
    }
    auto *buttons = new QHBoxLayout;
    lblCloseAddInfo = new QPushButton(QStringLiteral("Update"), frmAddInfo);
    lblCloseAddInfo->setObjectName(QStringLiteral("lblCloseAddInfo"));
    Label12 = new QPushButton(QStringLiteral("Cancel"), frmAddInfo);
    Label12->setObjectName(QStringLiteral("Label12"));
    for (QPushButton *b : {lblCloseAddInfo, Label12}) {
        b->setFlat(true);
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    grid->addLayout(buttons, row, 0, 1, 2);
    ui::connect(lblCloseAddInfo, &QPushButton::clicked, this, &frmRequestStatus::lblCloseAddInfo_Click);
    ui::connect(Label12, &QPushButton::clicked, this, &frmRequestStatus::Label12_Click);
}

void frmRequestStatus::lblOpenAddInfo_Click()
{
    LoadAdditionalInfo();
    placeOverGrid(frmAddInfo);
    Label10->setText(lblPatientName->text());
}

// The note of the visit in the patient box; a number ending in a digit is an admission. An
// unknown patient leaves the boxes as they were.
void frmRequestStatus::LoadAdditionalInfo()
{
    const QString admNum = lblAdmNo->text().trimmed();
    requestform::loadDiagnosis(statusDiagBoxes(*this), lblHospnum->text().trimmed(), admNum,
                               core::state().department.CurrentRevenueID, !admNum.isEmpty() && admNum.back().isDigit());
}

// Keeps the boxes for the patient in the patient box; with no patient there nothing is written.
void frmRequestStatus::lblCloseAddInfo_Click()
{
    frmAddInfo->setVisible(false);
    const QString hospNum = lblHospnum->text().trimmed();
    if (hospNum.isEmpty())
        return;
    requestform::saveDiagnosis(statusDiagBoxes(*this), hospNum, lblAdmNo->text().trimmed(),
                               core::state().department.CurrentRevenueID);
}

void frmRequestStatus::Label12_Click()
{
    frmAddInfo->setVisible(false);
}
