// What a window shows is what it charges: every window whose save writes a charge, found from the
// program's own sources (the windows whose code reaches a statement that writes a charge line),
// has its lines typed through its keys under each surcharge and operator, and the rows its save
// stores are the lines and the total it showed at Save, line by line.

#include "support/windows/RecordingReportSink.h"
#include "support/windows/RequestRoads.h"

#include "platform/db/Connection.h"
#include "platform/types/Money.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>
#include <set>

using F = pricing::ChargeField;

namespace {

QString sourceText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The statements of the catalogue that write a charge line: a procedure registered by name whose
// function (or a function of its file that it calls) inserts into the patients' charges, the
// cash assessments or the ward's log book of requested items, or hands a line to the one writer of
// the patients' charges.
std::set<QString> chargeStatements(const QString &src)
{
    const QString tables = QStringLiteral("billing\\.tbPatientCharges|billing\\.tbCashAssessment|station\\.tbNurseLogbook");
    const QRegularExpression insert(QStringLiteral("INSERT INTO (%1)\\b").arg(tables));
    const QRegularExpression constant(
        QStringLiteral("(?:const QString|const char|constexpr char)\\s+(\\w+)(?:\\[\\])?\\s*=\\s*(?:QStringLiteral\\()?\\s*\"INSERT INTO (?:%1)\\b")
            .arg(tables));
    const QRegularExpression function(QStringLiteral("\\n(?:static )?[\\w:<>]+[ &*]+(\\w+)\\(([^;{]*?)\\)\\n\\{(.*?)\\n\\}\\n"),
                                      QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression registered(QStringLiteral("catalog\\.procedure\\(\"([^\"]+)\",\\s*(\\w+)\\)"));
    std::set<QString> statements;
    QDirIterator files(src + QStringLiteral("/database/procedures"), {QStringLiteral("*.cpp")});
    while (files.hasNext()) {
        const QString text = sourceText(files.next());
        QStringList markers{QStringLiteral("writePatientCharge(")};
        for (auto m = constant.globalMatch(text); m.hasNext();)
            markers << m.next().captured(1);
        std::map<QString, QString> bodies;
        for (auto m = function.globalMatch(text); m.hasNext();) {
            const auto match = m.next();
            bodies[match.captured(1)] = match.captured(3);
        }
        std::set<QString> writers;
        for (const auto &function : bodies) {
            const QString &body = function.second;
            if (insert.match(body).hasMatch()
                || std::any_of(markers.begin(), markers.end(), [&body](const QString &m) { return body.contains(m); }))
                writers.insert(function.first);
        }
        for (bool grew = true; grew;) {
            grew = false;
            for (const auto &[name, body] : bodies) {
                if (writers.count(name))
                    continue;
                for (const QString &writer : std::set<QString>(writers))
                    if (body.contains(QRegularExpression(QStringLiteral("\\b%1\\(").arg(writer)))) {
                        writers.insert(name);
                        grew = true;
                        break;
                    }
            }
        }
        for (auto m = registered.globalMatch(text); m.hasNext();) {
            const auto match = m.next();
            if (writers.count(match.captured(2)))
                statements.insert(match.captured(1));
        }
    }
    return statements;
}

// Every window of the program (a class derived from a dialog or a widget) whose code, or the code
// of what it includes short of another window, names a statement that writes a charge line.
std::set<QString> chargingWindows()
{
    const QString src = QStringLiteral(TEST_SOURCE_DIR "/src");
    const std::set<QString> statements = chargeStatements(src);
    std::map<QString, QString> texts;
    QDirIterator files(src, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        texts[QDir(src).relativeFilePath(path)] = sourceText(path);
    }
    const QRegularExpression windowClass(QStringLiteral("class (\\w+)\\s*:\\s*public (?:QDialog|QWidget|QMainWindow)\\b"));
    const QRegularExpression include(QStringLiteral("#include \"([^\"]+)\""));
    const auto isWindowHeader = [&](const QString &header) {
        const auto found = texts.find(header);
        return found != texts.end() && windowClass.match(found->second).hasMatch();
    };
    std::set<QString> windows;
    for (const auto &[path, text] : texts) {
        if (!path.endsWith(QLatin1String(".h")))
            continue;
        for (auto m = windowClass.globalMatch(text); m.hasNext();) {
            const QString window = m.next().captured(1);
            std::set<QString> seen;
            std::vector<QString> todo{path};
            bool charges = false;
            while (!todo.empty() && !charges) {
                const QString header = todo.back();
                todo.pop_back();
                if (!seen.insert(header).second)
                    continue;
                QString code = header;
                code.replace(QRegularExpression(QStringLiteral("\\.h$")), QStringLiteral(".cpp"));
                for (const QString &file : {header, code}) {
                    const auto found = texts.find(file);
                    if (found == texts.end())
                        continue;
                    for (const QString &statement : statements)
                        charges = charges || found->second.contains(QLatin1Char('"') + statement + QLatin1Char('"'));
                    for (auto inc = include.globalMatch(found->second); inc.hasNext();) {
                        const QString included = inc.next().captured(1);
                        if (included != path && !isWindowHeader(included))
                            todo.push_back(included);
                    }
                }
            }
            if (charges)
                windows.insert(window);
        }
    }
    return windows;
}

// A surcharge setting of the department (its value and operator columns) as a case sets it.
struct Markup
{
    const char *value;
    const char *op;
    double amount;
    const char *symbol;
};

struct Case
{
    const char *name;
    QDateTime clock;
    std::vector<Markup> markups;
    std::vector<const char *> boxes;   // the captions of the condition boxes ticked
    bool tickedFirst = false;          // ticked before the lines are typed
};

const QDateTime Morning(QDate(2026, 12, 16), QTime(10, 0));
const QDateTime Evening(QDate(2026, 12, 16), QTime(20, 0));

// X-ray's demo settings: limit +250, beyond hours +100 (17:00 to 07:00), STAT +200, portable x0.5,
// ER patient +150, holiday +100; the cases change one operator at a time.
const Case Cases[] = {
    {"no condition", Morning, {}, {}},
    {"STAT +", Morning, {}, {"STAT"}},
    {"STAT *", Morning, {{"Markup", "MarkUpOperator", 0.25, "*"}}, {"STAT"}},
    {"STAT -", Morning, {{"Markup", "MarkUpOperator", 50, "-"}}, {"STAT"}},
    {"STAT /", Morning, {{"Markup", "MarkUpOperator", 2, "/"}}, {"STAT"}},
    {"ER patient +", Morning, {}, {"ER Patient"}},
    {"ER patient *", Morning, {{"ERPatientMarkUp", "ERPatientOperator", 0.2, "*"}}, {"ER Patient"}},
    {"holiday +", Morning, {}, {"Holiday"}},
    {"holiday /", Morning, {{"HolidayMarkUp", "HolidayOperator", 4, "/"}}, {"Holiday"}},
    {"Portable *", Morning, {}, {"Portable"}},
    {"Portable +", Morning, {{"PMarkUp", "Operator", 300, "+"}}, {"Portable"}},
    {"Portable -", Morning, {{"PMarkUp", "Operator", 100, "-"}}, {"Portable"}},
    {"Portable /", Morning, {{"PMarkUp", "Operator", 2, "/"}}, {"Portable"}},
    {"Portable ticked before the lines", Morning, {}, {"Portable"}, true},
    {"beyond hours", Evening, {}, {}},
    {"STAT beyond hours, up to the limit", Evening, {}, {"STAT"}},
    {"STAT and Portable, up to the limit", Morning, {}, {"STAT", "Portable"}},
    {"ER patient and holiday ticked first, up to the limit", Morning, {}, {"ER Patient", "Holiday"}, true},
    {"STAT * and Portable + beyond hours", Evening,
     {{"Markup", "MarkUpOperator", 0.25, "*"}, {"PMarkUp", "Operator", 300, "+"}}, {"STAT", "Portable"}},
};

// What the window showed at Save: each coded line's code and amount, and its total box.
struct Shown
{
    std::multimap<QString, Money> lines;
    Money total;
    std::string rows;   // the grid, for a failure's message
};

std::string text(const std::multimap<QString, Money> &lines)
{
    QStringList all;
    for (const auto &[code, amount] : lines)
        all << code + QLatin1Char(' ') + amount.toString();
    return all.join(QStringLiteral(", ")).toStdString();
}

// Where a window's save stores its lines: the table, its running number and the patient's
// number there.
struct Stored
{
    const char *table;
    const char *key;
    const char *idNum;
};
const Stored PatientCharges24702{"billing.tbPatientCharges", "ChargeID", "24702OP"};
const Stored PatientCharges2400501{"billing.tbPatientCharges", "ChargeID", "2400501"};
const Stored PatientCharges24601{"billing.tbPatientCharges", "ChargeID", "24601OP"};
const Stored Assessment24601{"billing.tbCashAssessment", "ID", "24601OP"};

// The box that shows a window's total of its lines.
template<class W>
QLineEdit *totalBox(W &w)
{
    return w.txtTotal;
}
QLineEdit *totalBox(frmAssess &w)
{
    return w.txtGross;
}

class DbChargedAsShown : public DbRequestRoads
{
public:
    qint64 lastRow(const Stored &where)
    {
        return db().query(QStringLiteral("SELECT COALESCE(MAX(%1), 0) AS n FROM %2")
                              .arg(QLatin1String(where.key), QLatin1String(where.table)))
            .integer(0, "n");
    }
    std::multimap<QString, Money> storedSince(const Stored &where, qint64 last)
    {
        const db::Recordset rs = db().query(QStringLiteral("SELECT ItemID, Amount FROM %1 WHERE %2 > :last AND IDNum = :id "
                                                           "ORDER BY %2")
                                                .arg(QLatin1String(where.table), QLatin1String(where.key)),
                                            {{":last", last}, {":id", QString::fromLatin1(where.idNum)}});
        std::multimap<QString, Money> stored;
        for (int row = 0; row < rs.count(); ++row)
            stored.emplace(rs.text(row, "ItemID"), rs.money(row, "Amount"));
        return stored;
    }
    void setMarkups(const std::vector<Markup> &markups)
    {
        for (const Markup &m : markups)
            db().execute(QStringLiteral("UPDATE radiology.tbRadioSetup SET %1 = :value, %2 = :op WHERE Department = 'XR'")
                             .arg(QLatin1String(m.value), QLatin1String(m.op)),
                         {{":value", m.amount}, {":op", QString::fromLatin1(m.symbol)}});
    }
    // The exam typed by the window's road was charged to the patient before: it is warned about.
    void expectWarningIfCharged(const char *idNum, const QString &exam)
    {
        const db::Recordset rs = db().call("radiology.sp_Check_CurrentCharges",
                                           {QString::fromLatin1(idNum), QStringLiteral("XR"), exam});
        if (!rs.empty() && rs.money(0, "Amount") > Money())
            frame().messages.expect(QStringLiteral("Patient was already charged with (") + exam + QLatin1Char(')'));
    }

    template<class W>
    static void tick(W &w, const std::vector<const char *> &boxes, bool ticked = true)
    {
        for (const char *caption : boxes) {
            QCheckBox *box = nullptr;
            for (QCheckBox *b : {w.chkStat, w.chkERPatient, w.chkHoliday, w.chkPortable})
                if (b->text().remove(QLatin1Char('&')).startsWith(QLatin1String(caption), Qt::CaseInsensitive))
                    box = b;
            ASSERT_NE(box, nullptr) << caption;
            clickBox(box);
            ASSERT_EQ(box->isChecked(), ticked) << caption;
        }
    }

    // A doctor's fee on the line the cursor stands on: the fee's department ("RD" a reader's, "MD"
    // a doctor's), the doctor's code, and the fee typed in the Price cell; then Enter wherever the
    // cursor stops (the editor or the request type) until it reaches the next line. The
    // assessment's cursor reaches the Department cell by the keys, not by a click.
    template<class W>
    static void typeFee(W &w, const char *department, const char *doctor, const QString &fee)
    {
        const int row = std::max(1, w.grdTable->Row());
        if constexpr (std::is_same_v<W, frmAssess>) {
            w.grdTable->setRow(row);
            w.grdTable->setCol(w.engine().layout().column(F::Department));
            w.grdTable_EnterCell();
        } else {
            clickCell(*w.grdTable, row, w.engine().layout().column(F::Department));
        }
        ASSERT_NO_FATAL_FAILURE(type(w, QString::fromLatin1(department)));
        ASSERT_NO_FATAL_FAILURE(type(w, QString::fromLatin1(doctor)));
        ASSERT_EQ(cell(w, row, F::Code), doctor) << rowsShown(*w.grdTable);
        ASSERT_EQ(w.grdTable->Col(), w.engine().layout().column(F::Price)) << rowsShown(*w.grdTable);
        ASSERT_NO_FATAL_FAILURE(type(w, fee));
        for (int presses = 0; presses < 12 && w.grdTable->Row() == row; ++presses) {
            QWidget *focused = QApplication::focusWidget();
            ASSERT_NE(focused, nullptr);
            ASSERT_EQ(qobject_cast<QPushButton *>(focused), nullptr) << focusName() << rowsShown(*w.grdTable);
            QTest::keyClick(focused, Qt::Key_Return);
        }
        ASSERT_EQ(w.grdTable->Row(), row + 1) << rowsShown(*w.grdTable);
    }

    template<class W>
    static Shown shown(W &w)
    {
        Shown s;
        for (int row = 1; row < w.grdTable->Rows(); ++row)
            if (!cell(w, row, F::Code).trimmed().isEmpty())
                s.lines.emplace(cell(w, row, F::Code), Money::parse(cell(w, row, F::Amount)).value_or(Money()));
        s.total = Money::parse(totalBox(w)->text()).value_or(Money::fromCents(-1));
        s.rows = totalBox(w)->text().toStdString() + "\n" + rowsShown(*w.grdTable);
        return s;
    }

    // One case on one window: its road opens it with the exam on the first line; the boxes, the
    // fee line, then Save. What it showed as Save was pressed is what is stored.
    // `warns`: the window warns about an exam charged to the patient before.
    struct Fee
    {
        const char *department;
        const char *doctor;
    };
    template<class W>
    void charge(const Case &c, void (DbRequestRoads::*open)(const QString &, const Road &, const First &), const Stored &where,
                const Fee &fee, bool warns, const char *said)
    {
        setMarkups(c.markups);
        clock = c.clock;
        const qint64 last = lastRow(where);
        Shown atSave;
        const auto feeFirst = [&](QDialog &window) {
            W &w = dynamic_cast<W &>(window);
            if (c.tickedFirst)
                ASSERT_NO_FATAL_FAILURE(tick(w, c.boxes));
            ASSERT_NO_FATAL_FAILURE(typeFee(w, fee.department, fee.doctor, QStringLiteral("150")));
            if (warns)
                expectWarningIfCharged(where.idNum, QStringLiteral("XR001"));
        };
        (this->*open)(QStringLiteral("XR001"), [&](QDialog &window, QPushButton *save, QPushButton *) {
            W &w = dynamic_cast<W &>(window);
            frame().messages.verify();
            if (!c.tickedFirst)
                ASSERT_NO_FATAL_FAILURE(tick(w, c.boxes));
            atSave = shown(w);
            // A line the operators make negative (the portable "-" stands in for the price) is
            // refused by the save, which writes nothing; the clerk unticks the boxes and saves.
            if (std::any_of(atSave.lines.begin(), atSave.lines.end(), [](const auto &l) { return l.second < Money(); })) {
                frame().messages.expect(QStringLiteral("an amount cannot be below 0."));
                press(save);
                frame().messages.verify();
                ASSERT_TRUE(w.isVisible());
                EXPECT_EQ(lastRow(where), last) << "nothing of the refused save is written";
                ASSERT_NO_FATAL_FAILURE(tick(w, c.boxes, false));
                atSave = shown(w);
            }
            if constexpr (std::is_same_v<W, frmAssess>) {
                typeInto(w.txtDoctorID, QStringLiteral("0"));
                typeInto(w.txtDoctor, QStringLiteral("OUTSIDE DOCTOR"));
            }
            if (said)
                frame().messages.expect(QString::fromLatin1(said));
            press(save);
            frame().messages.verify();
            EXPECT_FALSE(w.isVisible()) << rowsShown(*w.grdTable);
        }, feeFirst);
        ASSERT_EQ(atSave.lines.size(), 2u);
        Money sum;
        for (const auto &[code, amount] : atSave.lines)
            sum = sum + amount;
        EXPECT_EQ(sum.toString().toStdString(), atSave.total.toString().toStdString())
            << "the lines shown add up to the total shown\n" << atSave.rows;
        const std::multimap<QString, Money> stored = storedSince(where, last);
        EXPECT_EQ(text(stored), text(atSave.lines)) << atSave.rows;
        Money storedSum;
        for (const auto &[code, amount] : stored)
            storedSum = storedSum + amount;
        EXPECT_EQ(storedSum.toString().toStdString(), atSave.total.toString().toStdString()) << atSave.rows;
        // The department's settings back as the demo has them for the next case.
        setMarkups({{"HighestMarkUpLimit", "HMarkUpLimitOperator", 250, "+"},
                    {"BeyondRegHrsMarkUp", "BeyondRegHrsMarkUpOperator", 100, "+"},
                    {"Markup", "MarkUpOperator", 200, "+"},
                    {"PMarkUp", "Operator", 0.5, "*"},
                    {"ERPatientMarkUp", "ERPatientOperator", 150, "+"},
                    {"HolidayMarkUp", "HolidayOperator", 100, "+"}});
    }
};

// How each charging window is driven, or why this test cannot drive it. A window that charges
// and has no row here fails the test below.
struct Driver
{
    const char *window;
    std::function<void(DbChargedAsShown &, const Case &)> drive;
    const char *why = nullptr;
};

std::vector<Driver> drivers()
{
    // Not driven: no line is typed or priced in these windows.
    const char *const sharesCommandsOnly =
        "its own save writes no charge: it reaches the charge writers' code only through the request windows' "
        "shared commands (the action log), which it includes";
    return {
        {"frmReceivableEntry",
         [](DbChargedAsShown &t, const Case &c) {
             t.charge<frmReceivableEntry>(c, &DbRequestRoads::chargeAccount, PatientCharges24702, {"RD", "D0601"}, true,
                                          "Requests have been saved.");
         }},
        {"frmInPatient",
         [](DbChargedAsShown &t, const Case &c) {
             t.charge<frmInPatient>(c, &DbRequestRoads::inPatient, PatientCharges2400501, {"RD", "D0601"}, true, nullptr);
         }},
        {"frmOutPatient",
         [](DbChargedAsShown &t, const Case &c) {
             t.charge<frmOutPatient>(c, &DbRequestRoads::outPatient, PatientCharges24601, {"RD", "D0601"}, true, nullptr);
         }},
        {"frmAssess",
         [](DbChargedAsShown &t, const Case &c) {
             t.charge<frmAssess>(c, &DbRequestRoads::assessment, Assessment24601, {"MD", "D0004"}, false, nullptr);
         }},
        {"SupplyRequestWindow", nullptr,
         "the ward's supply and medicine requests price no surcharge and show no total: each line's Amount cell "
         "is written from the line's one computation (its unit price times its quantity), the amount its save "
         "writes; their own tests check the stored line against it"},
        {"frmCancellation", nullptr,
         "it writes the reversal of charges stored before, picked from the patient's list: nothing in it is typed "
         "or priced, and its own tests check a reversal against the charge it reverses"},
        {"frmAppointment", nullptr, sharesCommandsOnly},
        {"frmEditAppointment", nullptr, sharesCommandsOnly},
        {"frmRequestFormPackage", nullptr, sharesCommandsOnly},
        {"frmRequestPrinting", nullptr, sharesCommandsOnly},
    };
}

} // namespace

// The program's charging windows are the table's rows: a window added tomorrow whose save writes a
// charge is found here and must be driven (or say why it cannot be).
TEST(ChargedAsShown, EveryWindowThatChargesHasARow)
{
    const std::set<QString> found = chargingWindows();
    // The four request windows and the ward's supply and medicine requests at least.
    for (const char *known : {"frmInPatient", "frmOutPatient", "frmAssess", "frmReceivableEntry", "SupplyRequestWindow"})
        EXPECT_TRUE(found.count(QLatin1String(known))) << known;
    std::set<QString> rows;
    for (const Driver &d : drivers())
        rows.insert(QLatin1String(d.window));
    for (const QString &window : found)
        EXPECT_TRUE(rows.count(window)) << window.toStdString() << " charges and has no row in the table";
}

TEST_F(DbChargedAsShown, EachWindowStoresTheLinesAndTheTotalItShowedAtSave)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    RecordingReportSink printed;
    for (const Driver &d : drivers()) {
        if (!d.drive) {
            SCOPED_TRACE(d.window);
            ASSERT_NE(d.why, nullptr) << "a window not driven says why";
            continue;
        }
        for (const Case &c : Cases) {
            SCOPED_TRACE(std::string(d.window) + ": " + c.name);
            d.drive(*this, c);
        }
    }
}
