/*
 * Lets the user pick a nuclear exam, see the reference values stored for it and add further ones.
 * The search puts the exam's code into a hidden box, and that code, not the name shown, drives
 * both the listing and the adding. An entry is written only after an acting user is approved; then
 * the grid is read again from the database and the entry boxes are emptied, with the exam left
 * selected. Form_Load puts the window back to its built state at each opening, so no exam or
 * half-typed entry carries over.
 */
#include "results/editor/frmNucBuildResult.h"

#include "core/State.h"
#include "platform/components/Components.h"
#include "platform/db/Connection.h"
#include "platform/types/Convert.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "results/editor/ReferenceValues.h"
#include "security/AdministratorCheck.h"
#include "platform/errors/ErrorReport.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Caption of the warnings and errors; the success message has a caption of its own.
const QString Title = QStringLiteral("Radiology");

} // namespace

frmNucBuildResult::frmNucBuildResult(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmNucBuildResult"));
    setWindowTitle(QStringLiteral("Result Entry Build File"));
    auto *layout = new QVBoxLayout(this);
    auto *fields = new QGridLayout;
    txtExamName = new QLineEdit(this);
    txtExamName->setReadOnly(true);
    cmdSearchExam = new QPushButton(QStringLiteral("..."), this);
    cmdSearchExam->setAutoDefault(false);
    // The hidden code is the actual selection. The name beside it is display only, so the two have
    // to be set and cleared together.
    txtExamID = new QLineEdit(this);
    txtExamID->setVisible(false);
    txtMinValue = new QLineEdit(this);
    txtMaxValue = new QLineEdit(this);
    txtNormalValue = new QTextEdit(this);
    // Only plain text is stored, so pasted formatting is refused here and the user sees what will
    // be saved.
    txtNormalValue->setAcceptRichText(false);
    txtUnits = new QLineEdit(this);
    txtGuide = new QLineEdit(this);
    Option1 = new QRadioButton(QStringLiteral("Male"), this);
    Option2 = new QRadioButton(QStringLiteral("Female"), this);
    cmdAdd = new QPushButton(QStringLiteral("Add"), this);
    cmdAdd->setAutoDefault(false);
    int row = 0;
    // Adds one labelled line to the grid and moves on; row is captured by reference, so it keeps
    // counting between calls. After the six calls below it is 6, the line on which the sexes and
    // the Add button are placed.
    const auto add = [&](const QString &label, QWidget *box, QWidget *extra = nullptr) {
        fields->addWidget(new QLabel(label, this), row, 0);
        fields->addWidget(box, row, 1);
        if (extra)
            fields->addWidget(extra, row, 2);
        ++row;
    };
    add(QStringLiteral("Exam :"), txtExamName, cmdSearchExam);
    add(QStringLiteral("Minimum Value :"), txtMinValue);
    add(QStringLiteral("Maximum Value :"), txtMaxValue);
    add(QStringLiteral("Normal Value :"), txtNormalValue);
    add(QStringLiteral("Units :"), txtUnits);
    add(QStringLiteral("Guide :"), txtGuide);
    auto *sexes = new QHBoxLayout;
    sexes->addWidget(Option1);
    sexes->addWidget(Option2);
    sexes->addStretch();
    sexes->addWidget(cmdAdd);
    fields->addLayout(sexes, row, 1, 1, 2);
    layout->addLayout(fields);
    auto *results = new QGroupBox(QStringLiteral("Results"), this);
    auto *frame = new QVBoxLayout(results);
    MSHFlexGrid1 = new FlexGrid(results);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    frame->addWidget(MSHFlexGrid1);
    layout->addWidget(results, 1);
    resize(FlexGrid::twipsToPixels(7500), FlexGrid::twipsToPixels(7000));

    ui::connect(cmdSearchExam, &QPushButton::clicked, this, &frmNucBuildResult::cmdSearchExam_Click);
    ui::connect(cmdAdd, &QPushButton::clicked, this, &frmNucBuildResult::cmdAdd_Click);
    // A text that is no number empties the box, as the lone minus sign that starts a negative does.
    for (QLineEdit *box : {txtMinValue, txtMaxValue})
        ui::connect(box, &QLineEdit::textChanged, this, [box] {
            // Clearing fires textChanged once more with an empty text. Clearing a box that is
            // already empty changes nothing and fires no signal, so the handler ends there however
            // IsNumeric judges an empty text.
            if (!rt::IsNumeric(box->text()))
                box->clear();
        });
    // A line edit has no clicked signal, so the press on the exam name is caught through the event
    // filter.
    txtExamName->installEventFilter(this);
    // Has to stay the last step: the state captured here is what Form_Load restores, so a control
    // set up later would be missing from it.
    m_built.capture(*this);
}

void frmNucBuildResult::Form_Load()
{
    m_built.restore();
    for (QLineEdit *box : {txtExamName, txtExamID, txtMinValue, txtMaxValue, txtUnits, txtGuide})
        box->clear();
    txtNormalValue->clear();
    clearGender();
    // One row, the heading, is left and then emptied; LoadReferenceValues starts its listing from
    // the same state.
    MSHFlexGrid1->setRows(1);
    MSHFlexGrid1->Clear();
}

bool frmNucBuildResult::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtExamName && event->type() == QEvent::MouseButtonPress)
        ui::guarded(this, [this] { txtExamName_Click(); });
    // The press is passed on after the exam has been dropped, so the box still handles the click
    // in the usual way.
    return QDialog::eventFilter(watched, event);
}

void frmNucBuildResult::txtExamName_Click()
{
    txtExamName->clear();
    txtExamID->clear();
}

// Unchecks both sexes. Qt does not let the checked button of an exclusive group be unchecked, so
// exclusiveness is lifted for the change and put back afterwards; without that the last choice
// would stay for the next entry.
void frmNucBuildResult::clearGender()
{
    for (QRadioButton *option : {Option1, Option2}) {
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
}

void frmNucBuildResult::cmdSearchExam_Click()
{
    txtExamName->clear();
    txtExamID->clear();
    Searchlet::clsCodeSearch &search = components::required(components::globals().CodeSearch);
    QString criteria = txtExamID->text().trimmed();
    // A search that ends without a pick leaves name and code empty, so cmdAdd_Click refuses until
    // an exam is chosen.
    if (!search.SearchListing(criteria, Searchlet::clsCodeSearch::NuclearExams))
        return;
    txtExamID->setText(search.NuclearExamRecord.ResultCode);
    txtExamName->setText(search.NuclearExamRecord.NuclearExam);
    LoadReferenceValues(txtExamID->text());
}

void frmNucBuildResult::LoadReferenceValues(const QString &examCode)
{
    MSHFlexGrid1->setRows(1);
    MSHFlexGrid1->Clear();
    const db::Recordset rs = referencevalues::list(core::db(), examCode);
    // An exam without entries shows an empty grid, as the rows of the exam before it were removed
    // above.
    if (!rs.empty())
        MSHFlexGrid1->bindRecordset(rs);
    MSHFlexGrid1->setColWidth(0, 1100);
    MSHFlexGrid1->setColWidth(1, 1500);
}

void frmNucBuildResult::cmdAdd_Click()
{
    // The sex is optional: with neither button checked an empty text is stored instead of M or F.
    const QString gender = Option1->isChecked() ? QStringLiteral("M")
                           : Option2->isChecked() ? QStringLiteral("F")
                                                  : QString();
    if (txtExamID->text().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("No Exam Selected"), ui::Ok, Title);
        return;
    }
    {
        // The approval covers this one entry: the acting user exists only within the block and is
        // gone before the success message. Without approval the method ends silently and what was
        // typed stays in the boxes.
        const security::ActingUser acting;
        if (!acting.approved())
            return;
        try {
            referencevalues::add(core::db(),
                                 {txtExamID->text(), txtMinValue->text(), txtMaxValue->text(),
                                  txtNormalValue->toPlainText(), txtUnits->text(), gender, txtGuide->text()},
                                 {acting.employeeCode(), core::state().department.CurrentDepartmentForm});
        } catch (const std::exception &e) {
            ui::msgBox(errors::logged(this, e), ui::Ok | ui::Critical, Title);
            // Nothing is cleared on failure, so the same entry can be tried again.
            return;
        }
    }
    ui::msgBox(QStringLiteral("Data Successfully Added."), ui::Ok | ui::Information, QStringLiteral("Message"));
    // The exam stays selected while the other boxes are emptied, so the values for M and then for
    // F can be added one after the other.
    LoadReferenceValues(txtExamID->text());
    for (QLineEdit *box : {txtMinValue, txtMaxValue, txtUnits, txtGuide})
        box->clear();
    txtNormalValue->clear();
    clearGender();
}
