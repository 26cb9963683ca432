/*
 * Takes a ward request from the patient look-up to the saved log-book lines, with the variant
 * supplying the points where medicines and supplies differ. Form_Load empties the boxes and locks
 * the lines; Enter in the name box starts findPatient, and an accepted patient unlocks them. That
 * patient is held twice: m_patient has the key that pricing and saving use, and m_found has the
 * full copy that can put the boxes back. Events of the grid and its editor are passed to the
 * SupplyRequestGrid in Entry, which does the line editing. Save checks every line, asks for the
 * acting user, and only then writes the lines, with one commit after the last.
 */
#include "sources/SupplyRequestWindow.h"

#include "core/PatientLookups.h"
#include "core/ServerClock.h"
#include "core/State.h"
#include "core/clsFunction.h"
#include "database/ChargeLimits.h"
#include "platform/components/Components.h"
#include "platform/db/Connection.h"
#include "platform/types/Convert.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridEditor.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RecordPick.h"
#include "platform/ui/TextEntry.h"
#include "security/AdministratorCheck.h"
#include "security/ColorScheme.h"
#include "sources/clsOutpatientSearch.h"
#include "platform/errors/ErrorReport.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using G = SupplyRequestGrid;

// Both values are indexes into optType, so buildUi must fill both places before Form_Load or
// findPatient reads them.
constexpr int Confined = 2;
constexpr int Opd = 1;
// The text of the logged error is appended directly, so the trailing spaces are the gap between
// the two.
const QString SaveError = QStringLiteral("Error While Saving Pharmacy Requests  ");

void inform(const QString &text, const QString &title = QStringLiteral("Message"))
{
    ui::msgBox(text, ui::Information, title);
}

// The age, "/" and the sex as the request windows show them: "Male" for "M", "Female" for "F",
// any other code as stored.
QString ageAndSex(const QString &age, const QString &sex)
{
    // Trimming and upper-casing let a stored " m " show as "Male"; a code that is neither M nor F
    // keeps its own letter case.
    const QString code = sex.trimmed().toUpper();
    const QString shown = code == QLatin1String("M")   ? QStringLiteral("Male")
                          : code == QLatin1String("F") ? QStringLiteral("Female")
                                                       : sex.trimmed();
    // Without this test a patient with neither value would show a lone "/". One value is enough to
    // go on: "45" and "F" give "45/Female", while no age and "M" give "/Male".
    if (age.trimmed().isEmpty() && shown.isEmpty())
        return {};
    return age.trimmed() + QLatin1Char('/') + shown;
}

// The account flags of an admission or registration; no row when it has none.
db::Recordset accountFlags(const QString &idNum)
{
    // Both callers treat an empty result as no restriction, so a patient without a row here is not
    // refused on account grounds.
    return core::db().query("SELECT Askcashbasis, OkeyPH FROM patient_data.tbPatient2 WHERE IDNum = :id",
                            {{":id", idNum.trimmed()}});
}

} // namespace

SupplyRequestWindow::SupplyRequestWindow(const SupplyRequestVariant &variant, const QString &name,
                                         const QString &title, QWidget *parent)
    : QDialog(parent), m_variant(variant)
{
    setObjectName(name);
    setWindowTitle(title);
    // buildUi has to come first: connectSignals takes the pointer of the Entry made there, and
    // RecordPick needs txtPname. The patient callback given to Entry tests m_patient for null
    // because m_patient is made only after both calls.
    buildUi();
    connectSignals();
    m_patient = std::make_unique<ui::RecordPick>(*txtPname, std::vector<QWidget *>{});
    // A name typed over the one found shows nobody: nothing is typed in the lines until a look-up.
    m_patient->emptiesOnEdit({txtHospNum, txtIdNum, txtRoomNo, txtAgeSex}, [this] {
        // m_found is deliberately not reset here. If lines are already entered,
        // linesHoldThePatient needs it to bring the patient back after the name was typed over.
        OutPatient = false;
        setEntryEnabled(false);
    });
}

// Defined here because the unique_ptr members can only delete types that are complete, as they are
// in this file.
SupplyRequestWindow::~SupplyRequestWindow() = default;

std::optional<QString> SupplyRequestWindow::pickedPatient() const
{
    return m_patient->key();
}

void SupplyRequestWindow::buildUi()
{
    resize(900, 520);
    auto *layout = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    fraPatient = new QGroupBox(QStringLiteral("Patient's Info"), this);
    auto *boxes = new QFormLayout(fraPatient);
    const auto box = [this](const char *objectName) {
        auto *b = new QLineEdit(fraPatient);
        b->setObjectName(QLatin1String(objectName));
        return b;
    };
    txtPname = box("txtPname");
    txtPname->setValidator(new ui::UpperCase(txtPname));
    txtHospNum = box("txtHospNum");
    txtIdNum = box("txtIdNum");
    txtRoomNo = box("txtRoomNo");
    txtAgeSex = box("txtAgeSex");
    // Read-only stops typing but not setText, so acceptPatient can still fill these four and their
    // content comes from a look-up.
    for (QLineEdit *shown : {txtHospNum, txtIdNum, txtRoomNo, txtAgeSex})
        shown->setReadOnly(true);
    boxes->addRow(QStringLiteral("Patient Name "), txtPname);
    boxes->addRow(QStringLiteral("Hosp. No. "), txtHospNum);
    boxes->addRow(QStringLiteral("Adm. No. "), txtIdNum);
    boxes->addRow(QStringLiteral("Room No. "), txtRoomNo);
    boxes->addRow(QStringLiteral("Age/ Sex"), txtAgeSex);
    top->addWidget(fraPatient, 1);
    auto *type = new QGroupBox(QStringLiteral("Patient Type"), this);
    auto *types = new QVBoxLayout(type);
    optType[Confined] = new QRadioButton(QStringLiteral("&Confined Patients"), type);
    optType[Opd] = new QRadioButton(QStringLiteral("&OPD Patients"), type);
    types->addWidget(optType[Confined]);
    types->addWidget(optType[Opd]);
    top->addWidget(type);
    layout->addLayout(top);

    // The grid and its label go straight into the window unless the variant is framed; then both
    // the parent and the layout are switched to the frame. Code that uses fmeItemList later tests
    // it first, since an unframed window has none.
    QWidget *holder = this;
    QBoxLayout *gridLayout = layout;
    if (m_variant.framed) {
        fmeItemList = new QGroupBox(QStringLiteral("Item List"), this);
        fmeItemList->setObjectName(QStringLiteral("fmeItemList"));
        gridLayout = new QVBoxLayout(fmeItemList);
        layout->addWidget(fmeItemList, 1);
        holder = fmeItemList;
    }
    mshflexEntry = new FlexGrid(holder);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    txtEntry = new FlexGridEditor(mshflexEntry);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    lblMessage = new QLabel(holder);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    gridLayout->addWidget(mshflexEntry, 1);
    gridLayout->addWidget(lblMessage);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // The position is the button's identity: 0 is Save, 1 Cancel, 2 Delete. connectSignals and
    // setEntryEnabled use these indexes, so reordering the captions alone would put a caption on
    // the wrong action.
    const char *captions[] = {"&Save", "&Cancel", "&Delete"};
    for (std::size_t i = 0; i < cmdMedOption.size(); ++i) {
        cmdMedOption[i] = new QPushButton(QLatin1String(captions[i]), this);
        // Enter belongs to the name box and the editor.
        cmdMedOption[i]->setAutoDefault(false);
        buttons->addWidget(cmdMedOption[i]);
    }
    layout->addLayout(buttons);
    // The filter sees Enter and Escape before the name box does; eventFilter turns them into a
    // look-up and a close.
    txtPname->installEventFilter(this);

    // The patient is read at each call, not copied, so the grid prices for whoever is picked at
    // that moment. With nobody picked it receives an empty number.
    Entry = std::make_unique<SupplyRequestGrid>(m_variant, *mshflexEntry, *txtEntry, *lblMessage, [this] {
        return RequestPatient{m_patient ? m_patient->key().value_or(QString()).trimmed() : QString(), OutPatient};
    });
}

void SupplyRequestWindow::connectSignals()
{
    // The lambdas below keep this bare pointer, so Entry must not be replaced once the signals are
    // connected.
    SupplyRequestGrid *entry = Entry.get();
    ui::connect(mshflexEntry, &FlexGrid::EnterCell, this, [entry] { entry->EnterCell(); });
    ui::connect(mshflexEntry, &FlexGrid::LeaveCell, this, [entry] { entry->LeaveCell(); });
    ui::connect(txtEntry, &FlexGridEditor::Change, this, [entry] { entry->editorChanged(); });
    ui::connect(txtEntry, &FlexGridEditor::GotFocus, this, [entry] { entry->editorGotFocus(); });
    ui::connect(txtEntry, &FlexGridEditor::KeyDown, this,
                [entry](int key, Qt::KeyboardModifiers) { entry->editorKeyDown(key); });
    ui::connect(txtEntry, &FlexGridEditor::KeyPress, this, [entry](int *keyAscii) { entry->editorKeyPress(keyAscii); });
    ui::connect(cmdMedOption[0], &QPushButton::clicked, this, &SupplyRequestWindow::cmdSave_Click);
    ui::connect(cmdMedOption[1], &QPushButton::clicked, this, &SupplyRequestWindow::cmdCancel_Click);
    ui::connect(cmdMedOption[2], &QPushButton::clicked, this, &SupplyRequestWindow::cmdDelete_Click);
    // Cancel leaves the window and Delete removes the line being typed on: neither takes the cell.
    ui::leavesOpenCell(*cmdMedOption[1]);
    ui::leavesOpenCell(*cmdMedOption[2]);
}

void SupplyRequestWindow::log(const QString &text) const
{
    // The entry is written under the session's user, even when another acting user approved the
    // save or deletion.
    core::SharedFunctions().Update_LogFile(core::state().session.UserEmployeeCode, text);
}

QString SupplyRequestWindow::exitText() const
{
    return QStringLiteral("Exit ") + m_variant.formName + QStringLiteral(" Form; ");
}

void SupplyRequestWindow::Form_Load()
{
    // The scheme is optional; when none is loaded the window keeps the colours it has.
    if (const auto scheme = security::ColorScheme::load(core::state().setup))
        scheme->applyBack({this});
    log(QStringLiteral("Open ") + m_variant.formName + QStringLiteral(" Form; "));
    for (QLineEdit *b : {txtPname, txtHospNum, txtIdNum, txtRoomNo, txtAgeSex})
        b->clear();
    // The key, the copy and the out-patient flag are reset together, so no part of an earlier
    // patient outlives a reload.
    m_patient->drop();
    m_found.reset();
    OutPatient = false;
    optType[Confined]->setChecked(true);
    // The widths follow the grid's width, which the layouts give it before the window shows: the
    // window's, then the frame's around the grid, which a hidden window does not lay out itself.
    layout()->activate();
    if (fmeItemList)
        fmeItemList->layout()->activate();
    Entry->setUp();
    // Nothing is typed before a patient is found.
    setEntryEnabled(false);
    txtPname->setFocus();
}

void SupplyRequestWindow::setEntryEnabled(bool on)
{
    // Of the three buttons only Save is locked. Delete must stay usable, because typing over the
    // name locks the lines while they are still there, and they have to be deleted before another
    // patient can be looked up.
    mshflexEntry->setEnabled(on);
    txtEntry->setEnabled(on);
    if (fmeItemList)
        fmeItemList->setEnabled(on);
    cmdMedOption[0]->setEnabled(on);
}

void SupplyRequestWindow::done(int result)
{
    // QDialog's accept() and reject() both end in done(), so leaving by a successful Save or by
    // Escape in the name box writes the exit entry here.
    log(exitText());
    QDialog::done(result);
}

bool SupplyRequestWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true ends the key's journey here; otherwise it would go on to the line edit and
    // then to QDialog, which has its own handling of Enter and Escape. Qt reports the main Enter
    // as Key_Return and the keypad's as Key_Enter, hence both tests.
    if (watched == txtPname && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Escape) {
            ui::guarded(this, [this] { reject(); });
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui::guarded(this, [this] { findPatient(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void SupplyRequestWindow::keyPressEvent(QKeyEvent *event)
{
    // F3 goes to the grid's own deletion step and is accepted so that it travels no further; other
    // keys keep the dialog's behaviour.
    if (event->key() == Qt::Key_F3) {
        ui::guarded(this, [&] { Entry->windowKeyDown(event->key()); });
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// True tells findPatient to stop. The entered items were looked up and priced for one patient, so
// they may not pass to another. The name box may already hold a different name and the lines may
// be locked; accepting the stored patient again restores the boxes, the out-patient flag and the
// entry.
bool SupplyRequestWindow::linesHoldThePatient()
{
    if (!Entry->HasEntries())
        return false;
    const QString name = m_found ? m_found->name : QString();
    inform(QStringLiteral("The items entered are for %1. Delete them first to request for another patient.")
               .arg(name.trimmed()));
    if (m_found) {
        // acceptPatient takes its texts by reference and replaces m_found itself, so it is given
        // the fields of a local copy.
        const Found found = *m_found;
        acceptPatient(found.hospNum, found.idNum, found.name, found.room, found.outPatient, found.age, found.sex);
    }
    return true;
}

void SupplyRequestWindow::findPatient()
{
    if (linesHoldThePatient())
        return;
    bool found = false;
    if (optType[Opd]->isChecked()) {
        found = FindOpdPatient();
    } else if (!optType[Confined]->isChecked()) {
        inform(QStringLiteral("Please select Patient Classification."));
        return;
    } else {
        found = FindConfinedPatient();
    }
    // A search that returns nobody changes nothing, so the earlier patient still stands; a refusal
    // has already cleared him through refusePatient.
    if (!found)
        return;
    txtEntry->show();
    txtEntry->setFocus();
}

void SupplyRequestWindow::acceptPatient(const QString &hospNum, const QString &idNum, const QString &name,
                                        const QString &room, bool outPatient, const QString &age, const QString &sex)
{
    txtHospNum->setText(hospNum);
    txtIdNum->setText(idNum);
    txtPname->setText(name);
    txtRoomNo->setText(room);
    txtAgeSex->setText(ageAndSex(age, sex));
    OutPatient = outPatient;
    setEntryEnabled(true);
    // Key and copy are set from the same number and must stay a pair: Save needs both, posting the
    // admission number from the key and the hospital number from the copy.
    m_patient->pick(idNum);
    m_found = Found{hospNum, idNum, name, room, outPatient, age, sex};
}

// A refused patient's numbers never stay behind the lines, so Save cannot post to him.
void SupplyRequestWindow::refusePatient()
{
    // The name is left in its box, where the focus returns, so it can be corrected and searched
    // again.
    for (QLineEdit *b : {txtHospNum, txtIdNum, txtRoomNo, txtAgeSex})
        b->clear();
    OutPatient = false;
    m_patient->drop();
    m_found.reset();
    setEntryEnabled(false);
    txtPname->setFocus();
}

bool SupplyRequestWindow::FindConfinedPatient()
{
    Findora::clsFindora &searcher = components::required(components::globals().Searcher);
    const QString name = m_variant.trimsConfinedName ? txtPname->text().trimmed() : txtPname->text();
    if (!searcher.PatientListing(name, 205, true))
        return false;
    // The record is copied out of the shared searcher, so the checks and acceptPatient work on
    // values of their own.
    const Findora::InpatientRecord patient = searcher.Inpatient;
    if (m_variant.checksAccount) {
        // Cash basis is tested first and refuses only on "1". After that an OkeyPH of 0 means
        // closed, while a null OkeyPH passes. A patient with "1" and 0 therefore gets the cash
        // message alone.
        const db::Recordset flags = accountFlags(patient.Idnumber);
        QString refusal;
        if (!flags.empty() && flags.text(0, "Askcashbasis").trimmed() == QLatin1String("1"))
            refusal = QStringLiteral("Patient's account has been placed under cash basis.");
        else if (!flags.empty() && !flags.isNull(0, "OkeyPH") && rt::Val(flags.text(0, "OkeyPH")) == 0)
            refusal = QStringLiteral("Patient's account has already been closed.");
        if (!refusal.isEmpty()) {
            inform(refusal);
            refusePatient();
            return false;
        }
    }
    acceptPatient(patient.HospitalNumber, patient.Idnumber,
                  patient.LastName + QStringLiteral(", ") + patient.FirstName + QLatin1Char(' ') + patient.MiddleName,
                  patient.RoomClassID, false, patient.Age, patient.Sex);
    return true;
}

bool SupplyRequestWindow::FindOpdPatient()
{
    clsOutpatientSearch search;
    if (!search.ValidatePatient(m_variant.opdByTypedName ? txtPname->text() : QString()))
        return false;
    // Returns false so that each check can show its message, clear the patient and leave the
    // function in one statement.
    const auto refuse = [this](const QString &text, ui::Style icon, const QString &title) {
        ui::msgBox(text, icon, title);
        refusePatient();
        return false;
    };
    // A billing date, whatever its value, means the bill is closed. This is tested for both
    // variants, unlike the account flags below.
    if (!search.BillingDate().isEmpty())
        return refuse(QStringLiteral("Cannot post charges because the patient's account has already been closed. \n"
                                     "Please contact BILLING DEPARTMENT for further instructions."),
                      ui::Exclamation, QStringLiteral("Closed Bill"));
    if (m_variant.checksAccount) {
        const db::Recordset flags = accountFlags(search.Idnumber());
        // Null counts as cash basis here, unlike in the in-patient check: null or 1 refuses, 0
        // passes, and so does a missing row.
        if (!flags.empty() && (flags.isNull(0, "Askcashbasis") || rt::Val(flags.text(0, "Askcashbasis")) != 0))
            return refuse(QStringLiteral("Cannot post charges because the patient's account has been made under cash basis. "),
                          ui::Information, QStringLiteral("Message"));
    }
    if (!IsRegistrationActive(search.Idnumber()))
        return refuse(QStringLiteral("Patient's Registration is Revoked."), ui::Information, QStringLiteral("Message"));
    // "OPD" takes the place of a room number. The flag true makes the grid treat the patient as an
    // out-patient and Save post "O" instead of "I".
    acceptPatient(search.HospitalNumber(), search.Idnumber(),
                  search.LastName() + QStringLiteral(" , ") + search.FirstName() + QLatin1Char(' ') + search.MiddleName(),
                  QStringLiteral("OPD"), true, search.Age(), search.Sex());
    return true;
}

bool SupplyRequestWindow::IsRegistrationActive(const QString &idNum) const
{
    const db::Recordset rs = core::db().query("SELECT OPDStatus FROM patient_data.tbOutPatient WHERE IDNum = :id",
                                              {{":id", idNum.trimmed()}});
    // A registration that is not found counts as inactive and is refused like one with status "R";
    // other statuses pass.
    return !rs.empty() && rs.text(0, "OPDStatus").trimmed() != QLatin1String("R");
}

void SupplyRequestWindow::cmdSave_Click()
{
    // The patient found, never a name typed after the search.
    const std::optional<QString> idNum = m_patient->forSave(QStringLiteral("Enter a Valid Patient!"));
    if (!idNum || !m_found)
        return;
    FlexGrid &g = *mshflexEntry;
    std::vector<int> lines;
    // Row 0 is the header. A line without a code that is not complete is skipped silently, so
    // blank lines do not block saving; a coded but incomplete line stops the whole save before
    // anything is written.
    for (int row = 1; row < g.Rows(); ++row) {
        if (Entry->CompleteRow(row)) {
            lines.push_back(row);
        } else if (!g.TextMatrix(row, G::Code).trimmed().isEmpty()) {
            // A coded line left half typed is the clerk's to finish or delete, never dropped.
            inform(QStringLiteral("Line %1 is not complete: enter its quantity (and frequency) or delete it.").arg(row));
            g.setRow(row);
            g.setCol(G::Code);
            Entry->EnterCell();
            return;
        }
    }
    if (lines.empty()) {
        inform(QStringLiteral("There are no complete lines to be saved."));
        return;
    }
    // Every line's quantity is checked, and its amount computed from it, before anything is
    // asked or written; never the Amount cell's text.
    std::vector<Money> amounts;
    for (const int row : lines) {
        if (const std::optional<QString> refusal = Entry->quantityRefusal(row, g.TextMatrix(row, G::Quantity))) {
            inform(*refusal);
            g.setRow(row);
            g.setCol(G::Quantity);
            Entry->EnterCell();
            return;
        }
        // amounts runs parallel to lines: amounts[i] belongs to lines[i]. lineAmount is empty only
        // while the quantity is refused, and that was just ruled out, so it can be dereferenced. A
        // unit price of 12.50 and a quantity of 3 give 37.50.
        amounts.push_back(*Entry->lineAmount(row));
    }
    // Built only after all checks, so nobody is asked to approve a request that cannot be saved.
    // One approval covers all lines, and its employee code goes into each.
    const security::ActingUser acting;
    if (!acting.approved())
        return;
    try {
        db::Connection &db = core::db();
        db::Transaction tx(db);
        // Stamp and doctor are fetched once, before the loop, so the lines of one request share
        // the same values.
        const QString stamp = rt::Format(StoredProcs::GetServerDateTime(), QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM"));
        const QString doctor = ModFunc::GetAttendingDoctorID(idNum->trimmed());
        const QString kind = m_variant.revenue;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto cell = [&](int col) { return g.TextMatrix(lines[i], col); };
            // The arguments go by position, so the empty text and the "0" entries must keep their
            // places. The amount comes from the checked list, while the other line values are the
            // texts of the cells.
            db.call("station.Nurse_AppendNurseLogBook",
                    {m_found->hospNum.trimmed(), idNum->trimmed(),
                     OutPatient ? QStringLiteral("O") : QStringLiteral("I"), cell(G::Code),
                     QVariant::fromValue(amounts[i]), cell(G::Quantity), cell(G::Frequency), kind, stamp, kind, doctor, QString(), acting.employeeCode(),
                     cell(G::Remarks), cell(G::Description), core::state().department.CurrentRevenueID,
                     QStringLiteral("N"), cell(G::Flag).trimmed(), QStringLiteral("0"), QStringLiteral("0"),
                     QStringLiteral("0"), QStringLiteral("0")});
        }
        // Logged at this point, an exception from the log would reach the handlers below and skip
        // the commit. The other variant writes its entry only once the lines are committed.
        if (!m_variant.logsSaveAfterCommit)
            log(QStringLiteral("Click Save; "));
        tx.commit();
    } catch (const limits::Refused &refused) {
        // This handler stands before the general one so that a refusal shows its own message and
        // is not logged as an error.
        inform(refused.message());
        return;
    } catch (const std::exception &e) {
        // Returning without accept() keeps the window and its lines open, so the clerk can try
        // again.
        ui::msgBox(SaveError + errors::logged(this, e));
        return;
    }
    if (m_variant.logsSaveAfterCommit)
        log(QStringLiteral("Click Save CSS Resquest of ") + txtPname->text().trimmed() + QLatin1Char(';'));
    accept();
}

void SupplyRequestWindow::cmdCancel_Click()
{
    log(exitText());
    reject();
}

void SupplyRequestWindow::cmdDelete_Click()
{
    // The optional delays building ActingUser until emplace(), so the approval is asked for at the
    // point the variant chooses: here, before the line is looked at, or further down, after the
    // clerk has answered Yes.
    std::optional<security::ActingUser> first;
    if (m_variant.deleteAsksAdministratorFirst) {
        first.emplace();
        if (!first->approved())
            return;
    }
    // Read once, so the line that was checked and confirmed is the line removed.
    const int row = mshflexEntry->Row();
    if (!Entry->QualifiedRow(row)) {
        inform(QStringLiteral("Row cannot be deleted because there are no entries yet."), QStringLiteral("MESSAGE"));
        return;
    }
    const bool yes = ui::msgBox(QStringLiteral("Are you sure to delete the request?"), ui::YesNo | ui::Question,
                                QStringLiteral("MESSAGE")) == ui::Answer::Yes;
    if (yes) {
        std::optional<security::ActingUser> after;
        if (!m_variant.deleteAsksAdministratorFirst) {
            after.emplace();
            if (!after->approved())
                return;
        }
        // When the last entry is gone HasEntries turns false, and findPatient will again look up
        // another patient.
        Entry->removeLine(row);
    } else {
        Entry->renumber();
    }
    // Reached after No as well as after a removal; an empty row or a refused approval returns
    // earlier and writes nothing here.
    log(m_variant.deleteAsksAdministratorFirst
            ? QStringLiteral("Click Delete CSS Resquest of ") + txtPname->text().trimmed() + QLatin1Char(';')
            : QStringLiteral("Click Delete; "));
}
