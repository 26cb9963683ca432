#pragma once
#include <QString>

class clsCurrentUser;
namespace core { using SessionUser = clsCurrentUser; }

namespace Reportia {

// The result-entry component some departments use in place of the program's own result window.
class clsResultEntry
{
public:
    static constexpr char ProgID[] = "Reportia.clsResultEntry";
    virtual ~clsResultEntry() = default;

    // Shows the component's result entry for the request set in RequestNum.
    virtual void ShowResultEntry() = 0;

    // The session object itself, not its connection: the component follows the session.
    const core::SessionUser *DataConnection = nullptr;
    QString UserID;
    QString RevenueID;
    QString RequestNum;
    QString HospitalName;
    QString HospitalAddress;
    QString HospitalTitle;
    QString Gtype;
    QString DefaultRadioId;
    QString DefaultRadio;
};

} // namespace Reportia
