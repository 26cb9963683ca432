/*
 * Decides how a line of the queue looks and which commands take it, and reads the lines and their
 * reasons from the database. A caller asks takes first and shows the text of refusal when the
 * answer is no; both turn on whether the line is a credit memo. Nothing is kept between calls, and
 * only pendingLines and reasonOf use the connection.
 */
#include "sources/WardRequestQueue.h"

#include "platform/db/Connection.h"

#include <algorithm>

namespace wardqueue {

QColor statColour() { return QColor(255, 192, 192); }
QColor printedColour() { return QColor(192, 255, 192); }

LineColours lineColours(const QString &stat, const QString &status, const QString &idNum, const QColor &confined)
{
    // Later rules paint over earlier ones, so their order matters. A STAT line that is printed,
    // with number "1234", ends with the printed colour in column 0 and the confined colour in the
    // rest, and no STAT colour is left; with "1234O" the rest stays in the STAT colour.
    LineColours colours;
    if (stat.trimmed() == QLatin1String("Y"))
        colours.first = colours.rest = statColour();
    if (status == QLatin1String("P"))
        colours.first = printedColour();
    // The empty test comes first because back() needs at least one character.
    if (!idNum.isEmpty() && idNum.back().isDigit())
        colours.rest = confined;
    return colours;
}

std::vector<int> columnWidths(int cols, const QString &siteCode)
{
    // Every column starts at width 0, which hides it; a negative count gives an empty list.
    std::vector<int> widths(size_t(std::max(cols, 0)), 0);
    const bool narrowDate = siteCode == QLatin1String("JQ") || siteCode == QLatin1String("QOVA");
    const std::pair<int, int> shown[] = {{0, 400},           {Col::LastName, 1800}, {Col::FirstName, 1800},
                                         {Col::Procedure, 3000}, {Col::Remarks, 3000}, {Col::RevenueId, 800},
                                         {Col::RequestDate, narrowDate ? 1600 : 2000}};
    // Columns beyond the grid are skipped to stay inside the vector: with 20 columns, Remarks (22)
    // and RevenueId (26) get no width.
    for (const auto &[col, width] : shown)
        if (col < cols)
            widths[size_t(col)] = width;
    return widths;
}

// The item code is compared exactly, so "0" or "00 " counts as an ordinary line.
bool takes(LineCommand command, const QString &itemId)
{
    const bool creditMemo = itemId == QLatin1String(CreditMemoItem);
    switch (command) {
    case LineCommand::Process: return !creditMemo;
    case LineCommand::RecognizeCreditMemo: return creditMemo;
    // A credit memo is no exam: it has no request form, and it leaves the queue only when it
    // is acknowledged.
    case LineCommand::Revoke:
    case LineCommand::PrintForm: return !creditMemo;
    }
    return false;
}

// Each text fits only a line that takes has turned down for the same command.
QString refusal(LineCommand command)
{
    switch (command) {
    case LineCommand::Process:
        return QStringLiteral("This line is a credit memo: it is not taken into request entry. \"Recognize Credit "
                              "Memo\" acknowledges it.");
    case LineCommand::RecognizeCreditMemo:
        return QStringLiteral("This line is no credit memo: only a credit memo is recognized.");
    case LineCommand::Revoke:
        return QStringLiteral("This line is a credit memo: it is not cancelled here. \"Recognize Credit Memo\" "
                              "acknowledges it.");
    case LineCommand::PrintForm:
        return QStringLiteral("This line is a credit memo: it has no request form. \"Recognize Credit Memo\" "
                              "acknowledges it.");
    }
    return QStringLiteral("This command does not take this line.");
}

db::Recordset pendingLines(db::Connection &db, const QString &revenueId, const QString &name)
{
    return db.call(QStringLiteral("radiology.spRadio_NurseRequest_AllSecs"), {QStringLiteral("0"), revenueId, name});
}

std::optional<QString> reasonOf(db::Connection &db, const QString &revenueId, const QString &idNum,
                                const QString &itemId)
{
    const db::Recordset rs = db.query("SELECT COALESCE(Reason, '') AS Reason FROM station.tbNurseCommunicationFile "
                                      "WHERE RevenueID = :revenue AND IDNum = :idnum AND ItemID = :item ORDER BY ID",
                                      {{":revenue", revenueId}, {":idnum", idNum}, {":item", itemId}});
    // No line gives nothing, while a line whose reason is NULL gives an empty text. When several
    // lines match, the one with the lowest ID answers.
    if (rs.empty())
        return std::nullopt;
    return rs.text(0, "Reason").replace(QLatin1Char('\''), QLatin1Char('`'));
}

} // namespace wardqueue
