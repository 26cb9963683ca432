/*
 * Runs the procedures and the C++ writer that store charge lines against a test database, and
 * checks which quantities and amounts they take. The fixture seeds one patient with an in-patient
 * and an out-patient registration. Table-driven tests then send values through small adapters,
 * each write in a transaction, and compare the refusal text and the row counts with what is
 * expected. A refusal arrives as limits::Refused, and leaving the transaction uncommitted is what
 * discards the save. Later tests cover signs, credits measured against the stored charge, and
 * bounds read from the settings table.
 */
#include "support/Rows.h"
#include "support/TestDatabase.h"

#include "database/ChargeLimits.h"
#include "database/PatientCharges.h"
#include "platform/db/Connection.h"
#include "platform/types/Money.h"
#include "support/RowsInPlace.h"

#include <QDateTime>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Every writer of a charge line (the in-patient and out-patient charges, the doctors' fees and
// their reversal, the cash assessment's lines and fees, the credit-memo advice, a cancellation's
// reversal) takes a line only within its bounds: a refused line writes nothing of its save.
class DbChargeWriters : public DbTest
{
protected:
    DbChargeWriters()
    {
        // The clock stands on the day the assessment writers below send as "12/16/2026". Both
        // registrations belong to patient H1, so the in-patient and out-patient writers can share
        // one hospital number.
        db().setFixedNow(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
        rows::addPatient(db(), {.hospNum = "H1", .lastName = "CRUZ", .firstName = "ROBERTO", .middleName = "M"});
        rows::addAdmission(db(), {.idNum = "2470001", .hospNum = "H1", .roomId = "P401"});
        rows::addOutPatient(db(), {.idNum = "24701OP", .hospNum = "H1"});
        rows::addDepartment(db(), {.gtype = 2, .revenueId = "XR", .form = "XRAY"});
        rows::addExam(db(), {.itemId = "XR001", .description = "CHEST PA"});
        demo::insertRow(db(), "radiology.tbRequestNumCounter", {{"RequestNum", 900}});
    }

    // What the writers wrote: charges, assessment lines, advices and request lines together.
    qint64 written()
    {
        // Counts rows only: a writer that changed an existing row without adding one would go
        // unnoticed. The table names are put into the text because a bound parameter cannot stand
        // for a table.
        qint64 n = 0;
        for (const char *table : {"billing.tbPatientCharges", "billing.tbCashAssessment", "billing.tbCashCreditAdvise",
                                  "radiology.tbXRRequest"})
            n += db().query(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(QLatin1String(table))).integer(0, "n");
        return n;
    }

    // A write in its own transaction: the writer's refusal, or empty when it was written.
    std::string refusal(const std::function<void()> &write)
    {
        // Only limits::Refused is turned into text; any other exception leaves the helper and
        // fails the test. On a refusal tx is destroyed uncommitted before the handler runs. A
        // write that succeeds is committed, so later steps of the same test find its rows.
        try {
            db::Transaction tx(db());
            write();
            tx.commit();
            return {};
        } catch (const limits::Refused &refused) {
            return refused.message().toStdString();
        }
    }

    static db::Arguments arguments(const QVariantList &values)
    {
        return db::Arguments(std::vector<QVariant>(values.begin(), values.end()));
    }
};

// Picks which of a case's three expected refusals applies to a writer. Credit also makes the loop
// negate the quantity and the amount before sending them.
enum class Kind { Line, Fee, Credit };

// Gives writers with different argument lists one call shape, so that each case can be tried on
// each of them.
struct Writer
{
    const char *name;
    Kind kind;
    // False when the procedure has no quantity argument: the adapter then ignores the one it is
    // given, and cases that turn on the quantity are skipped for it.
    bool takesQuantity;
    std::function<void(db::Connection &, const QString &quantity, const QString &amount)> write;
};

TEST_F(DbChargeWriters, EveryWriterRefusesALineBeyondItsBoundsAndWritesNothing)
{
    // Seven blank places shared by three argument lists. The adapters hold it by reference, so it
    // must outlive the writers array.
    const QVariantList films{"", "", "", "", "", "", ""};
    const Writer writers[] = {
        {"in-patient charge", Kind::Line, true,
         [&](db::Connection &c, const QString &q, const QString &a) {
             // Arguments go by position, so the order matters. Appending films adds its seven
             // elements one by one, not a nested list: 11 + 7 + 5 makes 23 arguments.
             QVariantList in{"2", "2470001", "XR001", "CHEST PA", q, a, "H1", "D1", "P401", "E1", "C41X"};
             in << films << "" << "GARCIA, ANTONIO" << "" << "0" << "XR";
             c.call("radiology.spRadio_SaveInCharge", arguments(in));
         }},
        {"out-patient charge", Kind::Line, true,
         [&](db::Connection &c, const QString &q, const QString &a) {
             QVariantList out{"2", "24701OP", "XR001", q, a, "H1", "D1", "E1", "C41X", "OPD"};
             out << films << "" << "GARCIA, ANTONIO" << "0" << "XR";
             c.call("radiology.spRadio_SaveOutCharge", arguments(out));
         }},
        {"doctor's fee", Kind::Fee, false,
         [](db::Connection &c, const QString &, const QString &a) {
             c.call("radiology.spRadio_DoctorCharge", {"I", "C41X", "2470001", "D0004", a, "E1", "MD"});
         }},
        {"reader's fee", Kind::Fee, false,
         [](db::Connection &c, const QString &, const QString &a) {
             c.call("radiology.spRadio_DoctorCharge1", {"I", "C41X", "2470001", "D0004", a, "E1", "H1", "H1"});
         }},
        {"assessment line", Kind::Line, true,
         [&](db::Connection &c, const QString &q, const QString &a) {
             // 14 arguments here, the 7 blanks, then 9 more: 30 in all, the longest list sent in
             // these tests.
             QVariantList v{"2", "CRUZ, ROBERTO M", "12/16/2026", "XR", "XR001", q, a, "E1", "XR900", "24701OP", "H1",
                            "D1", "GARCIA, ANTONIO", "XR"};
             v << films << "" << "" << "0" << "0" << "" << "" << "0" << "0" << "";
             c.call("radiology.spRadio_AssessmentEntry", arguments(v));
         }},
        {"assessment fee", Kind::Fee, true,
         [](db::Connection &c, const QString &q, const QString &a) {
             // The amount goes in twice, as the seventh argument and as the last, so both places
             // carry the value under test. The hospital number comes before the registration here,
             // the reverse of the assessment line's order.
             c.call("radiology.spRadio_AssessmentEntryDoctor",
                    {"2", "CRUZ, ROBERTO M", "12/16/2026", "MD", "D0004", q, a, "E1", "XR900", "H1", "24701OP", "D1",
                     "GARCIA, ANTONIO", "D0004", a});
         }},
        {"credit-memo advice", Kind::Line, true,
         [](db::Connection &c, const QString &q, const QString &a) {
             // One advice per item of a receipt: each line comes under a receipt of its own.
             static int receipt = 0;
             c.call("billing.spCash_SaveCMAdvise", {"XR", "XR77", QStringLiteral("OR%1").arg(++receipt),
                                                    "CRUZ, ROBERTO M", "XR001", "520.00", q, a, "E1"});
         }},
        {"cancellation's reversal", Kind::Credit, true,
         [](db::Connection &c, const QString &q, const QString &a) {
             // Calls the C++ writer directly, with the sign stated as Credit. The loop has already
             // negated q and a, so "2" and "1040.00" arrive as "-2" and "-1040.00".
             database::writePatientCharge(c, {"2470001", QStringLiteral("H1"), "XR", "XR001", q, a, "C41X", "E1",
                                              database::PatientCharge::Kind::Line, limits::Sign::Credit});
         }},
    };

    const QString quantity = QStringLiteral("Quantity: the quantity must be a whole number from 1 to 999.");
    const QString creditQuantity = QStringLiteral("Quantity: a credit's quantity must be a whole number from -999 to -1.");
    // One input with the outcome for each kind of writer, since the same values can be a good line
    // and a refused fee.
    struct Case
    {
        const char *name;
        const char *quantity;   // as a charge sends it; a credit sends it negated
        const char *amount;     // likewise
        // Marks the rows whose outcome turns on the quantity. A writer without one would see only
        // the amount: "quantity -3" comes with 1560.00, a fee within bounds, so the refusal the
        // row expects would never come.
        bool aboutQuantity;
        // The refusal of a line, a fee and a credit; nullptr: written.
        const char *line;
        // A fee is held whole to the largest price, whatever its quantity: 2000000.00 with
        // quantity 2 passes as a line, being 2 x 1000000.00, but is refused as a fee.
        const char *fee;
        // The largest price does not bind a reversal, so -2000000.01 is written. Only an
        // unreadable amount, or one past what a charge can hold, is refused.
        const char *credit;
    };
    // Case holds bare pointers into these byte arrays, so they must stay alive as long as the
    // cases do.
    const QByteArray q = quantity.toUtf8();
    const QByteArray cq = creditQuantity.toUtf8();
    // The bounds are the defaults, 999 and 1000000.00, as no test setting replaces them here. The
    // quantity is reported ahead of the amount: 100000000 with 52000000000.00 breaks both bounds,
    // yet the quantity's message is expected. Thousands separators are taken in an amount
    // ("1,040.00") but not in a quantity ("1,000").
    const Case cases[] = {
        {"within the bounds", "2", "1040.00", false, nullptr, nullptr, nullptr},
        {"the largest quantity", "999", "519480.00", true, nullptr, nullptr, nullptr},
        {"quantity 0", "0", "0.00", true, q, q, cq},
        {"quantity -3", "-3", "1560.00", true, q, q, cq},
        {"the largest + 1", "1000", "520000.00", true, q, q, cq},
        {"quantity 100000000", "100000000", "52000000000.00", true, q, q, cq},
        {"a quantity in letters", "abc", "520.00", true, q, q, cq},
        {"a fraction", "1.5", "780.00", true, q, q, cq},
        // Read as a window reads a typed quantity, whoever sent it.
        {"a quantity with a plus", "+3", "1560.00", true, q, q, cq},
        {"a quantity with an exponent", "1e2", "520.00", true, q, q, cq},
        {"a quantity with a blank inside", "1 5", "520.00", true, q, q, cq},
        {"a quantity in thousands", "1,000", "520.00", true, q, q, cq},
        {"a price or fee past the largest", "1", "1000000.01", false,
         "Amount: 1000000.01 is more than the largest price or fee, 1000000.00.",
         "Fee: 1000000.01 is more than the largest price or fee, 1000000.00.", nullptr},
        {"twice the largest price", "2", "2000000.00", false, nullptr,
         "Fee: 2000000.00 is more than the largest price or fee, 1000000.00.", nullptr},
        {"past twice the largest price", "2", "2000000.01", false,
         "Amount: 2000000.01 is more than 2 times the largest price or fee, 1000000.00.",
         "Fee: 2000000.01 is more than the largest price or fee, 1000000.00.", nullptr},
        {"an amount past what a charge holds", "1", "10000000000000.00", false,
         "Amount: 10000000000000.00 is more than a charge can hold.",
         "Fee: 10000000000000.00 is more than the largest price or fee, 1000000.00.",
         "Amount: -10000000000000.00 is more than a charge can hold."},
        {"an amount beyond Money", "1", "99999999999999999999", false,
         "Amount: \"99999999999999999999\" is not an amount that can be charged.",
         "Fee: \"99999999999999999999\" is not an amount that can be charged.",
         "Amount: \"-99999999999999999999\" is not an amount that can be charged."},
        // Read as a window reads a typed amount, whoever sent it.
        {"an amount with an exponent", "1", "1e3", false, "Amount: \"1e3\" is not an amount that can be charged.",
         "Fee: \"1e3\" is not an amount that can be charged.", "Amount: \"-1e3\" is not an amount that can be charged."},
        {"an amount with a plus", "1", "+520", false, "Amount: \"+520\" is not an amount that can be charged.",
         "Fee: \"+520\" is not an amount that can be charged.", "Amount: \"-+520\" is not an amount that can be charged."},
        {"an amount with four decimals", "1", "520.0001", false,
         "Amount: \"520.0001\" is not an amount that can be charged.",
         "Fee: \"520.0001\" is not an amount that can be charged.",
         "Amount: \"-520.0001\" is not an amount that can be charged."},
        {"an amount in thousands", "1", "1,040.00", false, nullptr, nullptr, nullptr},
        {"an amount in letters", "1", "12abc", false, "Amount: \"12abc\" is not an amount that can be charged.",
         "Fee: \"12abc\" is not an amount that can be charged.", "Amount: \"-12abc\" is not an amount that can be charged."},
    };
    for (const Writer &w : writers) {
        for (const Case &c : cases) {
            if (c.aboutQuantity && !w.takesQuantity)
                continue;
            SCOPED_TRACE(std::string(w.name) + ", " + c.name);
            const char *expected = w.kind == Kind::Line ? c.line : w.kind == Kind::Fee ? c.fee : c.credit;
            const bool credit = w.kind == Kind::Credit;
            // Works on the text, not on a number, so that malformed values still reach the writer:
            // "abc" becomes "-abc" and "+520" becomes "-+520". A leading minus is dropped, so "-3"
            // becomes "3", a wrong sign for a credit. "0" becomes "-0" and must still be refused.
            const auto negated = [&](const char *text) {
                const QString t = QLatin1String(text);
                return credit ? (t.startsWith(QLatin1Char('-')) ? t.mid(1) : QLatin1Char('-') + t) : t;
            };
            // Taken anew for each pair, because accepted saves are committed and their rows pile
            // up through the loops.
            const qint64 before = written();
            try {
                db::Transaction tx(db());
                w.write(db(), negated(c.quantity), negated(c.amount));
                tx.commit();
                // Reached only when nothing was refused, so a case that expects a message fails
                // here.
                EXPECT_EQ(expected, nullptr);
                // More rows, not exactly one more: a single save may write to several of the
                // counted tables, as the in-patient save does with its charge and its request
                // line.
                EXPECT_GT(written(), before);
            } catch (const limits::Refused &refused) {
                // ASSERT, not EXPECT: the next line compares a string with expected, which must
                // not be a null pointer.
                ASSERT_NE(expected, nullptr) << refused.message().toStdString();
                EXPECT_EQ(refused.message().toStdString(), expected);
                // The transaction belonged to the try block and is already gone, so this count
                // sees what the refused save left behind.
                EXPECT_EQ(written(), before) << "nothing of the refused save";
            }
        }
    }
}

// Every procedure of the program, whatever it serves, reads a quantity or an amount it is sent as
// a window reads a typed one: sent "1e2" in every place, none writes 100 into a
// charge, an assessment line, an advice, a stock card or an exam's supplies. Found from the
// catalogue, so a writer registered tomorrow is tried too.
TEST_F(DbChargeWriters, NoProcedureReadsAQuantityOrAnAmountLoosely)
{
    const char *const columns[][2] = {
        {"billing.tbPatientCharges", "Quantity"}, {"billing.tbPatientCharges", "Amount"},
        {"billing.tbCashAssessment", "Quantity"}, {"billing.tbCashAssessment", "Amount"},
        {"billing.tbCashCreditAdvise", "Quantity"}, {"billing.tbCashCreditAdvise", "Amount"},
        {"inventory.tbInvStockCard", "Quantity"}, {"radiology.tbExamSupplies", "Quantity"},
    };
    const QStringList names = db().catalog().procedureNames();
    // Without this an empty catalogue would make the loops do nothing.
    ASSERT_FALSE(names.isEmpty());
    // Counts the calls that came back without throwing. Inside this test the name hides the
    // fixture's written().
    int written = 0;
    for (const QString &name : names) {
        // The first argument is often a mode or a kind: each the writers serve.
        for (const char *first : {"1", "2", "I", "O"}) {
            // The check below looks for 100, so another spelling added to this list must also
            // stand for 100 to be tested by it.
            for (const char *sent : {"1e2"}) {
                SCOPED_TRACE((name + QLatin1Char(' ') + QLatin1String(first) + QLatin1Char(' ') + QLatin1String(sent))
                                 .toStdString());
                // Every place gets "1e2", since the position of a quantity or an amount differs
                // between procedures; then the first is replaced by the mode.
                std::vector<QVariant> values(30, QString::fromLatin1(sent));
                values[0] = QString::fromLatin1(first);
                // Never committed, so each call starts from the same rows. The columns are read
                // before the transaction ends, while what the call wrote can still be seen.
                db::Transaction tx(db());
                try {
                    db().call(name, db::Arguments(values));
                } catch (const std::exception &) {
                    continue;     // refused or failed: the transaction writes nothing
                }
                for (const auto &[table, column] : columns) {
                    // "1e2" read as a number is 100; -100 catches a writer that stores the value
                    // with its sign turned.
                    const qint64 n = db().query(QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE %2 = 100 OR %2 = -100")
                                                    .arg(QLatin1String(table), QLatin1String(column)))
                                         .integer(0, "n");
                    EXPECT_EQ(n, 0) << table << "." << column;
                }
                ++written;
            }
        }
    }
    // If every call had thrown, no column would have been looked at and the test would have passed
    // without showing anything.
    EXPECT_GT(written, 0);
}

// A charge is not below 0 and a credit not above it, whichever writer is handed the wrong sign.
TEST_F(DbChargeWriters, AChargeAndACreditKeepTheirSigns)
{
    EXPECT_EQ(refusal([&] {
                  database::writePatientCharge(db(), {"2470001", QStringLiteral("H1"), "XR", "XR001", "2", "-1040.00",
                                                      "C41X", "E1"});
              }),
              "Amount: an amount cannot be below 0.");
    // The quantity -2 is right for a credit, so the amount's sign is the only thing left to
    // refuse.
    EXPECT_EQ(refusal([&] {
                  database::writePatientCharge(db(), {"2470001", QStringLiteral("H1"), "XR", "XR001", "-2", "1040.00",
                                                      "C41X", "E1", database::PatientCharge::Kind::Line,
                                                      limits::Sign::Credit});
              }),
              "Amount: a credit's amount cannot be above 0.");
    EXPECT_EQ(refusal([&] { db().call("billing.spCash_SaveCMAdvise", {"XR", "XR77", "OR1", "CRUZ", "XR001", "520.00", "1",
                                                                       "-520.00", "E1"}); }),
              "Amount: an amount cannot be below 0.");
    // A negative value is refused by a charge's writer, never taken for a credit: only the
    // reversal's own entry point takes a doctor's fee back.
    EXPECT_EQ(refusal([&] { db().call("radiology.spRadio_DoctorCharge1",
                                      {"I", "C41X", "2470001", "D0004", "-800.00", "E1", "H1", "H1"}); }),
              "Fee: an amount cannot be below 0.");
    // No fee has been charged yet, so this also shows that the sign is checked ahead of the
    // comparison with the charge being reversed.
    EXPECT_EQ(refusal([&] { db().call("radiology.spRadio_DoctorChargeReversal",
                                      {"I", "C41X", "2470001", "D0004", "800.00", "E1", "H1", "H1"}); }),
              "Fee: a credit's amount cannot be above 0.");
    EXPECT_EQ(db().query("SELECT COUNT(*) AS n FROM billing.tbPatientCharges").integer(0, "n"), 0);
    // A fee taken back is a credit of one fee, never more than the fee charged under the slip.
    db().call("radiology.spRadio_DoctorCharge1", {"I", "C41X", "2470001", "D0004", "800.00", "E1", "H1", "H1"});
    // One cent over the fee of 800.00 just charged under slip C41X.
    EXPECT_EQ(refusal([&] { db().call("radiology.spRadio_DoctorChargeReversal",
                                      {"I", "C41X", "2470001", "D0004", "-800.01", "E1", "H1", "H1"}); }),
              "Amount: -800.01 takes back more than the charge it reverses, 800.00.");
    // Sent by ADMIN while the fee was charged by E1, so the stored row can show whose name the
    // reversal carries.
    EXPECT_EQ(refusal([&] { db().call("radiology.spRadio_DoctorChargeReversal",
                                      {"I", "C41X", "2470001", "D0004", "-800.00", "ADMIN", "H1", "H1"}); }),
              "");
    const db::Recordset rs = db().query("SELECT Quantity, Amount, UserID FROM billing.tbPatientCharges ORDER BY ChargeID");
    // The fee and its one reversal: the attempt at -800.01 left no row.
    ASSERT_EQ(rs.count(), 2);
    // No quantity was sent to the reversal; -1 is the writer's own.
    EXPECT_EQ(rs.integer(1, "Quantity"), -1);
    EXPECT_EQ(rs.money(1, "Amount"), Money::fromCents(-80000));
    EXPECT_EQ(rs.text(1, "UserID"), "ADMIN");
}

// A credit is bounded by what it takes back, not by today's settings: a charge stored when the
// largest quantity or price was higher is still cancelled or refunded whole, and never more.
TEST_F(DbChargeWriters, ACreditIsBoundedByWhatItTakesBack)
{
    // 999 x 520.00 = 519480.00, at the default largest quantity. Both saves must come before the
    // bounds are lowered, or they would be refused.
    QVariantList in{"2", "2470001", "XR001", "CHEST PA", "999", "519480.00", "H1", "D1", "P401", "E1", "C41X"};
    in << QVariantList{"", "", "", "", "", "", ""} << "" << "GARCIA, ANTONIO" << "" << "0" << "XR";
    db().call("radiology.spRadio_SaveInCharge", arguments(in));
    QVariantList v{"2", "CRUZ, ROBERTO M", "12/16/2026", "XR", "XR001", "999", "519480.00", "E1", "XR900", "24701OP",
                   "H1", "D1", "GARCIA, ANTONIO", "XR"};
    v << QVariantList{"", "", "", "", "", "", ""} << "" << "" << "0" << "0" << "" << "" << "0" << "0" << "";
    db().call("radiology.spRadio_AssessmentEntry", arguments(v));
    // Only one assessment line exists, so no condition is needed. OR9 is the receipt that the
    // advices below name.
    db().execute("UPDATE billing.tbCashAssessment SET ORNumber = 'OR9', RecordStatus = 'C'");
    // The department lowers its bounds afterwards.
    putInPlace(db(), "DELETE FROM radiology.tbRisSettings WHERE SettingID IN (52, 53)");
    // Under these bounds a new line could reach 50 x 100.00 = 5000.00 at most, far below the two
    // lines already stored.
    db().execute("INSERT INTO radiology.tbRisSettings (SettingID, SettingName, SettingValue) VALUES "
                 "(52, 'Largest quantity', '50'), (53, 'Largest price or fee', '100.00')");

    const QString request = db().query("SELECT RequestNum FROM radiology.tbXRRequest").text(0, "RequestNum");
    // The amount is sent as a positive number and no quantity is sent; the reversal is still
    // stored as -999 and -519480.00.
    const auto cancel = [&](const char *amount) {
        db().call("radiology.spRadio_InCancellation3", {"2", request, "2470001", "XR001", amount, "C41X", "ADMIN", "XR"});
    };
    // The attempt that is one cent too high comes first, while the charge has not yet been
    // reversed.
    EXPECT_EQ(refusal([&] { cancel("519480.01"); }),
              "Amount: -519480.01 takes back more than the charge it reverses, 519480.00.");
    EXPECT_EQ(refusal([&] { cancel("519480.00"); }), "");
    const db::Recordset reversal =
        db().query("SELECT Quantity, Amount FROM billing.tbPatientCharges WHERE Amount < 0");
    ASSERT_EQ(reversal.count(), 1);
    EXPECT_EQ(reversal.integer(0, "Quantity"), -999);
    EXPECT_EQ(reversal.money(0, "Amount"), Money::fromCents(-51'948'000));

    const auto advise = [&](const char *quantity, const char *amount) {
        db().call("billing.spCash_SaveCMAdvise", {"XR", "XR77", "OR9", "CRUZ, ROBERTO M", "XR001", "520.00", quantity,
                                                  amount, "E1"});
    };
    // The range still ends at 999, the quantity paid for, though the setting now says 50.
    EXPECT_EQ(refusal([&] { advise("1000", "519480.00"); }),
              "Quantity: the quantity must be a whole number from 1 to 999.");
    EXPECT_EQ(refusal([&] { advise("999", "519480.01"); }), "Amount: 519480.01 is more than the amount paid, 519480.00.");
    EXPECT_EQ(refusal([&] { advise("999", "519480.00"); }), "");
    // The two refused advices left no row.
    EXPECT_EQ(db().query("SELECT COUNT(*) AS n FROM billing.tbCashCreditAdvise").integer(0, "n"), 1);
}

// The largest quantity and the largest price or fee are the department's settings when they
// hold a value of their kind, else the defaults.
TEST_F(DbChargeWriters, TheBoundsComeFromTheSettings)
{
    // A null quantity means that neither setting is stored, whatever the price says; when the
    // quantity is given, the price must be too.
    struct Case
    {
        const char *quantity;
        const char *price;
        int largestQuantity;
        qint64 largestPriceCents;
    };
    // The prices are in cents: 100'000'000 is 1000000.00 and 250'050 is 2500.50. Letters, zero, a
    // fraction, a negative price and values that are too large all fall back to the defaults.
    const Case cases[] = {
        {nullptr, nullptr, 999, 100'000'000},   {"50", "2500.50", 50, 250'050},
        {"abc", "abc", 999, 100'000'000},       {"0", "0", 999, 100'000'000},
        {"1.5", "-1", 999, 100'000'000},        {"1000000001", "99999999999999999999", 999, 100'000'000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.quantity ? c.quantity : "none");
        // Clears the rows of the case before, so that the first case and each later one see only
        // their own settings.
        putInPlace(db(), "DELETE FROM radiology.tbRisSettings WHERE SettingID IN (52, 53)");
        if (c.quantity)
            db().execute("INSERT INTO radiology.tbRisSettings (SettingID, SettingName, SettingValue) VALUES "
                         "(52, 'Largest quantity', :q), (53, 'Largest price or fee', :p)",
                         {{":q", c.quantity}, {":p", c.price}});
        // Read again after each change on the same connection, so a bound remembered from an
        // earlier case would fail here.
        EXPECT_EQ(limits::largestQuantity(db()), c.largestQuantity);
        EXPECT_EQ(limits::largestPrice(db()), Money::fromCents(c.largestPriceCents));
    }
}

} // namespace
