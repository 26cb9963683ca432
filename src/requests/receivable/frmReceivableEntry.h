#pragma once
#include "requests/shared/SaveCommands.h"
#include "requests/shared/UnsavedLines.h"
#include "requests/shared/WindowPricingHost.h"
#include "platform/ui/Windows.h"

#include <QDialog>
#include <memory>
#include <optional>

class ChargeGridEditing;
class DoctorPanel;
class FlexChargeGrid;
class SupplyLookUp;
class FlexGrid;
class FlexGridEditor;
class FileNumberFrame;
class SuppliesGrid;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace pricing { class DatabasePorts; class PricingEngine; }

// Charge-account request entry ("Receivable Request Entry"): the examinations of a patient whose
// stay is billed to an account, priced by the window's pricing engine (charge-account variant).
// The billed-patient list fills the header, Account and CompanyClassID, then shows it modally;
// a caller with a ward request sets IdNum and NursingRequest first and gets its lines loaded.
class frmReceivableEntry : public QDialog, public ui::Form, public WindowPricingHost
{
    Q_OBJECT
public:
    explicit frmReceivableEntry(QWidget *parent = nullptr);
    ~frmReceivableEntry() override;

    // The members the openers write.
    void setAccount(const QString &account) { m_account = account; }
    void setCompanyClassID(const QString &classID) { m_companyClassID = classID; }
    void setCashRequest(bool cash) { m_cashRequest = cash; }
    void setNursingRequest(bool nursing) override { m_nursingRequest = nursing; }
    void setRequestingNurse(const QString &nurse) { m_requestingNurse = nurse; }
    void setNursingRemarks(const QString &remarks) { m_nursingRemarks = remarks; }
    void setIdNum(const QString &idNum) { m_idNum = idNum; }

    QString Account() const { return m_account; }
    QString CompanyClassID() const { return m_companyClassID; }
    QString IdNum() const { return m_idNum; }
    QString RoomClass() const { return m_roomClass; }
    QString WardRequestNum() const { return m_wardRequestNum; }
    QString RequestingNurse() const { return m_requestingNurse; }
    bool WindowActivated() const { return m_windowActivated; }
    bool WindowSaved() const { return m_commands.saved(); }

    void Form_Load() override;
    void Form_Activate();
    void cmdClose_Click();
    void LoadPatientInfo();
    void RefreshPendingNotice();
    void InitExamGrid();
    void grdTable_EnterCell();
    void grdTable_LeaveCell();
    void cmdDoctor_Click();
    void cmdFilm_Click();
    // Sends the reason and the surgical history as the stay's brief history.
    void GetDiagnosis();
    void cmdSave_Click();
    void cmdPrint_Click();
    // The charge slip and (with SetupOPDRequestForm) the request form of a saved request.
    void PrintRequestForm(const QString &reference);
    // The cost-center charge slip, and at site KELDOS the slip and the consultation form, of a
    // saved request; nothing in this window calls them.
    void PrintChargeSlip(const QString &reference);
    void PrintConsultationForm(const QString &reference);
    void InitSuppliesGrid();
    void NormalizeLoadedRequestRows();
    void LoadRequestSupplies();
    // The standard supplies of the exam on charge-grid row `examRow`, collected unseen.
    void LoadExamSupplies(const QString &examCode, const QString &revenueID, const QString &examRow);
    void RemoveExamSupplies(const QString &examRow);
    int SupplyRowCount() const;
    // Posts the supplies of the exam on charge-grid row `examRow`; inside the save's transaction.
    void SaveSupplies(const QString &slipNum, const QString &examCode, int examRow);
    // True while no charge stands under the slip number.
    bool CheckCSlip(const QString &number);
    bool isVelmoraPatient(const QString &admissionNumber);

    // The pricing operations, by their names.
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
    void EvaluateMarkUps();
    void GetMarkUps();
    void ValidateER();
    void ValidateStat();
    void ComputeTotal();

    // PricingHost, besides the controls WindowPricingHost serves.
    void setTotalBox(pricing::TotalBox box, const QString &text) override;
    void disableEntry() override;
    void closeWindow() override;
    void enterCell() override;
    QString loadedRequestNum() const override { return m_wardRequestNum; }
    void setRoomClassID(const QString &roomClass) override { m_roomClass = roomClass; }
    bool nursingRequest() const override { return m_nursingRequest; }
    QString admissionNumber() const override;
    QString roomNumber() const override;
    QString roomClassID() const override { return m_roomClass; }
    QString visitNumber() const override;
    void leaveCell() override;
    bool ValidateSupply(QString &criteria, const QString &location, int reportNotFound) override;
    pricing::SupplyItem lastSupply() const override;
    void setStockOnHand(const QString &text) override;
    void reloadExamSupplies(const QString &examCode, const QString &revenueID, int examLine) override;
    void AddDefaultFilm() override {}
    void showChargeCounter(const QString &) override {}

    pricing::PricingEngine &engine() { return *m_engine; }

    QFrame *Shape1 = nullptr;
    QFrame *Shape2 = nullptr;
    QLabel *lblRequestCaption = nullptr;
    QLineEdit *txtSname = nullptr;
    QLineEdit *txtFname = nullptr;
    QLineEdit *txtMname = nullptr;
    QRadioButton *optSex[2] = {};
    QLineEdit *txtHospNo = nullptr;
    QLineEdit *txtOPDNo = nullptr;
    QLineEdit *txtRoomNo = nullptr;
    QLineEdit *txtAdmNo = nullptr;      // a hidden copy of the admission number
    QRadioButton *optCivil[6] = {};
    QLineEdit *txtBirth = nullptr;
    QLineEdit *txtAge = nullptr;
    QLineEdit *txtHouse = nullptr;
    QLineEdit *txtBarangay = nullptr;
    QLineEdit *txtTown = nullptr;
    QCheckBox *chkHoliday = nullptr;
    QCheckBox *chkStat = nullptr;
    QCheckBox *chkPortable = nullptr;
    QCheckBox *chkERPatient = nullptr;
    QGroupBox *Frame5 = nullptr;        // the clinical texts
    QLineEdit *txtSurgical = nullptr;
    QLineEdit *txtReason = nullptr;
    QLineEdit *txtDiagnosis = nullptr;
    QGroupBox *Frame2 = nullptr;        // "Examinations"
    FlexGrid *grdTable = nullptr;
    FlexGridEditor *txtEntry = nullptr;
    QLineEdit *txtTotal = nullptr;
    QLineEdit *txtDoctorID = nullptr;
    QLineEdit *txtDoctor = nullptr;
    QPushButton *cmdDoctor = nullptr;
    QPushButton *cmdFilm = nullptr;
    QLabel *lblORNo = nullptr;
    QLineEdit *txtORNo = nullptr;
    QLabel *lblChargeType = nullptr;
    QLabel *lblFileNumber = nullptr;    // lblLabel(5)
    QLineEdit *txtFileNumber = nullptr;
    QPushButton *cmdFileNum = nullptr;
    QPushButton *CmdNewFileNo = nullptr;
    QPushButton *cmdSaveFileNum = nullptr;
    QGroupBox *fraSupplies = nullptr;
    FlexGrid *grdSupplies = nullptr;
    QGroupBox *frmAddInfo = nullptr;
    QLineEdit *txtMedia = nullptr;
    QLineEdit *txtCreatinine = nullptr;
    QLineEdit *txtEKG = nullptr;
    QLineEdit *txtOximeter = nullptr;
    QLineEdit *txtParticular = nullptr;
    QLineEdit *txtPrecaution = nullptr;
    QLineEdit *txtRelevant = nullptr;
    QPushButton *lblCloseAddInfo = nullptr;
    QPushButton *lblOpenAddInfo = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;
    // Escape: leaving priced lines asks first.
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void buildHeader(class QVBoxLayout &layout);
    void buildExaminations(class QVBoxLayout &layout);
    void buildPanels(class QVBoxLayout &layout);
    void connectSignals();
    void makeEngine();
    void loadWardRequest();
    void resetControls();
    void Form_Unload();
    void txtSurgical_LostFocus();
    void txtSurgical_KeyPress();
    // Save and Save/Print: the checks, the save, then the printing and the close.
    void saveAndClose(bool andPrint);
    bool reasonGiven();
    bool doctorVerified();
    // True once the request is written; `reference` then holds its O.R. or charge-slip number.
    bool SaveReceivableRequest(QString &reference, bool andPrint, const QString &actingUser);
    // The request forms of a saved request, per section slip under unified sections.
    void printSaved(const QString &reference, const QString &opdNo, const QString &hospNo);

    QString m_account;
    QString m_companyClassID;
    bool m_cashRequest = false;
    bool m_nursingRequest = false;
    QString m_requestingNurse;
    QString m_nursingRemarks;
    QString m_idNum;
    bool m_windowActivated = false;
    QString m_roomClass;
    QString m_wardRequestNum;
    bool m_loaded = false;
    // The save's reason test closed the grid: typing a reason opens it again.
    bool m_gridClosedForReason = false;
    // The admission number the patient look-up last ran for; the look-up runs again only for
    // another one.
    std::optional<QString> m_lookedUp;

    std::unique_ptr<FlexChargeGrid> m_grid;
    std::unique_ptr<pricing::DatabasePorts> m_ports;
    std::unique_ptr<pricing::PricingEngine> m_engine;
    UnsavedLines m_leaving;
    requests::OneCommand m_commands{*this};
    std::unique_ptr<ChargeGridEditing> m_editing;
    std::unique_ptr<SupplyLookUp> m_supplyLookUp;
    std::unique_ptr<DoctorPanel> m_doctor;
    std::unique_ptr<FileNumberFrame> m_fileNumber;
    std::unique_ptr<SuppliesGrid> m_supplies;
};
