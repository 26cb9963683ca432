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

// A department's surcharges: each a value and its operator, in the order limit, beyond regular
// hours, STAT, portable, ER patient, holiday; then the company mark-up and its mode.
struct Markups
{
    const char *revenue;
    std::pair<double, const char *> limit, beyond, stat, portable, er, holiday;
    double company;
    const char *companyMode;
    bool companyRates;   // prices by the special HMO's agreed rates
};

// X-ray charges every surcharge with a limit; CT multiplies by the price; ultrasound charges none
// (its boxes are disabled); the others charge none and differ in how a company is charged.
const Markups DepartmentMarkups[] = {
    {"XR", {250, "+"}, {100, "+"}, {200, "+"}, {0.5, "*"}, {150, "+"}, {100, "+"}, 10, "1", true},
    {"CT", {0.3, "*"}, {0.1, "*"}, {0.25, "*"}, {0.5, "*"}, {0.2, "*"}, {0.15, "*"}, 5, "3", false},
    {"US", {0, "+"}, {0, "+"}, {0, "+"}, {0, "+"}, {0, "+"}, {0, "+"}, 8, "4", false},
    {"RI", {0, "+"}, {0, "+"}, {0, "+"}, {0, "+"}, {0, "+"}, {0, "+"}, 12, "5", false},
};

const Section Sections[] = {
    {"XR", true, false}, {"CT", true, true},    {"US", false, false}, {"RI", true, true},
    {"MM", true, false}, {"WH", false, false}, {"NU", false, true},
};

// Every switch the loaders read, off unless listed as on.
const char *const OffFlags[] = {
    "Pacs", "Bonzi", "Merlin", "Dictation", "ResultUpdateOnlyByRadiologist", "VerifyByFingerPrint", "ResultDLL",
    "ExStat", "ExPortable", "ExBeyond", "ExER", "ExHoliday", "ImagingReason", "AddNurseRequests",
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
        // Results are verified by password (no fingerprint readers in the demo) and saves need no
        // administrator log-in.
        Row row{{"Department", revenue}, {"CashBasis", "2"}, {"FileNoSetup", "1"},
                {"FileNumber", "1"}, {"FileNoPrefix", revenue}, {"HMOFileNum", ""}, {"CashFileNum", ""},
                {"VelmoraFileNum", ""}, {"ResultEdit", 3}, {"CancelRequestByStatus", "1"}, {"PACSProvider", ""},
                {"UpdatedBy", "1001"}};
        // Most departments name their beyond-hours period (17:00 to 07:00); mammography names its
        // regular hours (08:00 to 17:00). Both read the same.
        const bool regularHours = revenue == QLatin1String("MM");
        row.emplace_back(QStringLiteral("BeyondRegHrsFrom"), regularHours ? QStringLiteral("08:00:00") : QStringLiteral("17:00:00"));
        row.emplace_back(QStringLiteral("BeyondRegHrsTo"), regularHours ? QStringLiteral("17:00:00") : QStringLiteral("07:00:00"));
        Markups m{s.revenue, {0, "+"}, {0, "+"}, {0, "+"}, {0, "+"}, {0, "+"}, {0, "+"}, 0, "2", false};
        for (const Markups &markups : DepartmentMarkups) {
            if (revenue == QLatin1String(markups.revenue))
                m = markups;
        }
        const std::pair<const char *, const char *> columns[] = {
            {"HighestMarkUpLimit", "HMarkUpLimitOperator"}, {"BeyondRegHrsMarkUp", "BeyondRegHrsMarkUpOperator"},
            {"Markup", "MarkUpOperator"}, {"PMarkUp", "Operator"}, {"ERPatientMarkUp", "ERPatientOperator"},
            {"HolidayMarkUp", "HolidayOperator"}};
        const std::pair<double, const char *> values[] = {m.limit, m.beyond, m.stat, m.portable, m.er, m.holiday};
        for (std::size_t i = 0; i < std::size(columns); ++i) {
            row.emplace_back(QLatin1String(columns[i].first), values[i].first);
            row.emplace_back(QLatin1String(columns[i].second), QLatin1String(values[i].second));
        }
        row.emplace_back(QStringLiteral("CompanyMarkUp"), m.company);
        row.emplace_back(QStringLiteral("company"), QLatin1String(m.companyMode));
        row.emplace_back(QStringLiteral("CompanyRates"), m.companyRates ? QStringLiteral("1") : QStringLiteral("0"));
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
