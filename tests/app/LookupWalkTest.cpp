// The look-ups as a new user walks them on a fresh demo database: every list window closed
// without a choice leaves its caller as it was, whoever an earlier showing chose; every window
// with a look-up and a save writes for the record looked up, never for a key typed after it.

#include "billing/frmCancellation.h"
#include "billing/frmCreditMemo.h"
#include "billing/frmReprint.h"
#include "films/frmBorrow.h"
#include "lookups/frmPatientList.h"
#include "lookups/frmRequestFile.h"
#include "lookups/frmRequestMaster.h"
#include "lookups/frmSearch.h"
#include "lookups/frmSearchRequest.h"
#include "lookups/frmPatientListRad.h"
#include "lookups/frmPatientListOPD.h"
#include "lookups/frmSearchPatient.h"
#include "masters/frmBuildFormFormats.h"
#include "masters/frmSearchFormFormats.h"
#include "masters/frmBuildTAT.h"
#include "masters/frmChangeTitle.h"
#include "masters/frmExamBuild.h"
#include "masters/frmRadiologist.h"
#include "reports/frmLedger.h"
#include "reports/frmPFStat.h"
#include "requests/assessment/frmAssess.h"
#include "requests/inpatient/frmInPatient.h"
#include "requests/receivable/frmReceivableEntry.h"
#include "requests/receivable/frmReceivableSearch.h"
#include "results/editor/frmInterpretBuild.h"
#include "pricing/ChargeLineLayout.h"
#include "pricing/PricingEngine.h"
#include "scheduling/frmScheduling.h"
#include "security/frmDeletePassword.h"
#include "security/frmProgSettings.h"
#include "shell/MainPanels.h"
#include "security/frmRegFingerPrint.h"
#include "security/frmUserRights.h"
#include "security/frmVerifyRights.h"
#include "sources/frmCSEntry.h"
#include "sources/frmPHEntry.h"
#include "sources/frmRegisteredOPD.h"
#include "support/RowsInPlace.h"
#include "worklists/frmChangeRequestDoc.h"
#include "platform/fingerprint/Readers.h"
#include "platform/fingerprint/SimulatedReader.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/ListView.h"
#include "support/ModalWindow.h"
#include "support/windows/DemoProgram.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// The moment most walks run at, passed to pressAt or to core::db().setFixedNow so that dates don't
// follow the day of the run. The scheduling walk counts from it: one day on is 17 December 2026.
// The fee payment test takes its own day from the fee row instead.
const QDateTime Morning(QDate(2026, 12, 16), QTime(10, 0));

// The walks share one pattern. A window's script is registered with frame().windows.onShow before
// the key or button that opens it, because the opening call returns once the window has closed
// again; windows.verify() follows that call. Messages work the same way: messages.expect comes
// before the action that raises the question. Most helpers are static, so scripts inside lambdas
// can call them without capturing the fixture.
class DbLookupWalk : public DbDemoProgram
{
protected:
    // The patient list's row whose last name is `lastName`, clicked and selected.
    template <class L>
    static void choose(L &list, const QString &lastName)
    {
        // Row 0 holds the headings, so a usable row is greater than 0, which also rules out the
        // negative number rowOf gives when nothing matches. On failure the grid's rows are
        // printed, and the assertion leaves this helper before anything is clicked or OK is
        // pressed.
        const int row = rowOf(*list.flexMSHList, 2, lastName);
        ASSERT_GT(row, 0) << rowsShown(*list.flexMSHList);
        clickRow(*list.flexMSHList, row);
        press(list.cmdOK);
    }
    // Shows the window as its command does and runs `script` in it; closes it afterwards.
    template <class W>
    static void inWindow(const std::function<void(W &)> &script)
    {
        // The script is copied into the handler and registered first, since showModal below holds
        // the test until the window closes. Everything a test does with the window therefore
        // happens inside this lambda, after the window has been activated.
        frame().windows.onShow<W>([script](W &w) {
            ASSERT_NO_FATAL_FAILURE(activate(w));
            script(w);
            // A script whose Save or Close has already shut the window must not close it twice.
            // When the window is still open, this close may raise the program's own question; a
            // script that leaves data in the window therefore ends with messages.expect("Abandon
            // current entry?", Yes), and this line uses up that answer.
            if (w.isVisible())
                w.close();
        });
        // The window is fetched by its type through ui::form, the same way the tests reach
        // frmMain, and not built here. What an earlier showing left behind is therefore part of
        // what these walks examine.
        ui::showModal(ui::form<W>());
        frame().windows.verify();
    }
    // Types a key into the caller's box and presses Enter; `inList` acts in the list window L
    // that opens.
    template <class L>
    static void search(QLineEdit *box, const QString &key, const std::function<void(L &)> &inList)
    {
        // The handler goes in between the typing and the Enter, because Enter is what opens L. The
        // key click returns after the list has closed, so a caller can read the filled or unfilled
        // boxes on the very next line.
        typeInto(box, key);
        frame().windows.onShow<L>(inList);
        QTest::keyClick(box, Qt::Key_Return);
        frame().windows.verify();
    }
    // A key nobody has typed into the caller's box, Enter, and the list L closed without a
    // choice: `shown` reads as it did before Enter.
    template <class L>
    static void closedListLeaves(QLineEdit *box, const std::function<std::string()> &shown,
                                 const std::function<void(L &)> &close = [](L &list) {
                                     // The default way out suits lists that have flexMSHList and
                                     // cmdCancel: one row means the headings alone, so nobody
                                     // matched. Lists with other member names pass their own close
                                     // function, and this default isn't instantiated for them. A
                                     // key that does find rows needs its own function too, as the
                                     // count here would fail.
                                     EXPECT_EQ(list.flexMSHList->Rows(), 1) << rowsShown(*list.flexMSHList);
                                     press(list.cmdCancel);
                                 },
                                 const QString &key = QStringLiteral("ZZZ"))
    {
        typeInto(box, key);
        // The picture is taken after the key is typed and not before, since typing over a found
        // patient already empties the boxes filled by the look-up. The comparison then covers
        // Enter and the closed list alone. search types the same key again, so the box reads alike
        // both times.
        const std::string before = shown();
        search<L>(box, key, close);
        EXPECT_EQ(shown(), before);
    }
    // The row of a grid holding `text` in any column, clicked and chosen with `select`.
    static void chooseRowWith(FlexGrid &grid, const QString &text, QPushButton *select)
    {
        // Columns are tried from left to right until one holds the text; row stays negative while
        // none does, and that keeps the loop going. The assertion then refuses both no match and a
        // match in the heading row 0.
        int row = -1;
        for (int col = 0; col < grid.Cols() && row < 0; ++col)
            row = rowOf(grid, col, text);
        ASSERT_GT(row, 0) << rowsShown(grid);
        // The row is made current directly and not clicked, so the choice depends on the grid's
        // current row and the select button alone.
        grid.setRow(row);
        press(select);
    }
    // The first row of a search list, chosen.
    static void chooseFirst(frmSearch &list)
    {
        // More than two rows means the headings and at least two records. Row 1 is the first
        // record below the headings.
        ASSERT_GT(list.grdDispWindow->Rows(), 2) << rowsShown(*list.grdDispWindow);
        clickRow(*list.grdDispWindow, 1);
        press(list.cmdSelect);
    }
    // Price changes allowed, as the user's setting in Settings allows them.
    static void allowPriceChanges() { settings::SaveSetting("RURUVORIRUZERAD", "UPDATEPROCPRICE", "ISENABLED", "1"); }
    // Every row a statement reads, a line each.
    std::string stored(const char *sql)
    {
        // Only the first column of each row is read, so statements that compare several columns
        // join them into one with ':' or '|'. They wrap nullable columns in COALESCE, because
        // joining a NULL makes the whole value NULL in standard SQL, and they sort their rows so
        // that two readings can be compared as text. No rows gives an empty string; a COUNT gives
        // its digits.
        const db::Recordset rs = db().query(QLatin1String(sql));
        QStringList rows;
        for (int row = 0; row < rs.count(); ++row)
            rows << rs.text(row, 0);
        return rows.join(QLatin1Char('\n')).toStdString();
    }
    // The boxes of a window, between bars, for a comparison.
    static std::string boxes(std::initializer_list<const QLineEdit *> list)
    {
        // Empty boxes keep their place: three empty boxes read "||", and a bar stands between each
        // pair of neighbours. A value that lands in the wrong box therefore changes the text even
        // when the same words are present.
        QStringList texts;
        for (const QLineEdit *box : list)
            texts << box->text();
        return texts.join(QLatin1Char('|')).toStdString();
    }

    // F6, AQUINO chosen in the patient list of its confined patients, the entry abandoned.
    void chooseAquinoInTheAssessment()
    {
        // Used to set the scene for other windows: the patient list has had AQUINO chosen in it
        // once, and the entry that asked for her is gone. Whatever the list still remembers of her
        // must not reach the next caller.
        pressAt<frmAssess>(Morning, Qt::Key_F6, [](frmAssess &w) {
            ASSERT_NO_FATAL_FAILURE(activate(w));
            clickBox(w.optConfined);
            search<frmPatientList>(w.txtSname, QStringLiteral("AQ"),
                                   [](frmPatientList &list) { choose(list, QStringLiteral("AQUINO")); });
            ASSERT_EQ(w.txtSname->text(), "AQUINO");
            // The answer has to be waiting before Close is pressed, because the question comes up
            // during the press.
            frame().messages.expect("Abandon current entry?", ui::Answer::Yes);
            press(w.cmdClose);
        });
    }

    // A rights editor: 1002 looked up, every right chosen, the code changed to 1003's, Save.
    template <class W>
    static void rightsOfAnotherEmployee()
    {
        inWindow<W>([](W &w) {
            // Looking 1002 up enables Save. Selecting every right makes the window differ from
            // what is stored, so a save under either code would be likely to show in the table the
            // caller compares.
            enterInto(w.txtEmployeeID, QStringLiteral("1002"));
            ASSERT_TRUE(w.cmdSave->isEnabled());
            w.lstRights->selectAll();
            typeInto(w.txtEmployeeID, QStringLiteral("1003"));
            EXPECT_FALSE(w.cmdSave->isEnabled());
            // The press is made although the button is disabled. The proof is in the caller, which
            // reads the rights table before and after the walk and expects the same rows.
            press(w.cmdSave);
        });
    }

    // A medicine or supply request for SORIANO's visit, a line typed for her; another patient's
    // name typed and looked up while the line stands is refused and SORIANO shown again; Save.
    template <class W>
    static void requestKeepsThePatientOfItsLines(const std::function<void(W &)> &findSoriano,
                                                 const std::function<void(W &)> &typeLine)
    {
        inWindow<W>([&](W &w) {
            // In this window type 1 finds registered out-patients and type 2 confined ones.
            // SORIANO is found under type 1, and type 2 is clicked later to try to lead her lines
            // to another kind of patient.
            clickBox(w.optType[1]);
            findSoriano(w);
            // The four boxes are pinned as one text and also compared with fixed values. The fixed
            // values show that the right visit was found; the saved text is what the window must
            // return to after the refusal.
            const std::string soriano = boxes({w.txtPname, w.txtHospNum, w.txtIdNum, w.txtRoomNo});
            ASSERT_EQ(soriano, "SORIANO , LUISA PADILLA|H9101|26101OP|OPD");
            typeLine(w);
            clickBox(w.optType[2]);
            typeInto(w.txtPname, QStringLiteral("NAVARRO"));
            // Typing a name clears the numbers at once and disables Save, before any look-up. At
            // this point the window shows NAVARRO beside no hospital number, no visit and no room,
            // while the lines below still belong to SORIANO.
            EXPECT_EQ(boxes({w.txtHospNum, w.txtIdNum, w.txtRoomNo}), "||");
            EXPECT_FALSE(w.cmdMedOption[0]->isEnabled());
            frame().messages.expect("The items entered are for SORIANO , LUISA PADILLA. Delete them first to "
                                    "request for another patient.");
            // No list handler is registered here, as the refusal has to come before any list
            // opens. The plain key click is used in place of search, which would wait for a
            // window.
            QTest::keyClick(w.txtPname, Qt::Key_Return);
            frame().messages.verify();
            EXPECT_EQ(boxes({w.txtPname, w.txtHospNum, w.txtIdNum, w.txtRoomNo}), soriano);
            // Enter again with her name: the lines still hold her, and nobody else is searched.
            frame().messages.expect("The items entered are for SORIANO , LUISA PADILLA. Delete them first to "
                                    "request for another patient.");
            QTest::keyClick(w.txtPname, Qt::Key_Return);
            frame().messages.verify();
            // Save is available again because the refusal put SORIANO's numbers back. Its press
            // saves the line and closes the window, so inWindow finds it hidden and doesn't close
            // it again.
            ASSERT_TRUE(w.cmdMedOption[0]->isEnabled());
            press(w.cmdMedOption[0]);
            EXPECT_FALSE(w.isVisible());
        });
    }
    // A line typed in a request's grid: each entry, then Enter.
    template <class W>
    static void typeLine(W &w, std::initializer_list<const char *> entries)
    {
        // One editor box serves the cells in turn: Enter takes the entry and moves the editor on,
        // so the order of the entries is the order of the cells. {"51001", "2"} gives the item
        // first and then its quantity.
        for (const char *entry : entries) {
            w.txtEntry->setText(QLatin1String(entry));
            QTest::keyClick(w.txtEntry, Qt::Key_Return);
        }
    }

    // What the assessment window shows of its patient.
    static std::string patientShown(frmAssess &w)
    {
        // The last part is 1 or 0 for whether the exams frame is enabled, so a window that shows
        // no names but still accepts exams is told apart from an empty one. Seven parts make six
        // bars: "ZZZ||||||0" is a typed surname, five empty boxes and a disabled frame.
        return QStringList{w.txtSname->text(), w.txtFname->text(), w.txtMname->text(), w.txtHospNum->text(),
                           w.txtIDNum->text(), w.txtDoctorID->text(), QString::number(w.fraExams->isEnabled())}
            .join(QLatin1Char('|'))
            .toStdString();
    }
};

// AQUINO picked in F6's patient list, the entry abandoned; F6 again, a surname nobody has and the
// list closed: the window shows nobody, and Save writes nothing.
TEST_F(DbLookupWalk, AnAssessmentListClosedWithoutAChoiceFillsNobodyIn)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    // Counted before AQUINO is chosen, so a row written by either showing of the window would
    // break the comparison at the end.
    const qint64 assessments = rowsIn("billing.tbCashAssessment");
    chooseAquinoInTheAssessment();
    pressAt<frmAssess>(Morning, Qt::Key_F6, [&](frmAssess &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        clickBox(w.optConfined);
        typeInto(w.txtSname, QStringLiteral("ZZZ"));
        frame().windows.onShow<frmPatientList>([](frmPatientList &list) {
            // One row is the heading row: ZZZ matches nobody. Cancel is then the way out while the
            // list may still hold the choice from the earlier showing.
            EXPECT_EQ(list.flexMSHList->Rows(), 1) << rowsShown(*list.flexMSHList);
            press(list.cmdCancel);
        });
        QTest::keyClick(w.txtSname, Qt::Key_Return);
        frame().windows.verify();
        ASSERT_NO_FATAL_FAILURE(activate(w));
        // An exact text is expected here, where closedListLeaves would only compare before with
        // after. A window that opened with AQUINO already in it would pass such a comparison but
        // fail this one.
        EXPECT_EQ(patientShown(w), "ZZZ||||||0");
        // Save stops at the missing requesting doctor. The doctor's box is empty too, which is one
        // more sign that nothing of AQUINO was filled in.
        frame().messages.expect("Please enter patient's requesting doctor");
        press(w.cmdSave);
        frame().messages.expect("Abandon current entry?", ui::Answer::Yes);
        press(w.cmdClose);
    });
    EXPECT_EQ(rowsIn("billing.tbCashAssessment"), assessments);
}

// Every caller of a patient list, each a line: after a patient was chosen in an earlier search,
// a key nobody has and the list closed without a choice leave the caller as it was before that
// search, with nothing of the patient chosen earlier, which its save could write.
TEST_F(DbLookupWalk, EveryListClosedWithoutAChoiceLeavesItsCallerAsItWas)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    // pressAt receives Morning itself, but the walks below that go through inWindow or frmMain
    // have no such argument, so the time is fixed once for all of them.
    core::db().setFixedNow(Morning);
    // The parameter is auto because the patient lists are different classes; choose needs
    // flexMSHList, with last names in column 2, and cmdOK.
    const auto chooseAquino = [](auto &list) { choose(list, QStringLiteral("AQUINO")); };
    struct Line
    {
        const char *window;
        std::function<void()> walk;
    };
    const Line lines[] = {
        {"assessment (F6)", [&] {
             // Two separate showings: the first leaves a choice behind in the list, the second
             // must open and stay without it. Doing both in one showing would not test what
             // survives the closing of the window.
             chooseAquinoInTheAssessment();
             inWindow<frmAssess>([](frmAssess &w) {
                 clickBox(w.optConfined);
                 closedListLeaves<frmPatientList>(w.txtSname, [&w] { return patientShown(w); });
                 // Nothing in the script raises this question. It is for the close that inWindow
                 // performs once the script is over, so it has to be the last thing set up.
                 frame().messages.expect("Abandon current entry?", ui::Answer::Yes);
             });
         }},
        {"scheduling", [&] {
             inWindow<frmScheduling>([](frmScheduling &w) {
                 // Here both searches happen in one showing. AQUINO fills the window first, then
                 // ZZZ is typed over her number, so the comparison also catches a closed list that
                 // puts her back.
                 search<frmPatientList>(w.txtIdNum, "AQ", [](frmPatientList &list) {
                     list.cmbPatientCode->setCurrentIndex(0);
                     press(list.cmdSearch);
                     choose(list, QStringLiteral("AQUINO"));
                 });
                 ASSERT_EQ(w.txtLastname->text(), "AQUINO");
                 closedListLeaves<frmPatientList>(w.txtIdNum, [&w] {
                     return boxes({w.txtIdNum, w.txtHospNum, w.txtLastname, w.txtFirstname});
                 });
             });
         }},
        {"charges reprint", [&] {
             // The choice is made in the assessment window and the empty look-up in this one. Both
             // use frmPatientList, so a patient kept in the list would appear here although this
             // window never asked for her.
             chooseAquinoInTheAssessment();
             inWindow<frmReprint>([](frmReprint &w) {
                 closedListLeaves<frmPatientList>(w.txtSearch, [&w] {
                     return boxes({w.txtIDNum, w.txtHospNum, w.txtLastName, w.txtCompany, w.txtRoom});
                 });
             });
         }},
        {"patient ledger", [&] {
             chooseAquinoInTheAssessment();
             inWindow<frmLedger>([](frmLedger &w) {
                 closedListLeaves<frmPatientList>(w.txtSearch, [&w] {
                     return boxes({w.txtIDNum, w.txtHospNum, w.txtName, w.txtRoom, w.txtCompany});
                 });
             });
         }},
        {"patient search by number", [&] {
             inWindow<frmSearchPatient>([&](frmSearchPatient &w) {
                 // The code is set before AQ is entered, because the search starts from this
                 // window's own box and opens frmPatientListRad at once.
                 w.cmbPatientCode->setCurrentIndex(0);
                 search<frmPatientListRad>(w.txtIDNum, "AQ", chooseAquino);
                 ASSERT_FALSE(w.txtHospNum->text().isEmpty());
                 closedListLeaves<frmPatientListRad>(w.txtIDNum, [&w] {
                     return boxes({w.txtIDNum, w.txtHospNum, w.txtPatientName});
                 });
             });
         }},
        {"registered out-patients (pharmacy request)", [&] {
             inWindow<frmPHEntry>([](frmPHEntry &w) {
                 clickBox(w.optType[1]);
                 search<frmRegisteredOPD>(w.txtPname, QStringLiteral("SORIANO"), [](frmRegisteredOPD &list) {
                     chooseRowWith(*list.grdList, QStringLiteral("26101OP"), list.cmdSelect);
                 });
                 ASSERT_EQ(w.txtIdNum->text(), "26101OP");
                 // frmRegisteredOPD has neither flexMSHList nor cmdCancel, so the closing function
                 // is passed in. ZZZ stays as the key.
                 closedListLeaves<frmRegisteredOPD>(
                     w.txtPname, [&w] { return boxes({w.txtPname, w.txtHospNum, w.txtIdNum, w.txtRoomNo}); },
                     [](frmRegisteredOPD &list) { press(list.cmdClose); });
             });
         }},
        {"confined patients (pharmacy request)", [&] {
             inWindow<frmPHEntry>([](frmPHEntry &w) {
                 clickBox(w.optType[2]);
                 search<frmPatientListOPD>(w.txtPname, QStringLiteral("AQ"), [](frmPatientListOPD &list) {
                     chooseRowWith(*list.grdTable, QStringLiteral("2610002"), list.cmdSelect);
                 });
                 ASSERT_EQ(w.txtIdNum->text(), "2610002");
                 // The key is AQ and not ZZZ, so the list opens with rows that match. This is the
                 // harder case: AQUINO's row is on show, and closing must still not count as
                 // choosing it.
                 closedListLeaves<frmPatientListOPD>(
                     w.txtPname, [&w] { return boxes({w.txtPname, w.txtHospNum, w.txtIdNum, w.txtRoomNo}); },
                     [](frmPatientListOPD &list) { press(list.cmdClose); }, QStringLiteral("AQ"));
             });
         }},
        {"requests master (film borrowing)", [&] {
             frmMain &main = ui::form<frmMain>();
             // One call to OpenBorrow leads through three windows: the requests master, the file
             // of the chosen patient and the borrowing window. All three handlers are registered
             // beforehand, because the call does not return between them.
             frame().windows.onShow<frmRequestMaster>([](frmRequestMaster &list) {
                 enterInto(list.txtSearch, QStringLiteral("RAM"));
                 clickRow(*list.grdTable, 1);
                 press(list.cmdSelect);
             });
             frame().windows.onShow<frmRequestFile>([](frmRequestFile &list) {
                 clickRow(*list.grdTable, 1);
                 press(list.cmdSelect);
             });
             frame().windows.onShow<frmBorrow>([](frmBorrow &w) { w.close(); });
             main.OpenBorrow();
             frame().windows.verify();
             // Closed without a choice: nothing opens for the patient chosen before.
             frame().windows.onShow<frmRequestMaster>([](frmRequestMaster &list) {
                 enterInto(list.txtSearch, QStringLiteral("ZZZ"));
                 press(list.cmdClose);
             });
             // Only the requests master has a handler this time. If the earlier choice were still
             // in force, a file list or a borrowing window would open with no script to receive
             // it.
             main.OpenBorrow();
             frame().windows.verify();
         }},
        {"examination master: section look-up", [&] {
             allowPriceChanges();
             inWindow<frmExamBuild>([](frmExamBuild &w) {
                 press(w.cmdNew);
                 // The first section found is taken, whatever it is, so the walk depends on there
                 // being sections under S and not on a particular one. The same key is used again
                 // for the closed list.
                 search<frmSearch>(w.txtSectionID, QStringLiteral("S"), [](frmSearch &list) { chooseFirst(list); });
                 ASSERT_FALSE(w.txtSection->text().isEmpty());
                 closedListLeaves<frmSearch>(
                     w.txtSectionID, [&w] { return boxes({w.txtSectionID, w.txtSection}); },
                     [](frmSearch &list) { press(list.cmdCancel); }, QStringLiteral("S"));
             });
         }},
        {"examination master: revenue look-up", [&] {
             allowPriceChanges();
             inWindow<frmExamBuild>([](frmExamBuild &w) {
                 press(w.cmdNew);
                 // The revenue box belongs to the Supplies page, so that page is brought forward
                 // before anything is typed. Location and inventory code are compared as well,
                 // since a leftover choice could fill them even when the revenue name stays empty.
                 w.tabBuild->setCurrentIndex(frmExamBuild::Supplies);
                 search<frmSearch>(w.txtRevenueID, QStringLiteral("S"), [](frmSearch &list) { chooseFirst(list); });
                 ASSERT_FALSE(w.txtRevenue->text().isEmpty());
                 closedListLeaves<frmSearch>(
                     w.txtRevenueID,
                     [&w] { return boxes({w.txtRevenueID, w.txtRevenue, w.txtLocationID, w.txtInventoryCode}); },
                     [](frmSearch &list) { press(list.cmdCancel); }, QStringLiteral("S"));
             });
         }},
        {"requests for cancellation", [&] {
             frmMain &main = ui::form<frmMain>();
             frame().windows.onShow<frmSearchRequest>([](frmSearchRequest &list) {
                 enterInto(list.txtSearch, QStringLiteral("RAMOS"));
                 clickRow(*list.grdTable, 1);
                 press(list.cmdSelect);
             });
             frame().windows.onShow<frmCancellation>([](frmCancellation &w) {
                 // The cancellation window closes itself in its own handler and not through
                 // inWindow, so the answer is set just before that close.
                 frame().messages.expect("Abandon current entry?", ui::Answer::Yes);
                 w.close();
             });
             main.OpenRequestCancellation();
             frame().windows.verify();
             // Closed without a choice: no cancellation opens for the request chosen before.
             frame().windows.onShow<frmSearchRequest>([](frmSearchRequest &list) {
                 enterInto(list.txtSearch, QStringLiteral("ZZZ"));
                 press(list.cmdClose);
             });
             main.OpenRequestCancellation();
             frame().windows.verify();
         }},
    };
    // A fatal assertion in a walk leaves only that walk's lambda; the loop goes on with the next
    // line. One failing window doesn't hide the others, and the trace names the window each
    // message belongs to.
    for (const Line &line : lines) {
        SCOPED_TRACE(line.window);
        line.walk();
    }
}

// Every window with a look-up and a save, each a line: a record looked up, then its key changed
// to another's without a look-up, and Save: nothing is written, for either.
TEST_F(DbLookupWalk, EverySaveWritesOnlyForTheRecordLookedUp)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    core::db().setFixedNow(Morning);
    // Each line carries its own statement because the windows write to different tables. A COUNT
    // is enough where a save adds a row; where a save would change an existing row, the statement
    // reads the columns themselves.
    struct Line
    {
        const char *window;
        std::function<void()> walk;
        const char *stored;     // what the walk must leave as it is
    };
    const Line lines[] = {
        {"assessment (F6)", [] {
             inWindow<frmAssess>([](frmAssess &w) {
                 clickBox(w.optConfined);
                 search<frmPatientList>(w.txtSname, QStringLiteral("AQ"),
                                        [](frmPatientList &list) { choose(list, QStringLiteral("AQUINO")); });
                 ASSERT_EQ(w.txtSname->text(), "AQUINO");
                 // AQUINO is found, so the window has been ready to charge someone. Typing another
                 // surname must take that away, and Save then answers as if nobody had ever been
                 // found.
                 typeInto(w.txtSname, QStringLiteral("NAVARRO"));
                 frame().messages.expect("Enter a Valid Patient!");
                 press(w.cmdSave);
                 frame().messages.expect("Abandon current entry?", ui::Answer::Yes);
             });
         },
         "SELECT COUNT(*) FROM billing.tbCashAssessment"},
        {"scheduling", [] {
             inWindow<frmScheduling>([](frmScheduling &w) {
                 enterInto(w.txtIdNum, QStringLiteral("24601OP"));
                 ASSERT_EQ(w.txtLastname->text(), "NAVARRO");
                 enterInto(w.txtExamID, QStringLiteral("XR001"));
                 // The date and an exam line are filled in so that the missing patient is what is
                 // left for Save to refuse. Without the line in the grid the walk could stop at a
                 // different message.
                 w.dtSchedDate->setDate(Morning.date().addDays(1));
                 press(w.cmdAddGrid);
                 ASSERT_EQ(w.grdExams->TextMatrix(1, 0), "XR001");
                 typeInto(w.txtIdNum, QStringLiteral("2419001"));
                 frame().messages.expect("Please search a patient.");
                 press(w.cmdSave);
             });
         },
         "SELECT COUNT(*) FROM radiology.tbRadioSchedule"},
        {"program access rights", [] {
             inWindow<frmProgSettings>([](frmProgSettings &w) {
                 // Entry 3 is opened for editing and its code overtyped with 4. A save by the
                 // typed code would rename entry 4, and one by the remembered entry would rename
                 // 3; the statement lists code, description and status of each entry, so both
                 // would show.
                 clickRow(*w.grdAccess, rowOf(*w.grdAccess, 1, QStringLiteral("3")));
                 press(w.cmdEdit);
                 typeInto(w.txtCode, QStringLiteral("4"));
                 typeInto(w.txtDescription, QStringLiteral("RENAMED"));
                 frame().messages.expect("Please choose the entry to edit from the list.");
                 press(w.cmdSave);
             });
         },
         "SELECT ItemID || ':' || Description || ':' || Status FROM radiology.tbRolecheckSettings ORDER BY ItemID"},
        {"turnaround times", [] {
             inWindow<frmBuildTAT>([](frmBuildTAT &w) {
                 enterInto(w.txtExamID, QStringLiteral("XR001"));
                 ASSERT_EQ(w.txtExam->text(), "CHEST PA");
                 typeInto(w.txtExamID, QStringLiteral("ZZ9"));
                 frame().messages.expect("Please look the exam up first.");
                 press(w.cmdSave);
             });
         },
         "SELECT itemid || ':' || InHours || ':' || InMinutes FROM radiology.tbBuildTAT ORDER BY itemid"},
        {"result form formats", [] {
             inWindow<frmBuildFormFormats>([](frmBuildFormFormats &w) {
                 enterInto(w.txtExamID, QStringLiteral("XR006"));
                 ASSERT_FALSE(w.txtFormatID->text().isEmpty());
                 typeInto(w.txtExamID, QStringLiteral("XR001"));
                 // This window disables Save as soon as the code differs from the one looked up,
                 // so no message is expected. The press that follows checks that the disabled
                 // button writes nothing.
                 EXPECT_FALSE(w.cmdSave->isEnabled());
                 press(w.cmdSave);
             });
         },
         "SELECT ItemID || ':' || COALESCE(FORMTYPE, '') FROM radiology.tbBillExamListing ORDER BY RevenueID, ItemID"},
        {"examination master", [] {
             allowPriceChanges();
             inWindow<frmExamBuild>([](frmExamBuild &w) {
                 clickRow(*w.grdTable, rowOf(*w.grdTable, 1, QStringLiteral("XR001")));
                 press(w.cmdEdit);
                 ASSERT_EQ(w.txtExamID->text(), "XR001");
                 // Two codes are tried over XR001: XR002, which the charge account test enters as
                 // a real exam, and XR099. Both must be refused, the first because it would
                 // overwrite another exam, the second because it would rename XR001 or add a row.
                 typeInto(w.txtExamID, QStringLiteral("XR002"));
                 frame().messages.expect("Please select an exam first.");
                 press(w.cmdSave);
                 typeInto(w.txtExamID, QStringLiteral("XR099"));
                 frame().messages.expect("Please select an exam first.");
                 press(w.cmdSave);
             });
         },
         "SELECT RevenueID || ':' || ItemID || ':' || COALESCE(Description, '') || ':' || COALESCE(FORMTYPE, '') "
         "|| ':' || COALESCE(Status, '') FROM radiology.tbBillExamListing ORDER BY RevenueID, ItemID"},
        {"credit memo", [] {
             inWindow<frmCreditMemo>([](frmCreditMemo &w) {
                 enterInto(w.txtCSlip, QStringLiteral("OR-55901"));
                 ASSERT_GT(w.grdExams->Rows(), 1);
                 ASSERT_TRUE(w.cmdSave->isEnabled());
                 // A line of the first slip is marked before the number changes, so there is
                 // something a wrong save could credit. Once OR-55902 is typed, Save is disabled
                 // and the reprint button is hidden as well.
                 clickRow(*w.grdExams, 1, true);
                 typeInto(w.txtCSlip, QStringLiteral("OR-55902"));
                 EXPECT_FALSE(w.cmdSave->isEnabled());
                 EXPECT_FALSE(w.cmdReprint->isVisible());
                 press(w.cmdSave);
             });
         },
         "SELECT COUNT(*) FROM billing.tbCashCreditAdvise"},
        {"doctor tagging", [] {
             inWindow<frmRadiologist>([](frmRadiologist &w) {
                 enterInto(w.txtDoctorID, QStringLiteral("D0301"));
                 ASSERT_FALSE(w.txtDoctorName->text().isEmpty());
                 typeInto(w.txtDoctorID, QStringLiteral("D0302"));
                 // The box is ticked after the code has been changed, so a save would have
                 // something to write. The statement reads both the Radiologist and the Resident
                 // column for every doctor, so a tag given to D0301 or D0302 would show.
                 clickBox(w.chkRadiologist[frmRadiologist::Resident]);
                 frame().messages.expect("No doctor is selected.");
                 press(w.cmdTagRad);
             });
         },
         "SELECT DoctorID || ':' || COALESCE(UserID, '') || ':' || COALESCE(Radiologist, '') || ':' || "
         "COALESCE(Resident, '') FROM build_file.tbCoDoctor ORDER BY DoctorID"},
        {"fingerprint enrolment", [] {
             // The reader lives on this lambda's stack and is installed by address, so it must be
             // taken out again before the lambda ends. An assertion that fails in the script
             // leaves only the script, and the reset below still runs.
             fingerprint::SimulatedReader reader;
             fingerprint::setReader(&reader);
             inWindow<frmRegFingerPrint>([&reader](frmRegFingerPrint &w) {
                 enterInto(w.txtRadioID, QString());
                 // Enter on an empty box lists the users. Two are needed below the headings: the
                 // first to enrol, and the second to supply the number typed over the first one's.
                 ASSERT_GT(w.grdUsers->Rows(), 2) << rowsShown(*w.grdUsers);
                 const QString other = w.grdUsers->TextMatrix(2, 1);
                 clickRow(*w.grdUsers, 1, true);
                 ASSERT_FALSE(w.txtRadio->text().isEmpty());
                 press(w.cmdNew);
                 // Four placements and a chosen finger make the enrolment complete, which the
                 // enabled Save confirms. The number is changed only after that, so it is the
                 // change alone that disables Save again.
                 for (int sample = 0; sample < 4; ++sample)
                     reader.place(QStringLiteral("walk index"));
                 clickBox(w.optFinger[6]);
                 ASSERT_TRUE(w.cmdSave->isEnabled());
                 typeInto(w.txtRadioID, other);
                 EXPECT_FALSE(w.cmdSave->isEnabled());
                 press(w.cmdSave);
             });
             fingerprint::setReader(nullptr);
         },
         "SELECT empnum || ':' || Finger FROM radiology.tbFingerPrint ORDER BY empnum, Finger"},
        {"doctor title", [] {
             inWindow<frmChangeTitle>([](frmChangeTitle &w) {
                 enterInto(w.txtDoctorID, QStringLiteral("D0302"));
                 ASSERT_FALSE(w.txtDoctor->text().isEmpty());
                 ASSERT_TRUE(w.cmbSave->isEnabled());
                 typeInto(w.txtDoctorID, QStringLiteral("D0301"));
                 // The name, the title and Text1 go together with the code. A title typed
                 // afterwards must not bring Save back, because there is no doctor looked up for
                 // it to belong to.
                 EXPECT_EQ(boxes({w.txtDoctor, w.txtTitle, w.Text1}), "||");
                 typeInto(w.txtTitle, QStringLiteral("CHIEF"));
                 EXPECT_FALSE(w.cmbSave->isEnabled());
                 press(w.cmbSave);
             });
         },
         "SELECT DoctorID || ':' || COALESCE(Position, '') || ':' || COALESCE(Title, '') FROM build_file.tbCoDoctor "
         "ORDER BY DoctorID"},
        {"change of requesting doctor", [] {
             inWindow<frmChangeRequestDoc>([](frmChangeRequestDoc &w) {
                 typeInto(w.Text1, QStringLiteral("C000201X"));
                 press(w.cmdSearch);
                 ASSERT_EQ(w.Text2->text(), "RAMOS, JOSEFINA CRUZ");
                 ASSERT_TRUE(w.cmbSave->isEnabled());
                 // The request's number typed over: nothing of RAMOS stays, and Save waits.
                 typeInto(w.Text1, QStringLiteral("C000202X"));
                 // The request is dropped as soon as its number changes, so Save is disabled and
                 // no message is due.
                 EXPECT_EQ(boxes({w.Text2, w.Text3, w.Text4}), "||");
                 EXPECT_FALSE(w.cmbSave->isEnabled());
                 press(w.cmbSave);
                 // A doctor looked up, his code typed over: the name goes, and Save refuses.
                 typeInto(w.Text1, QStringLiteral("C000201X"));
                 // The first request is looked up again because the previous step left the window
                 // without one. This half needs a valid request, so that the doctor's code is what
                 // Save refuses.
                 press(w.cmdSearch);
                 enterInto(w.txtDoctorID, QStringLiteral("D0301"));
                 ASSERT_FALSE(w.txtDoctor->text().isEmpty());
                 typeInto(w.txtDoctorID, QStringLiteral("D0302"));
                 EXPECT_EQ(w.txtDoctor->text(), "");
                 frame().messages.expect("Pls verify the doctor code.");
                 press(w.cmbSave);
             });
         },
         "SELECT RefNum || ':' || COALESCE(RequestDoctorCode, '') || ':' || COALESCE(DoctorName, '') "
         "FROM radiology.tbXRRequest ORDER BY RequestNum"},
        {"scheduling: the exam", [] {
             inWindow<frmScheduling>([](frmScheduling &w) {
                 enterInto(w.txtIdNum, QStringLiteral("24601OP"));
                 ASSERT_EQ(w.txtLastname->text(), "NAVARRO");
                 enterInto(w.txtExamID, QStringLiteral("XR001"));
                 ASSERT_EQ(w.txtExam->text(), "CHEST PA");
                 typeInto(w.txtExamID, QStringLiteral("XR002"));
                 EXPECT_EQ(w.txtExam->text(), "");
                 frame().messages.expect("Please Search an exam.");
                 press(w.cmdAddGrid);
                 // Row 1 is the first line of the grid. Empty text there shows that the refused
                 // exam was not added, neither as XR001, which had been looked up, nor as XR002,
                 // which was typed.
                 EXPECT_EQ(w.grdExams->TextMatrix(1, 0), "");
                 // The patient's number typed over: his name goes with the look-up.
                 typeInto(w.txtIdNum, QStringLiteral("2419001"));
                 // This step needs no Save: it checks that the name and hospital number disappear
                 // on typing, which the other scheduling walk does not look at.
                 EXPECT_EQ(boxes({w.txtLastname, w.txtFirstname, w.txtHospNum}), "||");
             });
         },
         "SELECT COUNT(*) FROM radiology.tbRadioSchedule"},
        {"interpretation templates", [] {
             inWindow<frmInterpretBuild>([](frmInterpretBuild &w) {
                 const int row = rowOf(*w.grdTable, 1, QStringLiteral("XN01"));
                 ASSERT_GT(row, 0) << rowsShown(*w.grdTable);
                 clickRow(*w.grdTable, row);
                 press(w.cmdEdit);
                 ASSERT_EQ(w.txtExamID->text(), "XR001");
                 ASSERT_FALSE(w.txtExamName->text().isEmpty());
                 // The template edited keeps its code; an exam code typed over stands beside no
                 // name, and Save refuses it.
                 typeInto(w.txtCode, QStringLiteral("XC01"));
                 // The two boxes behave differently on purpose of this check: the template's own
                 // code takes no typing and stays XN01, while the exam code does change and loses
                 // its name. The save is refused because of the second.
                 EXPECT_EQ(w.txtCode->text(), "XN01");
                 typeInto(w.txtExamID, QStringLiteral("XR002"));
                 EXPECT_EQ(w.txtExamName->text(), "");
                 frame().messages.expect("Please press Enter on the code to look it up.");
                 press(w.cmdSave);
             });
         },
         "SELECT Code || ':' || Description || ':' || COALESCE(ExamCode, '') || ':' || COALESCE(RadCode, '') "
         "FROM radiology.tbRadInterpretations ORDER BY RevenueID, Code"},
        {"supply request", [] {
             inWindow<frmPHEntry>([](frmPHEntry &w) {
                 clickBox(w.optType[2]);
                 search<frmPatientListOPD>(w.txtPname, QStringLiteral("AQ"), [](frmPatientListOPD &list) {
                     chooseRowWith(*list.grdTable, QStringLiteral("2610002"), list.cmdSelect);
                 });
                 ASSERT_EQ(w.txtIdNum->text(), "2610002");
                 typeInto(w.txtPname, QStringLiteral("NAVARRO"));
                 EXPECT_EQ(boxes({w.txtHospNum, w.txtIdNum, w.txtRoomNo}), "||");
                 frame().messages.expect("Enter a Valid Patient!");
                 // The handler is called directly. With the patient cleared the save button is
                 // disabled, as requestKeepsThePatientOfItsLines shows, so a press would not reach
                 // the handler's own check and its message.
                 w.cmdSave_Click();
             });
         },
         "SELECT COUNT(*) FROM station.tbNurseLogbook"},
        {"user rights", &rightsOfAnotherEmployee<frmUserRights>,
         "SELECT EmployeeID || ':' || COALESCE(EmployeeRights, '') FROM radiology.tbRadioUserRights ORDER BY EmployeeID"},
        {"verification rights", &rightsOfAnotherEmployee<frmVerifyRights>,
         "SELECT EmployeeId || ':' || COALESCE(Access, '') FROM radiology.tbVerifyRights ORDER BY EmployeeId"},
    };
    for (const Line &line : lines) {
        SCOPED_TRACE(line.window);
        // Read anew for every line, just before its walk. Each window is then compared with the
        // state it started from, even if an earlier walk failed and left a change behind.
        const std::string before = stored(line.stored);
        line.walk();
        EXPECT_EQ(stored(line.stored), before);
    }
}

// F6: a chest PA typed for AQUINO. Her surname typed over without a look-up shows nobody, and
// Save refuses; a look-up of another patient takes the lines away first, or does not happen.
TEST_F(DbLookupWalk, TheAssessmentChargesOnlyThePatientLookedUp)
{
    using F = pricing::ChargeField;
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    const std::string assessments = stored("SELECT COUNT(*) FROM billing.tbCashAssessment");
    pressAt<frmAssess>(Morning, Qt::Key_F6, [&](frmAssess &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        clickBox(w.optConfined);
        const auto lookUpAquino = [&w] {
            search<frmPatientList>(w.txtSname, QStringLiteral("AQ"),
                                   [](frmPatientList &list) { choose(list, QStringLiteral("AQUINO")); });
        };
        lookUpAquino();
        ASSERT_EQ(w.txtSname->text(), "AQUINO");
        const QString aquino = w.txtIDNum->text();
        ASSERT_FALSE(aquino.isEmpty());
        // The patient list was in front until now. The assessment window is made active again so
        // that the click on the grid can give the keyboard to its editor.
        ASSERT_NO_FATAL_FAILURE(activate(w));
        clickCell(*w.grdTable, 1, w.engine().layout().column(F::Code));
        // typeWhereFocused sends its text to whichever widget has the keyboard, so the editor must
        // have it first. Otherwise the exam code would land in another box and the failure would
        // show up far from its cause.
        ASSERT_EQ(QApplication::focusWidget(), w.txtEntry) << focusName();
        typeWhereFocused(QStringLiteral("XR001"));
        ASSERT_EQ(w.grdTable->TextMatrix(1, w.engine().layout().column(F::Code)), "XR001");
        // Save can also stop at a missing requesting doctor, as the first assessment test shows.
        // An outside doctor, code 0 with a name, is given so that the patient is what remains to
        // be refused.
        typeInto(w.txtDoctorID, QStringLiteral("0"));
        typeInto(w.txtDoctor, QStringLiteral("DR. OUTSIDE"));

        typeInto(w.txtSname, QStringLiteral("NAVARRO"));
        // The numbers and first name are gone, but the XR001 line is still in the grid. This is
        // the state that must not be saved: a charge line beside a name nobody looked up.
        EXPECT_EQ(boxes({w.txtIDNum, w.txtHospNum, w.txtFname}), "||");
        frame().messages.expect("Enter a Valid Patient!");
        press(w.cmdSave);
        frame().messages.verify();
        // The look-up kept from the lines: nothing changes.
        typeInto(w.txtSname, QStringLiteral("AQ"));
        frame().messages.expect("Abandon current entry?", ui::Answer::No);
        // With No as the answer no list may open, so the key is pressed directly and no list
        // handler is registered. The number stays empty and the line stays where it is.
        QTest::keyClick(w.txtSname, Qt::Key_Return);
        frame().messages.verify();
        EXPECT_EQ(w.txtIDNum->text(), "");
        EXPECT_EQ(w.grdTable->TextMatrix(1, w.engine().layout().column(F::Code)), "XR001");
        // The lines abandoned: the patient found starts with none.
        frame().messages.expect("Abandon current entry?", ui::Answer::Yes);
        // The Yes is used up by the Enter inside search, before the list opens. The lines go first
        // and the patient is found afterwards, so lines typed earlier cannot pass to her.
        lookUpAquino();
        frame().messages.verify();
        EXPECT_EQ(w.txtIDNum->text(), aquino);
        EXPECT_EQ(w.grdTable->TextMatrix(1, w.engine().layout().column(F::Code)), "");
        // The total is checked along with the line, since a cleared grid with an old total would
        // still show an amount.
        EXPECT_EQ(w.txtGross->text(), "");
        frame().messages.expect("Abandon current entry?", ui::Answer::Yes);
        press(w.cmdClose);
    });
    EXPECT_EQ(stored("SELECT COUNT(*) FROM billing.tbCashAssessment"), assessments);
}

// The charge account: CRUZ's attending doctor brought by his look-up, his code typed over with
// another doctor's: the name goes, and Save writes nothing until Enter looks the code up.
TEST_F(DbLookupWalk, TheChargeAccountSavesNoDoctorCodeTypedOverItsLookUp)
{
    using F = pricing::ChargeField;
    ASSERT_NO_FATAL_FAILURE(startAndLogIn(QStringLiteral("1002"), QStringLiteral("clerk123")));
    core::db().setFixedNow(Morning);
    const std::string charges = stored("SELECT COUNT(*) FROM billing.tbPatientCharges");
    frame().windows.onShow<frmReceivableSearch>([&](frmReceivableSearch &list) {
        ASSERT_NO_FATAL_FAILURE(activate(list));
        typeInto(list.txtSearch, QStringLiteral("CRUZ"));
        QTest::keyClick(list.txtSearch, Qt::Key_Return);
        const int row = rowOf(*list.grdTable, 2, QStringLiteral("2470002"));
        ASSERT_GT(row, 0) << rowsShown(*list.grdTable);
        // This handler is registered while the list's own handler is running, because the entry
        // window opens on top of the list when the row is clicked below. The same nesting explains
        // the two verify() calls, one for each level.
        frame().windows.onShow<frmReceivableEntry>([&](frmReceivableEntry &w) {
            ASSERT_NO_FATAL_FAILURE(activate(w));
            // The doctor must have come with the look-up. If the box were empty from the start,
            // the empty name expected after the typing would prove nothing.
            ASSERT_EQ(w.txtDoctorID->text(), "D0601");
            ASSERT_FALSE(w.txtDoctor->text().isEmpty());
            clickCell(*w.grdTable, 1, 1);
            // The department is entered first and the exam second; the focus moves from cell to
            // cell by itself. With XR002 in place there is a line to charge, so the refusal below
            // isn't due to an empty grid.
            typeWhereFocused(QStringLiteral("XR"));
            typeWhereFocused(QStringLiteral("XR002"));
            ASSERT_EQ(w.grdTable->TextMatrix(1, w.engine().layout().column(F::Code)), "XR002");
            typeInto(w.txtDoctorID, QStringLiteral("D0301"));
            EXPECT_EQ(w.txtDoctor->text(), "");
            frame().messages.expect("Pls verify the doctor code.");
            press(w.cmdSave);
            frame().messages.verify();
            // A refused save leaves the window open with its entry, unlike a successful one, which
            // closes it in the other request tests. The closing question that follows shows that
            // the entry is still there.
            EXPECT_TRUE(w.isVisible());
            frame().messages.expect("Data is not saved. Abandon current entry?", ui::Answer::Yes);
            press(w.cmdClose);
        });
        clickRow(*list.grdTable, row, true);
        frame().windows.verify();
        press(list.cmdClose);
    });
    // This press returns once the list has been closed, and the entry window before it, so the
    // count below is read after all the windows are done.
    press(ui::form<frmMain>().Panels->cmdReceivableEntry);
    frame().windows.verify();
    EXPECT_EQ(stored("SELECT COUNT(*) FROM billing.tbPatientCharges"), charges);
}

// The medicine and the supply request: the lines typed are looked up and priced for the patient
// found, so they are saved for her whatever name is typed and looked up after them.
TEST_F(DbLookupWalk, ARequestsLinesAreSavedForThePatientTheyWereTypedFor)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    core::db().setFixedNow(Morning);
    // Two windows, one rule. The medicine request finds SORIANO by name through a list; the supply
    // request gets her visit number typed into the same box and needs no list.
    requestKeepsThePatientOfItsLines<frmPHEntry>(
        [](frmPHEntry &w) {
            search<frmRegisteredOPD>(w.txtPname, QStringLiteral("SORIANO"), [](frmRegisteredOPD &list) {
                chooseRowWith(*list.grdList, QStringLiteral("26101OP"), list.cmdSelect);
            });
        },
        [](frmPHEntry &w) { typeLine(w, {"50001", "TID"}); });
    requestKeepsThePatientOfItsLines<frmCSEntry>([](frmCSEntry &w) { enterInto(w.txtPname, QStringLiteral("26101OP")); },
                                                 [](frmCSEntry &w) { typeLine(w, {"51001", "2"}); });
    // Whole numbers read alike on both backends (a numeric column prints as 3.0 on one, 3 on the other).
    EXPECT_EQ(stored("SELECT HospNum || '|' || IDNum || '|' || PatientType || '|' || ItemID || '|' "
                     "|| CAST(Quantity AS INTEGER) || '|' || CAST(Amount AS INTEGER) FROM station.tbNurseLogbook "
                     "WHERE ItemID IN ('50001', '51001') ORDER BY ItemID"),
              "H9101|26101OP|O|50001|3|9\nH9101|26101OP|O|51001|2|24");
}

// F4 as a new user tried it: VILLANUEVA looked up, "Adm. No." overtyped with VILLAREAL's admission,
// Tab, a chest PA, Save. The boxes the look-up filled take no typing, nor the surname once she is
// found: the window shows her and charges her wholly, and no row holds VILLAREAL's admission with
// her hospital number.
TEST_F(DbLookupWalk, TheInPatientRequestChargesOnlyThePatientLookedUp)
{
    using F = pricing::ChargeField;
    ASSERT_NO_FATAL_FAILURE(startAndLogIn(QStringLiteral("1002"), QStringLiteral("clerk123")));
    // The highest number so far separates old charges from new ones; COALESCE turns an empty table
    // into 0. The demo data already holds a chest PA for VILLANUEVA, so counting by exam alone
    // would mix it with the one saved here.
    const qint64 lastCharge =
        db().query("SELECT COALESCE(MAX(ChargeID), 0) AS n FROM billing.tbPatientCharges").integer(0, "n");
    pressAt<frmInPatient>(Morning, Qt::Key_F4, [&](frmInPatient &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        typeInto(w.txtSname, QStringLiteral("VILLANUEVA"));
        QTest::keyClick(w.txtSname, Qt::Key_Return);
        ASSERT_EQ(w.txtAdmNo->text(), "2400501");
        // The same admission number is typed into all four boxes, each followed by Tab, because
        // leaving a box may act on its content just as Enter does. All four must come through
        // unchanged.
        for (QLineEdit *box : {w.txtAdmNo, w.txtHospNo, w.txtSname, w.txtFname}) {
            typeInto(box, QStringLiteral("2400502"));
            QTest::keyClick(box, Qt::Key_Tab);
        }
        EXPECT_EQ(boxes({w.txtSname, w.txtAdmNo, w.txtHospNo}), "VILLANUEVA|2400501|100501");
        // The window's own record of the admission is compared as well as the boxes. value_or
        // turns no admission into an empty text, so that case fails as a plain comparison.
        EXPECT_EQ(w.pickedAdmission().value_or(QString()), "2400501");
        // Back to the grid: the first line's department cell, where the editor waits.
        clickCell(*w.grdTable, 1, w.engine().layout().column(F::Department));
        ASSERT_FALSE(w.txtEntry->isHidden()) << focusName();
        QTest::mouseClick(w.txtEntry, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), w.txtEntry) << focusName();
        typeWhereFocused(QStringLiteral("XR"));
        // The awaited text breaks off after "at ", so the part that follows is not pinned. The
        // message is a warning and not a refusal: the exam is still entered, and the charge is
        // expected below.
        frame().messages.expect(QStringLiteral("Patient was already charged with (XR001) CHEST PA at "));
        typeWhereFocused(QStringLiteral("XR001"));
        frame().messages.verify();
        typeWhereFocused(QString());   // the price as found
        press(w.cmdSave);
        EXPECT_FALSE(w.isVisible());
    });
    const db::Recordset charges =
        db().query("SELECT IDNum || '|' || HospNum || '|' || ItemID AS c FROM billing.tbPatientCharges "
                   "WHERE ChargeID > :last ORDER BY ChargeID",
                   {{":last", lastCharge}});
    // Exactly one new charge is demanded before its text is read; with none, there would be no row
    // 0 to compare.
    ASSERT_EQ(charges.count(), 1);
    EXPECT_EQ(charges.text(0, "c"), "2400501|100501|XR001");
    // These two counts look for the mixed case itself: VILLAREAL's admission beside VILLANUEVA's
    // hospital number among the charges, and beside her surname among the requests.
    EXPECT_EQ(stored("SELECT COUNT(*) FROM billing.tbPatientCharges WHERE IDNum = '2400502' AND HospNum = '100501'"), "0");
    EXPECT_EQ(stored("SELECT COUNT(*) FROM radiology.tbXRRequest WHERE IDNum = '2400502' AND LastName = 'VILLANUEVA'"), "0");
    EXPECT_TRUE(lastAudit().endsWith("HOSPNUM:100501; IDNUM:2400501")) << lastAudit().toStdString();
}

// F4 with nobody found: Save, Save&Print and Send for Payment refuse, whatever the boxes hold.
// (The commands are clicked where the surname box keeps the keyboard.)
TEST_F(DbLookupWalk, TheInPatientRequestWithNobodyFoundSavesNothing)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn(QStringLiteral("1002"), QStringLiteral("clerk123")));
    const std::string charges = stored("SELECT COUNT(*) FROM billing.tbPatientCharges");
    pressAt<frmInPatient>(Morning, Qt::Key_F4, [&](frmInPatient &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        // setText fills the boxes without key events, so no look-up takes place, and it works on
        // boxes that refuse typing. The window then looks complete while no patient has been
        // picked, which is what the three commands must notice.
        w.txtSname->setText(QStringLiteral("VILLAREAL"));
        w.txtAdmNo->setText(QStringLiteral("2400502"));
        w.txtHospNo->setText(QStringLiteral("100502"));
        for (QPushButton *command : {w.cmdSave, w.cmdPrint, w.cmdSendPayment}) {
            // The message is expected and verified once per command, so each of the three has to
            // refuse by itself; one message cannot stand for another's.
            frame().messages.expect("Enter a Valid Patient!");
            command == w.cmdSendPayment ? w.cmdSendPayment_Click() : command->click();
            frame().messages.verify();
        }
        w.close();
    });
    EXPECT_EQ(stored("SELECT COUNT(*) FROM billing.tbPatientCharges"), charges);
}

// Professional Fee Status as a new user tried it: RAMOS's fee line of the day chosen, Insert ORNum,
// VILLANUEVA's admission typed over her number, DOMINGO's code typed without a look-up, 500,
// OR-1, Insert: the payment is RAMOS's; no payment is VILLANUEVA's.
TEST_F(DbLookupWalk, AFeePaymentIsWrittenForTheLineChosen)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    // The fee's own date is read from the demo data and becomes the program's day, at 10:00, so
    // that the line counts as one of the day. The validity check stops the test here if the row is
    // missing, before an empty date is used.
    const QDateTime charged =
        db().query("SELECT DateCharge FROM billing.tbProfessionalFees WHERE IDNum = '2410001' AND RevenueID = 'XR'")
            .dateTime(0, "DateCharge");
    ASSERT_TRUE(charged.isValid());
    core::db().setFixedNow(QDateTime(charged.date(), QTime(10, 0)));
    const std::string payments = stored("SELECT COUNT(*) FROM radiology.tbRadManualBill");
    // The menu command first asks for a user and password and then opens the fee window. Both
    // handlers are set before the command is triggered at the end, which returns once both windows
    // are finished.
    frame().windows.onShow<frmDeletePassword>([](frmDeletePassword &password) {
        ASSERT_NO_FATAL_FAILURE(activate(password));
        typeInto(password.txtUserID, QStringLiteral("1001"));
        typeInto(password.txtPassword, QStringLiteral("admin123"));
        press(password.cmdEnter);
    });
    frame().windows.onShow<frmPFStat>([&](frmPFStat &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        typeInto(w.txtCriteria, QStringLiteral("RAMOS"));
        QTest::keyClick(w.txtCriteria, Qt::Key_Return);
        // The list is searched by its second column for RAMOS's number, as the criterion was a
        // surname and the order of the lines isn't fixed. line stays -1 when nothing matches, and
        // the assertion then stops before an item is fetched.
        int line = -1;
        for (int i = 0; i < w.lvwRequest->listItemCount() && line < 0; ++i)
            if (w.lvwRequest->subItem(i, 1) == QLatin1String("2410001"))
                line = i;
        ASSERT_GE(line, 0) << w.lvwRequest->listItemCount();
        QTreeWidgetItem *item = w.lvwRequest->topLevelItem(line);
        // Qt item views take mouse events on their viewport, and visualItemRect gives its
        // rectangle in viewport coordinates, so the click goes there and not to the list widget
        // itself.
        QTest::mouseClick(w.lvwRequest->viewport(), Qt::LeftButton, {}, w.lvwRequest->visualItemRect(item).center());
        press(w.cmdInsertOR);
        ASSERT_EQ(w.txtIDNum->text(), "2410001");
        const std::string ramos = boxes({w.txtIDNum, w.txtName});
        typeInto(w.txtIDNum, QStringLiteral("2400501"));
        typeInto(w.txtName, QStringLiteral("VILLANUEVA"));
        // The number and name of the chosen line take no typing, so they still read as before. The
        // doctor's code, amount and receipt number below are the parts of the payment that the
        // user supplies.
        EXPECT_EQ(boxes({w.txtIDNum, w.txtName}), ramos);
        typeInto(w.txtDoctorID, QStringLiteral("D0003"));
        typeInto(w.txtAmount, QStringLiteral("500"));
        typeInto(w.txtORNum, QStringLiteral("OR-1"));
        frame().messages.expect("Database updated.");
        press(w.lblUpdatePF);
        frame().messages.verify();
        w.close();
    });
    ui::form<frmMain>().mnuPFStat->trigger();
    frame().windows.verify();
    // The row is found by its receipt number and must carry RAMOS's number with the typed doctor
    // and amount. The two checks after it show that nothing went to VILLANUEVA and that exactly
    // one payment was added.
    EXPECT_EQ(stored("SELECT IDNum || '|' || DoctorID || '|' || CAST(Amount AS INTEGER) FROM radiology.tbRadManualBill "
                     "WHERE RefNum = 'OR-1'"),
              "2410001|D0003|500");
    EXPECT_EQ(stored("SELECT COUNT(*) FROM radiology.tbRadManualBill WHERE IDNum = '2400501'"), "0");
    EXPECT_EQ(std::stoi(stored("SELECT COUNT(*) FROM radiology.tbRadManualBill")), std::stoi(payments) + 1);
}

// F4 for VILLANUEVA, a chest PA typed, X-ray's doctor boxes open to typing (no scheduling per
// exam): the requesting doctor saved is one looked up, or an outside doctor ("0") typed by name; a
// name never stands beside a code typed without a look-up.
TEST_F(DbLookupWalk, TheInPatientRequestSavesOnlyADoctorLookedUp)
{
    using F = pricing::ChargeField;
    // The setting is changed before the program starts and logs in, so that it is in force from
    // the beginning of the session.
    putInPlace(db(), "UPDATE radiology.tbRadioSetup SET SchedPerExam = '0' WHERE Department = 'XR'");
    ASSERT_NO_FATAL_FAILURE(startAndLogIn(QStringLiteral("1002"), QStringLiteral("clerk123")));
    // Each way of typing over the doctor, from the window as the look-up of the patient left it.
    struct Typing
    {
        // Every way of typing ends with a doctor's code that has not been looked up, so the loop
        // below can expect the same refusal after each.
        const char *what;
        std::function<void(frmInPatient &)> type;
    };
    const Typing typings[] = {
        {"a code typed, then a name",
         [](frmInPatient &w) {
             typeInto(w.txtDoctorID, QStringLiteral("D0005"));
             EXPECT_EQ(w.txtDoctor->text(), "");
             typeInto(w.txtDoctor, QStringLiteral("NOT A DOCTOR"));
         }},
        {"an outside doctor's name typed, then a code",
         [](frmInPatient &w) {
             typeInto(w.txtDoctorID, QStringLiteral("0"));
             QTest::keyClick(w.txtDoctorID, Qt::Key_Return);
             // Code 0 with Enter opens the name box for typing. A real code typed afterwards must
             // take the typed name away, or an invented name would stand beside D0005.
             ASSERT_FALSE(w.txtDoctor->isReadOnly());
             typeInto(w.txtDoctor, QStringLiteral("NOT A DOCTOR"));
             typeInto(w.txtDoctorID, QStringLiteral("D0005"));
             EXPECT_EQ(w.txtDoctor->text(), "");
             typeInto(w.txtDoctor, QStringLiteral("NOT A DOCTOR"));
         }},
        {"a code pasted, then a name",
         [](frmInPatient &w) {
             // Pasting changes a box without a key press for each character, so a guard that
             // watches the keys alone would miss it. Nothing is checked here about what the boxes
             // show; the refusal of the save is the test.
             pasteInto(w.txtDoctorID, QStringLiteral("D0005"));
             pasteInto(w.txtDoctor, QStringLiteral("NOT A DOCTOR"));
         }},
        {"a code looked up, then a name typed over his",
         [](frmInPatient &w) {
             typeInto(w.txtDoctorID, QStringLiteral("D0005"));
             QTest::keyClick(w.txtDoctorID, Qt::Key_Return);
             ASSERT_FALSE(w.txtDoctor->text().isEmpty());
             typeInto(w.txtDoctor, QStringLiteral("NOT A DOCTOR"));
             // After a proper look-up the name box keeps the doctor's own name. That state could
             // be saved, so the last step types D0003 over the code to end without a look-up as
             // the other ways do.
             EXPECT_NE(w.txtDoctor->text(), "NOT A DOCTOR");
             // The code typed over him after all.
             typeInto(w.txtDoctorID, QStringLiteral("D0003"));
         }},
    };
    pressAt<frmInPatient>(Morning, Qt::Key_F4, [&](frmInPatient &w) {
        ASSERT_NO_FATAL_FAILURE(activate(w));
        typeInto(w.txtSname, QStringLiteral("VILLANUEVA"));
        QTest::keyClick(w.txtSname, Qt::Key_Return);
        ASSERT_EQ(w.txtAdmNo->text(), "2400501");
        clickCell(*w.grdTable, 1, w.engine().layout().column(F::Department));
        ASSERT_FALSE(w.txtEntry->isHidden()) << focusName();
        QTest::mouseClick(w.txtEntry, Qt::LeftButton);
        typeWhereFocused(QStringLiteral("XR"));
        frame().messages.expect(QStringLiteral("Patient was already charged with (XR001) CHEST PA at "));
        typeWhereFocused(QStringLiteral("XR001"));
        frame().messages.verify();
        typeWhereFocused(QString());
        // All the ways run in the same window, with the XR001 line in place throughout. A refusal
        // must leave the window open, and a fatal failure in one way ends the whole script, since
        // the later ones would start from an unknown state.
        for (const Typing &t : typings) {
            SCOPED_TRACE(t.what);
            ASSERT_NO_FATAL_FAILURE(t.type(w));
            frame().messages.expect("Pls verify the doctor code.");
            press(w.cmdSave);
            frame().messages.verify();
            ASSERT_TRUE(w.isVisible());
        }
        // An outside doctor typed by name: saved as "0" with his name.
        typeInto(w.txtDoctorID, QStringLiteral("0"));
        // Enter on code 0 is what opens the name box, so the name comes after it. This is the one
        // save in the test that goes through, and it also shows that the earlier refusals were
        // about the doctor and not about the patient or the line.
        QTest::keyClick(w.txtDoctorID, Qt::Key_Return);
        typeInto(w.txtDoctor, QStringLiteral("DR. OUTSIDE"));
        press(w.cmdSave);
        EXPECT_FALSE(w.isVisible());
    });
    // The first count looks for the invented name in any request; the second expects one request,
    // for VILLANUEVA's admission, with code 0 beside the name typed.
    EXPECT_EQ(stored("SELECT COUNT(*) FROM radiology.tbXRRequest WHERE DoctorName = 'NOT A DOCTOR'"), "0");
    EXPECT_EQ(stored("SELECT IDNum || '|' || RequestDoctorCode || '|' || ItemID FROM radiology.tbXRRequest "
                     "WHERE DoctorName = 'DR. OUTSIDE'"),
              "2400501|0|XR001");
}

} // namespace

// Verify Rights, F10, exam XR006 looked up and the format's "..." clicked: the pick list names
// what it lists and the hospital, counts the rows it shows, and each column shown holds its
// heading.
TEST_F(DbLookupWalk, TheFormatPickListNamesItsListAndTheHospitalAndCountsItsRows)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    // Read after the log-in and required to be filled, because an empty name would make the
    // comparison with the list's label pass without showing anything.
    const QString hospital = core::state().hospital.HospitalName;
    ASSERT_FALSE(hospital.isEmpty());
    // The list's handler is registered two windows deep, so its checks could be skipped without
    // any of them failing. This flag, tested at the end, shows that the innermost script did run.
    bool listed = false;
    inWindow<frmVerifyRights>([&](frmVerifyRights &rights) {
        frame().windows.onShow<frmBuildFormFormats>([&](frmBuildFormFormats &w) {
            ASSERT_NO_FATAL_FAILURE(activate(w));
            enterInto(w.txtExamID, QStringLiteral("XR006"));
            ASSERT_FALSE(w.txtFormatID->text().isEmpty());
            const QString format = w.txtFormatID->text();
            frame().windows.onShow<frmSearchFormFormats>([&](frmSearchFormFormats &list) {
                listed = true;
                // The picture itself is thrown away. Rendering the window makes Qt settle its
                // layout first, so the labels and columns are read as they would be shown.
                list.grab();
                EXPECT_EQ(list.windowTitle(), "Search List");
                EXPECT_EQ(list.lblSTitle->text(), "Result Form Formats");
                EXPECT_EQ(list.lblHospital->text(), hospital);
                EXPECT_EQ(list.lblSearch->text(), "Search :");
                FlexGrid &grid = *list.grdDispWindow;
                ASSERT_GT(grid.Rows(), 1) << rowsShown(grid);
                EXPECT_EQ(grid.TextMatrix(1, 2), format);
                // The heading row is not counted: a grid of 5 rows has to show 4 in the total.
                EXPECT_EQ(list.lblTotal->text(), QString::number(grid.Rows() - 1));
                // The headings are measured in bold, which is normally wider than the plain font
                // of the grid.
                QFont bold = grid.font();
                bold.setBold(true);
                const QFontMetrics metrics(bold);
                for (int col = 0; col < grid.Cols(); ++col) {
                    const QString heading = grid.TextMatrix(0, col);
                    // Columns of width 0 are hidden, and a column without a heading has no text to
                    // fit, so both are passed over.
                    if (grid.ColWidth(col) == 0 || heading.isEmpty())
                        continue;
                    // The grid keeps its widths in twips while the font gives pixels, so the width
                    // is converted before the two are compared.
                    EXPECT_LE(metrics.horizontalAdvance(heading), FlexGrid::twipsToPixels(grid.ColWidth(col)))
                        << "column " << col << " \"" << heading.toStdString() << "\"";
                }
                press(list.cmdCancel);
            });
            press(w.cmdFormat);
            // Cancel in the pick list has to leave the format that was there before, the same rule
            // the other list windows are held to.
            EXPECT_EQ(w.txtFormatID->text(), format);
            press(w.cmdClose);
        });
        // F10 is sent to the employee box, so that box is given the focus first. The key click
        // returns after the formats window and its list have closed.
        rights.txtEmployeeID->setFocus();
        QTest::keyClick(rights.txtEmployeeID, Qt::Key_F10);
    });
    EXPECT_TRUE(listed);
}
