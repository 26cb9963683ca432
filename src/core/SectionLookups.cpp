#include "core/SectionLookups.h"
#include "core/State.h"

#include "platform/db/Connection.h"

namespace ModFunc {

bool IsSectionTypeH(const QString &code)
{
    const db::Recordset rs = core::db().call("radiology.spRadio_CheckSectionID", {code});
    return !rs.empty() && rs.text(0, "SectionID") == QLatin1String("H");
}

// Each section keeps its coded interpretations in a table of its own; a revenue code without
// one uses the shared master. The revenue codes are compared exactly as stored.
static QString interpretationTable(const QString &revenueID)
{
    // One row a revenue code, every text a literal: the table keeps no braced list of its own.
    static constexpr struct { const char *revenue; const char *table; } tables[] = {
        {"US", "radiology.tbULInterpretation"},   {"XR", "radiology.tbXRInterpretation"},
        {"CT", "radiology.tbCTInterpretation"},   {"MI", "radiology.tbMRIInterpretation"},
        {"MS", "radiology.tbMRIInterpretation"},  {"RI", "radiology.tbMRIInterpretation"},
        {"MR", "radiology.tbMRIInterpretation"},  {"MM", "radiology.tbMMInterpretation"},
        {"MG", "radiology.tbMMInterpretation"},   {"WC", "radiology.tbOBInterpretation"},
        {"PG", "radiology.tbOBInterpretation"},   {"O1", "radiology.tbOBInterpretation"},
        {"WH", "radiology.tbOBInterpretation"},   {"NU", "radiology.tbNUInterpretation"},
    };
    for (const auto &t : tables)
        if (revenueID == QLatin1String(t.revenue))
            return QLatin1String(t.table);
    return QStringLiteral("radiology.tbInterpretationTempMaster");
}

QString GetInterpretationEquipment(const QString &interpretationCode, const QString &revenueID)
{
    const db::Recordset rs = core::db().query(QStringLiteral("SELECT Equipment FROM %1 WHERE code = :code")
                                                  .arg(interpretationTable(revenueID)),
                                              {{":code", interpretationCode}});
    return rs.empty() ? QString() : rs.text(0, "Equipment");
}

} // namespace ModFunc
