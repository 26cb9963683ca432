#pragma once

namespace db { class Connection; }

namespace rows {

// A department's lending history for the loan status tests, recorded through the lending
// procedure with the server's clock set to each day, then pinned back at TestDatabase::FixedNow
// (3 February 2024, 10:15:30).
// X-ray (type 1, "X-RAY"): RAMOS, ANA CRUZ (H1, file number XR-0007) had R1 (CHEST PA), R2 (KNEE)
// and R4 (SKULL); MERCADO, ALMA (H2) had R3, filed with two lines (HAND, HAND OBLIQUE). CT's R6 of
// RAMOS lies in its own table. SANTOS, MARIA (E1) is on file, E2 is not. The loans:
// - R1 lent 30 January to DR. CRUZ, JUAN at WARD 1 by E1: still out, four days on 3 February;
// - R2 lent 20 January to DR. REYES at ICU by E2, brought back on 25 January by NURSE BELLO (E1);
// - R3 lent 2 February to MS. LIM at OPD by E2: out one day;
// - R4 lent on 3 February to DR. ABAD at ER by E1 with R2, by folder;
// - CT's R6 lent on 3 February, which no X-ray list shows.
void addLendingHistory(db::Connection &db);

} // namespace rows
