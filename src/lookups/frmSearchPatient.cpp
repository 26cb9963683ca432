/*
 * Looks up one patient by admission number and shows the hospital number and name in read-only
 * boxes. cmdFind_Click asks the shared clsAssessInfo object first; on a miss it opens
 * frmPatientListRad modally, copies the pick into the boxes and calls itself for the full data.
 * The kind of patient chosen in the combo box decides the option number that both the lookup and
 * the list receive. The keyboard path through eventFilter leads from the combo box to the number
 * and on to the search.
 */
#include "lookups/frmSearchPatient.h"
#include "lookups/clsAssessInfo.h"
#include "lookups/frmPatientListRad.h"

#include "platform/ui/Guard.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmSearchPatient::frmSearchPatient(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    connectSignals();
    // Captured once the controls exist and before anyone has typed, since Form_Load puts this
    // state back.
    m_built.capture(*this);
}

void frmSearchPatient::buildUi()
{
    setWindowTitle(QStringLiteral("Search Patient"));
    auto *layout = new QVBoxLayout(this);
    auto *frame = new QGroupBox(QStringLiteral("Search Patient"), this);
    auto *grid = new QGridLayout(frame);
    cmbPatientCode = new QComboBox(frame);
    cmbPatientCode->addItems({QStringLiteral("Inpatient"), QStringLiteral("Outpatient")});
    txtIDNum = new QLineEdit(frame);
    cmdFind = new QPushButton(QStringLiteral("..."), frame);
    txtHospNum = new QLineEdit(frame);
    txtHospNum->setReadOnly(true);
    txtPatientName = new QLineEdit(frame);
    txtPatientName->setReadOnly(true);
    grid->addWidget(new QLabel(QStringLiteral("Patient Code:"), frame), 0, 0);
    grid->addWidget(cmbPatientCode, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Admission No.:"), frame), 1, 0);
    auto *number = new QHBoxLayout;
    number->addWidget(txtIDNum, 1);
    number->addWidget(cmdFind);
    grid->addLayout(number, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Hospital No.:"), frame), 2, 0);
    grid->addWidget(txtHospNum, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Patient Name:"), frame), 3, 0);
    grid->addWidget(txtPatientName, 3, 1);
    layout->addWidget(frame);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdView = new QPushButton(QStringLiteral("&View"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter would press one of
    // them. cmdFind already sits beside the number box, so only the other two join the bottom row.
    for (QPushButton *button : {cmdFind, cmdView, cmdClose}) {
        button->setAutoDefault(false);
        if (button != cmdFind)
            buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    cmbPatientCode->installEventFilter(this);
    txtIDNum->installEventFilter(this);
}

void frmSearchPatient::connectSignals()
{
    ui::connect(cmdFind, &QPushButton::clicked, this, &frmSearchPatient::cmdFind_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, [this] { reject(); });
    // View has no action of its own yet.
}

void frmSearchPatient::Form_Load()
{
    m_built.restore();
    cmbPatientCode->setCurrentIndex(0);
}

void frmSearchPatient::cmdFind_Click()
{
    const bool inPatients = cmbPatientCode->currentIndex() == 0;
    const qint16 option = inPatients ? 6 : 5;
    clsAssessInfo &info = clsAssessInfo::shared();
    if (info.PatientInformationFound(option, 2, txtIDNum->text().trimmed())) {
        txtPatientName->setText(info.LastName + QStringLiteral(", ") + info.FirstName + QLatin1Char(' ') + info.MiddleName);
        txtHospNum->setText(info.HospNumber);
        txtIDNum->setText(info.Idnumber);
        cmdView->setEnabled(true);
        return;
    }
    auto &list = ui::form<frmPatientListRad>();
    list.ListOption = option;
    list.SearchString = txtIDNum->text();
    list.setWindowTitle(inPatients ? QStringLiteral("In Patient") : QStringLiteral("Out Patient"));
    ui::showModal(list);
    // A cancelled list leaves the three boxes as they were.
    if (list.isCancel) {
        SearchNow = false;
        return;
    }
    // Only a patient the list returned is looked up again.
    txtHospNum->setText(list.HospNumber);
    // The repeated search reads this box, so the picked number has to be in it before
    // cmdFind_Click runs again; should that number miss too, the list opens once more.
    txtIDNum->setText(list.Idnumber);
    QCoreApplication::processEvents();
    cmdFind_Click();
}

bool frmSearchPatient::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (watched == cmbPatientCode) {
        const QString text = key->text().toUpper();
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            txtIDNum->setFocus();
            return true;
        }
        if (text == QLatin1String("I") || text == QLatin1String("O")) {
            cmbPatientCode->setCurrentIndex(text == QLatin1String("I") ? 0 : 1);
            txtIDNum->setFocus();
            return true;
        }
    } else if (watched == txtIDNum && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        ui::guarded(this, [this] { cmdFind_Click(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
