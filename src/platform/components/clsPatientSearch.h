#pragma once
#include <QString>

namespace db { class Connection; }

namespace Patifind {

struct AdmissionRecord
{
    QString AttendingDoctor;
};

// The consolidated patient search of the ward pharmacy and supply requests.
class clsPatientSearch
{
public:
    static constexpr char ProgID[] = "Patifind.clsPatientSearch";
    virtual ~clsPatientSearch() = default;

    // False when the search cannot work on this connection.
    virtual bool InitConnection(db::Connection &connection, const QString &option) = 0;

    AdmissionRecord Admission;
};

} // namespace Patifind
