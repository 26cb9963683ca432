/*
 * Shows one request's patient and examination above a grid of film sizes, takes the typed counts
 * and saves them. The Kind given to the constructor supplies the captions, load procedure, count
 * columns and log texts. RequestNum must be set before Form_Load, which fills the labels and the
 * grid from it. cmdSave_Click checks the cells, then the request, then the employee, and writes
 * through the record Form_Load loaded. A successful save sets Valid and puts the saved counts in
 * Film1 to Film8.
 */
#include "films/FilmCountWindow.h"

#include "core/AuditLog.h"
#include "core/ServerClock.h"
#include "core/State.h"
#include "core/clsFunction.h"
#include "films/FilmStockPosting.h"
#include "films/RequestFrames.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/errors/ErrorReport.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridEditor.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "security/AdministratorCheck.h"
#include "security/ColorScheme.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace films {

namespace {

constexpr int CountCol = 2;

} // namespace

// Builds the widgets only; Form_Load reads the data. m_request starts as an empty recordset, so
// that it can be tested before a load has filled it.
FilmCountWindow::FilmCountWindow(Kind kind, QWidget *parent)
    : QDialog(parent), m_kind(std::move(kind)), m_request(std::make_unique<db::Recordset>())
{
    buildUi();
    connectSignals();
}

FilmCountWindow::~FilmCountWindow() = default;

void FilmCountWindow::buildUi()
{
    setWindowTitle(m_kind.caption);
    auto *layout = new QVBoxLayout(this);
    const RequestHeader header =
        addRequestHeader(*this, *layout, m_kind.caption,
                         {QStringLiteral("Request #"), QStringLiteral("Hospital #"), QStringLiteral("Admission #"),
                          QStringLiteral("Reference #")});
    Shape2 = header.Shape2;
    Label6 = header.Label6;
    lblLastName = header.patient.lastName;
    lblFirstName = header.patient.firstName;
    lblMiddleName = header.patient.middleName;
    lblRequest = header.numbers[0];
    lblHospital = header.numbers[1];
    lblAdmission = header.numbers[2];
    lblReference = header.numbers[3];

    auto *films = new QGroupBox(QStringLiteral("Films"), this);
    auto *filmsLayout = new QVBoxLayout(films);
    auto *exam = new QHBoxLayout;
    lblExamID = valueLabel(films);
    lblExam = valueLabel(films);
    exam->addWidget(new QLabel(QStringLiteral("Exam:"), films));
    exam->addWidget(lblExamID);
    exam->addWidget(lblExam, 1);
    filmsLayout->addLayout(exam);
    // attachCountGrid sets grdTable, so it must run before the grid is added to the layout.
    attachCountGrid(this, new FlexGrid(films));
    filmsLayout->addWidget(grdTable);
    layout->addWidget(films, 1);

    const SaveClose buttons = addSaveClose(*this, *layout);
    cmdSave = buttons.cmdSave;
    cmdClose = buttons.cmdClose;
    resize(FlexGrid::twipsToPixels(6500), FlexGrid::twipsToPixels(7200));
}

void FilmCountWindow::connectSignals()
{
    ui::connect(cmdSave, &QPushButton::clicked, this, &FilmCountWindow::cmdSave_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &FilmCountWindow::cmdClose_Click);
}

void FilmCountWindow::log(const QString &text) const
{
    core::SharedFunctions().Update_LogFile(core::state().session.UserEmployeeCode, text);
}

// Copies counts[0] to Film1, counts[1] to Film2 and so on. The pointer list has eight entries, so
// FilmCounts must not hold more.
void FilmCountWindow::setFilms(const FilmCounts &counts)
{
    qint16 *films[] = {&Film1, &Film2, &Film3, &Film4, &Film5, &Film6, &Film7, &Film8};
    for (std::size_t i = 0; i < counts.size(); ++i)
        *films[i] = counts[i];
}

void FilmCountWindow::LoadFilmSizes()
{
    const core::State &state = core::state();
    m_table = filmSizeTable(state.hospital.SiteCode, state.department.CurrentDepartmentForm, m_kind.window);
    layOut(*grdTable, m_table);
}

void FilmCountWindow::Form_Load()
{
    const core::State &state = core::state();
    if (const auto scheme = security::ColorScheme::load(state.setup)) {
        scheme->applyBack({this});
        scheme->applyBand({Shape2});
        scheme->applyOther({Label6});
    }
    Valid = false;
    setFilms({});
    log(m_kind.openLog);
    txtEntry->hide();
    LoadFilmSizes();
    // The record first: a save made while the window reads the request is a change since the load.
    m_loaded.load(core::db(), m_kind.record(state.department.CurrentDepartmentGtype, RequestNum));
    *m_request = core::db().call(m_kind.loadProcedure, {state.department.CurrentDepartmentGtype, RequestNum});
    // The stored counts go into the cells before the first count cell becomes current, because the
    // box takes the cell's text when it is placed there.
    showRequest();
    grdTable->setRow(1);
    grdTable->setCol(CountCol);
}

// Fills the labels and the count column from the first row of m_request. Grid row 3 reads the
// column whose name is countColumn with 3 put in; rows past the eighth get no stored count.
void FilmCountWindow::showRequest()
{
    const db::Recordset &rs = *m_request;
    // Without a request row the grid keeps the cells LoadFilmSizes gave it, and cmdSave_Click
    // refuses to save.
    if (rs.empty()) {
        showPlaceholders({lblLastName, lblFirstName, lblMiddleName},
                         {lblRequest, lblHospital, lblAdmission, lblReference, lblExamID});
        lblExam->setText(QStringLiteral("EXAM DESCRIPTION"));
        return;
    }
    lblHospital->setText(rs.text(0, QStringLiteral("HospNum")));
    lblReference->setText(rs.text(0, QStringLiteral("RefNum")));
    lblAdmission->setText(rs.text(0, QStringLiteral("IdNum")));
    lblRequest->setText(RequestNum);
    lblLastName->setText(rs.text(0, QStringLiteral("LastName")));
    lblFirstName->setText(rs.text(0, QStringLiteral("FirstName")));
    lblMiddleName->setText(rs.text(0, QStringLiteral("MiddleName")));
    lblExamID->setText(rs.text(0, QStringLiteral("Code")));
    lblExam->setText(rs.text(0, QStringLiteral("Description")));
    // The stored counts, so that a save of untouched rows keeps them.
    for (int row = 1; row < grdTable->Rows() && row <= 8; ++row)
        grdTable->setTextMatrix(row, CountCol, QString::number(rs.integerOrZero(0, m_kind.countColumn.arg(row))));
}

void FilmCountWindow::cmdSave_Click()
{
    // Row 0 is the heading, so cells[0] holds the count of grid row 1.
    QStringList cells;
    for (int row = 1; row < grdTable->Rows(); ++row)
        cells << grdTable->TextMatrix(row, CountCol);
    // The stock-item tables are read as that site has always read them.
    const TakenCounts taken = takeCounts(cells, m_table.byFormatString ? CountReading::Item : CountReading::Cell);
    if (taken.problem) {
        ui::msgBox(*taken.problem, ui::Ok | ui::Critical);
        return;
    }
    if (m_request->empty()) {
        ui::msgBox(QStringLiteral("Request %1 was not found. Nothing was saved.").arg(RequestNum),
                   ui::Ok | ui::Exclamation);
        return;
    }
    // The employee is checked last, so refused counts or a missing request never get this far.
    // Without approval the window stays open with the typed counts.
    const security::ActingUser acting;
    if (!acting.approved())
        return;

    const core::State &state = core::state();
    db::Connection &c = core::db();
    try {
        // The stock posting and the request's counts are written in one callback: an exception
        // from either lands in the catch below, which leaves Valid unset and the window open for
        // another try.
        m_loaded.save(c, audit::acting(), [&] {
            if (state.hospital.SiteCode == QLatin1String(StockCardSite)) {
                std::vector<std::pair<QString, qint16>> rows;
                // Grid rows count from 1 and counts from 0: row 3 takes counts[2]. The index stops
                // at 7, the last of the eight counts.
                for (int row = 1; row < grdTable->Rows(); ++row)
                    rows.emplace_back(grdTable->TextMatrix(row, 0), taken.counts[std::size_t(std::min(row, 8) - 1)]);
                postFilmStock(c,
                              {m_kind.location, lblHospital->text(), lblAdmission->text(), lblReference->text(), RequestNum,
                               acting.employeeCode(), StoredProcs::GetServerDateTime()},
                              rows);
            }
            recordCounts(c, taken.counts, acting.employeeCode());
        });
    } catch (const std::exception &e) {
        errors::reportSave(this, e, QStringLiteral("The films were not saved."));
        return;
    }
    Valid = true;
    setFilms(taken.counts);
    log(m_kind.saveLog);
    accept();
}

void FilmCountWindow::cmdClose_Click()
{
    Valid = false;
    log(m_kind.exitLog);
    reject();
}

// Qt sends accept, reject, Escape and the title bar's close button through here. QDialog::done
// stands outside the guarded call because it is what closes the dialog.
void FilmCountWindow::done(int result)
{
    ui::guarded(this, [this] { log(m_kind.exitLog); });
    QDialog::done(result);
}

} // namespace films
