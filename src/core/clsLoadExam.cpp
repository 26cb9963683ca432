/*
 * Fills an exam record from the first row a query returns and tells whether an exam's price is
 * fixed. LoadExam is LoadExamOf for the current department, and only these two set Found.
 * LoadExam_OtherDEtails fills the result form type alone, independently of the loaded exam.
 * ISExamFixRate queries on its own and neither reads nor changes the record.
 */
#include "core/clsLoadExam.h"
#include "core/ExamMasters.h"
#include "core/State.h"

#include "platform/db/Connection.h"

void clsLoadExam::LoadExam_OtherDEtails(const QString &itemCode, const QString &revenueID)
{
    const db::Recordset rs = core::db().query("SELECT FORMTYPE FROM radiology.tbBillExamListing "
                                              "WHERE RevenueID = :revenue AND ItemID = :item",
                                              {{":revenue", revenueID}, {":item", itemCode}});
    // A miss keeps the earlier form type and gives no sign, since Found belongs to the exam load.
    if (!rs.empty())
        m_ResultCode = rs.text(0, "FORMTYPE");
}

void clsLoadExam::LoadExam(const QString &examid)
{
    LoadExamOf(core::state().department.CurrentRevenueID, examid);
}

void clsLoadExam::LoadExamOf(const QString &revenueID, const QString &examid)
{
    const db::Recordset rs = core::db().call("radiology.spRadio_LoadExamEntry", {revenueID, examid});
    if (rs.empty()) {
        // Leaves before any field is assigned, so the previous exam's values remain beside a false
        // Found.
        m_Found = false;
        return;
    }
    m_Found = true;
    m_examid = rs.text(0, "examid");
    m_Exam = rs.text(0, "Exam");
    m_SectionID = rs.text(0, "SectionID");
    m_Section = rs.text(0, "Section");
    m_Status = rs.text(0, "Status");
    m_ReportGroupName = rs.text(0, "ReportGroupName");
    m_ReportGroup = rs.text(0, "ReportGroup");
    // Index and column letter run together: i = 2 reads "RateC" into m_rates[2], which RateC()
    // returns.
    for (int i = 0; i < 8; ++i)
        m_rates[size_t(i)] = rs.money(0, QStringLiteral("Rate") + QLatin1Char(char('A' + i)));
    m_Classification = rs.isNull(0, "Classification") ? QStringLiteral("A") : rs.text(0, "Classification");
    m_FixRate = rs.text(0, "FixRate") != QLatin1String("N");
}

bool clsLoadExam::ISExamFixRate(const QString &strExamRevenueID, const QString &strExamItemID)
{
    const core::ExamMaster master = core::ExamMaster::of(strExamRevenueID);
    db::Recordset rs;
    // The price list is searched under the current department's code, not under strExamRevenueID.
    // The other branch takes both table and condition from the master, whose condition must use
    // the parameter :code.
    if (master.otherRevenue)
        rs = core::db().query("SELECT FixRate FROM radiology.tbBillExamListing WHERE ItemID = :code AND RevenueID = :revenue",
                              {{":code", strExamItemID}, {":revenue", core::state().department.CurrentRevenueID}});
    else
        rs = core::db().query(QStringLiteral("SELECT FixRate FROM %1 WHERE %2").arg(master.table, master.where()),
                              {{":code", strExamItemID}});
    return rs.empty() || rs.text(0, "FixRate") != QLatin1String("N");
}

namespace core {

clsLoadExam &examRecord()
{
    static clsLoadExam record;
    return record;
}

} // namespace core
