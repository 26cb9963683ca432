/*
 * Works out the price, discount and net amount of one item for one visit. The visit number leads
 * to the hospital number, the two together to the discount type, and the hospital number to the
 * MSS classification; a stored procedure then prices the item from these. Nothing is kept for
 * reuse: each amount asked for runs the whole chain again.
 */
#include "billing/clsComputeDiscount.h"

#include "core/State.h"
#include "platform/db/Connection.h"

// The match is exact and case-sensitive: "SM" gives "Senior Citizen", while "sm" or an unlisted
// code gives an empty string.
QString clsComputeDiscount::nameOf(const QString &discountType)
{
    // The two government names keep the backtick the system stores for an apostrophe.
    static const std::pair<const char *, const char *> names[] = {
        {"SM", "Senior Citizen"},
        {"QF", "Med.Social Service Discount"},
        {"GE", "Gov`t Employees Discount"},
        {"GD", "Gov`t Employees Dependent Discount"},
        {"KE", "QOVA Employees Discount"},
        {"KD", "QOVA Employees Dependent Discount"},
    };
    for (const auto &[code, name] : names)
        if (discountType == QLatin1String(code))
            return QLatin1String(name);
    return {};
}

QString clsComputeDiscount::GetHospNum(const QString &visit) const
{
    // Trimmed first, or a trailing space would hide an admission number's last digit and send the
    // lookup to the out-patient table.
    const QString idNum = visit.trimmed();
    // An admission number ends in a digit; any other visit is an out-patient registration.
    const bool admission = !idNum.isEmpty() && idNum.back().isDigit();
    const db::Recordset rs = core::db().query(
        admission ? QStringLiteral("SELECT HospNum FROM patient_data.tbPatient WHERE IDNum = :idnum")
                  : QStringLiteral("SELECT HospNum FROM patient_data.tbOutPatient WHERE IDNum = :idnum"),
        {{":idnum", idNum}});
    return rs.empty() ? QString() : rs.text(0, "HospNum");
}

void clsComputeDiscount::getDiscountType()
{
    const db::Recordset rs =
        core::db().call(QStringLiteral("radiology.spRadio_GetDiscountType"), {GetHospNum(IdNum), IdNum});
    // No row clears the member, so a type from an earlier lookup doesn't linger.
    m_discountType = rs.empty() ? QString() : rs.text(0, "DiscType");
}

void clsComputeDiscount::getMSSClassification()
{
    const db::Recordset rs = core::db().query(
        "SELECT MSSClassification FROM patient_data.tbMaster WHERE HospNum = :hosp", {{":hosp", GetHospNum(IdNum).trimmed()}});
    m_mssClassification = rs.empty() ? QString() : rs.text(0, "MSSClassification");
}

QString clsComputeDiscount::DiscountName()
{
    getDiscountType();
    return nameOf(m_discountType);
}

// Both lookups must run before the call, which passes the members they set. No row gives a default
// Priced.
clsComputeDiscount::Priced clsComputeDiscount::priced()
{
    getDiscountType();
    getMSSClassification();
    const db::Recordset rs = core::db().call(QStringLiteral("radiology.spRadio_GetDiscount"),
                                             {RevenueID, ItemCode, m_discountType, m_mssClassification, WithMarkUp});
    if (rs.empty())
        return {};
    return {rs.money(0, "Price"), rs.money(0, "Discount"), rs.money(0, "NetAmount")};
}

Money clsComputeDiscount::NetAmount()
{
    return priced().net;
}

Money clsComputeDiscount::DiscountAmount()
{
    return priced().discount;
}

Money clsComputeDiscount::ItemPrice()
{
    return priced().price;
}
