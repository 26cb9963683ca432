#pragma once
#include "requests/shared/WindowPricingHost.h"
#include "platform/ui/Windows.h"

#include <QDialog>
#include <memory>

class FlexChargeGrid;
class FlexGrid;
class FlexGridEditor;
class ChargeGridEditing;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
namespace pricing { class DatabasePorts; class PricingEngine; }
namespace Searchlet { class clsCodeSearch; }

// In-patient request entry: an admitted patient's examinations typed into the charge grid,
// priced by the window's pricing engine (in-patient variant) as they are typed. Opened empty
// by the main window, or by the ward queue and the scheduler, which write the properties first.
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
    void Init_DoctorsGrid() {}
    void GetDiagnosis() {}

    void InitExamGrid();
    void cmdClose_Click();
    void grdTable_EnterCell();
    void grdTable_LeaveCell();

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
    pricing::SupplyItem lastSupply() const override { return {}; }
    void setStockOnHand(const QString &) override {}
    void reloadExamSupplies(const QString &, const QString &, int) override {}
    void AddDefaultFilm() override {}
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
    QCheckBox *chkHoliday = nullptr;
    QCheckBox *chkStat = nullptr;
    QCheckBox *chkERPatient = nullptr;
    QCheckBox *chkPortable = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdSendPayment = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void connectSignals();
    void makeEngine();
    void Form_Unload();

    QString m_roomClassID;
    QString m_requestingNurse;
    bool m_nursingRequest = false;
    bool m_schedRequest = false;
    QString m_nursingRemarks;
    QString m_itemID;
    QString m_loadedRequestNum;
    bool m_loaded = false;
    bool m_firstActivation = false;

    std::unique_ptr<FlexChargeGrid> m_grid;
    std::unique_ptr<pricing::DatabasePorts> m_ports;
    std::unique_ptr<pricing::PricingEngine> m_engine;
    std::unique_ptr<ChargeGridEditing> m_editing;
};
