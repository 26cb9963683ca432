#include "worklists/frmStatusPatientList.h"
#include "results/entry/ResultEntryOpening.h"

#include "core/ResultState.h"
#include "core/State.h"
#include "platform/errors/DiagnosticLog.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextEntry.h"
#include "security/ColorScheme.h"
#include "worklists/WorklistSearch.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString Title = QStringLiteral("Vezarorizi Ruzader Azaduz");
const QString SettingsApp = QStringLiteral("RURUVORIRUZERAD");
const QString SettingsSection = QStringLiteral("FRMSTATUSPATIENTLIST");

// The grid's headers and default widths (twips); 0 hides a column.
const std::pair<const char *, int> Columns[worklist::Col::Count] = {
    {"", 0},           {"Status", 0},        {"Status", 2000},        {"Trans Date", 2400},   {"Adm No", 1200},
    {"Hosp No", 1200}, {"Patient Name", 4100}, {"Item Code", 0},       {"Procedure Name", 4100},
    {"Transaction Date", 0}, {"RoomID", 1000}, {"RequestDoctorCode", 0}, {"Birthdate", 0},     {"Age", 600},
    {"Sex", 500},      {"RefNum", 1500},      {"Accession#", 1000},    {"Section", 1500},       {"Encoded By", 3000},
    {"Edited By", 3000}, {"Verified By", 3000}, {"", 0},               {"Classification", 1500}, {"Machine", 0},
    {"PROCEDURE DATE", 0}, {"Time Verified", 1500}, {"Time Drafted", 0}, {"Is Released", 0}, {"SortingDate", 0},
    {"Is Request Email", 0},
};

bool storedFlag(const QString &key)
{
    return settings::GetSetting(SettingsApp, SettingsSection, key, QStringLiteral("0")).trimmed() == QLatin1String("1");
}

QColor colour(quint32 bgr)
{
    return security::toColor(qint32(bgr));
}

} // namespace

frmStatusPatientList::frmStatusPatientList(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmStatusPatientList"));
    setWindowTitle(QStringLiteral("Patients Requests Monitoring "));
    buildUi();
    connectSignals();
}

void frmStatusPatientList::buildUi()
{
    auto *layout = new QVBoxLayout(this);

    auto *filters = new QGridLayout;
    const auto box = [this](QLineEdit *&edit, const char *name) {
        edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        return edit;
    };
    const auto check = [this](QCheckBox *&b, const char *name, const QString &caption) {
        b = new QCheckBox(caption, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    int row = 0;
    filters->addWidget(new QLabel(QStringLiteral("Name / Number:"), this), row, 0);
    filters->addWidget(box(txtSearch, "txtSearch"), row, 1);
    filters->addWidget(new QLabel(QStringLiteral("Hosp Num:"), this), row, 2);
    filters->addWidget(box(txtHospNum, "txtHospNum"), row, 3);
    filters->addWidget(new QLabel(QStringLiteral("Resident:"), this), row, 4);
    filters->addWidget(box(txtResidentID, "txtResidentID"), row, 5);
    filters->addWidget(new QLabel(QStringLiteral("Accession#:"), this), row, 6);
    filters->addWidget(box(txtAccession, "txtAccession"), row, 7);
    ++row;
    filters->addWidget(new QLabel(QStringLiteral("Radiologist:"), this), row, 0);
    filters->addWidget(box(txtSearchRadID, "txtSearchRadID"), row, 1);
    filters->addWidget(new QLabel(QStringLiteral("Co-Radiologist:"), this), row, 2);
    filters->addWidget(box(txtSearchRadID2, "txtSearchRadID2"), row, 3);
    filters->addWidget(new QLabel(QStringLiteral("Exams:"), this), row, 4);
    filters->addWidget(box(txtExams, "txtExams"), row, 5);
    filters->addWidget(check(chkExamCode, "chkExamCode", QStringLiteral("(byCode)")), row, 6);
    ++row;
    filters->addWidget(check(CheckByInterpretation, "CheckByInterpretation", QStringLiteral("Interpretation")), row, 0);
    filters->addWidget(box(txtReportBody, "txtReportBody"), row, 1, 1, 3);
    dtSearchStartDate = new QDateEdit(this);
    dtSearchEndDate = new QDateEdit(this);
    for (QDateEdit *picker : {dtSearchStartDate, dtSearchEndDate}) {
        picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        picker->setCalendarPopup(true);
    }
    dtSearchStartDate->setObjectName(QStringLiteral("dtSearchStartDate"));
    dtSearchEndDate->setObjectName(QStringLiteral("dtSearchEndDate"));
    filters->addWidget(dtSearchStartDate, row, 4);
    filters->addWidget(dtSearchEndDate, row, 5);
    filters->addWidget(check(chkAllDates, "chkAllDates", QStringLiteral("All &Date")), row, 6);
    layout->addLayout(filters);

    auto *states = new QHBoxLayout;
    states->addWidget(check(optPending, "optPending", QStringLiteral("Pending Requests")));
    states->addWidget(check(optDrafts, "optDrafts", QStringLiteral("Draft Requests")));
    states->addWidget(check(optVerified, "optVerified", QStringLiteral("Verified Results")));
    states->addWidget(check(optCancelled, "optCancelled", QStringLiteral("Cancelled Request")));
    states->addWidget(check(optReleased, "optReleased", QStringLiteral("Released")));
    states->addWidget(check(optOngoingExam, "optOngoingExam", QStringLiteral("Ongoing Exam")));
    states->addWidget(check(chkAllExams, "chkAllExams", QStringLiteral("All &Exam Status")));
    optPending->setChecked(true);
    layout->addLayout(states);

    auto *options = new QHBoxLayout;
    options->addWidget(check(chkPEME, "chkPEME", QStringLiteral("PEME Px")));
    options->addWidget(check(chkStatExams, "chkStatExams", QStringLiteral("Stat/Special")));
    options->addWidget(check(chkRoutine, "chkRoutine", QStringLiteral("Routine/Regular")));
    options->addWidget(check(chkForEmail, "chkForEmail", QStringLiteral("For Email")));
    auto *orderBy = new QFrame(this);
    auto *orderLayout = new QHBoxLayout(orderBy);
    optOrderByFieldName[0] = new QRadioButton(QStringLiteral("Transdate"), orderBy);
    optOrderByFieldName[1] = new QRadioButton(QStringLiteral(" Lastname, FirstName, Middlename "), orderBy);
    optOrderByFieldName[0]->setChecked(true);
    auto *direction = new QFrame(this);
    auto *directionLayout = new QHBoxLayout(direction);
    optOrderBy[0] = new QRadioButton(QStringLiteral("Ascending"), direction);
    optOrderBy[1] = new QRadioButton(QStringLiteral("Descending"), direction);
    optOrderBy[0]->setChecked(true);
    for (QRadioButton *b : optOrderByFieldName)
        orderLayout->addWidget(b);
    for (QRadioButton *b : optOrderBy)
        directionLayout->addWidget(b);
    options->addWidget(orderBy);
    options->addWidget(direction);
    layout->addLayout(options);

    // The section strip: filled from the user's departments at each load.
    auto *sections = new QHBoxLayout;
    chkRevenues.push_back(nullptr);
    for (int i = 1; i <= 11; ++i) {
        auto *b = new QCheckBox(this);
        b->setObjectName(QStringLiteral("chkRevenues%1").arg(i));
        b->setVisible(false);
        sections->addWidget(b);
        chkRevenues.push_back(b);
    }
    sections->addStretch();
    layout->addLayout(sections);

    grdRequest = new FlexGrid(this);
    grdRequest->setObjectName(QStringLiteral("grdRequest"));
    grdRequest->setCols(worklist::Col::Count);
    grdRequest->setFixedCols(0);
    grdRequest->setRows(1);
    for (int col = 0; col < worklist::Col::Count; ++col) {
        grdRequest->setTextMatrix(0, col, QLatin1String(Columns[col].first));
        grdRequest->setColWidth(col, Columns[col].second);
    }
    layout->addWidget(grdRequest, 1);

    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto *commands = new QHBoxLayout(Frame2);
    cmdSearchPatients = new QPushButton(QStringLiteral("Search (F5)"), Frame2);
    cmdSearchPatients->setObjectName(QStringLiteral("cmdSearchPatients"));
    commands->addWidget(cmdSearchPatients);
    commands->addStretch();
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Frame2, 1);
    cmdStop = new QPushButton(QStringLiteral("Loading... "), this);
    cmdStop->setObjectName(QStringLiteral("cmdStop"));
    cmdStop->setVisible(false);
    bottom->addWidget(cmdStop);
    cmdResultEntryPR = new QPushButton(QStringLiteral("New Request(s) Found"), this);
    cmdResultEntryPR->setObjectName(QStringLiteral("cmdResultEntryPR"));
    cmdResultEntryPR->setAutoFillBackground(true);
    cmdResultEntryPR->setVisible(false);
    bottom->addWidget(cmdResultEntryPR);
    layout->addLayout(bottom);

    Timer1 = new QTimer(this);
    Timer2 = new QTimer(this);
    Timer1->setInterval(1000);
    Timer2->setInterval(1000);
}

void frmStatusPatientList::connectSignals()
{
    ui::connect(cmdSearchPatients, &QPushButton::clicked, this, &frmStatusPatientList::Search);
    ui::connect(Timer1, &QTimer::timeout, this, &frmStatusPatientList::Timer1_Timer);
    ui::connect(Timer2, &QTimer::timeout, this, &frmStatusPatientList::Timer2_Timer);
    ui::connect(grdRequest, &FlexGrid::DblClick, this, &frmStatusPatientList::grdRequest_DblClick);
}

void frmStatusPatientList::Form_Load()
{
    const QDate today = core::db().serverNow().date();
    dtSearchStartDate->setDate(today);
    dtSearchEndDate->setDate(today);
    LoadSectionBoxes();
    // The pending poll runs while the "Pending Req" preference is ticked, as it is until the user
    // unticks it.
    const bool pendingPoll = settings::GetSetting(QStringLiteral("RADIOLOGY"), QStringLiteral("RADIOLOGYMONITORINGCOLUMNS"),
                                                  QStringLiteral("checkBoxPendingReq"))
                                 .trimmed() != QLatin1String("0");
    if (pendingPoll)
        Timer1->start();
    else
        Timer1->stop();
}

void frmStatusPatientList::hideEvent(QHideEvent *event)
{
    Timer1->stop();
    Timer2->stop();
    QDialog::hideEvent(event);
}

// One box per department of the user, the current one ticked.
void frmStatusPatientList::LoadSectionBoxes()
{
    const core::Department &d = core::state().department;
    int box = 1;
    for (int slot = 1; slot <= core::Department::Slots && box < int(chkRevenues.size()); ++slot) {
        const QString code = d.UserRevenueIDs[size_t(slot)];
        if (code.isEmpty())
            continue;
        QCheckBox *b = chkRevenues[size_t(box++)];
        b->setText(code);
        b->setProperty("tag", code);
        b->setChecked(code == d.CurrentRevenueID);
        b->setVisible(true);
    }
    for (; box < int(chkRevenues.size()); ++box) {
        chkRevenues[size_t(box)]->setVisible(false);
        chkRevenues[size_t(box)]->setProperty("tag", QString());
    }
}

worklist::WorklistQuery frmStatusPatientList::readQuery() const
{
    const core::State &s = core::state();
    worklist::WorklistQuery q;
    q.state = {s.ris.RisResultOngoing, s.ris.RisOngoingExamStatus};
    q.imageStatus = s.ris.RisImageStatus;
    q.emailResults = s.ris.RisEmailResults;
    q.pemePatients = s.ris.RisPEMEPatients;
    q.unifiedSections = s.setup.SetupUnifiedSections;
    q.searchByExam = settings::GetSetting(SettingsApp, SettingsSection, QStringLiteral("SEARCHBYEXAM"), QStringLiteral("0"))
                         .trimmed() == QLatin1String("1");
    q.currentLinesOnly = !s.workstation.WorkstationPrevResults && !s.rights.RightPreviousResults;
    q.excludeTaggedSupply = storedFlag(QStringLiteral("EXCLUDETAGGEDSUPPLY"));
    q.myPatients = storedFlag(QStringLiteral("MYPATIENT"));
    q.siteCode = s.hospital.SiteCode;
    q.currentRevenueId = s.department.CurrentRevenueID;
    q.userDoctorId = s.session.UserDoctorID;
    q.serverDate = core::db().serverNow().date();
    q.imageColouring = regEnableWithImageColorCoding;

    q.patient = txtSearch->text();
    q.hospNum = txtHospNum->text();
    q.residentId = txtResidentID->text();
    q.accession = txtAccession->text();
    q.allDates = chkAllDates->isChecked();
    q.startDate = dtSearchStartDate->date();
    q.endDate = dtSearchEndDate->date();
    q.selectAll = strSelectAll;
    q.allExamStatus = chkAllExams->isChecked();
    q.pending = optPending->isChecked();
    q.drafts = optDrafts->isChecked();
    q.verified = optVerified->isChecked();
    q.cancelled = optCancelled->isChecked();
    q.released = optReleased->isChecked();
    q.ongoingExam = optOngoingExam->isChecked();
    q.peme = chkPEME->isChecked();
    q.stat = chkStatExams->isChecked();
    q.routine = chkRoutine->isChecked();
    q.forEmail = chkForEmail->isChecked();
    q.examByCode = chkExamCode->isChecked();
    q.exams = txtExams->text();
    q.byInterpretation = CheckByInterpretation->isChecked();
    q.reportBody = txtReportBody->text();
    q.radiologist = txtSearchRadID->text();
    q.coRadiologist = txtSearchRadID2->text();
    for (size_t i = 1; i < chkRevenues.size(); ++i) {
        const QString code = chkRevenues[i]->property("tag").toString();
        if (!code.isEmpty())
            q.sections.emplace_back(code, chkRevenues[i]->isChecked());
    }
    return q;
}

void frmStatusPatientList::Search()
{
    if (blnQryOngoing)
        return;
    blnQryOngoing = true;
    ui::Hourglass hourglass;
    Frame2->setEnabled(false);
    cmdStop->setVisible(true);
    grdRequest->setVisible(false);
    grdRequest->setRows(1);

    try {
        worklist::WorklistQuery query = readQuery();
        if (!query.allExamStatus && !query.pending && !query.drafts && !query.verified && !query.cancelled
            && !query.released && !query.ongoingExam) {
            optPending->setChecked(true);
            query.pending = true;
        }
        if (query.searchByExam && query.examByCode && !query.exams.isEmpty()) {
            query.exams = query.exams.trimmed();
            txtExams->setText(query.exams);
        }
        const std::vector<QStringList> rows = worklist::search(core::db(), query);
        grdRequest->setRedraw(false);
        for (const QStringList &cells : rows) {
            // The window stays responsive through a long list; the guard above refuses a second search.
            QCoreApplication::processEvents();
            const QStringList shown = query.emailResults ? cells : cells.mid(0, worklist::Col::IsRequestEmail);
            grdRequest->AddItem(shown.join(QLatin1Char('\t')));
        }
        grdRequest->setColAlignment(worklist::Col::ProcedureName, Qt::AlignLeft | Qt::AlignVCenter);
        grdRequest->setColAlignment(worklist::Col::RoomId, Qt::AlignLeft | Qt::AlignVCenter);
    } catch (const std::exception &e) {
        grdRequest->setRedraw(true);
        endSearch();
        ui::msgBox(QStringLiteral("Query for result.") + QString::fromUtf8(e.what()), ui::Ok | ui::Exclamation, Title);
        return;
    }
    SetRowColors();
    grdRequest->setRedraw(true);
    endSearch();
    if (grdRequest->Rows() > 1) {
        const int col = optOrderByFieldName[1]->isChecked() ? worklist::Col::PatientName : worklist::Col::TransDate;
        grdRequest->setRow(1);
        grdRequest->setRowSel(grdRequest->Rows() - 1);
        grdRequest->setCol(col);
        grdRequest->setColSel(col);
        grdRequest->setSort(optOrderBy[1]->isChecked() ? 2 : 1);
    }
}

void frmStatusPatientList::endSearch()
{
    Frame2->setEnabled(true);
    cmdStop->setVisible(false);
    grdRequest->setVisible(true);
    blnQryOngoing = false;
}

void frmStatusPatientList::SetRowColors()
{
    worklist::RowColouring colouring;
    colouring.email = regEnableEmailColorCoding;
    colouring.image = regEnableWithImageColorCoding;
    colouring.emailColour = strcolor.toUInt();
    colouring.imageColour = strImagecolor.toUInt();
    for (int row = 1; row < grdRequest->Rows(); ++row) {
        QStringList cells;
        for (int col = 0; col < grdRequest->Cols(); ++col)
            cells << grdRequest->TextMatrix(row, col);
        const worklist::RowLook look = worklist::rowLook(cells, colouring);
        grdRequest->setRow(row);
        if (look.caption)
            grdRequest->setTextMatrix(row, worklist::Col::Caption, *look.caption);
        if (look.statusColour) {
            grdRequest->setCol(worklist::Col::Caption);
            grdRequest->setCellBackColor(colour(*look.statusColour));
        }
        if (look.rowColour)
            for (int col = worklist::Col::TransDate; col < grdRequest->Cols(); ++col) {
                grdRequest->setCol(col);
                grdRequest->setCellBackColor(colour(*look.rowColour));
            }
    }
}

// The poll of ward requests not taken up. A failing count ends this tick only: the button stays
// as it was and the diagnostic log says why.
void frmStatusPatientList::Timer1_Timer()
{
    qint64 pending = 0;
    try {
        const db::Recordset rs = StoredProcs::GetPendingCountQuery().run(core::db());
        pending = rs.empty() ? 0 : rs.integerOrZero(0, QStringLiteral("TotalPending"));
    } catch (const std::exception &e) {
        errors::log(QStringLiteral("frmStatusPatientList.Timer1"), QString::fromUtf8(e.what()));
        return;
    }
    if (pending > 0) {
        Timer2->start();
        cmdResultEntryPR->setVisible(true);
    } else {
        Timer2->stop();
        cmdResultEntryPR->setVisible(false);
        QPalette palette = cmdResultEntryPR->palette();
        palette.setColor(QPalette::Button, colour(worklist::PendingBlue));
        cmdResultEntryPR->setPalette(palette);
    }
}

void frmStatusPatientList::Timer2_Timer()
{
    QPalette palette = cmdResultEntryPR->palette();
    const bool light = palette.color(QPalette::Button) == colour(worklist::PendingBlueLight);
    palette.setColor(QPalette::Button, colour(light ? worklist::PendingBlue : worklist::PendingBlueLight));
    cmdResultEntryPR->setPalette(palette);
}

// A listed line opens in a result window of its own.
void frmStatusPatientList::grdRequest_DblClick()
{
    const int row = grdRequest->Row();
    if (row < 1 || row >= grdRequest->Rows() || grdRequest->TextMatrix(row, worklist::Col::RequestNum).isEmpty())
        return;
    results::openResultEntry({.revenueId = grdRequest->TextMatrix(row, worklist::Col::Section),
                              .requestNum = grdRequest->TextMatrix(row, worklist::Col::RequestNum),
                              .hospNum = grdRequest->TextMatrix(row, worklist::Col::HospNum),
                              .status = grdRequest->TextMatrix(row, worklist::Col::Status).trimmed()});
}
