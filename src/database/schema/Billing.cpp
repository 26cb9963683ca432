#include "database/schema/Schema.h"

#include "platform/db/Catalog.h"

namespace schema {

// Every charge posted to a patient's account, one row per item; a cancellation posts the same
// item again with a negative amount.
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
        .text("RefNum", 30)
        .dateTime("DateCharge")
        .text("UserID", 20)
        .index({"IDNum", "RevenueID", "ItemID"});
}

// The lines of a cash assessment, open for the cashier under the assessment number. Status is
// empty while the line is open, "R" once the assessment is revoked.
static void cashAssessments(db::Catalog &c)
{
    c.table("billing", "tbCashAssessment")
        .identity("ID")
        .text("AssessNum", 20)
        .text("RevenueID", 10)
        .text("ItemID", 20)
        .text("Status", 1)
        .index({"AssessNum", "RevenueID"});
}

void billing(db::Catalog &c)
{
    charges(c);
    cashAssessments(c);
}

} // namespace schema
