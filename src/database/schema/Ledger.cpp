#include "database/schema/Schema.h"

#include "platform/db/Catalog.h"

// What the patient's ledger and the fee status read: the cashier's payments of admissions and
// out-patient visits, the department ledger's rows of one run, the statement of account's views
// and the doctors' fees paid by hand at the department.
namespace schema {

namespace {

// The cashier's bills: one row per item paid under an official receipt (RefNum), for an
// admission (tbBillDailyBill) or an out-patient visit (tbBillOPDailyOut).
void cashierBills(db::Catalog &c)
{
    for (const char *name : {"tbBillDailyBill", "tbBillOPDailyOut"})
        c.table("billing", QLatin1String(name))
            .identity("BillID")
            .text("IDNum", 20)
            .text("HospNum", 20)
            .text("RevenueID", 10)
            .text("ItemID", 20)
            .text("RefNum", 30)
            .money("Amount")
            .dateTime("TransDate")
            .text("UserID", 20)
            .index({"IDNum", "RefNum"});
}

// One run of the department ledger, per user who asked: the admission's charges, cancellations,
// doctors' fees and payments in date order, each with the balance after it.
void ledgerRows(db::Catalog &c)
{
    c.table("radiology", "tbRptLedger")
        .text("UserID", 20).notNull()
        .text("IDNum", 20)
        .text("RevenueID", 10)
        .dateTime("TransDate")
        .text("RefNum", 30)
        .text("Description", 250)
        .money("Charges")
        .money("Payments")
        .money("Balance")
        .creationOrder("LineOrder")
        .index({"UserID"});
}

// The statement of account: an account's lines of one department (charges, cancellations as
// negative charges, and the cashier's payments) and the doctors' fees charged to it.
void statementViews(db::Catalog &c)
{
    c.view("billing", "rptHospitalBill",
           QStringLiteral(
               "SELECT ch.IDNum, ch.RevenueID, ch.DateCharge AS LineDate, 1 AS KindOrder, ch.ChargeID AS LineKey, "
               "ch.RefNum, ch.ItemID, COALESCE(X.Description, ch.ItemID) AS Description, ch.Quantity, "
               "ch.Amount AS Charges, CAST(NULL AS NUMERIC) AS Payments "
               "FROM billing.tbPatientCharges ch "
               "LEFT JOIN radiology.tbBillExamListing X ON X.RevenueID = ch.RevenueID AND X.ItemID = ch.ItemID "
               "UNION ALL SELECT p.IDNum, p.RevenueID, p.TransDate, 2, p.BillID, p.RefNum, p.ItemID, "
               "'PAYMENT O.R. ' || COALESCE(p.RefNum, ''), CAST(NULL AS NUMERIC), CAST(NULL AS NUMERIC), p.Amount "
               "FROM billing.tbBillDailyBill p "
               "UNION ALL SELECT p.IDNum, p.RevenueID, p.TransDate, 2, p.BillID, p.RefNum, p.ItemID, "
               "'PAYMENT O.R. ' || COALESCE(p.RefNum, ''), CAST(NULL AS NUMERIC), CAST(NULL AS NUMERIC), p.Amount "
               "FROM billing.tbBillOPDailyOut p"));
    c.view("billing", "rptMedicalFee",
           QStringLiteral(
               "SELECT f.IDNum, f.RevenueID, f.DateCharge, f.FeeID, f.DoctorID, "
               "COALESCE(D.Lastname || ', ' || D.Firstname, f.DoctorID) AS DoctorName, f.ItemID, "
               "COALESCE(X.Description, f.ItemID) AS Description, f.Amount, f.ORNum, f.PaidDate "
               "FROM billing.tbProfessionalFees f "
               "LEFT JOIN build_file.tbCoDoctor D ON D.DoctorID = f.DoctorID "
               "LEFT JOIN radiology.tbBillExamListing X ON X.RevenueID = f.RevenueID AND X.ItemID = f.ItemID"));
}

// The doctors' fees paid by hand at the department against an official receipt (RefNum). A
// deleted payment stays, marked Status "D"; each row keeps who entered it and who changed it
// last, with the server's times.
void manualFeePayments(db::Catalog &c)
{
    c.table("radiology", "tbRadManualBill")
        .identity("SequenceNum")
        .text("IDNum", 20)
        .text("DoctorID", 20)
        .text("RefNum", 30)
        .money("Amount")
        .dateTime("TransDate")
        .dateTime("DateSettled")
        .text("Encoder", 20)
        .dateTime("EncodedAt")
        .text("Status", 1)
        .text("ChangedBy", 20)
        .dateTime("ChangedAt")
        .index({"IDNum", "RefNum"});
}

} // namespace

void ledger(db::Catalog &c)
{
    cashierBills(c);
    ledgerRows(c);
    statementViews(c);
    manualFeePayments(c);
}

} // namespace schema
