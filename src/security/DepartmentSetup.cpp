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

db::Recordset readDepartmentSetup(const QString &revenueID)
{
    return core::db().call("radiology.Sp_RadioSetup", {QStringLiteral("1"), revenueID});
}

SetupRow::SetupRow(const db::Recordset &rows, Unreadable unreadable)
    : m_rows(rows)
    , m_unreadable(unreadable)
{
}

void SetupRow::unreadable(const char *column, const char *what)
{
    const QString text = QStringLiteral("The department setup's %1 holds '%2', which is not %3.")
                             .arg(QLatin1String(column), this->text(column), QLatin1String(what));
    if (m_unreadable == Unreadable::Fails)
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
    for (const char *guard : {"LoginID", "VerifyByPassword", "VerifyByFingerPrint", "ResultUpdateOnlyByRadiologist"})
        if (qstrcmp(column, guard) == 0)
            return true;
    return false;
}

} // namespace

bool SetupRow::flag(const char *column)
{
    if (const std::optional<bool> on = rt::ToBoolean(text(column)))
        return *on;
    unreadable(column, "a yes or no");
    if (isGuard(column)) {
        m_unreadableColumns.removeLast();
        m_guardsReadAsOn << QLatin1String(column);
        return true;
    }
    return false;
}

qint16 SetupRow::whole(const char *column)
{
    if (const std::optional<double> number = rt::ToNumber(text(column)))
        if (const std::optional<qint16> whole = rt::TryCInt(*number))
            return *whole;
    unreadable(column, "a whole number from -32768 to 32767");
    return 0;
}

void SetupRow::copyCommon(core::DepartmentSetup &setup)
{
    using Setup = core::DepartmentSetup;
    // The order is the loaders' own: a start-up that fails on a column has read those before it.
    struct Field
    {
        const char *column;
        bool Setup::*flag = nullptr;
        QString Setup::*text = nullptr;
        qint16 Setup::*whole = nullptr;
    };
    const Field fields[] = {
        {"Bonzi", &Setup::SetupBonzi},
        {"Merlin", &Setup::SetupMerlin},
        {"Dictation", &Setup::SetupDictation},
        {"ResultUpdateOnlyByRadiologist", &Setup::SetupResultUpdateOnlyByRadiologist},
        {"VerifyByFingerPrint", &Setup::SetupVerifyByFingerPrint},
        {"VerifyByPassword", &Setup::SetupVerifyByPassword},
        {"ResultDLL", &Setup::SetupResultDLL},
        {"ResultFormatted", &Setup::SetupResultFormatted},
        {"ImagingReason", &Setup::SetupImagingReason},
        {"AddNurseRequests", &Setup::SetupAddNurseRequests},
        {"CompanyRates", &Setup::SetupCompanyRates},
        {"OPDRequestForm", &Setup::SetupOPDRequestForm},
        {"CashRequestForm", &Setup::SetupCashRequestForm},
        {"UnifiedSections", &Setup::SetupUnifiedSections},
        {"AdmRequestForm", &Setup::SetupAdmRequestForm},
        {"AutoPrintForms", &Setup::SetupAutoPrintForms},
        {"MultipleFormat", &Setup::SetupMultipleFormat},
        {"Film", &Setup::SetupFilm},
        {"FilmStockCard", &Setup::SetupFilmStockCard},
        {"VelmoraIn", &Setup::SetupVelmoraIn},
        {"VelmoraOut", &Setup::SetupVelmoraOut},
        {"VelmoraCash", &Setup::SetupVelmoraCash},
        {"ERIn", &Setup::SetupERIn},
        {"EROut", &Setup::SetupEROut},
        {"ERCash", &Setup::SetupERCash},
        {"OutsideDoctors", &Setup::SetupOutsideDoctors},
        {"SupplyNoPrice", &Setup::SetupSupplyNoPrice},
        {"ColorScheme", &Setup::SetupColorScheme},
        {"WalkIn", &Setup::SetupWalkIn},
        {"ClientForm", &Setup::SetupClientForm},
        {"LoginID", &Setup::SetupLoginID},
        {"HMOFileNum", nullptr, &Setup::SetupHMOFileNum},
        {"CashFileNum", nullptr, &Setup::SetupCashFileNum},
        {"VelmoraFileNum", nullptr, &Setup::SetupVelmoraFileNum},
        {"ResultEdit", nullptr, nullptr, &Setup::SetupResultEdit},
        {"BGImage", &Setup::SetupBGImage},
        {"ItemPF", &Setup::SetupItemPF},
        {"ItemReader", &Setup::SetupItemReader},
        {"ReasonEdit", &Setup::SetupReasonEdit},
        {"EditResultSameUser", &Setup::SetupEditResultSameUser},
        {"cancelRequestby", &Setup::SetupCancelRequestBy},
        {"CancelRequestByStatus", nullptr, &Setup::SetupCancelRequestByStatus},
        {"EvaluCashBaseWalkIn", &Setup::SetupEvaluCashBaseWalkIn},
        {"EvaluCashBaseOPD", &Setup::SetupEvaluCashBaseOPD},
        {"EvaluCashBaseIPD", &Setup::SetupEvaluCashBaseIPD},
        {"PACSProvider", nullptr, &Setup::SetupPacsProvider},
    };
    for (const Field &f : fields) {
        if (f.flag)
            setup.*f.flag = flag(f.column);
        else if (f.text)
            setup.*f.text = text(f.column);
        else
            setup.*f.whole = whole(f.column);
    }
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
        row.copyCommon(setup);
        setup.SetupPacs = row.text("Pacs").isEmpty() ? false : row.flag("Pacs");
        setup.SetupCompany = row.text("company");
        setup.SetupAllowICURate = row.flag("AllowICURate");
        setup.SetupAllowZeroOnHand = row.flag("AllowZeroOnHand");
        setup.SetupAllowERRate = row.flag("AllowERRate");
        setup.SetupSeparateRFCS = row.flag("SeparateRFCS");
        setup.SetupSchedPerExam = row.flag("SchedPerExam");
        if (!row.unreadableColumns().isEmpty())
            errors::log(QStringLiteral("loading the department setup of ") + revenueID,
                        QStringLiteral("read as off: ") + row.unreadableColumns().join(QStringLiteral(", ")));
        if (!row.guardsReadAsOn().isEmpty()) {
            errors::log(QStringLiteral("loading the department setup of ") + revenueID,
                        QStringLiteral("read as on: ") + row.guardsReadAsOn().join(QStringLiteral(", ")));
            QStringList unread = row.guardsReadAsOn() + row.unreadableColumns();
            ui::msgBox(QStringLiteral("These settings of department %1 could not be read: %2.\n\n"
                                      "Until the department's setup is corrected, these count as on: %3.")
                           .arg(revenueID, unread.join(QStringLiteral(", ")), row.guardsReadAsOn().join(QStringLiteral(", "))),
                       ui::Ok | ui::Exclamation, QString::fromLatin1(errors::ErrorTitle));
        }
    } else {
        setup.SetupCompany = QStringLiteral("3");
    }

    Q_EMIT core::announcements().departmentSetupLoaded();
    setup.SetupJustLoaded = true;
}

} // namespace StoredProcs
