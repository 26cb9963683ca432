#include "database/procedures/ResultPrintProcedures.h"

#include "platform/db/Arguments.h"
#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/rtf/Writer.h"

#include <QHash>
#include <QRegularExpression>

namespace procedures {

namespace {

// In: mode ('0' preview, '1' print), revenue code, request number. Out: the page layout row of
// the mode for the revenue code, else the mode's default row (empty revenue code); no row when
// neither exists. The request number does not choose: every request of a department is laid
// out alike.
db::Recordset spRadio_PrintResultAlignment(db::Connection &c, const db::Arguments &in)
{
    return c.query("SELECT * FROM radiology.tbPrintResultAlignment WHERE Mode = :mode "
                   "AND (RevenueID = :revenue OR COALESCE(RevenueID, '') = '') "
                   "ORDER BY CASE WHEN COALESCE(RevenueID, '') = '' THEN 1 ELSE 0 END, ID LIMIT 1",
                   {{":mode", in.text(0).trimmed()}, {":revenue", in.text(1).trimmed()}});
}


// The values a template's named places take from a print copy: every column of the copy by its
// name, its dates in fixed forms, the first reader's and the verifier's name and title apart,
// the print date and the draft notice of a result that has no result date yet.
QHash<QString, QString> templateValues(db::Connection &c, const db::Recordset &copy)
{
    QHash<QString, QString> values;
    for (const QString &column : copy.columns())
        values.insert(column.toLower(), copy.text(0, column));
    const auto date = [&](const char *column, const QString &form) {
        const QDateTime when = copy.isNull(0, column) ? QDateTime() : copy.dateTime(0, column);
        values.insert(QString::fromLatin1(column).toLower(), when.isValid() ? when.toString(form) : QString());
    };
    date("ExamDate", QStringLiteral("MM/dd/yyyy"));
    date("TransDate", QStringLiteral("MM/dd/yyyy"));
    date("ResultDate", QStringLiteral("MM/dd/yyyy hh:mm AP"));
    const auto split = [&](const QString &column) {
        const QStringList parts = values.value(column.toLower()).split(QLatin1Char('|'));
        values.insert(column.toLower() + QStringLiteral("name"), parts.value(0));
        values.insert(column.toLower() + QStringLiteral("title"), parts.value(1));
    };
    split(QStringLiteral("Radiologist"));
    split(QStringLiteral("Verifier"));
    values.insert(QStringLiteral("printdate"), c.serverNow().toString(QStringLiteral("MM/dd/yyyy hh:mm AP")));
    values.insert(QStringLiteral("draftnotice"),
                  values.value(QStringLiteral("resultdate")).isEmpty()
                      ? QStringLiteral("*Unofficial Result: This is a Draft Report and will not be used for diagnostic study.")
                      : QString());
    return values;
}

// Fills every "<<Name>>" of a block in one pass, each value escaped for RTF, so nothing a value
// holds is read as RTF or as another place. A name the copy does not have gives an empty text.
QString fillPlaces(const QString &block, const QHash<QString, QString> &values)
{
    static const QRegularExpression place(QStringLiteral("<<([A-Za-z0-9_]+)>>"));
    QString out;
    qsizetype from = 0;
    for (auto it = place.globalMatch(block); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += block.mid(from, m.capturedStart() - from);
        out += rtf::escape(values.value(m.captured(1).toLower()));
        from = m.capturedEnd();
    }
    return out + block.mid(from);
}

const QStringList TemplateBlocks = {"Header",  "Footer1", "Footer2", "Footer3", "Footer4",
                                    "Footer5", "Footer6", "Header2", "Header3"};

// In: request number, hospital number, user, "True" when printing or "False" when previewing
// (both compose alike). Out: Header, Footer1 to Footer6, Header2, Header3 and Interpretation,
// apostrophes as backticks: the blocks of the template row of the copy's revenue code (else the
// default row, empty revenue code) filled from the user's print copy of the request, and the
// copy's text. No row without a copy or without a template row.
db::Recordset spRadio_PrintResultTemplate(db::Connection &c, const db::Arguments &in)
{
    const db::Recordset copy = c.query("SELECT * FROM radiology.tbRadioResult WHERE CTNum = :request "
                                       "AND HOSPNUM = :hosp AND UserID = :user ORDER BY ID LIMIT 1",
                                       {{":request", in.text(0)}, {":hosp", in.text(1)}, {":user", in.text(2)}});
    if (copy.empty())
        return {};
    const db::Recordset layout = c.query(
        "SELECT * FROM radiology.tbPrintResultTemplate WHERE RevenueID = :revenue OR COALESCE(RevenueID, '') = '' "
        "ORDER BY CASE WHEN COALESCE(RevenueID, '') = '' THEN 1 ELSE 0 END, ID LIMIT 1",
        {{":revenue", copy.text(0, "RevenueID").trimmed()}});
    if (layout.empty())
        return {};
    const QHash<QString, QString> values = templateValues(c, copy);
    QVariantList row;
    for (const QString &block : TemplateBlocks)
        row << fillPlaces(layout.text(0, block), values);
    row << copy.text(0, "Interpretation");
    return db::Recordset(TemplateBlocks + QStringList{QStringLiteral("Interpretation")}, {row});
}

} // namespace

void registerResultPrintProcedures(db::Catalog &catalog)
{
    catalog.procedure("radiology.spRadio_PrintResultAlignment", spRadio_PrintResultAlignment);
    catalog.procedure("radiology.spRadio_PrintResultTemplate", spRadio_PrintResultTemplate);
}

} // namespace procedures
