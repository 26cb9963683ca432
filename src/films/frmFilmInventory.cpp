/*
 * Records how many films of each size one request used and spoiled, together with the cause,
 * location, technologist and time done. Form_Load clears the previous entry, lays out the grid,
 * loads the two stored records and fills the controls for RequestNum, which has to be set before
 * the window opens. cmdSave_Click checks the typed counts, asks for an approved user, copies the
 * entry into the members and writes both records together. Valid tells the caller whether those
 * members hold a saved entry: clearEntry resets it and only a completed save sets it. Every way
 * out passes through done, which logs the exit.
 */
#include "films/frmFilmInventory.h"

#include "core/AuditLog.h"
#include "core/ServerClock.h"
#include "core/State.h"
#include "core/clsFunction.h"
#include "films/FilmRecords.h"
#include "films/FilmSizeTables.h"
#include "films/RadiographerBox.h"
#include "films/RequestFrames.h"
#include "platform/db/Connection.h"
#include "platform/types/Convert.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridEditor.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "security/AdministratorCheck.h"
#include "security/ColorScheme.h"
#include "platform/errors/ErrorReport.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

constexpr int UsedCol = 2;
constexpr int SpoiledCol = 3;

const QString ExitLog = QStringLiteral("Exit Film Inventory Form; ");
// Indexed by radio button, so the order has to match the captions in buildUi: index 2 is "BR" here
// and "BR - Borrowed" there.
const QString LocationCodes[] = {QStringLiteral("QC"), QStringLiteral("RR"), QStringLiteral("BR"), QStringLiteral("F")};

} // namespace

// m_request starts as an empty recordset rather than a null pointer, so it can be dereferenced at
// any time and "not found" is simply empty().
frmFilmInventory::frmFilmInventory(QWidget *parent)
    : QDialog(parent)
    , m_request(std::make_unique<db::Recordset>())
{
    buildUi();
    connectSignals();
    m_built.capture(*this);
}

// Defined here, where db::Recordset is a complete type, because unique_ptr needs that to delete
// it.
frmFilmInventory::~frmFilmInventory() = default;

void frmFilmInventory::buildUi()
{
    setObjectName(QStringLiteral("frmFilmInventory"));
    setWindowTitle(QStringLiteral("Film Inventory "));
    auto *layout = new QVBoxLayout(this);
    const films::RequestHeader header =
        films::addRequestHeader(*this, *layout, QStringLiteral("Film Inventory (Used/Spoiled)"),
                                {QStringLiteral("Request #"), QStringLiteral("Hospital #"), QStringLiteral("Admission #")});
    Shape2 = header.Shape2;
    Label6 = header.Label6;
    lblLastName = header.patient.lastName;
    lblFirstName = header.patient.firstName;
    lblMiddleName = header.patient.middleName;
    lblRequest = header.numbers[0];
    lblHospital = header.numbers[1];
    lblAdmission = header.numbers[2];

    // This local shares its name with the namespace films. Calls such as films::valueLabel(films)
    // still work, because a name before :: is looked up only among namespaces and types.
    auto *films = new QGroupBox(QStringLiteral("Films"), this);
    auto *filmsLayout = new QVBoxLayout(films);
    auto *exam = new QHBoxLayout;
    lblExamID = films::valueLabel(films);
    lblExam = films::valueLabel(films);
    lblFileNum = films::valueLabel(films);
    exam->addWidget(new QLabel(QStringLiteral("Exam:"), films));
    exam->addWidget(lblExamID);
    exam->addWidget(lblExam, 1);
    exam->addWidget(new QLabel(QStringLiteral("File Num.:"), films));
    exam->addWidget(lblFileNum);
    filmsLayout->addLayout(exam);
    // The grid has to be attached before the next line, which already uses grdTable.
    attachCountGrid(this, new FlexGrid(films));
    filmsLayout->addWidget(grdTable);
    layout->addWidget(films, 1);

    auto *causes = new QGroupBox(QStringLiteral("Causes of Spoilage/Wastage"), this);
    auto *causesLayout = new QVBoxLayout(causes);
    txtRemarks = new QLineEdit(causes);
    causesLayout->addWidget(txtRemarks);
    layout->addWidget(causes);

    auto *details = new QHBoxLayout;
    auto *location = new QGroupBox(QStringLiteral("Location"), this);
    auto *locationLayout = new QVBoxLayout(location);
    const char *captions[] = {"QC - Quality Control", "RR - Reading Room", "BR - Borrowed", "F - Filed"};
    for (std::size_t i = 0; i < optLocation.size(); ++i) {
        optLocation[i] = new QRadioButton(QLatin1String(captions[i]), location);
        optLocation[i]->setObjectName(QStringLiteral("optLocation%1").arg(i));
        locationLayout->addWidget(optLocation[i]);
    }
    details->addWidget(location);

    auto *radTech = new QGroupBox(QStringLiteral("Rad. Tech."), this);
    auto *radTechLayout = new QVBoxLayout(radTech);
    auto *box = new films::RadiographerBox(RadTech, QString(), radTech);
    txtRadCode = box->txtRadCode;
    lblRadTech = box->lblRadTech;
    lblChargeSlip = films::valueLabel(radTech);
    radTechLayout->addWidget(box);
    radTechLayout->addWidget(lblChargeSlip);
    details->addWidget(radTech, 1);

    auto *done = new QGroupBox(QStringLiteral("Date Done"), this);
    auto *doneLayout = new QVBoxLayout(done);
    dtDateDone = new QDateEdit(done);
    dtDateDone->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtTimeDone = new QTimeEdit(done);
    dtTimeDone->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    doneLayout->addWidget(dtDateDone);
    doneLayout->addWidget(dtTimeDone);
    details->addWidget(done);
    layout->addLayout(details);

    const films::SaveClose buttons = films::addSaveClose(*this, *layout);
    cmdSave = buttons.cmdSave;
    cmdClose = buttons.cmdClose;
    resize(FlexGrid::twipsToPixels(8000), FlexGrid::twipsToPixels(9000));
}

void frmFilmInventory::connectSignals()
{
    ui::connect(cmdSave, &QPushButton::clicked, this, &frmFilmInventory::cmdSave_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &frmFilmInventory::cmdClose_Click);
    // The index is captured by value, since the loop variable is gone by the time a button is
    // clicked.
    for (std::size_t i = 0; i < optLocation.size(); ++i)
        ui::connect(optLocation[i], &QRadioButton::clicked, this, [this, i] { optLocation_Click(int(i)); });
}

void frmFilmInventory::log(const QString &text) const
{
    core::SharedFunctions().Update_LogFile(core::state().session.UserEmployeeCode, text);
}

// Each opening starts from the placeholders and empty values, so nothing of the previous request
// is shown or handed back.
void frmFilmInventory::clearEntry()
{
    Valid = false;
    // Empty braces stand for counts of zero, so the used and spoiled members are all reset in one
    // call.
    setCounts({}, {});
    Code.clear();
    Location.clear();
    Remarks.clear();
    XrayDateTime.clear();
    RadTech.clear();   // the code box it follows comes back empty quietly
    films::showPlaceholders({lblLastName, lblFirstName, lblMiddleName},
                            {lblRequest, lblHospital, lblAdmission, lblExamID, lblFileNum, lblChargeSlip});
    lblExam->setText(QStringLiteral("EXAM DESCRIPTION"));
    txtRemarks->clear();
    txtRadCode->clear();
    lblRadTech->setText(QStringLiteral("Rad. Tech"));
    // An auto-exclusive group does not let its checked button be unchecked. Exclusivity is
    // therefore lifted for each button while it is cleared and then put back, which leaves no
    // location chosen.
    for (QRadioButton *option : optLocation) {
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
}

// The order matters: clearEntry must run before anything is loaded, m_ct must be set before
// showRequest picks the date column, and the grid must have its rows before the counts are written
// into it.
void frmFilmInventory::Form_Load()
{
    m_built.restore();
    const core::State &state = core::state();
    if (const auto scheme = security::ColorScheme::load(state.setup)) {
        scheme->applyBack({this});
        scheme->applyBand({Shape2});
        scheme->applyOther({Label6});
    }
    clearEntry();
    log(QStringLiteral("Open Film Inventory Form; "));

    // Sections without a layout of their own count as X-ray does, so every cell that is saved
    // was laid out and loaded.
    m_ct = state.department.CurrentDepartmentForm == QLatin1String("CTSCAN");
    films::layOut(*grdTable, films::inventoryTable(state.hospital.SiteCode, state.department.CurrentDepartmentForm));
    // The counts' columns are captioned whether or not the request has counts recorded: the
    // clerk types into them either way.
    grdTable->setCols(4);
    grdTable->setTextMatrix(0, SpoiledCol, QStringLiteral("Spoiled"));
    // Row 0 holds the captions, so the film sizes start at row 1. Spoiled cells begin blank and
    // stay so if the request is not found.
    for (int row = 1; row < grdTable->Rows(); ++row)
        grdTable->setTextMatrix(row, SpoiledCol, QString());
    txtEntry->hide();

    // The records first: a save made while the window reads them is a change since the load.
    m_used.load(core::db(), films::usedFilmsRecord(state.department.CurrentDepartmentGtype, RequestNum));
    m_wasted.load(core::db(), films::spoiledFilmsRecord(state.department.CurrentDepartmentGtype, RequestNum));
    showUsedCounts();
    *m_request = core::db().call(QStringLiteral("radiology.spRadio_LoadRequest_Waste"),
                                 {state.department.CurrentDepartmentGtype, RequestNum});
    showRequest();
    // Puts the current cell on the used count of the first film size, where typing normally
    // starts.
    grdTable->setRow(1);
    grdTable->setCol(UsedCol);
}

void frmFilmInventory::showUsedCounts()
{
    const core::Department &d = core::state().department;
    const db::Recordset used = core::db().call(QStringLiteral("radiology.spRadio_FilmUsed"),
                                               {RequestNum, d.CurrentRevenueID, QString(), QString()});
    if (used.empty())
        return;
    // Row n takes column Film<n>, so row 3 shows Film3. The limit of 8 matches the eight count
    // members, and a layout with fewer rows stops earlier.
    for (int row = 1; row < grdTable->Rows() && row <= 8; ++row)
        grdTable->setTextMatrix(row, UsedCol, QString::number(used.integerOrZero(0, QStringLiteral("Film%1").arg(row))));
}

void frmFilmInventory::showRequest()
{
    const db::Recordset &rs = *m_request;
    // The recordset stays empty in m_request, and cmdSave_Click later refuses to save on that
    // ground.
    if (rs.empty()) {
        // Nothing says when an unknown request was done: the pickers start at the server's time.
        const QDateTime now = StoredProcs::GetServerDateTime();
        dtDateDone->setDate(now.date());
        dtTimeDone->setTime(now.time());
        return;
    }
    const auto text = [&rs](const char *column) { return rs.text(0, QLatin1String(column)); };
    lblHospital->setText(text("HospNum"));
    lblRequest->setText(text("RequestNum"));
    lblAdmission->setText(text("IdNum"));
    lblLastName->setText(text("LastName"));
    lblFirstName->setText(text("FirstName"));
    lblMiddleName->setText(text("MiddleName"));
    lblExamID->setText(text("Code"));
    lblExam->setText(text("Description"));
    lblFileNum->setText(text("FileNum"));
    txtRemarks->setText(text("WastageCause"));
    // One technologist is kept with the spoilage, in every section.
    txtRadCode->setText(text("RadTechCode"));
    lblRadTech->setText(text("RadTech"));

    // The section's own date column comes first, CTDate for CT and XrayDate otherwise. If its text
    // is no date, TransDate is used; if that gives nothing valid either, the pickers keep the
    // values restored at opening.
    std::optional<QDateTime> done = rt::ToDate(text(m_ct ? "CTDate" : "XrayDate"));
    if (!done)
        done = rs.dateTime(0, QStringLiteral("TransDate"));
    if (done && done->isValid()) {
        dtDateDone->setDate(done->date());
        dtTimeDone->setTime(done->time());
    }

    // An unlisted code matches no button and leaves Location empty, as clearEntry set it.
    const QString stored = text("Location");
    for (std::size_t i = 0; i < optLocation.size(); ++i)
        if (stored == LocationCodes[i]) {
            optLocation[i]->setChecked(true);
            // setChecked does not emit clicked, so the handler is called directly; without it the
            // button would look chosen while Location stayed empty.
            optLocation_Click(int(i));
        }

    // Same row rule as in showUsedCounts: row 3 takes FilmWaste3. These counts come with the
    // request itself, so no second query is needed.
    for (int row = 1; row < grdTable->Rows() && row <= 8; ++row)
        grdTable->setTextMatrix(row, SpoiledCol,
                                QString::number(rs.integerOrZero(0, QStringLiteral("FilmWaste%1").arg(row))));
    lblChargeSlip->setText(text("RefNum"));
}

void frmFilmInventory::setCounts(const films::FilmCounts &used, const films::FilmCounts &spoiled)
{
    // The pointer arrays map a zero-based position to the numbered members: used[0] goes to Film1
    // and spoiled[7] to WasteFilm8. Their order is what keeps each count with its film size.
    qint16 *usedFilms[] = {&Film1, &Film2, &Film3, &Film4, &Film5, &Film6, &Film7, &Film8};
    qint16 *spoiledFilms[] = {&WasteFilm1, &WasteFilm2, &WasteFilm3, &WasteFilm4,
                              &WasteFilm5, &WasteFilm6, &WasteFilm7, &WasteFilm8};
    for (std::size_t i = 0; i < used.size(); ++i) {
        *usedFilms[i] = used[i];
        *spoiledFilms[i] = spoiled[i];
    }
}

void frmFilmInventory::cmdSave_Click()
{
    QStringList usedCells;
    QStringList spoiledCells;
    // Both lists start at row 1, so position 0 is the first film size, as setCounts expects.
    for (int row = 1; row < grdTable->Rows(); ++row) {
        usedCells << grdTable->TextMatrix(row, UsedCol);
        spoiledCells << grdTable->TextMatrix(row, SpoiledCol);
    }
    const films::TakenCounts used = films::takeCounts(usedCells);
    const films::TakenCounts spoiled = films::takeCounts(spoiledCells);
    // A problem in the used column is reported before one in the spoiled column. Checking precedes
    // every assignment, so a rejected entry leaves the members as they were and the window open.
    if (const auto problem = used.problem ? used.problem : spoiled.problem) {
        ui::msgBox(*problem, ui::Ok | ui::Critical);
        return;
    }
    if (m_request->empty()) {
        ui::msgBox(QStringLiteral("Request %1 was not found. Nothing was saved.").arg(RequestNum),
                   ui::Ok | ui::Exclamation);
        return;
    }
    // Asked only after the counts and the request have passed, so nobody has to identify
    // themselves for an entry that cannot be saved. Without approval the window stays open and
    // nothing is written.
    const security::ActingUser acting;
    if (!acting.approved())
        return;

    const core::State &state = core::state();
    Remarks = txtRemarks->text();
    // The two pickers are joined into one text, the date, a space and a 12-hour time, so 14:30
    // ends as "02:30:00 PM".
    XrayDateTime = rt::ShortDate(dtDateDone->date()) + QLatin1Char(' ')
                   + rt::Format(dtTimeDone->time(), QStringLiteral("hh:mm:ss AM/PM"));
    Code = lblExamID->text().trimmed();
    setCounts(used.counts, spoiled.counts);
    try {
        db::Connection &c = core::db();
        // Both records loaded in Form_Load are handed over with the write, so used and spoiled
        // counts are saved as one step. An exception skips Valid and accept, and the clerk can try
        // again with the entry still on screen.
        records::LoadedRecord::saveTogether(c, audit::acting(), {&m_wasted, &m_used}, [&] {
            films::saveInventory(c, {state.department.CurrentDepartmentGtype, RequestNum, Code, used.counts, spoiled.counts,
                                     Remarks, acting.employeeCode(), Location, RadTech, XrayDateTime});
        });
    } catch (const std::exception &e) {
        errors::reportSave(this, e, QStringLiteral("The film inventory was not saved."));
        return;
    }
    // Set only after the write has returned; the caller must not take over the members before
    // that.
    Valid = true;
    log(QStringLiteral("Click Save and Exit Film Inventory Form; "));
    accept();
}

void frmFilmInventory::cmdClose_Click()
{
    log(ExitLog);
    Valid = false;
    reject();
}

void frmFilmInventory::done(int result)
{
    // accept and reject both end here, and so does Escape, which QDialog turns into reject. The
    // log call is guarded on its own so that closing goes on to QDialog::done.
    ui::guarded(this, [this] { log(ExitLog); });
    QDialog::done(result);
}

void frmFilmInventory::optLocation_Click(int index)
{
    // An index outside the four buttons leaves Location unchanged.
    if (index >= 0 && index < int(optLocation.size()))
        Location = LocationCodes[index];
}
