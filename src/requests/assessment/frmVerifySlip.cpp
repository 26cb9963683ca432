/*
 * Looks up one charge slip by its typed number and lists its lines in a grid, or says that the
 * number does not exist. The search button and Return in the number box both lead to
 * cmdSearch_Click, which queries, binds the result and captions the columns again. The constructor
 * captures the finished controls, and Form_Load restores that state before it lays colours and
 * departments over it.
 */
#include "requests/assessment/frmVerifySlip.h"

#include "lookups/ListWindowParts.h"
#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextEntry.h"
#include "security/ColorScheme.h"
#include "shell/DepartmentOptions.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Twips, from the first column on.
constexpr int ColumnWidths[] = {300, 1000, 1000, 3000, 1000, 1000, 1000};
// The procedure's columns, as the list captions them before a search and after.
constexpr const char *Captions[] = {"", "Department", "Code", "Description", "Quantity", "Amount", "Status",
                                    "HospNum", "Patient", "Date"};

} // namespace

frmVerifySlip::frmVerifySlip(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    // Option 0 is left out, so the helper's first button is optDepartment[1], in step with the
    // user's department ids, which Form_Load reads from index 1.
    std::vector<QRadioButton *> options(optDepartment.begin() + 1, optDepartment.end());
    m_departments = std::make_unique<shell::DepartmentOptions>(std::move(options));
    ui::connect(cmdSearch, &QPushButton::clicked, this, &frmVerifySlip::cmdSearch_Click);
    ui::connect(cmdReset, &QPushButton::clicked, this, &frmVerifySlip::cmdReset_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &frmVerifySlip::cmdClose_Click);
    m_built.capture(*this);
}

// Defined here, where DepartmentOptions is a complete type; the header only declares it, and
// unique_ptr cannot delete an incomplete type.
frmVerifySlip::~frmVerifySlip() = default;

void frmVerifySlip::buildUi()
{
    setObjectName(QStringLiteral("frmVerifySlip"));
    setWindowTitle(QStringLiteral("Charge Slip Verification"));
    auto *layout = new QVBoxLayout(this);
    const lookups::TitleBand band = lookups::addTitleBand(*this, *layout, QStringLiteral("Charge Slip Verification     "));
    Shape2 = band.Shape2;
    Label6 = band.Label6;

    auto *departments = new QHBoxLayout;
    for (size_t i = 0; i < optDepartment.size(); ++i) {
        optDepartment[i] = new QRadioButton(this);
        optDepartment[i]->setObjectName(QStringLiteral("optDepartment%1").arg(i));
        // Options start hidden. Option 0 also stays out of the layout, but as a child of the
        // window it is still deleted with it.
        optDepartment[i]->setVisible(false);
        if (i > 0)
            departments->addWidget(optDepartment[i]);
    }
    departments->addStretch(1);
    layout->addLayout(departments);

    auto *number = new QHBoxLayout;
    txtRefNum = new QLineEdit(this);
    txtRefNum->installEventFilter(this);
    cmdSearch = new QPushButton(QStringLiteral("..."), this);
    number->addWidget(new QLabel(QStringLiteral("Charge Slip #"), this));
    number->addWidget(txtRefNum, 1);
    number->addWidget(cmdSearch);
    layout->addLayout(number);

    grdSlip = new FlexGrid(this);
    grdSlip->setSelectionMode(FlexGrid::SelectionByRow);
    // As many rows as there are fixed ones means headings only, which is how the list is emptied
    // throughout.
    grdSlip->setRows(grdSlip->FixedRows());
    showColumns();
    layout->addWidget(grdSlip, 1);

    auto *buttons = new QHBoxLayout;
    cmdReset = new QPushButton(QStringLiteral("&Reset"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    buttons->addStretch(1);
    // Push buttons in a dialog are auto-default unless told otherwise, and Return would press one.
    // cmdSearch is in the loop only for this, since it already sits beside the number box.
    for (QPushButton *button : {cmdSearch, cmdReset, cmdClose}) {
        button->setAutoDefault(false);
        if (button != cmdSearch)
            buttons->addWidget(button);
    }
    layout->addLayout(buttons);
}

void frmVerifySlip::Form_Load()
{
    m_built.restore();
    const core::State &s = core::state();
    if (const std::optional<security::ColorScheme> scheme = security::ColorScheme::load(s.setup)) {
        scheme->applyBand({Shape2});
        scheme->applyOther({Label6});
        // The first empty department id ends the loop: with ids at 1 to 3 and none at 4, options
        // 1, 2 and 3 are coloured.
        if (s.setup.SetupUnifiedSections)
            for (size_t i = 1; i < optDepartment.size() && !s.department.UserRevenueIDs[i].isEmpty(); ++i)
                scheme->applyBand({optDepartment[i]});
    }
    if (s.setup.SetupUnifiedSections)
        m_departments->rebuild();
    showColumns();
}

// The list's columns, captioned and sized, as it opens empty and after each search.
void frmVerifySlip::showColumns()
{
    const int columns = int(std::size(Captions));
    // The grid is only ever widened here, so a result with more than ten columns keeps the extra
    // ones.
    if (grdSlip->Cols() < columns)
        grdSlip->setCols(columns);
    for (int col = 0; col < columns; ++col)
        grdSlip->setTextMatrix(0, col, QLatin1String(Captions[col]));
    // There are seven widths for ten captions: columns 0 to 6 are sized, while HospNum, Patient
    // and Date keep the width the grid gives them.
    for (int col = 0; col < int(std::size(ColumnWidths)); ++col)
        grdSlip->setColWidth(col, ColumnWidths[col]);
}

// The procedure's columns are the grid's: it shows whatever the department database lists.
void frmVerifySlip::cmdSearch_Click()
{
    const QString number = txtRefNum->text();
    if (number.isEmpty()) {
        txtRefNum->setFocus();
        return;
    }
    const db::Recordset rs = core::db().call(QStringLiteral("radiology.spRadio_VerifySlip"), {number});
    if (rs.empty()) {
        // Emptied before the message, so that an earlier slip's lines do not stand under a number
        // that was not found.
        grdSlip->setRows(grdSlip->FixedRows());
        ui::msgBox(QStringLiteral("Charge Slip # ") + number + QStringLiteral(" does not exists."),
                   ui::Ok | ui::Exclamation, QString::fromLatin1(errors::ErrorTitle));
        return;
    }
    const ui::Hourglass busy;
    cmdSearch->setEnabled(false);
    grdSlip->bindRecordset(rs);
    // Has to follow the binding, so that these captions and widths hold whatever the binding did
    // to the headings.
    showColumns();
    cmdSearch->setEnabled(true);
}

void frmVerifySlip::cmdReset_Click()
{
    grdSlip->setRows(grdSlip->FixedRows());
    txtRefNum->clear();
    txtRefNum->setFocus();
}

void frmVerifySlip::cmdClose_Click()
{
    close();
}

bool frmVerifySlip::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtRefNum && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Return on an empty box does nothing but is still consumed, so it never reaches the
            // dialog's own key handling. The search is guarded because Qt does not support
            // exceptions leaving an event handler.
            if (!txtRefNum->text().isEmpty())
                ui::guarded(this, [this] { cmdSearch_Click(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
