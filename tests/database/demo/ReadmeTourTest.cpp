#include "database/DemoData.h"
#include "database/ExamMasters.h"
#include "platform/db/Connection.h"
#include "support/SessionDatabase.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <set>

namespace {

QString readme()
{
    QFile file(QStringLiteral(TEST_SOURCE_DIR "/README.md"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Every match of a pattern in the text, its first group (or the whole match), once each.
std::set<QString> found(const QString &text, const QString &pattern)
{
    std::set<QString> all;
    const QRegularExpression re(pattern);
    for (auto m = re.globalMatch(text); m.hasNext();) {
        const QRegularExpressionMatch one = m.next();
        all.insert(one.lastCapturedIndex() >= 1 ? one.captured(1) : one.captured(0));
    }
    return all;
}

// The README walks the demo: what it names there must be there, on a fresh demo, or the reader
// following it meets "Invalid Code" where the text promises a priced line.
class DbReadmeTour : public DbSessionTest
{
protected:
    DbReadmeTour() { demo::fill(db()); }

    bool any(const QString &sql, const QString &key) { return !db().query(sql, {{":key", key}}).empty(); }

    const QString text = readme();
};

// Exam codes (a department's code and three digits: XR901) are in the department's price list
// and in the hospital exam master its request windows look them up in; doctors' codes (D0601)
// in the doctors' master; a department's numbers (XR-240007) among the request lines or the
// charge slips.
TEST_F(DbReadmeTour, EveryCodeTheReadmeNamesIsInTheDemo)
{
    ASSERT_FALSE(text.isEmpty());
    QStringList departments;
    const db::Recordset rs = db().query("SELECT DISTINCT RevenueID FROM radiology.tbBillExamListing");
    for (int i = 0; i < rs.count(); ++i)
        departments << QRegularExpression::escape(rs.text(i, "RevenueID"));
    const QString department = QStringLiteral("(?:%1)").arg(departments.join('|'));

    const std::set<QString> exams = found(text, QStringLiteral(R"(\b(%1\d{3})\b)").arg(department));
    EXPECT_TRUE(exams.contains("XR901"));
    for (const QString &code : exams) {
        SCOPED_TRACE(code.toStdString());
        const QString revenue = code.left(code.length() - 3);
        EXPECT_TRUE(!db().query("SELECT 1 FROM radiology.tbBillExamListing WHERE RevenueID = :revenue AND ItemID = :code",
                                {{":revenue", revenue}, {":code", code}})
                         .empty())
            << "not in the price list";
        EXPECT_FALSE(database::ExamMaster::of(revenue).row(db(), revenue, code).empty()) << "not in the exam master";
    }

    const std::set<QString> doctors = found(text, QStringLiteral(R"(\b(D\d{4})\b)"));
    EXPECT_FALSE(doctors.empty());
    for (const QString &code : doctors)
        EXPECT_TRUE(any("SELECT 1 FROM build_file.tbCoDoctor WHERE DoctorID = :key", code)) << code.toStdString();

    // A department's number (XR-240007, CT-260901) is a request line's or a charge slip's.
    const std::set<QString> numbers = found(text, QStringLiteral(R"(\b(%1-\d{6})\b)").arg(department));
    EXPECT_TRUE(numbers.contains("XR-240007"));
    for (const QString &number : numbers)
        EXPECT_TRUE(any("SELECT 1 FROM radiology.tbRadiologyRequests WHERE RequestNum = :key", number)
                    || any("SELECT 1 FROM billing.tbPatientCharges WHERE RefNum = :key", number))
            << number.toStdString();
}

// A patient named beside a number (MERCADO (100103), TORRES's 24004ER, AQUINO 2610002) is the
// demo's patient of that hospital number, visit or admission.
TEST_F(DbReadmeTour, EveryPatientTheReadmeNamesHasTheNumberItGives)
{
    const QRegularExpression named(QStringLiteral(R"(\b([A-Z][A-Z-]{2,})(?:'s)?(?: [A-Za-z ]{0,40}?)? \(?(\d{5}(?:OP|ER)|\d{7}|1\d{5})\b)"));
    int pairs = 0;
    for (auto m = named.globalMatch(text); m.hasNext();) {
        const QRegularExpressionMatch one = m.next();
        const QString words = one.captured(0), number = one.captured(2);
        SCOPED_TRACE(words.toStdString());
        const db::Recordset patient = db().query(
            "SELECT M.LastName, M.FirstName FROM patient_data.tbMaster M WHERE M.HospNum = :key "
            "OR M.HospNum IN (SELECT HospNum FROM patient_data.tbPatient WHERE IDNum = :key) "
            "OR M.HospNum IN (SELECT HospNum FROM patient_data.tbOutPatient WHERE IDNum = :key)",
            {{":key", number}});
        ++pairs;
        bool named = false;
        for (int i = 0; i < patient.count(); ++i)
            for (const char *column : {"LastName", "FirstName"}) {
                const QString part = patient.text(i, column).trimmed().toUpper();
                named = named || (!part.isEmpty() && words.contains(part));
            }
        EXPECT_TRUE(named) << "the demo's patient of " << number.toStdString() << " is "
                           << (patient.empty() ? std::string("nobody") : patient.text(0, "LastName").toStdString());
    }
    EXPECT_GT(pairs, 20);
}

} // namespace
