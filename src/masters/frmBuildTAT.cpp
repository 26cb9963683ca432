/*
 * Looks up an examination of the current department, shows its turn-around figures as text and
 * writes them back. The search button and Enter in the code box both lead to cmdSearchExam_Click,
 * which lets SearchExam settle the code and then reads the figures stored for it. Three things are
 * remembered between look-up and save: the last find (m_examCode, m_examName), the exam Save may
 * write for (m_exam) and the row as read (m_loaded). Form_Load resets all three, so it has to run
 * at each showing. The event filter keeps the time boxes to digits.
 */
#include "masters/frmBuildTAT.h"

#include "core/State.h"
#include "lookups/ListWindowParts.h"
#include "lookups/SectionExamSearch.h"
#include "masters/TurnAroundTimes.h"
#include "platform/components/Components.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RecordPick.h"
#include "security/AdministratorCheck.h"
#include "security/ColorScheme.h"
#include "shell/InterfaceUtilities.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Text rather than a number because it goes straight into the time boxes: for an exam without a
// stored standard, and after a save.
const QString Zero = QStringLiteral("0");

} // namespace

frmBuildTAT::frmBuildTAT(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    connectSignals();
    // Taken last, when the controls exist and hold their first values; Form_Load returns to this
    // state, so a control added to the window belongs in buildUi, before this line.
    m_built.capture(*this);
}

void frmBuildTAT::buildUi()
{
    setObjectName(QStringLiteral("frmBuildTAT"));
    setWindowTitle(QString::fromLatin1(ui::ProgramTitle));
    auto *layout = new QVBoxLayout(this);
    const lookups::TitleBand band =
        lookups::addTitleBand(*this, *layout, QStringLiteral("Build File - Radiology Turn Around Time"));
    Shape2 = band.Shape2;
    lblTitle = band.Label6;

    auto *exam = new QGridLayout;
    txtExamID = new QLineEdit(this);
    cmdSearchExam = new QPushButton(QStringLiteral("..."), this);
    // Buttons in a QDialog are auto-default, so without this Enter in a box could click one. Enter
    // has its own meaning here: it searches in the code box and moves on in the time boxes.
    cmdSearchExam->setAutoDefault(false);
    txtExam = new QLineEdit(this);
    txtExam->setReadOnly(true);
    exam->addWidget(new QLabel(QStringLiteral("Exam Code"), this), 0, 0);
    exam->addWidget(new QLabel(QStringLiteral("Examination"), this), 0, 2);
    exam->addWidget(txtExamID, 1, 0);
    exam->addWidget(cmdSearchExam, 1, 1);
    exam->addWidget(txtExam, 1, 2);
    exam->setColumnStretch(2, 1);
    layout->addLayout(exam);

    auto *times = new QGridLayout;
    Label3 = new QLabel(QStringLiteral("Result Availabilty"), this);
    times->addWidget(Label3, 0, 0, 1, 3);
    times->addWidget(new QLabel(QStringLiteral("Hours"), this), 1, 1);
    times->addWidget(new QLabel(QStringLiteral("Minutes"), this), 1, 2);
    Label6 = new QLabel(QStringLiteral("Uncomplicated"), this);
    txtOutHours = new QLineEdit(this);
    txtOutMinutes = new QLineEdit(this);
    times->addWidget(Label6, 2, 0);
    times->addWidget(txtOutHours, 2, 1);
    times->addWidget(txtOutMinutes, 2, 2);
    txtInHours = new QLineEdit(this);
    txtInMinutes = new QLineEdit(this);
    times->addWidget(new QLabel(QStringLiteral("Complicated"), this), 3, 0);
    times->addWidget(txtInHours, 3, 1);
    times->addWidget(txtInMinutes, 3, 2);
    for (QLineEdit *minutes : {txtOutMinutes, txtInMinutes})
        minutes->setMaxLength(2);
    layout->addLayout(times);

    auto *bottom = new QHBoxLayout;
    chkStatus = new QCheckBox(QStringLiteral("Active"), this);
    chkStatus->setChecked(true);
    cmdSave = new QPushButton(QStringLiteral("Save"), this);
    cmdSave->setAutoDefault(false);
    bottom->addWidget(chkStatus);
    bottom->addStretch();
    bottom->addWidget(cmdSave);
    layout->addLayout(bottom);

    setTabOrder(txtExamID, cmdSearchExam);
    setTabOrder(cmdSearchExam, txtExam);
    setTabOrder(txtExam, txtOutHours);
    setTabOrder(txtOutHours, txtOutMinutes);
    setTabOrder(txtOutMinutes, txtInHours);
    setTabOrder(txtInHours, txtInMinutes);
    setTabOrder(txtInMinutes, chkStatus);
    setTabOrder(chkStatus, cmdSave);
    resize(FlexGrid::twipsToPixels(6000), FlexGrid::twipsToPixels(3600));
}

void frmBuildTAT::connectSignals()
{
    ui::connect(cmdSearchExam, &QPushButton::clicked, this, &frmBuildTAT::cmdSearchExam_Click);
    ui::connect(cmdSave, &QPushButton::clicked, this, &frmBuildTAT::cmdSave_Click);
    // txtExam is left out because it is read-only and needs no key handling.
    for (QLineEdit *box : {txtExamID, txtOutHours, txtOutMinutes, txtInHours, txtInMinutes})
        box->installEventFilter(this);
    // No widget is handed over to be switched off, so Save stays enabled and a code that was not
    // looked up is refused in cmdSave_Click with a message. It needs txtExamID, so it comes after
    // buildUi.
    m_exam = std::make_unique<ui::RecordPick>(*txtExamID, std::vector<QWidget *>{});
}

// Defined here, where RecordPick.h is included: the header only declares ui::RecordPick, and the
// unique_ptr needs the full type to delete it.
frmBuildTAT::~frmBuildTAT() = default;

// Each showing starts as the window was designed: no exam, the standard active.
void frmBuildTAT::Form_Load()
{
    m_built.restore();
    // The boxes came back without telling anyone: no exam is picked.
    m_exam->drop();
    m_loaded.forget();
    // Without this, a first search that finds nothing would bring back an exam from the previous
    // opening.
    m_examCode.clear();
    m_examName.clear();
    for (QLineEdit *box : {txtExamID, txtExam, txtOutHours, txtOutMinutes, txtInHours, txtInMinutes})
        box->clear();
    chkStatus->setChecked(true);
    if (const auto scheme = security::ColorScheme::load(core::state().setup)) {
        scheme->applyBack({this});
        scheme->applyBand({Shape2});
        scheme->applyOther({Label6});
    }
}

int frmBuildTAT::ValiText(int keyAscii, const QString &allowed, bool allowBackspace) const
{
    return ModFunc::FilterKeyInList(keyAscii, allowed, allowBackspace);
}

void frmBuildTAT::SearchExam(const QString &typed)
{
    const core::Department &department = core::state().department;
    if (const auto found =
            lookups::searchSectionExam(components::required(components::globals().CodeSearch),
                                       department.CurrentDepartmentForm, department.CurrentRevenueID, typed)) {
        // Changed on a find only. With A1 found earlier and a search for B2 that finds nothing,
        // the code box returns to A1 and A1 is picked again; with no earlier find the box ends up
        // empty and nothing is picked.
        m_examCode = found->code;
        m_examName = found->name;
    }
    // A search that found nothing brings back the exam found last.
    txtExamID->setText(m_examCode);
    txtExam->setText(m_examName);
    if (!m_examCode.isEmpty())
        m_exam->pick(m_examCode);
}

// All four arguments are strings, so a swapped pair would still compile: the complicated case (In)
// comes first, then the uncomplicated one (Out), hours before minutes. The times in cmdSave_Click
// follow the same order.
void frmBuildTAT::showTimes(const QString &inHours, const QString &inMinutes, const QString &outHours,
                            const QString &outMinutes)
{
    txtInHours->setText(inHours);
    txtInMinutes->setText(inMinutes);
    txtOutHours->setText(outHours);
    txtOutMinutes->setText(outMinutes);
}

void frmBuildTAT::cmdSearchExam_Click()
{
    SearchExam(txtExamID->text());
    // Both reads take the code from the box after SearchExam has rewritten it, not the code as
    // typed, so the figures belong to the exam whose name is shown.
    m_loaded.load(core::db(), turnaround::record(core::state().department.CurrentRevenueID, txtExamID->text()));
    const auto standard =
        turnaround::find(core::db(), core::state().department.CurrentRevenueID, txtExamID->text());
    if (!standard) {
        // The zeros also replace the figures of the exam shown before, which would otherwise look
        // like this one's.
        showTimes(Zero, Zero, Zero, Zero);
        return;
    }
    showTimes(standard->inHours, standard->inMinutes, standard->outHours, standard->outMinutes);
}

void frmBuildTAT::cmdSave_Click()
{
    // Tested before the pick so that an empty box gets its own message instead of the request to
    // look the exam up.
    if (txtExamID->text().isEmpty()) {
        ui::msgBox(QStringLiteral("No Data to be saved!"), ui::Ok);
        return;
    }
    const std::optional<QString> exam = m_exam->forSave(QStringLiteral("Please look the exam up first."), ui::Ok);
    if (!exam)
        return;
    const security::ActingUser acting;
    // Without approval nothing is written and the boxes keep what was typed.
    if (!acting.approved())
        return;
    // The exam comes from the pick, not from the text box, so the figures go to the exam that was
    // looked up.
    const turnaround::Save standard{.revenueID = core::state().department.CurrentRevenueID,
                                    .examID = *exam,
                                    .times = {txtInHours->text(), txtInMinutes->text(), txtOutHours->text(),
                                              txtOutMinutes->text()},
                                    .active = chkStatus->isChecked(),
                                    .employeeCode = acting.employeeCode()};
    // The write is handed as a callable to the record loaded at the look-up. If it throws, the
    // lines below do not run and the typed figures stay in the boxes.
    m_loaded.save(core::db(), {acting.employeeCode(), core::state().department.CurrentDepartmentForm},
                  [&] { turnaround::save(core::db(), standard); });
    // The row as read at the look-up is out of date once the new figures are written. m_examCode
    // is kept, so a later search that finds nothing brings the saved exam back.
    m_loaded.forget();
    ui::msgBox(QStringLiteral("Record has been successfully saved. Press OK to continue."), ui::Ok);
    showTimes(Zero, Zero, Zero, Zero);
    txtExam->clear();
    txtExamID->clear();
    txtExamID->setFocus();
}

bool frmBuildTAT::isTimeBox(const QObject *object) const
{
    return object == txtOutHours || object == txtOutMinutes || object == txtInHours || object == txtInMinutes;
}

bool frmBuildTAT::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == txtExamID && enter) {
        // Called from an event handler, where Qt does not allow exceptions to pass through; hence
        // the guard around the database work.
        ui::guarded(this, [this] { cmdSearchExam_Click(); });
        return true;
    }
    // Other keys in the code box go through unfiltered, as the digit rule is meant for the time
    // boxes alone.
    if (!isTimeBox(watched))
        return QDialog::eventFilter(watched, event);
    if (enter) {
        focusNextChild();
        return true;
    }
    // Keys that type no character (arrows, Tab, Delete) move and edit as usual, and Escape still
    // reaches the window.
    const int keyAscii = FlexGrid::keyAscii(*key);
    // Returning true swallows the key. Typing 7 gives 55, which ValiText returns, so the key
    // reaches the box; the letter a gives 0 and is dropped. Backspace (8) passes because of the
    // last argument.
    if (keyAscii != 0 && keyAscii != 27 && ValiText(keyAscii, ModFunc::DigitChars(), true) == 0)
        return true;
    return QDialog::eventFilter(watched, event);
}
