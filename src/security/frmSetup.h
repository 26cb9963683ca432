#pragma once
#include "core/LoadedRecord.h"
#include "platform/ui/BuiltState.h"
#include "platform/ui/Windows.h"

#include <QDialog>
#include <array>
#include <utility>
#include <vector>

namespace core { struct DepartmentSetup; }

class FlexGrid;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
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

    // "Unit Accessibility / Registery": the user's own options, stored as they change.
    QTabWidget *SSTab4 = nullptr;
    QLabel *Label37 = nullptr;
    QRadioButton *Option3 = nullptr;
    QRadioButton *Option1 = nullptr;
    QCheckBox *chkPatientList = nullptr;
    QPushButton *chkAddRevenue = nullptr;
    QPushButton *cmdAddPicture = nullptr;
    QCheckBox *chkServer = nullptr;
    QCheckBox *chkDisAbleNotice = nullptr;
    QLineEdit *txtIdleTime = nullptr;
    QPushButton *cmdDeleteResult = nullptr;
    QCheckBox *chkLineBreak = nullptr;
    QCheckBox *chkResultDirectPrint = nullptr;
    QLineEdit *txtPrintCopies = nullptr;
    QLineEdit *txtTotalLineBreaks = nullptr;
    QCheckBox *chkAutoClose = nullptr;
    QCheckBox *chkPendingRequest = nullptr;
    QCheckBox *chkAllDateSearchRequest = nullptr;
    QCheckBox *chkExcludeTaggedSupply = nullptr;
    QCheckBox *chkEditProcPrice = nullptr;
    QCheckBox *chkRequestStatus = nullptr;
    QLineEdit *txtSender = nullptr;
    QLineEdit *txtDefaultSubject = nullptr;
    QPlainTextEdit *txtDefaultMessage = nullptr;
    QPushButton *cmdSMSEmailUpdate = nullptr;
    QFrame *pctPreview = nullptr;
    QLabel *imgPhoto = nullptr;
    QLabel *lblDoctors = nullptr;
    QToolButton *Image1 = nullptr;
    QToolButton *Image7 = nullptr;

    // "Others": the workstation's registration and the global feature settings.
    QCheckBox *chkResultEntry = nullptr;
    QCheckBox *chkCharging = nullptr;
    QCheckBox *chkPrevResults = nullptr;
    QPushButton *cmdRegister = nullptr;
    FlexGrid *grdFeatures = nullptr;
    QLineEdit *txtSet = nullptr;
    QPushButton *cmdSaveFeature = nullptr;

    // Stores the chosen picture as the main window's background; refused before any is chosen.
    void SavePhoto();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A check box with its caption (a doubled "&" shows as one) and tooltip.
    static QCheckBox *check(const char *caption, QWidget *parent, const char *tip = nullptr);
    void buildUi();
    QWidget *buildGeneralTab();
    QWidget *buildMarkupsTab();
    QWidget *buildRequestsTab();
    QWidget *buildResultTab();
    QWidget *buildPacsTab();
    QWidget *buildReportsTab();
    void connectSignals();
    QWidget *buildOptionsTab();
    QWidget *buildOthersTab();
    void connectOptionSignals();

    // A per-user option: its key, the value an absent key reads as (nullptr: not loaded), the
    // process-wide value it sets, whether a click stores it, and whether it is stored as
    // "True"/"False" rather than "1"/"0".
    struct OptionKey
    {
        QCheckBox *box;
        const char *section;
        const char *key;
        const char *absent;
        bool *flag;
        QString *text;
        bool stored;
        bool truthy = false;
    };
    std::vector<OptionKey> optionKeys() const;
    void LoadOptions();
    void option_Click(const OptionKey &option);
    // Enter in the print copies or line breaks box stores it; true when the key was taken.
    bool optionKeyPressed(QObject *watched, int key);
    void cmdSMSEmailUpdate_Click();
    void cmdDeleteResult_Click();
    void cmdAddPicture_Click();
    void cmdRegister_Click();
    void LoadFeatureGrid();
    void grdFeatures_Click();
    void cmdSaveFeature_Click();

    // A check box of the department settings: the column it shows and how.
    struct CheckColumn
    {
        QCheckBox *box;
        const char *column;
        int shown;   // security::Shown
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

    QString m_picturePath;   // the picture chosen last, until the window closes
    // The modality picked in this showing, which SAVE writes for; none until one is clicked.
    QString m_department;
    records::LoadedRecord m_loaded;     // the department's set-up row as the window shows it
    records::LoadedRecord m_features;   // the feature settings as the list shows them
    // The department pages as built, the start of every department shown.
    ui::BuiltState m_departmentBuilt;
    int m_featureRow = 0;    // the feature setting chosen in the grid; 0: none
    // Every opening starts from the controls as the constructor built them.
    ui::BuiltState m_built;
};
