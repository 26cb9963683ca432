#include "films/FilmCountWindow.h"

#include "core/ServerClock.h"
#include "core/State.h"
#include "core/clsFunction.h"
#include "films/FilmStockPosting.h"
#include "lookups/ListWindowParts.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridEditor.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "security/AdministratorCheck.h"
#include "security/ColorScheme.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace films {

namespace {

constexpr int CountCol = 2;

QLabel *placeholder(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    return label;
}

} // namespace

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
    const lookups::TitleBand band = lookups::addTitleBand(*this, *layout, m_kind.caption);
    Shape2 = band.Shape2;
    Label6 = band.Label6;

    auto *patient = new QGroupBox(QStringLiteral("Patient Info"), this);
    auto *patientLayout = new QGridLayout(patient);
    lblLastName = placeholder(patient);
    lblFirstName = placeholder(patient);
    lblMiddleName = placeholder(patient);
    const std::pair<const char *, QLabel *> names[] = {
        {"Last Name", lblLastName}, {"First Name", lblFirstName}, {"Middle Name", lblMiddleName}};
    for (int i = 0; i < 3; ++i) {
        patientLayout->addWidget(new QLabel(QLatin1String(names[i].first), patient), 0, i);
        patientLayout->addWidget(names[i].second, 1, i);
    }
    layout->addWidget(patient);

    auto *file = new QGroupBox(QStringLiteral("File Info"), this);
    auto *fileLayout = new QGridLayout(file);
    lblRequest = placeholder(file);
    lblHospital = placeholder(file);
    lblAdmission = placeholder(file);
    lblReference = placeholder(file);
    const std::pair<const char *, QLabel *> numbers[] = {
        {"Request #", lblRequest}, {"Hospital #", lblHospital}, {"Admission #", lblAdmission}, {"Reference #", lblReference}};
    for (int i = 0; i < 4; ++i) {
        fileLayout->addWidget(new QLabel(QLatin1String(numbers[i].first), file), i / 2, (i % 2) * 2);
        fileLayout->addWidget(numbers[i].second, i / 2, (i % 2) * 2 + 1);
    }
    layout->addWidget(file);

    auto *films = new QGroupBox(QStringLiteral("Films"), this);
    auto *filmsLayout = new QVBoxLayout(films);
    auto *exam = new QHBoxLayout;
    lblExamID = placeholder(films);
    lblExam = placeholder(films);
    exam->addWidget(new QLabel(QStringLiteral("Exam:"), films));
    exam->addWidget(lblExamID);
    exam->addWidget(lblExam, 1);
    filmsLayout->addLayout(exam);
    attachCountGrid(this, new FlexGrid(films));
    filmsLayout->addWidget(grdTable);
    layout->addWidget(films, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    for (QPushButton *button : {cmdSave, cmdClose}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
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
    *m_request = core::db().call(m_kind.loadProcedure, {state.department.CurrentDepartmentGtype, RequestNum});
    showRequest();
    grdTable->setRow(1);
    grdTable->setCol(CountCol);
}

void FilmCountWindow::showRequest()
{
    const db::Recordset &rs = *m_request;
    if (rs.empty()) {
        for (QLabel *number : {lblRequest, lblHospital, lblAdmission, lblReference, lblExamID})
            number->setText(QStringLiteral("99999"));
        lblLastName->setText(QStringLiteral("LAST NAME"));
        lblFirstName->setText(QStringLiteral("FIRST NAME"));
        lblMiddleName->setText(QStringLiteral("MIDDLE NAME"));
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
    const security::ActingUser acting;
    if (!acting.approved())
        return;

    const core::State &state = core::state();
    db::Connection &c = core::db();
    {
        db::Transaction tx(c);
        if (state.hospital.SiteCode == QLatin1String(StockCardSite)) {
            std::vector<std::pair<QString, qint16>> rows;
            for (int row = 1; row < grdTable->Rows(); ++row)
                rows.emplace_back(grdTable->TextMatrix(row, 0), taken.counts[std::size_t(std::min(row, 8) - 1)]);
            postFilmStock(c,
                          {m_kind.location, lblHospital->text(), lblAdmission->text(), lblReference->text(), RequestNum,
                           acting.employeeCode(), StoredProcs::GetServerDateTime()},
                          rows);
        }
        recordCounts(c, taken.counts, acting.employeeCode());
        tx.commit();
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

void FilmCountWindow::done(int result)
{
    ui::guarded(this, [this] { log(m_kind.exitLog); });
    QDialog::done(result);
}

} // namespace films
