#pragma once

namespace db { class Connection; }

namespace demo {

// Out-patient visits for the request window: a sponsored patient's visit, a visit charged to a
// company fund with money left (business class "AA", a booking in X-ray) and one whose fund is
// used up; the hospital's company-fund switch on.
void outPatientRequests(db::Connection &c);

} // namespace demo
