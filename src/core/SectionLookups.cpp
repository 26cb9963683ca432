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
    const struct { const char *table; std::initializer_list<const char *> revenues; } tables[] = {
        {"radiology.tbULInterpretation", {"US"}},
        {"radiology.tbXRInterpretation", {"XR"}},
        {"radiology.tbCTInterpretation", {"CT"}},
        {"radiology.tbMRIInterpretation", {"MI", "MS", "RI", "MR"}},
        {"radiology.tbMMInterpretation", {"MM", "MG"}},
        {"radiology.tbOBInterpretation", {"WC", "PG", "O1", "WH"}},
        {"radiology.tbNUInterpretation", {"NU"}},
    };
    for (const auto &t : tables)
        for (const char *revenue : t.revenues)
            if (revenueID == QLatin1String(revenue))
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
