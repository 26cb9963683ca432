#pragma once
#include "requests/assessment/AssessmentEntry.h"
#include "requests/shared/SaveCommands.h"
#include "requests/shared/WindowPricingHost.h"
#include "platform/types/Money.h"
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>
#include <QVariant>
#include <array>
#include <memory>
#include <utility>
#include <vector>

class ChargeGridEditing;
class DoctorPanel;
class EmailPanel;
class FileNumberFrame;
class FlexChargeGrid;
class FlexGrid;
class FlexGridEditor;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class RadTechList;
class SupplyLookUp;
namespace pricing { class DatabasePorts; class PricingEngine; }

// "Assessment Entry": a paying patient's (walk-in, out-patient or in-patient) examinations,
// supplies and doctors' fees priced at the cash rates of his patient type and saved as one cash
// assessment for the cashier. One shared instance; the main window opens it modally, the walk-in
// registration and the paid-receipt window write its members first.
class frmAssess : public QDialog, public ui::Form, public WindowPricingHost
{
    Q_OBJECT
public:
    explicit frmAssess(QWidget *parent = nullptr);
    ~frmAssess() override;

    // Set by the walk-in registration: the next activation searches its patient once.
    bool SearchNow = false;
    // Written from outside; only stored.
    QString HospitalNumber;
    QString OrNumber;
    bool Paid = false;
    QString ItemID;
    // The surname a caller hands over for the next opening; the opening shows it and lets it go.
    QString SurnameHandedOver;
    // True from a Save that saved until the next Save starts.
    bool EntrySaved = false;

    void Form_Load() override;
    void Init_DoctorsGrid();
    void GetDiagnosis();
    void InitExamGrid();
    void ChangePatientType();
    assessment::PatientType patientType() const;

    // The pricing operations, by the names other windows call.
    void InitMarkUps(int row);
    void ClearMarkUps(int row);
    void ComputeAmountMarkup(int row);
    void ValidateTime();
    void ValidateHoliday();
    void EvaluateMarkUps();
    void GetMarkUps();
    void LoadMarkUpOptions();
    void ComputeHMarkUpLimit(int row);
    void ComputeBeyondRegHrsMarkUp(int row);
    void ComputeStatMarkUp(int row);
    void ComputeERPatientMarkUp(int row);
    void ComputeHolidayMarkUp(int row);
    void ComputePortable(int row);
    void ComputeTotal();
    void MoveToNextCell();
    // The Amounts and the readers' fees of every line into "Total Amount:".
    void ComputeTotalWithFees();
    // The reader's fee of an exam of the department for the patient now in the window.
    Money GetReaderFee(const QString &revenueID, const QString &itemID);
    bool ValidateReader(QString &criteria);
    // The room class of the patient in the window: refreshed when a patient is found and by
    // every total, emptied when the patient type changes.
    QString PatientRoomClass;

    // The save and its printing. SaveAssessment hands back the assessment number it took, the
    // lines naming `actingUser`.
    bool SaveAssessment(QString &assessNum, const QString &actingUser);
    void PrintRequestForm(const QString &assessNum);
    void PrintQuotation(const QString &assessNum);
    // The slips and cash request forms kept for the patient `idNum` and the logged-in user.
    void PrintPendingSlips(const QString &idNum);
    // The cashier's slip of an assessment, and at one site it and the consultation form. Nothing
    // offers them.
    void PrintAssessSlip(const QString &assessNum);
    void PrintConsultationForm(const QString &assessNum);
    std::vector<std::pair<QString, QVariant>> assessSlipParameters(const QString &assessNum) const;

    // Handlers.
    void cmdFind_Click();
    void txtSname_Change();
    void cmdDoctor_Click();
    void cmdRadCode_Click();
    void cmdEmailDetails_Click();
    void cmdOkEmailAdds_Click();
    void cmdCancelOK_Click();
    void txtEmailChargeSlip_LostFocus();
    void cmdFilm_Click();
    void Label12_Click();
    void optType_DblClick(assessment::PatientType type);
    void cmdSave_Click();
    void cmdPrint_Click();
    void cmdRequestQuotation_Click();
    void cmdClose_Click();
    void grdTable_EnterCell();
    void grdTable_LeaveCell();

    // PricingHost, besides the controls WindowPricingHost serves.
    void setTotalBox(pricing::TotalBox box, const QString &text) override;
    void disableEntry() override;
    void closeWindow() override;
    void enterCell() override;
    QString loadedRequestNum() const override { return {}; }
    void setRoomClassID(const QString &roomClass) override { m_roomClassID = roomClass; }
    bool nursingRequest() const override { return false; }
    void setNursingRequest(bool) override {}
    QString admissionNumber() const override;
    pricing::CashPatient cashPatientType() const override;
    QString roomNumber() const override { return {}; }
    void leaveCell() override;
    bool ValidateSupply(QString &criteria, const QString &location, int reportNotFound) override;
    pricing::SupplyItem lastSupply() const override;
    void setStockOnHand(const QString &text) override;
    void reloadExamSupplies(const QString &, const QString &, int) override {}
    void AddDefaultFilm() override;
    void showChargeCounter(const QString &) override {}

    pricing::PricingEngine &engine() { return *m_engine; }

    QFrame *Shape2 = nullptr;
    QLabel *Label6 = nullptr;
    QRadioButton *optWalkin = nullptr;
    QRadioButton *optReg = nullptr;
    QRadioButton *optConfined = nullptr;
    QLineEdit *txtSname = nullptr;
    QPushButton *cmdFind = nullptr;
    QLineEdit *txtFname = nullptr;
    QLineEdit *txtMname = nullptr;
    QLineEdit *txtIDNum = nullptr;
    QLineEdit *txtHospNum = nullptr;
    QLineEdit *txtAge = nullptr;
    std::array<QLabel *, 2> lblnote{};
    QGroupBox *fraExams = nullptr;
    FlexGrid *grdTable = nullptr;
    FlexGridEditor *txtEntry = nullptr;
    QComboBox *cmbType = nullptr;
    QPushButton *cmdFilm = nullptr;
    QLineEdit *txtGross = nullptr;
    QLineEdit *txtDoctorID = nullptr;
    QLineEdit *txtDoctor = nullptr;
    QPushButton *cmdDoctor = nullptr;
    QCheckBox *chkStat = nullptr;
    QCheckBox *chkERPatient = nullptr;
    QCheckBox *chkHoliday = nullptr;
    QCheckBox *chkPortable = nullptr;
    QGroupBox *fraFileNumber = nullptr;
    QLineEdit *txtFileNumber = nullptr;
    QPushButton *cmdFileNum = nullptr;
    QPushButton *cmdSaveFileNum = nullptr;
    QPushButton *CmdNewFileNo = nullptr;
    QGroupBox *fraDiagnosis = nullptr;
    QLineEdit *txtReason = nullptr;
    QLineEdit *txtSurgical = nullptr;
    QLineEdit *txtRemarks = nullptr;
    QGroupBox *frRad = nullptr;
    QLineEdit *txtRadTech = nullptr;
    QLineEdit *txtRadTechID = nullptr;
    QPushButton *cmdRadCode = nullptr;
    QFrame *pctDoctors = nullptr;
    QLabel *lblDoctors = nullptr;
    FlexGrid *grdDoctors = nullptr;
    QPushButton *Image7 = nullptr;
    QPushButton *cmdEmailDetails = nullptr;
    QFrame *fraEmail = nullptr;
    std::array<QLineEdit *, 3> txtEmailAdd{};
    QLineEdit *txtCPNum = nullptr;
    QLineEdit *txtEmailChargeSlip = nullptr;
    QPushButton *cmdOkEmailAdds = nullptr;
    QPushButton *cmdCancelOK = nullptr;
    QLabel *Label12 = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdRequestQuotation = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void buildUi();
    void connectSignals();
    void makeEngine();
    void makePanels();
    void fillPatient(const QString &idNum);
    void fillEmailAddresses();
    void readOptionCaptions();
    bool passChecks();
    // True when the grid holds no line, or the user abandons the lines typed for the patient
    // found before: a look-up never leaves them priced for another patient.
    bool linesGiveWay();
    void finishCommand();
    void reasonTest();

    QString m_roomClassID;
    QString m_chiefComplaint;
    QString m_admDiagnosis;
    bool m_loaded = false;
    // Set by each load: the showing's first activation gives the keyboard to the surname.
    bool m_firstActivation = false;
    bool m_closing = false;
    requests::OneCommand m_commands{*this};
    ui::BuiltState m_built;

    std::unique_ptr<FlexChargeGrid> m_grid;
    std::unique_ptr<pricing::DatabasePorts> m_ports;
    std::unique_ptr<pricing::PricingEngine> m_engine;
    std::unique_ptr<ChargeGridEditing> m_editing;
    std::unique_ptr<SupplyLookUp> m_supplyLookUp;
    std::unique_ptr<FileNumberFrame> m_fileNumber;
    std::unique_ptr<DoctorPanel> m_doctor;
    std::unique_ptr<RadTechList> m_radTech;
    std::unique_ptr<EmailPanel> m_email;
};
