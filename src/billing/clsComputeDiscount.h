#pragma once
#include "platform/types/Money.h"

#include <QString>

// The discount a patient is entitled to on one item: his discount type and his social-service
// classification, with the amounts the department's discount procedure computes from them.
// Every look-up starts afresh: a look-up that finds nothing empties what it looks up, and an item
// the procedure does not know is priced at 0, so nothing of one patient or item carries over to
// the next. Database errors reach the caller.
class clsComputeDiscount
{
public:
    QString IdNum;          // the visit (admission or out-patient registration)
    QString RevenueID;      // the item's revenue code
    QString ItemCode;
    int WithMarkUp = 0;

    const QString &DiscountType() const { return m_discountType; }
    const QString &MSSClassification() const { return m_mssClassification; }

    void getDiscountType();
    void getMSSClassification();
    // The name of the discount type the look-up finds; empty for no type or an unknown one.
    QString DiscountName();
    Money NetAmount();
    Money DiscountAmount();
    Money ItemPrice();

    // The name of a discount type code, compared exactly.
    static QString nameOf(const QString &discountType);

private:
    QString GetHospNum(const QString &visit) const;
    struct Priced
    {
        Money price, discount, net;
    };
    Priced priced();

    QString m_discountType;
    QString m_mssClassification;
};
