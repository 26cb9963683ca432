/*
 * Fills one catalog with the department's stored procedures by passing it in turn to the register
 * function of each procedure group. Control runs straight down the list, with no branch and no
 * result, and the catalog is the only state the groups share. Groups such as the receivable and
 * reprint ones keep their procedures in an unnamed namespace, so the name entered in the catalog
 * is how other code reaches them. A new group needs both its include and its call here: with the
 * include alone the program still builds, but the group's names are absent when called.
 */
#include "database/procedures/Procedures.h"
#include "database/procedures/AccountProcedures.h"
#include "database/procedures/AssessmentProcedures.h"
#include "database/procedures/CardioProcedures.h"
#include "database/procedures/CashAssessmentProcedures.h"
#include "database/procedures/DepartmentSearchProcedures.h"
#include "database/procedures/ExamProcedures.h"
#include "database/procedures/GateProcedures.h"
#include "database/procedures/ListWindowProcedures.h"
#include "database/procedures/LogProcedures.h"
#include "database/procedures/LoginProcedures.h"
#include "database/procedures/LookupProcedures.h"
#include "database/procedures/NoticeProcedures.h"
#include "database/procedures/PatientProcedures.h"
#include "database/procedures/PreviousPatientProcedures.h"
#include "database/procedures/RequestMasterProcedures.h"
#include "database/procedures/RequestSearchProcedures.h"
#include "database/procedures/RequestStatusProcedures.h"
#include "database/procedures/ResultStateProcedures.h"
#include "database/procedures/ResultEntryProcedures.h"
#include "database/procedures/ResultHistoryProcedures.h"
#include "database/procedures/RequestCorrectionProcedures.h"
#include "database/procedures/RightsProcedures.h"
#include "database/procedures/SearchProcedures.h"
#include "database/procedures/SetupProcedures.h"
#include "database/procedures/UserLogProcedures.h"
#include "database/procedures/UserSearchProcedures.h"
#include "database/procedures/VerifyProcedures.h"
#include "database/procedures/WardProcedures.h"
#include "database/procedures/InPatientProcedures.h"
#include "database/procedures/ChargeProcedures.h"
#include "database/procedures/AssessmentEntryProcedures.h"
#include "database/procedures/SupplyProcedures.h"
#include "database/procedures/WardQueueProcedures.h"
#include "database/procedures/ReprintProcedures.h"
#include "database/procedures/CancellationProcedures.h"
#include "database/procedures/DiscountProcedures.h"
#include "database/procedures/CreditMemoProcedures.h"
#include "database/procedures/WalkInProcedures.h"
#include "database/procedures/ReceivableProcedures.h"
#include "database/procedures/MasterProcedures.h"
#include "database/procedures/FormFormatProcedures.h"
#include "database/procedures/InterpretationProcedures.h"
#include "database/procedures/FilmFileProcedures.h"
#include "database/procedures/FilmLoanStatusProcedures.h"
#include "database/procedures/FundProcedures.h"
#include "database/procedures/ScheduleProcedures.h"
#include "database/procedures/RequestFormProcedures.h"
#include "database/procedures/ChargeSlipProcedures.h"
#include "database/procedures/AppointmentProcedures.h"
#include "database/procedures/TurnAroundProcedures.h"
#include "database/procedures/DepartmentListProcedures.h"
#include "database/procedures/CommissionProcedures.h"
#include "database/procedures/ResultPrintProcedures.h"
#include "database/procedures/ResultTemplateProcedures.h"
#include "database/procedures/DailyReportProcedures.h"
#include "database/procedures/CensusProcedures.h"
#include "database/procedures/IncomeReportProcedures.h"
#include "database/procedures/DoctorFeeProcedures.h"
#include "database/procedures/LedgerProcedures.h"
#include "database/procedures/FeeStatusProcedures.h"

#include "platform/db/Catalog.h"

namespace procedures {

// Fills the caller's catalog in place, so it has to run before a procedure is called by name.
// Nothing is caught here: an exception from one group skips the groups after it and leaves the
// names entered so far in the catalog.
void registerAll(db::Catalog &catalog)
{
    registerLoginProcedures(catalog);
    registerExamProcedures(catalog);
    registerPatientProcedures(catalog);
    registerRightsProcedures(catalog);
    registerWardProcedures(catalog);
    registerLogProcedures(catalog);
    registerPreviousPatientProcedures(catalog);
    registerCardioProcedures(catalog);
    registerLookupProcedures(catalog);
    registerAccountProcedures(catalog);
    registerSetupProcedures(catalog);
    registerGateProcedures(catalog);
    registerNoticeProcedures(catalog);
    registerResultStateProcedures(catalog);
    registerUserLogProcedures(catalog);
    registerSearchProcedures(catalog);
    registerVerifyProcedures(catalog);
    registerUserSearchProcedures(catalog);
    registerRequestSearchProcedures(catalog);
    registerAssessmentProcedures(catalog);
    registerRequestMasterProcedures(catalog);
    registerListWindowProcedures(catalog);
    registerDepartmentSearchProcedures(catalog);
    registerCashAssessmentProcedures(catalog);
    registerInPatientProcedures(catalog);
    registerResultEntryProcedures(catalog);
    registerResultHistoryProcedures(catalog);
    // Both ways of withdrawing a result run through withdrawResult; the one without a hospital
    // number skips the patient check. The history version is the highest stored for the request
    // plus 1, so a first withdrawal gets 1 and the next 2.
    registerRequestCorrectionProcedures(catalog);
    registerSupplyProcedures(catalog);
    registerRequestStatusProcedures(catalog);
    registerWardQueueProcedures(catalog);
    registerWalkInProcedures(catalog);
    // The two listings share one SELECT, so a column changed there changes in both.
    registerReprintProcedures(catalog);
    registerCancellationProcedures(catalog);
    registerDiscountProcedures(catalog);
    registerCreditMemoProcedures(catalog);
    // The ward-line procedure of this group calls radiology.spRadio_NurseRequestByIdNum_AllSecs by
    // name, which the group does not enter itself; another has to supply it. The name is needed
    // when the procedure runs, not here, so the order of the two groups is free. Ages count
    // completed years: born 06/15/2000 and admitted 06/14/2024 gives 24 - 1 = 23.
    registerReceivableProcedures(catalog);
    registerChargeProcedures(catalog);
    registerAssessmentEntryProcedures(catalog);
    registerMasterProcedures(catalog);
    registerFormFormatProcedures(catalog);
    registerFilmFileProcedures(catalog);
    registerFilmLoanStatusProcedures(catalog);
    registerFundProcedures(catalog);
    registerScheduleProcedures(catalog);
    // The package and prepaid lists build their rows with the same queueRow, whose 14 values must
    // stay in the order of QueueColumns. The clinic list takes its SQL from clinicQueue; an
    // unknown mode yields empty SQL, answered with the column names and no rows without running a
    // query.
    registerRequestFormProcedures(catalog);
    registerChargeSlipProcedures(catalog);
    registerAppointmentProcedures(catalog);
    registerTurnAroundProcedures(catalog);
    registerDepartmentListProcedures(catalog);
    registerInterpretationProcedures(catalog);
    registerResultPrintProcedures(catalog);
    registerResultTemplateProcedures(catalog);
    registerDailyReportProcedures(catalog);
    registerCensusProcedures(catalog);
    registerCommissionProcedures(catalog);
    registerIncomeReportProcedures(catalog);
    registerDoctorFeeProcedures(catalog);
    registerLedgerProcedures(catalog);
    registerFeeStatusProcedures(catalog);
}

} // namespace procedures
