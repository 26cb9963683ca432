/*
 * Gives LendingReportWindow the captions, report file and field names of the returned films
 * report; the window's behaviour comes from that base class.
 */
#include "films/frmReturnReport.h"

namespace {

const LendingReportWindow::Design Returned{
    "frmReturnReport", "Returned Films Report Options", "Returned Films Report", "\\Reports\\ReturnedFilms.rpt",
    "Returned Films Report",
    {"Patient Name", "Examination", "Result Date", "Borrower", "Date Borrowed", "Location", "Encoder (Borrow)",
     "Returned by", "Date Returned", "Encoder (Return)"},
    false};

} // namespace

frmReturnReport::frmReturnReport(QWidget *parent)
    : LendingReportWindow(Returned, parent)
{
}
