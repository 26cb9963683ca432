/*
 * Saves the result typed for one request and keeps the window in step with what is stored.
 * refusedNow reads the stored result and the request line afresh and decides whether a command may
 * go on; it also sets m_savingCommand, which readSave uses, so the check belongs before the save.
 * SaveResult and SaveExistingResult take a snapshot through readSave, run their statements and
 * finish in afterSave. The Loaded members and EditCount describe the last known stored state and
 * move forward after a successful save. The rest shows earlier versions and gives the request its
 * file number.
 */
#include "results/entry/frmResultEntry.h"
#include "platform/types/StoredName.h"

#include "core/AccountLookups.h"
#include "core/PatientClass.h"
#include "core/ResultState.h"
#include "core/SectionLookups.h"
#include "core/ServerClock.h"
#include "core/State.h"
#include "platform/components/Components.h"
#include "database/LineMoves.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "platform/rtf/StoredForm.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/OverlayPanel.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/Windows.h"
#include "requests/shared/FileNumberFrame.h"
#include "results/entry/ResultSave.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {

const QString WindowTitle = QStringLiteral("Radiology");
// Goes with unexpected errors; a refusal by the save brings its own words instead.
const QString ResultNotSaved = QStringLiteral("The result was not saved. Your text is still in this window.");

} // namespace

// Copies the controls and the window's remembered state into one value, so the statements are
// built from a single reading of the entry. IsVerifying and m_savingCommand must already be set,
// because the command is worked out from them.
results::ResultSave frmResultEntry::readSave(const QString &actingUser) const
{
    results::ResultSave s;
    s.gtype = propGType;
    s.revenueId = propRevenueID;
    s.requestNum = propRequestnum;
    s.form = department.form;
    s.hospNum = txtHospNo->text();
    s.admNum = txtAdmNo->text();
    s.transNo = txtTransNo->text();
    s.transDate = txtTransDate->text();
    s.examId = ExamID;
    s.resultDate = dtpResultDate->dateTime();
    s.examDate = examDate();
    s.doctorId = txtDoctorID->text();
    s.radioId = txtRadioID->text();
    s.radioId2 = txtRadioID2->text();
    s.radioId3 = txtRadioID3->text();
    s.radioId4 = txtRadioID4->text();
    s.radTechId = txtRadTechID->text();
    s.roomNo = txtRoomNo->text();
    s.fileNo = txtFileNo->text();
    // The number as loaded or last saved travels beside the typed one, so a change of number can
    // be seen from the two.
    s.loadedFileNo = LoadedFileNo;
    s.controlNum = txtControlNum->text();
    s.test = txtTest->text();
    s.numCase = txtNumcase->text();
    // The boxes show the names as typed; they are kept in the stored form.
    s.lastName = names::stored(txtSname->text());
    s.firstName = names::stored(txtFname->text());
    s.middleName = names::stored(txtMname->text());
    s.rich = typedRtf();
    s.plain = typedText();
    // The stored result as this window last knew it. Both saves replace it on success, so a second
    // save from the same window is not measured against the state before its own first one.
    s.loaded = LoadedResult;
    s.verifyById = VerifyByID;
    s.resultCode = ResultCode;
    s.actingUser = actingUser;
    s.reason = txtReasonEdit->toPlainText();
    s.reasonCategory = GetReasonCategory();
    s.otherCategory = txtOtherCategory->text();
    s.editCount = EditCount;
    s.useFileNumber = core::state().ris.RisUseFileNumber;
    s.isVerifying = IsVerifying;
    s.reasonRequired = department.setup.SetupReasonEdit;
    // A QTextDocument counts its closing paragraph mark as a character, hence the minus one: an
    // empty box gives 1 - 1 = 0 and "abc" gives 4 - 1 = 3.
    s.characters = txtInterpretation->document()->characterCount() - 1;
    s.mostCharacters = txtInterpretation->maximumLength();
    // IsVerifying decides first: without it the command is Draft, even when m_savingCommand holds
    // DraftPrint. While verifying, DirectPrintVerify is kept and any other command becomes Verify.
    s.command = !IsVerifying                                         ? results::Command::Draft
                : m_savingCommand == results::Command::DirectPrintVerify ? results::Command::DirectPrintVerify
                                                                     : results::Command::Verify;
    s.rules = m_rules;
    s.editLimit = department.setup.SetupResultEdit;
    return s;
}

// Gives the user the one message for a failed save. Both save methods call it from their catch and
// then return false, so their callers need not report the error again.
void frmResultEntry::showSaveFailure(const std::exception &e)
{
    // Whatever the refusal, the text can be copied at once: a panel that waited for the save (the
    // reason's) no longer holds the entry.
    giveEntryBack();
    // A refusal is the save's own answer, not a failure: its words are shown as they are.
    const std::exception *refusal = dynamic_cast<const results::SaveConflict *>(&e);
    // The pointer form of dynamic_cast yields null for another type instead of throwing, so the
    // two refusal types can be tried in turn and null after both means a real failure.
    if (!refusal)
        refusal = dynamic_cast<const results::SaveRefused *>(&e);
    if (refusal) {
        ui::msgBox(QString::fromStdString(refusal->what()), ui::Ok | ui::Exclamation, WindowTitle);
        return;
    }
    errors::reportSave(this, e, ResultNotSaved);
}

// Answers true when the command has to stop, and by then the user has been told why; false means
// go ahead without a message. A check that cannot be completed also counts as a refusal, so no
// save starts from an unknown state.
bool frmResultEntry::refusedNow(results::Command command)
{
    using results::Command;
    using results::Refusal;
    // Kept for readSave, which needs it later to tell a direct print verification from a plain
    // one.
    m_savingCommand = command;
    // The line knows two moves here: Draft and DraftPrint count as drafting, any other command as
    // verifying.
    const linemoves::Move move =
        command == Command::Draft || command == Command::DraftPrint ? linemoves::Move::Draft : linemoves::Move::Verify;
    try {
        db::Connection &db = core::db();
        // Read from the database again and set against LoadedResult below, so that a save made
        // elsewhere since this window loaded is noticed.
        const procedures::StoredResult now = procedures::storedResult(db, propGType, propRequestnum, false);
        results::CommandRuleInputs in =
            results::inputsNow(m_rules, now, LoadedResult, department.setup.SetupResultEdit);
        // The line the window opened: its department as the opening read it.
        const linemoves::Found line =
            linemoves::stateOf(db, linemoves::RequestLine{m_rules.revenueId, propRequestnum, {}, {}});
        // Filled in here because inputsNow is given neither the line nor the move. Whether a line
        // is closed depends on both: it is closed when this move may not start from its present
        // state.
        in.lineClosed = !linemoves::startsFrom(move, line.state);
        const Refusal refusal = results::refusalOf(in, command);
        switch (refusal) {
        case Refusal::None: return false;
        case Refusal::StoredMeanwhile: refuseSave(now, true); return true;
        case Refusal::LineClosed:
            // A verified result is never saved back as a draft: told with its verifier.
            if (move == linemoves::Move::Draft && now.exists && !now.verifier.isEmpty()) {
                refuseSave(now, false, QStringLiteral("A verified result is not saved again as a draft."));
                return true;
            }
            // Here the line's own state stopped the move, so the words come from the line and not
            // from a stored result.
            giveEntryBack();
            ui::msgBox(results::refusalMessage(linemoves::describe(move, line)), ui::Ok | ui::Exclamation, WindowTitle);
            return true;
        case Refusal::EditLimit:
            giveEntryBack();
            ui::msgBox(QStringLiteral("Cannot edit verified result more than %1 times. Please contact IT Department for "
                                      "setting assistance.")
                           .arg(department.setup.SetupResultEdit),
                       ui::Ok, QStringLiteral("ATTENTION"));
            return true;
        // The remaining refusals need no data of their own; their text follows from the refusal
        // value alone.
        default:
            giveEntryBack();
            ui::msgBox(results::refusalMessage(results::refusalReason(refusal)), ui::Ok | ui::Exclamation, WindowTitle);
            return true;
        }
    } catch (const std::exception &e) {
        // The entry is given back before the report, so the typed text can be reached even though
        // the check broke off.
        giveEntryBack();
        errors::reportSave(this, e, ResultNotSaved);
        return true;
    }
}

// Tells a refusal that rests on the stored result, with the last save read at this moment for the
// message. That read can throw; refusedNow calls this inside its try, so such an error is reported
// there and the command still stops.
void frmResultEntry::refuseSave(const procedures::StoredResult &now, bool meanwhile, const QString &why)
{
    giveEntryBack();
    ui::msgBox(results::refusalMessage(now, procedures::lastSave(core::db(), propGType, propRequestnum), meanwhile, why),
               ui::Ok | ui::Exclamation, WindowTitle);
}

// Stores a result with the statements for a new one; SaveExistingResult is its counterpart for a
// result already on file. True means the save went through and the window's state was brought up
// to date, false that the failure has already been shown.
bool frmResultEntry::SaveResult(const QString &actingUser, const Alongside &alongside)
{
    // Declared outside the try so that the updates after it stay outside too: an error raised
    // there is not announced as a failed save.
    procedures::StoredResult saved;
    try {
        results::ResultSave save = readSave(actingUser);
        // The kind depends on the exam's section: a type H section uses "XM" whatever the revenue,
        // any other exam uses the window's own revenue ID.
        save.fileKind = ModFunc::IsSectionTypeH(ExamID) ? QStringLiteral("XM") : propRevenueID;
        db::Connection &db = core::db();
        // The time comes from the server, so results saved at workstations with differing clocks
        // still carry comparable times.
        saved = results::runSave(db, save, results::newResultStatements(save, StoredProcs::GetServerDateTime()),
                                 alongside);
    } catch (const std::exception &e) {
        showSaveFailure(e);
        return false;
    }
    // Reached only when runSave returned normally, so a failed save leaves the earlier
    // LoadedResult in place for the next attempt.
    LoadedResult = saved;
    afterSave();
    return true;
}

bool frmResultEntry::SaveExistingResult(const QString &actingUser, const Alongside &alongside)
{
    // Kept beyond the try because the edit count and file number remembered below are taken from
    // the values that were sent, not from the controls again.
    const results::ResultSave save = readSave(actingUser);
    procedures::StoredResult saved;
    try {
        saved = results::runSave(core::db(), save,
                                 results::existingResultStatements(save, StoredProcs::GetServerDateTime()), alongside);
    } catch (const std::exception &e) {
        showSaveFailure(e);
        return false;
    }
    LoadedResult = saved;
    // A verification counts as an edit and a draft does not: with 2 edits sent, verifying leaves 3
    // in the window and a draft leaves 2.
    if (IsVerifying)
        EditCount = save.editCount + 1;
    // Remembered without surrounding blanks, so " 42 " is held as "42".
    LoadedFileNo = save.fileNo.trimmed();
    afterSave();
    return true;
}

// The common end of both saves. It must not run after a failed one, since it makes the present
// text the new baseline.
void frmResultEntry::afterSave()
{
    // The text as saved is the one a later save compares with and keeps as its version.
    LoadedText = txtInterpretation->Text();
    // Taken through typedRtf, as readSave does, so that a later comparison sets two texts made the
    // same way against each other.
    LoadedRTF = typedRtf();
    // The save is committed: a failing read of its state is reported, never taken for a failed
    // save.
    ui::guarded(this, [this] {
        // A verified result closes plain saving and printing and leaves the direct print
        // verification open. After a draft the buttons stay as they were.
        if (StoredProcs::IsResultVerified(txtTransNo->text(), propGType)) {
            cmdSave->setEnabled(false);
            cmdPrint->setEnabled(false);
            cmdDirectPrintVerify->setEnabled(true);
        }
    });
}

// Writes one digit per box in the order of chkClassification, joined by bars: ticked, unticked and
// half-ticked boxes give "1|0|2". The order is the format, so moving a box in the list changes
// what stored strings mean.
QString frmResultEntry::GetReasonCategory() const
{
    QStringList flags;
    for (const QCheckBox *box : chkClassification)
        flags << QString::number(box->checkState() == Qt::Checked          ? 1
                                 : box->checkState() == Qt::PartiallyChecked ? 2
                                                                             : 0);
    return flags.join(QLatin1Char('|'));
}

// The reverse of GetReasonCategory, matching parts to boxes by position. With three boxes "1||2"
// ticks the first, clears the second and half-ticks the third; parts beyond the last box are
// ignored.
void frmResultEntry::ShowReasonCategory(const QString &flags)
{
    if (flags.isEmpty())
        return;
    const QStringList parts = flags.split(QLatin1Char('|'));
    for (size_t i = 0; i < chkClassification.size(); ++i) {
        // A part that is missing or no state leaves its box unticked.
        bool number = false;
        // toInt sets the flag to false for an empty or non-numeric part. For a missing part it is
        // not called, so the flag keeps its false from above.
        const int value = i < size_t(parts.size()) ? parts[qsizetype(i)].trimmed().toInt(&number) : 0;
        const Qt::CheckState state = !number || value < 0 || value > 2 ? Qt::Unchecked
                                     : value == 1                      ? Qt::Checked
                                     : value == 2                      ? Qt::PartiallyChecked
                                                                       : Qt::Unchecked;
        chkClassification[i]->setCheckState(state);
    }
}

// An emptied description takes the tick of its box away. It works one way: typing a text does not
// set the tick.
void frmResultEntry::txtOtherCategory_Validate()
{
    if (txtOtherCategory->text().isEmpty())
        chkOthers->setChecked(false);
}

// Column 0 is the grid's own leading column; the other three are the version, its date and its
// verifier. LoadVersions calls this with or without rows, so an empty grid has the same layout.
void frmResultEntry::Init_VersionsGrid()
{
    const int widths[] = {50, 700, 2000, 2500};
    for (int col = 0; col < 4; ++col)
        grdVersions->setColWidth(col, widths[col]);
}

// Lists the saved versions of the request. DISTINCT folds history rows that share version, date
// and verifier into one line. With no history the view button is turned off.
void frmResultEntry::LoadVersions()
{
    const results::SaveTables t = results::saveTables(department.form);
    // A history table shared between revenues needs the revenue as well, or rows of another
    // revenue with the same request number would be listed.
    const QString mine = t.shared ? QStringLiteral(" AND RevenueID = :revenue") : QString();
    // The table name and the extra clause are set into the text because a table name cannot be
    // bound; the request and the revenue go in as bound values.
    const db::Recordset rs = core::db().query(
        QStringLiteral("SELECT COALESCE(CAST(h.Version AS TEXT), '0') AS \"Version\", h.VerifyDate AS \"Verify Date\", "
                       "patient_data.fn_GetEmployeeName(h.VerifybyID) AS \"Verified By\" "
                       "FROM (SELECT DISTINCT Version, VerifyDate, VerifybyID FROM %1 WHERE RequestNum = :request%2) h "
                       "ORDER BY h.Version, h.VerifyDate")
            .arg(t.history, mine),
        {{":request", propRequestnum}, {":revenue", propRevenueID}});
    if (rs.empty()) {
        Init_VersionsGrid();
        cmdView->setEnabled(false);
        return;
    }
    grdVersions->bindRecordset(rs);
    // Record 0 stands in grid row 1, below the headings. Column 2, the date, is written again in
    // the form "MMM d yyyy h:mmAP".
    for (int row = 0; row < rs.count(); ++row)
        grdVersions->setTextMatrix(row + 1, 2,
                                   rs.dateTime(row, "Verify Date").toString(QStringLiteral("MMM d yyyy h:mmAP")));
    Init_VersionsGrid();
}

// Shows the chosen version with its reason in panels over the entry. SelectedVersion follows what
// is on show, for the version print.
void frmResultEntry::grdVersions_DblClick()
{
    pctPrevious->raise();
    const QString version = grdVersions->TextMatrix(grdVersions->Row(), 1);
    const results::SaveTables t = results::saveTables(department.form);
    bool number = false;
    // Text that is no number, such as a heading, skips the query; the empty recordset then takes
    // the same path as a version that is not found.
    const qint64 wanted = version.trimmed().toLongLong(&number);
    const db::Recordset rs =
        number ? core::db().query(
                     QStringLiteral("SELECT h.Version, h.VerifyDate, h.Interpretation, h.Remarks, "
                                    "radiology.fn_GetDoctorsName(h.RadCode) AS Resident, "
                                    "COALESCE(radiology.fn_GetDoctorsName(h.RadCode2), '') AS Consultant, "
                                    "COALESCE(h.Reason, '') AS Reason, COALESCE(h.ReasonCategory, '') AS ReasonCategory "
                                    "FROM %1 h WHERE h.RequestNum = :request AND h.Version = :version%2 LIMIT 1")
                         .arg(t.history, t.shared ? QStringLiteral(" AND h.RevenueID = :revenue") : QString()),
                     {{":request", propRequestnum}, {":version", wanted}, {":revenue", propRevenueID}})
               : db::Recordset();
    if (rs.empty()) {
        ui::msgBox(QStringLiteral("No data selected."), ui::Ok, WindowTitle);
        // Nothing viewed is left for a version print to take.
        SelectedVersion.clear();
    } else {
        txtVerifier->setText(rs.text(0, "Resident"));
        txtDateVerification->setText(rs.dateTime(0, "VerifyDate").toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP")));
        txtPrevResult->setTextRTF(rtf::fromStored(rs.text(0, "Interpretation")));
        txtReasonEdit->setPlainText(rs.text(0, "Reason"));
        ShowReasonCategory(rs.text(0, "ReasonCategory"));
        SelectedVersion = version;
    }
    // The reason panel is used here for reading, so its save image goes and the panel is disabled
    // below.
    imgSaveReasonEdit->hide();
    Image12->hide();
    // Centred across and set above the middle: in a window of 1000 by 900, with a version panel of
    // 600 by 300 and a heading 40 high, left is 500 - 300 = 200 and top is 450 - 200 - 40 = 210.
    const int left = width() / 2 - pctResultVersion->width() / 2;
    const int top = int(height() / 2 - pctResultVersion->height() / 1.5 - pctPrevious->height());
    ui::placeInside(*pctResultVersion, QPoint(left, top));
    // Measured from where the version panel actually ended up, not from the point asked for, so
    // the two stay joined.
    ui::placeInside(*pctReasonEdit, QPoint(pctResultVersion->x(), pctResultVersion->y() + pctResultVersion->height()));
    pctResultVersion->show();
    pctReasonEdit->show();
    pctResultVersion->raise();
    pctReasonEdit->raise();
    pctReasonEdit->setEnabled(false);
    // The entry and its buttons are locked while a version is on view, also when nothing was
    // found.
    pctEntry->setEnabled(false);
    pctButtons->setEnabled(false);
}

// Builds the next number as prefix, counter plus one, then suffixes: "R-" and 41 give "R-42". A
// counter that is no number reads as 0 and gives 1. It only fills the box, and cmdOk_Click does
// the saving; without a setup row the box is emptied.
void frmResultEntry::proposeFileNumber()
{
    const db::Recordset rs = core::db().call(QStringLiteral("radiology.Sp_RadioFileNoSetup"), {propRevenueID});
    if (rs.empty()) {
        txtFileNo->clear();
        return;
    }
    // Wide: a counter past 32767 still gives the next number.
    QString number = rs.text(0, "FileNoPrefix") + QString::number(rs.text(0, "FileNumber").trimmed().toLongLong() + 1);
    // The two suffixes are tested separately, so a patient who meets both conditions gets both, in
    // this order.
    if (StoredProcs::IsHMOByClass(txtIDNum->text()))
        number += department.setup.SetupHMOFileNum;
    if (StoredProcs::IsVelmoraPatient(txtAdmNo->text().trimmed()))
        number += department.setup.SetupVelmoraFileNum;
    txtFileNo->setText(number);
}

// The proposal comes first, so the question in Generate_NewFileNo is asked only when no number
// came of it.
void frmResultEntry::CmdNewFileNo_Click()
{
    proposeFileNumber();
    Generate_NewFileNo();
}

// Repeats the question until the box holds a number or the user declines. Yes makes a new
// proposal, and if that leaves the box empty the question returns. The second button is the
// default, so a hasty Enter declines.
void frmResultEntry::Generate_NewFileNo()
{
    bool asked = false;
    // One blank counts as no number; two blanks are a number.
    while (txtFileNo->text().isEmpty() || txtFileNo->text() == QLatin1String(" ")) {
        if (ui::msgBox(QStringLiteral("Do you want to generate a new File Number?"),
                       ui::YesNo | ui::Question | ui::DefaultButton2, QStringLiteral("Confirmation"))
            != ui::Answer::Yes) {
            ui::msgBox(QStringLiteral("User cancelled the transaction!"), ui::Ok, WindowTitle);
            CmdNewFileNo->setEnabled(true);
            cmdOk->setEnabled(true);
            return;
        }
        asked = true;
        proposeFileNumber();
    }
    CmdNewFileNo->setEnabled(false);
    cmdOk->setEnabled(true);
    // Only a number obtained through the question brings the box forward; one that was already
    // there leaves the focus alone.
    if (asked) {
        txtFileNo->show();
        txtFileNo->setFocus();
    }
}

// The searcher is shared through the globals, so its revenue is set before the listing and once
// more after it, leaving it on this window's revenue whatever the listing did.
void frmResultEntry::cmdFileNum_Click()
{
    Findora::clsFindora &searcher = components::required(components::globals().Searcher);
    searcher.RevenueID = propRevenueID;
    const bool chosen = searcher.PatientListing(txtSname->text(), Findora::clsFindora::FileNumbers, true);
    searcher.RevenueID = propRevenueID;
    if (chosen) {
        txtFileNo->setText(searcher.FileNum.FileNum);
        txtFileNo->setFocus();
    }
}

// Stores the number in the box for this patient. The names go in their stored form, as readSave
// sends them, so both write them alike.
void frmResultEntry::cmdOk_Click()
{
    if (txtFileNo->text().isEmpty()) {
        ui::msgBox(QStringLiteral("No file number found!"), ui::Ok);
        return;
    }
    // A number another patient holds is refused by name, with nothing stored.
    if (const std::optional<QString> refusal =
            fileNumber::save(core::db(), propRevenueID, txtFileNo->text().trimmed(), txtHospNo->text().trimmed(),
                             names::stored(txtSname->text()), names::stored(txtFname->text()),
                             names::stored(txtMname->text()))) {
        // A text in the result is the refusal; an empty optional means the number was stored.
        ui::msgBox(*refusal, ui::Ok | ui::Exclamation);
        return;
    }
    ui::msgBox(QStringLiteral("File Number Saved!"), ui::Ok);
}
