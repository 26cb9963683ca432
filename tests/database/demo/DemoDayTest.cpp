#include "database/Database.h"
#include "database/DemoData.h"
#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/types/Money.h"
#include "support/TestDatabase.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

const QDate Today(2026, 3, 10);

// A fresh demo made at `time` of Today.
struct DemoMadeAt
{
    explicit DemoMadeAt(QTime time) : database(database::catalog())
    {
        database.db().setFixedNow(QDateTime(Today, time));
        demo::fill(database.db());
    }
    db::Connection &db() { return database.db(); }
    TestDatabase database;
};

// Every date the demo stores, table by table and column by column: each row's dates in the
// order of the row's other values, so two demos made alike line up row for row.
std::map<QString, QStringList> storedDates(db::Connection &c)
{
    std::map<QString, QStringList> dates;
    for (const db::Table &table : database::catalog().tables()) {
        QStringList dated;
        for (const db::Column &column : table.columns)
            if (column.type == db::Type::Date || column.type == db::Type::DateTime)
                dated << column.name;
        if (dated.isEmpty())
            continue;
        const db::Recordset rs = c.query(QStringLiteral("SELECT * FROM %1").arg(table.qualified()));
        std::vector<std::pair<QString, QStringList>> rows;
        for (int r = 0; r < rs.count(); ++r) {
            QString key;
            QStringList when;
            for (const QString &column : rs.columns()) {
                if (dated.contains(column, Qt::CaseInsensitive))
                    when << (rs.isNull(r, column) ? QString() : rs.dateTime(r, column).date().toString(Qt::ISODate));
                else
                    key += rs.text(r, column) + QLatin1Char('|');
            }
            rows.emplace_back(key, when);
        }
        std::sort(rows.begin(), rows.end());
        for (std::size_t i = 0; i < rows.size(); ++i)
            for (int k = 0; k < dated.size() && k < rows[i].second.size(); ++k)
                dates[table.qualified() + QLatin1Char('.') + dated[k]] << rows[i].first + QLatin1String(" -> ") + rows[i].second[k];
    }
    return dates;
}

// The user's census rows of a day, by request number: the amount printed.
std::map<QString, QString> census(db::Connection &c, const char *procedure)
{
    c.call(QLatin1String(procedure), {"1", Today.toString(QStringLiteral("MM/dd/yyyy")), "U1"});
    const db::Recordset rs = c.query("SELECT RequestNum, RefNum, Amount FROM radiology.tbRptCensus WHERE UserID = 'U1'");
    std::map<QString, QString> lines;
    for (int r = 0; r < rs.count(); ++r)
        lines[rs.text(r, "RequestNum")] =
            rs.text(r, "RefNum") + QLatin1Char(' ')
            + (rs.isNull(r, "Amount") ? QStringLiteral("-") : rs.money(r, "Amount").toString());
    return lines;
}

} // namespace

// A demo made just after midnight stores every date on the day a demo made at noon stores it:
// today's lines (RAMOS's, the worklist's and the request status list's TODAY) fall on the day
// it is made, whatever the hour, and today's census lists them with their amounts.
TEST(DemoDay, TodaysLinesFallOnTheDayTheDemoIsMadeAtAnyHour)
{
    DemoMadeAt midnight(QTime(0, 30));
    DemoMadeAt noon(QTime(12, 0));
    const std::map<QString, QStringList> early = storedDates(midnight.db());
    const std::map<QString, QStringList> late = storedDates(noon.db());
    ASSERT_FALSE(late.empty());
    for (const auto &[column, dates] : late) {
        SCOPED_TRACE(column.toStdString());
        const QStringList other = early.count(column) ? early.at(column) : QStringList();
        ASSERT_EQ(other.size(), dates.size());
        for (int i = 0; i < dates.size(); ++i)
            EXPECT_EQ(other[i], dates[i]);
    }

    for (DemoMadeAt *demo : {&midnight, &noon}) {
        SCOPED_TRACE(demo->db().serverNow().toString().toStdString());
        const db::Recordset ramos = demo->db().query(
            "SELECT RequestNum, TransDate FROM radiology.tbXRRequest WHERE RefNum = 'C000201X' ORDER BY RequestNum");
        ASSERT_EQ(ramos.count(), 2);
        for (int r = 0; r < ramos.count(); ++r)
            EXPECT_EQ(ramos.dateTime(r, "TransDate").date(), Today) << ramos.text(r, "RequestNum").toStdString();
        const std::map<QString, QString> in = census(demo->db(), "radiology.spRadio_DailyIn");
        EXPECT_EQ(in.count("XR-240001") ? in.at("XR-240001") : QString(), "C000201X 450.00");
        EXPECT_EQ(in.count("XR-240002") ? in.at("XR-240002") : QString(), "C000201X 700.00");
        const std::map<QString, QString> out = census(demo->db(), "radiology.spRadio_DailyOut");
        EXPECT_EQ(out.count("XR-240003") ? out.at("XR-240003") : QString(), "C000202X 450.00");
        EXPECT_EQ(out.count("XR-240004"), 1u);
    }
}

// Every charge slip and receipt the README names that the demo stores on request lines carries
// the charges of those lines (a cancelled line none); a receipt also the payment it names.
// A receipt of an account patient's line (DIAZ's OR000501) is not among them yet.
TEST(DemoDay, EverySlipAndReceiptCarriesItsChargesAndPayments)
{
    DemoMadeAt demo(QTime(12, 0));
    QFile file(QStringLiteral(TEST_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString readme = QString::fromUtf8(file.readAll());
    QStringList numbers;
    const QRegularExpression slip(QStringLiteral("\\b(C\\d{6}[A-Z]|OR-?\\d{5,7})\\b"));
    for (auto it = slip.globalMatch(readme); it.hasNext();)
        numbers << it.next().captured(1);
    numbers.removeDuplicates();
    numbers.removeAll(QStringLiteral("OR000501"));
    int stored = 0;
    for (const QString &number : numbers) {
        SCOPED_TRACE(number.toStdString());
        // A walk-in's line paid at the cashier's has its price in the paid assessment.
        const db::Recordset lines = demo.db().query(
            "SELECT L.RequestNum, L.Cancelled, COALESCE(L.Amount, (SELECT SUM(A.Amount) FROM billing.tbCashAssessment A "
            "WHERE A.ORNumber = L.RefNum AND A.ItemID = L.ItemID)) AS Amount "
            "FROM radiology.rptRequestLines L WHERE L.RefNum = :ref",
            {{":ref", number}});
        if (lines.empty())
            continue;
        ++stored;
        for (int r = 0; r < lines.count(); ++r) {
            SCOPED_TRACE(lines.text(r, "RequestNum").toStdString());
            if (lines.text(r, "Cancelled") == QLatin1String("Y"))
                continue;
            ASSERT_FALSE(lines.isNull(r, "Amount"));
            EXPECT_GT(lines.money(r, "Amount"), Money());
        }
        if (number.startsWith(QLatin1String("OR")))
            EXPECT_GT(demo.db().query("SELECT (SELECT COUNT(*) FROM billing.tbBillOPDailyOut WHERE RefNum = :ref) "
                                      "+ (SELECT COUNT(*) FROM billing.tbCashAssessment WHERE ORNumber = :ref) AS n",
                                      {{":ref", number}})
                          .integer(0, "n"),
                      0);
    }
    // The README's slips of today's lines and the results' are among them.
    EXPECT_GE(stored, 7);
}
