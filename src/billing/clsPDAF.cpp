/*
 * Draws a charge from a patient's fund allocations, reverses such draws and reads the fund's
 * figures. LoadAllocations fills the slot table, Save_PDAF walks it and posts through InsertPDAF,
 * so With_Fund must have run for the same patient and revenue first. m_currentSeqNum carries the
 * sequence number of the allocation in use into the posting. With_SavedPayment leaves the table
 * alone and works from the payments the database lists for the charge.
 */
#include "billing/clsPDAF.h"

#include "core/State.h"
#include "platform/db/Connection.h"
#include "core/Prompter.h"


bool clsPDAF::With_Fund()
{
    LoadAllocations();
    return m_hasFund;
}

// The allocation table holds 50; a fund of more allocations keeps the first 50 and says so. A
// failing read reaches the caller: inside a save, nothing may be posted from a partial table.
void clsPDAF::LoadAllocations()
{
    // Emptied before the read, so a failing call leaves no slot of the patient loaded before.
    m_hasFund = false;
    m_allocations.fill({});
    const db::Recordset rs = core::db().call(QStringLiteral("billing.sp_PDAF_GetAllocation"), {HospNum, RevenueID});
    for (int row = 0; row < rs.count(); ++row) {
        if (row >= Slots) {
            core::ask(QStringLiteral("The patient has more than %1 fund allocations; only the first %1 are used.")
                          .arg(Slots));
            break;
        }
        m_hasFund = true;
        // Rows count from 0 and slots from 1: row 0 lands in slot 1, which Save_PDAF treats as the
        // registered allocation.
        Allocation &slot = m_allocations[size_t(row + 1)];
        slot.account = rs.text(row, "AccountNum");
        slot.balance = rs.money(row, "FundBalance");
        slot.companyID = rs.text(row, "CompanyID");
        slot.seqNum = rs.text(row, "SeqNum");
    }
}

// On true, Save_PDAF posts ItemAmount itself and m_remainingAmount is left untouched. On false,
// slot 1 holds what it can give and m_remainingAmount the rest. A balance equal to ItemAmount
// gives false with a rest of zero, which posts the same sum.
bool clsPDAF::GetRegAccountAllocation()
{
    const db::Recordset rs = core::db().call(QStringLiteral("billing.sp_PDAF_GetAllocation_RegAccount"),
                                             {HospNum, IdNum, DeptID});
    Allocation &registered = m_allocations[1];
    // Without a registered allocation the whole amount stays open, and the zero balance makes
    // InsertPDAF skip slot 1.
    if (rs.empty()) {
        m_remainingAmount = ItemAmount;
        registered.balance = Money();
        m_currentSeqNum.clear();
        return false;
    }
    const Money balance = rs.money(0, "FundBalance");
    m_currentSeqNum = registered.seqNum;
    if (balance > ItemAmount)
        return true;
    m_remainingAmount = ItemAmount - balance;
    registered.balance = balance;
    return false;
}

void clsPDAF::Save_PDAF()
{
    const Allocation &registered = m_allocations[1];
    if (GetRegAccountAllocation()) {
        InsertPDAF(registered.account, registered.companyID, ItemAmount);
        return;
    }
    InsertPDAF(registered.account, registered.companyID, registered.balance);
    Money remaining = m_remainingAmount;
    // For an item of 1000 with 300 registered and 500 and 400 in slots 2 and 3, the postings are
    // 300, 500 and 200.
    for (int i = 2; i <= Slots && remaining > Money(); ++i) {
        const Allocation &slot = m_allocations[size_t(i)];
        if (slot.account.trimmed().isEmpty())
            break;
        // An allocation with nothing left is passed over: it neither posts nor frees anything.
        if (slot.balance <= Money())
            continue;
        // Set before InsertPDAF, which sends this member with the payment.
        m_currentSeqNum = slot.seqNum;
        const Money drawn = remaining > slot.balance ? slot.balance : remaining;
        InsertPDAF(slot.account, slot.companyID, drawn);
        remaining -= drawn;
    }
}

void clsPDAF::InsertPDAF(const QString &account, const QString &, Money amount)
{
    if (amount <= Money())
        return;
    db::Connection &db = core::db();
    db.call(QStringLiteral("billing.sp_KEVO_SaveCompanyPayment"),
            {IdNum, HospNum, account, QVariant::fromValue(amount), RefNum, DrCr, RevenueID, m_currentSeqNum, UserID,
             ItemID});
    db.call(QStringLiteral("billing.SP_PDAF_UpdateOPDRegistration"), {HospNum, IdNum});
}

void clsPDAF::Show_FundBalance()
{
    m_fundBalance = m_fundUtilized = m_totalFund = m_netBill = m_hospBill = Money();
    db::Connection &db = core::db();
    const db::Recordset balance = db.call(QStringLiteral("billing.sp_PDAF_GetBalance"), {HospNum, DeptID});
    if (!balance.empty()) {
        m_fundBalance = balance.money(0, "FundBalance");
        m_fundUtilized = balance.money(0, "UtilizedFund");
        m_totalFund = balance.money(0, "AllocatedFund");
    }
    const db::Recordset bill = db.call(QStringLiteral("billing.sp_PDAF_GetRemBill"), {IdNum, DeptID});
    if (!bill.empty()) {
        // The bill row can exist with a null amount, which counts as zero.
        m_netBill = bill.isNull(0, "Amount") ? Money() : bill.money(0, "Amount");
        m_hospBill = bill.isNull(0, "HospBill") ? Money() : bill.money(0, "HospBill");
    }
}

void clsPDAF::With_SavedPayment()
{
    db::Connection &db = core::db();
    const db::Recordset saved =
        db.call(QStringLiteral("billing.sp_PDAF_GetSavedPayment"), {IdNum, RefNum, RevenueID, ItemID});
    for (int row = 0; row < saved.count(); ++row) {
        // The reversal names the allocation by the number saved with the payment, whatever the
        // last load or draw left here.
        m_currentSeqNum = saved.text(row, "RequestNum");
        db.call(QStringLiteral("billing.sp_KEVO_CancelCompanyPayment"),
                {IdNum, HospNum, saved.text(row, "AccountNum"), QVariant::fromValue(saved.money(row, "Amount")), RefNum,
                 DrCr, RevenueID, m_currentSeqNum, UserID, ItemID});
    }
}
