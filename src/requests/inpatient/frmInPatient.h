#pragma once
#include "requests/shared/SaveCommands.h"
#include "requests/shared/UnsavedLines.h"
#include "requests/shared/WindowPricingHost.h"
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>
#include <array>
#include <memory>
#include <optional>

class FlexChargeGrid;
class FlexGrid;
class FlexGridEditor;
class ChargeGridEditing;
class DoctorPanel;
class EmailPanel;
class FileNumberFrame;
class RadTechList;
class SupplyLookUp;
class SuppliesGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QVBoxLayout;
class QLineEdit;
class QFrame;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QKeyEvent;
class QTextEdit;
namespace payment { struct PaymentRequest; }
namespace pricing { class DatabasePorts; class PricingEngine; }
namespace Searchlet { class clsCodeSearch; }
namespace Findora { struct InpatientRecord; }
namespace printing { struct PrintedRequest; }
namespace ui { class RecordPick; }

// In-patient request entry: an admitted patient's examinations typed into the charge grid,
// priced by the window's pricing engine (in-patient variant) as they are typed. Opened empty
// by the main window (the clerk finds the patient by surname), or by the ward queue and the
// scheduler, which write the properties first and fill the header after the load step; a ward
// request's lines come loaded and priced.
class frmInPatient : public QDialog, public ui::Form, public WindowPricingHost
{
    Q_OBJECT
public:
    explicit frmInPatient(QWidget *parent = nullptr);
    ~frmInPatient() override;

    // The properties the openers write; they only store.
    void setRoomClassID(const QString &roomClass) override { m_roomClassID = roomClass; }
    void setRequestingNurse(const QString &nurse) { m_requestingNurse = nurse; }
    void setNursingRequest(bool nursing) override { m_nursingRequest = nursing; }
    void setSchedRequest(bool scheduled) { m_schedRequest = scheduled; }
    void setNursingRemarks(const QString &remarks) { m_nursingRemarks = remarks; }
    void setIdNum(const QString &idNum);
    void setItemID(const QString &itemID) { m_itemID = itemID; }
    // The admission the window charges: its look-up, or an opener that found it, hands it over
    // once the header shows it. The save reads it, and the surname box takes no typing after.
    void pickPatient(const QString &admNo, const QString &hospNo);
    // The header as the admission's look-up shows it: names, numbers, room, birth date and age,
    // address, civil status and sex by their names, account and file number.
    void showAdmission(const Findora::InpatientRecord &patient);
    // The admission picked, or nothing.
    std::optional<QString> pickedAdmission() const;
    // The requesting doctor an opener read from a stored row: shown and kept for the save.
    void showDoctor(const QString &code, const QString &name);

    // The load step, once per opening: at the showing, or earlier when an opener calls it
    // before it fills the header.
    void Form_Load() override;

    // The pricing operations other windows call, by their names.
    void chkPortable_Click();
    bool ValidateExams(QString &criteria);
    void ComputeTotal();
    void ValidateStat();
    void ValidateER();
    void ValidateTime();
    void InitMarkUps(int row);
    void ClearMarkUps(int row);
    void ComputeAmountMarkup(int row);
    void ValidateHoliday();
    void EvaluateMarkUps();
    void GetMarkUps();
    void ComputeHMarkUpLimit(int row);
    void ComputeBeyondRegHrsMarkUp(int row);
    void ComputeStatMarkUp(int row);
    void ComputeERPatientMarkUp(int row);
    void ComputeHolidayMarkUp(int row);
    void ComputePortable(int row);
    bool Check_Code(const QString &code);
    void Init_DoctorsGrid();
    void GetDiagnosis();

    void InitExamGrid();
    void Form_Activate();
    void cmdClose_Click();
    void grdTable_EnterCell();
    void grdTable_LeaveCell();
    void grdTable_DblClick();
    // The patient look-up by surname (the box's Validate, and Enter in it).
    void txtSname_Validate();
    void txtAdmNo_Validate();
    void ScheduleExam_Click();
    void Label12_Click();
    void cmdCDF_Click();
    void cmdFilm_Click();
    void cmdDoctor_Click();
    void cmdRadCode_Click();
    void cmdEmailDetails_Click();
    void cmdFileNum_Click();
    void CmdNewFileNo_Click();
    void cmdSaveFileNum_Click();
    void AskNewFileNumber();
    void cmdSupplies_Click();
    void cmdSave_Click();
    void cmdPrint_Click();
    // Prints the request form and the charge slip of a saved request under its number.
    void PrintRequestForm(const QString &chargeSlip);
    // The cost-center charge slip of a saved request; nothing in this window calls it.
    void PrintChargeSlip(const QString &chargeSlip);
    void cmdSendPayment_Click();
    // For the ward queue's opening: "Send for Payment" is offered while the department sends ward
    // requests for payment, unless the admission is an HMO patient of class "P".
    void offerSendForPayment(const QString &idNum);

    // The exams' standard supplies (the supplies grid works unseen in this window).
    void InitSuppliesGrid();
    void LoadExamSupplies(const QString &examCode, const QString &revenueID, const QString &examRow);
    void RemoveExamSupplies(const QString &examRow);
    void LoadRequestSupplies();
    // Posts the supplies of the exam on charge-grid row `examRow`; inside the save's transaction.
    void SaveSupplies(const QString &slipNum, const QString &examCode, int examRow);

    // PricingHost, besides the controls WindowPricingHost serves.
    void setTotalBox(pricing::TotalBox box, const QString &text) override;
    void disableEntry() override;
    void closeWindow() override;
    void enterCell() override;
    QString loadedRequestNum() const override { return m_loadedRequestNum; }
    bool nursingRequest() const override { return m_nursingRequest; }
    QString admissionNumber() const override;
    QString roomNumber() const override;
    void leaveCell() override;
    bool ValidateSupply(QString &criteria, const QString &location, int reportNotFound) override;
    pricing::SupplyItem lastSupply() const override;
    void setStockOnHand(const QString &text) override;
    void reloadExamSupplies(const QString &examCode, const QString &revenueID, int examLine) override;
    void AddDefaultFilm() override;
    void showChargeCounter(const QString &) override {}

    pricing::PricingEngine &engine() { return *m_engine; }

    QLabel *Label6 = nullptr;
    QLineEdit *txtSname = nullptr;
    QLineEdit *txtFname = nullptr;
    QLineEdit *txtMname = nullptr;
    QLineEdit *txtHospNo = nullptr;
    QLineEdit *txtAdmNo = nullptr;
    QLineEdit *txtAdmDate = nullptr;
    QLineEdit *txtRoomNo = nullptr;
    QLineEdit *txtDoctorID = nullptr;
    QLineEdit *txtDoctor = nullptr;
    QLineEdit *txtAge = nullptr;
    QLineEdit *txtBirth = nullptr;
    QLineEdit *txtAccountName = nullptr;
    QLineEdit *txtPhilhealth = nullptr;
    QLineEdit *txtCivil = nullptr;
    QLineEdit *txtGender = nullptr;
    QLineEdit *txtHouse = nullptr;
    QLineEdit *txtBarangay = nullptr;
    QLineEdit *txtTown = nullptr;
    QRadioButton *optCivil[6] = {};
    QRadioButton *optSex[2] = {};
    QPushButton *cmdDoctor = nullptr;
    QLabel *lblItemID = nullptr;
    QLabel *lblExecPackage = nullptr;
    FlexGrid *grdTable = nullptr;
    FlexGridEditor *txtEntry = nullptr;
    QComboBox *cmbType = nullptr;
    QPushButton *cmdFilm = nullptr;
    QLineEdit *txtTotal = nullptr;
    QLineEdit *txtCSlip = nullptr;
    QTextEdit *txtDiagnosis = nullptr;
    QTextEdit *txtReason = nullptr;
    QTextEdit *txtBriefKo = nullptr;
    QTextEdit *txtPReason = nullptr;
    QComboBox *cmboTransplan = nullptr;
    QLabel *lblTransplant = nullptr;
    // The additional information, opened by lblOpenAddInfo (which nothing shows).
    QFrame *frmAddInfo = nullptr;
    QLineEdit *txtMedia = nullptr;
    QLineEdit *txtCreatinine = nullptr;
    QLineEdit *txtEKG = nullptr;
    QLineEdit *txtOximeter = nullptr;
    QLineEdit *txtParticular = nullptr;
    QLineEdit *txtRelevant = nullptr;
    QLineEdit *txtPrecaution = nullptr;
    QPushButton *lblOpenAddInfo = nullptr;
    QPushButton *lblCloseAddInfo = nullptr;
    QGroupBox *fraFileNumber = nullptr;
    QLineEdit *txtFileNumber = nullptr;
    QPushButton *cmdFileNum = nullptr;
    QPushButton *CmdNewFileNo = nullptr;
    QPushButton *cmdSaveFileNum = nullptr;
    QLabel *lblRadTech = nullptr;
    QLineEdit *txtRadTech = nullptr;
    QLineEdit *txtRadTechID = nullptr;
    QPushButton *cmdRadCode = nullptr;
    QFrame *pctDoctors = nullptr;
    QLabel *lblDoctors = nullptr;
    FlexGrid *grdDoctors = nullptr;
    QPushButton *Image7 = nullptr;
    QFrame *fraEmail = nullptr;
    std::array<QLineEdit *, 3> txtEmailAdd{};
    QLineEdit *txtCPNum = nullptr;
    QLineEdit *txtEmailChargeSlip = nullptr;
    QPushButton *cmdOkEmailAdds = nullptr;
    QPushButton *cmdCancelOK = nullptr;
    QFrame *fraSupplies = nullptr;
    FlexGrid *grdSupplies = nullptr;
    QPushButton *Label12 = nullptr;
    QCheckBox *chkHoliday = nullptr;
    QCheckBox *chkStat = nullptr;
    QCheckBox *chkERPatient = nullptr;
    QCheckBox *chkPortable = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdSendPayment = nullptr;
    QPushButton *cmdClose = nullptr;
    QPushButton *cmdEmailDetails = nullptr;
    QPushButton *ScheduleExam = nullptr;
    QPushButton *cmdSupplies = nullptr;
    QPushButton *cmdCDF = nullptr;

    // What the window holds about its request, for the tests and the windows that read it.
    bool loaded() const { return m_loaded; }
    bool firstActivation() const { return m_firstActivation; }
    QString accountText() const { return m_accountText; }
    QString wardLineReason() const { return m_wardLineReason; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;
    // Escape: leaving priced lines asks first.
    void reject() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // True once the request is written; `chargeSlip` then holds its number.
    bool SaveInPatientRequest(QString &chargeSlip, bool andPrint, const QString &actingUser);
    bool IsChargeSlipAvailable(const QString &number);
    // True once the assessment is written; `assessmentNum` then holds its number.
    // The request as Send for Payment writes it.
    payment::PaymentRequest paymentRequest() const;
    // The reason test of both save commands; Save also disables the grid on a refusal.
    bool reasonGiven(bool disableGrid);
    bool doctorNamed();
    printing::PrintedRequest printedRequest(const QString &number) const;
    void closeAndPrint(const QString &number);
    void buildUi();
    void connectSignals();
    void resetControls();
    void buildHeader(QVBoxLayout *layout);
    void buildPanels(QVBoxLayout *layout);
    void makeEngine();
    void Form_Unload();
    void loadWardRequest();
    void loadScheduledRequest();
    void lookUpPatient();
    // The record's admission, or "Enter a Valid Patient!" and false.
    bool patientPicked();
    // False when the account is closed and the window closed.
    bool showPatient(const Findora::InpatientRecord &patient);
    void addKeyRules();
    void makePanels();
    bool typeKey(int key);
    bool panelKey(QObject *watched, const QKeyEvent &key);

    QString m_roomClassID;
    QString m_requestingNurse;
    bool m_nursingRequest = false;
    bool m_schedRequest = false;
    QString m_nursingRemarks;
    QString m_itemID;
    QString m_loadedRequestNum;
    QString m_wardLineReason;
    QString m_idNum;           // the admission number handed to this opening
    QString m_accountText;
    bool m_loaded = false;
    ui::BuiltState m_built;
    UnsavedLines m_leaving;
    requests::OneCommand m_commands{*this};
    bool m_firstActivation = false;

    std::unique_ptr<FlexChargeGrid> m_grid;
    std::unique_ptr<pricing::DatabasePorts> m_ports;
    std::unique_ptr<pricing::PricingEngine> m_engine;
    std::unique_ptr<ChargeGridEditing> m_editing;
    std::unique_ptr<ui::RecordPick> m_patient;   // the admission number looked up
    QString m_pickedHospNo;                      // its hospital number, while picked
    std::unique_ptr<DoctorPanel> m_doctor;
    std::unique_ptr<RadTechList> m_radTech;
    std::unique_ptr<EmailPanel> m_email;
    std::unique_ptr<FileNumberFrame> m_fileNumber;
    std::unique_ptr<SupplyLookUp> m_supplyLookUp;
    std::unique_ptr<SuppliesGrid> m_supplies;
};
