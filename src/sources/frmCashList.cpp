/*
 * Lists the paid cash items of the current department and passes the chosen row on to
 * frmCashPatient. Form_Load fills the list through list(), and a search goes the same way with the
 * typed text, so both read the same stored procedure. A double click or Enter on a row ends in
 * grdResult_DblClick, which prepares the next window, closes this one and then shows the other.
 * m_loaded ties Form_Load to done(), so that an opening is set up once and its exit logged once.
 */
#include "sources/frmCashList.h"

#include "core/State.h"
#include "core/clsFunction.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextEntry.h"
#include "security/ColorScheme.h"
#include "sources/frmCashPatient.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The fields of a listed item, by grid column.
namespace Col {
// Column 0 is the margin that the format string leaves without a caption, so the fields count from
// 1. They must follow the column order of the bound result.
inline constexpr int ORNumber = 1;
inline constexpr int PatientName = 2;
inline constexpr int ItemId = 3;
inline constexpr int Description = 4;
inline constexpr int Amount = 5;
} // namespace Col

void log(const QString &text)
{
    core::SharedFunctions().Update_LogFile(core::state().session.UserEmployeeCode, text);
}

} // namespace

frmCashList::frmCashList(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCashList"));
    setWindowTitle(QStringLiteral("List of Cash Patient"));
    buildUi();
}

void frmCashList::buildUi()
{
    auto *layout = new QVBoxLayout(this);
    auto *frame = new QFrame(this);
    auto *band = new QHBoxLayout(frame);
    txtSearch = new QLineEdit(frame);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setValidator(new ui::UpperCase(txtSearch));
    cmdSearch = new QPushButton(QStringLiteral("..."), frame);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    // Qt makes the push buttons of a dialog auto-default, and Enter would then press one of them;
    // Enter belongs to the event filter here.
    cmdSearch->setAutoDefault(false);
    cmdClose = new QPushButton(QStringLiteral("&Close"), frame);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
    band->addWidget(txtSearch, 1);
    band->addWidget(cmdSearch);
    band->addWidget(cmdClose);
    layout->addWidget(frame);
    grdResult = new FlexGrid(this);
    grdResult->setObjectName(QStringLiteral("grdResult"));
    grdResult->setSelectionMode(FlexGrid::SelectionByRow);
    layout->addWidget(grdResult, 1);
    layout->addWidget(new QLabel(QStringLiteral("Double-click on the patient you want to process."), this));
    resize(760, 480);
    showDesignedHeadings();

    txtSearch->installEventFilter(this);
    // Key presses arrive at the table inside the grid, not at the grid itself, so the filter has
    // to sit on the table.
    if (auto *table = grdResult->findChild<QTableWidget *>())
        table->installEventFilter(this);
    ui::connect(cmdSearch, &QPushButton::clicked, this, &frmCashList::cmdSearch_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, [this] { close(); });
    ui::connect(grdResult, &FlexGrid::DblClick, this, &frmCashList::grdResult_DblClick);
}

// The designed headings over no line, until the list binds its result.
void frmCashList::showDesignedHeadings()
{
    grdResult->setRows(grdResult->FixedRows());
    grdResult->Clear();
    grdResult->setFormatString(QStringLiteral("|O.R. Number|Patient Name                  |Item ID   "
                                              "|Item Description              |Amount      "));
}

void frmCashList::Form_Load()
{
    // done() clears the flag, so a second call while the window is open leaves the search text and
    // the list as they are.
    if (m_loaded)
        return;
    m_loaded = true;
    ui::Hourglass wait;
    const core::State &state = core::state();
    if (const std::optional<security::ColorScheme> scheme = security::ColorScheme::load(state.setup))
        scheme->applyBack({this});
    txtSearch->clear();
    showDesignedHeadings();
    log(QStringLiteral("Open Cash List Form;"));
    list(QString(), false);
}

bool frmCashList::list(const QString &text, bool bindEmpty)
{
    try {
        const db::Recordset rs = core::db().call(QStringLiteral("radiology.spRadio_CashList2"),
                                                 {core::state().department.CurrentDepartmentGtype, text});
        // On opening, an empty result leaves the designed headings standing. A search binds it all
        // the same, so that the lines of the search before do not stay.
        if (bindEmpty || !rs.empty())
            grdResult->bindRecordset(rs);
        return true;
    } catch (const std::exception &e) {
        ui::msgBox(errors::logged(this, e), ui::Ok | ui::Exclamation);
        return false;
    }
}

void frmCashList::cmdSearch_Click()
{
    ui::Hourglass wait;
    list(txtSearch->text().trimmed(), true);
}

void frmCashList::grdResult_DblClick()
{
    const int r = grdResult->Row();
    // Gives an empty text for a row or column outside the lines, as when the heading row is
    // current.
    const auto cell = [&](int col) {
        return r >= grdResult->FixedRows() && r < grdResult->Rows() && col < grdResult->Cols()
                   ? grdResult->TextMatrix(r, col)
                   : QString();
    };
    auto &cash = ui::form<frmCashPatient>();
    // The name goes in before Form_Load, whose first search is made from it.
    cash.PatientName = cell(Col::PatientName);
    cash.Form_Load();
    // These follow Form_Load because it clears the four boxes; its m_loaded check keeps a repeated
    // call from clearing them again.
    cash.txtAssessNum->setText(cell(Col::ORNumber));
    cash.txtItemID->setText(cell(Col::ItemId));
    cash.txtDescription->setText(cell(Col::Description));
    cash.txtAmount->setText(cell(Col::Amount));
    close();
    ui::showModal(cash);
}

bool frmCashList::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == txtSearch && enter) {
            ui::guarded(this, [this] { cmdSearch_Click(); });
            return true;
        }
        if (watched == txtSearch && key == Qt::Key_Down) {
            grdResult->setFocus();
            return true;
        }
        // The filter sits on two objects, so whatever is not the search box is the grid's table.
        if (watched != txtSearch && enter) {
            ui::guarded(this, [this] { grdResult_DblClick(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmCashList::done(int result)
{
    // The flag falls before the log is written, so a second done() adds no further exit line.
    if (m_loaded) {
        m_loaded = false;
        ui::guarded(this, [] { log(QStringLiteral("Exit Cash List Form;")); });
    }
    QDialog::done(result);
}
