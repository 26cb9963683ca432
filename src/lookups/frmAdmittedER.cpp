/*
 * Fills a read-only tree with the rows one stored procedure returns for a name and a range of
 * days. The constructor builds the controls, connects the search button and captures the built
 * state. Form_Load restores that state, colours the window, sets both dates and runs the first
 * search. Later searches come from the button, or from Enter in a filter box by way of
 * eventFilter, and replace the whole list.
 */
#include "lookups/frmAdmittedER.h"
#include "lookups/ListWindowParts.h"

#include "core/ServerClock.h"
#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/types/Convert.h"
#include "platform/types/Money.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/TextEntry.h"
#include "security/ColorScheme.h"

#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The order is that of the procedure's result columns, because cmdSearch_Click reads each cell by
// its position here. Widths are in twips and are converted when they are applied.
const struct { const char *header; int width; } Columns[] = {
    {"Patient", 3000},       {"ID #", 900}, {"ER Number", 1500},     {"Description", 3000}, {"Req. Date", 1000},
    {"Amount", 900},         {"Req. Doctor", 2000}, {"Admission Date", 900}, {"Room", 750}, {"Stat", 850},
};
// Counted from 0 in Columns: Patient is 0 and Amount is 5. A column put in before Amount must move
// this number too.
constexpr int AmountColumn = 5;

} // namespace

frmAdmittedER::frmAdmittedER(QWidget *parent)
    : QDialog(parent)
{
    // The controls must exist before the connection and the capture, and Form_Load relies on the
    // capture having been made.
    buildUi();
    ui::connect(cmdSearch, &QPushButton::clicked, this, &frmAdmittedER::cmdSearch_Click);
    m_built.capture(*this);
}

void frmAdmittedER::buildUi()
{
    setWindowTitle(QStringLiteral("Form1"));
    resize(FlexGrid::twipsToPixels(15000), FlexGrid::twipsToPixels(7500));
    auto *layout = new QVBoxLayout(this);

    const lookups::TitleBand band = lookups::addTitleBand(*this, *layout, QStringLiteral("Professional Fees"));
    Shape2 = band.Shape2;
    Label6 = band.Label6;

    auto *filters = new QGridLayout;
    lblCriteria = new QLabel(QStringLiteral("Search Criteria Format: Lastname, Firstname M."), this);
    txtCriteria = new QLineEdit(this);
    lblStart = new QLabel(QStringLiteral("Start Date : "), this);
    dtStart = new QDateEdit(this);
    lblEnd = new QLabel(QStringLiteral("End Date : "), this);
    dtEnd = new QDateEdit(this);
    for (QDateEdit *picker : {dtStart, dtEnd}) {
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    }
    cmdSearch = new QPushButton(QStringLiteral("SEARCH"), this);
    cmdSearch->setAutoDefault(false);
    filters->addWidget(lblCriteria, 0, 0, 1, 2);
    filters->addWidget(txtCriteria, 1, 0, 1, 2);
    filters->addWidget(lblStart, 0, 2);
    filters->addWidget(dtStart, 1, 2);
    filters->addWidget(lblEnd, 0, 3);
    filters->addWidget(dtEnd, 1, 3);
    filters->addWidget(cmdSearch, 1, 4);
    layout->addLayout(filters);

    lvwRequest = new QTreeWidget(this);
    lvwRequest->setRootIsDecorated(false);
    lvwRequest->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwRequest->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(lvwRequest, 1);

    for (QWidget *box : std::initializer_list<QWidget *>{txtCriteria, dtStart, dtEnd})
        box->installEventFilter(this);
}

void frmAdmittedER::Form_Load()
{
    m_built.restore();
    // Without a scheme the window keeps the colours it was built with.
    if (const auto scheme = security::ColorScheme::load(core::state().setup)) {
        scheme->applyBack({this, lblCriteria, lblStart, lblEnd});
        scheme->applyBand({Shape2});
        scheme->applyOther({Label6, lblCriteria, lblStart, lblEnd});
    }
    // The server's day is used, so a workstation with a wrong clock still opens on the right date.
    const QDate today = StoredProcs::GetServerDateTime().date();
    dtStart->setDate(today);
    dtEnd->setDate(today);
    cmdSearch_Click();
}

void frmAdmittedER::cmdSearch_Click()
{
    const ui::Hourglass hourglass;
    const core::State &state = core::state();
    // The days go as dates, the whole of both: a date written as text could be read with day and
    // month swapped by the server.
    const QDateTime from(dtStart->date(), QTime(0, 0));
    // The last millisecond keeps the end day inside the range: 5 March in both boxes runs from
    // 00:00:00.000 to 23:59:59.999 of that day.
    const QDateTime until(dtEnd->date(), QTime(23, 59, 59, 999));
    const db::Recordset rs = core::db().call(
        QStringLiteral("radiology.Radio_CheckAdmittedER"),
        {txtCriteria->text(), from, until,
         state.setup.SetupUnifiedSections ? QString() : state.department.CurrentRevenueID});

    // The old rows go only after the call has returned. Dropping the columns as well lets the
    // header be built anew, and the widths come after the labels because the labels create the
    // columns.
    lvwRequest->clear();
    lvwRequest->setColumnCount(0);
    QStringList headers;
    for (const auto &column : Columns)
        headers << QString::fromLatin1(column.header);
    lvwRequest->setHeaderLabels(headers);
    for (int col = 0; col < int(std::size(Columns)); ++col)
        lvwRequest->setColumnWidth(col, FlexGrid::twipsToPixels(Columns[col].width));
    for (int row = 0; row < rs.count(); ++row) {
        QStringList texts;
        for (int col = 0; col < int(std::size(Columns)); ++col) {
            // Amounts are shown with two decimals, so 1500 reads 1500.00, while a null stays blank
            // and cannot be taken for a zero amount.
            if (col == AmountColumn)
                texts << (rs.isNull(row, rs.columns()[col]) ? QString() : rt::Format(rs.money(row, rs.columns()[col]), QStringLiteral("0.00")));
            else
                texts << rs.text(row, col);
        }
        // The tree owns its items, and the next clear() deletes them.
        lvwRequest->addTopLevelItem(new QTreeWidgetItem(texts));
    }
}

bool frmAdmittedER::eventFilter(QObject *watched, QEvent *event)
{
    // Return and the keypad's Enter are different keys in Qt, so both are tested. Answering true
    // ends the key press here, before the box or the dialog acts on it.
    if (event->type() == QEvent::KeyPress && (watched == txtCriteria || watched == dtStart || watched == dtEnd)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::guarded(this, [this] { cmdSearch_Click(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
