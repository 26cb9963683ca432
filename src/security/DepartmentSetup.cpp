/*
 * Fills the one shared setup record from a department's database row. A single table pairs each
 * column with its field, and SetupRow::load walks it, deciding what an unreadable value does:
 * throw, read as off or, for the guards, read as on. The same object collects the names of
 * unreadable columns on the way, so logUnreadable has something to report only after load.
 * reloadDepartmentSetup does this quietly for a window, while LoadDepartmentSetup also warns the
 * user, announces the load and sets SetupJustLoaded.
 */
#include "security/DepartmentSetup.h"

#include "core/Announcements.h"
#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/errors/DiagnosticLog.h"
#include "platform/errors/ErrorReport.h"
#include "platform/types/Convert.h"
#include "platform/ui/MessageBox.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace security {

// The result is not checked here: both loaders below use the row only when count() is exactly 1,
// since SetupRow reads row 0 without looking whether it exists.
db::Recordset readDepartmentSetup(const QString &revenueID)
{
    return core::db().call("radiology.Sp_RadioSetup", {QStringLiteral("1"), revenueID});
}

records::Record departmentSetupRecord(const QString &revenueID)
{
    return {QStringLiteral("the department set-up of %1").arg(revenueID),
            {{QStringLiteral("radiology.tbRadioSetup"), QStringLiteral("Department = :department"),
              {{":department", revenueID}}}}};
}

// Keeps a reference to the rows, not a copy, so the recordset must outlive this object; both
// loaders hold it in a local declared before the SetupRow.
SetupRow::SetupRow(const db::Recordset &rows, Unreadable unreadable)
    : m_rows(rows)
    , m_unreadable(unreadable)
{
}

// Shared by both conversions when they fail. With Fails it throws before the column is noted, so
// the list holds only columns the load went on past; otherwise it notes the name and leaves the
// value to the caller.
void SetupRow::unreadable(const char *column, const char *what, Unreadable unreadable)
{
    const QString text = QStringLiteral("The department setup's %1 holds '%2', which is not %3.")
                             .arg(QLatin1String(column), this->text(column), QLatin1String(what));
    if (unreadable == Unreadable::Fails)
        throw std::runtime_error(text.toStdString());
    m_unreadableColumns << QLatin1String(column);
}

QString SetupRow::text(const char *column) const
{
    return m_rows.text(0, QLatin1String(column));
}

namespace {

// The switches that guard saves and results: off lets a save through without the approval or
// the check they ask for, so a value that cannot be read counts as on.
bool isGuard(const char *column)
{
    // qstrcmp is case-sensitive, so a guard must be spelt here exactly as in Columns; a name that
    // differs is treated as a plain switch and would read as off.
    for (const char *guard : {"LoginID", "VerifyByPassword", "VerifyByFingerPrint", "ResultUpdateOnlyByRadiologist"})
        if (qstrcmp(column, guard) == 0)
            return true;
    return false;
}

using Setup = core::DepartmentSetup;

constexpr SetupColumn flagColumn(const char *column, bool Setup::*field)
{
    return {column, field};
}
constexpr SetupColumn textColumn(const char *column, QString Setup::*field)
{
    return {column, nullptr, field};
}
// A pricing or booking switch: see SetupColumn::stopsStartUp.
constexpr SetupColumn pricingColumn(const char *column, bool Setup::*field)
{
    // The two nulls fill the text and whole places so that false lands on stopsStartUp; the order
    // of SetupColumn's members matters here and in the Pacs entry.
    return {column, field, nullptr, nullptr, false};
}

// The order is the loader's own: a start-up that fails on a column has read those before it.
const SetupColumn Columns[] = {
    flagColumn("Bonzi", &Setup::SetupBonzi),
    flagColumn("Merlin", &Setup::SetupMerlin),
    flagColumn("Dictation", &Setup::SetupDictation),
    flagColumn("ResultUpdateOnlyByRadiologist", &Setup::SetupResultUpdateOnlyByRadiologist),
    flagColumn("VerifyByFingerPrint", &Setup::SetupVerifyByFingerPrint),
    flagColumn("VerifyByPassword", &Setup::SetupVerifyByPassword),
    flagColumn("ResultDLL", &Setup::SetupResultDLL),
    flagColumn("ResultFormatted", &Setup::SetupResultFormatted),
    flagColumn("ImagingReason", &Setup::SetupImagingReason),
    flagColumn("AddNurseRequests", &Setup::SetupAddNurseRequests),
    flagColumn("CompanyRates", &Setup::SetupCompanyRates),
    flagColumn("OPDRequestForm", &Setup::SetupOPDRequestForm),
    flagColumn("CashRequestForm", &Setup::SetupCashRequestForm),
    flagColumn("UnifiedSections", &Setup::SetupUnifiedSections),
    flagColumn("AdmRequestForm", &Setup::SetupAdmRequestForm),
    flagColumn("AutoPrintForms", &Setup::SetupAutoPrintForms),
    flagColumn("MultipleFormat", &Setup::SetupMultipleFormat),
    flagColumn("Film", &Setup::SetupFilm),
    flagColumn("FilmStockCard", &Setup::SetupFilmStockCard),
    flagColumn("VelmoraIn", &Setup::SetupVelmoraIn),
    flagColumn("VelmoraOut", &Setup::SetupVelmoraOut),
    flagColumn("VelmoraCash", &Setup::SetupVelmoraCash),
    flagColumn("ERIn", &Setup::SetupERIn),
    flagColumn("EROut", &Setup::SetupEROut),
    flagColumn("ERCash", &Setup::SetupERCash),
    flagColumn("OutsideDoctors", &Setup::SetupOutsideDoctors),
    flagColumn("SupplyNoPrice", &Setup::SetupSupplyNoPrice),
    flagColumn("ColorScheme", &Setup::SetupColorScheme),
    flagColumn("WalkIn", &Setup::SetupWalkIn),
    flagColumn("ClientForm", &Setup::SetupClientForm),
    flagColumn("LoginID", &Setup::SetupLoginID),
    textColumn("HMOFileNum", &Setup::SetupHMOFileNum),
    textColumn("CashFileNum", &Setup::SetupCashFileNum),
    textColumn("VelmoraFileNum", &Setup::SetupVelmoraFileNum),
    {"ResultEdit", nullptr, nullptr, &Setup::SetupResultEdit},
    flagColumn("BGImage", &Setup::SetupBGImage),
    flagColumn("ItemPF", &Setup::SetupItemPF),
    flagColumn("ItemReader", &Setup::SetupItemReader),
    flagColumn("ReasonEdit", &Setup::SetupReasonEdit),
    flagColumn("EditResultSameUser", &Setup::SetupEditResultSameUser),
    flagColumn("cancelRequestby", &Setup::SetupCancelRequestBy),
    textColumn("CancelRequestByStatus", &Setup::SetupCancelRequestByStatus),
    flagColumn("EvaluCashBaseWalkIn", &Setup::SetupEvaluCashBaseWalkIn),
    flagColumn("EvaluCashBaseOPD", &Setup::SetupEvaluCashBaseOPD),
    flagColumn("EvaluCashBaseIPD", &Setup::SetupEvaluCashBaseIPD),
    textColumn("PACSProvider", &Setup::SetupPacsProvider),
    // The image archive: a start-up stops on an empty one, a switch reads it as off.
    {"Pacs", &Setup::SetupPacs, nullptr, nullptr, true, true},
    flagColumn("SeparateRFCS", &Setup::SetupSeparateRFCS),
    textColumn("company", &Setup::SetupCompany),
    pricingColumn("AllowICURate", &Setup::SetupAllowICURate),
    pricingColumn("AllowZeroOnHand", &Setup::SetupAllowZeroOnHand),
    pricingColumn("AllowERRate", &Setup::SetupAllowERRate),
    pricingColumn("SchedPerExam", &Setup::SetupSchedPerExam),
    pricingColumn("ExStat", &Setup::SetupExStat),
    pricingColumn("ExPortable", &Setup::SetupExPortable),
    pricingColumn("ExBeyond", &Setup::SetupExBeyond),
    pricingColumn("ExER", &Setup::SetupExER),
    pricingColumn("ExHoliday", &Setup::SetupExHoliday),
};

} // namespace

std::span<const SetupColumn> setupColumns()
{
    return Columns;
}

bool SetupRow::flag(const char *column)
{
    return flag(column, m_unreadable);
}

// Takes the policy as a parameter because load() can be more lenient with one column than the
// row's own setting.
bool SetupRow::flag(const char *column, Unreadable unreadable)
{
    if (const std::optional<bool> on = rt::ToBoolean(text(column)))
        return *on;
    this->unreadable(column, "a yes or no", unreadable);
    if (isGuard(column)) {
        // unreadable() has just appended this column, so the last entry is the one to take out;
        // the guard goes into the other list instead. If LoginID holds a word that is no yes or
        // no, the result is true and only m_guardsReadAsOn names it. With Fails the throw came
        // earlier and this is not reached.
        m_unreadableColumns.removeLast();
        m_guardsReadAsOn << QLatin1String(column);
        return true;
    }
    return false;
}

qint16 SetupRow::whole(const char *column)
{
    return whole(column, m_unreadable);
}

qint16 SetupRow::whole(const char *column, Unreadable unreadable)
{
    // Two steps can fail: text that is no number, and a number outside the qint16 range. 40000
    // passes the first and fails the second, so it is noted and read as 0, or throws with Fails.
    if (const std::optional<double> number = rt::ToNumber(text(column)))
        if (const std::optional<qint16> whole = rt::TryCInt(*number))
            return *whole;
    this->unreadable(column, "a whole number from -32768 to 32767", unreadable);
    return 0;
}

void SetupRow::load(core::DepartmentSetup &setup)
{
    for (const SetupColumn &c : Columns) {
        // A column that must not stop the start-up replaces the row's Fails with ReadsAsOff: an
        // unreadable AllowICURate gives false and is noted, while an unreadable Film throws from
        // the same load.
        const Unreadable unreadable = c.stopsStartUp ? m_unreadable : Unreadable::ReadsAsOff;
        // The pointer that is set picks the branch, and a switch is what remains. Text is taken
        // unconverted and cannot be unreadable. With ReadsAsOff an empty Pacs becomes false
        // without reaching flag(), so it is not logged; with Fails it does go to flag(), which
        // throws.
        if (c.text)
            setup.*c.text = text(c.column);
        else if (c.whole)
            setup.*c.whole = whole(c.column, unreadable);
        else if (c.emptyIsOff && unreadable == Unreadable::ReadsAsOff && text(c.column).isEmpty())
            setup.*c.flag = false;
        else
            setup.*c.flag = flag(c.column, unreadable);
    }
}

void SetupRow::loadWithoutRow(core::DepartmentSetup &setup)
{
    setup.SetupCompany = QStringLiteral("3");
}

void SetupRow::logUnreadable(const QString &revenueID) const
{
    if (!m_unreadableColumns.isEmpty())
        errors::log(QStringLiteral("loading the department setup of ") + revenueID,
                    QStringLiteral("read as off: ") + m_unreadableColumns.join(QStringLiteral(", ")));
    if (!m_guardsReadAsOn.isEmpty())
        errors::log(QStringLiteral("loading the department setup of ") + revenueID,
                    QStringLiteral("read as on: ") + m_guardsReadAsOn.join(QStringLiteral(", ")));
}

void reloadDepartmentSetup(const QString &revenueID)
{
    const db::Recordset rows = readDepartmentSetup(revenueID);
    // Several rows are treated like none: the record stays untouched.
    if (rows.count() != 1)
        return;
    SetupRow row(rows, Unreadable::ReadsAsOff);
    row.load(core::state().setup);
    row.logUnreadable(revenueID);
}

} // namespace security

namespace StoredProcs {

void LoadDepartmentSetup(const QString &revenueID)
{
    core::DepartmentSetup &setup = core::state().setup;
    const db::Recordset rows = security::readDepartmentSetup(revenueID);
    if (rows.count() == 1) {
        // A switch cannot end the program or stop the window that asked for it: what cannot be
        // read is off, and the log says which columns those were.
        security::SetupRow row(rows, security::Unreadable::ReadsAsOff);
        row.load(setup);
        row.logUnreadable(revenueID);
        if (!row.guardsReadAsOn().isEmpty()) {
            // Guards come first and appear twice in the message: among all that could not be read,
            // and again as counting on. With LoginID and Film unreadable it names "LoginID, Film"
            // and then "LoginID". Unreadable plain switches alone bring no message, only the log
            // entry.
            const QStringList unread = row.guardsReadAsOn() + row.unreadableColumns();
            ui::msgBox(QStringLiteral("These settings of department %1 could not be read: %2.\n\n"
                                      "Until the department's setup is corrected, these count as on: %3.")
                           .arg(revenueID, unread.join(QStringLiteral(", ")), row.guardsReadAsOn().join(QStringLiteral(", "))),
                       ui::Ok | ui::Exclamation, QString::fromLatin1(errors::ErrorTitle));
        }
    } else {
        security::SetupRow::loadWithoutRow(setup);
    }

    // Sent with or without a row, and after the record is filled, so a directly connected slot
    // sees the new settings; SetupJustLoaded is set only afterwards, and such a slot still finds
    // its former value.
    Q_EMIT core::announcements().departmentSetupLoaded();
    setup.SetupJustLoaded = true;
}

} // namespace StoredProcs
