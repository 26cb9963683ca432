// The demo's counters give numbers nobody holds yet. A counter is what the schema declares one
// (db::Column::counter; Connection::takeCounter advances nothing else), so the counters are found
// from the program: every row of every counter column of the demo database. Each numbering of the
// program below is asked for its next number in every demo department, in a transaction given
// back at once, and the number is looked for wherever the database keeps such numbers (every
// column of that name, in any table). A counter row that none of the numberings moved is one the
// table below does not ask: it fails, so a counter added tomorrow is asked or the test says so.

#include "billing/CreditMemoNumbers.h"
#include "core/ChargeSlipNumbers.h"
#include "database/Database.h"
#include "database/FileNumbers.h"
#include "database/RequestTables.h"
#include "lookups/OutpatientRegistration.h"
#include "platform/db/Catalog.h"
#include "requests/shared/SendForPayment.h"
#include "sources/WalkInRegistration.h"
#include "support/TestDatabase.h"

#include <functional>
#include <map>
#include <set>

namespace {

// A demo department, as its row of radiology.tbRadiologyRevenues gives its numbering.
struct Department
{
    QString revenueId;
    QString form;
    QString refNumSuffix;
};

// A number a numbering gave, and the columns (by name, in any table) that hold such numbers.
struct Taken
{
    QString number;
    QStringList columns;
};

struct Numbering
{
    const char *what;
    bool perDepartment;    // the department's scheme decides its counter; else one counter for all
    std::function<std::vector<Taken>(db::Connection &, const Department &)> take;
};

const QStringList SlipColumns{QStringLiteral("RefNum"), QStringLiteral("ChargeSlip")};

std::vector<Taken> slip(const std::optional<core::ChargeSlipNumber> &number)
{
    if (!number)
        return {};
    return {{number->number, SlipColumns}};
}

const Numbering numberings[] = {
    {"registration: hospital and visit numbers", false,
     [](db::Connection &c, const Department &) {
         const lookups::Registered numbers = lookups::takeRegistrationNumbers(c);
         return std::vector<Taken>{{numbers.HospNum, {QStringLiteral("HospNum")}},
                                   {numbers.IdNum, {QStringLiteral("IDNum")}}};
     }},
    {"charge slip of the department's section", true,
     [](db::Connection &c, const Department &d) {
         return slip(core::takeChargeSlipNumber(c, {{}, false, d.revenueId, d.form, d.refNumSuffix}, false));
     }},
    {"charge slip per revenue code", true,
     [](db::Connection &c, const Department &d) {
         return slip(core::takeChargeSlipNumber(c, {{}, true, d.revenueId, d.form, d.refNumSuffix}, false));
     }},
    {"charge slip of the site that numbers in-patient and out-patient slips apart", true,
     [](db::Connection &c, const Department &d) {
         std::vector<Taken> taken = slip(core::takeChargeSlipNumber(c, {QStringLiteral("ZERBU"), false, d.revenueId,
                                                                        d.form, d.refNumSuffix}, true));
         for (Taken &t : slip(core::takeChargeSlipNumber(c, {QStringLiteral("ZERBU"), false, d.revenueId, d.form,
                                                             d.refNumSuffix}, false)))
             taken.push_back(t);
         return taken;
     }},
    {"request line", false,
     [](db::Connection &c, const Department &) {
         return std::vector<Taken>{{database::takeRequestNumber(c), {QStringLiteral("RequestNum")}}};
     }},
    {"assessment", true,
     [](db::Connection &c, const Department &d) {
         return std::vector<Taken>{{payment::GetAssessmentNumber(c, d.revenueId), {QStringLiteral("RefNum"), QStringLiteral("AssessNum")}}};
     }},
    {"credit memo", false,
     [](db::Connection &c, const Department &) {
         const std::optional<QString> number = billing::takeCreditMemoNumber(c);
         return number ? std::vector<Taken>{{*number, {QStringLiteral("AdviseNo")}}} : std::vector<Taken>{};
     }},
    {"walk-in", false,
     [](db::Connection &c, const Department &) {
         const std::optional<QString> number = walkin::nextWalkInNumber(c);
         return number ? std::vector<Taken>{{*number, {QStringLiteral("HospNum")}}} : std::vector<Taken>{};
     }},
    {"film file number", true,
     [](db::Connection &c, const Department &d) {
         const std::optional<QString> number = database::fileNumbers::take(
             c, d.revenueId, {}, database::fileNumbers::Codes::InFront, QStringLiteral("COUNTER TEST"), {}, {}, {});
         return number ? std::vector<Taken>{{*number, {QStringLiteral("FileNum")}}} : std::vector<Taken>{};
     }},
};

class DbDemoCounters : public DbTest
{
protected:
    DbDemoCounters() : DbTest(TestDatabase::Contents::Demo) {}

    // Every counter of the database, "table row column" (the row by its key) to its value.
    std::map<QString, QString> counters()
    {
        std::map<QString, QString> found;
        for (const db::Table &table : database::catalog().tables()) {
            QStringList counting;
            for (const db::Column &column : table.columns)
                if (column.counter)
                    counting << column.name;
            if (counting.isEmpty())
                continue;
            QStringList key = table.primaryKey;
            for (const db::Column &column : table.columns)
                if (key.isEmpty() && column.identity)
                    key << column.name;
            if (key.isEmpty())
                key << table.columns.front().name;
            // The names are the catalog's own.
            const db::Recordset rs = db().query(QStringLiteral("SELECT * FROM %1").arg(table.qualified()));
            for (int row = 0; row < rs.count(); ++row) {
                QStringList keyValues;
                for (const QString &column : key)
                    keyValues << rs.text(row, column);
                for (const QString &column : counting)
                    found[table.qualified() + QLatin1Char(' ') + keyValues.join(QLatin1Char('/')) + QLatin1Char(' ')
                          + column] = rs.text(row, column);
            }
        }
        return found;
    }

    // The rows that hold the number in a column of one of the names, "table.column" each; the
    // counters themselves left out.
    QStringList holders(const Taken &taken)
    {
        QStringList found;
        for (const db::Table &table : database::catalog().tables())
            for (const db::Column &column : table.columns) {
                if (column.counter || !taken.columns.contains(column.name, Qt::CaseInsensitive))
                    continue;
                // The names are the catalog's own; the number is bound.
                const db::Recordset rs =
                    db().query(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE CAST(%2 AS TEXT) = :number")
                                   .arg(table.qualified(), column.name),
                               {{":number", taken.number}});
                if (rs.integer(0, "n") > 0)
                    found << table.qualified() + QLatin1Char('.') + column.name;
            }
        return found;
    }

    std::vector<Department> departments()
    {
        std::vector<Department> found;
        const db::Recordset rs =
            db().query("SELECT RevenueID, Form, RefNumSuffix FROM radiology.tbRadiologyRevenues ORDER BY RevenueID");
        for (int row = 0; row < rs.count(); ++row)
            found.push_back({rs.text(row, "RevenueID"), rs.text(row, "Form"), rs.text(row, "RefNumSuffix")});
        return found;
    }
};

} // namespace

// Every counter of the demo gives, through the program's own numbering, a number no demo row
// holds; and every counter the demo holds is asked.
TEST_F(DbDemoCounters, EveryCounterGivesANumberNoDemoRowHolds)
{
    const std::map<QString, QString> before = counters();
    ASSERT_FALSE(before.empty());
    std::set<QString> asked;
    const std::vector<Department> demo = departments();
    ASSERT_FALSE(demo.empty());
    for (const Numbering &numbering : numberings)
        for (const Department &department : demo) {
            if (!numbering.perDepartment && &department != &demo.front())
                break;
            SCOPED_TRACE(std::string(numbering.what) + " in " + department.revenueId.toStdString());
            std::vector<Taken> taken;
            {
                // Given back at once: each numbering starts from the demo as it is.
                db::Transaction tx(db());
                taken = numbering.take(db(), department);
                for (const auto &[counter, value] : counters())
                    if (before.at(counter) != value)
                        asked.insert(counter);
            }
            // A numbering that gives nothing leaves its counter untried: that fails as well.
            EXPECT_FALSE(taken.empty()) << "the numbering gave no number";
            for (const Taken &t : taken) {
                ASSERT_FALSE(t.number.isEmpty());
                const QStringList held = holders(t);
                EXPECT_TRUE(held.isEmpty()) << "the next number " << t.number.toStdString() << " is held already in "
                                            << held.join(QStringLiteral(", ")).toStdString();
            }
        }
    for (const auto &[counter, value] : before)
        EXPECT_TRUE(asked.count(counter)) << counter.toStdString() << " (" << value.toStdString()
                                          << ") is a counter of the demo that no numbering above asks";
}
