#include "database/demo/DepartmentSetup.h"

#include "database/demo/Rows.h"

namespace demo {

namespace {

struct Section
{
    const char *revenue;
    bool films;          // films are used and charged (ultrasound and nuclear medicine print on paper)
    bool radiologistPF;  // the cash assessment charges the reader's professional fee
};

const Section Sections[] = {
    {"XR", true, false}, {"CT", true, true},    {"US", false, false}, {"RI", true, true},
    {"MM", true, false}, {"WH", false, false}, {"NU", false, true},
};

// Every switch the loaders read, off unless listed as on.
const char *const OffFlags[] = {
    "Pacs", "Bonzi", "Merlin", "Dictation", "ResultUpdateOnlyByRadiologist", "VerifyByFingerPrint", "ResultDLL",
    "ExStat", "ExPortable", "ExBeyond", "ExER", "ExHoliday", "ImagingReason", "AddNurseRequests", "CompanyRates",
    "UnifiedSections", "AutoPrintForms", "MultipleFormat", "SelectFormat", "FilmStockCard", "VelmoraIn", "VelmoraOut",
    "VelmoraCash", "ERIn", "EROut", "ERCash", "OutsideDoctors", "SupplyNoPrice", "ColorScheme", "ClientForm",
    "LoginID", "BGImage", "ItemPF", "ItemReader", "ZeroSupply", "ReasonEdit", "EditResultSameUser", "DraftBySameUser",
    "cancelRequestby", "EvaluCashBaseWalkIn", "EvaluCashBaseOPD", "EvaluCashBaseIPD", "AllowPrepaidRequest",
    "SeparateRFCS", "SchedPerExam", "AllowZeroOnHand", "AllowICURate", "AllowERRate",
};
const char *const OnFlags[] = {
    "ResultFormatted", "Signature", "OPDRequestForm", "CashRequestForm", "AdmRequestForm",
    "WalkIn", "VerifyByPassword", "AllowOPDRequest",
};

} // namespace

void departmentSetup(db::Connection &c)
{
    for (const Section &s : Sections) {
        const QString revenue = QLatin1String(s.revenue);
        // Results are verified by password (no fingerprint readers in the demo), no mark-up is
        // active (every rate zero), and saves need no administrator log-in.
        Row row{{"Department", revenue}, {"CashBasis", "2"}, {"company", "2"}, {"FileNoSetup", "1"},
                {"FileNumber", "1"}, {"FileNoPrefix", revenue}, {"HMOFileNum", ""}, {"CashFileNum", ""},
                {"VelmoraFileNum", ""}, {"ResultEdit", 3}, {"CancelRequestByStatus", "1"}, {"PACSProvider", ""},
                {"BeyondRegHrsFrom", "17:00:00"}, {"BeyondRegHrsTo", "07:00:00"}, {"UpdatedBy", "1001"}};
        for (const char *rate : {"Markup", "PMarkUp", "CompanyMarkUp", "HighestMarkUpLimit", "BeyondRegHrsMarkUp",
                                 "ERPatientMarkUp", "HolidayMarkUp"})
            row.emplace_back(QLatin1String(rate), 0.0);
        for (const char *op : {"Operator", "HMarkUpLimitOperator", "BeyondRegHrsMarkUpOperator", "MarkUpOperator",
                               "ERPatientOperator", "HolidayOperator"})
            row.emplace_back(QLatin1String(op), QStringLiteral("+"));
        for (const char *flag : OffFlags)
            row.emplace_back(QLatin1String(flag), QStringLiteral("0"));
        for (const char *flag : OnFlags)
            row.emplace_back(QLatin1String(flag), QStringLiteral("1"));
        row.emplace_back(QStringLiteral("Film"), s.films ? QStringLiteral("1") : QStringLiteral("0"));
        insertRow(c, QStringLiteral("radiology.tbRadioSetup"), row);

        insertRow(c, QStringLiteral("radiology.tbRadioOptions"),
                  {{"RevenueID", revenue}, {"DischargeNotice", "0"},
                   {"EnableRadioPF", s.radiologistPF ? QStringLiteral("1") : QStringLiteral("0")}});
    }
}

} // namespace demo
