#include "database/schema/Schema.h"

#include "platform/db/Catalog.h"

namespace schema {

// Every charge posted to a patient's account, one row per item; a cancellation posts the same
// item again with a negative amount. Amount is the item's price; Discount what was taken off it
// (a rebate), empty when none was.
static void charges(db::Catalog &c)
{
    c.table("billing", "tbPatientCharges")
        .identity("ChargeID")
        .text("IDNum", 20)
        .text("HospNum", 20)
        .text("RevenueID", 10)
        .text("ItemID", 20)
        .real("Quantity")
        .money("Amount")
        .money("Discount")
        .text("RefNum", 30)
        .dateTime("DateCharge")
        .text("UserID", 20)
        .index({"IDNum", "RevenueID", "ItemID"});
}

static void cashAssessmentRecord(db::Table &t);

// The lines of a cash assessment, open for the cashier under the assessment number. Status is
// empty while the line is open, "R" once the assessment is revoked.
static void cashAssessments(db::Catalog &c)
{
    db::Table &lines = c.table("billing", "tbCashAssessment")
        .identity("ID")
        .text("AssessNum", 20)
        .text("RevenueID", 10)
        .text("ItemID", 20)
        .text("Status", 1)
        .index({"AssessNum", "RevenueID"});
    cashAssessmentRecord(lines);
}

// The record of one assessment line as its writers send it. RefNum is the assessment number
// (AssessNum holds it too), DepartmentID the department that assessed it; ORNumber stays empty
// until the cashier's payment and RecordStatus until the line is paid, revoked or cancelled.
// A reader's fee is a line of its own with FeeKind "MD".
static void cashAssessmentRecord(db::Table &t)
{
    t.text("RefNum", 20)
        .text("Gtype", 5)
        .text("PatientName", 200)
        .text("ChargeDate", 10)
        .real("Quantity")
        .money("Amount")
        .text("UserID", 20)
        .text("IDNum", 20)
        .text("HospNum", 20)
        .text("DoctorID", 20)
        .text("DoctorName", 200)
        .text("DepartmentID", 10)
        .text("Film1", 10).text("Film2", 10).text("Film3", 10).text("Film4", 10).text("Film5", 10)
        .text("Film6", 10).text("Film7", 10)
        .text("Reason", 500)
        .text("BriefHistory", 500)
        .text("Remarks", 500)
        .text("ReaderID", 20)
        .text("EmailCharge", 1)
        .text("ExtraValue", 100)
        .text("RadTechID", 20)
        .text("FeeKind", 5)
        .dateTime("TransDate")
        .text("ORNumber", 30)
        .text("RecordStatus", 1)
        .index({"RefNum"})
        .index({"DepartmentID", "TransDate"})
        .index({"RevenueID", "TransDate"})
        .prefixIndex("PatientName");
}

// The one counter row assessment numbers are taken from.
static void assessmentNumbers(db::Catalog &c)
{
    c.table("billing", "tbAssessmentNum").identity("ID").integer("AssessmentNum").counter()
        // The next credit-memo number.
        .integer("CMAdvisenum").counter();
    // The credit-memo advices: one per credited item of a paid receipt, never two.
    c.table("billing", "tbCashCreditAdvise")
        .identity("ID")
        .text("RevenueID", 10)
        .text("AdviseNo", 20)
        .text("ORNumber", 30).notNull()
        .text("PatientName", 200)
        .text("ItemID", 20).notNull()
        .money("UnitPrice")
        .real("Quantity")
        .money("Amount")
        .text("UserID", 20)
        .dateTime("AdviseDate")
        .index({"ORNumber", "ItemID"}, true);
}

// The readers' professional fees, one row per fee of a request line; PaidDate and ORNum are
// stamped when the fee is paid out, so a fee without them is still owed.
static void professionalFees(db::Catalog &c)
{
    c.table("billing", "tbProfessionalFees")
        .identity("FeeID")
        .text("DoctorID", 20)
        .text("RevenueID", 10)
        .text("RequestNum", 30)
        .text("IDNum", 20)
        .text("HospNum", 20)
        .text("ItemID", 20)
        .money("Amount")
        .dateTime("DateCharge")
        .dateTime("PaidDate")
        .text("ORNum", 30)
        .index({"DoctorID", "DateCharge"})
        .index({"RevenueID", "DateCharge"});
}

// The referral fees owed to the doctor who referred a request line, one row per fee; PaidDate is
// stamped when the fee is paid out.
static void referralFees(db::Catalog &c)
{
    c.table("billing", "tbReferralFees")
        .identity("FeeID")
        .text("DoctorID", 20)
        .text("RevenueID", 10)
        .text("RequestNum", 30)
        .money("Amount")
        .dateTime("DateCharge")
        .dateTime("PaidDate")
        .index({"RevenueID", "DateCharge"})
        .index({"RequestNum"});
}

// A company's fund for a patient: allocations (an account with an amount, for one department or,
// without one, for all; IDNum is the visit the allocation is registered for) and the company
// payments drawn on them, each under its allocation's SeqNum.
static void companyFunds(db::Catalog &c)
{
    c.table("billing", "tbPDAFAllocation")
        .text("SeqNum", 20).notNull()
        .text("HospNum", 20)
        .text("IDNum", 20)
        .text("AccountNum", 20)
        .text("CompanyID", 20).notNull()
        .text("RevenueID", 10)
        .money("Allocated").notNull()
        .key({"SeqNum"})
        .index({"HospNum"});
    c.table("billing", "tbCompanyPayment")
        .identity("RequestNum")
        .text("IDNum", 20)
        .text("HospNum", 20)
        .text("AccountNum", 20)
        .money("Amount")
        .text("RefNum", 30)
        .text("DrCr", 1)
        .text("RevenueID", 10)
        .text("SeqNum", 20)
        .text("UserID", 20)
        .text("ItemID", 20)
        .dateTime("DatePosted")
        // 1 on a payment that was reversed and on the row that reversed it: neither is reversed
        // again.
        .integer("Reversed")
        .index({"SeqNum"})
        .index({"IDNum", "RevenueID"});
}

// The admissions and visits whose receivable the billing side brings up to date: one row per
// stay, the time of the last request charged to it; and the request lines paid in cash under an
// O.R. number at the department instead of being charged.
static void receivables(db::Catalog &c)
{
    c.table("billing", "tbReceivableUpdate")
        .text("IDNum", 20).notNull()
        .dateTime("UpdatedAt")
        .key({"IDNum"});
}

void billing(db::Catalog &c)
{
    charges(c);
    cashAssessments(c);
    professionalFees(c);
    referralFees(c);
    assessmentNumbers(c);
    companyFunds(c);
    receivables(c);
}

} // namespace schema
