#pragma once
#include "platform/components/InitDLL.h"

#include <QDate>
#include <QString>
#include <optional>

namespace db { class Connection; }

namespace lookups {

// What a new out-patient registration records.
struct NewOutpatient
{
    QString LastName;
    QString FirstName;
    QString MiddleName;
    QString Sex;               // "M", "F" or empty
    QDate BirthDate;           // invalid for none
};

// The numbers a registration was given.
struct Registered
{
    QString HospNum;
    QString IdNum;             // ends in letters, as every out-patient registration number does
};

// Why a registration cannot be saved as typed; none when it can.
std::optional<QString> checkRegistration(const NewOutpatient &patient);

// The numbers of a new registration, each taken from its counter of the patient database
// ("HospNum", "OutPatient") inside the caller's transaction. A missing counter raises db::Error.
Registered takeRegistrationNumbers(db::Connection &connection);

// Registers a new patient and his out-patient registration: a hospital number and a registration
// number from the patient database's counters, the patient and the registration rows, in one
// transaction. A missing counter raises db::Error and writes nothing.
Registered registerOutpatient(db::Connection &connection, const NewOutpatient &patient);

// Makes a registration component, keeps it in the components' RegistrationComponent and starts
// it with the search text. Its two failures are said to the user, as the pick lists word them.
void startRegistration(const QString &searchText);

// The program's registration component: a small window, shown without blocking its opener,
// whose Save registers a new out-patient with the search text as the last name.
class OutpatientRegistration final : public Ambulex::InitDLL
{
public:
    void setInitDLLConnection(const components::ConnectionSource &connection) override { m_connection = connection; }
    void initsetup() override;

private:
    components::ConnectionSource m_connection;
};

} // namespace lookups
