#include "worklists/frmCancelResult.h"

#include "core/AuditLog.h"
#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "security/AdministratorCheck.h"
#include "security/ColorScheme.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The window shows the number box and its buttons; F12 makes it tall enough for the details.
constexpr int ShortHeightTwips = 1500;
constexpr int TallHeightTwips = 3795;

} // namespace

frmCancelResult::frmCancelResult(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCancelResult"));
    setWindowTitle(QStringLiteral("Requestnum Entry"));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    txtRequestNum = new QLineEdit(this);
    txtRequestNum->setObjectName(QStringLiteral("txtRequestNum"));
    txtRequestNum->setToolTip(QStringLiteral("Press F12 to view details of the RequestNum"));
    top->addWidget(txtRequestNum, 1);
    cmdDelete = new QPushButton(QStringLiteral("Delete"), this);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    cmdCancel = new QPushButton(QStringLiteral("Exit"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton *b : {cmdDelete, cmdCancel}) {
        b->setAutoDefault(false);
        top->addWidget(b);
    }
    layout->addLayout(top);
    fraDetails = new QGroupBox(this);
    fraDetails->setObjectName(QStringLiteral("fraDetails"));
    auto *form = new QFormLayout(fraDetails);
    const auto box = [&](QLineEdit *&edit, const char *name, const char *label) {
        edit = new QLineEdit(fraDetails);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(true);
        form->addRow(QLatin1String(label), edit);
    };
    box(txtRefnum, "txtRefnum", "Ref.Num.:");
    box(txtPatientname, "txtPatientname", "Name:");
    box(txtExam, "txtExam", "Exam:");
    box(txtTransdate, "txtTransdate", "Transdate:");
    layout->addWidget(fraDetails);
    layout->addStretch();

    txtRequestNum->installEventFilter(this);
    ui::connect(cmdDelete, &QPushButton::clicked, this, &frmCancelResult::cmdDelete_Click);
    ui::connect(cmdCancel, &QPushButton::clicked, this, [this] { close(); });
}

void frmCancelResult::Form_Load()
{
    if (const auto scheme = security::ColorScheme::load(core::state().setup))
        scheme->applyBack({this});
    txtRequestNum->clear();
    for (QLineEdit *edit : {txtRefnum, txtPatientname, txtExam, txtTransdate})
        edit->clear();
    fraDetails->setVisible(false);
    resize(FlexGrid::twipsToPixels(5200), FlexGrid::twipsToPixels(ShortHeightTwips));
}

bool frmCancelResult::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtRequestNum && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F12) {
        ui::guarded(this, [this] {
            fraDetails->setVisible(true);
            resize(width(), FlexGrid::twipsToPixels(TallHeightTwips));
            ShowRequestDetails();
        });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmCancelResult::ShowRequestDetails()
{
    const db::Recordset rs = core::db().call(QStringLiteral("radiology.spRadio_GetRequest"),
                                             {txtRequestNum->text().trimmed(), core::state().department.CurrentRevenueID});
    if (rs.empty())
        return;
    txtTransdate->setText(rs.text(0, "TransDate"));
    txtExam->setText(rs.text(0, "Description"));
    txtPatientname->setText(rs.text(0, "PatientName"));
    txtRefnum->setText(rs.text(0, "RefNum"));
}

void frmCancelResult::cmdDelete_Click()
{
    const core::State &s = core::state();
    const security::ActingUser acting(s.setup.SetupLoginID);
    if (!acting.approved())
        return;
    // The withdrawal and its audit record stand or fall together.
    db::Connection &c = core::db();
    db::Transaction tx(c);
    c.call(QStringLiteral("radiology.spRadio_CancelResult"),
           {txtRequestNum->text().trimmed(), s.department.CurrentRevenueID});
    audit::write(c, {acting.employeeCode(), s.department.CurrentDepartmentForm},
                 audit::cancelResult(txtRequestNum->text()));
    tx.commit();
    ui::msgBox(QStringLiteral("Record Successfully Updated. \r\nYou can now enter new results."),
               ui::Ok | ui::Information, QStringLiteral("Notification"));
    close();
}
