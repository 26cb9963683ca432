/*
 * Collects a date range and optional filters and runs the report that ReportCode selects.
 * ReportCode and enableSearchingByCompany must be set before Form_Load, which chooses the visible
 * rows from them. cmdOk_Click checks the dates, finds the report's row, gathers the inputs and
 * dispatches. Dispatch can call back by name into runBuilder, whose Run methods gather the inputs
 * afresh and open a report through showNamed or launchTested. The search buttons fill the code
 * boxes that currentInputs reads, some of them hidden behind a box with the name.
 */
#include "reports/frmDateRange.h"

#include "core/State.h"
#include "core/WorkstationClock.h"
#include "core/clsFunction.h"
#include "lookups/clsRadioRevenueCode.h"
#include "lookups/clsRadiologist.h"
#include "platform/components/Components.h"
#include "platform/errors/ErrorReport.h"
#include "platform/report/Report.h"
#include "platform/types/Convert.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/OverlayPanel.h"
#include "platform/ui/TextEntry.h"
#include "platform/ui/WindowCaption.h"
#include "reports/DateRangeDispatch.h"
#include "reports/ReportLauncher.h"
#include "reports/ReportWindowParts.h"
#include "reports/frmReport.h"
#include "security/ColorScheme.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <stdexcept>

namespace {

using reports::moveTop;
using reports::place;
using reports::px;
using reports::typedDate;

// Fills the date boxes' input mask exactly, two, two and four digits.
const QString DateForm = QStringLiteral("MM/dd/yyyy");

// The letters the user-type options stand for, by option.
constexpr std::array<char, 6> UserTypeLetters{'A', 'C', 'B', 'D', 'E', 'F'};

// The code search's listing and the record it fills, by the department's section type.
struct ExamSearch
{
    // Compared with the department's current form, letter case included.
    const char *form;
    // The revenue code cmdProcedure_Click demands for this section; an empty one switches that
    // demand off.
    const char *revenueCode;
    // Chooses both the listing that is searched and the record that foundItem reads afterwards.
    int kind;
};
constexpr ExamSearch ExamSearches[] = {
    {"CTSCAN", "CT", Searchlet::clsCodeSearch::CTExams},
    {"XRAY", "XR", Searchlet::clsCodeSearch::XRayExams},
    {"ULTRA", "US", Searchlet::clsCodeSearch::UltraSoundExams},
    {"NUCLEAR", "NU", Searchlet::clsCodeSearch::NuclearExams},
};
constexpr ExamSearch OtherItems{"", "", Searchlet::clsCodeSearch::OtherRevenueItems};

// The reference stays valid, since the entries live as long as the program. A form that has no
// entry gets the other items instead of an error.
const ExamSearch &examSearch(const QString &form)
{
    for (const ExamSearch &s : ExamSearches)
        if (form == QLatin1String(s.form))
            return s;
    return OtherItems;
}

// The code and the name of the item the last search of the kind found.
std::pair<QString, QString> foundItem(const Searchlet::clsCodeSearch &search, int kind)
{
    // The kind must be the one just searched, because the results of the kinds lie in separate
    // records.
    switch (kind) {
    case Searchlet::clsCodeSearch::CTExams:
        return {search.CTExamRecord.ResultCode, search.CTExamRecord.CTExam};
    case Searchlet::clsCodeSearch::XRayExams:
        return {search.XRayExamRecord.ResultCode, search.XRayExamRecord.XRAYExam};
    case Searchlet::clsCodeSearch::UltraSoundExams:
        return {search.UltraSoundRecord.ResultCode, search.UltraSoundRecord.ULTRAExam};
    case Searchlet::clsCodeSearch::NuclearExams:
        return {search.NuclearExamRecord.ResultCode, search.NuclearExamRecord.NuclearExam};
    default:
        return {search.OtherRevenueRecord.ResultCode, search.OtherRevenueRecord.otherrevenue};
    }
}

// Searches the kind with the text and, when an item was taken, puts its code and name into the
// boxes; a search that takes nothing leaves them as they were.
void searchInto(int kind, const QString &text, QLineEdit &code, QLineEdit &name)
{
    Searchlet::clsCodeSearch &search = components::required(components::globals().CodeSearch);
    // The search gets a copy, so the caller's text is not touched.
    QString criteria = text;
    if (!search.SearchListing(criteria, kind))
        return;
    const auto [found, foundName] = foundItem(search, kind);
    code.setText(found);
    name.setText(foundName);
}

// A box's text as a date, as the dates are typed: a text that is no date is the old runtime's
// "Type mismatch", which the OK button's error box shows.
void showError(const std::exception &e)
{
    // The failures this window catches and does not throw on are logged here under one source name
    // and shown with their description.
    ui::msgBox(errors::logged(QStringLiteral("Report date range"), e), ui::Ok);
}

} // namespace

frmDateRange::frmDateRange(QWidget *parent)
    : QDialog(parent)
{
    // The order matters: connecting and placing both work on the widgets that buildUi creates.
    buildUi();
    connectSignals();
    designLayout();
}

void frmDateRange::buildUi()
{
    setWindowTitle(QStringLiteral(" "));

    Shape2 = new QFrame(this);
    // A child of the band, so the heading's position counts from the band's corner.
    Label6 = new QLabel(QStringLiteral("Date Range Filter"), Shape2);
    ui::setHeading(*this, *Label6);

    Picture1 = new QFrame(this);
    Label1[0] = new QLabel(QStringLiteral("Beginning Date:"), Picture1);
    Label1[1] = new QLabel(QStringLiteral("Ending Date:"), Picture1);
    mskRange1 = new QLineEdit(Picture1);
    mskRange2 = new QLineEdit(Picture1);
    // The underscore stands for blanks, so an empty box displays "__/__/____", and that is the
    // text the date check sees.
    for (QLineEdit *box : {mskRange1, mskRange2})
        box->setInputMask(QStringLiteral("99/99/9999;_"));
    Line1 = new QFrame(Picture1);
    Line1->setFrameShape(QFrame::HLine);
    optPxType[0] = new QRadioButton(QStringLiteral("Inpatient"), Picture1);
    optPxType[1] = new QRadioButton(QStringLiteral("Outpatient"), Picture1);
    optPxType[2] = new QRadioButton(QStringLiteral("Both"), Picture1);
    Label1[2] = new QLabel(QStringLiteral("Company"), Picture1);
    txtCompName = new QLineEdit(Picture1);
    cmdSearchAccount = new QPushButton(QStringLiteral("..."), Picture1);
    txtCompID = new QLineEdit(Picture1);
    Label1[3] = new QLabel(QStringLiteral("Procedure"), Picture1);
    txtProcedure = new QLineEdit(Picture1);
    cmdProcedure = new QPushButton(QStringLiteral("..."), Picture1);
    txtCode = new QLineEdit(Picture1);

    txtExamID = new QLineEdit(this);
    IncomeReport = new QPushButton(QStringLiteral("..."), this);
    txtExamName = new QLineEdit(QStringLiteral("Exam/Item Name"), this);

    Picture3 = new QFrame(this);
    chkSection = new QCheckBox(QStringLiteral("Group by Exam Section"), Picture3);

    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdOk->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);

    Label3 = new QLabel(QStringLiteral("Select Radiologist :"), this);
    txtRadioID = new QLineEdit(this);
    cmdRadio = new QPushButton(QStringLiteral("..."), this);
    txtRadio = new QLineEdit(this);

    pctPatientType = new QFrame(this);
    pctPatientType->setFrameShape(QFrame::Box);
    pctPatientType->setAutoFillBackground(true);
    Label30 = new QLabel(QStringLiteral("Options"), pctPatientType);
    Image2 = new QToolButton(pctPatientType);
    Image2->setText(QStringLiteral("X"));
    Image2->setToolTip(QStringLiteral("Close"));
    // Tied to UserTypeLetters by index, and the letters are not in alphabetical order: Consultant
    // "A", Technologist "C", Resident "B".
    const char *userTypes[] = {"Consultant", "Technologist", "Resident", "Typist", "Receptionist", "Referrals"};
    for (size_t i = 0; i < optPatientType.size(); ++i)
        optPatientType[i] = new QRadioButton(QLatin1String(userTypes[i]), pctPatientType);

    // eventFilter handles keys for these four boxes and, for the two dates, also the loss of
    // focus.
    for (QWidget *w : {mskRange1, mskRange2, txtRadioID, txtCompName})
        w->installEventFilter(this);
}

void frmDateRange::connectSignals()
{
    ui::connect(cmdOk, &QPushButton::clicked, this, &frmDateRange::cmdOk_Click);
    ui::connect(cmdCancel, &QPushButton::clicked, this, &frmDateRange::cmdCancel_Click);
    ui::connect(cmdProcedure, &QPushButton::clicked, this, &frmDateRange::cmdProcedure_Click);
    ui::connect(IncomeReport, &QPushButton::clicked, this, &frmDateRange::IncomeReport_Click);
    ui::connect(cmdRadio, &QPushButton::clicked, this, &frmDateRange::cmdRadio_Click);
    ui::connect(cmdSearchAccount, &QPushButton::clicked, this, &frmDateRange::cmdSearchAccount_Click);
    ui::connect(Image2, &QToolButton::clicked, this, &frmDateRange::Image2_Click);
    // clicked is not sent by setChecked, so Form_Activate can clear the options without starting a
    // report.
    for (size_t i = 0; i < optPatientType.size(); ++i)
        ui::connect(optPatientType[i], &QRadioButton::clicked, this, [this, i] { optPatientType_Click(int(i)); });
}

// Puts positions, visibility and contents back to the starting state. Form_Load calls it again, so
// changes made by showFilter or ShowRadiologistRow do not carry over to the next load.
void frmDateRange::designLayout()
{
    setFixedSize(px(5895), px(3255));
    place(Shape2, 0, 0, 5895, 465);
    Label6->move(px(210), px(90));
    Label6->adjustSize();
    security::ColorScheme::paintBand(Shape2, QColor(128, 128, 128));
    security::ColorScheme::paintText(Label6, Qt::white);
    security::ColorScheme::paintBackground(this, palette().color(QPalette::Button));

    place(Picture1, 435, 585, 5325, 1185);
    place(Label1[0], 120, 150, 2000, 255);
    place(mskRange1, 3720, 120, 1215, 315);
    place(Label1[1], 120, 630, 2000, 255);
    place(mskRange2, 3720, 600, 1215, 315);
    // From here down the panel's rows lie below its height of 1185 twips and are cut off until
    // showFilter raises it to 2355.
    place(Line1, 150, 1230, 4890, 15);
    Line1->setVisible(true);
    const int pxLefts[] = {990, 2280, 3720};
    for (size_t i = 0; i < optPxType.size(); ++i) {
        place(optPxType[i], pxLefts[i], 1320, 1300, 255);
        optPxType[i]->setVisible(true);
    }
    // Both is the starting scope, and it stays in force when the scope options are hidden.
    optPxType[2]->setChecked(true);
    place(Label1[2], -60, 1710, 1400, 255);
    place(txtCompName, 1440, 1710, 2985, 315);
    place(cmdSearchAccount, 4440, 1710, 375, 315);
    // Shares the place of the name box and is hidden below: it holds the bare company code for the
    // report, while the name box shows text for the user. txtCode does the same for the procedure.
    place(txtCompID, 1440, 1710, 1000, 315);
    for (QWidget *w : {static_cast<QWidget *>(Label1[2]), static_cast<QWidget *>(txtCompName),
                       static_cast<QWidget *>(cmdSearchAccount)})
        w->setVisible(true);
    Label1[2]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(Label1[3], 225, 2175, 1100, 255);
    place(txtProcedure, 1440, 2100, 3000, 315);
    place(cmdProcedure, 4485, 2085, 375, 315);
    place(txtCode, 1395, 2085, 1000, 315);
    for (QWidget *w : {static_cast<QWidget *>(Label1[3]), static_cast<QWidget *>(txtProcedure),
                       static_cast<QWidget *>(cmdProcedure), static_cast<QWidget *>(txtCompID),
                       static_cast<QWidget *>(txtCode)})
        w->setVisible(false);

    place(txtExamID, 430, 1580, 400, 315);
    place(IncomeReport, 830, 1560, 375, 315);
    place(txtExamName, 1200, 1580, 4550, 315);
    place(Picture3, 420, 1820, 5325, 315);
    place(chkSection, 0, 0, 5325, 315);
    chkSection->setChecked(false);
    for (QWidget *w : {static_cast<QWidget *>(txtExamID), static_cast<QWidget *>(IncomeReport),
                       static_cast<QWidget *>(txtExamName), static_cast<QWidget *>(Picture3)})
        w->setVisible(true);

    place(cmdOk, 2880, 2195, 1395, 585);
    place(cmdCancel, 4350, 2190, 1395, 585);

    // Below the client area, as designed: only the professional fees bring the row into sight,
    // and until then it is not there at all.
    place(Label3, 330, 4230, 1500, 255);
    place(txtRadioID, 1845, 4200, 525, 315);
    place(cmdRadio, 2400, 4200, 375, 315);
    place(txtRadio, 2805, 4200, 2730, 315);
    for (QWidget *w : radiologistRow())
        w->setVisible(false);

    // Starts to the right of the 5895 twips wide window; loadSteps brings the left edge to 0.
    place(pctPatientType, 6600, 480, 4095, 1635);
    pctPatientType->setVisible(false);
    place(Label30, 810, 120, 2000, 255);
    place(Image2, 3720, 60, 300, 300);
    // Two columns of three, placed by option index and not in reading order: Resident, index 2,
    // stands at 930 between Consultant at 660 and Technologist at 1200.
    const int userTypeLefts[] = {90, 90, 90, 1860, 1860, 1860};
    const int userTypeTops[] = {660, 1200, 930, 630, 930, 1230};
    for (size_t i = 0; i < optPatientType.size(); ++i)
        place(optPatientType[i], userTypeLefts[i], userTypeTops[i], 1700, 255);

    // The hidden code boxes are cleared too, or a company or procedure picked earlier would still
    // filter the next report. loadSteps fills the dates again.
    for (QLineEdit *box : {mskRange1, mskRange2, txtCompName, txtCompID, txtProcedure, txtCode, txtExamID,
                           txtRadioID, txtRadio})
        box->clear();
    txtExamName->setText(QStringLiteral("Exam/Item Name"));
}

int frmDateRange::heightInTwips() const
{
    // The reverse of px: 217 pixels give 3255 twips. The result is a multiple of 15, so a height
    // such as 4150 comes back as 4140.
    return height() * 15;
}

void frmDateRange::Form_Load()
{
    designLayout();
    // A step that fails is shown and ends the loading there; what the earlier steps set up stays.
    try {
        loadSteps();
    } catch (const std::exception &e) {
        showError(e);
    }
}

void frmDateRange::loadSteps()
{
    // Without a scheme the colours painted by designLayout remain.
    if (const auto scheme = security::ColorScheme::load(core::state().setup)) {
        scheme->applyBack({this});
        scheme->applyBand({Shape2});
        scheme->applyOther({Label6});
    }

    // On 20 February 2024 this goes back 19 days to 1 February; a month on and a day back is then
    // 29 February, so leap years need no special case.
    const QDate today = core::workstationToday();
    const QDate first = today.addDays(1 - today.day());
    FirstDayOfMonth = first.toString(DateForm);
    LastDayOfMonth = first.addMonths(1).addDays(-1).toString(DateForm);
    mskRange1->setText(FirstDayOfMonth);
    mskRange2->setText(LastDayOfMonth);

    pctPatientType->move(0, pctPatientType->y());

    if (ReportCode == QLatin1String("PROFFEES"))
        ShowRadiologistRow();

    // The company and procedure rows stand below the dates' panel, out of its view, until a
    // report asks for one: hidden, so that the keyboard never reaches a row nobody sees.
    for (QWidget *w : {static_cast<QWidget *>(Label1[2]), static_cast<QWidget *>(cmdSearchAccount),
                       static_cast<QWidget *>(txtCompName), static_cast<QWidget *>(Label1[3]),
                       static_cast<QWidget *>(txtProcedure), static_cast<QWidget *>(cmdProcedure)})
        w->setVisible(false);
    // designLayout leaves these visible, so they are hidden here and come back only through
    // showFilter.
    for (QRadioButton *o : optPxType)
        o->setVisible(false);
    if (enableSearchingByCompany) {
        ShowCompanyFilter();
        // The second call takes over the layout of the first: it hides the company row and the
        // patient scope and shows the procedure in their place.
        if (ReportCode == QLatin1String("CENSUSPERITEM"))
            ShowProcedureFilter();
    }

    // The two codes compared below match in any letter case; ReportCode itself is not changed.
    const QString code = ReportCode.toUpper();
    const bool income = code == QLatin1String("INCOME");
    // At this site the exam row serves two reports and the grouping panel is not used. At the
    // other sites the exam row is hidden and the income report alone offers grouping.
    if (core::state().hospital.SiteCode == QLatin1String("RIV")) {
        const bool examRow = income || code == QLatin1String("RADLOGBOOK");
        for (QWidget *w : {static_cast<QWidget *>(txtExamName), static_cast<QWidget *>(txtExamID),
                           static_cast<QWidget *>(IncomeReport)})
            w->setVisible(examRow);
        Picture3->setVisible(false);
        Line1->setVisible(false);
    } else {
        for (QWidget *w : {static_cast<QWidget *>(txtExamName), static_cast<QWidget *>(txtExamID),
                           static_cast<QWidget *>(IncomeReport)})
            w->setVisible(false);
        Picture3->setVisible(income);
    }
}

// The professional fees need a radiologist: the window is 3000 twips high, and the radiologist
// row takes the place of the grouping panel, which these fees never show, so it can be seen.
void frmDateRange::ShowRadiologistRow()
{
    setFixedHeight(px(3000));
    for (QWidget *w : radiologistRow()) {
        // 1820 is the top of the grouping panel whose place the row takes.
        moveTop(w, 1820);
        w->setVisible(true);
    }
    // Two pixels lower than the boxes, the same offset as 4230 against 4200 in the design.
    moveTop(Label3, 1850);
}

// One list for hiding and for showing, so the two cannot come to differ.
std::array<QWidget *, 4> frmDateRange::radiologistRow() const
{
    return {Label3, txtRadioID, cmdRadio, txtRadio};
}

void frmDateRange::ShowCompanyFilter()
{
    showFilter(true);
}

void frmDateRange::ShowProcedureFilter()
{
    showFilter(false);
}

// The two filter layouts differ only in the row they show: the company with the patient scope,
// or the procedure moved up to where the scope would be.
void frmDateRange::showFilter(bool company)
{
    setFixedHeight(px(4150));
    // The panel now ends at 585 + 2355 = 2940 twips, above the buttons, which move to 3210.
    Picture1->resize(Picture1->width(), px(2355));
    for (QRadioButton *o : optPxType)
        o->setVisible(company);
    for (QWidget *w : {static_cast<QWidget *>(Label1[2]), static_cast<QWidget *>(cmdSearchAccount),
                       static_cast<QWidget *>(txtCompName)})
        w->setVisible(company);
    for (QWidget *w : {static_cast<QWidget *>(Label1[3]), static_cast<QWidget *>(txtProcedure),
                       static_cast<QWidget *>(cmdProcedure)}) {
        w->setVisible(!company);
        // Needed only when the row is shown; designLayout puts it back on the next load.
        if (!company)
            moveTop(w, 1700);
    }
    moveTop(cmdOk, 3210);
    moveTop(cmdCancel, 3210);
}

bool frmDateRange::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate)
        ui::guarded(this, [this] { Form_Activate(); });
    return QDialog::event(e);
}

// Cleared each time, so that choosing the same user type after a report runs it again.
void frmDateRange::Form_Activate()
{
    for (QRadioButton *o : optPatientType) {
        // A checked option in an exclusive group cannot be unchecked, so exclusivity is off while
        // it is cleared.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

// Gives Enter and Backspace a meaning of their own in some boxes and checks a date box when it is
// left. Returning true swallows the key, so neither the box nor the dialog acts on it as well.
bool frmDateRange::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (enter && (watched == mskRange1 || watched == mskRange2)) {
            // Enter works like Tab here, and the focus change then brings the date check below
            // into play.
            focusNextChild();
            return true;
        }
        if (enter && watched == txtRadioID) {
            ui::guarded(this, [this] { cmdRadio_Click(); });
            return true;
        }
        if (watched == txtCompName && enter) {
            ui::guarded(this, [this] { cmdSearchAccount_Click(); });
            return true;
        }
        if (watched == txtCompName && key == Qt::Key_Backspace) {
            // The hidden code must go together with the name, or the report would still be limited
            // to a company no longer shown.
            txtCompID->clear();
            txtCompName->clear();
            return true;
        }
    } else if (e->type() == QEvent::FocusOut && (watched == mskRange1 || watched == mskRange2)) {
        // A message box or a menu taking the focus is not the user leaving the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(e)->reason();
        // While the keyboard goes back to one refused box, the other box it leaves is not judged:
        // with both holding no date they would hand it back and forth without end.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !m_returningToBox) {
            auto *box = static_cast<QLineEdit *>(watched);
            if (!mskRange_Validate(*box)) {
                // setFocus makes the other box lose the focus before it returns, so the flag has
                // to cover just this call.
                m_returningToBox = true;
                box->setFocus();
                m_returningToBox = false;
            }
        }
    }
    // A focus loss is passed on even after a refusal, because the line edit still has its own
    // handling of it to do.
    return QDialog::eventFilter(watched, e);
}

bool frmDateRange::mskRange_Validate(QLineEdit &box)
{
    return reports::dateBoxValid(box);
}

void frmDateRange::cmdCancel_Click()
{
    ui::unload(*this);
}

// QDialog's accept and reject both end in done, so the exit steps run whichever of them closes the
// window. A failure in them is shown but does not keep the window open.
void frmDateRange::done(int result)
{
    try {
        Form_Unload();
    } catch (const std::exception &e) {
        showError(e);
    }
    QDialog::done(result);
}

void frmDateRange::Form_Unload()
{
    reports::logDateRangeExit();
    // Switched off on leaving, so the company filter appears next time only if it is asked for
    // again.
    enableSearchingByCompany = false;
}

void frmDateRange::cmdProcedure_Click()
{
    const core::State &s = core::state();
    if (!clsRadioRevenueCode::shared().Validate(s.department.CurrentRevenueID))
        return;
    const ExamSearch &search = examSearch(s.department.CurrentDepartmentForm);
    // A section's own exams only while its revenue code is the department's, unless every
    // section is searched.
    if (*search.revenueCode && s.department.CurrentRevenueID != QLatin1String(search.revenueCode)
        && !s.setup.SetupUnifiedSections)
        return;
    // The visible name is the search text, and the code found goes to the hidden box that
    // currentInputs reads.
    searchInto(search.kind, txtProcedure->text(), *txtCode, *txtProcedure);
}

void frmDateRange::IncomeReport_Click()
{
    const ExamSearch &search = examSearch(core::state().department.CurrentDepartmentForm);
    // Nuclear medicine is searched among the other items here.
    const int kind = search.kind == Searchlet::clsCodeSearch::NuclearExams ? OtherItems.kind : search.kind;
    searchInto(kind, txtExamID->text().trimmed(), *txtExamID, *txtExamName);
}

void frmDateRange::cmdRadio_Click()
{
    clsRadiologist radiologist;
    // When no radiologist is taken, both boxes keep what they hold.
    if (!radiologist.Validate(QString()))
        return;
    txtRadioID->setText(radiologist.DoctorID);
    // For display only: the reports get the ID from txtRadioID.
    txtRadio->setText(radiologist.FirstName + QLatin1Char(' ') + radiologist.LastName);
}

void frmDateRange::cmdSearchAccount_Click()
{
    Searchlet::clsCodeSearch &search = components::required(components::globals().CodeSearch);
    QString criteria;
    if (!search.SearchListing(criteria, Searchlet::clsCodeSearch::Companies))
        return;
    // Written together with the shown name, so the hidden code and what the user sees belong to
    // the same company.
    txtCompID->setText(search.CompanyRecord.ResultCode);
    txtCompName->setText(search.CompanyRecord.ResultCode + QStringLiteral(" : ") + search.CompanyRecord.CompanyName);
}

void frmDateRange::Image2_Click()
{
    pctPatientType->setVisible(false);
}

void frmDateRange::optPatientType_Click(int index)
{
    // Index 1, Technologist, gives "C". It must be set before the report runs, because
    // currentInputs copies SelectedCode into the inputs.
    SelectedCode = QString(QLatin1Char(UserTypeLetters.at(size_t(index))));
    RunStatisticalSummaryPerUser();
}

void frmDateRange::RunBMDAuditReport()
{
    // The inputs are gathered before showNamed is entered, so a text that is no date is thrown to
    // the caller whatever the launch says about catching failures. The other named reports below
    // work the same way.
    showNamed(reports::bmdAuditLaunch(currentInputs()));
}

void frmDateRange::RunMammographyReport()
{
    showNamed(reports::mammographyLaunch(currentInputs()));
}

void frmDateRange::RunMammoAuditReport()
{
    showNamed(reports::mammoAuditLaunch(currentInputs()));
}

void frmDateRange::RunSiteAuditReport()
{
    showNamed(reports::siteAuditLaunch(currentInputs()));
}

void frmDateRange::RunSiteIncomeReport()
{
    showNamed(reports::siteIncomeLaunch(currentInputs()));
}

void frmDateRange::RunDoctorsContributionReport()
{
    showNamed(reports::doctorsContributionLaunch(currentInputs()));
}

void frmDateRange::RunIncomeReport()
{
    // The launch is made from the current inputs first and its template tested afterwards, so a
    // bad date is reported before a missing template.
    launchTested(reports::incomeLaunch(currentInputs()));
}

void frmDateRange::RunStatisticalSummaryPerUser()
{
    // Reached by name through runBuilder and also directly when a user type is clicked, which
    // happens after OK has returned.
    launchTested(reports::statisticalSummaryPerUserLaunch(currentInputs()));
}

// The question comes before the template test, so it is asked even when the template is missing.
void frmDateRange::RunDailyProfessionalFeesReport()
{
    const bool includeRequests = ui::msgBox(QStringLiteral("Do you want to include patients exam requests?"),
                                            ui::YesNo | ui::Exclamation | ui::DefaultButton2)
                                 == ui::Answer::Yes;
    launchTested(reports::dailyProfessionalFeesLaunch(currentInputs(), includeRequests));
}

void frmDateRange::RunDailyUnsettledProfFeesReport()
{
    launchTested(reports::unsettledProfFeesLaunch(currentInputs()));
}

void frmDateRange::RunDiagnosticLogReport()
{
    launchTested(reports::diagnosticLogLaunch(currentInputs()));
}

// The fees are one radiologist's: without one there is no report.
void frmDateRange::ProfessionalFeesOfRadiologist()
{
    // Blanks alone count as no radiologist. The check comes first, so the question about exam
    // requests is not asked in vain.
    if (txtRadioID->text().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Provide criteria for Radiologist field."), ui::Ok);
        txtRadioID->setFocus();
        return;
    }
    RunDailyProfessionalFeesReport();
}

// Opens the report either modally over this window or in its place, as the launch says.
void frmDateRange::showNamed(const reports::NamedLaunch &launch)
{
    const auto show = [this, &launch] {
        frmReport &window = reports::namedReportWindow(launch);
        if (launch.modal) {
            ui::showModal(window);
            return;
        }
        // The report window has already had its first view here, so a template that fails to open
        // leaves this window in place.
        ui::unload(*this);
        ui::show(window);
    };
    // Without catching, a failure goes up to the caller; during an OK click that is the handler in
    // cmdOk_Click.
    if (!launch.catchesFailures) {
        show();
        return;
    }
    try {
        show();
    } catch (const std::exception &e) {
        showError(e);
    }
}

void frmDateRange::launchTested(const reports::ReportLaunch &launch)
{
    ReportPath = reports::reportPath(launch.templateName);
    // Tested before launching, so a missing template ends in a message and nothing is launched.
    if (!ModFunc::TemplateInReports(ReportPath)) {
        ModFunc::TellMissingTemplate(ReportPath);
        return;
    }
    // The callback lets a launch that names a builder run it on this window.
    reports::launch(launch, ReportPath, [this](const QString &name) { runBuilder(name); });
}

// Turns a builder's name into a call. The names are compared whole and with their letter case, and
// an unknown one throws, so a wrong name in a report row shows up at once.
void frmDateRange::runBuilder(const QString &name)
{
    using Builder = void (frmDateRange::*)();
    static const std::pair<const char *, Builder> builders[] = {
        {"RunBMDAuditReport", &frmDateRange::RunBMDAuditReport},
        {"RunMammographyReport", &frmDateRange::RunMammographyReport},
        {"RunMammoAuditReport", &frmDateRange::RunMammoAuditReport},
        {"RunSiteAuditReport", &frmDateRange::RunSiteAuditReport},
        {"RunSiteIncomeReport", &frmDateRange::RunSiteIncomeReport},
        {"RunDoctorsContributionReport", &frmDateRange::RunDoctorsContributionReport},
        {"RunIncomeReport", &frmDateRange::RunIncomeReport},
        {"RunStatisticalSummaryPerUser", &frmDateRange::RunStatisticalSummaryPerUser},
        {"RunDailyProfessionalFeesReport", &frmDateRange::RunDailyProfessionalFeesReport},
        {"RunDailyUnsettledProfFeesReport", &frmDateRange::RunDailyUnsettledProfFeesReport},
        {"RunDiagnosticLogReport", &frmDateRange::RunDiagnosticLogReport},
        {"ProfessionalFeesOfRadiologist", &frmDateRange::ProfessionalFeesOfRadiologist},
    };
    for (const auto &[builderName, builder] : builders)
        if (name == QLatin1String(builderName)) {
            (this->*builder)();
            return;
        }
    // Runs no report itself: it opens the panel, and the click on a user type runs the summary.
    if (name == QLatin1String("ShowUserTypes")) {
        // Designed past the window's right edge: it opens inside the window.
        ui::placeInside(*pctPatientType, pctPatientType->pos());
        pctPatientType->setVisible(true);
        // Brings the panel in front of its sibling widgets, which it overlaps.
        pctPatientType->raise();
    }
    else
        throw std::logic_error("The date-range window has no report builder " + name.toStdString() + ".");
}

// Takes the shared state first and then lays the boxes and the window's fields over it. Callers
// call it again for each report, so the inputs follow what the window holds at that moment.
reports::DateRangeInputs frmDateRange::currentInputs() const
{
    reports::DateRangeInputs in = reports::DateRangeInputs::fromState();
    in.beginText = mskRange1->displayText();
    in.endText = mskRange2->displayText();
    // Throws when the text is no date, so a caller never gets inputs with an unread date.
    in.begin = typedDate(*mskRange1);
    in.end = typedDate(*mskRange2);
    in.radiologistCode = txtRadioID->text();
    in.companyCode = txtCompID->text();
    // When neither of the first two is checked the scope is Both, which also fits the layouts that
    // hide the options.
    in.scope = optPxType[0]->isChecked()   ? reports::DateRangeInputs::Scope::Inpatient
               : optPxType[1]->isChecked() ? reports::DateRangeInputs::Scope::Outpatient
                                           : reports::DateRangeInputs::Scope::Both;
    in.procedureCode = txtCode->text();
    in.siteExamCode = txtExamID->text();
    in.groupBySection = chkSection->isChecked();
    // Upper case only in the copy handed on; the field keeps the opener's spelling.
    in.ReportCode = ReportCode.toUpper();
    in.ReportSubCode = ReportSubCode;
    in.RevID = RevID;
    in.PatientType = PatientType;
    in.SelectedCode = SelectedCode;
    in.GtypeNumber = GtypeNumber;
    return in;
}

void frmDateRange::cmdOk_Click()
{
    try {
        const core::State &s = core::state();
        bool whole = false;
        // The text must be a whole number that fits 16 bits: " 12 " gives 12, while an empty text,
        // "1.5" and "40000" are refused as a type mismatch.
        const int gtype = s.department.CurrentDepartmentGtype.trimmed().toInt(&whole);
        if (!whole || gtype < -32768 || gtype > 32767)
            throw std::invalid_argument("Type mismatch");
        GtypeNumber = qint16(gtype);

        const QDate begin = typedDate(*mskRange1);
        const QDate end = typedDate(*mskRange2);
        // Equal dates pass and give a range of one day.
        if (begin > end) {
            ui::msgBox(QStringLiteral("The ending date must be equal or greater than ending date."),
                       ui::Ok | ui::Exclamation);
            return;
        }

        // Made after the date check, so that message appears without the busy cursor. It is
        // destroyed before the catch below shows an error.
        const ui::Hourglass hourglass;
        const reports::DateRangeRow *row = reports::findDateRangeRow(ReportCode);
        // A code that has no row runs nothing and leaves the window open.
        if (!row)
            return;

        // Must follow the setting of GtypeNumber above, which goes into the inputs.
        reports::DateRangeInputs in = currentInputs();

        reports::DateRangeFields fields{ReportPath, ReportTitle, ReportMonthName, SelectedCode, PatientType};
        // Carries what dispatch set in the fields back to the window, where the next run's inputs
        // pick up SelectedCode and PatientType.
        const auto keep = [&] {
            ReportPath = fields.ReportPath;
            ReportTitle = fields.ReportTitle;
            ReportMonthName = fields.ReportMonthName;
            SelectedCode = fields.SelectedCode;
            PatientType = fields.PatientType;
        };
        try {
            reports::dispatch(*row, in, fields, [this](const QString &name) { runBuilder(name); });
        } catch (...) {
            // Kept on failure too, so a dispatch that stops halfway still leaves the values it had
            // set; the error then goes on to the outer catch.
            keep();
            throw;
        }
        keep();
    } catch (const std::exception &e) {
        showError(e);
    }
}
