#include "films/frmBorrowReport.h"

namespace {

const LendingReportWindow::Design Borrowed{
    "frmBorrowReport", "Borrowed Films Report Options", "Borrowed Films", "\\Reports\\BorrowedFilms.rpt",
    "Borrowed Films Report",
    {"Patient Name", "Examination", "Result Date", "Borrower", "Date Borrowed", "Location", "Encoder"},
    // The borrowed-films template takes the order twice: once to sort, once to name it.
    true};

} // namespace

frmBorrowReport::frmBorrowReport(QWidget *parent)
    : LendingReportWindow(Borrowed, parent)
{
}
