#pragma once

namespace db { class Connection; }

namespace demo {

// What an in-patient save and Send for Payment need beyond the admissions: the request-number
// counter every saved line is numbered from, the stored result addresses and the photograph of
// an admitted patient, the assessment counter (XR1234 next) and the ward log of the ward requests.
void inPatientSaves(db::Connection &c);

} // namespace demo
