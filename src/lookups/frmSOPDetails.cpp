/*
 * Shows one procedure without letting it be edited, and tells the opener how it was left. The
 * opener fills the text boxes, shows the window modally and reads ClosesList afterwards. Back
 * leaves that flag false, while Close and Print & Close both end in closeWithList, which sets it.
 * Printing takes the procedure's code from its text box, so that box has to be filled before the
 * user can print.
 */
#include "lookups/frmSOPDetails.h"

#include "core/State.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "reports/ReportLauncher.h"
#include "security/ColorScheme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmSOPDetails::frmSOPDetails(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    ui::connect(cmdBack, &QPushButton::clicked, this, [this] { reject(); });
    ui::connect(cmdClose, &QPushButton::clicked, this, &frmSOPDetails::closeWithList);
    ui::connect(cmdPrint, &QPushButton::clicked, this, &frmSOPDetails::cmdPrint_Click);
}

void frmSOPDetails::buildUi()
{
    setWindowTitle(QStringLiteral("Standard Operating Procedure Details"));
    resize(FlexGrid::twipsToPixels(8000), FlexGrid::twipsToPixels(6500));
    auto *layout = new QVBoxLayout(this);
    Shape2 = new QLabel(QStringLiteral("STANDARD OPERATING PROCEDURE DETAILS"), this);
    Shape2->setAlignment(Qt::AlignCenter);
    // A QLabel does not fill its background by default, and this one serves as the coloured band
    // as well as the heading.
    Shape2->setAutoFillBackground(true);
    QFont large = Shape2->font();
    large.setBold(true);
    large.setPointSize(large.pointSize() + 3);
    Shape2->setFont(large);
    layout->addWidget(Shape2);

    auto *fields = new QGridLayout;
    txtSOPCode = new QLineEdit(this);
    txtSOPNo = new QLineEdit(this);
    txtTitle = new QLineEdit(this);
    txtDescription = new QPlainTextEdit(this);
    txtDescription->setReadOnly(true);
    txtDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const std::pair<const char *, QWidget *> rows[] = {
        {"  SOP Code:", txtSOPCode}, {"  SOP Number:", txtSOPNo}, {"  Title:", txtTitle}, {"  Description:", txtDescription}};
    int row = 0;
    for (const auto &[caption, box] : rows) {
        fields->addWidget(new QLabel(QString::fromLatin1(caption), this), row, 0, Qt::AlignTop);
        // The row number advances only here, after the caption was placed, so that caption and box
        // share a row.
        fields->addWidget(box, row++, 1);
        // The description is read-only instead of disabled, because a disabled box takes no input
        // and a long text could not be scrolled.
        if (box != txtDescription)
            box->setEnabled(false);
    }
    layout->addLayout(fields, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdBack = new QPushButton(QStringLiteral("&Back "), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    // The single & makes P the shortcut key; the doubled one shows as a plain & in the caption.
    cmdPrint = new QPushButton(QStringLiteral("&Print && Close"), this);
    for (QPushButton *button : {cmdBack, cmdClose, cmdPrint}) {
        // Push buttons in a QDialog are auto-default, so Return could press one of them; with this
        // off, Return does not close the window or start a print.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
}

void frmSOPDetails::Form_Load()
{
    // Clears the answer of an earlier showing; otherwise Back after a previous Close would still
    // report true and close the list too.
    ClosesList = false;
    if (const auto scheme = security::ColorScheme::load(core::state().setup)) {
        scheme->applyBack({this});
        scheme->applyBand({Shape2});
        // The heading is written on the band, in the band's text colour.
        scheme->applyOther({Shape2});
    }
}

void frmSOPDetails::closeWithList()
{
    // Set before accept, since the opener reads the flag as soon as the modal call returns.
    ClosesList = true;
    accept();
}

// Prints the shown procedure, then leaves as Close does. The values in the braces are passed by
// position, so their order has to match what the report takes.
void frmSOPDetails::cmdPrint_Click()
{
    const core::State &state = core::state();
    // The launcher tells the user itself when the template is missing; the windows close anyway.
    ModFunc::PrintReport(ModFunc::AppPath() + QStringLiteral("\\Reports\\SOP.rpt"), QStringLiteral("RADIOLOGY"),
                         {state.department.CurrentRevenueID2, txtSOPCode->text(), QStringLiteral("2"),
                          state.hospital.HospitalName, state.hospital.HospitalAddress},
                         QStringLiteral("Standard Operating Procedure"));
    closeWithList();
}
