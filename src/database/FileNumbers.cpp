/*
 * Gives out and stores film file numbers so that, within a department, a number belongs to one
 * patient. store and take open a transaction and rely on otherHolder, which locks the department's
 * counter row before it searches, so the search, the insert and the counter update happen under
 * one lock. take reads the counter, builds candidate numbers and hands the first free one to
 * store. store also raises the counter when a typed number runs ahead of it, using counterValue to
 * read back what compose writes. sharedNumbers only reports rows that break the rule.
 */
#include "database/FileNumbers.h"

#include "platform/db/Connection.h"

#include <QRegularExpression>

namespace database::fileNumbers {

namespace {

struct Counter
{
    qint64 last = 0;
    QString prefix;
};

// Holds the department's counter row until the transaction ends: on the server a row lock, on
// the embedded file the write lock the transaction already has.
void lockDepartment(db::Connection &c, const QString &revenueID)
{
    // Assigning the column to itself keeps its value; the write alone is what makes a second
    // workstation wait.
    c.execute("UPDATE radiology.tbRadioSetup SET FileNumber = FileNumber WHERE Department = :department",
              {{":department", revenueID}});
}

// None when the department has no setup row. A null or non-numeric FileNumber reads as 0, so the
// first value tried is 1. The prefix keeps its blanks, because compose and counterValue both use
// it exactly as stored.
std::optional<Counter> readCounter(db::Connection &c, const QString &revenueID)
{
    const db::Recordset rs = c.query("SELECT COALESCE(FileNumber, '0') AS FileNumber, "
                                     "COALESCE(FileNoPrefix, '') AS FileNoPrefix FROM radiology.tbRadioSetup "
                                     "WHERE Department = :department",
                                     {{":department", revenueID}});
    if (rs.empty())
        return std::nullopt;
    return Counter{rs.text(0, "FileNumber").trimmed().toLongLong(), rs.text(0, "FileNoPrefix")};
}

void writeCounter(db::Connection &c, const QString &revenueID, qint64 value)
{
    c.execute("UPDATE radiology.tbRadioSetup SET FileNumber = :value WHERE Department = :department",
              {{":value", QString::number(value)}, {":department", revenueID}});
}

// The value is not padded: prefix XR- with value 8 and codes HMO gives HMOXR-8 in front and
// XR-8HMO behind.
QString compose(const Counter &counter, qint64 value, const QString &codes, Codes place)
{
    const QString number = counter.prefix + QString::number(value);
    return place == Codes::InFront ? codes + number : number + codes;
}

// Counterpart of otherHolder: looks for the patient's own row, so that store does not add a second
// one for the same number.
bool holds(db::Connection &c, const QString &revenueID, const QString &number, const QString &hospNum)
{
    return !c.query("SELECT 1 AS found FROM radiology.tbRadioFileNumbers WHERE RevenueID = :revenue AND FileNum = :file "
                    "AND HospNum = :hosp",
                    {{":revenue", revenueID}, {":file", number}, {":hosp", hospNum}})
                .empty();
}

void insertRow(db::Connection &c, const QString &revenueID, const QString &number, const QString &hospNum,
               const QString &lastName, const QString &firstName, const QString &middleName)
{
    // The control number is the department's highest plus one, so a number offered as "the
    // owner's control number plus one" is the next one given.
    c.execute("INSERT INTO radiology.tbRadioFileNumbers (RevenueID, FileNum, HospNum, LastName, FirstName, MiddleName, "
              "ControlNum) SELECT :revenue, :file, :hosp, :last, :first, :middle, COALESCE(MAX(ControlNum), 0) + 1 "
              "FROM radiology.tbRadioFileNumbers WHERE RevenueID = :revenue",
              {{":revenue", revenueID}, {":file", number}, {":hosp", hospNum}, {":last", lastName},
               {":first", firstName}, {":middle", middleName}});
}

// Last ROSS, first ANA and middle M. give "ROSS, ANA M."; the second trim removes the blank a
// missing first or middle name would leave. The result is empty when all three are blank, which
// the callers test for.
QString personName(const QString &last, const QString &first, const QString &middle)
{
    QString name = last.trimmed();
    const QString given = (first.trimmed() + QLatin1Char(' ') + middle.trimmed()).trimmed();
    if (!given.isEmpty())
        name += QStringLiteral(", ") + given;
    return name;
}

} // namespace

std::optional<qint64> counterValue(const QString &number, const QString &prefix)
{
    // Only text without digits may surround the prefix and value: with prefix XR-, HMOXR-0007
    // gives 7 and XR-7A2 gives none. The prefix is escaped because it may hold pattern characters
    // such as a dot, and 18 digits are the limit because they still fit in a qint64.
    const QRegularExpression form(QStringLiteral("^\\D*%1(\\d{1,18})\\D*$").arg(QRegularExpression::escape(prefix)),
                                  QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(number.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toLongLong();
}

QString assignedText(const Holder &holder)
{
    const QString name = personName(holder.lastName, holder.firstName, holder.middleName);
    const QString hosp = QStringLiteral("hospital number ") + holder.hospNum.trimmed();
    return QStringLiteral("The File Num. %1 is assigned to %2.")
        .arg(holder.number, name.isEmpty() ? hosp : name + QStringLiteral(" (") + hosp + QLatin1Char(')'));
}

std::optional<Holder> otherHolder(db::Connection &c, const QString &revenueID, const QString &number,
                                  const QString &hospNum)
{
    // The lock must precede the search: a workstation storing the same number finishes first, and
    // its row is then seen here. Called from store or take, this runs inside their transaction,
    // which keeps the lock until it ends.
    db::Transaction tx(c);
    lockDepartment(c, revenueID);
    // A row without a hospital number counts as another holder unless hospNum is blank too. Of
    // several holders the one with the lowest ID is named.
    const db::Recordset rs = c.query("SELECT FileNum, HospNum, LastName, FirstName, MiddleName "
                                     "FROM radiology.tbRadioFileNumbers WHERE RevenueID = :revenue AND FileNum = :file "
                                     "AND COALESCE(HospNum, '') <> :hosp ORDER BY ID LIMIT 1",
                                     {{":revenue", revenueID}, {":file", number.trimmed()}, {":hosp", hospNum.trimmed()}});
    tx.commit();
    if (rs.empty())
        return std::nullopt;
    return Holder{rs.text(0, "FileNum"), rs.text(0, "HospNum"), rs.text(0, "LastName"), rs.text(0, "FirstName"),
                  rs.text(0, "MiddleName")};
}

Stored store(db::Connection &c, const QString &revenueID, const QString &number, const QString &hospNum,
           const QString &lastName, const QString &firstName, const QString &middleName)
{
    const QString file = number.trimmed();
    const QString hosp = hospNum.trimmed();
    Stored stored;
    // A blank number returns before any lock is taken, with both flags false.
    if (file.isEmpty())
        return stored;
    db::Transaction tx(c);
    // Comes first because it takes the department's lock, under which the checks and writes below
    // stay true until the commit.
    if (const std::optional<Holder> holder = otherHolder(c, revenueID, file, hosp))
        throw db::Error(db::Error::Kind::Constraint, assignedText(*holder));
    stored.added = !holds(c, revenueID, file, hosp);
    if (stored.added)
        insertRow(c, revenueID, file, hosp, lastName.trimmed(), firstName.trimmed(), middleName.trimmed());
    // With prefix XR- and the counter at 41, storing XR-50 moves the counter to 50, so take goes
    // on from 51; XR-30, or a number of another form, leaves it at 41.
    if (const std::optional<Counter> counter = readCounter(c, revenueID)) {
        const std::optional<qint64> value = counterValue(file, counter->prefix);
        stored.counterMoved = value && *value > counter->last;
        if (stored.counterMoved)
            writeCounter(c, revenueID, *value);
    }
    tx.commit();
    return stored;
}

std::optional<QString> take(db::Connection &c, const QString &revenueID, const QString &codes, Codes place,
                            const QString &hospNum, const QString &lastName, const QString &firstName,
                            const QString &middleName)
{
    db::Transaction tx(c);
    // Locked before the counter is read, so two workstations cannot both start from the same
    // value.
    lockDepartment(c, revenueID);
    const std::optional<Counter> counter = readCounter(c, revenueID);
    if (!counter)
        return std::nullopt;
    // Numbers stored before the counter was kept in step with them are passed over.
    constexpr int MostPassedOver = 10000;
    // With the counter at 41 and number 42 held by another patient, 43 is given and the counter
    // becomes 43. A number this same patient holds already is not passed over; store then adds no
    // second row.
    for (qint64 value = counter->last + 1; value <= counter->last + MostPassedOver; ++value) {
        const QString number = compose(*counter, value, codes, place);
        if (otherHolder(c, revenueID, number, hospNum))
            continue;
        // Written here because store moves the counter only for numbers counterValue can read;
        // codes with a digit in them would leave it behind. When store reads the counter again it
        // already equals the value, so it is not moved twice.
        writeCounter(c, revenueID, value);
        store(c, revenueID, number, hospNum, lastName, firstName, middleName);
        tx.commit();
        return number;
    }
    // Reached when every candidate belongs to another patient; the counter has not been written by
    // then.
    throw db::Error(db::Error::Kind::Constraint,
                    QStringLiteral("The next %1 file numbers of %2 are all assigned; set the department's file-number "
                                   "counter past them.")
                        .arg(MostPassedOver)
                        .arg(revenueID));
}

QString sharedNumbers(db::Connection &c)
{
    // The inner query finds the department and number pairs with more than one row. The outer one
    // groups them by hospital number, so n counts the rows one patient has for the number, and a
    // patient stored twice is reported too.
    const db::Recordset rs = c.query(
        "SELECT f.RevenueID, f.FileNum, f.HospNum, MAX(f.LastName) AS LastName, MAX(f.FirstName) AS FirstName, "
        "MAX(f.MiddleName) AS MiddleName, COUNT(*) AS n FROM radiology.tbRadioFileNumbers f "
        "JOIN (SELECT RevenueID, FileNum FROM radiology.tbRadioFileNumbers WHERE RevenueID IS NOT NULL "
        "AND FileNum IS NOT NULL GROUP BY RevenueID, FileNum HAVING COUNT(*) > 1) d "
        "ON d.RevenueID = f.RevenueID AND d.FileNum = f.FileNum "
        "GROUP BY f.RevenueID, f.FileNum, f.HospNum ORDER BY f.RevenueID, f.FileNum, f.HospNum");
    if (rs.empty())
        return {};
    QStringList lines;
    QString key;
    for (int row = 0; row < rs.count(); ++row) {
        const QString revenue = rs.text(row, "RevenueID");
        const QString number = rs.text(row, "FileNum");
        QString holder = rs.text(row, "HospNum").trimmed();
        const QString name = personName(rs.text(row, "LastName"), rs.text(row, "FirstName"), rs.text(row, "MiddleName"));
        if (!name.isEmpty())
            holder += QLatin1Char(' ') + name;
        if (rs.integer(row, "n") > 1)
            holder += QStringLiteral(" (%1 rows)").arg(rs.integer(row, "n"));
        // Rows come sorted, so a new key starts a new line and further holders are added to the
        // last one. Upper case joins numbers that differ only in letter case, and the line break
        // keeps department and number apart in the key.
        const QString thisKey = (revenue + QLatin1Char('\n') + number).toUpper();
        if (thisKey != key) {
            key = thisKey;
            lines << QStringLiteral("%1 %2: %3").arg(revenue, number.isEmpty() ? QStringLiteral("(empty)") : number, holder);
        } else {
            lines.last() += QStringLiteral("; ") + holder;
        }
    }
    return QStringLiteral("These film file numbers are stored more than once in a department, so the program cannot "
                          "yet hold each number to one patient:\n\n")
           + lines.join(QLatin1Char('\n'))
           + QStringLiteral("\n\nLeave each number with one row (give the other patients numbers of their own). Until "
                            "then the program runs on, and still refuses a number that another patient holds.");
}

} // namespace database::fileNumbers
