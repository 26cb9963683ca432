/*
 * Registers new out-patients and opens the window that does so. startRegistration() creates the
 * component, connects it and calls initsetup(), which passes connection and search text to the
 * window. Saving goes through registerOutpatient(), where both numbers and both rows belong to one
 * transaction.
 */
#include "lookups/OutpatientRegistration.h"

#include "lookups/frmRegisterOutpatient.h"
#include "platform/components/Components.h"
#include "platform/db/Connection.h"
#include "platform/types/StoredName.h"
#include "platform/ui/MessageBox.h"

namespace lookups {

namespace {

// Advances a counter of the patient database in one statement, so two workstations never get
// the same number; inside the registration's transaction, a failed save gives it back.
qint64 takeNumber(db::Connection &connection, const QString &name)
{
    const std::optional<qint64> counter =
        connection.takeCounter(QStringLiteral("patient_data.tbRegistrationCounters"), QStringLiteral("Counter"),
                               QStringLiteral("Name = :name"), {{":name", name}});
    // Throwing here leaves registerOutpatient() before its commit, so a number already taken is
    // not used up.
    if (!counter)
        throw db::Error(db::Error::Kind::Sql,
                        QStringLiteral("The registration counter %1 is missing. Please contact IT Department.").arg(name));
    return *counter;
}

} // namespace

std::optional<QString> checkRegistration(const NewOutpatient &patient)
{
    // A name of blanks counts as empty. No other field is checked, so the rest may be left blank.
    if (patient.LastName.trimmed().isEmpty())
        return QStringLiteral("Please enter the patient's last name.");
    return std::nullopt;
}

Registered takeRegistrationNumbers(db::Connection &connection)
{
    Registered numbers;
    // Counters at 1500 and 320 give HospNum "1500" and IdNum "320OP".
    numbers.HospNum = QString::number(takeNumber(connection, QStringLiteral("HospNum")));
    // A registration number ends in letters, which tells it from an admission number.
    numbers.IdNum = QString::number(takeNumber(connection, QStringLiteral("OutPatient"))) + QStringLiteral("OP");
    return numbers;
}

Registered registerOutpatient(db::Connection &connection, const NewOutpatient &patient)
{
    // Must be open before the numbers are taken, or a failed insert would leave a gap in the
    // counters.
    db::Transaction tx(connection);
    const Registered numbers = takeRegistrationNumbers(connection);
    // An invalid birth date is bound as a null QVariant and stored as NULL.
    connection.execute(
        QStringLiteral("INSERT INTO patient_data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate) "
                       "VALUES (:hospnum, :last, :first, :middle, :sex, :born)"),
        {{":hospnum", numbers.HospNum}, {":last", names::stored(patient.LastName)},
         {":first", names::stored(patient.FirstName)}, {":middle", names::stored(patient.MiddleName)},
         {":sex", patient.Sex},
         {":born", patient.BirthDate.isValid() ? QVariant(patient.BirthDate) : QVariant()}});
    // The hospital number also serves as the account number, hence :hospnum twice. The admission
    // date comes from the server's clock, so a workstation's wrong clock does not matter.
    connection.execute(
        QStringLiteral("INSERT INTO patient_data.tbOutPatient (IDNum, HospNum, AccountNum, RateType, PatientType, AdmDate, "
                       "PatientClass) VALUES (:idnum, :hospnum, :hospnum, 'A', 'O', :now, 'P')"),
        {{":idnum", numbers.IdNum}, {":hospnum", numbers.HospNum}, {":now", connection.serverNow()}});
    tx.commit();
    return numbers;
}

void startRegistration(const QString &searchText)
{
    // A reference to the global slot: assigning to it replaces the earlier component and keeps the
    // new one alive after this function returns.
    std::unique_ptr<Ambulex::InitDLL> &registration = components::globals().RegistrationComponent;
    // A failure to create or to connect ends here, so the second block never uses a component that
    // is not ready.
    try {
        registration = components::factory().createRegistration();
        registration->setInitDLLConnection(components::currentConnection());
    } catch (const components::Error &) {
        ui::msgBox(QStringLiteral("Ambulex DLL is not properly installed."));
        return;
    }
    try {
        // Both fields are written before initsetup(), which reads SearchCriteria as it opens the
        // window.
        registration->UserID.clear();
        registration->SearchCriteria = searchText;
        registration->initsetup();
    } catch (const components::Error &e) {
        ui::msgBox(e.description(), ui::Critical);
    }
}

void OutpatientRegistration::initsetup()
{
    // Relies on setInitDLLConnection() having run. The window gets its values before it is shown.
    auto &window = ui::form<frmRegisterOutpatient>();
    window.Connection = m_connection;
    window.SearchCriteria = SearchCriteria;
    ui::show(window);
}

} // namespace lookups
