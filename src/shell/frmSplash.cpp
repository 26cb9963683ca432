/*
 * Builds a framed box whose upper label reads "Hospital Name" until Form_Load replaces it with the
 * name held in the shared state, so that name has to be there before the load.
 */
#include "shell/frmSplash.h"

#include "core/State.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

frmSplash::frmSplash(QWidget *parent)
    : QDialog(parent, Qt::SplashScreen)
{
    auto *box = new QFrame(this);
    box->setFrameShape(QFrame::Box);
    lblHospName = new QLabel(QStringLiteral("Hospital Name"), box);
    auto *system = new QLabel(QStringLiteral("Radiology Information System"), box);
    auto *inner = new QVBoxLayout(box);
    inner->addWidget(lblHospName, 0, Qt::AlignHCenter);
    inner->addWidget(system, 0, Qt::AlignHCenter);
    (new QVBoxLayout(this))->addWidget(box);
}

void frmSplash::Form_Load()
{
    lblHospName->setText(core::state().hospital.HospitalName);
}
