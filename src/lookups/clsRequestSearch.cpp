/*
 * Finds requests along one path: each public look-up describes itself in a static Search and
 * passes it to lookUp, which calls the procedure with the key, opens the request dialog when no
 * row comes back, and calls again with the picked number. fill then copies the rows into the
 * public fields. RevenueID and CancelMode are inputs to set beforehand, and CancelMode puts one
 * cancellation procedure in place of each look-up's own. After a false answer the request's fields
 * keep their earlier contents, but RequestNumbers does not.
 */
#include "lookups/clsRequestSearch.h"
#include "lookups/frmSearchRequest.h"

#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/types/Convert.h"

namespace {

const QString RequestProcedure = QStringLiteral("radiology.spRadio_SearchRequest");
const QString FileNumProcedure = QStringLiteral("radiology.spRadio_SearchRequestFileNum");
const QString CancelProcedure = QStringLiteral("radiology.spRadio_SearchRequestCancel_New");

} // namespace

// One look-up: its procedure out of cancellation mode, its exact mode, the dialog's titles, the
// mode of the call after a pick, whether that call takes the department chosen in the dialog,
// and whether every line found is joined.
struct clsRequestSearch::Search
{
    QString procedure;
    QString exactMode;
    QString resultEntryTitle;
    QString cancellationTitle;
    QString repeatMode;
    bool dialogDepartment;
    bool joinRows;
};

bool clsRequestSearch::Validate(const QString &criteria)
{
    // The only description that follows the department chosen in the dialog and does not join
    // lines, so a request with several exams gives just one of them.
    static const Search search{RequestProcedure, "0", "Request for Result Entry", "Request Cancellation", "0", true, false};
    return lookUp(search, criteria);
}

bool clsRequestSearch::ValidateORNum(const QString &criteria)
{
    static const Search search{RequestProcedure, "0", "Requests for Result Entry", "Requests for Cancellation", "0",
                               false, true};
    return lookUp(search, criteria);
}

bool clsRequestSearch::ValidateFileNumOR(const QString &criteria)
{
    static const Search search{FileNumProcedure, "3", "Requests for Result Entry", "Requests for Cancellation", "3",
                               false, true};
    return lookUp(search, criteria);
}

bool clsRequestSearch::ValidateFileNum(const QString &criteria)
{
    // The first call sends mode "1" with the film file number; the call after a pick sends "0",
    // because it carries a request number instead.
    static const Search search{FileNumProcedure, "1", "Requests for Result Entry", "Requests for Cancellation", "0",
                               false, true};
    return lookUp(search, criteria);
}

bool clsRequestSearch::lookUp(const Search &search, const QString &criteria)
{
    const QString procedure = CancelMode ? CancelProcedure : search.procedure;
    db::Connection &db = core::db();
    // Cleared first so that marks from an earlier dialog do not survive when the key finds rows
    // directly and no dialog opens.
    RequestNumbers.clear();
    db::Recordset rs = db.call(procedure, {search.exactMode, RevenueID, criteria});
    if (rs.empty()) {
        auto &dialog = ui::form<frmSearchRequest>();
        dialog.CancelMode = CancelMode;
        dialog.FormTitle = CancelMode ? search.cancellationTitle : search.resultEntryTitle;
        dialog.Criteria = criteria;
        // The mode, fixed in the direct calls, is an open place here, so the dialog can vary the
        // field it searches by; the order of arguments must match those calls.
        dialog.Query = lookups::ListQuery(procedure, {lookups::ListQuery::place(frmSearchRequest::SearchField),
                                                      QVariant(RevenueID),
                                                      lookups::ListQuery::place(lookups::ListQuery::Criteria)});
        dialog.SP = procedure;
        ui::showModal(dialog);
        if (!dialog.Valid)
            return false;
        RequestNumbers = dialog.RequestNumbers;
        // Without a department chosen in the dialog the request is the object's department's.
        const QString revenue =
            search.dialogDepartment && !dialog.strRevenueID.isEmpty() ? dialog.strRevenueID : RevenueID;
        rs = db.call(procedure, {search.repeatMode, revenue, dialog.ResultCode});
        // The picked request may be gone (cancelled or verified meanwhile).
        if (rs.empty())
            return false;
    }
    fill(rs, search.joinRows);
    return true;
}

void clsRequestSearch::fill(const db::Recordset &rs, bool joinRows)
{
    // An empty RequestNum is how the loop knows the first line, so without this clearing a second
    // look-up on the same object would append to the old request.
    RequestNum.clear();
    examid.clear();
    Exam.clear();
    for (int row = 0; row < rs.count(); ++row) {
        if (RequestNum.isEmpty()) {
            RequestNum = rs.text(row, "RequestNum");
            RefNum = rs.text(row, "RefNum");
            HospNum = rs.text(row, "HospNum");
            IdNum = rs.text(row, "IdNum");
            examid = rs.text(row, "examid");
            Exam = rs.text(row, "Exam");
            SectionID = rs.text(row, "SectionID");
            DoctorID = rs.text(row, "DoctorID");
            Status = rs.text(row, "Status");
            // The date and time as the list shows them.
            const std::optional<QDateTime> when = rt::ToDate(rs.text(row, "TransDate"));
            // A TransDate that cannot be read as a date leaves both texts empty.
            TransDate = when ? rt::Format(*when, QStringLiteral("mm/dd/yyyy")) : QString();
            TransTime = when ? rt::Format(*when, QStringLiteral("hh:mm AM/PM")) : QString();
        } else if (joinRows) {
            RequestNum += QLatin1Char('|') + rs.text(row, "RequestNum");
            examid += QStringLiteral(" | ") + rs.text(row, "examid");
            Exam += QStringLiteral(" / ") + rs.text(row, "Exam");
        } else {
            break;
        }
    }
}
