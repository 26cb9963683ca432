#pragma once
#include "platform/types/Money.h"

#include <QString>
#include <array>

// A patient's company fund: the allocations a company made to him (each an account with its own
// balance), the company payments that draw a charge from them, and the fund's figures. The caller
// sets the inputs an operation reads, then calls it; every statement runs on the session's
// connection, so inside the caller's transaction.
class clsPDAF
{
public:
    // Inputs.
    QString HospNum;
    QString IdNum;
    QString DeptID;          // the department whose figures and registered allocation are read
    QString RefNum;          // the charge slip of the charge
    QString DrCr;
    QString ItemID;
    Money ItemAmount;
    QString AccountNum;
    QString RevenueID;       // the revenue the charge is posted under; selects the allocations
    QString UserID;

    // Loads the allocations; true when the patient has any.
    bool With_Fund();
    // Draws ItemAmount from the allocations the last With_Fund loaded: the visit's registered
    // allocation first, then the others in order, until it is covered or they run out.
    void Save_PDAF();
    // One company payment of the amount to the account; nothing for an amount not above zero.
    void InsertPDAF(const QString &account, const QString &companyID, Money amount);
    // Reads the fund's figures; a figure without a row is zero.
    void Show_FundBalance();
    // Puts back every company payment of the charge (IdNum, RefNum, RevenueID, ItemID) not
    // reversed yet, each on its own allocation and by its own amount, whatever ItemAmount says;
    // a charge without payment, or one reversed already, changes nothing. Errors reach the
    // caller, whose transaction holds the reversal.
    void With_SavedPayment();

    Money OutputFundBalance() const { return m_fundBalance; }
    Money OutputFundUtilized() const { return m_fundUtilized; }
    Money OutputTotalFund() const { return m_totalFund; }
    Money OutputNetBill() const { return m_netBill; }
    Money OutputHospBill() const { return m_hospBill; }

    static constexpr int Slots = 50;

private:
    struct Allocation
    {
        QString account;
        Money balance;
        QString companyID;
        QString seqNum;
    };
    void LoadAllocations();
    // True when the registered allocation covers the whole amount.
    bool GetRegAccountAllocation();

    std::array<Allocation, Slots + 1> m_allocations{};   // slots 1 to 50
    QString m_currentSeqNum;
    Money m_remainingAmount;
    bool m_hasFund = false;
    Money m_fundBalance;
    Money m_fundUtilized;
    Money m_totalFund;
    Money m_netBill;
    Money m_hospBill;
};
