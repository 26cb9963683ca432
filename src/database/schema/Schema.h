#pragma once

namespace db { class Catalog; }

namespace schema {

// Raise with every change of the schema below, so that an older program refuses a newer database.
constexpr int Version = 6;

// Every table of the hospital database: one function, in its own file, per named database.
void define(db::Catalog &catalog);
void radiology(db::Catalog &catalog);
void buildFile(db::Catalog &catalog);
void patientData(db::Catalog &catalog);
void station(db::Catalog &catalog);
void billing(db::Catalog &catalog);
void inventory(db::Catalog &catalog);
void password(db::Catalog &catalog);
void laboratory(db::Catalog &catalog);
void clinicalArea(db::Catalog &catalog);
void cardio(db::Catalog &catalog);
void prepaid(db::Catalog &catalog);
void registerDatabase(db::Catalog &catalog);
void nuclear(db::Catalog &catalog);
// The consignment item lists of the department and of the catheterisation laboratory.
void consignmentLists(db::Catalog &catalog);
// The views the report templates read, after every table they read.
void reportViews(db::Catalog &catalog);
// The views of the statistical, income, fee, procedure and inventory reports, after the report
// views they read.
void incomeReportViews(db::Catalog &catalog);
// The rows the daily reports' procedures prepare for their templates, and the views those read.
void dailyReports(db::Catalog &catalog);
// The cashier's bills, the patient ledger's rows, the statement of account's views and the
// manual fee payments.
void ledger(db::Catalog &catalog);
// The texts that hold a name (Catalog::names); after every table.
void names(db::Catalog &catalog);

} // namespace schema
