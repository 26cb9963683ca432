// What a window shows is what it charges: every window whose commands write a charge, found from the
// program's own sources (the windows whose code reaches a writer, a source naming a statement that
// writes a charge line), has its lines typed through its keys (under each surcharge and operator
// where it prices them), and the rows each of its commands stores are the lines and the total it
// showed as the command was pressed, line by line.

#include "support/RowsInPlace.h"
#include "support/windows/RecordingReportSink.h"
#include "support/windows/RequestRoads.h"

#include "films/frmFilms.h"
#include "platform/components/CodeSearch.h"
#include "database/RequestTables.h"
#include "sources/frmCSEntry.h"
#include "sources/frmPHEntry.h"
#include "sources/frmRegisteredOPD.h"
#include "sources/WardRequestQueue.h"
#include "sources/frmNursingRequest.h"

#include "platform/db/Connection.h"
#include "platform/types/Money.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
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
// of what it includes short of another window, names a statement that writes a charge line; with
// the sources that name it (the writers the window reaches), each a road the table must walk.
std::map<QString, std::set<QString>> chargingWindows()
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
    std::map<QString, std::set<QString>> windows;
    for (const auto &[path, text] : texts) {
        if (!path.endsWith(QLatin1String(".h")))
            continue;
        for (auto m = windowClass.globalMatch(text); m.hasNext();) {
            const QString window = m.next().captured(1);
            std::set<QString> seen;
            std::vector<QString> todo{path};
            std::set<QString> writers;
            while (!todo.empty()) {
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
                        if (found->second.contains(QLatin1Char('"') + statement + QLatin1Char('"')))
                            writers.insert(file);
                    for (auto inc = include.globalMatch(found->second); inc.hasNext();) {
                        const QString included = inc.next().captured(1);
                        if (included != path && !isWindowHeader(included))
                            todo.push_back(included);
                    }
                }
            }
            if (!writers.empty())
                windows[window] = writers;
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
const Stored Assessment24001{"billing.tbCashAssessment", "ID", "24001OP"};
const Stored Assessment2400503{"billing.tbCashAssessment", "ID", "2400503"};

// The ward's medicine and supply requests: what the clerk does in the grid's floating editor, key
// by key. `said`: the window refuses the entry with these words and the line stays as it was.
struct Step
{
    enum How { Type, Paste, Key } how;
    const char *text = "";
    Qt::Key key = Qt::Key_Return;
    const char *said = nullptr;
};
const char *const NotAQuantity = "the quantity must be a whole number from 1 to 999.";

// The medicine request: the dosage gives the quantity, which the clerk types over; a pasted
// quantity that is not a whole number is refused, one with blanks around it read as written; the
// clerk goes back up to the first line and puts another item on it (its quantity stays), then
// saves.
const Step MedicineSteps[] = {
    {Step::Type, "50001"}, {Step::Type, "TID"}, {Step::Type, "10"}, {Step::Type, ""},
    {Step::Type, "50002"}, {Step::Type, "BID"}, {Step::Paste, "1e2", Qt::Key_Return, NotAQuantity},
    {Step::Paste, "+3", Qt::Key_Return, NotAQuantity}, {Step::Paste, "1.5", Qt::Key_Return, NotAQuantity},
    {Step::Paste, " 4 "}, {Step::Type, ""},
    {Step::Key, "", Qt::Key_Up}, {Step::Key, "", Qt::Key_Up}, {Step::Type, "50004"},
};
// The supply request: a quantity typed, one pasted from elsewhere ("1,000", which the box cuts to
// its three characters) refused, one typed with a key pressed twice; then the first line's item
// changed, its quantity left standing.
const Step SupplySteps[] = {
    {Step::Type, "51001"}, {Step::Type, "2"}, {Step::Type, ""},
    {Step::Type, "51002"}, {Step::Paste, "1,000", Qt::Key_Return, NotAQuantity},
    {Step::Paste, "2.5", Qt::Key_Return, NotAQuantity}, {Step::Type, "33"}, {Step::Type, ""},
    {Step::Key, "", Qt::Key_Up}, {Step::Key, "", Qt::Key_Up}, {Step::Type, "51003"},
};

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
    // For the rows of the table below, which drive the windows from outside the fixture.
    using DbRequestRoads::cell;
    using DbRequestRoads::clickBox;
    using DbRequestRoads::clickCell;
    using DbRequestRoads::db;
    using DbRequestRoads::focusName;
    using DbRequestRoads::press;
    using DbRequestRoads::rowsShown;
    using DbRequestRoads::activate;
    using DbRequestRoads::typeWhereFocused;
    using DbRequestRoads::typeInto;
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
            putInPlace(db(), QStringLiteral("UPDATE radiology.tbRadioSetup SET %1 = :value, %2 = :op WHERE Department = 'XR'")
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
    // One medicine or supply request for one patient, its lines typed through the grid's editor:
    // each line its save stores is the line as the window held it when Save was pressed (its code,
    // its quantity, its Amount cell), and so is their sum. The windows show no total.
    template<class W>
    void request(Qt::Key key, bool outPatient, const std::vector<Step> &steps)
    {
        const QString idNum = outPatient ? QStringLiteral("26101OP") : QStringLiteral("2610001");
        const qint64 last = db().query("SELECT COALESCE(MAX(ID), 0) AS n FROM station.tbNurseLogbook").integer(0, "n");
        std::vector<std::tuple<QString, QString, Money>> atSave;
        std::string rows;
        pressAt<W>(clock, key, [&](W &w) {
            ASSERT_NO_FATAL_FAILURE(activate(w));
            if (outPatient) {
                clickBox(w.optType[1]);
                // The medicine request always picks the visit from the list of registrations.
                if constexpr (std::is_same_v<W, frmPHEntry>)
                    frame().windows.onShow<frmRegisteredOPD>([&](frmRegisteredOPD &list) {
                        ASSERT_NO_FATAL_FAILURE(activate(list));
                        const int row = rowOf(*list.grdList, 1, idNum);
                        ASSERT_GT(row, 0) << rowsShown(*list.grdList);
                        list.grdList->setRow(row);   // the list is longer than its view
                        press(list.cmdSelect);
                    });
            }
            typeInto(w.txtPname, idNum);
            QTest::keyClick(w.txtPname, Qt::Key_Return);
            frame().windows.verify();
            ASSERT_EQ(w.txtIdNum->text(), idNum);
            for (const Step &step : steps) {
                SCOPED_TRACE(std::string(step.text) + " / " + rowsShown(*w.mshflexEntry));
                ASSERT_FALSE(w.txtEntry->isHidden());
                const int row = w.mshflexEntry->Row();
                const QString before = w.mshflexEntry->TextMatrix(row, w.mshflexEntry->Col());
                if (step.how == Step::Type) {
                    w.txtEntry->selectAll();
                    QTest::keyClicks(w.txtEntry, QString::fromLatin1(step.text));
                } else if (step.how == Step::Paste) {
                    pasteInto(w.txtEntry, QString::fromLatin1(step.text));
                }
                if (step.said)
                    frame().messages.expect(QStringLiteral("Line %1, Quantity: ").arg(row) + QString::fromLatin1(step.said));
                QTest::keyClick(w.txtEntry, step.key);
                frame().messages.verify();
                if (step.said) {
                    EXPECT_EQ(w.mshflexEntry->TextMatrix(row, w.mshflexEntry->Col()), before) << "the refused entry writes nothing";
                }
            }
            for (int row = 1; row < w.mshflexEntry->Rows(); ++row) {
                const auto cell = [&](int col) { return w.mshflexEntry->TextMatrix(row, col); };
                if (cell(SupplyRequestGrid::Code).trimmed().isEmpty())
                    continue;
                atSave.emplace_back(cell(SupplyRequestGrid::Code), cell(SupplyRequestGrid::Quantity),
                                    Money::parse(cell(SupplyRequestGrid::Amount)).value_or(Money::fromCents(-1)));
            }
            rows = rowsShown(*w.mshflexEntry);
            press(w.cmdMedOption[0]);
            frame().messages.verify();
            EXPECT_FALSE(w.isVisible()) << rows;
        });
        const db::Recordset rs = db().query("SELECT ItemID, Quantity, Amount FROM station.tbNurseLogbook "
                                            "WHERE ID > :last AND IDNum = :id ORDER BY ID",
                                            {{":last", last}, {":id", idNum}});
        const auto line = [](const QString &code, const QString &quantity, Money amount) {
            return (code + QLatin1Char(' ') + quantity + QStringLiteral(" x = ") + amount.toString()).toStdString();
        };
        std::vector<std::string> shownLines, storedLines;
        Money shownSum, storedSum;
        for (const auto &[code, quantity, amount] : atSave) {
            shownLines.push_back(line(code, quantity, amount));
            shownSum = shownSum + amount;
        }
        for (int i = 0; i < rs.count(); ++i) {
            storedLines.push_back(line(rs.text(i, "ItemID"), rs.text(i, "Quantity"), rs.money(i, "Amount")));
            storedSum = storedSum + rs.money(i, "Amount");
        }
        EXPECT_EQ(storedLines, shownLines) << rows;
        EXPECT_EQ(storedSum.toString().toStdString(), shownSum.toString().toStdString()) << rows;
        EXPECT_EQ(atSave.size(), 2u) << rows;
    }

    // Send for Payment's road: the ward request taken up from "Pending Requests" (F7, all pending
    // lines loaded, the line clicked, "&Process"), which opens it in the request window of its
    // patient with its exam on the first line; the clerk's first lines go on the next line.
    // Enter wherever the cursor stops on the line until it reaches the next line; where the
    // department enters films by hand, Enter on the exam line's film button opens "Films Entry",
    // which the clerk closes without counts.
    template<class W>
    static void enterToNextLine(W &w)
    {
        const int row = w.grdTable->Row();
        for (int presses = 0; presses < 12 && w.grdTable->Row() == row; ++presses) {
            if (QApplication::focusWidget() == w.cmdFilm) {
                frame().windows.onShow<frmFilms>([](frmFilms &films) { press(films.cmdClose); });
                QTest::keyClick(w.cmdFilm, Qt::Key_Return);
                frame().windows.verify();
                continue;
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        ASSERT_EQ(w.grdTable->Row(), row + 1) << focusName() << rowsShown(*w.grdTable);
    }

    // `toNextLine` false: the ward line is left as it loaded, the cursor where the window put it.
    template<class W>
    void fromTheQueue(const QString &request, const Road &road, const First &first, bool toNextLine = true)
    {
        core::db().setFixedNow(clock);
        frame().windows.onShow<frmNursingRequest>([&](frmNursingRequest &queue) {
            ASSERT_NO_FATAL_FAILURE(activate(queue));
            frame().messages.expect(QStringLiteral("You want to load all pending requests?"), ui::Answer::Yes);
            press(queue.cmdFind);
            const int row = rowOf(*queue.grdRequest, wardqueue::Col::RequestNum, request);
            ASSERT_GT(row, 0) << rowsShown(*queue.grdRequest);
            clickRow(*queue.grdRequest, row);
            frame().windows.onShow<W>([&](W &w) {
                ASSERT_NO_FATAL_FAILURE(activate(w));
                ASSERT_TRUE(!toNextLine || w.cmdSendPayment->isVisible()) << "the department sends ward requests for payment";
                // Enter from the ward line's quantity on to a new line.
                if (toNextLine) {
                    clickCell(*w.grdTable, 1, w.engine().layout().column(F::Quantity));
                    ASSERT_NO_FATAL_FAILURE(enterToNextLine(w));
                }
                if (first) {
                    ASSERT_NO_FATAL_FAILURE(first(w));
                }
                if (w.txtDoctorID->text().trimmed().isEmpty()) {
                    typeInto(w.txtDoctorID, QStringLiteral("0"));
                    typeInto(w.txtDoctor, QStringLiteral("DR. OUTSIDE"));
                }
                road(w, w.cmdSendPayment, nullptr);
            });
            press(queue.cmdProcess);
            EXPECT_FALSE(queue.isVisible()) << "the queue closes";
        });
        frmMain &main = ui::form<frmMain>();
        ASSERT_NO_FATAL_FAILURE(activate(main));
        QTest::keyClick(&main, Qt::Key_F7);
        frame().windows.verify();
    }
    // The ward request back in the queue, as the demo has it, for the next case: its lines no
    // longer filed under the assessments sent since `last`.
    void backInTheQueue(const QString &request, const Stored &where, qint64 last)
    {
        const db::Recordset sent = db().query(QStringLiteral("SELECT DISTINCT RefNum FROM billing.tbCashAssessment "
                                                             "WHERE ID > :last AND IDNum = :id"),
                                              {{":last", last}, {":id", QString::fromLatin1(where.idNum)}});
        for (int i = 0; i < sent.count(); ++i)
            for (const char *table : {"station.tbNurseCommunicationFile", "station.tbNurseLogBook"})
                db().execute(QStringLiteral("UPDATE %1 SET RequestNum = :request, RecordStatus = '' WHERE RequestNum = :n")
                                 .arg(QLatin1String(table)),
                             {{":request", request}, {":n", sent.text(i, "RefNum")}});
    }

    using Open = std::function<void(const QString &, const Road &, const First &)>;
    template<class W>
    void charge(const Case &c, const Open &open, const Stored &where, const Fee &fee, bool warns, const char *said,
                ui::Answer answer = ui::Answer::Ok)
    {
        setMarkups(c.markups);
        clock = c.clock;
        const qint64 last = lastRow(where);
        Shown atSave;
        const auto feeFirst = [&](QDialog &window) {
            W &w = dynamic_cast<W &>(window);
            if (c.tickedFirst) {
                ASSERT_NO_FATAL_FAILURE(tick(w, c.boxes));
            }
            ASSERT_NO_FATAL_FAILURE(typeFee(w, fee.department, fee.doctor, QStringLiteral("150")));
            if (warns)
                expectWarningIfCharged(where.idNum, QStringLiteral("XR001"));
        };
        open(QStringLiteral("XR001"), [&](QDialog &window, QPushButton *save, QPushButton *) {
            W &w = dynamic_cast<W &>(window);
            frame().messages.verify();
            if (!c.tickedFirst) {
                ASSERT_NO_FATAL_FAILURE(tick(w, c.boxes));
            }
            atSave = shown(w);
            // A line the operators make negative (the portable "-" stands in for the price) is
            // refused by the save, which writes nothing; the clerk unticks the boxes and saves.
            if (std::any_of(atSave.lines.begin(), atSave.lines.end(), [](const auto &l) { return l.second < Money(); })) {
                // A command that asks first (Send for Payment) is answered before it refuses.
                if (said && answer == ui::Answer::Yes)
                    frame().messages.expect(QString::fromLatin1(said), answer);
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
                frame().messages.expect(QString::fromLatin1(said), answer);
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

// How each road of a charging window to a writer is driven, or why this test cannot drive it. A
// window that reaches a writer with no row here fails the test below.
struct Driver
{
    const char *window;
    // The sources of the writers the road reaches, as the program's tree names them under src.
    std::vector<const char *> writers;
    std::function<void(DbChargedAsShown &)> drive;
    const char *why = nullptr;
};

// Each case of the surcharges and operators on one window.
template<class W>
std::function<void(DbChargedAsShown &)> eachCase(void (DbRequestRoads::*open)(const QString &, const DbRequestRoads::Road &,
                                                                                const DbRequestRoads::First &),
                                                 const Stored &where, DbChargedAsShown::Fee fee, bool warns, const char *said)
{
    return [=](DbChargedAsShown &t) {
        for (const Case &c : Cases) {
            SCOPED_TRACE(c.name);
            t.charge<W>(c, [&](const QString &exam, const auto &road, const auto &first) { (t.*open)(exam, road, first); },
                        where, fee, warns, said);
            if (::testing::Test::HasFatalFailure())
                return;
        }
    };
}

// Send for Payment of a ward request, under each case: the assessment holds the lines the window
// showed as the command was pressed; the request goes back to the queue for the next case.
template<class W>
std::function<void(DbChargedAsShown &)> sentForPayment(const char *request, const Stored &where)
{
    return [=](DbChargedAsShown &t) {
        const QString number = QString::fromLatin1(request);
        for (const Case &c : Cases) {
            SCOPED_TRACE(c.name);
            const qint64 last = t.lastRow(where);
            t.charge<W>(c, [&](const QString &, const auto &road, const auto &first) { t.fromTheQueue<W>(number, road, first); },
                        where, {"RD", "D0601"}, false, "Payment will be made first in the cashier", ui::Answer::Yes);
            t.backInTheQueue(number, where, last);
            if (::testing::Test::HasFatalFailure())
                return;
        }
    };
}

std::vector<Driver> drivers()
{
    // Not driven: no line is typed or priced in these windows.
    const char *const sharesCommandsOnly =
        "its own save writes no charge: it reaches the charge writers' code only through the request windows' "
        "shared commands (the action log), which it includes";
    const char *const sendForPayment = "requests/shared/SendForPayment.cpp";
    // The out-patient and charge-account saves write their lines through the in-patient save's
    // line writers.
    const char *const inPatientLines = "requests/inpatient/InPatientSave.cpp";
    return {
        {"frmReceivableEntry", {"requests/receivable/ReceivableSave.cpp", inPatientLines},
         eachCase<frmReceivableEntry>(&DbRequestRoads::chargeAccount, PatientCharges24702, {"RD", "D0601"}, true,
                                      "Requests have been saved.")},
        {"frmInPatient", {inPatientLines},
         eachCase<frmInPatient>(&DbRequestRoads::inPatient, PatientCharges2400501, {"RD", "D0601"}, true, nullptr)},
        {"frmInPatient", {sendForPayment}, sentForPayment<frmInPatient>("XR240603", Assessment2400503)},
        {"frmOutPatient", {"requests/outpatient/OutPatientSave.cpp", inPatientLines},
         eachCase<frmOutPatient>(&DbRequestRoads::outPatient, PatientCharges24601, {"RD", "D0601"}, true, nullptr)},
        {"frmOutPatient", {sendForPayment}, sentForPayment<frmOutPatient>("XR240601", Assessment24001)},
        {"frmAssess", {sendForPayment},
         eachCase<frmAssess>(&DbRequestRoads::assessment, Assessment24601, {"MD", "D0004"}, false, nullptr)},
        {"SupplyRequestWindow", {"sources/SupplyRequestWindow.cpp"},
         [](DbChargedAsShown &t) {
             const std::vector<Step> medicines(std::begin(MedicineSteps), std::end(MedicineSteps));
             const std::vector<Step> supplies(std::begin(SupplySteps), std::end(SupplySteps));
             for (const bool outPatient : {true, false}) {
                 SCOPED_TRACE(outPatient ? "out-patient" : "confined");
                 {
                     SCOPED_TRACE("medicines");
                     t.request<frmPHEntry>(Qt::Key_F2, outPatient, medicines);
                 }
                 {
                     SCOPED_TRACE("supplies");
                     t.request<frmCSEntry>(Qt::Key_F3, outPatient, supplies);
                 }
             }
         }},
        {"frmCancellation", {"billing/frmCancellation.cpp"}, nullptr,
         "it writes the reversal of charges stored before, picked from the patient's list: nothing in it is typed "
         "or priced, and its own tests check a reversal against the charge it reverses"},
        {"frmReceivableEntry", {sendForPayment}, nullptr,
         "the charge account offers no Send for Payment: it reaches its writer only through the request windows' "
         "shared commands, which it includes"},
        {"frmAppointment", {sendForPayment}, nullptr, sharesCommandsOnly},
        {"frmEditAppointment", {sendForPayment}, nullptr, sharesCommandsOnly},
        {"frmRequestFormPackage", {sendForPayment}, nullptr, sharesCommandsOnly},
        {"frmRequestPrinting", {sendForPayment}, nullptr, sharesCommandsOnly},
    };
}

} // namespace

// The program's charging windows and the writers each reaches are the table's rows: a window, or
// a command of one, added tomorrow whose road writes a charge is found here and must be driven
// (or say why it cannot be).
TEST(ChargedAsShown, EveryRoadOfAWindowThatChargesHasARow)
{
    const std::map<QString, std::set<QString>> found = chargingWindows();
    // The four request windows and the ward's supply and medicine requests at least, and Send
    // for Payment in the two windows that offer it.
    for (const char *known : {"frmInPatient", "frmOutPatient", "frmAssess", "frmReceivableEntry", "SupplyRequestWindow"})
        EXPECT_TRUE(found.count(QLatin1String(known))) << known;
    for (const char *offers : {"frmInPatient", "frmOutPatient"})
        EXPECT_TRUE(found.count(QLatin1String(offers))
                    && found.at(QLatin1String(offers)).count(QStringLiteral("requests/shared/SendForPayment.cpp")))
            << offers;
    std::set<std::pair<QString, QString>> rows;
    for (const Driver &d : drivers())
        for (const char *writer : d.writers)
            rows.emplace(QLatin1String(d.window), QLatin1String(writer));
    for (const auto &[window, writers] : found)
        for (const QString &writer : writers)
            EXPECT_TRUE(rows.count({window, writer}))
                << window.toStdString() << " reaches the writer " << writer.toStdString() << " and has no row in the table";
    for (const auto &[window, writer] : rows)
        EXPECT_TRUE(found.count(window) && found.at(window).count(writer))
            << window.toStdString() << " no longer reaches " << writer.toStdString() << ": its row is stale";
}

TEST_F(DbChargedAsShown, EachRoadStoresTheLinesAndTheTotalItShowed)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    RecordingReportSink printed;
    for (const Driver &d : drivers()) {
        SCOPED_TRACE(std::string(d.window) + " to " + d.writers.front());
        if (!d.drive) {
            ASSERT_NE(d.why, nullptr) << "a road not driven says why";
            continue;
        }
        d.drive(*this);
    }
}

namespace {

// A line a save stores, as worked out by hand from the department's prices: its code and amount,
// and whether it is a doctor's fee on an exam line (stored as a row of its own, shown only in the
// line's fee cell and the total).
struct Worked
{
    const char *code;
    const char *amount;
    bool fee = false;
};

enum class Press { SaveButton, AltS, SendForPayment };

// Reader's and professional fees per item for X-ray ("Reader Fee per Item.", "Professional Fee
// per Item." of its settings), as the window reads them at its opening.
void feesPerItem(db::Connection &c, bool on)
{
    putInPlace(c, "UPDATE radiology.tbRadioSetup SET ItemReader = :on, ItemPF = :on WHERE Department = 'XR'",
                  {{":on", on ? 1 : 0}});
    core::state().setup.SetupItemReader = on;
    core::state().setup.SetupItemPF = on;
}

using Opener = std::function<void(DbChargedAsShown &, const DbRequestRoads::Road &, const DbRequestRoads::First &)>;

// One row: the window opened by its road with its exam typed, the clerk's further keys (`typing`,
// which leaves a cell open or a doctor refused), the command pressed, and the lines stored and the
// total shown as the window closed, each as worked out by hand.
struct OpenCellRow
{
    const char *name;
    std::function<void(DbChargedAsShown &)> run;
};

// The rows run one after another on the demo the test started, up to a fatal failure.
void runRows(DbChargedAsShown &t, const std::vector<OpenCellRow> &rows)
{
    RecordingReportSink printed;
    for (const OpenCellRow &row : rows) {
        SCOPED_TRACE(row.name);
        row.run(t);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

template<class W>
OpenCellRow openCellRow(const char *name, Opener open, const Stored &where, std::function<void(W &)> typing,
                        std::vector<Worked> worked, const char *total, Press how = Press::SaveButton,
                        std::vector<const char *> said = {}, bool fees = false)
{
    return {name, [=](DbChargedAsShown &t) {
                feesPerItem(t.db(), fees);
                const qint64 last = t.lastRow(where);
                Shown atClose;
                open(t, [&](QDialog &window, QPushButton *, QPushButton *) {
                    W &w = dynamic_cast<W &>(window);
                    // The total the window showed last, before a closing window empties its box.
                    QString lastTotal = totalBox(w)->text();
                    const QMetaObject::Connection watch =
                        QObject::connect(totalBox(w), &QLineEdit::textChanged, [&lastTotal](const QString &now) {
                            if (!now.isEmpty())
                                lastTotal = now;
                        });
                    const auto unwatch = qScopeGuard([&] { QObject::disconnect(watch); });
                    frame().messages.verify();
                    ASSERT_NO_FATAL_FAILURE(typing(w));
                    frame().messages.verify();
                    if (how == Press::SendForPayment)
                        frame().messages.expect(QStringLiteral("Payment will be made first in the cashier"), ui::Answer::Yes);
                    for (const char *text : said)
                        frame().messages.expect(QString::fromLatin1(text));
                    if (how == Press::AltS) {
                        // The underlined letter presses the button a moment later, as a click does.
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
                        for (int i = 0; i < 100 && w.isVisible(); ++i)
                            QTest::qWait(10);
                    }
                    else if constexpr (std::is_same_v<W, frmReceivableEntry> || std::is_same_v<W, frmAssess>)
                        DbChargedAsShown::press(w.cmdSave);
                    else
                        DbChargedAsShown::press(how == Press::SendForPayment ? w.cmdSendPayment : w.cmdSave);
                    frame().messages.verify();
                    EXPECT_FALSE(w.isVisible()) << DbChargedAsShown::rowsShown(*w.grdTable);
                    atClose = DbChargedAsShown::shown(w);
                    atClose.total = Money::parse(lastTotal).value_or(Money::fromCents(-1));
                    atClose.rows = lastTotal.toStdString() + "\n" + atClose.rows;
                }, {});
                feesPerItem(t.db(), false);
                std::multimap<QString, Money> stored, shownLines;
                for (const Worked &line : worked) {
                    stored.emplace(QLatin1String(line.code), *Money::parse(QString::fromLatin1(line.amount)));
                    if (!line.fee)
                        shownLines.emplace(QLatin1String(line.code), *Money::parse(QString::fromLatin1(line.amount)));
                }
                EXPECT_EQ(text(t.storedSince(where, last)), text(stored)) << atClose.rows;
                EXPECT_EQ(text(atClose.lines), text(shownLines)) << atClose.rows;
                EXPECT_EQ(atClose.total.toString().toStdString(), total) << atClose.rows;
            }};
}

// The roads, with the patient's earlier charge of the exam warned about where the window warns.
template<void (DbRequestRoads::*road)(const QString &, const DbRequestRoads::Road &, const DbRequestRoads::First &)>
Opener warnedRoad(const char *idNum, bool warns)
{
    return [=](DbChargedAsShown &t, const DbRequestRoads::Road &r, const DbRequestRoads::First &) {
        (t.*road)(QStringLiteral("XR001"), r, [&](QDialog &) {
            if (warns)
                t.expectWarningIfCharged(idNum, QStringLiteral("XR001"));
        });
    };
}
Opener outPatientPriceOpen()
{
    return [](DbChargedAsShown &t, const DbRequestRoads::Road &r, const DbRequestRoads::First &) {
        t.outPatientPriced(QStringLiteral("XR001"), r, [&](QDialog &) { t.expectWarningIfCharged("24601OP", QStringLiteral("XR001")); },
                           false);
    };
}
// `sent`: the request sent for payment goes back to the queue afterwards, for the next row.
template<class W>
Opener wardLineAsLoaded(const char *request, const Stored *sent = nullptr)
{
    return [=](DbChargedAsShown &t, const DbRequestRoads::Road &r, const DbRequestRoads::First &) {
        const qint64 last = sent ? t.lastRow(*sent) : 0;
        t.fromTheQueue<W>(QString::fromLatin1(request), r, {}, false);
        if (sent)
            t.backInTheQueue(QString::fromLatin1(request), *sent, last);
    };
}

// Keys typed into the cell the cursor stands on, never entered.
template<class W>
void typeOver(W &w, F field, const QString &text)
{
    ASSERT_FALSE(w.txtEntry->isHidden()) << DbChargedAsShown::focusName();
    ASSERT_EQ(w.grdTable->Col(), w.engine().layout().column(field)) << DbChargedAsShown::rowsShown(*w.grdTable);
    w.txtEntry->setFocus();
    w.txtEntry->selectAll();
    QTest::keyClicks(w.txtEntry, text);
}
// A cell clicked, then keys typed there, not entered.
template<class W>
void clickAndType(W &w, int row, F field, const QString &text)
{
    DbChargedAsShown::clickCell(*w.grdTable, row, w.engine().layout().column(field));
    ASSERT_NO_FATAL_FAILURE(typeOver(w, field, text));
}
// A cell clicked, then keys typed there and entered.
template<class W>
void clickAndEnter(W &w, int row, F field, const QString &text)
{
    ASSERT_NO_FATAL_FAILURE(clickAndType(w, row, field, text));
    QTest::keyClick(w.txtEntry, Qt::Key_Return);
}

// Worked out from the demo's X-ray price list: an exam's rate of letter A is its base price
// (XR001 450, XR002 650, XR005 900) and each letter after A adds 5%, rounded to the ten; the
// reader's fee is a fifth of the rate and the professional fee a quarter. The ward prices an
// admission by the rate letter of the patient's room class, the out-patient window and the charge
// account a cash out-patient at letter A.
std::vector<OpenCellRow> openCellRows()
{
    using R = DbRequestRoads;
    const Opener inPatient = warnedRoad<&R::inPatient>("2400501", true);
    const Opener outPatient = warnedRoad<&R::outPatient>("24601OP", true);
    const Opener chargeAccount = warnedRoad<&R::chargeAccount>("24702OP", true);
    const Opener assessment = warnedRoad<&R::assessment>("24601OP", false);
    return {
        // VILLANUEVA's room is of class D: 450 x 1.15 = 517.50, 520.00; three of them 1,560.00.
        openCellRow<frmInPatient>("F4, a quantity typed and Alt+S", inPatient, PatientCharges2400501,
                                  [](frmInPatient &w) { clickAndType(w, 1, F::Quantity, QStringLiteral("3")); },
                                  {{"XR001", "1560.00"}}, "1560.00", Press::AltS),
        // A second exam's code typed and not entered is looked up by the save: XR002 at class D,
        // 650 x 1.15 = 747.50, 750.00.
        openCellRow<frmInPatient>("F4, a code typed on the next line and Save", inPatient, PatientCharges2400501,
                                  [](frmInPatient &w) {
                                      ASSERT_NO_FATAL_FAILURE(DbChargedAsShown::enterToNextLine(w));
                                      ASSERT_NO_FATAL_FAILURE(clickAndEnter(w, 2, F::Department, QStringLiteral("XR")));
                                      ASSERT_NO_FATAL_FAILURE(typeOver(w, F::Code, QStringLiteral("XR002")));
                                  },
                                  {{"XR001", "520.00"}, {"XR002", "750.00"}}, "1270.00"),
        // NAVARRO pays cash at letter A: 450.00, two of them 900.00.
        openCellRow<frmOutPatient>("F5, a quantity typed and Save", outPatient, PatientCharges24601,
                                   [](frmOutPatient &w) { typeOver(w, F::Quantity, QStringLiteral("2")); },
                                   {{"XR001", "900.00"}}, "900.00"),
        // The exam found, its price as found never entered: the total follows the look-up.
        openCellRow<frmOutPatient>("F5, a look-up without Enter on the price", outPatientPriceOpen(), PatientCharges24601,
                                   [](frmOutPatient &w) {
                                       EXPECT_EQ(w.txtTotal->text(), "450.00") << "the total follows the look-up";
                                   },
                                   {{"XR001", "450.00"}}, "450.00"),
        openCellRow<frmOutPatient>("F5, a price typed and Save", outPatientPriceOpen(), PatientCharges24601,
                                   [](frmOutPatient &w) { typeOver(w, F::Price, QStringLiteral("500")); },
                                   {{"XR001", "500.00"}}, "500.00"),
        // CRUZADO's account at letter A, 450.00; the doctor's fee typed as its price, 150.00.
        openCellRow<frmReceivableEntry>("Charge account, a fee's price typed and Save", chargeAccount,
                                        PatientCharges24702,
                                        [](frmReceivableEntry &w) {
                                            const int row = 2;
                                            ASSERT_NO_FATAL_FAILURE(DbChargedAsShown::enterToNextLine(w));
                                            ASSERT_NO_FATAL_FAILURE(clickAndEnter(w, row, F::Department, QStringLiteral("RD")));
                                            ASSERT_NO_FATAL_FAILURE(typeOver(w, F::Code, QStringLiteral("D0601")));
                                            QTest::keyClick(w.txtEntry, Qt::Key_Return);
                                            ASSERT_NO_FATAL_FAILURE(typeOver(w, F::Price, QStringLiteral("150")));
                                        },
                                        {{"XR001", "450.00"}, {"D0601", "150.00"}}, "600.00", Press::SaveButton,
                                        {"Requests have been saved."}),
        // Radiologists D0001 reading and D0002 charging the professional fee, their fees typed (the
        // second never entered):
        // 520.00 + 200.00 + 150.00.
        openCellRow<frmInPatient>("F4, fees per item typed for doctors on file", inPatient, PatientCharges2400501,
                                  [](frmInPatient &w) {
                                      ASSERT_NO_FATAL_FAILURE(clickAndEnter(w, 1, F::ReaderCode, QStringLiteral("D0001")));
                                      ASSERT_NO_FATAL_FAILURE(typeOver(w, F::ReaderFee, QStringLiteral("200")));
                                      // Left by a click; the price list's 130.00 is no one's fee yet.
                                      ASSERT_NO_FATAL_FAILURE(clickAndType(w, 1, F::PFCode, QStringLiteral("D0002")));
                                      EXPECT_EQ(w.txtTotal->text(), "720.00") << "the reader's fee left by a click";
                                      QTest::keyClick(w.txtEntry, Qt::Key_Return);
                                      EXPECT_EQ(w.txtTotal->text(), "850.00") << "the price list's fee of the doctor found";
                                      ASSERT_NO_FATAL_FAILURE(typeOver(w, F::PFFee, QStringLiteral("150")));
                                  },
                                  {{"XR001", "520.00"}, {"D0001", "200.00", true}, {"D0002", "150.00", true}}, "870.00",
                                  Press::SaveButton, {}, true),
        // A reader and a doctor the look-up refuses: no fee (the price list's 104.00 and 130.00
        // are nobody's); a save with the refused code still open stops with the refusal.
        openCellRow<frmInPatient>("F4, fees per item with codes the look-up refuses", inPatient, PatientCharges2400501,
                                  [](frmInPatient &w) {
                                      for (const F doctor : {F::ReaderCode, F::PFCode}) {
                                          frame().messages.expect(QStringLiteral("Item does not exists."));
                                          ASSERT_NO_FATAL_FAILURE(clickAndEnter(w, 1, doctor, QStringLiteral("D9999")));
                                          frame().messages.verify();
                                          EXPECT_EQ(w.txtTotal->text(), "520.00") << DbChargedAsShown::rowsShown(*w.grdTable);
                                          frame().messages.expect(QStringLiteral("Item does not exists."));
                                          DbChargedAsShown::press(w.cmdSave);
                                          frame().messages.verify();
                                          ASSERT_TRUE(w.isVisible()) << "the save stops at the refused code";
                                          DbChargedAsShown::clickCell(*w.grdTable, 1, w.engine().layout().column(F::Code));
                                          EXPECT_EQ(DbChargedAsShown::cell(w, 1, doctor), "0") << "the code never found goes back";
                                      }
                                  },
                                  {{"XR001", "520.00"}}, "520.00", Press::SaveButton, {}, true),
        // CASTILLO's ward line of XR001 loads its fees under doctor "0" (the price list's 112.00
        // and 140.00): no doctor, no fee. Her room is of class F: 450 x 1.25 = 562.50, 560.00.
        openCellRow<frmInPatient>("F4 Send for Payment, a ward line's fees without a doctor",
                                  wardLineAsLoaded<frmInPatient>("XR240603", &Assessment2400503), Assessment2400503,
                                  [](frmInPatient &) {}, {{"XR001", "560.00"}}, "560.00", Press::SendForPayment, {}, true),
        // The same line with radiologists on file for both fees: the price list's 112.00 (a fifth
        // of 560.00) and 140.00 (a quarter) are assessed under their doctors, 812.00 in all.
        openCellRow<frmInPatient>("F4 Send for Payment, a ward line's fees with their doctors",
                                  wardLineAsLoaded<frmInPatient>("XR240603"), Assessment2400503,
                                  [](frmInPatient &w) {
                                      ASSERT_NO_FATAL_FAILURE(clickAndEnter(w, 1, F::ReaderCode, QStringLiteral("D0001")));
                                      ASSERT_NO_FATAL_FAILURE(clickAndEnter(w, 1, F::PFCode, QStringLiteral("D0002")));
                                  },
                                  {{"XR001", "560.00"}, {"D0001", "112.00", true}, {"D0002", "140.00", true}}, "812.00",
                                  Press::SendForPayment, {}, true),
    };
}

} // namespace

// What a save stores is what the window shows once the save ended the cell being typed in, and
// both are the amounts worked out by hand: a cell left open at Save, a look-up without Enter on
// its price, doctors the look-up refuses, and a ward line's fees without a doctor.
TEST_F(DbChargedAsShown, AnOpenCellAndADoctorsFeeAreStoredAsWorkedOut)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    runRows(*this, openCellRows());
}

// F6 as F4 and F5: the films of an exam line entered (Enter on the film button the exam found
// stops on opens "Films Entry", closed with Escape), the keyboard is back on the grid's line, so
// what the clerk types next goes into the grid, not into the patient's boxes.
TEST_F(DbChargedAsShown, TheKeyboardIsBackOnTheGridAfterTheFilms)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    core::state().setup.SetupFilm = true;
    core::state().setup.SetupFilmStockCard = false;
    assessment(QStringLiteral("XR002"), [&](QDialog &window, QPushButton *, QPushButton *) {
        frmAssess &w = dynamic_cast<frmAssess &>(window);
        ASSERT_EQ(QApplication::focusWidget(), w.cmdFilm) << focusName() << rowsShown(*w.grdTable);
        frame().windows.onShow<frmFilms>([](frmFilms &films) {
            ASSERT_NO_FATAL_FAILURE(activate(films));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        QTest::keyClick(w.cmdFilm, Qt::Key_Return);
        frame().windows.verify();
        ASSERT_NO_FATAL_FAILURE(activate(w));
        EXPECT_EQ(QApplication::focusWidget(), w.txtEntry) << focusName() << rowsShown(*w.grdTable);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("SP"));
        EXPECT_EQ(w.txtSname->text(), "NAVARRO") << "the patient's boxes keep the patient";
        EXPECT_EQ(cell(w, 2, F::Department), "SP") << rowsShown(*w.grdTable);
        frame().messages.expect(QStringLiteral("Abandon current entry?"), ui::Answer::Yes);
        press(w.cmdClose);
    });
}

namespace {

// From the line the cursor stands on to the Code cell of the next line, by Enter, its department
// X-ray's: typed where the cursor stops on the Department cell, as the clerk does.
template<class W>
void toCodeOfNextLine(W &w)
{
    using T = DbChargedAsShown;
    ASSERT_NO_FATAL_FAILURE(T::enterToNextLine(w));
    if (w.grdTable->Col() == w.engine().layout().column(F::Department))
        T::typeWhereFocused(QStringLiteral("XR"));
    ASSERT_EQ(w.grdTable->Col(), w.engine().layout().column(F::Code)) << T::focusName() << T::rowsShown(*w.grdTable);
}

// The refused line shows nothing that a total or a save could take.
template<class W>
void lineRefused(W &w, int row)
{
    for (const F field : {F::Code, F::Description})
        EXPECT_EQ(DbChargedAsShown::cell(w, row, field), "") << int(field) << DbChargedAsShown::rowsShown(*w.grdTable);
    for (const F field : {F::Price, F::Amount})
        EXPECT_EQ(Money::parse(DbChargedAsShown::cell(w, row, field)).value_or(Money()), Money())
            << int(field) << DbChargedAsShown::rowsShown(*w.grdTable);
}

// A code typed over the Code cell of `row` and entered, which the window refuses as a duplicate.
template<class W>
void typedOverAndRefused(W &w, int row, const QString &code)
{
    DbChargedAsShown::clickCell(*w.grdTable, row, w.engine().layout().column(F::Code));
    ASSERT_NO_FATAL_FAILURE(typeOver(w, F::Code, code));
    frame().messages.expect(QStringLiteral("Exam already selected."));
    QTest::keyClick(w.txtEntry, Qt::Key_Return);
    frame().messages.verify();
    lineRefused(w, row);
}

// The Code cell the cursor stands on emptied and entered: the code search's "Search" list opens,
// where the clerk types the code and selects it; the window refuses it as a duplicate.
template<class W>
void pickedAndRefused(W &w, const QString &code)
{
    using T = DbChargedAsShown;
    const int row = w.grdTable->Row();
    ASSERT_EQ(w.grdTable->Col(), w.engine().layout().column(F::Code)) << T::rowsShown(*w.grdTable);
    w.txtEntry->setFocus();
    w.txtEntry->selectAll();
    QTest::keyClick(w.txtEntry, Qt::Key_Delete);
    ASSERT_EQ(w.txtEntry->text(), "");
    frame().windows.onShow<Searchlet::CodePickList>([&](Searchlet::CodePickList &list) {
        ASSERT_NO_FATAL_FAILURE(T::activate(list));
        EXPECT_EQ(list.windowTitle(), "Search");
        QTest::keyClicks(list.txtSearch, code);
        ASSERT_EQ(list.grdList->item(list.grdList->currentRow(), 0)->text(), code);
        frame().messages.expect(QStringLiteral("Exam already selected."));
        T::press(list.cmdSelect);
    });
    QTest::keyClick(w.txtEntry, Qt::Key_Return);
    frame().windows.verify();
    frame().messages.verify();
    lineRefused(w, row);
}

// The roads by which a code reaches a line of a window that prices its lines.
enum class Arrival { TypedOver, Picked };

struct DuplicateRow
{
    const char *window;
    Arrival arrival;
    OpenCellRow row;
};

// The same exam twice on one patient's lines, by each road a code reaches a line: typed over a
// line that held another exam, or picked from the "Search" list on an emptied Code cell. Each
// window refuses the second with "Exam already selected." and the refused line keeps no amount:
// the total shown and the lines stored are the first exam's alone (F4: VILLANUEVA's class D,
// 450 x 1.15 = 517.50, 520.00; F5, F6 and the charge account: letter A, 450.00).
std::vector<DuplicateRow> duplicateRows()
{
    using R = DbRequestRoads;
    const Opener inPatient = warnedRoad<&R::inPatient>("2400501", true);
    const Opener outPatient = warnedRoad<&R::outPatient>("24601OP", true);
    const Opener chargeAccount = warnedRoad<&R::chargeAccount>("24702OP", true);
    const Opener assessment = warnedRoad<&R::assessment>("24601OP", false);
    const auto overSecondLine = [](auto &w) {
        ASSERT_NO_FATAL_FAILURE(toCodeOfNextLine(w));
        DbChargedAsShown::typeWhereFocused(QStringLiteral("XR002"));
        ASSERT_EQ(DbChargedAsShown::cell(w, 2, F::Code), "XR002") << DbChargedAsShown::rowsShown(*w.grdTable);
        ASSERT_NO_FATAL_FAILURE(typedOverAndRefused(w, 2, QStringLiteral("XR001")));
    };
    const auto pickedOnSecondLine = [](auto &w) {
        ASSERT_NO_FATAL_FAILURE(toCodeOfNextLine(w));
        ASSERT_NO_FATAL_FAILURE(pickedAndRefused(w, QStringLiteral("XR001")));
    };
    const auto withDoctor = [](auto typing) {
        return [typing](frmAssess &w) {
            ASSERT_NO_FATAL_FAILURE(typing(w));
            DbChargedAsShown::typeInto(w.txtDoctorID, QStringLiteral("0"));
            DbChargedAsShown::typeInto(w.txtDoctor, QStringLiteral("OUTSIDE DOCTOR"));
        };
    };
    const std::vector<const char *> saved{"Requests have been saved."};
    return {
        {"frmAssess", Arrival::TypedOver,
         openCellRow<frmAssess>("F6, XR001 typed over line 2's XR002", assessment, Assessment24601,
                                withDoctor(overSecondLine), {{"XR001", "450.00"}}, "450.00")},
        {"frmAssess", Arrival::Picked,
         openCellRow<frmAssess>("F6, XR001 picked from the list on line 2", assessment, Assessment24601,
                                withDoctor(pickedOnSecondLine), {{"XR001", "450.00"}}, "450.00")},
        {"frmReceivableEntry", Arrival::TypedOver,
         openCellRow<frmReceivableEntry>("Charge account, XR001 typed over line 2's XR002", chargeAccount,
                                         PatientCharges24702, overSecondLine, {{"XR001", "450.00"}}, "450.00",
                                         Press::SaveButton, saved)},
        {"frmReceivableEntry", Arrival::Picked,
         openCellRow<frmReceivableEntry>("Charge account, XR001 picked from the list on line 2", chargeAccount,
                                         PatientCharges24702, pickedOnSecondLine, {{"XR001", "450.00"}}, "450.00",
                                         Press::SaveButton, saved)},
        {"frmInPatient", Arrival::TypedOver,
         openCellRow<frmInPatient>("F4, XR001 typed over line 2's XR002", inPatient, PatientCharges2400501,
                                   overSecondLine, {{"XR001", "520.00"}}, "520.00")},
        {"frmInPatient", Arrival::Picked,
         openCellRow<frmInPatient>("F4, XR001 picked from the list on line 2", inPatient, PatientCharges2400501,
                                   pickedOnSecondLine, {{"XR001", "520.00"}}, "520.00")},
        {"frmOutPatient", Arrival::TypedOver,
         openCellRow<frmOutPatient>("F5, XR001 typed over line 2's XR002", outPatient, PatientCharges24601,
                                    overSecondLine, {{"XR001", "450.00"}}, "450.00")},
        {"frmOutPatient", Arrival::Picked,
         openCellRow<frmOutPatient>("F5, XR001 picked from the list on line 2", outPatient, PatientCharges24601,
                                    pickedOnSecondLine, {{"XR001", "450.00"}}, "450.00")},
    };
}

} // namespace

// Every charging window found from the program whose lines its pricing engine prices has a row
// above for each road a code reaches a line: a window added tomorrow is refused nothing untested.
TEST(ChargedAsShown, EveryPricedWindowHasADuplicateRowForEachRoad)
{
    const QString src = QStringLiteral(TEST_SOURCE_DIR "/src");
    std::set<QString> priced;
    QDirIterator headers(src, {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    std::map<QString, QString> headerOf;
    const QRegularExpression windowClass(QStringLiteral("class (\\w+)\\s*:\\s*public (?:QDialog|QWidget|QMainWindow)\\b"));
    while (headers.hasNext()) {
        const QString path = headers.next();
        const QString text = sourceText(path);
        for (auto m = windowClass.globalMatch(text); m.hasNext();)
            headerOf[m.next().captured(1)] = text;
    }
    for (const auto &[window, writers] : chargingWindows())
        if (headerOf.count(window) && headerOf[window].contains(QLatin1String("pricing::PricingEngine")))
            priced.insert(window);
    for (const char *known : {"frmInPatient", "frmOutPatient", "frmAssess", "frmReceivableEntry"})
        EXPECT_TRUE(priced.count(QLatin1String(known))) << known;
    std::set<std::pair<QString, Arrival>> rows;
    for (const DuplicateRow &d : duplicateRows())
        rows.emplace(QLatin1String(d.window), d.arrival);
    for (const QString &window : priced)
        for (const Arrival arrival : {Arrival::TypedOver, Arrival::Picked})
            EXPECT_TRUE(rows.count({window, arrival}))
                << window.toStdString() << " has no duplicate row for a code "
                << (arrival == Arrival::Picked ? "picked from the list" : "typed over a line");
}

TEST_F(DbChargedAsShown, AnExamAlreadyOnAnotherLineIsRefusedOnEveryRoadAndChargedOnce)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    RecordingReportSink printed;
    for (const DuplicateRow &d : duplicateRows()) {
        SCOPED_TRACE(d.row.name);
        d.row.run(*this);
        if (HasFatalFailure())
            return;
    }
}

namespace {

// The duplicate XR001 typed over the Code cell the cursor stands on, never entered, and a press
// (`press`) that would leave the cell: the press enters it first, the window refuses it, and the
// press changes nothing: the boxes and options as they were, the lines and the total as before.
template<class W>
void pressRefused(W &w, const std::function<void()> &press)
{
    using T = DbChargedAsShown;
    ASSERT_NO_FATAL_FAILURE(typeOver(w, F::Code, QStringLiteral("XR001")));
    const int row = w.grdTable->Row();
    std::vector<bool> ticks;
    for (QAbstractButton *box : w.template findChildren<QAbstractButton *>())
        ticks.push_back(box->isChecked());
    const QString total = totalBox(w)->text();
    frame().messages.expect(QStringLiteral("Exam already selected."));
    press();
    frame().messages.verify();
    std::vector<bool> after;
    for (QAbstractButton *box : w.template findChildren<QAbstractButton *>())
        after.push_back(box->isChecked());
    EXPECT_EQ(after, ticks) << "a box or an option changed";
    EXPECT_EQ(totalBox(w)->text(), total) << T::rowsShown(*w.grdTable);
    lineRefused(w, row);
    EXPECT_EQ(std::pair(w.grdTable->Row(), w.grdTable->Col()), std::pair(row, w.engine().layout().column(F::Code)))
        << "the cursor stays on the refused cell";
}

// A box, an option or another line pressed while a duplicate is typed and not entered: refused,
// nothing changes, and the lines are stored and totalled as they were priced before (F6: NAVARRO
// stays an out-patient, XR001 450.00 and XR002 650.00 at letter A; F4: VILLANUEVA's XR001 at class
// D, 520.00, no STAT). The window itself never changes a quantity entered: F4's XR001 entered with
// quantity 3 (1,560.00) keeps it when its cell is clicked again.
std::vector<OpenCellRow> refusedPressRows()
{
    using R = DbRequestRoads;
    using T = DbChargedAsShown;
    const Opener inPatient = warnedRoad<&R::inPatient>("2400501", true);
    const Opener assessment = warnedRoad<&R::assessment>("24601OP", false);
    return {
        openCellRow<frmAssess>("F6, the duplicate on line 3 open: INPATIENT, Stat, Portable and line 1 pressed", assessment,
                               Assessment24601,
                               [](frmAssess &w) {
                                   ASSERT_NO_FATAL_FAILURE(toCodeOfNextLine(w));
                                   T::typeWhereFocused(QStringLiteral("XR002"));
                                   ASSERT_NO_FATAL_FAILURE(toCodeOfNextLine(w));
                                   for (QAbstractButton *box : std::initializer_list<QAbstractButton *>{
                                            w.optConfined, w.chkStat, w.chkPortable}) {
                                       SCOPED_TRACE(box->text().toStdString());
                                       ASSERT_NO_FATAL_FAILURE(pressRefused(w, [box] { T::clickBox(box); }));
                                   }
                                   EXPECT_TRUE(w.optReg->isChecked());
                                   ASSERT_NO_FATAL_FAILURE(pressRefused(w, [&w] {
                                       T::clickCell(*w.grdTable, 1, w.engine().layout().column(F::Code));
                                   }));
                                   T::typeInto(w.txtDoctorID, QStringLiteral("0"));
                                   T::typeInto(w.txtDoctor, QStringLiteral("OUTSIDE DOCTOR"));
                               },
                               {{"XR001", "450.00"}, {"XR002", "650.00"}}, "1100.00"),
        openCellRow<frmInPatient>("F4, the duplicate on line 2 open: STAT pressed", inPatient, PatientCharges2400501,
                                  [](frmInPatient &w) {
                                      ASSERT_NO_FATAL_FAILURE(toCodeOfNextLine(w));
                                      ASSERT_NO_FATAL_FAILURE(pressRefused(w, [&w] { T::clickBox(w.chkStat); }));
                                      EXPECT_EQ(w.txtTotal->text(), "520.00");
                                  },
                                  {{"XR001", "520.00"}}, "520.00"),
        openCellRow<frmInPatient>("F4, a quantity entered and its cell clicked again", inPatient, PatientCharges2400501,
                                  [](frmInPatient &w) {
                                      ASSERT_NO_FATAL_FAILURE(clickAndEnter(w, 1, F::Quantity, QStringLiteral("3")));
                                      ASSERT_EQ(w.txtTotal->text(), "1560.00");
                                      T::clickCell(*w.grdTable, 1, w.engine().layout().column(F::Quantity));
                                      EXPECT_EQ(w.txtEntry->text(), "3");
                                      EXPECT_EQ(T::cell(w, 1, F::Quantity), "3");
                                      EXPECT_EQ(w.txtTotal->text(), "1560.00");
                                  },
                                  {{"XR001", "1560.00"}}, "1560.00"),
    };
}

} // namespace

TEST_F(DbChargedAsShown, APressRefusedWithADuplicateOpenChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    runRows(*this, refusedPressRows());
}

namespace {

// The request windows whose lines carry film counts, each reached on the demo with XR002 (an
// exam that takes films) typed: its road, and the patient's number.
struct FilmRoad
{
    const char *name;
    void (DbRequestRoads::*open)(const QString &, const DbRequestRoads::Road &, const DbRequestRoads::First &);
    const char *idNum;
};

// Enter wherever the cursor stops on the exam's line until the film button takes the keyboard;
// Enter on it opens "Films Entry", where the clerk types `count` on the row of `size` and
// presses OK.
template<class W>
void filmsEntered(W &w, const QString &size, const QString &count)
{
    using T = DbChargedAsShown;
    const int row = w.grdTable->Row();
    for (int presses = 0; presses < 12 && QApplication::focusWidget() != w.cmdFilm && w.grdTable->Row() == row; ++presses)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w.cmdFilm) << T::focusName() << T::rowsShown(*w.grdTable);
    frame().windows.onShow<frmFilms>([&](frmFilms &films) {
        ASSERT_NO_FATAL_FAILURE(T::activate(films));
        int sizeRow = -1;
        for (int r = 1; r < films.grdTable->Rows(); ++r)
            if (films.grdTable->TextMatrix(r, 1) == size)
                sizeRow = r;
        ASSERT_GT(sizeRow, 0) << T::rowsShown(*films.grdTable);
        T::clickCell(*films.grdTable, sizeRow, 2);
        QTest::keyClicks(films.txtEntry, count);
        T::press(films.cmdSave);
        EXPECT_FALSE(films.isVisible());
    });
    QTest::keyClick(w.cmdFilm, Qt::Key_Return);
    frame().windows.verify();
}

} // namespace

// The films of a request line typed in "Films Entry" are stored with the line the save writes:
// F4 and F5 keep them as the films its request used, by the department's film sizes (14x17 is
// X-ray's fifth), as F6 keeps them on its assessment line.
TEST_F(DbChargedAsShown, TheFilmsOfALineAreStoredWithIt)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    RecordingReportSink printed;
    const db::Recordset setup = db().query("SELECT Film, FilmStockCard FROM radiology.tbRadioSetup WHERE Department = 'XR'");
    const auto restore = qScopeGuard([&] {
        putInPlace(db(), "UPDATE radiology.tbRadioSetup SET Film = :film, FilmStockCard = :card WHERE Department = 'XR'",
                         {{":film", setup.value(0, "Film")}, {":card", setup.value(0, "FilmStockCard")}});
    });
    putInPlace(db(), "UPDATE radiology.tbRadioSetup SET Film = 1, FilmStockCard = 0 WHERE Department = 'XR'");
    core::state().setup.SetupFilm = true;
    core::state().setup.SetupFilmStockCard = false;
    const FilmRoad roads[] = {
        {"F4, VILLANUEVA", &DbRequestRoads::inPatient, "2400501"},
        {"F5, NAVARRO", &DbRequestRoads::outPatient, "24601OP"},
    };
    const QString gtype = db().query("SELECT Gtype FROM radiology.tbRadiologyRevenues WHERE RevenueID = 'XR'").text(0, "Gtype");
    const QString requests = database::requestTable(db(), QStringLiteral("XR"));
    for (const FilmRoad &road : roads) {
        SCOPED_TRACE(road.name);
        std::set<QString> before;
        const db::Recordset earlier = db().query("SELECT RequestNum FROM radiology.tbRadioFilmsUsed");
        for (int i = 0; i < earlier.count(); ++i)
            before.insert(earlier.text(i, "RequestNum"));
        (this->*road.open)(QStringLiteral("XR002"),
                           [&](QDialog &window, QPushButton *save, QPushButton *) {
                               auto *in = dynamic_cast<frmInPatient *>(&window);
                               auto *out = dynamic_cast<frmOutPatient *>(&window);
                               if (in) {
                                   ASSERT_NO_FATAL_FAILURE(filmsEntered(*in, QStringLiteral("14x17"), QStringLiteral("1")));
                               } else {
                                   ASSERT_NE(out, nullptr);
                                   ASSERT_NO_FATAL_FAILURE(filmsEntered(*out, QStringLiteral("14x17"), QStringLiteral("1")));
                               }
                               press(save);
                               frame().messages.verify();
                               EXPECT_FALSE(window.isVisible());
                           },
                           [&](QDialog &) { expectWarningIfCharged(road.idNum, QStringLiteral("XR002")); });
        const db::Recordset used = db().query("SELECT Gtype, RequestNum, Film1, Film2, Film3, Film4, Film5, Film6, Film7, "
                                              "Film8 FROM radiology.tbRadioFilmsUsed");
        std::vector<int> added;
        for (int i = 0; i < used.count(); ++i)
            if (!before.count(used.text(i, "RequestNum")))
                added.push_back(i);
        ASSERT_EQ(added.size(), 1u) << "one line with films";
        const int row = added.front();
        EXPECT_EQ(used.text(row, "Gtype"), gtype);
        QStringList counts;
        for (int film = 1; film <= 8; ++film)
            counts << QString::number(used.integer(row, QStringLiteral("Film%1").arg(film)));
        EXPECT_EQ(counts.join(QLatin1Char(' ')), "0 0 0 0 1 0 0 0");
        const db::Recordset line = db().query(QStringLiteral("SELECT ItemID, IDNum FROM %1 WHERE RequestNum = :n").arg(requests),
                                              {{":n", used.text(row, "RequestNum")}});
        ASSERT_EQ(line.count(), 1);
        EXPECT_EQ(line.text(0, "ItemID"), "XR002");
        EXPECT_EQ(line.text(0, "IDNum"), road.idNum);
    }
}
