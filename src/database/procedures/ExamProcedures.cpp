#include "database/procedures/ExamProcedures.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"

namespace procedures {

namespace {

// In: revenue code, exam code. Out: the exam's entry in that department's price list, with its
// section and report group names; no row when the department does not list the exam.
db::Recordset spRadio_LoadExamEntry(db::Connection &c, const db::Arguments &in)
{
    return c.query("SELECT e.ItemID AS examid, e.Description AS Exam, e.SectionID AS SectionID, "
                   "s.SectionName AS Section, "
                   "e.RateA, e.RateB, e.RateC, e.RateD, e.RateE, e.RateF, e.RateG, e.RateH, e.RateI, e.RateJ, "
                   "e.RateK, e.RateL, e.RateM, e.RateN, e.RateO, "
                   "e.Status AS Status, e.Classification AS Classification, e.FixRate AS FixRate, "
                   "g.ReportGroupName AS ReportGroupName, e.ReportGroup AS ReportGroup "
                   "FROM radiology.tbBillExamListing e "
                   "LEFT JOIN radiology.tbRadioExamSection s ON s.RevenueID = e.RevenueID AND s.SectionID = e.SectionID "
                   "LEFT JOIN radiology.tbRadioReportGroup g ON g.ReportGroup = e.ReportGroup "
                   "WHERE e.RevenueID = :revenue AND e.ItemID = :code",
                   {{":revenue", in.text(0)}, {":code", in.text(1)}});
}

// In: item code, revenue code, special HMO code. Out: Rate, the price agreed with that HMO.
db::Recordset Radio_SpecialHMORates(db::Connection &c, const db::Arguments &in)
{
    return c.query("SELECT Rate FROM radiology.tbRadioSpecialHMORates "
                   "WHERE ItemID = :item AND RevenueID = :revenue AND SpecialHMO = :hmo",
                   {{":item", in.text(0)}, {":revenue", in.text(1)}, {":hmo", in.text(2)}});
}

// In: admission number. Out: Package, the name of the admission's package; no row without one.
db::Recordset sp_Build_GetExecutivePackage(db::Connection &c, const db::Arguments &in)
{
    return c.query("SELECT k.Package AS Package FROM patient_data.tbPatient p "
                   "JOIN build_file.tbCoAdmPackage k ON k.PackageID = p.PackageID "
                   "WHERE p.IDNum = :idnum",
                   {{":idnum", in.text(0)}});
}

} // namespace

void registerExamProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.spRadio_LoadExamEntry", spRadio_LoadExamEntry);
    catalog.procedure("radiology.Radio_SpecialHMORates", Radio_SpecialHMORates);
    catalog.procedure("build_file.sp_Build_GetExecutivePackage", sp_Build_GetExecutivePackage);
}

} // namespace procedures
