// The coded-interpretation window's measurement table panel, its value windows and the printed
// list of the department's templates.
#include "results/editor/frmInterpretBuild.h"

#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextEntry.h"
#include "reports/ReportLauncher.h"
#include "requests/shared/RequestPrinting.h"
#include "results/editor/CodedInterpretations.h"
#include "results/editor/frmNucBuildResult.h"
#include "results/editor/frmResultTables.h"
#include "platform/errors/ErrorReport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using interpretations::ResultTable;

// The texts the layout gives the table until the first clear: a kidney measurement.
const std::array<QString, ResultTable::Texts> KidneyTexts = {
    QStringLiteral("LEFT KIDNEY"),  QStringLiteral("RIGHT KIDNEY"), QStringLiteral("Patient (mm)"),
    QStringLiteral("Normal Value"), QStringLiteral("Patient (mm)"), QStringLiteral("Normal Value"),
    QStringLiteral("Length"),       QStringLiteral("Width"),        QStringLiteral("Thickness"),
    QStringLiteral("Cort. Thickness"), QString(), QString(), QString()};

// The two shades set off the table's labels from its values: both heads and the row labels are
// silver, the sub-heads light grey, and a value box gets an empty colour, so tableBox leaves it
// without a style sheet.
const QString Silver = QStringLiteral("#C0C0C0");
const QString LightGrey = QStringLiteral("#E0E0E0");
// These measures, like the numbers in buildResultTable, are in twips and turn into pixels only in
// px, so a pixel count must not be mixed in.
constexpr int BoxHeight = 285;
constexpr int ValueWidth = 1402;
// Left edges of the four value columns. Each step is 1410 against a width of 1402, so a column
// ends just before the next: 2400 + 1402 = 3802, and the next starts at 3810.
constexpr int ValueLefts[] = {2400, 3810, 5220, 6630};

int px(int twips)
{
    return FlexGrid::twipsToPixels(twips);
}

// The panel owns the box as its Qt parent, and the box is placed by fixed geometry as the panel
// has no layout. All boxes share one height and centred text.
QLineEdit *tableBox(QWidget *panel, const QString &name, int left, int top, int width, const QString &colour)
{
    auto *box = new QLineEdit(panel);
    box->setObjectName(name);
    box->setGeometry(px(left), px(top), px(width), px(BoxHeight));
    box->setAlignment(Qt::AlignCenter);
    if (!colour.isEmpty())
        box->setStyleSheet(QStringLiteral("background-color: %1").arg(colour));
    return box;
}

// Longest text, in characters, that OpenMainReport1 passes on for one parameter.
constexpr int MaxReportValue = 1000;
const QString ReportTitle = QStringLiteral("List of Coded Interpratation");
const QString ReportPath = QStringLiteral("\\Reports\\CodedInterpretation.rpt");

} // namespace

// Builds the panel once, hidden, with the kidney texts in place. The boxes are created in reading
// order, heads, sub-heads, then each row label followed by its four values, and Qt's default tab
// order follows creation. As tableEnter moves along that order, creating them in another sequence
// would change where Enter leads.
void frmInterpretBuild::buildResultTable()
{
    fraResultTable = new QFrame(this);
    fraResultTable->setObjectName(QStringLiteral("fraResultTable"));
    fraResultTable->setFrameShape(QFrame::Box);
    fraResultTable->setAutoFillBackground(true);
    // The name in the selector keeps the yellow to the panel itself. Without it the style would
    // also reach the title, as a QLabel is a QFrame too.
    fraResultTable->setStyleSheet(QStringLiteral("QFrame#fraResultTable { background-color: #FFFFE1; }"));
    fraResultTable->resize(px(8200), px(3900));
    auto *title = new QLabel(QStringLiteral("Examinations Without Result"), fraResultTable);
    title->setGeometry(px(90), px(90), px(5000), px(BoxHeight));
    lblUpdate = new QPushButton(QStringLiteral("Update"), fraResultTable);
    lblCancelNoResult = new QPushButton(QStringLiteral("Cancel"), fraResultTable);
    for (QPushButton *label : {lblUpdate, lblCancelNoResult}) {
        label->setFlat(true);
        // Inside a dialog a push button is auto-default, so Enter in a text box could press it; in
        // this panel Enter is to move to the next box.
        label->setAutoDefault(false);
    }
    lblUpdate->setGeometry(px(6000), px(90), px(900), px(BoxHeight));
    lblCancelNoResult->setGeometry(px(7000), px(90), px(900), px(BoxHeight));

    // Each head spans two value columns: the first runs from 2400 to 5205, over the columns at
    // 2400 and 3810, the second from 5220 to 8025.
    txtHead1 = tableBox(fraResultTable, QStringLiteral("txtHead1"), 2400, 690, 2805, Silver);
    txtHead2 = tableBox(fraResultTable, QStringLiteral("txtHead2"), 5220, 690, 2805, Silver);
    for (int i = 0; i < 4; ++i)
        txtSubHead[size_t(i)] = tableBox(fraResultTable, QStringLiteral("txtSubHead%1").arg(i + 1), ValueLefts[i], 990,
                                         ValueWidth, LightGrey);
    for (int r = 0; r < 7; ++r) {
        // Rows are 300 apart with boxes 285 high. The seventh starts at 1290 + 300 x 6 = 3090 and
        // ends at 3375, within the panel's 3900; more rows need a taller panel.
        const int top = 1290 + 300 * r;
        txtFieldRow[size_t(r)] = tableBox(fraResultTable, QStringLiteral("txtFieldRow%1").arg(r + 1), 90, top, 2295, Silver);
        // The cells run row by row, counted from 0: the third row's last cell (r = 2, c = 3) is 4
        // x 2 + 3 = 11, and the last of all is 27. The object names carry this same index, while
        // sub-heads and row labels are named from 1.
        for (int c = 0; c < 4; ++c)
            txtResultGrid[size_t(4 * r + c)] =
                tableBox(fraResultTable, QStringLiteral("txtResultGrid%1").arg(4 * r + c), ValueLefts[c], top, ValueWidth, {});
    }
    setResultTableTexts(KidneyTexts);
    fraResultTable->setVisible(false);
}

namespace {

// Fixes the order that ties the boxes to ResultTable::texts: heads at 0 and 1, sub-heads at 2 to
// 5, row labels at 6 to 12. The fourth row label is thus text 9, "Cort. Thickness" in the kidney
// texts. Filling, saving and the Enter check all go through this order, so changing it would put
// tables already stored under the wrong headings.
std::array<QLineEdit *, ResultTable::Texts> textBoxes(QLineEdit *head1, QLineEdit *head2,
                                                      const std::array<QLineEdit *, 4> &subHeads,
                                                      const std::array<QLineEdit *, 7> &rows)
{
    std::array<QLineEdit *, ResultTable::Texts> boxes{head1, head2};
    std::copy(subHeads.begin(), subHeads.end(), boxes.begin() + 2);
    std::copy(rows.begin(), rows.end(), boxes.begin() + 6);
    return boxes;
}

} // namespace

// The class declares this parameter with a plain 13, so ResultTable::Texts must stay 13 or the
// definition no longer matches its declaration.
void frmInterpretBuild::setResultTableTexts(const std::array<QString, ResultTable::Texts> &texts)
{
    const auto boxes = textBoxes(txtHead1, txtHead2, txtSubHead, txtFieldRow);
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setText(texts[i]);
}

void frmInterpretBuild::ClearResultTableFields()
{
    // An empty initialiser gives thirteen empty texts, so heads, sub-heads and row labels are
    // blanked along with the values.
    setResultTableTexts({});
    for (QLineEdit *value : txtResultGrid)
        value->clear();
}

bool frmInterpretBuild::tableEnter(QObject *watched)
{
    const auto boxes = textBoxes(txtHead1, txtHead2, txtSubHead, txtFieldRow);
    const bool inTable = std::find(boxes.begin(), boxes.end(), watched) != boxes.end()
                         || std::find(txtResultGrid.begin(), txtResultGrid.end(), watched) != txtResultGrid.end();
    if (inTable) {
        // focusNextChild starts from the widget that has the focus, so the box is given it first.
        // The cast holds because the searches above matched the object to one of the panel's line
        // edits.
        static_cast<QWidget *>(watched)->setFocus();
        focusNextChild();
    }
    return inTable;
}

// Works as a switch: a click while the panel shows closes it and drops what was typed, as Cancel
// does. Otherwise it loads the table stored for the department and the code in the entry, then
// opens the panel.
void frmInterpretBuild::cmdResultTable_Click()
{
    if (fraResultTable->isVisible()) {
        fraResultTable->setVisible(false);
        ClearResultTableFields();
        return;
    }
    if (!txtCode->text().isEmpty()) {
        // With no stored table the boxes keep what they hold, which before the first clear is the
        // kidney layout, ready to be filled in.
        if (const auto table =
                interpretations::readTable(core::db(), core::state().department.CurrentRevenueID, txtCode->text())) {
            setResultTableTexts(table->texts);
            for (size_t i = 0; i < txtResultGrid.size(); ++i)
                txtResultGrid[i]->setText(table->values[i]);
        }
    }
    // The panel is a child of the dialog and not of a tab, so it has to be brought to the front to
    // lie above the other controls.
    fraResultTable->raise();
    fraResultTable->setVisible(true);
}

void frmInterpretBuild::lblUpdate_Click()
{
    if (!txtCode->text().isEmpty()) {
        ResultTable table;
        const auto boxes = textBoxes(txtHead1, txtHead2, txtSubHead, txtFieldRow);
        // Texts and values are gathered by the same positions that cmdResultTable_Click fills them
        // from, so a table read and saved unchanged comes back the same.
        for (size_t i = 0; i < boxes.size(); ++i)
            table.texts[i] = boxes[i]->text();
        for (size_t i = 0; i < txtResultGrid.size(); ++i)
            table.values[i] = txtResultGrid[i]->text();
        try {
            interpretations::writeTable(core::db(), core::state().department.CurrentRevenueID, txtCode->text(), table,
                                        core::state().session.UserEmployeeCode);
        } catch (const std::exception &e) {
            ui::msgBox(errors::logged(this, e) + QStringLiteral(" (append.Interpretation) "), ui::Ok);
            // Leaving here keeps the panel open with everything typed, so the user can try Update
            // again after a failure.
            return;
        }
    }
    fraResultTable->setVisible(false);
}

void frmInterpretBuild::lblCancelNoResult_Click()
{
    fraResultTable->setVisible(false);
    ClearResultTableFields();
}

// The current department decides the window: NU gets the reference values of nuclear exams, every
// other department the result tables.
void frmInterpretBuild::Command1_Click()
{
    if (core::state().department.CurrentRevenueID == QLatin1String("NU"))
        ui::showModal(ui::form<frmNucBuildResult>());
    else
        ui::showModal(ui::form<frmResultTables>());
}

void frmInterpretBuild::cmdPrint_Click()
{
    const ui::Hourglass hourglass;
    const core::State &state = core::state();
    // The template takes these by position: hospital name, address, department, code. Reordering
    // them, or adding one in the middle, would feed the wrong parameter without an error here.
    OpenMainReport1(ModFunc::AppPath() + ReportPath,
                    {state.hospital.HospitalName, state.hospital.HospitalAddress, state.department.CurrentRevenueID,
                     txtCode->text().trimmed()});
    ModFunc::ShowReport(true, ReportTitle, 0, 1, QString(), QString(), QString(), QString(), QString());
}

void frmInterpretBuild::OpenMainReport1(const QString &reportFileName, QVariantList parameters)
{
    core::HandOver &handover = core::state().handover;
    // Only the department's own copy is read: the list has no customised form.
    if (!ModFunc::TemplateInReports(reportFileName)) {
        ModFunc::TellMissingTemplate(reportFileName);
        // cmdPrint_Click goes on to ShowReport in either case, so this flag is what records that
        // no report was loaded.
        handover.ReportOpened = false;
        return;
    }
    auto report = std::make_shared<report::Report>(report::Report::load(ModFunc::ReportsFolderFile(reportFileName)));
    report->setTitle(core::state().hospital.HospitalName);
    report->setComments(core::state().hospital.HospitalAddress);
    for (const QString &table : ModFunc::ReportTables(*report))
        ModFunc::SetReportTableLogOn(*report, table, QStringLiteral("RADIOLOGY"));
    // The shorter of the two lists sets the count: four values for a template with three
    // parameters set three, and a template with five keeps its fifth unset.
    const int count = std::min(report->parameterCount(), int(parameters.size()));
    for (int i = 0; i < count; ++i) {
        // Only a value that is too long is replaced by its cut text, 1200 characters becoming the
        // first 1000; the others keep their own type. The list was passed by value, so the
        // caller's copy stays as it was.
        if (parameters[i].toString().size() > MaxReportValue)
            parameters[i] = parameters[i].toString().left(MaxReportValue);
        report->setParameter(i, parameters[i]);
    }
    handover.CurrentReport = std::move(report);
    // Set last, once the finished report has been handed over.
    handover.ReportOpened = true;
}

// Values are matched to parameters by name, so unlike in OpenMainReport1 their order carries no
// meaning, but each name must be spelt as in the template.
void frmInterpretBuild::PreviewResultReport(const QString &text, const QString &admNum)
{
    const core::State &state = core::state();
    // By the template's own parameters: the page reads the user's print copy of the admission.
    printing::reportSink().showByName(ModFunc::AppPath() + QStringLiteral("\\Reports\\RadioResult.rpt"),
                                      {{QStringLiteral("REPORTTITLE"), state.department.CurrentSectionName},
                                       {QStringLiteral("HOSPITALNAME"), state.hospital.HospitalName},
                                       {QStringLiteral("HOSPITALADDRESS"), state.hospital.HospitalAddress},
                                       {QStringLiteral("USERID"), state.session.CurrentUser.employeecode},
                                       {QStringLiteral("ADMNUM"), admNum},
                                       {QStringLiteral("BIRTHDATE"), QString()}},
                                      QStringLiteral("Result: ") + text, false);
}
