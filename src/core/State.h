#pragma once
#include "platform/components/clsCurrentUser.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <memory>

namespace db { class Connection; }
namespace report { class Report; }

// The program's process-wide values, under the names the whole program uses, grouped by the part
// of the program that fills them. Here they hold only their values before anything is loaded;
// the start-up, log-in, department switch and the windows fill them.
namespace core {

// The logged-in user's session: the session component's object, made at start-up and again at
// every log-off (see clsCurrentUser).
using SessionUser = clsCurrentUser;

struct Session
{
    SessionUser CurrentUser;
    bool CreatingCurrentUser = false;   // true only while the start-up makes the session object
    QString UserEmployeeCode;
    QString AdminEmployeeCode;     // the administrator who last passed the administrator check
    QString LoginEmployeeCode;
    qint64 LoginSequence = 0;      // this session's own log-in row, 0 before the log-in wrote one
    // The doctor record linked to the logged-in employee; empty when there is none.
    QString UserDoctorID;
    QString UserDoctorName;
    QString UserDoctorEmployeeID;
    QString UserDoctorEmployeeName;
    bool UserIsRadiologist = false;
    // Per-user preferences read at user set-up.
    bool SearchAllDate = false;
    bool AutoLoadPendingRequest = false;
    QString AutoClosePacs;
    bool SearchByExam = false;
};

// The hospital information row, read once at start-up.
struct Hospital
{
    QString SiteCode;
    QString HospitalName;
    QString HospitalAddress;
    QString HospitalExtraLine;
    QString AllowWalkInEntry;
    bool PrintChargeSlipCashOnRequest = false;
    QString IdleLockMinutes = QStringLiteral("0");
    QString PDAFEnabled = QStringLiteral("False");
    QString CodeSearchMtsServer;
    bool InventoryLinkEnabled = false;
    bool ComputeDiscountEnabled = false;
};

// The user's departments (slots 1 to 20; slot 0 is never used) and the current one.
struct Department
{
    static constexpr int Slots = 20;
    using SlotTexts = std::array<QString, Slots + 1>;

    QString CurrentRevenueID;
    QString CurrentRevenueID2;
    QString CurrentDepartmentGtype;
    QString CurrentDepartmentForm;
    QString CurrentSectionName;
    QString CurrentRefNumSuffix;
    QString CurrentRequestTableName;
    QString CurrentResultTableName;
    QString CurrentHistoryTableName;
    qint16 DeptIndex = 0;
    bool FilterDepartmentsByUser = false;

    SlotTexts UserRevenueIDs;
    SlotTexts UserRevenueIDs2;
    SlotTexts UserDepartmentForms;
    SlotTexts UserDepartmentGtypes;
    SlotTexts UserSectionNames;
    SlotTexts UserRefNumSuffixes;
    SlotTexts UserRequestTableNames;
    SlotTexts UserResultTableNames;
    SlotTexts UserHistoryTableNames;

    QString DefaultRadiologistCode;
    QString DefaultRadiologistName;
    // The cash basis ("2" without a setup row) and STAT mark-up of the department that the exam
    // validation asked about last; the cash assessment prices from them.
    QString RevenueCashBasis;
    QString RevenueMarkup;

    bool operator==(const Department &) const = default;
};

// The department setup record of the department loaded last.
struct DepartmentSetup
{
    bool SetupPacs = false;
    QString SetupCompany;
    bool SetupBonzi = false;
    bool SetupMerlin = false;
    bool SetupDictation = false;
    bool SetupResultUpdateOnlyByRadiologist = false;
    bool SetupVerifyByFingerPrint = false;
    bool SetupResultDLL = false;
    bool SetupResultFormatted = false;
    bool SetupExStat = false;
    bool SetupExPortable = false;
    bool SetupExBeyond = false;
    bool SetupExER = false;
    bool SetupExHoliday = false;
    bool SetupImagingReason = false;
    bool SetupAddNurseRequests = false;
    bool SetupCompanyRates = false;
    bool SetupOPDRequestForm = false;
    bool SetupCashRequestForm = false;
    bool SetupAdmRequestForm = false;
    bool SetupUnifiedSections = false;
    bool SetupAutoPrintForms = false;
    bool SetupMultipleFormat = false;
    bool SetupFilm = false;
    bool SetupFilmStockCard = false;
    bool SetupVelmoraIn = false;
    bool SetupVelmoraOut = false;
    bool SetupVelmoraCash = false;
    bool SetupERIn = false;
    bool SetupEROut = false;
    bool SetupERCash = false;
    bool SetupOutsideDoctors = false;
    bool SetupSupplyNoPrice = false;
    QString SetupHMOFileNum;
    QString SetupCashFileNum;
    bool SetupColorScheme = false;
    bool SetupWalkIn = false;
    QString SetupVelmoraFileNum;
    bool SetupClientForm = false;
    bool SetupLoginID = false;
    qint16 SetupResultEdit = 0;
    bool SetupBGImage = false;
    bool SetupItemPF = false;
    bool SetupItemReader = false;
    bool SetupReasonEdit = false;
    bool SetupVerifyByPassword = false;
    bool SetupEditResultSameUser = false;
    bool SetupCancelRequestBy = false;
    QString SetupCancelRequestByStatus;
    bool SetupEvaluCashBaseWalkIn = false;
    bool SetupEvaluCashBaseOPD = false;
    bool SetupEvaluCashBaseIPD = false;
    QString SetupPacsProvider;
    bool SetupSeparateRFCS = false;
    bool SetupSchedPerExam = false;
    bool SetupAllowZeroOnHand = false;
    bool SetupAllowICURate = false;
    bool SetupAllowERRate = false;
    bool OptionEnableRadioPF = false;
    bool SetupJustLoaded = false;

    bool operator==(const DepartmentSetup &) const = default;
};

// The global feature settings, read once at start-up by setting number.
struct FeatureSettings
{
    bool RisEmailResults = false;            // 2
    bool RisUseFileNumber = false;           // 3
    bool RisEmailRequestDetails = false;     // 4
    bool RisManualPosting = false;           // 6
    bool RisPEMEPatients = false;            // 7
    bool RisDraftHistory = false;            // 9
    bool RisSetting10 = false;               // 10
    QString RisSetting10Value;
    bool RisCheckRevenueCode = false;        // 11
    bool RisRequireRequestReason = false;    // 12
    bool RisSetting13 = false;               // 13
    bool RisChargeSlipPerRevenue = false;    // 14
    QString RisEmailFooter;                  // 17
    QString RisEmailSender;                  // 18
    bool RisRequireExamDate = false;         // 20
    bool RisEmailChargeRequired = false;     // 21
    bool RisResultOngoing = false;           // 22
    bool RisPrintPatientPhoto = false;       // 23
    bool RisSetting24 = false;               // 24
    bool RisImageStatus = false;             // 25
    bool RisFilmPanel = false;               // 26
    bool RisBlockPersonalAccount = false;    // 27
    bool RisSellingPriceIn = false;          // 28
    bool RisPhysicianSignature = false;      // 29
    bool RisTechSignature = false;           // 30
    bool RisPackageModule = false;           // 31
    bool RisPrepaidModule = false;           // 32
    bool RisCurrentRegistration = false;     // 34
    bool RisSendForPayment = false;          // 35
    bool RisResultEntryComponent = false;    // 36
    bool RisVerifyRights = false;            // 37
    qint16 RisResultPrintMode = 0;           // 38
    bool RisInventoryMenu = false;           // 42
    bool RisSpellCheck = false;              // 43
    bool RisInsertTable = false;             // 44
    bool RisInsertImage = false;             // 45
    bool RisOngoingExamStatus = false;       // 46
    bool RisMSSClassification = false;       // 47
    bool RisRadiologistIsUser = false;       // 48
    QString RisExamClearanceCheck;           // 49
    QString RisUseNurseRequestAmount;        // 50
    QString RisSetting51;                    // 51
};

// What this workstation may do, by its Windows user name.
struct WorkstationAccess
{
    QString WorkstationName;
    bool WorkstationResultEntry = false;
    bool WorkstationCharging = false;
    bool WorkstationPrevResults = false;
};

// The logged-in user's rights that windows other than the main window test.
struct Rights
{
    bool RightVerifyResult = false;      // 6
    bool RightPreviousResults = false;   // 36
    bool RightPrintWorklist = false;     // 38
    bool RightPrintResult = false;       // 39
    bool RightEmailResults = false;      // 41
    bool RightPrintRequestForm = false;  // 44
    bool RightInventory = false;         // 46
    bool RightSpellDictionary = false;   // 50
    bool RightRequestEntry = false;      // 1
    QString UserRadioSectionID;
};

// Small values one window or shared procedure hands to the next.
struct HandOver
{
    QString ChargeSlipNo;
    QString XRSlipNum;
    QString CTSlipNum;
    QString ULSlipNum;
    QString MRISlipNum;
    QString MammoSlipNum;
    QString OBULSlipNum;
    QString NucSlipNum;
    QString CancelRefNum;
    QString CancelRequestNums;
    QString PendingRequestRevenueID;
    QString OpenedFromRequestList;
    QString PrintRequestNum;
    QString InPatientIdNum;
    QString LineRevenueID;
    QString ItemOpenQuantity;
    bool ShowInvalidCodeMessage = false;
    QString SupplyItemName;
    double OnHandQty = 0;
    QString PatientListRevenueID;
    QString DailyReportCode;
    QString AppointmentListMode;
    QString SelectedResultFormat;
    QString ActiveModuleName;
    QString DepartmentDisplayName;
    bool HolidayMarkUpActive = false;
    QString PollErrorText;
    QString SqlText;
    QDateTime ServerNow;
    qint16 SortColumn = -1;
    int SortOrder = 0;
    // The report the launcher opened last, until it is shown or printed and released.
    std::shared_ptr<report::Report> CurrentReport;
    bool ReportOpened = false;
    bool ReportExcelExport = false;
    bool SpellCheckStop = false;
};

struct State
{
    Session session;
    Hospital hospital;
    Department department;
    DepartmentSetup setup;
    FeatureSettings ris;
    WorkstationAccess workstation;
    Rights rights;
    HandOver handover;
};

State &state();
// Back to the values before anything was loaded (each test starts here).
void resetState();
// The session's connection: state().session.CurrentUser.db().
db::Connection &db();

} // namespace core
