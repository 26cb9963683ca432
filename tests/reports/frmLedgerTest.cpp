/*
 * Drives the ledger window as a user would and checks what reaches the database, the message boxes
 * and the report text. The set-up seeds departments, a user and two patients, and writes two
 * report templates that print values beside their names, so a wrong value shows as a wrong line. A
 * test opens the window, picks a patient, registers a handler for the report window and then
 * presses View; a handler has to be in place before the key press or click that opens its window.
 * The set-up and the windows share core::state(), which supplies the expected user and department.
 */
#include "reports/frmLedger.h"

#include "core/State.h"
#include "lookups/frmPatientList.h"
#include "support/windows/PatientListChoice.h"
#include "platform/report/Document.h"
#include "reports/frmReport.h"
#include "support/RefusedWrites.h"
#include "support/ReportText.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/Staff.h"
#include "support/TestFrame.h"
#include "support/windows/TemplateFolder.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The slip template is written from these names, and its report lines come back as NAME=value,
// such as "ROOM=W201". The department ledger test looks lines up in that form, so a name removed
// here makes its expected line disappear.
const QStringList LedgerNames = {"HOSPITAL", "ADDRESS",  "TIN",          "TITLE",      "USERID",         "PATIENT",
                                 "ACCTNO",   "COMPANY",  "HOSPITALNO",   "ROOM",       "ADMITTED",       "ADMITTEDTIME",
                                 "DISCHARGED", "DISCHARGEDTIME", "ADDRESS1", "ADDRESS2", "ADMISSION"};

// The statement's stand-in: its seventeen values one a line, and each sub-report's value.
QString statementTemplate()
{
    QString fields, lines;
    // Line i starts at (i - 1) * 5 mm and is 5 mm high, so P1 is at 0 mm, P17 at 80 mm, and no two
    // lines overlap.
    for (int i = 1; i <= 17; ++i) {
        fields += QStringLiteral("<parameter name=\"P%1\"/>").arg(i);
        lines += QStringLiteral("<text y=\"%1mm\" height=\"5mm\">P%2={?P%2}</text>").arg((i - 1) * 5).arg(i);
    }
    // The one argument fills both %1 marks, the sub-report's name and its label. The square
    // brackets make blanks visible: an untrimmed number would print as "[ 2400001 ]" instead of
    // "[2400001]".
    const auto sub = [](const char *name) {
        return QStringLiteral("<subreport name=\"%1\"><parameter name=\"Admission\"/>"
                              "<title height=\"5mm\"><text>%1=[{?Admission}]</text></title></subreport>")
            .arg(QLatin1String(name));
    };
    // The four-argument arg() fills all marks in one pass, so nothing inside an inserted piece is
    // taken for a mark. In the 12 mm summary the first sub-report takes 0 to 5 mm and the second 6
    // to 11 mm.
    return QStringLiteral("<report page=\"A4\"><parameters>%1</parameters>%2%3<title>%4</title>"
                          "<summary height=\"12mm\"><embed subreport=\"HospitalBill\" width=\"80mm\" height=\"5mm\"/>"
                          "<embed subreport=\"MedicalFee\" y=\"6mm\" width=\"80mm\" height=\"5mm\"/></summary></report>")
        .arg(fields, sub("HospitalBill"), sub("MedicalFee"), lines);
}

// X-ray ("xray" as its section name) for user E1, Tess Tester. DELA CRUZ (H1) is admitted
// under 2400001 on his own account in room W201 (1,500.00 a day), and lives in Malolos;
// SANTOS (H2) came as out-patient OPD123A for ACME, and gave no town.
class DbLedgerWindow : public DbSessionTest
{
protected:
    DbLedgerWindow()
    {
        rows::addDepartment(db(), {.gtype = 1, .revenueId = "XR", .form = "XRAY", .sectionName = "xray"});
        staff::addEmployee(db(), "E1", "pw", "IMG", "Tester", "Tess");
        // These values come back in the expectations: "XR" and "E1" end the ledger procedure's
        // arguments, "Tess Tester" is the statement's P14, and the hospital's address is its P3.
        core::State &s = core::state();
        s.department.CurrentRevenueID = "XR";
        s.department.CurrentDepartmentGtype = "1";
        s.department.CurrentSectionName = "xray";
        s.session.CurrentUser.employeecode = "E1";
        s.session.CurrentUser.employeename = "Tess Tester";
        s.session.UserEmployeeCode = "E1";
        s.hospital.HospitalName = "General Hospital";
        s.hospital.HospitalAddress = "Main Street";
        insert("build_file.tbCoRoom", {{"RoomID", "W201"}, {"RoomRate", pesos(1500)}});
        insert("build_file.tbCoCompany", {{"CompanyID", "C1"}, {"Company", "ACME CORP"}});
        rows::addPatient(db(), {.hospNum = "H1", .lastName = "DELA CRUZ", .firstName = "JUAN", .middleName = "REYES",
                                .more = {{"HouseStreet", "12 Mabini St."}, {"Barangay", "San Isidro"},
                                         {"Town", "Malolos"}, {"Province", "Bulacan"}}});
        // The account number equals the patient's own hospital number, the case the report prints
        // as "PERSONAL". The out-patient below has the company's C1 instead and prints "ACME
        // CORP".
        rows::addAdmission(db(), {.idNum = "2400001", .hospNum = "H1", .roomId = "W201", .accountNum = "H1",
                                  .admDate = QDateTime(QDate(2024, 2, 10), QTime(14, 30))});
        // With only a street, the first address line has to read "4 Rizal St." without a trailing
        // comma, and the second has to stay empty.
        rows::addPatient(db(), {.hospNum = "H2", .lastName = "SANTOS", .firstName = "ANA",
                                .more = {{"HouseStreet", "4 Rizal St."}}});
        rows::addOutPatient(db(), {.idNum = "OPD123A", .hospNum = "H2", .accountNum = "C1"});
        folder.writeSlip("RadioLedger.rpt", LedgerNames);
        folder.write("StatementOfAccountPatientsLedgerByDepartment.rpt", statementTemplate());
        // Recording starts after the seeding, so nothing done above can appear among the calls a
        // test examines.
        db().setRecordCalls(true);
    }
    // This body runs before the template folder and the base class are destroyed, so the windows
    // are cleared while their templates and the session still exist.
    ~DbLedgerWindow() override { ui::windows().clear(); }

    frmLedger &open()
    {
        auto &w = ui::form<frmLedger>();
        ui::show(w);
        return w;
    }
    // A pick in the patient picker, or none.
    void pick(frmLedger &w, const QString &idNum, const QString &hospNum, bool picked = true)
    {
        // The handler copies its arguments and runs while the Return key below is being handled.
        // It checks how the ledger window prepared the picker before it chooses a patient or
        // closes the list.
        frame().windows.onShow<frmPatientList>([=](frmPatientList &list) {
            EXPECT_EQ(list.ListOption, 3);
            EXPECT_EQ(list.SearchField, 3);
            EXPECT_EQ(list.SearchString, "DELA");
            EXPECT_TRUE(list.ComboBoxEnable);
            if (picked)
                choosePatient(list, idNum, hospNum);
            else
                list.close();
        });
        // "DELA" is typed for SANTOS too: the handler picks by the numbers it was given, so the
        // search text only has to arrive in the picker unchanged.
        w.txtSearch->setText("DELA");
        QTest::keyClick(w.txtSearch, Qt::Key_Return);
        frame().windows.verify();
    }
    // The lines of the next report window, which the test closes.
    void captureReport(QStringList &lines)
    {
        // The handler keeps a reference to the list, so the caller's list has to live until the
        // report window has been shown. The title goes in first, which makes lines.front() the
        // window title even when there is no document. Page markers are dropped so that
        // comparisons don't depend on them.
        frame().windows.onShow<frmReport>([&lines](frmReport &r) {
            lines << r.windowTitle();
            if (r.document())
                for (const QString &line : reporttext::documentLines(*r.document()))
                    if (!line.startsWith("--- page"))
                        lines << line;
            r.cmdClose->click();
        });
    }
    QStringList callNames() const
    {
        // Each call becomes its name, a blank and its arguments joined by "|", as in
        // "radiology.spRadio_Ledger I|2400001|XR|E1". The const_cast is there because db() is
        // reached from a const method; the calls are only read.
        QStringList names;
        for (const auto &call : const_cast<DbLedgerWindow *>(this)->db().calls()) {
            QStringList arguments;
            for (const QVariant &v : call.arguments)
                arguments << v.toString();
            names << call.name + " " + arguments.join('|');
        }
        return names;
    }

    TemplateFolder folder;
};

// The chosen patient's numbers go into the boxes, and a picker closed without a choice changes
// nothing; View refuses without either number, and otherwise sends the patient type its
// admission number ends in.
TEST_F(DbLedgerWindow, TheNumbersFromThePickerDecideWhatViewSends)
{
    struct Case
    {
        const char *name;
        QString idNum, hospNum;
        bool picked;
        // Only the middle of the message is stored; the loop puts the common beginning and ending
        // around it.
        QString refusal;        // the message, or empty
        QString ledgerCall;     // the ledger procedure's arguments
    };
    // The first letter of ledgerCall is the patient type: 2400001 ends in a digit and gives "I",
    // OPD123A ends in a letter and gives "O".
    const Case cases[] = {
        {"the picker closed without a pick", {}, {}, false, "registration number", {}},
        {"an admission", "2400001", "H1", true, {}, "I|2400001|XR|E1"},
        {"a registration", "OPD123A", "H2", true, {}, "O|OPD123A|XR|E1"},
        {"blanks around the hospital number", "2400001", "  H1  ", true, {}, "I|2400001|XR|E1"},
        {"no admission number", "", "H1", true, "registration number", {}},
        {"no hospital number", "2400001", "", true, "hospital number", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        frmLedger &w = open();
        pick(w, c.idNum, c.hospNum, c.picked);
        EXPECT_EQ(w.txtIDNum->text(), c.idNum);
        EXPECT_EQ(w.txtHospNum->text(), c.hospNum);
        // Picking a patient may query the database as well. Clearing here makes the first recorded
        // call View's own, and makes an empty list in the refusal branch mean that View asked for
        // nothing.
        db().clearCalls();
        if (!c.refusal.isEmpty()) {
            frame().messages.expect("There was a problem retrieving patient's " + c.refusal + ". Unable to continue.");
            w.cmdView->click();
            EXPECT_EQ(frame().messages.shown().back().icon(), ui::Information);
            EXPECT_EQ(frame().messages.shown().back().title, "Vezarorizi Ruzader Azaduz");
            EXPECT_TRUE(db().calls().empty());
            EXPECT_TRUE(w.isVisible());
            // A refused View leaves the window open, so it is closed here before the next case
            // opens it.
            w.cmdClose->click();
            continue;
        }
        QStringList lines;
        captureReport(lines);
        w.cmdView->click();
        frame().windows.verify();
        // The next two checks index the list, so the test has to stop here if fewer than two calls
        // were made. Later calls are allowed and not compared.
        ASSERT_GE(db().calls().size(), 2u);
        // The header is read first, with the hospital number trimmed: the box still shows "  H1  "
        // while the call carries "H1|2400001".
        EXPECT_EQ(callNames()[0], "radiology.sp_Hemo_PatientInfoForSOA " + c.hospNum.trimmed() + "|" + c.idNum);
        EXPECT_EQ(callNames()[1], "radiology.spRadio_Ledger " + c.ledgerCall);
        EXPECT_FALSE(w.isVisible());
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines.front(), "PATIENT'S LEDGER");
    }
}

// The picked patient's details, and the department ledger's values by name: a personal
// account's company reads "PERSONAL", a company's its name; the ledger window makes way for the
// report window, which stays open on its own.
TEST_F(DbLedgerWindow, TheDepartmentLedgerNamesTheAccountAndTakesTheWindowsPlace)
{
    struct Case
    {
        const char *idNum, *hospNum;
        QStringList details;    // name, company, room, rate
        QStringList wanted;
    };
    // The admission at 14:30 appears twice, as a full date and as "02:30 PM"; without a discharge
    // both discharge lines stay empty. ADDRESS1 joins street and barangay, ADDRESS2 town and
    // province.
    const Case cases[] = {
        {"2400001", "H1", {"DELA CRUZ, JUAN REYES", "H1", "W201", "1500.00"},
         {"HOSPITAL=General Hospital", "ADDRESS=Main Street", "TIN=", "TITLE=PATIENT'S XRAY LEDGER", "USERID=E1",
          "PATIENT=DELA CRUZ, JUAN REYES", "ACCTNO=H1", "COMPANY=PERSONAL", "HOSPITALNO=H1", "ROOM=W201",
          "ADMITTED=2/10/2024 2:30:00 PM", "ADMITTEDTIME=02:30 PM", "DISCHARGED=", "DISCHARGEDTIME=",
          "ADDRESS1=12 Mabini St., San Isidro", "ADDRESS2=Malolos, Bulacan", "ADMISSION=2400001"}},
        {"OPD123A", "H2", {"SANTOS, ANA", "ACME CORP", "", ""},
         {"ACCTNO=C1", "COMPANY=ACME CORP", "HOSPITALNO=H2", "ROOM=", "ADDRESS1=4 Rizal St.", "ADDRESS2=",
          "ADMISSION=OPD123A"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.idNum);
        frmLedger &w = open();
        pick(w, c.idNum, c.hospNum);
        // For a personal account the company box shows the account number H1, although the report
        // below says "PERSONAL"; for a company both show its name.
        EXPECT_EQ(QStringList({w.txtName->text(), w.txtCompany->text(), w.txtRoom->text(), w.txtRoomRate->text()}),
                  c.details);
        QStringList lines;
        captureReport(lines);
        w.cmdView->click();
        frame().windows.verify();
        // This asks for more than a hidden window: the ledger form has to be unloaded by the time
        // the report has closed.
        EXPECT_FALSE(ui::isLoaded<frmLedger>());
        // Each wanted line only has to occur somewhere, so a case may list just the values it
        // cares about.
        for (const QString &line : c.wanted)
            EXPECT_TRUE(lines.contains(line)) << line.toStdString() << "\n" << lines.join('\n').toStdString();
    }
}

// With payments included, the statement gets its seventeen values in order and each sub-report
// the trimmed admission number; the ledger window is still open when the preview closes. An
// admission number typed with blanks goes as it is to the header, which then finds no account.
TEST_F(DbLedgerWindow, TheStatementOfAccountPreviewsOverTheWindow)
{
    struct Case
    {
        const char *idNum, *hospNum;
        bool padded;
        QStringList values;
    };
    // P2 and P6 carry the account: H1 for a personal one, "ACME CORP" for a company. In the padded
    // case the patient's values are empty, and what remains is the typed number, the hospital's
    // address, the user's name and the department.
    const Case cases[] = {
        {"2400001", "H1", false,
         {"2400001", "H1", "Main Street", "DELA CRUZ, JUAN REYES", "12 Mabini St., San Isidro Malolos, Bulacan", "H1", "H1",
          "2/10/2024 2:30:00 PM", "", "W201", "1500.00", "02:30 PM", "", "Tess Tester", "", "", "XR"}},
        {"OPD123A", "H2", false,
         {"OPD123A", "ACME CORP", "Main Street", "SANTOS, ANA", "4 Rizal St.", "ACME CORP", "H2", "", "", "", "", "", "",
          "Tess Tester", "", "", "XR"}},
        {"2400001", "H1", true,
         {" 2400001 ", "", "Main Street", "", "", "", "", "", "", "", "", "", "", "Tess Tester", "", "", "XR"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.idNum + std::string(c.padded ? " padded" : ""));
        frmLedger &w = open();
        pick(w, c.idNum, c.hospNum);
        // The blanks are added after the pick, because a pick fills the box itself and would
        // overwrite them.
        if (c.padded)
            w.txtIDNum->setText(QStringLiteral(" ") + c.idNum + QStringLiteral(" "));
        // This box makes View produce the statement of account instead of the department ledger.
        w.chkPayment->setChecked(true);
        QStringList lines;
        captureReport(lines);
        w.cmdView->click();
        frame().windows.verify();
        EXPECT_TRUE(w.isVisible());
        QStringList wanted{"Patient Ledger"};
        // Every case has to hold seventeen values, since the loop reads c.values[0] to
        // c.values[16]. P-numbers start at 1, so values[0] is compared as "P1=".
        for (int i = 0; i < 17; ++i)
            wanted << QStringLiteral("P%1=%2").arg(i + 1).arg(c.values[i]);
        // c.idNum is the number without blanks, so the padded case passes only if the sub-reports
        // get "[2400001]" while P1 still reads " 2400001 ".
        wanted << QStringLiteral("HospitalBill=[%1]").arg(c.idNum) << QStringLiteral("MedicalFee=[%1]").arg(c.idNum);
        EXPECT_EQ(lines.join('\n').toStdString(), wanted.join('\n').toStdString());
        w.cmdClose->click();
    }
}

// A failing ledger procedure (after its first row) or a missing template is told, the earlier
// rows of the user stay, nothing is shown and the window keeps what it held.
TEST_F(DbLedgerWindow, AFailureIsToldAndTheWindowKeepsItsPatient)
{
    insert("radiology.tbRptLedger", {{"UserID", "E1"}, {"Description", "EARLIER RUN"}});
    // The first charge of 450 stays under the limit of 500 set below, and the second takes the
    // balance past it. The procedure therefore fails after it has already written a row.
    insert("billing.tbPatientCharges", {{"IDNum", "2400001"}, {"RevenueID", "XR"}, {"ItemID", "XR001"},
                                        {"Amount", pesos(450)}, {"DateCharge", QDateTime(QDate(2024, 2, 11), QTime(9, 0))}});
    insert("billing.tbPatientCharges", {{"IDNum", "2400001"}, {"RevenueID", "XR"}, {"ItemID", "XR002"},
                                        {"Amount", pesos(650)}, {"DateCharge", QDateTime(QDate(2024, 2, 12), QTime(9, 0))}});
    refuseWrites(database(), "radiology", "tbRptLedger", "INSERT", "NEW.balance > 500");
    frmLedger &w = open();
    pick(w, "2400001", "H1");
    frame().messages.expect("refused");
    w.cmdView->click();
    EXPECT_EQ(frame().messages.shown().back().icon(), ui::Critical);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.txtName->text(), "DELA CRUZ, JUAN REYES");
    // A single "EARLIER RUN" row proves two things: the row already written for the 450 charge was
    // taken back, and the user's earlier row was not lost.
    const db::Recordset kept = db().query("SELECT Description FROM radiology.tbRptLedger WHERE UserID = 'E1'");
    ASSERT_EQ(kept.count(), 1);
    EXPECT_EQ(kept.text(0, "Description"), "EARLIER RUN");

    QFile::remove(folder.folder.filePath("reports/RadioLedger.rpt"));
    // The refusal on the ledger table is still in force. Without charges nothing exceeds its
    // limit, so View gets as far as the missing template.
    db().execute("DELETE FROM billing.tbPatientCharges");
    frame().messages.expect("RadioLedger.rpt does not exists. Please inform Technical Support.");
    w.cmdView->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.txtIDNum->text(), "2400001");
    w.cmdClose->click();
}

// Without unified sections no option shows; with them the user's first eleven departments do,
// the current one chosen, and a choice switches the program's department for good.
TEST_F(DbLedgerWindow, TheDepartmentOptionsSwitchTheProgramsDepartment)
{
    // With XR from the set-up this makes twelve departments for eleven options. The number is
    // padded to two digits, giving D02 to D12, and D12 is the one left without an option.
    for (int i = 2; i <= 12; ++i)
        rows::addDepartment(db(), {.gtype = i, .revenueId = QStringLiteral("D%1").arg(i, 2, 10, QLatin1Char('0')),
                                   .form = "XRAY", .sectionName = QStringLiteral("SECTION %1").arg(i)});
    frmLedger &w = open();
    // The options are numbered from 1, so index 0 is not touched.
    for (int i = 1; i <= 11; ++i)
        EXPECT_FALSE(w.optDepartment[size_t(i)]->isVisibleTo(&w));
    w.cmdClose->click();

    // The flag is set before the window is opened again, and the options then follow it.
    core::state().setup.SetupUnifiedSections = true;
    open();
    EXPECT_TRUE(w.optDepartment[1]->isChecked());
    EXPECT_EQ(w.optDepartment[1]->text(), "XR");
    EXPECT_EQ(w.optDepartment[11]->text(), "D11");
    EXPECT_TRUE(w.optDepartment[11]->isVisibleTo(&w));
    // Cleared first, so that finding it true after the click proves that the choice set it.
    core::state().setup.SetupJustLoaded = false;
    w.optDepartment[3]->click();
    EXPECT_EQ(core::state().department.CurrentRevenueID, "D03");
    EXPECT_TRUE(core::state().setup.SetupJustLoaded);
    w.cmdClose->click();
    // Checked again after closing: the chosen department has to outlast the window, and its
    // section name has to have changed with it.
    EXPECT_EQ(core::state().department.CurrentRevenueID, "D03");
    EXPECT_EQ(core::state().department.CurrentSectionName, "SECTION 3");
}

} // namespace
