/*
 * Decides whether a request for an exam or supply may go ahead, and reads the amount of a nurse's
 * request. The two Confirm methods look for an earlier ward line and ask the user only when there
 * is one; true means the user declined, so the caller should stop. IsExamAllowedForPatient weighs
 * the patient's clearance flag against the exam's Unrestricted flag, with helpers choosing the
 * column by section type and the table by revenue code. Database errors are left to the caller.
 */
#include "core/RequestChecks.h"

#include "core/ExamMasters.h"
#include "core/Prompter.h"
#include "core/State.h"
#include "platform/db/Connection.h"

namespace {

const QString MessageTitle = QStringLiteral("Message ");

// A date and time as the messages show it: the general date form, month first.
QString shownDate(const db::Recordset &rs, const QString &column)
{
    const QDateTime when = rs.dateTime(0, column);
    // A value that does not read as a date is shown as its raw text, so the message still tells
    // the user something. A valid one reads like "2/3/2024 2:05:00 PM".
    if (!when.isValid())
        return rs.text(0, column).trimmed();
    return when.toString(QStringLiteral("M/d/yyyy h:mm:ss AP"));
}

db::Recordset wardLines(const QString &procedure, const QString &idNum, const QString &itemCode, const QString &revenueID)
{
    return core::db().call(procedure, {idNum.trimmed(), itemCode.trimmed(), revenueID.trimmed()});
}

// The section clearance flag of the current department's type, as a select-list item.
QString clearanceColumn(const QString &gtype)
{
    // The order is the meaning: type 1 is the first entry, so "3" reads OkeyUltra. A new flag goes
    // at the end, and the upper limit below must grow with it.
    static const char *const flags[] = {"OkeyCT", "OkeyXRay", "OkeyUltra", "OkeyMRI", "OkeyMM", "OkeyOB", "OkeyNU"};
    bool ok = false;
    const int type = gtype.toInt(&ok);
    // Comparing the text with the number written back refuses forms such as "03" or "+3", which
    // toInt accepts. A refused type gets the constant '1' and so counts as cleared.
    if (!ok || type < 1 || type > 7 || gtype != QString::number(type))
        return QStringLiteral("'1'");
    // The default of 1 covers both a NULL flag and a patient without a tbPatient2 row.
    return QStringLiteral("COALESCE(p2.%1, 1)").arg(QLatin1String(flags[type - 1]));
}

db::Recordset clearance(const QString &gtype, const QString &idNum)
{
    // The left joins keep the admission's row when the other tables have nothing for it. Several
    // discharge notices would repeat that row, and LIMIT 1 keeps one. Only the column expression
    // is put into the text; the admission number is bound.
    return core::db().query(QStringLiteral("SELECT p.IDNum, p.HospNum, %1 AS Okey FROM patient_data.tbPatient p "
                                           "LEFT JOIN patient_data.tbPatient2 p2 ON p.IDNum = p2.IDNum "
                                           "LEFT JOIN station.tbNurseDischargeNotice n ON n.IDNum = p.IDNum "
                                           "WHERE p.IDNum = :idnum LIMIT 1")
                                .arg(clearanceColumn(gtype)),
                            {{":idnum", idNum}});
}

// The supply revenues whose items are checked in the stock of one location.
QString supplyLocation(const QString &revenueID)
{
    static const std::pair<const char *, const char *> locations[] = {
        {"CX", "117"}, {"CY", "22"}, {"WM", "236"}, {"WS", "237"}, {"UP", "235"}, {"XS", "233"}};
    for (const auto &[revenue, location] : locations)
        if (revenueID == QLatin1String(revenue))
            return QLatin1String(location);
    // Empty text means the revenue is not one of these supplies, which sends unrestrictedFlag to
    // the exam master.
    return {};
}

db::Recordset unrestrictedFlag(const QString &revenueID, const QString &examCode)
{
    const QString location = supplyLocation(revenueID);
    // An item stocked at the location but absent from tbInvMaster still gives a row, with a NULL
    // flag. No row at all means it is not stocked there, which IsExamAllowedForPatient treats
    // differently.
    if (!location.isEmpty())
        return core::db().query("SELECT im.Unrestricted AS Unrestricted FROM inventory.tbInvent i "
                                "LEFT JOIN inventory.tbInvMaster im ON i.ItemID = im.ItemID "
                                "WHERE i.LocationID = :location AND i.ItemID = :code",
                                {{":location", location}, {":code", examCode}});
    const core::ExamMaster master = core::ExamMaster::of(revenueID);
    db::Params params{{":code", examCode}};
    // The revenue is bound only for a master marked otherRevenue, so the parameters have to stay
    // in step with the condition from master.where().
    if (master.otherRevenue)
        params.emplace_back(":revenue", revenueID);
    return core::db().query(QStringLiteral("SELECT Unrestricted FROM %1 WHERE %2").arg(master.table, master.where()), params);
}

} // namespace

namespace ModFunc {

bool ConfirmIfAlreadyRequested(const QString &idNum, const QString &itemCode, const QString &revenueID)
{
    const db::Recordset rs = wardLines("station.Nurse_CheckExamStatus", idNum, itemCode, revenueID);
    if (rs.empty())
        return false;
    const QString text = QStringLiteral(" The Item is already requested at ") + shownDate(rs, "RequestDate") +
                         QStringLiteral(". Do you want to proceed? ");
    // The answer tested has to be one the style offers: Cancel for OkCancel here, No for YesNo in
    // ConfirmIfAlreadyPosted.
    return core::ask(text, core::OkCancel, MessageTitle) == core::Answer::Cancel;
}

bool ConfirmIfAlreadyPosted(const QString &idNum, const QString &itemCode, const QString &revenueID)
{
    const db::Recordset rs = wardLines("station.Nurse_CheckExam_Posted", idNum, itemCode, revenueID);
    if (rs.empty())
        return false;
    const QString text = QStringLiteral("This Request has been PROCCESSED TODAY AT ") + shownDate(rs, "processdate") +
                         QStringLiteral("! Do you wish to REPEAT it ?");
    return core::ask(text, core::YesNo | core::Critical, MessageTitle) == core::Answer::No;
}

bool HasPendingRequest(const core::DepartmentContext &department, const QString &patientNumber)
{
    return !core::db().call("radiology.spRadio_PendingRequestPatient", {patientNumber, department.revenueId}).empty();
}

bool IsExamAllowedForPatient(const core::DepartmentContext &department, QString &revenueID, const QString &examCode,
                             const QString &idNum)
{
    // The parameter is a reference, so the caller's empty code is filled in too, even when the
    // answer below is false.
    if (revenueID.isEmpty())
        revenueID = department.revenueId;
    if (!department.examClearanceCheck)
        return false;

    // No admission row, no clearance row or a NULL flag all count as cleared.
    const db::Recordset patient = clearance(department.sectionType, idNum);
    // Comparing with false, instead of testing for true, is what lets a NULL flag pass; only a
    // stored false holds the patient back.
    const bool cleared = patient.empty() || patient.boolean(0, "Okey") != false;

    const db::Recordset exam = unrestrictedFlag(revenueID, examCode);
    // An exam that is not listed is decided here whatever the clearance says: allowed for revenue
    // "MD", refused for any other.
    if (exam.empty())
        return revenueID == QLatin1String("MD");
    // For a listed exam, an uncleared patient passes with Unrestricted "1" and fails with "0". An
    // empty exam code passes only when the look-up still found a row.
    return cleared || examCode.isEmpty() || exam.text(0, "Unrestricted") == QLatin1String("1");
}

QString DepartmentClearanceValue(const QString &gtype, const QString &idNum)
{
    const db::Recordset rs = clearance(gtype, idNum);
    // The positive answer has two forms: "True" without an admission row, and the column's own
    // text, such as "1", with one. Callers have to accept both.
    return rs.empty() ? QStringLiteral("True") : rs.text(0, "Okey");
}

Money GetNurseRequestAmount(const QString &idNum, const QString &itemCode, const QString &revenueID)
{
    // When several lines match, the order by ID makes the amount that of the lowest ID. Lines with
    // any RecordStatus other than empty text, NULL included, are passed over.
    const db::Recordset rs = core::db().query("SELECT Amount FROM station.tbNurseCommunicationFile "
                                              "WHERE IDNum = :idnum AND ItemID = :item AND RevenueID = :revenue "
                                              "AND RecordStatus = '' ORDER BY ID",
                                              {{":idnum", idNum.trimmed()},
                                               {":item", itemCode.trimmed()},
                                               {":revenue", revenueID.trimmed()}});
    return rs.empty() ? Money() : rs.money(0, "Amount");
}

} // namespace ModFunc
