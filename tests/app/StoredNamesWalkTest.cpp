// Names kept with a backtick for their apostrophe, as the program keeps them: the demo with every
// name column the schema declares holding O`-names, and every window the program opens read as
// the user reads it. No box, label, title, list, panel or preview shows a stored backtick; a
// search typed with the apostrophe finds the name, and a save keeps the backtick.

#include "billing/frmReprint.h"
#include "database/schema/Schema.h"
#include "platform/db/Catalog.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TypedNames.h"
#include "results/entry/frmResultEntry.h"
#include "results/printing/frmPreview.h"
#include "shell/MainPanels.h"
#include "support/RowsInPlace.h"
#include "support/windows/DemoProgram.h"
#include "support/windows/MainCommands.h"
#include "support/TextsDrawn.h"
#include "support/windows/WorklistLineOpening.h"
#include "worklists/frmRequestStatus.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QPaintEngine>
#include <QPainter>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <map>
#include <set>

namespace {

// What the demo's names are given in front: an apostrophe, kept as the program keeps it.
const QString StoredMark = QStringLiteral("D`");
const QString TypedMark = QStringLiteral("D'");

struct NameColumn
{
    QString table;
    QString column;
};

// Every name column the schema declares, by its table.
std::vector<NameColumn> nameColumns()
{
    static const db::Catalog catalog = [] {
        db::Catalog c;
        schema::define(c);
        return c;
    }();
    std::vector<NameColumn> found;
    for (const db::Table &t : catalog.tables())
        for (const db::Column &c : t.columns)
            if (c.isName)
                found.push_back({t.qualified(), c.name});
    return found;
}

// Every text a window shows: its title, its boxes, labels, buttons, frames' titles, texts, the
// items of its lists and the cells of its grids.
QStringList textsOf(QWidget &window)
{
    QStringList texts{window.windowTitle()};
    for (QWidget *w : window.findChildren<QWidget *>()) {
        if (auto *box = qobject_cast<QLineEdit *>(w))
            texts << box->text();
        else if (auto *label = qobject_cast<QLabel *>(w))
            texts << label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            texts << button->text();
        else if (auto *frame = qobject_cast<QGroupBox *>(w))
            texts << frame->title();
        else if (auto *text = qobject_cast<QTextEdit *>(w))
            texts << text->toPlainText();
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
            texts << plain->toPlainText();
        else if (auto *combo = qobject_cast<QComboBox *>(w))
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        if (auto *view = qobject_cast<QAbstractItemView *>(w); view && view->model()) {
            const QAbstractItemModel &m = *view->model();
            for (int r = 0; r < m.rowCount(); ++r)
                for (int c = 0; c < m.columnCount(); ++c)
                    texts << m.data(m.index(r, c)).toString();
        }
    }
    return texts;
}

// The texts of `window` that show a stored name, as "window: text".
QStringList storedNamesIn(QWidget &window)
{
    QStringList found;
    for (const QString &text : textsOf(window))
        if (text.contains(StoredMark))
            found << maincommands::className(window) + QStringLiteral(": ") + text.simplified().left(80);
    return found;
}

bool showsTypedName(QWidget &window)
{
    for (const QString &text : textsOf(window))
        if (text.contains(TypedMark))
            return true;
    return false;
}

// An apostrophe typed at the end of each box of a window the user can type in, the box put back
// as it was after each: a window that turns it into a backtick in a box is a window that
// swaps; in a box marked as a name box (its own, or marked for the try) it must stay an
// apostrophe, whichever window's keys did the swap.
struct ApostropheTries
{
    std::set<QString> swapping;     // the windows whose boxes took a backtick
    QStringList ignoringTheMark;    // "window: box" where a marked box took one
    int tried = 0;

    void tryEveryBox(QWidget &window)
    {
        QList<QPointer<QLineEdit>> boxes;
        for (QLineEdit *box : window.findChildren<QLineEdit *>())
            if (box->isVisibleTo(&window) && box->isEnabled() && !box->isReadOnly() && box->echoMode() == QLineEdit::Normal
                && !qobject_cast<QAbstractSpinBox *>(box->parentWidget()) && !qobject_cast<QComboBox *>(box->parentWidget()))
                boxes << box;
        const QString name = maincommands::className(window);
        for (const QPointer<QLineEdit> &box : boxes) {
            if (!box)
                continue;
            ++tried;
            const bool nameBox = ui::isNameBox(box);
            if (!nameBox) {
                if (typed(*box).endsWith(QLatin1Char('`')))
                    swapping.insert(name);
                ui::keepsTypedName(*box);
            }
            if (box && typed(*box).endsWith(QLatin1Char('`')))
                ignoringTheMark << name + QStringLiteral(": ") + box->objectName();
            if (box && !nameBox)
                ui::keepsTypedName(*box, false);
        }
    }

private:
    // What the box holds after an apostrophe typed at its end; the box then holds what it held.
    static QString typed(QLineEdit &box)
    {
        const QString before = box.text();
        box.end(false);
        QTest::keyClick(&box, '\'');
        const QString after = box.text();
        box.setText(before);
        return after;
    }
};

class DbStoredNamesWalk : public DbDemoProgram
{
protected:
    // Every value of every name column of the demo begins with an apostrophe, kept stored.
    void markEveryName()
    {
        for (const NameColumn &n : nameColumns())
            putInPlace(db(),
                       QStringLiteral("UPDATE %1 SET %2 = :mark || %2 WHERE %2 IS NOT NULL AND %2 <> ''").arg(n.table, n.column),
                       {{":mark", StoredMark}});
    }

    // The stored text of a name column, read under a label that is no name.
    QString kept(const NameColumn &n, const QString &where, const db::Params &params)
    {
        return db()
            .query(QStringLiteral("SELECT %1 || '' AS Kept FROM %2 WHERE %3").arg(n.column, n.table, where), params)
            .text(0, "Kept");
    }
};

} // namespace

// Every name column of the schema: what is written with an apostrophe is kept with the backtick,
// read back under its own label with the apostrophe, found by an equality with the typed name.
TEST_F(DbStoredNamesWalk, EveryNameColumnIsKeptStoredAndReadAsTyped)
{
    const std::vector<NameColumn> columns = nameColumns();
    ASSERT_GT(columns.size(), 30u);
    int tried = 0;
    for (const NameColumn &n : columns) {
        SCOPED_TRACE((n.table + QLatin1Char('.') + n.column).toStdString());
        db::Transaction tx(db());
        const int rows = putInPlace(db(), QStringLiteral("UPDATE %1 SET %2 = :name").arg(n.table, n.column),
                                    {{":name", QStringLiteral("MERCADO-O'BRIEN")}});
        if (rows == 0)
            continue;    // the demo holds no row of the table
        ++tried;
        EXPECT_EQ(kept(n, QStringLiteral("1 = 1"), {}).toStdString(), "MERCADO-O`BRIEN");
        const db::Recordset read = db().query(
            QStringLiteral("SELECT %1 FROM %2 WHERE %1 = :typed").arg(n.column, n.table), {{":typed", QStringLiteral("MERCADO-O'BRIEN")}});
        ASSERT_EQ(read.count(), rows);
        EXPECT_EQ(read.text(0, n.column).toStdString(), "MERCADO-O'BRIEN");
        // Searched by its beginning with the apostrophe typed.
        const db::Recordset found = db().query(
            QStringLiteral("SELECT %1 FROM %2 WHERE %1 LIKE :pattern ESCAPE '\\'").arg(n.column, n.table),
            {{":pattern", QStringLiteral("MERCADO-O_BR%")}});
        EXPECT_EQ(found.count(), rows);
    }
    EXPECT_GT(tried, 10);
}

// Every window the main window's commands open, with every name of the demo holding an
// apostrophe: none shows the backtick, and the names show.
TEST_F(DbStoredNamesWalk, NoWindowShowsAStoredName)
{
    markEveryName();
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    QStringList faults;
    std::set<QString> windows, withNames;
    {
        maincommands::WindowsLookedAt runner([&](QWidget &window) {
            windows.insert(maincommands::className(window));
            if (showsTypedName(window))
                withNames.insert(maincommands::className(window));
            faults << storedNamesIn(window);
        });
        frame().messages.answerUnexpected(true);
        maincommands::forEachCommand(ui::form<frmMain>(), [&](const maincommands::Command &command) {
            const int before = runner.looked;
            {
                const db::Transaction look(core::db());
                command.run();
            }
            return runner.looked != before;
        });
        frame().messages.answerUnexpected(false);
    }
    faults.removeDuplicates();
    EXPECT_GT(windows.size(), 40u);
    EXPECT_GT(withNames.size(), 3u) << QStringList(withNames.begin(), withNames.end()).join(", ").toStdString();
    EXPECT_EQ(faults.join(QLatin1Char('\n')).toStdString(), "");
}

// Every window the main window's commands open, and the result window the worklist opens: the
// windows that turn a typed apostrophe into a backtick are found by typing one in each box, and
// in every box marked as a name box the apostrophe stays as typed.
TEST_F(DbStoredNamesWalk, EveryWindowThatSwapsTheApostropheKeepsItInANameBox)
{
    markEveryName();
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    ApostropheTries tries;
    frame().messages.answerUnexpected(true);
    frame().windows.closeUnexpected(true);
    {
        maincommands::WindowsLookedAt runner([&](QWidget &window) { tries.tryEveryBox(window); });
        maincommands::forEachCommand(ui::form<frmMain>(), [&](const maincommands::Command &command) {
            const int before = runner.looked;
            {
                const db::Transaction look(core::db());
                command.run();
            }
            return runner.looked != before;
        });
    }
    const QString request =
        db().query("SELECT RequestNum FROM radiology.tbXRRequest WHERE Status = 'Y' ORDER BY RequestNum LIMIT 1").text(0, "RequestNum");
    const QPointer<frmResultEntry> result = openLineFromTheWorklist(request);
    ASSERT_TRUE(result);
    tries.tryEveryBox(*result);
    result->close();
    frame().windows.closeUnexpected(false);
    frame().messages.answerUnexpected(false);

    const QStringList swapping(tries.swapping.begin(), tries.swapping.end());
    EXPECT_GT(tries.tried, 100);
    for (const char *window : {"frmResultEntry", "frmStatusPatientList"})
        EXPECT_TRUE(tries.swapping.count(QLatin1String(window))) << window << " among " << swapping.join(", ").toStdString();
    EXPECT_EQ(tries.ignoringTheMark.join(QLatin1Char('\n')).toStdString(), "");
}

// The windows a name reached without the lists: the result window opened again on a drafted
// and on a verified result (the referring physician, the reader, the verifier), the Request
// Status panel, the slip duplicate's name and the result's page preview.
TEST_F(DbStoredNamesWalk, TheResultWindowThePanelsAndThePreviewShowTheApostrophe)
{
    markEveryName();
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    frame().messages.answerUnexpected(true);
    frame().windows.closeUnexpected(true);
    for (const char *status : {"Y", "V"}) {
        SCOPED_TRACE(status);
        const QString request =
            db().query("SELECT RequestNum FROM radiology.tbXRRequest WHERE Status = :status ORDER BY RequestNum LIMIT 1",
                       {{":status", QString::fromLatin1(status)}})
                .text(0, "RequestNum");
        ASSERT_FALSE(request.isEmpty());
        const QPointer<frmResultEntry> result = openLineFromTheWorklist(request);
        ASSERT_TRUE(result);
        EXPECT_TRUE(result->txtDoctor->text().startsWith(TypedMark) || result->txtDoctor->text().contains(QStringLiteral(" O'")))
            << result->txtDoctor->text().toStdString();
        EXPECT_TRUE(result->txtRadio->text().contains(TypedMark)) << result->txtRadio->text().toStdString();
        EXPECT_TRUE(result->txtSname->text().startsWith(TypedMark));
        EXPECT_EQ(storedNamesIn(*result).join(QLatin1Char('\n')).toStdString(), "");
        result->close();
    }

    // Request Status: each line clicked fills the panel with the patient and the doctor.
    {
        int clicked = 0;
        QStringList faults;
        maincommands::WindowsLookedAt runner([&](QWidget &window) {
            auto *status = qobject_cast<frmRequestStatus *>(&window);
            if (!status)
                return;
            status->dtStartDate->setDate(QDate(2020, 1, 1));
            status->DTEndDate->setDate(QDate(2030, 12, 31));
            QTest::mouseClick(status->Command1, Qt::LeftButton);
            for (int row = 1; row < status->grdRequest->Rows() && row < 8; ++row) {
                status->grdRequest->setRow(row);
                status->grdRequest_Click();
                ++clicked;
                EXPECT_TRUE(status->lblPatientName->text().contains(TypedMark)) << status->lblPatientName->text().toStdString();
                faults << storedNamesIn(*status);
            }
        });
        frmMain &main = ui::form<frmMain>();
        for (int panel : {0, 1, 2}) {
            main.Panels->cmdMain_Click(panel);
            if (main.Panels->btnRequestStat->isVisibleTo(&main))
                break;
        }
        QTest::mouseClick(main.Panels->btnRequestStat, Qt::LeftButton);
        EXPECT_GT(clicked, 0);
        faults.removeDuplicates();
        EXPECT_EQ(faults.join(QLatin1Char('\n')).toStdString(), "");
    }

    // Ctrl+R, the slip duplicate: a patient chosen, its name box.
    {
        const db::Recordset patient = db().query("SELECT HospNum, IDNum FROM radiology.tbXRRequest ORDER BY RequestNum LIMIT 1");
        bool looked = false;
        maincommands::WindowsLookedAt runner([&](QWidget &window) {
            auto *slip = qobject_cast<frmReprint *>(&window);
            if (!slip)
                return;
            slip->txtHospNum->setText(patient.text(0, "HospNum"));
            slip->txtIDNum->setText(patient.text(0, "IDNum"));
            slip->loadPatientDetails();
            looked = true;
            EXPECT_TRUE(slip->txtLastName->text().startsWith(TypedMark)) << slip->txtLastName->text().toStdString();
            EXPECT_EQ(storedNamesIn(*slip).join(QLatin1Char('\n')).toStdString(), "");
        });
        ui::form<frmMain>().mnuRequestForm->trigger();    // Ctrl+R
        EXPECT_TRUE(looked);
    }
    frame().windows.closeUnexpected(false);
    frame().messages.answerUnexpected(false);
}

// The result's page preview (print mode 3) of a request whose physician's name is long: his name
// reads with its apostrophe, and what does not fit his line goes on under his name, not under
// the captions.
TEST_F(DbStoredNamesWalk, ThePagePreviewShowsThePhysicianAsTypedBesideHisCaption)
{
    markEveryName();
    const db::Recordset line = db().query(
        "SELECT RequestNum, RequestDoctorCode FROM radiology.tbXRRequest WHERE Status = 'Y' ORDER BY RequestNum LIMIT 1");
    ASSERT_FALSE(line.empty());
    putInPlace(db(), "UPDATE build_file.tbCoDoctor SET Lastname = :last, Firstname = :first, Middlename = :middle "
                     "WHERE DoctorID = :doctor",
               {{":last", QStringLiteral("MERCADO-O'BRIEN Y SANTISTEBAN DE LA FUENTE Y VILLANUEVA")},
                {":first", QStringLiteral("MARIA CONCEPCION DEL ROSARIO")},
                {":middle", QStringLiteral("VILLAREAL")},
                {":doctor", line.text(0, "RequestDoctorCode")}});
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    core::state().ris.RisResultPrintMode = 3;
    frame().messages.answerUnexpected(true);
    frame().windows.closeUnexpected(true);
    const QPointer<frmResultEntry> result = openLineFromTheWorklist(line.text(0, "RequestNum"));
    ASSERT_TRUE(result);
    const QString physician = result->txtDoctor->text();
    EXPECT_TRUE(physician.contains(QStringLiteral("O'BRIEN"))) << physician.toStdString();

    std::vector<TextsDrawn::Run> runs;
    QString title;
    maincommands::WindowsLookedAt runner([&](QWidget &window) {
        auto *preview = qobject_cast<frmPreview *>(&window);
        if (!preview)
            return;
        title = preview->windowTitle();
        TextsDrawn page(preview->blankPage());
        QPainter painter(&page);
        preview->drawPage(1, painter);
        painter.end();
        runs = page.runs();
    });
    QTest::mouseClick(result->cmdPrint1, Qt::LeftButton);
    frame().windows.closeUnexpected(false);
    frame().messages.answerUnexpected(false);
    ASSERT_FALSE(runs.empty());
    EXPECT_FALSE(title.contains(StoredMark)) << title.toStdString();

    QString drawn;
    std::optional<TextsDrawn::Run> caption;
    for (const TextsDrawn::Run &run : runs) {
        drawn += run.text + QLatin1Char(' ');
        if (!caption && run.text.contains(QStringLiteral("REQUESTING")))
            caption = run;
    }
    EXPECT_FALSE(drawn.contains(QLatin1Char('`'))) << drawn.toStdString();
    EXPECT_TRUE(drawn.contains(QStringLiteral("O'BRIEN"))) << drawn.toStdString();
    ASSERT_TRUE(caption);
    // Each run of his name on the lines of the caption and below begins past the caption.
    const QString lastWord = physician.split(QLatin1Char(' '), Qt::SkipEmptyParts).last();
    bool lastSeen = false;
    for (const TextsDrawn::Run &run : runs)
        if (run.at.y() >= caption->at.y() && run.text.contains(lastWord)) {
            lastSeen = true;
            EXPECT_GT(run.at.x(), caption->at.x() + 20) << run.text.toStdString();
        }
    EXPECT_TRUE(lastSeen) << drawn.toStdString();
}
