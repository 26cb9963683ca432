#pragma once

namespace db { class Connection; }

namespace demo {

// Ultrasound's month for the census and doctors' reports, in the current month up to today:
// verified lines of every weekly-radiologists patient type (admitted, charged and cash-paying
// out-patients, a company's patients charged and paying cash), two with a rebate, three taken
// beyond the section's regular hours by two technologists, partly, fully and never paid lines,
// the readers' fees and a referring doctor's referral fees, and an infant's examination.
void censusMonth(db::Connection &c);

// The requesting doctors' month: eleven internal-medicine doctors, a surgeon and a cardiologist
// sending patients of both sexes on several days, so each top-ten list leaves someone out; readers'
// fees paid and unpaid on ultrasound lines of this month and the last, and on an X-ray line of
// the last month.
void doctorsMonth(db::Connection &c);

// Referral fees on the other sections' lines, once those are in: PASCUAL's and SALAZAR's X-ray
// referrals of this month (SALAZAR's on the portable film that was cancelled) and SALAZAR's
// heart-station referrals of the month before.
void otherReferralFees(db::Connection &c);

} // namespace demo
