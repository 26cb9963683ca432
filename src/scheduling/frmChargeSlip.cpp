/*
 * Asks for a new chargeslip number, records it for the current revenue and leaves it in the shared
 * state's handover for whoever opened the dialog. Form_Load readies the window with an empty box.
 * Save refuses a blank or used number, asks for the acting user, and lets the stored procedure
 * decide whether the number is still free. The dialog is accepted only after a successful save;
 * the button in the title band rejects it and leaves the handover untouched.
 */
#include "scheduling/frmChargeSlip.h"

#include "core/State.h"
#include "lookups/ListWindowParts.h"
#include "platform/db/Connection.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "security/AdministratorCheck.h"
#include "security/ColorScheme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Outside any namespace, as the resource system asks.
static void initChargeSlipIcons()
{
    // Registers the icons explicitly, which Qt needs when resources are linked in from a static
    // library, where the linker may drop their automatic registration.
    Q_INIT_RESOURCE(chargeslip_icons);
}

namespace {

QPixmap picture(const char *name)
{
    // The name "slip" becomes ":/chargeslip/icons/slip.png". A name with no such resource gives a
    // null pixmap, so the control just shows no picture.
    return QPixmap(QStringLiteral(":/chargeslip/icons/%1.png").arg(QLatin1String(name)));
}

const QString Reference = QStringLiteral("Please use the number in your chargeslip  as your reference number");

} // namespace

frmChargeSlip::frmChargeSlip(QWidget *parent)
    : QDialog(parent)
{
    // Must come before buildUi, which already loads the slip and pen pictures.
    initChargeSlipIcons();
    setObjectName(QStringLiteral("frmChargeSlip"));
    buildUi();
    connectSignals();
}

void frmChargeSlip::buildUi()
{
    setWindowTitle(QStringLiteral("CHARGESLIP"));
    auto *layout = new QVBoxLayout(this);
    const lookups::TitleBand band = lookups::addTitleBand(*this, *layout, QStringLiteral("CHARGESLIP"));
    Shape2 = band.Shape2;
    Label1 = band.Label6;
    imgControl = new QPushButton(Shape2);
    imgControl->setObjectName(QStringLiteral("imgControl"));
    imgControl->setFlat(true);
    imgControl->setAutoDefault(false);
    imgControl->setIconSize(QSize(24, 24));
    // The button joins the layout the title band already has, so addTitleBand must have given
    // Shape2 one; it is used here without a test.
    Shape2->layout()->addWidget(imgControl);

    auto *frame2 = new QFrame(this);
    frame2->setFrameShape(QFrame::Box);
    auto *row = new QHBoxLayout(frame2);
    Image1 = new QLabel(frame2);
    Image1->setPixmap(picture("slip"));
    Label3 = new QLabel(QStringLiteral("  NEW CHARGESLIP NUMBER"), frame2);
    txtNewCSlip = new QLineEdit(frame2);
    txtNewCSlip->setObjectName(QStringLiteral("txtNewCSlip"));
    Image2 = new QLabel(frame2);
    Image2->setPixmap(picture("pen"));
    row->addWidget(Image1);
    row->addWidget(Label3);
    // The stretch of 1 gives the row's spare width to the number box.
    row->addWidget(txtNewCSlip, 1);
    row->addWidget(Image2);
    layout->addWidget(frame2);
    Label2 = new QLabel(Reference, this);
    Label4 = new QLabel(Reference, this);
    layout->addWidget(Label2);
    layout->addWidget(Label4);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    for (QPushButton *b : {cmdSave, cmdClose}) {
        // Keeps the dialog from choosing one of these as the button that Enter presses.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    txtNewCSlip->installEventFilter(this);
}

void frmChargeSlip::connectSignals()
{
    ui::connect(cmdSave, &QPushButton::clicked, this, &frmChargeSlip::cmdSave_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &frmChargeSlip::cmdClose_Click);
    // The icon follows the mouse button: pressed shows one picture, released the other. The click
    // signal comes after the release, so the normal icon is back before the dialog is rejected.
    ui::connect(imgControl, &QPushButton::pressed, this, [this] { imgControl->setIcon(picture("close-pressed")); });
    ui::connect(imgControl, &QPushButton::released, this, [this] { imgControl->setIcon(picture("close")); });
    ui::connect(imgControl, &QPushButton::clicked, this, [this] { reject(); });
}

void frmChargeSlip::Form_Load()
{
    if (const auto scheme = security::ColorScheme::load(core::state().setup)) {
        scheme->applyBack({this});
        scheme->applyBand({Shape2});
    }
    // The button has no icon until this runs, since buildUi sets only its size.
    imgControl->setIcon(picture("close"));
    txtNewCSlip->clear();
    txtNewCSlip->setFocus();
}

bool frmChargeSlip::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtNewCSlip && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter only moves on to Save and does not save by itself. The key is consumed here,
            // so neither the box nor the dialog acts on it.
            cmdSave->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmChargeSlip::cmdSave_Click()
{
    // A number of blanks is no number: it would be recorded as an empty reference.
    const QString number = txtNewCSlip->text().trimmed();
    // Shared by every refusal of a number: the message first, then the focus back in the box, with
    // the typed number kept for correction. It returns nothing, which lets the callers write it as
    // their return statement.
    const auto refuse = [this](const QString &text, ui::Style style, const QString &title) {
        ui::msgBox(text, style, title);
        txtNewCSlip->setFocus();
    };
    if (number.isEmpty())
        return refuse(QStringLiteral("Cannot save a blank chargelip number."), ui::Information, QStringLiteral("NOTICE"));
    const QString used = QStringLiteral("Chargeslip number already used.");
    const db::Recordset numbers = core::db().call("radiology.spRadio_CheckCSlip");
    for (int r = 0; r < numbers.count(); ++r) {
        // An exact text comparison: "0123" and "123" are different numbers, and so are "a1" and
        // "A1".
        if (numbers.text(r, "RefNum") == number)
            return refuse(used, ui::Style(ui::Information | ui::Critical), QStringLiteral("ERROR"));
    }
    // Comes after the search, so a number already known to be used is refused before the acting
    // user is needed.
    const security::ActingUser acting;
    if (!acting.approved())
        return;
    // The procedure tests and records the number in one step, so of two workstations taking the
    // same number only one gets it.
    const db::Recordset rs = core::db().call("radiology.spRadio_InsertUpdateChargeSlip",
                                             {core::state().department.CurrentRevenueID, number, acting.employeeCode()});
    // No row at all is treated like a Saved of 0: the number is refused as used and the dialog
    // stays open. This also catches a number another workstation took after the search above.
    if (rs.empty() || rs.integer(0, "Saved") == 0)
        return refuse(used, ui::Style(ui::Information | ui::Critical), QStringLiteral("ERROR"));
    ui::msgBox(QStringLiteral("New chargeslip number is saved."), ui::Style(ui::Information | ui::Exclamation),
               QStringLiteral("SUCCESS"));
    // Set only once the number is recorded, and before accept, so the opener finds it there when
    // the dialog returns.
    core::state().handover.ChargeSlipNo = number;
    accept();
}

// Leaves the dialog open whatever the box holds: it shows the message and puts the focus back on
// the number. Leaving without a number goes through imgControl, which rejects the dialog.
void frmChargeSlip::cmdClose_Click()
{
    ui::msgBox(QStringLiteral("Unable to proceed if Chargeslip number is blank."), ui::Information,
               QStringLiteral("ERROR"));
    txtNewCSlip->setFocus();
}
