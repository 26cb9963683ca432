#pragma once

namespace db { class Connection; }

namespace demo {

// Out-patient visits for the request window: a sponsored patient's visit, a visit charged to a
// company fund with money left (business class "AA", a booking in X-ray) and one whose fund is
// used up; the hospital's company-fund switch on.
void outPatientRequests(db::Connection &c);

// What the out-patient price chain shows: an HMO visit at the emergency room and one under a
// special HMO, the ER rates on in X-ray (rate I) and ultrasound (rate I, then rate B), a rate I
// in cents in the X-ray master, and the free repeat film counted three times.
void outPatientPricing(db::Connection &c);

// X-ray's bookings of today and later, of an admitted patient, a walk-in and an out-patient;
// X-ray books per exam.
void scheduleBookings(db::Connection &c);

// The package and prepaid request forms still to print.
void requestFormQueues(db::Connection &c);

} // namespace demo
