#pragma once
#include <QString>

namespace audit {

// The acting user of the save in progress, while a security::ActingUser lives (empty between
// saves). A save's lines may switch the department, and with it SetupLoginID: what the save
// writes through audit::acting() (its audit record, stock cards, slips) still names the user it
// started with, never the logged-in clerk in place of the approving administrator, nor an empty
// code.
const QString &saveActor();
void setSaveActor(const QString &employee);

} // namespace audit
