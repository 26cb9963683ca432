#pragma once
#include "requests/shared/SaveCommands.h"
#include "requests/shared/UnsavedLines.h"
#include "requests/shared/RequestPrinting.h"
#include "requests/shared/RequestWindowKeys.h"
#include "requests/shared/WindowPricingHost.h"
#include "platform/types/Money.h"
#include "platform/ui/Windows.h"

#include <QDialog>
#include <array>
#include <functional>
#include <memory>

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
class clsPDAF;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QVBoxLayout;
namespace payment { struct PaymentRequest; }
namespace db { class Recordset; }
namespace pricing { class DatabasePorts; class PricingEngine; }

// Out-patient request entry: the examinations of one visit (out-patient, emergency, HMO, company
// or walk-in) typed into the charge grid and priced by the window's pricing engine (out-patient
// variant). Four openers choose the visit first: the main window (an empty request), the ward
// queue and the scheduler (a request the window loads) and the cash list (an assessment's lines
// the opener writes into the grid). Each writes the properties, and the main window the header,
// before the set-up runs, at the showing or at the opener's own call of Form_Load.
class frmOutPatient : public QDialog, public ui::Form, public WindowPricingHost
{
    Q_OBJECT
public:
    explicit frmOutPatient(QWidget *parent = nullptr);
    ~frmOutPatient() override;

    // The properties the openers write; they only store, and the unload clears them.
    QString IdNum;             // the visit number
    QString HospNum;
    QString ItemID;            // the ward line to load
    QString BookingNum;        // the booking to load (its sequence number); empty: every open one
    QString Account;           // the company the visit is charged to
    QString CompanyClassID;
    QString RequestingNurse;
    QString NursingRemarks;
    bool CashRequest = false;
    bool NursingRequest = false;
    bool SchedRequest = false;

    // The set-up, once per opening: at the showing, or earlier when an opener calls it.
    void Form_Load() override;
    // The requesting doctor an opener read from a stored row: shown and kept for the save.
    void showDoctor(const QString &code, const QString &name);
    void InitForm(bool showFundMessage);
    void Form_Activate();
    void optDepartment_Click(int index);

    // The pricing operations other windows and the tests call, by their names.
    void InitSpecializedRates(const QString &idNum);
    void InitMarkUps(int row);
    void ClearMarkUps(int row);
    void ComputeAmountMarkup(int row);
    void ComputeHMarkUpLimit(int row);
    void ComputeBeyondRegHrsMarkUp(int row);
    void ComputeStatMarkUp(int row);
    void ComputeERPatientMarkUp(int row);
    void ComputeHolidayMarkUp(int row);
    void ComputePortable(int row);
    void EvaluatedblAmount();
    void EvaluateMarkUps();
    void GetMarkUps();
    void ValidateER();
    void ComputeTotal();
    void ComputeTotalWithFees();
    void ComputeTotalWithReaderFee();
    void ComputeTotalAndNetWithFees();
    bool Check_Code(const QString &code);
    bool ValidateDoctorFee(QString &criteria);
    bool ValidateReader(QString &criteria);
    bool ValidatePFDoctor(QString &criteria);
    void Init_DoctorsGrid();
    void GetDiagnosis();
    // Whether the visit belongs to the sponsor's programme.
    bool isVelmoraPatient(const QString &idNum);
    // The visit's business class, as the database tells it.
    static QString GetBusinessClass(const QString &idNum);
    // The company-fund check: Save and Save&Print by the fund's balance, the department options.
    void CheckFundBalance(bool showMessage);
    // The codes a generated file number gets in front: the HMO code, the sponsored code before it.
    QString fileNumberCodes();

    void InitExamGrid();
    void FormatLoadedLines();
    void InitSuppliesGrid();
    void LoadExamSupplies(const QString &examCode, const QString &revenueID, const QString &examRow);
    void RemoveExamSupplies(const QString &examRow);
    void LoadRequestSupplies();
    void SaveSupplies(const QString &slipNum, const QString &examCode, int examRow);
    void AddDefaultFilm() override;
    void FocusTransplantOnEnter(int keyAscii);

    void cmdClose_Click();
    // Save and Save&Print: the reason, the doctor, the administrator's log-in, the save; the
    // fund view of a fund visit after it, then the printing and the close.
    void cmdSave_Click();
    void cmdPrint_Click();
    // Writes the grid under a new charge-slip number (or the O.R. number) in one transaction;
    // false after a refusal, the window kept as it was.
    bool SaveOutPatientRequest(QString &slipNum, QString &readerFeeSlipNum, bool andPrint,
                               const QString &actingUser);
    // Whether no charge carries the number.
    bool CheckCSlip(const QString &number);
    // The new-format charge slip and the request form under the number.
    void PrintRequestForm(const QString &slipNum);
    // The new-format charge slip of the reader's fees, under their own number.
    void PrintReaderFeeSlip(const QString &readerFeeSlipNum);
    // At site KELDOS the cost-center slip and the site's request form; elsewhere nothing.
    void PrintRequest(const QString &slipNum);
    // The cost-center slip; the requesting nurse becomes her name, the account the visit's.
    void PrintChargeSlip(const QString &slipNum);
    // Shows Send for Payment for a visit whose company is not of class "P".
    void offerSendForPayment(const QString &idNum);
    void cmdSendPayment_Click();
    // The request as Send for Payment writes it.
    payment::PaymentRequest paymentRequest() const;
    void cmdAccount_Click();
    void ScheduleExam_Click();
    void cmdSupplies_Click();
    void cmdCDF_Click();
    void Label12_Click();
    void grdTable_EnterCell();
    void grdTable_LeaveCell();
    void grdTable_DblClick();
    void txtNetAmount_Change();

    // PricingHost, besides the controls WindowPricingHost serves.
    void setTotalBox(pricing::TotalBox box, const QString &text) override;
    void disableEntry() override;
    void closeWindow() override;
    void enterCell() override;
    QString loadedRequestNum() const override { return m_loadedRequestNum; }
    void setRoomClassID(const QString &) override {}
    bool nursingRequest() const override { return NursingRequest; }
    void setNursingRequest(bool nursing) override { NursingRequest = nursing; }
    bool cashRequest() const override { return CashRequest; }
    bool scheduledRequest() const override { return SchedRequest; }
    QString admissionNumber() const override;
    QString roomNumber() const override;
    void leaveCell() override;
    bool ValidateSupply(QString &criteria, const QString &location, int reportNotFound) override;
    pricing::SupplyItem lastSupply() const override;
    void setStockOnHand(const QString &text) override;
    void reloadExamSupplies(const QString &examCode, const QString &revenueID, int examLine) override;
    void showChargeCounter(const QString &text) override;

    pricing::PricingEngine &engine() { return *m_engine; }

    QLabel *lblRequestCaption = nullptr;
    QLineEdit *txtSname = nullptr;
    QLineEdit *txtFname = nullptr;
    QLineEdit *txtMname = nullptr;
    QLineEdit *txtOPDNo = nullptr;
    QLineEdit *txtRoomNo = nullptr;
    QLineEdit *txtHospNo = nullptr;
    QLineEdit *txtAgeSex = nullptr;
    QLineEdit *txtCivil = nullptr;
    QLineEdit *txtBirth = nullptr;
    std::array<QRadioButton *, 2> optSex{};   // 0 male, 1 female
    std::array<QRadioButton *, 6> optCivil{};
    QLineEdit *txtAge = nullptr;
    QLineEdit *txtGender = nullptr;
    QLineEdit *txtHouse = nullptr;
    QLineEdit *txtBarangay = nullptr;
    QLineEdit *txtTown = nullptr;
    QLineEdit *txtAddress = nullptr;
    QLineEdit *txtAccountName = nullptr;
    QLineEdit *txtPhilhealth = nullptr;
    QLineEdit *txtAccountNum = nullptr;
    QLineEdit *txtAccount = nullptr;
    QPushButton *cmdAccount = nullptr;
    QLabel *lblAccountName = nullptr;
    QLineEdit *txtDoctorID = nullptr;
    QLineEdit *txtDoctor = nullptr;
    QPushButton *cmdDoctor = nullptr;
    QGroupBox *frRad = nullptr;
    QLineEdit *txtRadTechID = nullptr;
    QLineEdit *txtRadTech = nullptr;
    QPushButton *cmdRadCode = nullptr;
    QFrame *pctDoctors = nullptr;
    QLabel *lblDoctors = nullptr;
    FlexGrid *grdDoctors = nullptr;
    QPushButton *Image7 = nullptr;
    QTextEdit *txtReason = nullptr;
    QTextEdit *txtBriefHistory = nullptr;
    QTextEdit *txtDiagnosis = nullptr;
    QTextEdit *txtPReason = nullptr;
    QComboBox *cmboTransplan = nullptr;
    QLabel *lblTransplant = nullptr;
    QFrame *frmAddInfo = nullptr;
    QLineEdit *txtMedia = nullptr;
    QLineEdit *txtCreatinine = nullptr;
    QLineEdit *txtEKG = nullptr;
    QLineEdit *txtOximeter = nullptr;
    QLineEdit *txtParticular = nullptr;
    QLineEdit *txtPrecaution = nullptr;
    QLineEdit *txtRelevant = nullptr;
    QPushButton *lblOpenAddInfo = nullptr;
    QPushButton *lblCloseAddInfo = nullptr;
    FlexGrid *grdTable = nullptr;
    FlexGridEditor *txtEntry = nullptr;
    QComboBox *cmbType = nullptr;
    QPushButton *cmdFilm = nullptr;
    QLineEdit *txtTotal = nullptr;
    QLabel *lblDiscountCaption = nullptr;    // "Discount:"
    QLineEdit *txtDiscount = nullptr;
    QLabel *lblNetAmountCaption = nullptr;   // "Net Amount:"
    QLineEdit *txtNetAmount = nullptr;
    QLabel *lblCSlip = nullptr;
    QLineEdit *txtCSlip = nullptr;
    QLabel *lblChargeCount = nullptr;
    QLabel *lblPatientClass = nullptr;
    QLabel *lblDiscount = nullptr;
    QCheckBox *chkStat = nullptr;
    QCheckBox *chkERPatient = nullptr;
    QCheckBox *chkPortable = nullptr;
    QCheckBox *chkHoliday = nullptr;
    QGroupBox *Frame10 = nullptr;
    QLineEdit *txtORNo = nullptr;
    QGroupBox *Frame9 = nullptr;
    QLineEdit *txtFileNumber = nullptr;
    QPushButton *cmdFileNum = nullptr;
    QPushButton *CmdNewFileNo = nullptr;
    QPushButton *cmdSaveFileNum = nullptr;
    QFrame *fraSupplies = nullptr;
    FlexGrid *grdSupplies = nullptr;
    QPushButton *cmdSupplies = nullptr;
    QFrame *fraEmail = nullptr;
    std::array<QLineEdit *, 3> txtEmailAdd{};
    QLineEdit *txtCPNum = nullptr;
    QLineEdit *txtEmailChargeSlip = nullptr;
    QPushButton *cmdOkEmailAdds = nullptr;
    QPushButton *cmdCancelOK = nullptr;
    QPushButton *cmdEmailDetails = nullptr;
    QFrame *frdepartment = nullptr;
    std::array<QRadioButton *, 12> optDepartment{};
    QGroupBox *Frame11 = nullptr;
    QCheckBox *chkPackage = nullptr;
    QComboBox *cboPackage = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdSendPayment = nullptr;
    QPushButton *cmdClose = nullptr;
    QPushButton *cmdCDF = nullptr;
    QPushButton *ScheduleExam = nullptr;
    QPushButton *Label12 = nullptr;

    // What the window holds about its opening, for the tests and the windows that read it.
    bool loaded() const { return m_loaded; }
    bool activated() const { return m_activated; }
    // The fund balance the last fund check read.
    Money fundBalance() const { return m_fundBalance; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;
    // Escape: leaving priced lines asks first.
    void reject() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void buildHeader(QVBoxLayout *layout);
    void buildExams(QVBoxLayout *layout);
    void buildPanels(QVBoxLayout *layout);
    void buildCommands(QVBoxLayout *layout);
    void connectSignals();
    void makeEngine();
    void makePanels();
    void resetControls();
    void Form_Unload();
    bool checkSetupRow();
    bool saveChecks(bool andPrint);
    // The visit an opener handed over, or "Enter a Valid Patient!" and false.
    bool visitHandedOver();
    printing::PrintedRequest printedRequest(const QString &number) const;
    printing::CostCenterSlip costCenterSlip(const QString &number);
    // What Save&Print prints, with the window's values taken now: the window closes before the
    // documents print, so a printing failure cannot leave a saved request on screen.
    std::function<void()> savedDocuments(const QString &slipNum, const QString &readerFeeSlipNum);
    std::function<void()> siteDocuments(const QString &slipNum);
    void showFundView();
    void loadWardLineReason();
    // False when the request was not found (the message said so) and the set-up ends.
    bool loadWardRequest();
    bool loadScheduledRequest();
    void loadBookedLines(const db::Recordset &bookings);
    void fillDepartmentOptions();

    QString m_loadedRequestNum;
    QString m_wardLineReason;
    bool m_loaded = false;
    bool m_activated = false;
    bool m_setupDisabledSave = false;
    Money m_fundBalance;

    std::unique_ptr<FlexChargeGrid> m_grid;
    std::unique_ptr<pricing::DatabasePorts> m_ports;
    std::unique_ptr<pricing::PricingEngine> m_engine;
    UnsavedLines m_leaving;
    requests::OneCommand m_commands{*this};
    std::unique_ptr<ChargeGridEditing> m_editing;
    std::unique_ptr<DoctorPanel> m_doctor;
    std::unique_ptr<RadTechList> m_radTech;
    std::unique_ptr<EmailPanel> m_email;
    std::unique_ptr<FileNumberFrame> m_fileNumber;
    std::unique_ptr<SupplyLookUp> m_supplyLookUp;
    std::unique_ptr<SuppliesGrid> m_supplies;
    std::unique_ptr<clsPDAF> m_fund;
    RequestWindowKeys m_keys;
};
