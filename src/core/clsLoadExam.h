#pragma once
#include "platform/types/Money.h"

#include <QString>
#include <array>

// The exam record: one examination of the current department's catalogue, read by its code.
// It keeps the last row it read: a miss leaves every field but Found as it was, so a caller
// that reuses a record tests Found first. Statements run on the session's connection of the
// moment. Writes nothing.
class clsLoadExam
{
public:
    clsLoadExam() = default;

    // The result form type found by the last LoadExam_OtherDEtails that found a row.
    const QString &ResultCode() const { return m_ResultCode; }
    // Reads the exam's result form type from the price list of the given department.
    void LoadExam_OtherDEtails(const QString &itemCode, const QString &revenueID);
    // Reads the exam from the current department's catalogue (whatever RevenueID holds).
    void LoadExam(const QString &examid);
    // Reads the exam from the catalogue of the department `revenueID`.
    void LoadExamOf(const QString &revenueID, const QString &examid);
    // Callers set it; no operation reads it.
    void setRevenueID(const QString &revenueID) { m_RevenueID = revenueID; }

    const QString &examid() const { return m_examid; }
    const QString &Exam() const { return m_Exam; }
    const QString &SectionID() const { return m_SectionID; }
    const QString &Section() const { return m_Section; }
    Money RateA() const { return m_rates[0]; }
    Money RateB() const { return m_rates[1]; }
    Money RateC() const { return m_rates[2]; }
    Money RateD() const { return m_rates[3]; }
    Money RateE() const { return m_rates[4]; }
    Money RateF() const { return m_rates[5]; }
    Money RateG() const { return m_rates[6]; }
    Money RateH() const { return m_rates[7]; }
    // Columns I to N are never loaded: they read 0 for the life of the record.
    Money RateI() const { return m_rates[8]; }
    Money RateJ() const { return m_rates[9]; }
    Money RateK() const { return m_rates[10]; }
    Money RateL() const { return m_rates[11]; }
    Money RateM() const { return m_rates[12]; }
    Money RateN() const { return m_rates[13]; }
    const QString &Status() const { return m_Status; }
    const QString &ReportGroup() const { return m_ReportGroup; }
    const QString &ReportGroupName() const { return m_ReportGroupName; }
    bool Found() const { return m_Found; }
    // "A" when the catalogue holds none (NULL); a stored empty text stays empty.
    const QString &Classification() const { return m_Classification; }
    // False only when the stored mark is "N" exactly.
    bool FixRate() const { return m_FixRate; }

    // Whether an exam's price is fixed, from the exam master of the revenue code (CT, XR, US, NU
    // exactly); any other code reads the current department's price list. An exam with no row,
    // or no mark, counts as fixed.
    bool ISExamFixRate(const QString &strExamRevenueID, const QString &strExamItemID);

private:
    QString m_examid;
    QString m_Exam;
    QString m_SectionID;
    QString m_Section;
    std::array<Money, 14> m_rates{};
    QString m_Status;
    QString m_RevenueID;
    bool m_Found = false;
    QString m_Classification;
    bool m_FixRate = false;
    QString m_ReportGroupName;
    QString m_ReportGroup;
    QString m_ResultCode;
};

namespace core {

// The program-wide exam record, made on first use and kept to the end: the shared procedures
// and the request worklist load it and read it right after.
clsLoadExam &examRecord();

} // namespace core
