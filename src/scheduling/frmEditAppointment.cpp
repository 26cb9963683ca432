/*
 * Lists a department's appointments in a tree and lets the user mark one present, revoke it or
 * open it for correction. The hand-over mode read at load picks the stored procedure and the
 * column table, and one template turns either result into rows. The row actions read the patient
 * number and the other values back from the cell texts, so the column order in both tables is a
 * contract with those handlers. A present mark closes the window, while a revocation reloads the
 * search list.
 */
#include "scheduling/frmEditAppointment.h"

#include "core/State.h"
#include "lookups/ListWindowParts.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextEntry.h"
#include "requests/shared/SaveCommands.h"
#include "scheduling/frmAppointment.h"
#include "security/AdministratorCheck.h"
#include "security/ColorScheme.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString Alert = QStringLiteral("Message Alert");
// Written by fill and parsed by cmdEdit_Click, so both must share this pattern: 5 March 2024 is
// shown as 03/05/2024 and read back as the same day.
const QString DateFormat = QStringLiteral("MM/dd/yyyy");

// One list column. A null field marks a column without data, which fill hides and skips.
struct Column
{
    const char *header;
    int width; // twips; 0: the list's own width
    const char *field;
};

// Both lists share the first seven columns; the search list adds who registered the appointment,
// the department list an eighth column it leaves empty.
constexpr Column SearchColumns[] = {
    {"PatientNo.", 1000, "PatientNo"}, {"PatientName", 2500, "PatientName"}, {"Procedure", 2500, "Procedure"},
    {"Doctor", 2500, "Doctor"},        {"SchedDate", 1500, "AppointmentDate"}, {"SchedTime", 1500, "Time"},
    {"ContactNo.", 1500, "ContactNo"}, {"Register By", 2000, "Recordedby"},
};
// The date field is AppDate here but AppointmentDate in the search result. Both stand at index 4,
// the position fill formats as a date.
constexpr Column TodayColumns[] = {
    {"PatientNo.", 1000, "PatientNo"}, {"PatientName", 2500, "PatientName"}, {"Procedure", 2500, "Procedure"},
    {"Doctor", 2500, "Doctor"},        {"SchedDate", 1500, "AppDate"},       {"SchedTime", 1500, "Time"},
    {"ContactNo.", 1500, "ContactNo"}, {"", 0, nullptr},
};

// N comes from the table passed in, so a column added to a table widens the list with no separate
// count to keep in step. The rows are rebuilt from nothing, so item pointers taken before a call
// are dead after it.
template <size_t N> void fill(QTreeWidget &list, const Column (&columns)[N], const db::Recordset &rs)
{
    list.clear();
    list.setColumnCount(int(N));
    QStringList headers;
    for (const Column &c : columns)
        headers << QLatin1String(c.header);
    list.setHeaderLabels(headers);
    // A column no field fills holds nothing to read: it is kept out of view.
    for (int i = 0; i < int(N); ++i) {
        list.setColumnHidden(i, !columns[i].field);
        // A width of 0 would collapse the column, so it is taken as a request for the header's
        // default size.
        list.setColumnWidth(i, columns[i].width ? FlexGrid::twipsToPixels(columns[i].width)
                                                : list.header()->defaultSectionSize());
    }
    for (int r = 0; r < rs.count(); ++r) {
        // Constructing the item with the list as parent appends it and gives the list ownership.
        auto *item = new QTreeWidgetItem(&list);
        for (int i = 0; i < int(N); ++i) {
            if (!columns[i].field)
                continue;
            const QString field = QLatin1String(columns[i].field);
            // Dates read as the department writes them; every other value as text.
            const QString text = i == 4 ? rs.date(r, field).toString(DateFormat) : rs.text(r, field);
            item->setText(i, text);
        }
    }
}

} // namespace

frmEditAppointment::frmEditAppointment(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEditAppointment"));
    buildUi();
    connectSignals();
    // Comes last, since it must record the finished controls that Form_Load later restores.
    m_built.capture(*this);
}

void frmEditAppointment::buildUi()
{
    setWindowTitle(QStringLiteral(" List"));
    resize(FlexGrid::twipsToPixels(15500), FlexGrid::twipsToPixels(6500));
    auto *layout = new QVBoxLayout(this);
    const lookups::TitleBand band = lookups::addTitleBand(*this, *layout, QStringLiteral("List of Appointment"));
    Shape2 = band.Shape2;
    lblTitle = band.Label6;

    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Patient Name"), this));
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    Command1 = new QPushButton(QStringLiteral("Search"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    // QDialog makes its push buttons auto-default. Switching that off here and on the four lower
    // buttons keeps Enter in the name box from clicking one of them.
    Command1->setAutoDefault(false);
    search->addWidget(txtName, 1);
    search->addWidget(Command1);
    layout->addLayout(search);

    Frame1 = new QGroupBox(this);
    auto *inner = new QVBoxLayout(Frame1);
    lstAppointment = new QTreeWidget(Frame1);
    lstAppointment->setObjectName(QStringLiteral("lstAppointment"));
    lstAppointment->setRootIsDecorated(false);
    lstAppointment->setUniformRowHeights(true);
    lstAppointment->setSelectionBehavior(QAbstractItemView::SelectRows);
    // With one row at most selected, selectedAppointment can take the first selected item as the
    // user's choice.
    lstAppointment->setSelectionMode(QAbstractItemView::SingleSelection);
    // A header emits sectionClicked only when its sections are clickable; without this the sorting
    // handler would not run.
    lstAppointment->header()->setSectionsClickable(true);
    lstAppointment->header()->setSortIndicatorShown(true);
    inner->addWidget(lstAppointment);
    layout->addWidget(Frame1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdPresent = new QPushButton(QStringLiteral("Present"), this);
    cmdRevoke = new QPushButton(QStringLiteral("Revoke"), this);
    cmdEdit = new QPushButton(QStringLiteral("Edit"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    for (QPushButton *b : {cmdPresent, cmdRevoke, cmdEdit, cmdCancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    // Form_Load turns it on for the mode SHOW and off for EDIT.
    cmdPresent->setVisible(false);
    layout->addLayout(buttons);
}

void frmEditAppointment::connectSignals()
{
    ui::connect(Command1, &QPushButton::clicked, this, &frmEditAppointment::Command1_Click);
    ui::connect(lstAppointment->header(), &QHeaderView::sectionClicked, this,
                &frmEditAppointment::lstAppointment_ColumnClick);
    ui::connect(cmdPresent, &QPushButton::clicked, this, &frmEditAppointment::cmdPresent_Click);
    ui::connect(cmdRevoke, &QPushButton::clicked, this, &frmEditAppointment::cmdRevoke_Click);
    ui::connect(cmdEdit, &QPushButton::clicked, this, &frmEditAppointment::cmdEdit_Click);
    ui::connect(cmdCancel, &QPushButton::clicked, this, &frmEditAppointment::cmdCancel_Click);
}

void frmEditAppointment::Form_Load()
{
    // Comes before the colours and the button states below, so that it cannot overwrite them.
    m_built.restore();
    ui::Hourglass wait;
    if (const auto scheme = security::ColorScheme::load(core::state().setup)) {
        scheme->applyBack({this});
        scheme->applyBand({Shape2});
        scheme->applyOther({lblTitle});
    }
    // SHOW gives Present without Edit and disables the search button; EDIT gives the reverse.
    // Another value leaves these three buttons untouched and empties the list.
    const QString &mode = core::state().handover.AppointmentListMode;
    // Today's list marks who came; the whole book is searched and corrected.
    if (mode == QLatin1String("SHOW") || mode == QLatin1String("EDIT")) {
        Command1->setEnabled(mode == QLatin1String("EDIT"));
        cmdEdit->setVisible(mode == QLatin1String("EDIT"));
        cmdPresent->setVisible(mode == QLatin1String("SHOW"));
    }
    if (mode == QLatin1String("EDIT"))
        Init_Grid();
    else if (mode == QLatin1String("SHOW"))
        Get_Appointment();
    else
        lstAppointment->clear();
    requests::logAction(QStringLiteral("Open List of Appointment Form"));
}

void frmEditAppointment::Init_Grid()
{
    // An empty name box does not stop the call: the procedure receives the empty text and decides
    // which rows it matches. The arguments carry no names, so name first and department second
    // must stay in that order.
    const db::Recordset rs = core::db().call("radiology.spUltra_SearchAppointment",
                                             {txtName->text(), core::state().department.CurrentRevenueID});
    fill(*lstAppointment, SearchColumns, rs);
}

void frmEditAppointment::Get_Appointment()
{
    const db::Recordset rs =
        core::db().call("radiology.spUltra_GetAppointment", {core::state().department.CurrentRevenueID});
    fill(*lstAppointment, TodayColumns, rs);
}

void frmEditAppointment::Command1_Click()
{
    Init_Grid();
}

// One direction for every column: each click turns it, whichever column was clicked.
void frmEditAppointment::lstAppointment_ColumnClick(int column)
{
    // m_order starts as descending, so the first click sorts ascending. A reload does not sort
    // again: new rows keep the procedure's order until the next click.
    m_order = m_order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    lstAppointment->sortItems(column, m_order);
    lstAppointment->header()->setSortIndicator(column, m_order);
}

// First step of the present, revoke and edit actions. Null means the user has already been told,
// so the callers just return.
QTreeWidgetItem *frmEditAppointment::selectedAppointment()
{
    const QList<QTreeWidgetItem *> selected = lstAppointment->selectedItems();
    if (selected.isEmpty()) {
        ui::msgBox(QStringLiteral("Please select an appointment."), ui::Information, Alert);
        return nullptr;
    }
    return selected.first();
}

void frmEditAppointment::cmdPresent_Click()
{
    QTreeWidgetItem *item = selectedAppointment();
    if (!item)
        return;
    if (ui::msgBox(QStringLiteral("Are you sure this Patient is present?"), ui::Style(ui::OkCancel | ui::Critical),
                   Alert) != ui::Answer::Ok)
        return;
    // The first column, PatientNo in both tables, is the key sent with the status letter.
    core::db().call("radiology.spUltra_AppointmentStatus", {QStringLiteral("P"), item->text(0)});
    requests::logAction(QStringLiteral("Click Present; "));
    close();
}

void frmEditAppointment::cmdRevoke_Click()
{
    QTreeWidgetItem *item = selectedAppointment();
    if (!item)
        return;
    if (ui::msgBox(QStringLiteral("Are you sure you want to revoke appointment?"),
                   ui::Style(ui::OkCancel | ui::Critical), Alert) != ui::Answer::Ok)
        return;
    // Taken as a value before the approval step, so the procedure call does not depend on the list
    // item.
    const QString number = item->text(0);
    {
        // The inner block limits the life of acting to the approval and the status call; it is
        // gone before the message and the reload. Without approval the method returns with the
        // status unchanged and nothing logged.
        const security::ActingUser acting;
        if (!acting.approved())
            return;
        core::db().call("radiology.spUltra_AppointmentStatus", {QStringLiteral("R"), number});
    }
    ui::msgBox(QStringLiteral("Appointment has been revoked."), ui::Information, Alert);
    // Deletes the items of the old list, so item must not be used from here on.
    Init_Grid();
    requests::logAction(QStringLiteral("Click Revoke; "));
}

// Hands the row over by writing columns 0 to 6 straight into the entry form's public controls, all
// before that form is shown modally.
void frmEditAppointment::cmdEdit_Click()
{
    QTreeWidgetItem *item = selectedAppointment();
    if (!item)
        return;
    frmAppointment &entry = ui::form<frmAppointment>();
    entry.txtNo->setText(item->text(0));
    entry.txtPatientName->setText(item->text(1));
    entry.txtProcedure->setText(item->text(2));
    entry.txtDoctor->setText(item->text(3));
    // A blank or unreadable date cell gives an invalid QDate; the date control then keeps the
    // value it had.
    const QDate date = QDate::fromString(item->text(4), DateFormat);
    if (date.isValid())
        entry.dtpDate->setDate(date);
    entry.txtTime->setText(item->text(5));
    entry.txtContact->setText(item->text(6));
    entry.cmdSave->setEnabled(true);
    entry.Frame1->setEnabled(true);
    ui::showModal(entry);
}

void frmEditAppointment::cmdCancel_Click()
{
    requests::logAction(QStringLiteral("Exit List of Appointment Form"));
    close();
}

// QDialog's accept and reject both end here, so leaving with Escape is logged too.
void frmEditAppointment::done(int result)
{
    ui::guarded(this, [] { requests::logAction(QStringLiteral("Exit List of Appointment Form")); });
    // This call hides the dialog and sets its result; without it the window would stay open.
    QDialog::done(result);
}
