#pragma once
#include "database/procedures/ResultEntryProcedures.h"
#include "platform/ui/Windows.h"
#include "results/entry/ResultCommandRules.h"
#include "results/entry/ResultDepartment.h"

#include <QDialog>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class FlexGrid;
class QBoxLayout;
class QCheckBox;
class QDateTimeEdit;
class QFrame;
class QKeyEvent;
class SuppliesGrid;
class QLabel;
class QLineEdit;
class QTimer;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTextDocument;
class QTextEdit;
class ResultEditor;
namespace db { class Connection; }
namespace results { struct ResultSave; }
namespace printing { class ResultPrintBoxes; struct ResultPrintContext; struct ResultReportSettings; }
namespace security { class FingerMatch; }
namespace ui { class LookedUpCodes; }
class RichTextBox;

// The result window: the result of one request line, written, drafted, verified and printed.
// The worklist makes a new one for each line it opens (ui::newForm), writes the six properties
// and shows it modelessly, so several can be open at once. Everything the window shows comes
// from its opening (Form_Load), which runs once, at the first showing.
//
// The window works for the department of its own request line (propRevenueID): the opening
// takes that department's row and setup record once and everything after reads them from
// `department`, never the session's current department, which other windows switch while this
// one stays open.
//
// Taken from its writer without his asking (the idle log-off sets it aside), the window keeps a
// text he has not saved for him and that line; his next opening of the line offers it back.
class frmResultEntry : public QDialog, public ui::Form, public ui::HoldsUnsavedWork
{
    Q_OBJECT
public:
    explicit frmResultEntry(QWidget *parent = nullptr);
    ~frmResultEntry() override;

    void Form_Load() override;
    void keepUnsavedWork() override;
    void unsavedWorkBack() override;

    // Written by the opener before the window is shown; stored as given, read by the opening.
    QString propRevenueID;
    // Empty: the opening takes the Gtype of the department's row.
    QString propGType;
    QString propRequestnum;
    QString PropHospNum;
    // "X" no result yet, "Y" drafted, "V" verified; empty (or any other word, as "ONGOING")
    // when the opener does not know: the opening then asks the result table.
    QString PropRequestStatus;
    QString PropProcedureDate;

    // What the opening filled.
    ResultDepartment department;
    QString ExamID;
    QString RefNum;
    QString VerifyByID;
    QString TranscribedByID;
    QString ResultCode;
    // Wide: a result edited past 32767 times still counts.
    qint64 EditCount = 0;
    QString ResultEquipment;
    // The result as loaded: its plain text, and its rich text (the stored form undone), apart,
    // so an unchanged result can be told from an edited one right after opening.
    QString LoadedText;
    QString LoadedRTF;
    // The stored result the window shows (none for a line opened without one), as last read or
    // saved: a save writes only while the table still holds it.
    procedures::StoredResult LoadedResult;
    QString CivilStatusID;
    QString LoadedFileNo;
    QString SelectedVersion;
    // The save under way is a verification: it counts an edit and keeps a version. Set by each
    // caller before it saves.
    bool IsVerifying = false;

    // Set by Verify (verify only) and Verify & Print (both) before the verification gate; they
    // stay set while the reason panel waits, and a completed verification clears them.
    bool PendingVerify = false;
    bool PendingPrint = false;
    // The patient's birth date "MM/dd/yyyy" for the printed result; empty until read.
    QString BirthDate;
    // The request line's own date "MM/dd/yyyy" for the printed result (txtTransDate shows the
    // result's date once a stored result is loaded); empty until read.
    QString RequestDate;

    // What a caller writes in the save's own transaction (its audit record, the print copy).
    using Alongside = std::function<void(db::Connection &)>;
    // Saves the window's result as the line's first result, or over the stored one, with the
    // acting user given. One transaction with what the caller writes alongside; a failure is
    // shown, leaves nothing stored and answers false, and the caller stops.
    bool SaveResult(const QString &actingUser, const Alongside &alongside = {});
    bool SaveExistingResult(const QString &actingUser, const Alongside &alongside = {});
    // The verifier's password in "Password Verification", checked for the window's department:
    // true when it passed for VerifyByID himself. Another employee who passes, or a closed
    // dialog, is asked whether to try again; No answers false. False at once without a verifier.
    // With anotherReader, another reader's right password ends the loop, told that the result is
    // another reader's, and sets it.
    bool ValidateUser(bool *anotherReader = nullptr);
    // The password check of the verify procedure for the window's department: true when the
    // password is the employee's and he may verify its results.
    bool GetPassword(const QString &employee, const QString &password) const;
    // Whether the logged-in user may verify this request's stored result: anyone may where the
    // department lets others than radiologists update results; otherwise a reader of its latest
    // result, or anyone while it names no first reader. False without a user or a stored result.
    bool VerifiedFingerPrint() const;
    // The window's own fingerprint panel (pctFingerPrint), which nothing in the program shows: a
    // verifier's code and his finger on the reader continue the pending verification as his,
    // held to the rules a scanned verifier is held to. OpenFP listens to the reader, SubscribeFP
    // hands it the fingers of the code typed (again after the code changed).
    void OpenFP();
    void SubscribeFP();
    void Image1_Click();
    // The verifier's finger in the scan window: true when a finger was accepted and its employee
    // may verify results of the window's department (and, where only radiologists update
    // results, has a doctor record); VerifyByID is then his code and otherwise keeps its value.
    // False at once without a verifier.
    bool VerifyThumbPrint();
    // The verification gate of Verify and Verify & Print: the checks in their order, the
    // identity step the department asks for, then ContinueVerifyPrint. A refusal writes nothing.
    void ValidateResult();
    // How the window's department confirms a verifier: his finger, his password, or not at all
    // (the acting user verifies). The first setting that is on decides.
    enum class VerifyIdentity { Fingerprint, Password, None };
    VerifyIdentity verifyIdentity() const;
    // The confirmation of that way: VerifyThumbPrint, ValidateUser, or true at once.
    bool confirmVerifier(VerifyIdentity identity);
    enum class Continuation { Verified, ReasonAsked, Stopped };
    // The verification itself, with the acting user given: the reason gate (ReasonAsked, nothing
    // written, while the panel waits), then saves the result as verified
    // with, in the save's transaction, its audit records, the print copy when printing and what
    // the caller writes alongside; then logs, prints, reloads the versions and answers Verified.
    // The caller closes the window. A failed save answers Stopped with nothing written.
    Continuation ContinueVerifyPrint(bool &verify, bool &print, const QString &actingUser, const Alongside &more = {});
    // The rows of the supplies grid that belong to the exam and were chosen again or loaded
    // other than standard, posted to the patient's out-patient stock card inside the caller's
    // transaction (a verification's).
    void ChargeSupplies(const QString &refNum, const QString &examId, db::Connection &c);
    // Preview: the user's print copy and its audit record, then the department's print mode (the
    // result template, the stored template, the page preview or the site's own template). Draft &
    // Print and Verify & Print run it after their save.
    void cmdPrint1_Click();
    // "Print Result" of the version panel: the copy rewritten with the chosen version, printed
    // through the result template.
    void cmdPrintVersion_Click();
    // The result templates, through the report launcher (results/printing/ResultReports.h).
    void OpenResultReport();
    void OpenFormattedResultReport();
    // A user's full name with `fullName`, else the logged-in user's initials.
    QString GetUserFullName(const QString &userCode, bool fullName) const;
    // The result printed from the user's print copy, or printed or previewed from the
    // stored-procedure template, on a composition of the window's keys, blocks and text: the
    // window's own editor and blocks stay as they are. True when the pages were printed (or,
    // for the template's preview, shown).
    bool PrintResult(const QString &request, const QString &hospNum, const QString &user);
    bool PrintResultSP(const QString &request, const QString &hospNum, const QString &user, bool forPrint);
    // The patient's birth date into BirthDate: walk-in patients ("T...") from their own table,
    // others from the patient master; no row leaves it as it was.
    void GetBirthDate();

    // The printed result's blocks, built into printBoxes (nothing on screen). Each replaces its
    // box whole; the logos are loaded at the opening.
    printing::ResultPrintContext printContext() const;
    const printing::ResultPrintBoxes &PrintBoxes() const { return *printBoxes; }
    // The result text as the radiologist typed it. The editor holds a backtick for every
    // apostrophe typed; whatever leaves the window (the saves, the print copies, the pages) takes
    // the apostrophe, which the stored form then writes as a backtick of its own.
    std::unique_ptr<QTextDocument> printedBody() const;
    QString typedRtf() const;
    QString typedText() const;
    void BuildHeaderBlock(const QString &revenueId, bool forPrint);
    void BuildPatientBlock(const QString &patientName, const QString &age, const QString &birthDate,
                           const QString &sex, const QString &physician);
    void BuildRequestBlock(const QString &hospNum, const QString &accession, const QString &room,
                           const QString &patientType, const QString &revenueId, const QString &requested,
                           const QString &procedure, const QString &finalized, const QString &nucMedNumber,
                           bool forPrint);
    void BuildEndOfReportBlock(const QString &resultDate);
    void BuildSignatureBlock(const QString &name, const QString &second, const QString &title);
    void BuildSignatureBlock2(const QString &name, const QString &second, const QString &title);
    void BuildDisclaimerBlock();
    void BuildDraftNoticeBlock(const QString &resultDate);
    void BuildFooterBlock(const QString &printDate);
    void Header_Logo1();
    void Header_Logo2();
    // The reason panel's save: a category and a reason are needed, then the verification goes on.
    void imgSaveReasonEdit_Click();
    // The reason gate every path that stores a verified result again passes (Verify, Verify &
    // Print, Direct Print/Verify, the fingerprint panel and the reason panel continuing them),
    // just before it saves: where the department requires a reason and the text differs from the
    // stored verified text (results::reasonRequired), the reason panel opens and nothing is
    // saved (false) until it is confirmed, when the pending command goes on. An unchanged text,
    // or a reason confirmed for this verification, passes (true).
    bool reasonGate();
    // The spell check of the result text, started 200 ms after "Spell Check" was clicked.
    void CheckSpelling();
    void Spellcheck_Click();
    void tmrStartSpell_Timer();
    // The options panel's button and close picture.
    void cmdOptions_Click();
    void imgCloseOptions_Click();
    // The reason panel's category boxes as stored ("0|1|0|0"), and back; a part that is missing
    // or no state leaves its box unticked, an empty text changes nothing.
    QString GetReasonCategory() const;
    void ShowReasonCategory(const QString &flags);
    void txtOtherCategory_Validate();
    // The versions of the stored result, and one of them opened read-only.
    void Init_VersionsGrid();
    void LoadVersions();
    void grdVersions_DblClick();
    void cmdCloseVersion_Click();
    // The versions list shown above the button bar, or hidden.
    void cmdView_Click();
    void chkOthers_Click();
    void Image12_Click();
    // "*New": the department's next film file number into txtFileNo (its HMO and sponsored
    // codes behind it), then Generate_NewFileNo. Without a counter the box is emptied and the
    // user asked whether to try again, until a number comes or he answers No.
    void CmdNewFileNo_Click();
    void Generate_NewFileNo();
    // "...": the patient's file number picked from the department's list (searched by his last
    // name). "Save": the number recorded as the patient's and the department's counter moved on,
    // in one transaction; an empty box says "No file number found!".
    void cmdFileNum_Click();
    void cmdOk_Click();

    // The staff of the result. The look-up pickers empty their row and fill it from the doctor
    // look-up of the line's department (its pick list of everyone, as the row's code is empty by
    // then); a cancelled or failed pick leaves the row empty. The reader's printed name copy
    // (txtRadio) follows every choice of a reader.
    void cmdRadiologist_Click();
    void cmdRadio2_Click();
    void cmdRadio3_Click();
    void cmdRadio4_Click();
    void cmdEncoder_Click();
    void cmdPhysician_Click();
    // The list pickers fill the staff list panel with the people whose name holds the row's text;
    // a choice goes where the panel's title says.
    void cmdRadCode_Click();
    // The hidden storage panel's pickers: the reader by the doctor look-up of his code as it
    // stands (code and printed name copy), and the requesting doctor from the code search.
    void cmdRadio_Click();
    void cmdDoctor_Click();
    // The "Doctors" list of radiologists whose name holds the reader's box, under `under`.
    void ShowRadiologistList(QLineEdit *under);
    void Init_DoctorsGrid();
    void grdDoctors_Click();
    void grdDoctors_DblClick();
    void grdDoctors_KeyDown(int key);
    void Image7_Click();
    // On: Ctrl in the second reader's code box sends the focus on through the co-readers' rows.
    bool AdditionalReaders = false;

    // The supplies panel: the exam's standard supplies marked "S" at opening, edited in a grid
    // with an entry box over the current cell and look-ups of the department and the supply.
    void cmdSupplies_Click();
    void Image11_Click();
    void InitSuppliesGrid();
    void LoadExamSupplies(const QString &examID, const QString &revenueID, const QString &mark);
    // The exam's standard supplies again, marked "W".
    void LoadExamSuppliesW();
    // A message box with no text and an OK button.
    void ShowBlankMessage();
    // Blanks every row of the supplies grid with that mark.
    void RemoveSuppliesByMark(const QString &mark);
    // True when a row other than `row` holds the same supply code of the same department.
    bool IsSupplySelected(int row, const QString &code, const QString &department) const;
    void grdSupplies_EnterCell();
    void grdSupplies_LeaveCell();
    void txtEntry_Change();
    void txtEntry_GotFocus();
    // True when the key was the box's own (used, changed or dropped).
    bool txtEntry_KeyPress(QKeyEvent *key);
    void txtRevenueID_GotFocus();
    bool ValidateRevenueCode(const QString &code);
    bool ValidateSupply(const QString &code, const QString &location);
    void MoveToNextCell();
    // The grid's columns 1 to 8: no entry box, Enter looks up, key filter (0 any key, 1 upper
    // case, 3 "1234567890.+").
    std::array<bool, 9> SupplyColLocked{};
    std::array<bool, 9> SupplyColLookUp{};
    std::array<int, 9> SupplyColInput{};
    // The last row the exam's supplies filled.
    int SuppliesRowCount = 0;
    // "Films Used" sets 2: the film inventory window of the open request.
    int FilmAdjustOrWaste = 0;
    void EditFilms();
    void cmdFilms_Click();
    void cmdFilmsReleased_Click();

    // Fill the fields of a request without a result, the visible header, and the history.
    void LoadRequest(const QString &requestNum);
    void LoadNewLayout();
    void LoadHistory();
    // The doctor code of an employee; the physical-examination findings and note of an
    // admission (X-ray and ultrasound only). Empty when there is none.
    QString GetDocID(const QString &employeeCode) const;
    QString GetFindings(const QString &idNum) const;
    QString GetRemarks(const QString &idNum) const;
    // The patient's mammography film file number; empty when he has none.
    QString GetMammogramNum(const QString &hospNum) const;
    // The patient's age in years into txtAge; "0" when it is not known. A failure is shown.
    void LoadPatientAge();
    // The stored result text of the open request as it was typed (its backticks turned back, as
    // every reader of stored text turns them); empty without a stored result.
    QString GetInterpretation() const;
    // Set by whoever opened a verified result to release it; the window keeps it only.
    bool ReleaseResult = false;

    // True while the stored result may still be edited: its edit count (kept in EditCount, 0
    // without a row) is at most the department's limit. A failing read says so and answers
    // false.
    bool CheckWithEditCount();
    // The revenue code of a department's Gtype, answered from one read of the department list;
    // empty when there is none.
    std::function<QString(const QString &)> revenuesOfGtypes() const;
    // What the command rules were given while the window opened, and what they answered.
    const results::CommandRuleInputs &commandRuleInputs() const { return m_rules; }

    // The archive's procedure date taken as the exam date; a date that cannot be read changes
    // nothing. The note stays.
    void imgNoteFromPacs_Click();
    // "PACS": the request's images in the department's archive, a web address ("URL") opened by
    // the workstation or the archive's own viewer ("TAVEMO"); logged unless it failed, when the
    // failure is shown.
    void cmdViewImages_Click();
    // "Prev Results": the patient's earlier results beside the window. "Draft History": the
    // drafts kept of the request, modal.
    void cmdPreviousresult_Click();
    void cmdDraftHistory_Click();

    // Closes the versions and reason panels and gives the entry back to the user.
    void imgClosePrevious_Click();

    // The save commands. A function key runs one only while its button is enabled. Draft stores
    // the result without a verifier, with its audit record in the save's transaction, and closes
    // the window; a refused check or a failed save leaves the window open with its text.
    void cmdSave_Click();
    void cmdPrint_Click();
    void cmdSaveVerify_Click();
    void cmdPrintVerify_Click();
    void cmdDirectPrintVerify_Click();
    // Searches the worklist again when it is open and searches by itself.
    void RefreshWorklist();

    // Moves a dropped panel so that its top-left corner lies at the drop point (pixels, window
    // coordinates).
    void Form_DragDrop(QWidget *source, const QPoint &at);

    // The storage panel: never shown; the values the saves and the printing read back.
    QFrame *Picture1 = nullptr;
    QLineEdit *txtHospNo = nullptr;
    QLineEdit *txtAdmNo = nullptr;
    QLineEdit *txtTest = nullptr;
    QLineEdit *txtTransNo = nullptr;
    QLineEdit *txtControlNum = nullptr;
    QLineEdit *txtTransDate = nullptr;
    QLineEdit *txtAdmDate = nullptr;
    QLineEdit *txtRoomNo = nullptr;
    QLineEdit *txtDoctorID = nullptr;
    QLineEdit *txtDoctor = nullptr;
    QLineEdit *txtRadioID = nullptr;
    QLineEdit *txtRadio = nullptr;
    QLineEdit *txtSname = nullptr;
    QLineEdit *txtFname = nullptr;
    QLineEdit *txtMname = nullptr;
    std::array<QRadioButton *, 2> optSex{};   // 0 male, 1 female
    QLineEdit *txtBirth = nullptr;
    QLineEdit *txtAge = nullptr;
    QLineEdit *txtTelNum = nullptr;
    QLineEdit *txtAddress = nullptr;
    QLineEdit *txtPayService = nullptr;
    QDateTimeEdit *dtpResultDate = nullptr;

    // The entry panel and its header.
    QFrame *pctEntry = nullptr;
    // The entry's outline: the entry panel's own frame.
    QFrame *Shape1 = nullptr;
    QFrame *Picture2 = nullptr;
    QLineEdit *txtPatientName = nullptr;
    QLineEdit *txtHospitalNo = nullptr;
    QLineEdit *txtIDNum = nullptr;
    QLineEdit *txtRoomNum = nullptr;
    QLineEdit *txtTransNum = nullptr;
    QLineEdit *txtAgeSex = nullptr;
    QLineEdit *txtPatientAddress = nullptr;
    QLineEdit *txtRefPhysician = nullptr;
    QLineEdit *txtPhysicianID = nullptr;
    QLineEdit *txtRadiologist = nullptr;
    QLineEdit *txtDateVerified = nullptr;
    // The exam date picker; its value may be empty (its least value, shown blank), and then its
    // check box is offered: ticking it gives the picker the server's date, unticking empties it.
    QDateTimeEdit *dtpExamDate = nullptr;
    QCheckBox *chkExamDate = nullptr;
    bool hasExamDate() const;
    // The exam date, invalid while the picker is empty.
    QDateTime examDate() const;
    void chkExamDate_Click();
    QLineEdit *txtProcedure = nullptr;
    QLineEdit *txtReason = nullptr;
    QLineEdit *txtSurgical = nullptr;
    QLineEdit *txtAdmDiagnosis = nullptr;
    QLabel *imgNoteFromPacs = nullptr;
    QFrame *fraFilenum = nullptr;
    QLineEdit *txtFileNo = nullptr;
    QPushButton *cmdFileNum = nullptr;
    QPushButton *CmdNewFileNo = nullptr;
    QPushButton *cmdOk = nullptr;
    QLineEdit *txtRadioID2 = nullptr;
    QLineEdit *txtRadio2 = nullptr;
    QLineEdit *txtRadioID3 = nullptr;
    QLineEdit *txtRadio3 = nullptr;
    QLineEdit *txtRadioID4 = nullptr;
    QLineEdit *txtRadio4 = nullptr;
    QLineEdit *txtRadTechID = nullptr;
    QLineEdit *txtRadTech = nullptr;
    QLineEdit *txtNumcase = nullptr;
    QFrame *frmAdditionalRad = nullptr;
    // The reader labels: Label15 the reader's, Label13 the technologist's, Label9[3] and
    // Label9[4] beside the third and fourth reader, Label9[5] beside the second, Label45 the
    // case number's.
    QLabel *Label15 = nullptr;
    QLabel *Label13 = nullptr;
    std::array<QLabel *, 6> Label9{};
    QLabel *Label45 = nullptr;
    // The readers' pick buttons; the staff pickers give them their work.
    QPushButton *cmdRadio2 = nullptr;
    QPushButton *cmdRadio3 = nullptr;
    QPushButton *cmdRadio4 = nullptr;
    QPushButton *cmdEncoder = nullptr;
    QPushButton *cmdRadiologist = nullptr;
    QPushButton *cmdRadCode = nullptr;
    QPushButton *cmdPhysician = nullptr;
    // On the storage panel.
    QPushButton *cmdRadio = nullptr;
    QPushButton *cmdDoctor = nullptr;
    // The physical-examination findings some sites show beside the header.
    QFrame *frmRemarks = nullptr;
    QLabel *lblStatusQuenlavis = nullptr;
    QLineEdit *txtGetRemarks = nullptr;

    // The editor: the result text (txtInterpretation), its toolbar, ruler and indicators.
    ResultEditor *editor = nullptr;
    RichTextBox *txtInterpretation = nullptr;
    QFrame *picInfo = nullptr;
    QMenuBar *menuBar = nullptr;

    // The button bar.
    QFrame *pctButtons = nullptr;
    QPushButton *cmdDirectPrintVerify = nullptr;
    QPushButton *cmdSaveVerify = nullptr;
    QPushButton *cmdPrintVerify = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdPrint1 = nullptr;   // "Previe&w"
    QPushButton *cmdView = nullptr;
    QPushButton *cmdViewImages = nullptr;
    QPushButton *cmdPreviousresult = nullptr;
    QPushButton *cmdDraftHistory = nullptr;
    QPushButton *cmdFilms = nullptr;
    QPushButton *cmdFilmsReleased = nullptr;
    QPushButton *cmdCodedTemp = nullptr;
    QPushButton *cmdNormalTemp = nullptr;
    QPushButton *cmdCoded = nullptr;
    QPushButton *Spellcheck = nullptr;
    // The spell check's run: its "Stop", the word under check (hidden) and the start just after
    // the click.
    QCheckBox *chkStop = nullptr;
    QLineEdit *txtCheckWord = nullptr;
    QTimer *tmrStartSpell = nullptr;

    // Floating panels.
    QFrame *pctDiagnosis = nullptr;
    QTextEdit *txtDiagnosis = nullptr;
    QFrame *pctToolTip = nullptr;
    QTextEdit *txtSurgicalToolTip = nullptr;
    QFrame *picSupplies = nullptr;
    QLabel *Label43 = nullptr;
    FlexGrid *grdSupplies = nullptr;
    QLineEdit *txtEntry = nullptr;
    QLineEdit *txtRevenueID = nullptr;
    QLabel *Image11 = nullptr;
    QFrame *pctInterpretations = nullptr;
    // The template pickers on pctInterpretations (frmResultEntry_Templates.cpp): the coded and
    // normal lists, the preview of the highlighted template and the choice into the editor.
    void buildTemplatePickers();
    void ShowCodedTemplates();
    void ShowNormalTemplates();
    void FormatTemplateGrid();
    void LoadTemplateText();
    // The current row's template replaces the editor's text; its code goes to txtInterpretationCode.
    void ChooseTemplate();
    QLabel *Label33 = nullptr;
    QLabel *Label34 = nullptr;
    QLabel *Image8 = nullptr;
    FlexGrid *grdInterpretations = nullptr;
    QLineEdit *txtInterpretSearch = nullptr;
    RichTextBox *txtInterpretPreview = nullptr;
    QLineEdit *txtInterpretationCode = nullptr;
    QFrame *pctDoctors = nullptr;
    QLabel *lblDoctors = nullptr;
    FlexGrid *grdDoctors = nullptr;
    QLabel *Image7 = nullptr;
    QFrame *pctOptions = nullptr;
    QPushButton *cmdOptions = nullptr;
    QPushButton *cmdResultDetails = nullptr;
    QPushButton *cmdSupplies = nullptr;
    QLabel *imgCloseOptions = nullptr;
    QFrame *pctPrevious = nullptr;
    QFrame *picPACSLogIn = nullptr;
    QLineEdit *txtUserNamePACS = nullptr;
    QLineEdit *txtPasswordPACS = nullptr;
    QFrame *pctFingerPrint = nullptr;
    QLineEdit *txtUserid = nullptr;
    QLabel *picSample = nullptr;
    QLabel *lblEvents = nullptr;
    QLabel *lblQuality = nullptr;
    QLabel *lblTemplateID = nullptr;
    QLabel *Image1 = nullptr;
    QFrame *pctResultVersion = nullptr;
    QFrame *pctPreviousResults = nullptr;
    QFrame *pctReasonEdit = nullptr;
    QLabel *Label44 = nullptr;
    QTextEdit *txtReasonEdit = nullptr;
    // "Typographical Error", "After receiving additional clinical information", "After
    // comparison w/ previous result", "Classification 1".
    std::array<QCheckBox *, 4> chkClassification{};
    QCheckBox *chkOthers = nullptr;
    QLabel *Image12 = nullptr;
    QLabel *imgSaveReasonEdit = nullptr;
    QLineEdit *txtOtherCategory = nullptr;
    // The versions list and the version opened from it.
    QLabel *Label27 = nullptr;
    FlexGrid *grdVersions = nullptr;
    QLabel *imgClosePrevious = nullptr;
    QLineEdit *txtVerifier = nullptr;
    QLineEdit *txtDateVerification = nullptr;
    RichTextBox *txtPrevResult = nullptr;
    QPushButton *cmdPrintVersion = nullptr;
    QPushButton *cmdCloseVersion = nullptr;

    // The keys that press a command of the button bar, each with its button: a key acts only
    // while its button can be used (hidden does not matter).
    struct CommandKey
    {
        int key;
        QPushButton *button;
        void (frmResultEntry::*click)();
    };
    std::vector<CommandKey> commandKeys() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;

private:
    void buildUi();
    void buildStorage();
    void buildHeader();
    void buildButtons();
    void buildSpellCheckRun(QBoxLayout *row);
    void buildPanels();
    void watchChildren();

    // The opening, step after step; false when it stopped (the window is then closed).
    bool opening();
    void deriveStatus();
    bool searchRequest();
    void loadStoredResult();
    void loadPatient();
    void loadTechnologist();
    // Where the line is read: its section's own request table, else the view of every section.
    QString requestLinesTable() const;
    void loadDefaultRadiologist();
    void placePanels();
    void placeAdditionalReaders();
    void formatExamDate();
    // The command rules, the section and site variants, the classification and the site
    // changes at the end of the opening.
    void applyCommandRules();
    void applyCommandState(results::Command command, const results::ControlState &state);
    void applyFormVariants();
    void showArchiveDateNote();
    void loadClassification();
    void applySiteEnd();
    QString verifyAccessText() const;
    results::ResultSave readSave(const QString &actingUser) const;
    void afterSave();
    void proposeFileNumber();
    // The gate of every command that stores the result, before it asks anything (a password, a
    // finger, a reason): true, after telling the user why, when the command rules refuse the
    // command as the stored result and its line stand now (stored meanwhile: who saved it and
    // when). A failing read is told in the save's words. The save asks the same refusals again
    // in its transaction.
    bool refusedNow(results::Command command);
    // A save refused for the result as stored now (results::refusalMessage: who saved it and
    // when, and that the text stays), told after the entry is given back.
    void refuseSave(const procedures::StoredResult &now, bool meanwhile, const QString &why = {});
    // After a refusal: the reason panel closed (its confirmation asked again), the editor and the
    // buttons enabled, so the text can be selected and copied at once.
    void giveEntryBack();
    // A verification stored with its confirmed reason: the panel emptied for the next one.
    void reasonUsed();
    // Direct Print/Verify after its verifier was confirmed (again after the reason panel).
    void directPrintVerify();
    // A save's failure told to the user: a refusal in its own words, any other as a save that
    // was not saved (errors::reportSave: the statement and the driver's words to the log).
    void showSaveFailure(const std::exception &e);
    bool startDraft(results::Command command);
    bool examDateMissing();
    void askTechnologist();
    void cleanUpReaders();
    bool textUnchanged() const;
    QVariantList printCopyValues(const QString &actingUser) const;
    void verifyAsDepartmentAsks();
    Continuation verifyConfirmed(bool unconfirmed);
    void resumeVerification(bool unconfirmed);
    printing::ResultReportSettings reportSettings() const;
    void writeUserCopy(const QString &user, const QVariantList &values, const QString &auditText);
    void clearReason();
    void buildReasonPanel();
    void buildVersionPanels();
    void buildStaffList();
    void buildSupplies();
    void EnterGridCode(const QString &text, const QString &department);
    // The staff boxes' keys, focus and leaving; true when the key was the box's own and is done.
    bool staffKey(QObject *watched, int key);
    void staffFocusIn(QObject *watched);
    void staffFocusOut(QObject *watched);
    void showStaffList(const QString &title, const QString &procedure, const QString &text);
    void placeStaffList(QWidget *under, QPushButton *button);

    void Form_Unload();
    // A text its writer had not saved when his window was taken from him, offered back.
    void offerKeptText();
    // The fingerprint panel: its code box's keys, and a finger accepted for a code.
    bool fingerKey(QObject *watched, int key);
    void fingerAccepted(const QString &employee);
    void buildFingerPrintPanel();
    // Whether an employee identified by his finger may verify here (verifierRefusal gives none).
    bool mayVerifyByFinger(const QString &employee) const;
    // Why an employee may not verify here, as Verify holds its verifier: he lacks the right to
    // verify the department's results (or it is not in his verification list), or, where only
    // radiologists update results, he has no doctor record or the findings are another doctor's
    // and the department does not let him verify those. Nothing when he may.
    std::optional<QString> verifierRefusal(const QString &employee) const;
    // The reason panel's confirmation: the command it interrupted goes on as it would have.
    void continuePendingVerification();
    // The archive address request's first ten values for an action and mode.
    QStringList archiveAddressValues(const QString &action, const QString &mode) const;
    void Form_Resize();
    // True when the key was one of the window's own.
    bool Form_KeyDown(int key);
    void hover(QObject *watched);
    void closeFloatingPanels();
    void showVersionsCaption();

    results::CommandRuleInputs m_rules;
    // The command whose gate ran last: the save that follows is refused by its refusals.
    results::Command m_savingCommand = results::Command::Draft;
    std::unique_ptr<SuppliesGrid> m_suppliesGrid;
    QWidget *m_dragged = nullptr;
    bool m_unloaded = false;
    // The employee whose log-in opened the window, the text it opened with (trimmed), and
    // whether his unsaved text is kept.
    QString m_writer;
    QString m_openedText;
    bool m_keptUnsaved = false;
    std::unique_ptr<printing::ResultPrintBoxes> printBoxes;
    std::unique_ptr<security::FingerMatch> m_fingerMatch;
    std::unique_ptr<ui::LookedUpCodes> m_staffCodes;   // each staff name with the code its pick brings
    // The reason panel was confirmed for the verification under way.
    bool m_reasonConfirmed = false;
    // The command the reason panel interrupted, with its own arguments: its confirmation runs
    // it, so it charges and prints as the command uninterrupted does; Cancel drops it.
    std::function<void()> m_pendingVerification;
};
