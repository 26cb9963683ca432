/*
 * Finds registered walk-in patients on one tab and edits the chosen one on the other. A search
 * fills the grid, and picking a row passes its hospital number to LoadWalkIn, which fills the edit
 * boxes and notes the stored row in m_loaded. cmdSave_Click checks the entries, writes them
 * through m_loaded, clears the form and repeats the search so that the list shows the change. The
 * birth date picker cannot be empty, so its lowest date stands for none, and the code goes through
 * birthDate and setBirthDate to translate. txtHospNum tells whether a patient is loaded and whom
 * the save is for.
 */
#include "sources/frmWalkInUpdate.h"

#include "core/PatientAddress.h"
#include "core/AuditLog.h"
#include "core/ServerClock.h"
#include "core/State.h"
#include "core/WorkstationClock.h"
#include "core/clsFunction.h"
#include "platform/components/Components.h"
#include "platform/db/Connection.h"
#include "platform/types/Convert.h"
#include "platform/types/TypedDates.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextEntry.h"
#include "security/AdministratorCheck.h"
#include "security/ColorScheme.h"
#include "sources/WalkInRegistration.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The picker's "no date": its lowest date, shown blank.
const QDate NoDate(1900, 1, 1);

// Pass false for boxes that need no upper case conversion: the hospital number, the age and the
// town text.
QLineEdit *textBox(QWidget *parent, const char *name, bool upperCase = true)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    if (upperCase)
        box->setValidator(new ui::UpperCase(box));
    return box;
}

} // namespace

frmWalkInUpdate::frmWalkInUpdate(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmWalkInUpdate"));
    setWindowTitle(QStringLiteral("Walk-In Master File"));
    buildUi();
    connectSignals();
    // The capture has to follow buildUi, when the widgets exist in their first state. Form_Load
    // goes back to that state at each opening.
    m_built.capture(*this);
}

void frmWalkInUpdate::buildUi()
{
    auto *layout = new QVBoxLayout(this);
    Shape2 = new QFrame(this);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    Shape2->setAutoFillBackground(true);
    auto *band = new QHBoxLayout(Shape2);
    Label6 = new QLabel(QStringLiteral("Walk-In Master File"), Shape2);
    Label6->setObjectName(QStringLiteral("Label6"));
    QFont big = Label6->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    Label6->setFont(big);
    band->addWidget(Label6);
    layout->addWidget(Shape2);

    ssWalkIn = new QTabWidget(this);
    ssWalkIn->setObjectName(QStringLiteral("ssWalkIn"));
    ssWalkIn->addTab(buildSearchTab(), QStringLiteral("&Search Entry     "));
    ssWalkIn->addTab(buildEditTab(), QStringLiteral("&Edit Entry     "));
    layout->addWidget(ssWalkIn, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
}

QWidget *frmWalkInUpdate::buildSearchTab()
{
    auto *tab = new QWidget(this);
    auto *layout = new QVBoxLayout(tab);
    auto *search = new QHBoxLayout;
    txtSearch = textBox(tab, "txtSearch");
    cmbSearchBy = new QComboBox(tab);
    cmbSearchBy->setObjectName(QStringLiteral("cmbSearchBy"));
    search->addWidget(txtSearch, 1);
    search->addWidget(new QLabel(QStringLiteral("Search by"), tab));
    search->addWidget(cmbSearchBy);
    layout->addLayout(search);
    auto *list = new QGroupBox(QStringLiteral("Search List"), tab);
    auto *listLayout = new QVBoxLayout(list);
    grdTable = new FlexGrid(list);
    grdTable->setObjectName(QStringLiteral("grdTable"));
    grdTable->setSelectionMode(FlexGrid::SelectionByRow);
    // The grid keeps nothing but its fixed caption rows, so no blank line can be mistaken for a
    // patient before the first search.
    grdTable->setRows(grdTable->FixedRows());
    showColumns();
    listLayout->addWidget(grdTable);
    layout->addWidget(list, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdEdit = new QPushButton(QStringLiteral("&Edit"), tab);
    cmdEdit->setObjectName(QStringLiteral("cmdEdit"));
    cmdEdit->setAutoDefault(false);
    buttons->addWidget(cmdEdit);
    layout->addLayout(buttons);
    txtSearch->installEventFilter(this);
    if (auto *table = grdTable->findChild<QTableWidget *>())
        table->installEventFilter(this);
    return tab;
}

QWidget *frmWalkInUpdate::buildEditTab()
{
    auto *tab = new QWidget(this);
    auto *layout = new QVBoxLayout(tab);
    auto *number = new QHBoxLayout;
    txtHospNum = textBox(tab, "txtHospNum", false);
    txtHospNum->setReadOnly(true);
    // The number is the key that the save writes under, so it is neither typed nor reached by the
    // cursor. LoadWalkIn fills it and ClearFields empties it.
    txtHospNum->setFocusPolicy(Qt::NoFocus);
    number->addWidget(new QLabel(QStringLiteral("Hospital #"), tab));
    number->addWidget(txtHospNum);
    number->addStretch();
    layout->addLayout(number);

    auto *name = new QGroupBox(QStringLiteral("Name"), tab);
    auto *names = new QGridLayout(name);
    txtLastName = textBox(name, "txtLastName");
    txtFirstName = textBox(name, "txtFirstName");
    txtMiddleName = textBox(name, "txtMiddleName");
    const std::pair<const char *, QLineEdit *> nameRows[] = {
        {"Last Name", txtLastName}, {"First Name", txtFirstName}, {"Middle Name", txtMiddleName}};
    int row = 0;
    for (const auto &[caption, box] : nameRows) {
        names->addWidget(new QLabel(QLatin1String(caption), name), row, 0);
        names->addWidget(box, row++, 1);
    }
    layout->addWidget(name);

    auto *personal = new QGroupBox(QStringLiteral("Personal Information"), tab);
    auto *personals = new QGridLayout(personal);
    dtpBirthDate = new QDateEdit(personal);
    dtpBirthDate->setObjectName(QStringLiteral("dtpBirthDate"));
    dtpBirthDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtpBirthDate->setCalendarPopup(true);
    dtpBirthDate->setMinimumDate(NoDate);
    // Qt shows the special text while the picker stands on its minimum date, which is why NoDate
    // is set as the minimum above. The text is a single space because an empty string would switch
    // the feature off and show 01/01/1900.
    dtpBirthDate->setSpecialValueText(QStringLiteral(" "));
    txtAge = textBox(personal, "txtAge", false);
    cmbSex = new QComboBox(personal);
    cmbSex->setObjectName(QStringLiteral("cmbSex"));
    cmbCivil = new QComboBox(personal);
    cmbCivil->setObjectName(QStringLiteral("cmbCivil"));
    personals->addWidget(new QLabel(QStringLiteral("Birth Date:"), personal), 0, 0);
    personals->addWidget(dtpBirthDate, 0, 1);
    personals->addWidget(new QLabel(QStringLiteral("Age"), personal), 0, 2);
    personals->addWidget(txtAge, 0, 3);
    personals->addWidget(new QLabel(QStringLiteral("Sex:"), personal), 1, 0);
    personals->addWidget(cmbSex, 1, 1);
    personals->addWidget(new QLabel(QStringLiteral("Civil Status"), personal), 1, 2);
    personals->addWidget(cmbCivil, 1, 3);
    layout->addWidget(personal);

    auto *address = new QGroupBox(QStringLiteral("Address"), tab);
    auto *addresses = new QGridLayout(address);
    txtAddress1 = textBox(address, "txtAddress1");
    txtAddress2 = textBox(address, "txtAddress2");
    txtAddress3 = textBox(address, "txtAddress3", false);
    // The town text follows from the zip code look-up, so it cannot be typed. It is not among the
    // values that cmdSave_Click writes.
    txtAddress3->setReadOnly(true);
    txtAddress3->setFocusPolicy(Qt::NoFocus);
    txtZipCode = textBox(address, "txtZipCode");
    cmdZipCode = new QPushButton(QStringLiteral("..."), address);
    cmdZipCode->setObjectName(QStringLiteral("cmdZipCode"));
    cmdZipCode->setAutoDefault(false);
    addresses->addWidget(new QLabel(QStringLiteral("House # / Street"), address), 0, 0);
    addresses->addWidget(txtAddress1, 0, 1, 1, 2);
    addresses->addWidget(new QLabel(QStringLiteral("Barangay"), address), 1, 0);
    addresses->addWidget(txtAddress2, 1, 1, 1, 2);
    addresses->addWidget(new QLabel(QStringLiteral("Town /  Province"), address), 2, 0);
    addresses->addWidget(txtAddress3, 2, 1, 1, 2);
    addresses->addWidget(new QLabel(QStringLiteral("Zip Code"), address), 3, 0);
    addresses->addWidget(txtZipCode, 3, 1);
    addresses->addWidget(cmdZipCode, 3, 2);
    layout->addWidget(address);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdSave = new QPushButton(QStringLiteral("&Save"), tab);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setAutoDefault(false);
    // Save is off until LoadWalkIn has found a patient to write to.
    cmdSave->setEnabled(false);
    buttons->addWidget(cmdSave);
    layout->addLayout(buttons);

    QWidget *order[] = {txtLastName, txtFirstName, txtMiddleName, dtpBirthDate, txtAge, cmbSex, cmbCivil,
                        txtAddress1, txtAddress2, txtZipCode, cmdZipCode, cmdSave};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // The casts give the list a single element type, since the line edits, combo boxes and picker
    // differ. These widgets get the Enter handling, and the picker also has its loss of focus
    // watched. A widget added to the chain in eventFilter must be added here too, or its keys
    // never get there.
    for (QWidget *w : {static_cast<QWidget *>(txtLastName), static_cast<QWidget *>(txtFirstName),
                       static_cast<QWidget *>(txtMiddleName), static_cast<QWidget *>(dtpBirthDate),
                       static_cast<QWidget *>(cmbSex), static_cast<QWidget *>(cmbCivil),
                       static_cast<QWidget *>(txtAddress1), static_cast<QWidget *>(txtAddress2),
                       static_cast<QWidget *>(txtZipCode)})
        w->installEventFilter(this);
    return tab;
}

void frmWalkInUpdate::connectSignals()
{
    ui::connect(cmdEdit, &QPushButton::clicked, this, &frmWalkInUpdate::cmdEdit_Click);
    ui::connect(grdTable, &FlexGrid::DblClick, this, [this] {
        // A double click does not pass through the button, so it has to ask itself whether Edit is
        // enabled. After a search without results it is not.
        if (cmdEdit->isEnabled())
            cmdEdit_Click();
    });
    ui::connect(grdTable, &FlexGrid::KeyPress, this, [this](int *keyAscii) {
        // 13 is the carriage return, so Enter on a list row does the same as the Edit button,
        // under the same condition.
        if (*keyAscii == 13 && cmdEdit->isEnabled()) {
            *keyAscii = 0;
            cmdEdit_Click();
        }
    });
    // The button starts the look-up without criteria, whereas Enter in the zip code box passes the
    // text typed there.
    ui::connect(cmdZipCode, &QPushButton::clicked, this, [this] { lookUpZipCode(QString()); });
    ui::connect(cmdSave, &QPushButton::clicked, this, &frmWalkInUpdate::cmdSave_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &frmWalkInUpdate::cmdClose_Click);
}

void frmWalkInUpdate::log(const QString &text)
{
    core::SharedFunctions().Update_LogFile(core::state().session.UserEmployeeCode, text);
}

QDate frmWalkInUpdate::birthDate() const
{
    return dtpBirthDate->date() == NoDate ? QDate() : dtpBirthDate->date();
}

void frmWalkInUpdate::setBirthDate(const QDate &date)
{
    // The reverse of birthDate. An invalid date, and any date up to 01/01/1900, becomes the blank
    // position: 12/31/1899 shows blank, while 01/02/1900 shows as itself.
    dtpBirthDate->setDate(date.isValid() && date > NoDate ? date : NoDate);
}

// The restore comes first, because the later steps fill the combo boxes and set the picker on top
// of the restored state.
void frmWalkInUpdate::Form_Load()
{
    // Nothing of the patient edited last shows, nor the list he was found in.
    m_built.restore();
    if (const std::optional<security::ColorScheme> scheme = security::ColorScheme::load(core::state().setup)) {
        scheme->applyBack({this});
        scheme->applyBand({Shape2});
        scheme->applyOther({Label6});
    }
    const QDate today = StoredProcs::GetServerDateTime().date();
    cmbSearchBy->clear();
    // The position is sent as the search key by searchWalkIns: 0 for the last name, 1 for the
    // hospital number.
    cmbSearchBy->addItems({QStringLiteral("Last Name"), QStringLiteral("Hospital #")});
    cmbSearchBy->setCurrentIndex(0);
    cmbSex->clear();
    cmbSex->addItems({QStringLiteral("MALE"), QStringLiteral("FEMALE")});
    // With index -1 neither sex is preselected, so an edit tab opened without a patient shows
    // none.
    cmbSex->setCurrentIndex(-1);
    cmbCivil->clear();
    // The position is the stored civil status code, the same order as the buttons of the walk-in
    // entry window: CHILD is 0 and DIVORCED is 5. LoadWalkIn and cmdSave_Click both rely on it.
    cmbCivil->addItems({QStringLiteral("CHILD"), QStringLiteral("SINGLE"), QStringLiteral("MARRIED"),
                        QStringLiteral("WIDOW/ER"), QStringLiteral("SEPARATED"), QStringLiteral("DIVORCED")});
    cmbCivil->setCurrentIndex(-1);
    log(QStringLiteral("Open Update Walk In Update Form; "));
    ssWalkIn->setCurrentIndex(0);
    // The empty picker offers the server's day when the user opens it.
    dtpBirthDate->setDate(today);
    setBirthDate(QDate());
    // The row noted for the patient edited last is dropped, so that it cannot take part in a save
    // of this opening.
    m_loaded.forget();
}

void frmWalkInUpdate::showEvent(QShowEvent *event)
{
    // The base class comes first. The search box is visible only when its tab is in front, and a
    // box on a hidden tab should not be given the cursor.
    QDialog::showEvent(event);
    if (txtSearch->isVisible())
        txtSearch->setFocus();
}

void frmWalkInUpdate::searchWalkIns()
{
    const db::Recordset found = core::db().call(QStringLiteral("patient_data.spGlobal_ListWalkIn"),
                                                 {QString::number(cmbSearchBy->currentIndex()), txtSearch->text()});
    // Edit follows the result, and with it the double click and Enter on the list, which test the
    // same button.
    cmdEdit->setEnabled(!found.empty());
    grdTable->setRedraw(false);
    grdTable->bindRecordset(found);
    // The captions are written again after the binding, so they do not depend on the column names
    // of the result. Redrawing is off meanwhile, which spares the user the intermediate state.
    showColumns();
    grdTable->setRedraw(true);
    txtSearch->setFocus();
}

// The list's columns, captioned and sized, as it opens empty and after each search.
void frmWalkInUpdate::showColumns()
{
    const std::pair<int, const char *> columns[] = {
        {0, ""}, {1500, "Hospital #"}, {2250, "Last Name"}, {2250, "First Name"}, {2250, "Middle Name"}};
    // The grid gets at least the five columns named above and keeps any further ones the result
    // brought: a result of seven columns stays at seven, and a grid with two grows to five.
    grdTable->setCols(std::max(grdTable->Cols(), int(std::size(columns))));
    for (int c = 0; c < int(std::size(columns)); ++c) {
        grdTable->setColWidth(c, columns[c].first);
        grdTable->setTextMatrix(0, c, QLatin1String(columns[c].second));
    }
}

void frmWalkInUpdate::cmdEdit_Click()
{
    log(QStringLiteral("Click Edit; "));
    const int row = grdTable->Row();
    // The row must lie below the captions and inside the grid, and column 1 must exist, because it
    // holds the hospital number that LoadWalkIn needs.
    if (row >= grdTable->FixedRows() && row < grdTable->Rows() && grdTable->Cols() > 1)
        LoadWalkIn(grdTable->TextMatrix(row, 1));
    ssWalkIn->setCurrentIndex(1);
}

// Fills the edit tab for one hospital number. The stored row is noted first and the fields are
// read afterwards by the procedure; cmdSave_Click later writes through the same m_loaded, so the
// two must be for the same patient.
void frmWalkInUpdate::LoadWalkIn(const QString &hospNum)
{
    const QDate today = StoredProcs::GetServerDateTime().date();
    m_loaded.load(core::db(), {QStringLiteral("walk-in patient %1").arg(hospNum),
                               {{QStringLiteral("patient_data.tbCashPatient"), QStringLiteral("HospNum = :hosp"),
                                 {{":hosp", hospNum}}}}});
    const db::Recordset rs = core::db().call(QStringLiteral("patient_data.spGlobal_LoadWalkIn"), {hospNum});
    if (rs.empty())
        return;
    // Save becomes available only once the procedure has returned a row.
    cmdSave->setEnabled(true);
    txtHospNum->setText(rs.text(0, "HospNum"));
    txtLastName->setText(rs.text(0, "LastName"));
    txtFirstName->setText(rs.text(0, "FirstName"));
    txtMiddleName->setText(rs.text(0, "MiddleName"));
    // The picker is put on the server's day first, as in Form_Load, and then on the stored birth
    // date, or on blank when that is null.
    dtpBirthDate->setDate(today);
    setBirthDate(rs.isNull(0, "BirthDate") ? QDate() : rs.date(0, "BirthDate"));
    txtAge->setText(rs.text(0, "Age"));
    cmbSex->setCurrentIndex(rs.text(0, "Sex") == QLatin1String("M") ? 0 : 1);
    const QString civil = rs.text(0, "CivilStatusId").trimmed();
    bool known = false;
    const int position = civil.toInt(&known);
    // An empty code selects SINGLE (1), a valid one its own position, so "2" selects MARRIED, and
    // anything else, such as "9" or "X", selects nothing. The known flag is needed because toInt
    // returns 0 on failure, which would otherwise show the patient as CHILD.
    cmbCivil->setCurrentIndex(civil.isEmpty() ? 1 : known && position >= 0 && position < cmbCivil->count() ? position : -1);
    txtAddress1->setText(rs.text(0, "Address1"));
    txtAddress2->setText(rs.text(0, "Address2"));
    txtAddress3->setText(rs.text(0, "Address3"));
    txtZipCode->setText(rs.text(0, "ZipCode"));
}

void frmWalkInUpdate::ClearFields()
{
    const QDate today = StoredProcs::GetServerDateTime().date();
    // Emptying txtHospNum is what marks the form as having no patient, which cmdSave_Click tests
    // first. The two combo boxes keep their selection until the next patient is loaded.
    for (QLineEdit *box : {txtAddress1, txtAddress2, txtAddress3, txtAge, txtFirstName, txtHospNum, txtLastName,
                           txtMiddleName, txtZipCode})
        box->clear();
    dtpBirthDate->setDate(today);
    setBirthDate(QDate());
}

// A birth date after today is refused at its box, as the registration refuses it.
bool frmWalkInUpdate::birthDateTaken()
{
    const QDate born = birthDate();
    const QDate today = core::workstationToday();
    // No date at all is accepted here, unlike in the walk-in entry window, so a patient stored
    // without a birth date can still be edited. A date that is present must pass the same check as
    // typed text does at registration.
    if (!born.isValid() || typed::birthDate(dtpBirthDate->text(), today))
        return true;
    ui::msgBox(typed::birthDateRefused(dtpBirthDate->text(), today), ui::Ok | ui::Information);
    // The cursor goes back to the picker here, so callers just have to stop when the answer is
    // false.
    dtpBirthDate->setFocus();
    return false;
}

// Brings the age into line with the birth date when the cursor leaves the picker. A blank date is
// passed over, and a refused one has already been reported by birthDateTaken.
void frmWalkInUpdate::dtpBirthDate_LostFocus()
{
    const QDate born = birthDate();
    if (!born.isValid() || !birthDateTaken())
        return;
    const int age = walkin::ageOn(born, core::workstationToday());
    // The comparison is by number, so an age that already agrees brings no message. With 40 in the
    // box and a date that gives 41, the user is told and the box becomes 41.
    if (int(rt::Val(txtAge->text())) == age)
        return;
    ui::msgBox(QStringLiteral("The patient's age will be updated to %1.").arg(age));
    txtAge->setText(QString::number(age));
}

void frmWalkInUpdate::lookUpZipCode(const QString &criteria)
{
    Searchlet::clsCodeSearch &search = components::required(components::globals().CodeSearch);
    search.SearchMode = true;
    QString text = criteria;
    // Leaving the look-up without a pick keeps both the zip code and the town text as they were.
    if (!search.SearchListing(text, Searchlet::clsCodeSearch::Addresses))
        return;
    // Code and town text are replaced together from one address record, so the text shown belongs
    // to the code that will be saved.
    txtZipCode->setText(search.AddressRecord.ResultCode);
    txtAddress3->setText(core::townAndProvince(search.AddressRecord.Town, search.AddressRecord.Province));
    // The zip code is the last entry on the tab, so the cursor goes on to Save.
    if (cmdSave->isVisible())
        cmdSave->setFocus();
}

void frmWalkInUpdate::cmdSave_Click()
{
    // Save stays enabled after a save has emptied the fields: there is then nobody to write.
    if (txtHospNum->text().isEmpty()) {
        ui::msgBox(QStringLiteral("Please search and edit a walk-in patient first."), ui::Ok | ui::Exclamation);
        return;
    }
    // The date is checked again here, since the user may reach Save with a date that was refused
    // when the cursor left the picker.
    if (!birthDateTaken())
        return;
    // The age box can be changed after the birth date has set it, so its text needs a check of its
    // own.
    if (const std::optional<QString> refused = walkin::ageRefused(txtAge->text())) {
        ui::msgBox(*refused, ui::Ok | ui::Information);
        txtAge->setFocus();
        return;
    }
    // A refused approval ends the save without a message from here and keeps the entries. The
    // object stays alive until the method returns, and so covers the fetching of the actor and the
    // write.
    const security::ActingUser acting;
    if (!acting.approved())
        return;
    walkin::Patient patient;
    patient.hospNum = txtHospNum->text();
    patient.lastName = txtLastName->text();
    patient.firstName = txtFirstName->text();
    patient.middleName = txtMiddleName->text();
    patient.birthDate = birthDate();
    patient.age = txtAge->text();
    // The first letter is the stored code: MALE gives "M" and FEMALE gives "F". With nothing
    // selected the text is empty, and so is the code.
    patient.sex = cmbSex->currentText().left(1);
    // No selection is index -1, which must not be written as "-1"; it becomes an empty string.
    // MARRIED is written as "2", the value LoadWalkIn reads back.
    patient.civilStatus = cmbCivil->currentIndex() < 0 ? QString() : QString::number(cmbCivil->currentIndex());
    patient.address1 = txtAddress1->text();
    patient.address2 = txtAddress2->text();
    patient.zipCode = txtZipCode->text();
    // The actor is fetched once and given to both m_loaded and the update, so both work under the
    // same one.
    const audit::Actor actor = audit::acting();
    // The update is passed in as a function for m_loaded.save to run, rather than called directly,
    // so the write stays tied to the row noted by LoadWalkIn. A false answer is reported as a
    // patient no longer on file, and the entries stay on the screen.
    if (!m_loaded.save(core::db(), actor, [&] { return walkin::updatePatient(core::db(), patient, actor); })) {
        ui::msgBox(QStringLiteral("The walk-in patient is no longer on file."), ui::Ok | ui::Exclamation);
        return;
    }
    log(QStringLiteral("Click Save; "));
    ui::msgBox(QStringLiteral("Patient's information has been updated."), ui::Ok | ui::Information);
    ClearFields();
    // The search tab must be in front before the search runs, because searchWalkIns ends by
    // putting the cursor in the search box. The search repeats with the text and key still
    // standing there, so the list shows the saved names.
    ssWalkIn->setCurrentIndex(0);
    searchWalkIns();
}

void frmWalkInUpdate::cmdClose_Click()
{
    log(QStringLiteral("Exit Update Walk In Update Form; "));
    close();
}

void frmWalkInUpdate::done(int result)
{
    // Leaving by Close, by Escape or by the title bar comes through done, so the exit is logged
    // here for each of them.
    ui::guarded(this, [this] { log(QStringLiteral("Exit Update Walk In Update Form; ")); });
    QDialog::done(result);
}

bool frmWalkInUpdate::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the box, not a message box taking the focus from it, checks the date.
    if (watched == dtpBirthDate && event->type() == QEvent::FocusOut
        && static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason
        && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
        // The event is passed on after the check instead of being used up, because the picker
        // needs its own FocusOut to finish its editing state.
        ui::guarded(this, [this] { dtpBirthDate_LostFocus(); });
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == txtSearch) {
        if (enter) {
            ui::guarded(this, [this] { searchWalkIns(); });
            // Enter in the search box starts the search and goes no further.
            return true;
        }
        // Down moves from the search text into the list, where Enter then opens the patient for
        // editing.
        if (key == Qt::Key_Down && grdTable->isVisible()) {
            grdTable->setFocus();
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    if (!enter)
        return QDialog::eventFilter(watched, event);
    if (watched == txtZipCode) {
        // The typed text serves as the search criteria, and a pick replaces it with the code of
        // the chosen address.
        ui::guarded(this, [this] { lookUpZipCode(txtZipCode->text()); });
        return true;
    }
    // The path that Enter takes through the edit tab. It goes from the birth date straight to the
    // sex and passes over the age, which losing the focus brings up to date: setFocus on cmbSex
    // sends FocusOut to the picker, and that runs dtpBirthDate_LostFocus.
    const std::pair<QObject *, QWidget *> chain[] = {
        {txtLastName, txtFirstName}, {txtFirstName, txtMiddleName}, {txtMiddleName, dtpBirthDate},
        {dtpBirthDate, cmbSex},      {cmbSex, cmbCivil},            {cmbCivil, txtAddress1},
        {txtAddress1, txtAddress2},  {txtAddress2, txtZipCode},
    };
    for (const auto &[from, to] : chain)
        if (watched == from) {
            // Enter counts as handled even when the next box cannot be seen and the cursor stays
            // where it is.
            if (to->isVisible())
                to->setFocus();
            return true;
        }
    return QDialog::eventFilter(watched, event);
}
