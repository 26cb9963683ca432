#include "database/demo/DepartmentSetup.h"

#include "database/demo/Rows.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace demo {

namespace {

struct Section
{
    const char *revenue;
    bool films;          // films are used and charged (ultrasound and nuclear medicine print on paper)
    bool radiologistPF;  // the cash assessment charges the reader's professional fee
    bool looks = false;  // the user's colour scheme and the background picture are shown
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

// X-ray, where the demo users start, shows the colour scheme and the background picture.
const Section Sections[] = {
    {"XR", true, false, true}, {"CT", true, true},    {"US", false, false}, {"RI", true, true},
    {"MM", true, false},       {"WH", false, false}, {"NU", false, true},
    // The departments with report menus of their own in the report browser.
    {"P4", false, true},       {"R1", false, true},  {"C1", false, false},
};

// The main window's background picture: a small JPEG drawn here, so the demo ships no file.
QByteArray backgroundPicture()
{
    QImage image(480, 270, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 0, image.height());
    gradient.setColorAt(0, QColor(0x1E, 0x3A, 0x5F));
    gradient.setColorAt(1, QColor(0x9C, 0xB8, 0xD6));
    painter.fillRect(image.rect(), gradient);
    // A white cross, and no text: the demo is also made by the command-line database set-up,
    // which has no fonts.
    painter.fillRect(QRect(220, 75, 40, 120), Qt::white);
    painter.fillRect(QRect(180, 115, 120, 40), Qt::white);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

// Every switch the loaders read, off unless listed as on.
const char *const OffFlags[] = {
    "Pacs", "Bonzi", "Merlin", "Dictation", "ResultUpdateOnlyByRadiologist", "VerifyByFingerPrint", "ResultDLL",
    "ExStat", "ExPortable", "ExBeyond", "ExER", "ExHoliday", "ImagingReason", "AddNurseRequests",
    "UnifiedSections", "AutoPrintForms", "MultipleFormat", "SelectFormat", "FilmStockCard", "VelmoraIn", "VelmoraOut",
    "VelmoraCash", "ERIn", "EROut", "ERCash", "OutsideDoctors", "SupplyNoPrice", "ClientForm",
    "LoginID", "ItemPF", "ItemReader", "ZeroSupply", "ReasonEdit", "EditResultSameUser", "DraftBySameUser",
    "cancelRequestby", "EvaluCashBaseWalkIn", "EvaluCashBaseOPD", "EvaluCashBaseIPD", "AllowPrepaidRequest",
    "SeparateRFCS", "SchedPerExam", "AllowZeroOnHand", "AllowICURate", "AllowERRate",
};
const char *const OnFlags[] = {
    "ResultFormatted", "Signature", "OPDRequestForm", "CashRequestForm", "AdmRequestForm",
    "WalkIn", "VerifyByPassword", "AllowOPDRequest",
};

void set(Row &row, const char *column, const QVariant &value)
{
    for (auto &[name, stored] : row)
        if (name == QLatin1String(column)) {
            stored = value;
            return;
        }
    row.emplace_back(QLatin1String(column), value);
}

// CT shows a value of its own on every tab of the settings window, none of which changes a
// price: operators of inactive mark-ups, exceptions from the limit, and the result, request and
// image-archive options.
void ownSettings(Row &row)
{
    set(row, "Dictation", "1");
    set(row, "MarkUpOperator", "*");
    set(row, "HolidayOperator", "*");
    set(row, "ExStat", "1");
    set(row, "ExHoliday", "1");
    set(row, "CancelRequestByStatus", "2");
    set(row, "cancelRequestby", "1");
    set(row, "ReasonEdit", "1");
    set(row, "DraftBySameUser", "1");
    set(row, "Pacs", "1");
    set(row, "PACSProvider", "TAVEMO");
}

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
        for (const char *flag : {"ColorScheme", "BGImage"})
            row.emplace_back(QLatin1String(flag), s.looks ? QStringLiteral("1") : QStringLiteral("0"));
        if (revenue == QLatin1String("CT"))
            ownSettings(row);
        // Radiation oncology works with unified sections: its report browser offers the user's
        // departments as options.
        if (revenue == QLatin1String("R1"))
            set(row, "UnifiedSections", "1");
        insertRow(c, QStringLiteral("radiology.tbRadioSetup"), row);

        insertRow(c, QStringLiteral("radiology.tbRadioOptions"),
                  {{"RevenueID", revenue}, {"DischargeNotice", "0"},
                   {"EnableRadioPF", s.radiologistPF ? QStringLiteral("1") : QStringLiteral("0")}});
    }
    insertRow(c, QStringLiteral("radiology.tbRadBG"), {{"userid", "1001"}, {"BGImage", backgroundPicture()}});
}

} // namespace demo
