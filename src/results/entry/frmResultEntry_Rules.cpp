/*
 * Applies the rules that decide what the user may do and see in the result window. The decisions
 * on commands and on department or site variants come from functions in the results namespace, and
 * the methods here carry them over to the widgets. Many of those decisions are optional values,
 * where an unset one means that the widget stays as it is. Other methods read the edit count, the
 * verification rights and the classification from the database. Several methods touch the same
 * widgets, so the order of calls matters: m_rules must be filled before applyCommandRules, and the
 * request must be loaded before the queries that use its keys.
 */
#include "results/entry/frmResultEntry.h"

#include "core/ResultState.h"
#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RichTextBox.h"
#include "results/editor/ResultEditor.h"
#include "results/entry/ResultFormVariants.h"

#include <QAction>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

using results::Command;

// Tells whether the stored result may be edited again, by comparing its count with the
// department's setup through results::editAllowed. A request without a stored result and a failed
// read both answer false; the failure is also logged and shown.
bool frmResultEntry::CheckWithEditCount()
{
    // Reset first, so that an early return does not leave the count of an earlier check in the
    // field.
    EditCount = 0;
    try {
        const db::Recordset rs = core::db().query(
            "SELECT COALESCE(EditCount, 0) AS Count FROM radiology.tbRadiologyResults "
            "WHERE RequestNum = :request AND RevenueID = :revenue",
            {{":request", propRequestnum}, {":revenue", propRevenueID}});
        if (rs.empty())
            return false;
        EditCount = rs.integer(0, "Count");
    } catch (const std::exception &e) {
        ui::msgBox(QStringLiteral("Edit count value invalid: ") + errors::logged(this, e), ui::Ok,
                   QStringLiteral("Radiology"));
        return false;
    }
    return results::editAllowed(EditCount, department.setup.SetupResultEdit);
}

// Returns a function that translates a department's number into its RevenueID. It does not hold
// the window, so it can be kept and called independently of it.
std::function<QString(const QString &)> frmResultEntry::revenuesOfGtypes() const
{
    // The verification list names a dozen departments or so; one read of the department list, at
    // the first question, answers them all, where a statement a piece cost a round trip each on
    // the server.
    auto revenues = std::make_shared<std::optional<QHash<qint64, QString>>>();
    return [revenues](const QString &gtype) {
        // A Gtype is a number; a piece of a verification list that is none names no department.
        bool number = false;
        // Blanks around the number are allowed: " 5 " is read as 5, while "5a" or an empty piece
        // returns an empty string before any query is made.
        const qint64 code = gtype.trimmed().toLongLong(&number);
        if (!number)
            return QString();
        if (!*revenues) {
            // Filled apart and moved into the cache only when complete. If the query throws, the
            // cache stays unset and the next question reads again. The loop runs from the last row
            // to the first, so with XR listed before CT under the same number, CT is stored first
            // and XR then overwrites it.
            QHash<qint64, QString> read;
            const db::Recordset rs = core::db().query("SELECT Gtype, RevenueID FROM radiology.tbRadiologyRevenues "
                                                      "WHERE Gtype IS NOT NULL ORDER BY ListOrder");
            // Two departments of one Gtype: the first in the list's order answers.
            for (int r = rs.count() - 1; r >= 0; --r)
                read[rs.integer(r, "Gtype")] = rs.text(r, "RevenueID");
            *revenues = std::move(read);
        }
        // A number that is not in the list gives an empty string, the same answer as a piece that
        // is no number.
        return (*revenues)->value(code);
    };
}

// Gives the access text of the logged-in employee, or an empty string if there is no active rights
// row. The condition on isActive also drops employees for whom the join finds no rights at all.
QString frmResultEntry::verifyAccessText() const
{
    const db::Recordset rs = core::db().query(
        "SELECT R.Access FROM radiology.tbRadioUserRights E LEFT JOIN radiology.tbVerifyRights R "
        "ON E.EmployeeID = R.EmployeeId WHERE E.EmployeeID = :employee AND R.isActive = '1'",
        {{":employee", core::state().session.CurrentUser.employeecode.trimmed()}});
    return rs.empty() ? QString() : rs.text(0, "Access");
}

void frmResultEntry::applyCommandRules()
{
    const results::CommandRuleResult out = results::commandRules(m_rules);
    // The position in out.controls is the numeric value of the Command, so the enum and the
    // results of commandRules must keep the same order.
    for (int i = 0; i < results::CommandCount; ++i)
        applyCommandState(Command(i), out.controls[size_t(i)]);
    // Locks or unlocks the editor only if the rules say something about it; otherwise its present
    // state stays.
    if (out.editorLocked)
        txtInterpretation->setLocked(*out.editorLocked);
    if (out.inquiryOnly)
        setWindowTitle(windowTitle() + results::InquiryOnlySuffix);
}

// Finds the command's widget and applies the state to it. Enabled and visible are independent: a
// rule may set one and leave the other unset, which keeps the widget's present setting. A new
// Command needs a case here, or its state is ignored.
void frmResultEntry::applyCommandState(Command command, const results::ControlState &state)
{
    QWidget *widget = nullptr;
    switch (command) {
    case Command::Draft: widget = cmdSave; break;
    case Command::DraftPrint: widget = cmdPrint; break;
    case Command::Verify: widget = cmdSaveVerify; break;
    case Command::VerifyPrint: widget = cmdPrintVerify; break;
    case Command::DirectPrintVerify: widget = cmdDirectPrintVerify; break;
    case Command::Pacs: widget = cmdViewImages; break;
    case Command::Versions: widget = cmdView; break;
    case Command::PrevResults: widget = cmdPreviousresult; break;
    case Command::DraftHistory: widget = cmdDraftHistory; break;
    case Command::FilmsUsed: widget = cmdFilms; break;
    case Command::FilmsReleased: widget = cmdFilmsReleased; break;
    case Command::CodedTemp: widget = cmdCodedTemp; break;
    case Command::NormalTemp: widget = cmdNormalTemp; break;
    case Command::Coded: widget = cmdCoded; break;
    case Command::Dictate: widget = editor->cmdDictate; break;
    case Command::SpellCheck: widget = Spellcheck; break;
    case Command::InsertTable: widget = editor->cmdInsert; break;
    case Command::InsertImage: widget = editor->cmdInsertImage; break;
    case Command::ResultDate: widget = dtpResultDate; break;
    case Command::ExamDate: widget = dtpExamDate; break;
    case Command::LineBreaks: widget = editor->lblLineBreaks; break;
    case Command::FileNumber: widget = fraFilenum; break;
    // The menu is switched through its QAction, which is not a QWidget, so this case does the work
    // itself and returns before the common code below.
    case Command::FileMenu: {
        QAction *menu = editor->mnuFile->menuAction();
        if (state.enabled)
            menu->setEnabled(*state.enabled);
        if (state.visible)
            menu->setVisible(*state.visible);
        return;
    }
    }
    if (!widget)
        return;
    if (state.enabled)
        widget->setEnabled(*state.enabled);
    if (state.visible)
        widget->setVisible(*state.visible);
}

// Adapts captions, visible fields, one label's position and the toolbar to the department and the
// site. propRevenueID must be set before the call.
void frmResultEntry::applyFormVariants()
{
    using results::ReaderLabel;
    using results::VariantField;
    const results::FormVariants v = results::formVariants(propRevenueID, core::state().hospital.SiteCode);
    // The index in Label9 does not follow the reader's number: index 5 belongs to the second
    // reader, 3 and 4 to the third and fourth.
    const std::pair<ReaderLabel, QLabel *> labels[] = {
        {ReaderLabel::Reader, Label15},   {ReaderLabel::Technologist, Label13}, {ReaderLabel::Reader3, Label9[3]},
        {ReaderLabel::Reader4, Label9[4]}, {ReaderLabel::Reader2, Label9[5]},   {ReaderLabel::CaseNumber, Label45},
    };
    for (const auto &[which, label] : labels)
        if (const auto &caption = v.caption(which))
            label->setText(*caption);
    // Each field's widgets are held by value: a braced list kept in the table would die with its
    // declaration and leave the loop below with dangling pointers.
    const std::pair<VariantField, std::vector<QWidget *>> fields[] = {
        {VariantField::Label9_3, {Label9[3]}},   {VariantField::Label9_4, {Label9[4]}},
        {VariantField::Label9_5, {Label9[5]}},   {VariantField::RadioID2, {txtRadioID2}},
        {VariantField::Radio2, {txtRadio2}},     {VariantField::cmdRadio2, {cmdRadio2}},
        {VariantField::RadioID3, {txtRadioID3}}, {VariantField::Radio3, {txtRadio3}},
        {VariantField::cmdRadio3, {cmdRadio3}},  {VariantField::RadioID4, {txtRadioID4}},
        {VariantField::Radio4, {txtRadio4}},     {VariantField::cmdRadio4, {cmdRadio4}},
        {VariantField::Label45, {Label45}},      {VariantField::Numcase, {txtNumcase}},
        {VariantField::cmdEncoder, {cmdEncoder}},
        {VariantField::Findings, {frmRemarks, lblStatusQuenlavis, txtGetRemarks}},
    };
    // One variant can govern several widgets, as Findings does with its frame and two fields, and
    // they are shown or hidden together. A variant without a value leaves its widgets alone.
    for (const auto &[which, widgets] : fields)
        if (const auto &shown = v.shown(which))
            for (QWidget *w : widgets)
                w->setVisible(*shown);
    // While the label is in the layout, the next layout pass would undo the move, so it is taken
    // out first. It stays a child of its parent and keeps its horizontal position; the height is
    // given in twips, 1440 to the inch, and converted to pixels.
    if (v.technologistTopTwips) {
        // The label leaves the header's grid to stand at its own height.
        Picture2->layout()->removeWidget(Label13);
        Label13->move(Label13->x(), FlexGrid::twipsToPixels(*v.technologistTopTwips));
    }
    for (const editortoolbar::ButtonState &state : v.toolbar)
        editor->setButtonEnabled(state.position, state.enabled);
}

void frmResultEntry::showArchiveDateNote()
{
    // The exam date is formatted like PropProcedureDate, month first with four-digit year, so that
    // the two can be compared as text. This method only shows the note and never hides it.
    if (results::showsArchiveDateNote(PropProcedureDate, core::state().ris.RisImageStatus,
                                      dtpExamDate->dateTime().toString(QStringLiteral("MM/dd/yyyy"))))
        imgNoteFromPacs->show();
}

void frmResultEntry::imgNoteFromPacs_Click()
{
    // Text that is not a real date in this format, such as "02/30/2024" or an empty string, leaves
    // the exam date unchanged. Otherwise the day is replaced and the time of day stays.
    const QDate date = QDate::fromString(PropProcedureDate, QStringLiteral("MM/dd/yyyy"));
    if (date.isValid())
        dtpExamDate->setDate(date);
}

// The table's name is put into the statement because a name cannot be bound as a parameter; the
// three keys are bound as values.
void frmResultEntry::loadClassification()
{
    const bool withCase = core::state().ris.RisMSSClassification;
    const db::Recordset rs = core::db().query(
        QStringLiteral("SELECT MSSClassification, NumCase FROM %1 "
                       "WHERE RequestNum = :request AND RevenueID = :revenue AND HospNum = :hosp")
            .arg(requestLinesTable()),
        {{":request", propRequestnum}, {":revenue", propRevenueID}, {":hosp", PropHospNum}});
    // Without a row nothing changes, not even the visibility of the case number field.
    if (rs.empty())
        return;
    txtPayService->setText(rs.text(0, "MSSClassification"));
    // The setting decides whether the case number is filled or hidden. applyFormVariants can also
    // set this field's visibility, so whichever of the two runs later has the last word.
    if (withCase)
        txtNumcase->setText(rs.text(0, "NumCase"));
    else
        txtNumcase->hide();
}

void frmResultEntry::applySiteEnd()
{
    const QString &site = core::state().hospital.SiteCode;
    if (site == QLatin1String("JQ")) {
        // These sites record the exam's technologist with the charge slip; he wins over the
        // result's.
        const db::Recordset rs = core::db().query(
            "SELECT COALESCE(A.RadTech, '') AS RadTech, "
            "B.LastName || ' ' || B.FirstName || ' ' || SUBSTR(B.MiddleName, 1, 1) AS RadName "
            "FROM radiology.RadioRadTech A LEFT OUTER JOIN password.tbPasswordMain B ON B.EmployeeID = A.RadTech "
            "WHERE A.RefNum = :ref AND A.ItemID = :exam LIMIT 1",
            {{":ref", RefNum}, {":exam", ExamID}});
        // If the charge slip has no entry for this exam, the technologist already shown stays. The
        // lookup needs RefNum and ExamID to be set.
        if (!rs.empty()) {
            txtRadTechID->setText(rs.text(0, "RadTech"));
            txtRadTech->setText(rs.text(0, "RadName"));
        }
    }
    if (site == QLatin1String("TYX")) {
        // txtIDNum is filled by LoadNewLayout, which must therefore run first. For departments
        // other than XR and US the findings and the remarks both come back empty.
        const QString status = GetFindings(txtIDNum->text());
        lblStatusQuenlavis->setText(status);
        const results::FindingsColours colours = results::findingsColours(status, palette());
        QPalette p = lblStatusQuenlavis->palette();
        p.setColor(QPalette::Window, colours.back);
        // The background is set each time, but the text colour only if the findings call for one;
        // otherwise the label keeps its own.
        if (colours.fore)
            p.setColor(QPalette::WindowText, *colours.fore);
        lblStatusQuenlavis->setPalette(p);
        txtGetRemarks->setText(GetRemarks(txtIDNum->text()).trimmed().toUpper());
    }
}
