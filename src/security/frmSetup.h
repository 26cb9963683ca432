#pragma once
#include "platform/ui/Windows.h"

#include <QDialog>
#include <array>
#include <utility>
#include <vector>

namespace core { struct DepartmentSetup; }

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimeEdit;
class QToolButton;

// "Settings": the department setup of each of the user's departments. A department button makes
// that department the program's current one (it stays so after the window closes) and shows its
// settings on six tabs; SAVE writes them, behind the administrator check when the department
// asks for one, and the new switches take effect at once. Shown modally; takes no arguments.
class frmSetup : public QDialog, public ui::Form
{
    Q_OBJECT
public:
    explicit frmSetup(QWidget *parent = nullptr);

    void Form_Load() override;

    // Index 0 is never used: the buttons keep the numbers 1 to 12 and 1 to 11 of their slots.
    static constexpr int DepartmentButtons = 12;
    static constexpr int ByModalityButtons = 11;

    QTabWidget *SSTab3 = nullptr;
    QLabel *Label30 = nullptr;
    std::array<QRadioButton *, DepartmentButtons + 1> optDepartment{};
    QTabWidget *SSTab1 = nullptr;
    QPushButton *Command1 = nullptr;
    QToolButton *imgSave = nullptr;
    QPushButton *Command2 = nullptr;
    QLabel *lblCaption = nullptr;

    // "General"
    QCheckBox *chkBGImage = nullptr;
    QCheckBox *chkLoginID = nullptr;
    QCheckBox *chkColorScheme = nullptr;
    QRadioButton *rbtnCashRate = nullptr;
    QRadioButton *rbtnOPDRate = nullptr;
    QRadioButton *rbtnSocRate = nullptr;
    std::array<QCheckBox *, 3> ChkCashBaseByPxType{};
    QCheckBox *chkBonzi = nullptr;
    QCheckBox *chkMerlin = nullptr;
    QCheckBox *chkDictation = nullptr;
    QLineEdit *txtFileNo = nullptr;
    QRadioButton *optPerSection = nullptr;
    QRadioButton *OptAll = nullptr;
    QLineEdit *txtPrefix = nullptr;
    QLineEdit *txtHMOFileNum = nullptr;
    QLineEdit *txtCashFileNum = nullptr;
    QLineEdit *txtVelmoraFileNum = nullptr;
    QCheckBox *chkFilNumbers = nullptr;
    QRadioButton *rbtnCompanyEnabled = nullptr;
    QRadioButton *rbtnCompanyDisabled = nullptr;
    QRadioButton *rbtnRateH = nullptr;
    QRadioButton *rbtnSocialized = nullptr;
    QRadioButton *optHmoRates = nullptr;
    QLineEdit *txtCompanyMarkup = nullptr;
    QLabel *Label29 = nullptr;
    QCheckBox *chkUnifiedSection = nullptr;
    QCheckBox *chkByDepartment = nullptr;
    QGroupBox *fraByDepartment = nullptr;
    std::array<QRadioButton *, ByModalityButtons + 1> optByDepartment{};

    // "Markups"
    QLineEdit *txtStatOperator = nullptr;
    QLineEdit *txtMarkupRate = nullptr;
    QCheckBox *chkExStat = nullptr;
    QLineEdit *txtOperator = nullptr;
    QLineEdit *txtMrkupRate = nullptr;
    QCheckBox *chkExPortable = nullptr;
    QLineEdit *txtMarkUpLimitOperator = nullptr;
    QLineEdit *txtMarkUpLimit = nullptr;
    QLineEdit *txtHolidayOperator = nullptr;
    QLineEdit *txtHoliday = nullptr;
    QCheckBox *chkExHoliday = nullptr;
    QLineEdit *txtEROperator = nullptr;
    QLineEdit *txtERPatient = nullptr;
    QCheckBox *chkExER = nullptr;
    QLineEdit *txtBRegHrsOperator = nullptr;
    QLineEdit *txtBRegHrsRate = nullptr;
    QCheckBox *chkExBeyond = nullptr;
    QTimeEdit *dtRegFrom = nullptr;
    QTimeEdit *dtRegTo = nullptr;
    QLabel *Label12 = nullptr;

    // "Requests"
    QRadioButton *optCancelStatusPending = nullptr;
    QRadioButton *optCancelStatusDraft = nullptr;
    QCheckBox *chkEROut = nullptr;
    QCheckBox *chkERIn = nullptr;
    QCheckBox *chkERCash = nullptr;
    QCheckBox *chkVelmoraOut = nullptr;
    QCheckBox *chkVelmoraIn = nullptr;
    QCheckBox *chkVelmoraCash = nullptr;
    QCheckBox *ChkSchedPerExam = nullptr;
    QCheckBox *chkAllowZeroOnHand = nullptr;
    QCheckBox *chkKioskPrintingQueue = nullptr;
    QCheckBox *chkFilmStockCard = nullptr;
    QCheckBox *chkFilm = nullptr;
    QCheckBox *chkAutoPrintForms = nullptr;
    QCheckBox *chkIPDRequestForm = nullptr;
    QCheckBox *chkCashRequestForm = nullptr;
    QCheckBox *chkOPDRequestForm = nullptr;
    QCheckBox *chkCompanyRates = nullptr;
    QCheckBox *chkAddNurseRequests = nullptr;
    QCheckBox *chkOutsideDoctors = nullptr;
    QCheckBox *chkSupplyNoPrice = nullptr;
    QCheckBox *chkWalkIn = nullptr;
    QCheckBox *chkClientForm = nullptr;
    QCheckBox *chkSuppliesZero = nullptr;
    QCheckBox *chkItemPF = nullptr;
    QCheckBox *chkItemReaderFee = nullptr;
    QCheckBox *chkCancelRequestBy = nullptr;
    QCheckBox *chkOPDRequesting = nullptr;
    QCheckBox *chkPrepaidRequests = nullptr;
    QCheckBox *ChkSeparateCSforRF = nullptr;

    // "Result"
    QCheckBox *chkReason = nullptr;
    QCheckBox *chkSignature = nullptr;
    QCheckBox *chkNarrative = nullptr;
    QCheckBox *chkResultDLL = nullptr;
    QCheckBox *chkResultsUpdateByRad = nullptr;
    QCheckBox *chkFormatted = nullptr;
    QCheckBox *chkSelectFormat = nullptr;
    QLineEdit *txtResultEdit = nullptr;
    QCheckBox *chkReasonEdit = nullptr;
    QCheckBox *chkThumbPrint = nullptr;
    QCheckBox *chkPassword = nullptr;
    QCheckBox *chkEditSameUser = nullptr;
    QCheckBox *chkDraftBySameUser = nullptr;

    // "PACS Settings"
    QCheckBox *chkEnablePACS = nullptr;
    QRadioButton *optTavemo = nullptr;
    QRadioButton *optSiemens = nullptr;
    QRadioButton *Option2 = nullptr;
    QTabWidget *SSTab2 = nullptr;
    QCheckBox *chkPACSLogin = nullptr;
    QCheckBox *chkAutoPacs = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    QWidget *buildGeneralTab();
    QWidget *buildMarkupsTab();
    QWidget *buildRequestsTab();
    QWidget *buildResultTab();
    QWidget *buildPacsTab();
    QWidget *buildReportsTab();
    void connectSignals();
    // A check box of the department settings: the column it shows and how, and the field of the
    // setup record it sets when saved (none for the ones only written).
    struct CheckColumn
    {
        QCheckBox *box;
        const char *column;
        int shown;   // security::Shown
        bool core::DepartmentSetup::*field;
    };
    // In the order the load sets them, which the check-box rules depend on.
    std::vector<CheckColumn> checkColumns() const;
    // The rate and operator boxes by column.
    std::vector<std::pair<QLineEdit *, const char *>> textColumns() const;

    void LoadSettings();
    void optDepartment_Click(int index);
    void SaveSetup();
    // The first refused box, named, with the focus put in it; nothing when all may be written.
    bool inputRefused();

    // The check-box rules, run on every change of state.
    void chkFilm_Changed(bool ticked);
    void chkFormat_Changed(QCheckBox *box, bool ticked);
    void chkVerify_Changed(QCheckBox *box, bool ticked);
    void chkUnifiedSection_Changed(bool ticked);
    void chkByDepartment_Changed(bool ticked);
};
