/*
 * Checks what saving and printing a radiology request leave behind: charges, request lines, stock
 * postings, the slip counter, the audit record and the reports. Most tests open the window, type
 * the same three lines and press a button, then read the tables, the recorded procedure calls or
 * the report sink. One test skips the window and hands lines straight to receivable::save, to
 * compare the values of each statement. The slip counter is the thread through them all: it starts
 * at 41, so a first save is numbered C41X, and tests that loop over cases put it back before the
 * next one.
 */
#include "requests/receivable/ReceivableGridFixture.h"

#include "requests/receivable/ReceivableSave.h"
#include "core/AccountLookups.h"
#include "core/ChargeSlipNumbers.h"
#include "platform/components/DeptUser.h"
#include "platform/components/frmDeptUserLogin.h"
#include "platform/db/Connection.h"
#include "support/RefusedWrites.h"
#include "support/RowsInPlace.h"
#include "support/windows/RecordingReportSink.h"

#include <QPushButton>

using F = pricing::ChargeField;

namespace {

// The grid's X-ray department with its slip counter at 41 and the request counter at 900; the
// out-patient 24702OP and the admission 2470005 are both of H3 CRUZADO LINDA.
class DbReceivableSaving : public DbReceivableGrid
{
protected:
    DbReceivableSaving()
    {
        rows::addPatient(db(), {.hospNum = "H3", .lastName = "CRUZADO", .firstName = "LINDA"});
        rows::addAdmission(db(), {.idNum = "2470005", .hospNum = "H3"});
        // The number is built from the counter's value before it moves on: 41 gives C41X and
        // leaves 42.
        insert("radiology.tbXROpd", {{"CSlip", 41}});
        insert("radiology.tbRequestNumCounter", {{"RequestNum", 900}});
        // The gauze the lines give out, stocked at the supply room.
        insert("inventory.tbInvent", {{"LocationID", "21"}, {"ItemID", "40001"}});
        item.found = true;
    }

    // The header as the billed-patient list leaves it; an admission is not looked up again.
    frmReceivableEntry &openedFor(const QString &number)
    {
        // The last character decides: 24702OP ends in a letter and takes the full opening of the
        // base fixture, 2470005 ends in a digit and is treated as an admission.
        if (!receivable::endsInDigit(number)) {
            frmReceivableEntry &w = opened(number);
            lookUpGarcia(w);
            return w;
        }
        frmReceivableEntry &w = window();
        w.txtHospNo->setText("H3");
        w.txtOPDNo->setText(number);
        w.txtAdmNo->setText(number);
        w.txtRoomNo->setText("W202");
        // Form_Activate is not called on this path, so the room class is set by hand. It is A, the
        // class for which the fixture's exams have a rate.
        w.Form_Load();
        w.setRoomClassID("A");
        lookUpGarcia(w);
        return w;
    }
    // The doctor's "..." lists every doctor: the only one, GARCIA, is taken.
    static void lookUpGarcia(frmReceivableEntry &w)
    {
        // Needs D1 to stay the single doctor on file; with a second one the button would no longer
        // settle on GARCIA by itself.
        w.cmdDoctor_Click();
        ASSERT_EQ(w.txtDoctor->text(), "GARCIA, ANTONIO LIM");
    }
    // The chest PA, the radiologist's fee of 500.00 and three gauzes at 14.00.
    void typeLines()
    {
        // A single click, then Enter carries the cursor through the cells and on to the next row.
        // Row 1 is the exam, row 2 the fee (500, quantity 1, amount kept), row 3 the gauze (14 x 3
        // = 42.00), which makes 450 + 500 + 42 = 992.00. The cursor ends on row 4, where a test
        // can go on typing.
        line(1, "XR", "XR001");
        type("RD");
        type("D1");
        type("500");
        type("1");
        type("");
        type("SP");
        type("40001");
        type("14");
        type("3");
        type("");
    }
    int count(const char *table)
    {
        // A table name cannot be bound as a parameter, so it is put into the text; pass fixed
        // names.
        return int(db().query(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(QLatin1String(table))).integer(0, "n"));
    }
    qint64 slipCounter() { return db().query("SELECT CSlip FROM radiology.tbXROpd").integer(0, "CSlip"); }
    // The procedures the save called, in order, with their values.
    std::vector<std::pair<QString, QStringList>> saveCalls()
    {
        std::vector<std::pair<QString, QStringList>> calls;
        for (const auto &call : db().calls()) {
            // Keeps what follows the last dot, so the schema in front of a procedure's name does
            // not matter to the comparison.
            const QString name = call.name.section(QLatin1Char('.'), -1);
            static const QStringList saving{"spRadio_SaveInCharge", "spRadio_SaveOutCharge", "spRadio_DoctorCharge",
                                            "spRadio_SaveRequestOnly", "spRadio_CashUpdate",
                                            "sp_Kevo_UpdateReceivableOtherInfo"};
            // Calls outside the list, such as lookups made along the way, are left out; a new
            // saving procedure has to be added to the list before a test can see it.
            if (!saving.contains(name))
                continue;
            QStringList values;
            for (const QVariant &v : call.arguments)
                values << v.toString();
            calls.emplace_back(name, values);
        }
        return calls;
    }
    // Reads the first row without an ordering, so it suits tests that leave a single audit record.
    QString audit() { return db().query("SELECT Action FROM build_file.tbLogUserUpdate").text(0, "Action"); }
};

// A line of the grid as the save reads it.
receivable::Line gridLine(int row, const char *department, const char *code, const char *description,
                          const char *quantity, const char *amount, const char *location = "")
{
    receivable::Line l;
    l.row = row;
    l[F::Department] = department;
    l[F::Code] = code;
    l[F::Description] = description;
    l[F::Quantity] = quantity;
    l[F::Amount] = amount;
    l[F::Location] = location;
    // A location makes the line a stocked one: the inventory code is filled only when the location
    // is not empty, so exam and fee lines carry neither.
    l[F::InventoryCode] = *location ? "SUP-RAD" : "";
    l[F::Film1] = "2";
    return l;
}

} // namespace

// End to end: the exam an out-patient charge, the fee a doctor charge 'O', the supply a stock
// posting and a request without charge, one number, the receivable update and the audit record.
TEST_F(DbReceivableSaving, SaveWritesAnOutPatientsRequestAndCloses)
{
    frmReceivableEntry &w = openedFor("24702OP");
    // Shown on purpose: a window that was never shown is not visible anyway, and the check that it
    // closed would prove nothing.
    w.show();
    QTest::keyClicks(w.txtReason, "R/O PNEUMONIA");
    QTest::keyClicks(w.txtSurgical, "APPENDECTOMY 2019");
    typeLines();
    ASSERT_EQ(w.txtTotal->text(), "992.00");
    // Recording starts after the typing, so the calls looked at below come from the save.
    db().setRecordCalls(true);
    frame().messages.expect("Requests have been saved.");
    w.cmdSave->click();
    frame().messages.verify();

    EXPECT_FALSE(w.isVisible()) << "the window closed";
    EXPECT_EQ(slipCounter(), 42);
    QStringList names;
    for (const auto &[name, values] : saveCalls())
        names << name;
    EXPECT_EQ(names, (QStringList{"spRadio_SaveOutCharge", "spRadio_DoctorCharge", "spRadio_SaveRequestOnly",
                                  "sp_Kevo_UpdateReceivableOtherInfo"}));
    // The gauze gives no charge, hence two rows for three lines; ChargeID keeps them in the order
    // they were written.
    const db::Recordset charges =
        db().query("SELECT IDNum, RevenueID, ItemID, Amount, RefNum FROM billing.tbPatientCharges ORDER BY ChargeID");
    ASSERT_EQ(charges.count(), 2);
    EXPECT_EQ(charges.text(0, "ItemID"), "XR001");
    EXPECT_EQ(charges.money(0, "Amount"), Money::fromCents(45000));
    EXPECT_EQ(charges.text(0, "RefNum"), "C41X");
    EXPECT_EQ(charges.text(1, "RevenueID"), "RD");
    EXPECT_EQ(charges.money(1, "Amount"), Money::fromCents(50000));
    // Here it is the fee that has no row: the exam and the gauze are the two request lines.
    const db::Recordset lines = db().query(
        "SELECT ItemID, Description, ImagingReason, SurgicalReason FROM radiology.tbXRRequest ORDER BY RequestNum");
    ASSERT_EQ(lines.count(), 2);
    EXPECT_EQ(lines.text(0, "Description"), "CHEST PA");
    EXPECT_EQ(lines.text(0, "ImagingReason"), "R/O PNEUMONIA") << "the typed reason is kept on the exam line";
    EXPECT_EQ(lines.text(0, "SurgicalReason"), "APPENDECTOMY 2019");
    EXPECT_EQ(lines.text(1, "ItemID"), "40001");
    ASSERT_EQ(item.stockCards.size(), 1u);
    // The stock card carries the same slip number as the charges, in its fifth value.
    EXPECT_EQ(item.stockCards[0][4]->toString(), "C41X");
    EXPECT_EQ(db().query("SELECT IDNum FROM billing.tbReceivableUpdate").text(0, "IDNum"), "24702OP");
    EXPECT_EQ(audit(), "SAVE OPD REQUEST; HOSPNUM:H3; IDNUM:24702OP");
}

// Save/Print of an admission: in-patient charges, a doctor charge 'I', then the slip and the
// request form previewed under the new number.
TEST_F(DbReceivableSaving, SaveAndPrintOfAnAdmissionPrintsUnderTheNewNumber)
{
    // Stands ready before the button is pressed, so the reports land in its list and can be
    // compared as text.
    RecordingReportSink sink;
    frmReceivableEntry &w = openedFor("2470005");
    typeLines();
    core::state().setup.SetupOPDRequestForm = true;
    db().setRecordCalls(true);
    frame().messages.expect("Requests have been saved.");
    w.cmdPrint->click();
    frame().messages.verify();

    const auto calls = saveCalls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].first, "spRadio_SaveInCharge");
    EXPECT_EQ(calls[1].second.at(0), "I");
    EXPECT_EQ(db().query("SELECT IDNum FROM billing.tbPatientCharges").text(0, "IDNum"), "2470005");
    EXPECT_EQ(audit(), "SAVE/PRINT OPD REQUEST; HOSPNUM:H3; IDNUM:2470005");
    ASSERT_EQ(sink.calls.size(), 2);
    // Compares the start of the text alone: the report, the slip number, the stay and the
    // department. The parameters after them are left open.
    EXPECT_TRUE(sink.calls[0].startsWith("preview ChargeSlip_NewFormat.rpt CHARGESLIP [C41X|2470005|XR|"))
        << sink.calls[0].toStdString();
    EXPECT_TRUE(sink.calls[1].startsWith("preview RadioConsultationCharged.rpt REQUESTFORM [C41X|XR|"))
        << sink.calls[1].toStdString();
}

// Every refusal writes nothing and takes no number; the section numbers are cleared only once
// the save itself was reached.
TEST_F(DbReceivableSaving, RefusalsWriteNothing)
{
    struct Case
    {
        // One refusal: arrange spoils a window that is otherwise ready to save, and the other
        // members say what must be seen afterwards. slipsCleared separates refusals met before the
        // save proper from those met inside it, and gridEnabled is false just for the missing
        // reason.
        const char *name;
        std::function<void(frmReceivableEntry &)> arrange;
        QString message, title;
        const char *focus;        // "reason", "doctor", "quantity" or ""
        bool slipsCleared;
        bool gridEnabled = true;
    };
    const QString noDoctor = "Pls verify the doctor code.";
    const Case cases[] = {
        {"no reason", [](frmReceivableEntry &) { core::state().setup.SetupImagingReason = true; },
         "No chief complaint or purpose of request is indicated.", "MESSAGE", "reason", false, false},
        {"doctor not on file", [](frmReceivableEntry &w) { w.txtDoctorID->setText("D9"); }, noDoctor, "Message",
         "doctor", false},
        {"no doctor code", [](frmReceivableEntry &w) { w.txtDoctorID->clear(); }, noDoctor, "Message", "doctor", false},
        {"administrator refused",
         [](frmReceivableEntry &) {
             // The login window is answered with Cancel as soon as it shows;
             // frame().windows.verify() in the loop checks that it did come up.
             core::state().setup.SetupLoginID = true;
             components::globals().DeptUser = std::make_unique<components::DeptUser>();
             frame().windows.onShow<frmDeptUserLogin>([](frmDeptUserLogin &d) { d.cmdCancel->click(); });
         },
         "Access denied!", "", "", false},
        {"no coded line",
         [](frmReceivableEntry &w) {
             // Starts at row 1 because row 0 is the heading. The lines keep their other cells, so
             // it is the missing code that makes them count as no entries.
             for (int row = 1; row < w.grdTable->Rows(); ++row)
                 w.grdTable->setTextMatrix(row, 2, "");
         },
         "There are no entries to be saved.", "", "", true},
        {"a fee never typed",
         [](frmReceivableEntry &w) {
             // Row 2 is the fee line from typeLines(). The refusal is expected to put the cursor
             // on column 5 of that same row, which the loop checks under "quantity".
             w.grdTable->setTextMatrix(2, 4, "");
             w.grdTable->setTextMatrix(2, 6, "0.00");
         },
         "Please indicate the quantity for the exam 'PROF. FEE: DR. GARCIA, ANTONIO'.", "Outpatient Charges",
         "quantity", true},
        // The fluoroscopy lets its Amount be typed (Can Edit "Y"): a typed amount is bounded as a
        // typed price is; left without Enter (which refuses it at once), the save refuses it.
        {"a typed amount past the largest price or fee",
         [this](frmReceivableEntry &w) {
             // Goes on at row 4, where typeLines() left the cursor. After the quantity the Amount
             // editor is open, and the figure stays in it without Enter, so the save meets text
             // not yet taken into the grid.
             type("XR");
             type("XR950");
             ASSERT_EQ(cell(4, F::CanEdit), "Y");
             type("1");
             w.txtEntry->selectAll();
             QTest::keyClicks(w.txtEntry, "99999999999");
         },
         "Line 4, Amount: 99999999999 is more than the largest price or fee, 1000000.00.", "", "", false},
        {"a line that stocks nothing",
         [](frmReceivableEntry &w) { w.grdTable->setTextMatrix(3, 20, ""); },
         "GAUZE cannot be saved: it is neither an exam of the department, a doctor's fee nor a stocked item.", "", "",
         true},
        {"no charge-slip counter", [this](frmReceivableEntry &) { db().execute("DELETE FROM radiology.tbXROpd"); },
         "No charge-slip number can be taken for XR. Please contact IT Department.", "", "", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the window of the previous case, so openedFor starts from a new one with an empty
        // grid.
        ui::windows().clear();
        frmReceivableEntry &w = openedFor("24702OP");
        typeLines();
        core::state().setup.SetupUnifiedSections = true;
        // A marker: if C9S is still there after the refusal, the save was not reached; if it is
        // gone, the section numbers were cleared.
        core::state().handover.CTSlipNum = "C9S";
        c.arrange(w);
        frame().messages.expect(c.message);
        w.cmdSave->click();
        frame().messages.verify();
        frame().windows.verify();
        EXPECT_FALSE(w.WindowSaved());
        EXPECT_EQ(w.grdTable->isEnabled(), c.gridEnabled);
        // The case without a counter has deleted the row, so there is no value to compare.
        if (count("radiology.tbXROpd") > 0) {
            EXPECT_EQ(slipCounter(), 41);
        }
        EXPECT_EQ(count("radiology.tbXRRequest"), 0);
        EXPECT_EQ(count("billing.tbPatientCharges"), 0);
        EXPECT_EQ(count("billing.tbReceivableUpdate"), 0);
        EXPECT_EQ(count("build_file.tbLogUserUpdate"), 0);
        EXPECT_EQ(core::state().handover.CTSlipNum.isEmpty(), c.slipsCleared);
        const QString focus = QLatin1String(c.focus);
        if (focus == "reason") {
            // focusWidget() gives the child that last asked for the focus, even in a window that
            // is not active, so the window need not be shown here.
            EXPECT_EQ(w.focusWidget(), w.txtReason);
        } else if (focus == "doctor") {
            EXPECT_EQ(w.focusWidget(), w.txtDoctorID);
        } else if (focus == "quantity") {
            EXPECT_EQ(std::pair(w.grdTable->Row(), w.grdTable->Col()), std::pair(2, 5));
        }
        // Settings switched on by one case, such as the required reason or the login, must not
        // reach the next. Deleting and inserting the counter also brings it back after the case
        // that removed it.
        core::state().setup = {};
        db().execute("DELETE FROM radiology.tbXROpd");
        insert("radiology.tbXROpd", {{"CSlip", 41}});
    }
}

// The statements of each kind of line, their values in order, by the stay's number and the O.R.
// number; the audit record names the command.
TEST_F(DbReceivableSaving, StatementsFollowTheStayAndTheORNumber)
{
    struct Case
    {
        // opdNo and orNo are the inputs; names, reference and doctorKind are the procedures,
        // number and stay letter expected from them.
        const char *name;
        const char *opdNo, *orNo;
        QStringList names;
        const char *reference;
        const char *doctorKind;   // "" when no doctor charge
    };
    const QStringList outCharge{"spRadio_SaveOutCharge", "spRadio_DoctorCharge", "spRadio_SaveRequestOnly",
                                "sp_Kevo_UpdateReceivableOtherInfo"};
    const QStringList inCharge{"spRadio_SaveInCharge", "spRadio_DoctorCharge", "spRadio_SaveRequestOnly",
                               "sp_Kevo_UpdateReceivableOtherInfo"};
    // An O.R. save needs capital OR at the very start: OR123 replaces the slip number, while or123
    // and " OR123" are saved as ordinary requests under C41X.
    const Case cases[] = {
        {"out-patient", "24702OP", "", outCharge, "C41X", "O"},
        {"admission", "2470005", "", inCharge, "C41X", "I"},
        // The exam goes by the number as typed, the doctor's fee by the trimmed one.
        {"admission with a blank after", "2470005 ", "", outCharge, "C41X", "I"},
        {"O.R. save",
         "24702OP",
         "OR123",
         {"spRadio_CashUpdate", "spRadio_SaveOutCharge", "spRadio_SaveRequestOnly", "sp_Kevo_UpdateReceivableOtherInfo"},
         "OR123",
         ""},
        {"lower-case O.R.", "24702OP", "or123", outCharge, "C41X", "O"},
        {"O.R. after a blank", "24702OP", " OR123", outCharge, "C41X", "O"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        receivable::RequestValues r;
        // The two numbers differ on purpose in the admission cases, so the checks can tell which
        // statement takes which. The blank in "H3 " shows where a value is trimmed and where it
        // goes through as typed.
        r.opdNo = c.opdNo;
        r.admNo = "24702OP";
        r.hospNo = "H3 ";
        r.doctorID = "D1";
        r.doctor = "GARCIA, ANTONIO LIM";
        r.roomNo = "OPD";
        r.orNo = c.orNo;
        r.media = "IOHEXOL";
        r.reason = "FELL, PATIENT'S WRIST";
        r.brief = "NONE";
        // No ward request, the clinical texts, the reason and the history, as the other windows send them.
        const QStringList clinical{"", "IOHEXOL", "", "", "", "", "", "", "FELL, PATIENT`S WRIST", "NONE"};
        const bool orSave = receivable::isORSave(r.orNo);
        const std::vector<receivable::Line> lines = {
            gridLine(1, "XR", "XR001", "CHEST PA", "1", orSave ? "0.00" : "450"),
            gridLine(2, "RD", "D1", "PROF. FEE: DR. GARCIA, ANTONIO", "1", orSave ? "" : "500"),
            gridLine(3, "SP", "40001", "GAUZE", "3", "42", "21"),
            gridLine(4, "", "", "A NOTE", "", ""),
        };
        // check() returns something that tests true when it refuses, so false means the lines may
        // be saved.
        ASSERT_FALSE(receivable::check(r, lines)) << "the checks pass";
        std::vector<std::pair<QString, int>> supplies;
        db().clearCalls();
        db().setRecordCalls(true);
        // The item lives as long as the fixture, so the postings of the previous case are still in
        // it.
        item.stockCards.clear();
        const receivable::Saved saved =
            receivable::save(db(), r, lines, {"A9", "E1"}, inpatient::AuditAction::SaveAndPrint,
                             [&](const QString &number, const QString &code, int row) {
                                 EXPECT_EQ(number, c.reference);
                                 supplies.emplace_back(code, row);
                             });
        EXPECT_EQ(saved.reference, c.reference);
        const auto calls = saveCalls();
        QStringList names;
        for (const auto &[name, values] : calls)
            names << name;
        EXPECT_EQ(names, c.names);
        for (const auto &[name, values] : calls) {
            if (name == "spRadio_SaveOutCharge") {
                ASSERT_EQ(values.size(), 31);
                // The hospital number keeps its blank here, while the in-patient statement below
                // sends H3 trimmed. The amount is written out in full: 450 becomes 450.00.
                EXPECT_EQ(values.mid(0, 10), (QStringList{"2", c.opdNo, "XR001", "1", orSave ? "0.00" : "450.00",
                                                          "H3 ", "D1", "A9", c.reference, "OPD"}));
                EXPECT_EQ(values[10], "2") << "the first film count on X-ray";
                EXPECT_EQ(values.mid(17, 4), (QStringList{"", "GARCIA, ANTONIO LIM", "0", "XR"}));
                // The ten clinical values close the list: places 21 to 30 of 31 here, and 23 to 32
                // of 33 for an admission, which has two more values in front of them.
                EXPECT_EQ(values.mid(21), clinical);
            } else if (name == "spRadio_SaveInCharge") {
                ASSERT_EQ(values.size(), 33);
                EXPECT_EQ(values.mid(0, 11), (QStringList{"2", "2470005", "XR001", "CHEST PA", "1", "450.00", "H3", "D1",
                                                          "OPD", "A9", "C41X"}));
                EXPECT_EQ(values.mid(18, 5), (QStringList{"", "GARCIA, ANTONIO LIM", "", "0", "XR"}));
                EXPECT_EQ(values.mid(23), clinical);
            } else if (name == "spRadio_DoctorCharge") {
                EXPECT_EQ(values, (QStringList{c.doctorKind, c.reference, c.opdNo, "D1", "500.00", "A9", "RD"}));
            } else if (name == "spRadio_SaveRequestOnly") {
                ASSERT_EQ(values.size(), 20);
                // The stay sent here is admNo, so it reads 24702OP even when opdNo is the
                // admission.
                EXPECT_EQ(values.mid(0, 11), (QStringList{"XR", "H3 ", "24702OP", "40001", "D1", "3", "42.00", "OPD",
                                                          c.reference, "SP", "E1"}));
                EXPECT_EQ(values[11], "IOHEXOL");
                EXPECT_EQ(values.mid(18), (QStringList{"0", "Routine"}));
            } else if (name == "spRadio_CashUpdate") {
                EXPECT_EQ(values, (QStringList{"OR123", "XR001", "XR"}));
            } else if (name == "sp_Kevo_UpdateReceivableOtherInfo") {
                EXPECT_EQ(values, (QStringList{QString::fromLatin1(c.opdNo).trimmed(), "0"}));
            }
        }
        ASSERT_EQ(item.stockCards.size(), 1u);
        EXPECT_EQ(item.stockCards[0][1]->toString(), "24702OP") << "the hidden copy of the number";
        EXPECT_EQ(supplies, (std::vector<std::pair<QString, int>>{{"XR001", 1}, {"D1", 2}, {"40001", 3}}));
        EXPECT_EQ(db().query("SELECT Action FROM build_file.tbLogUserUpdate ORDER BY 1 DESC").text(0, "Action"),
                  QStringLiteral("SAVE/PRINT OPD REQUEST; HOSPNUM:H3 ; IDNUM:") + c.opdNo);
        db().execute("DELETE FROM build_file.tbLogUserUpdate");
        // The counter goes back to 41, so the next ordinary case is again numbered C41X.
        db().execute("DELETE FROM radiology.tbXROpd");
        insert("radiology.tbXROpd", {{"CSlip", 41}});
    }
}

// A statement the database refuses: the error, nothing written, the counter where it was, the
// window open with its lines.
TEST_F(DbReceivableSaving, AFailedSaveLeavesNothingAndKeepsTheWindow)
{
    frmReceivableEntry &w = openedFor("24702OP");
    w.show();
    typeLines();
    // The receivable update comes after the charges and the request in the order of the save, so
    // refusing it shows that writes already made are undone as well.
    refuseWrites(database(), "billing", "tbReceivableUpdate", "INSERT");
    frame().messages.expect("refused");
    w.cmdSave->click();
    frame().messages.verify();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(cell(1, F::Code), "XR001");
    EXPECT_EQ(cell(3, F::Code), "40001");
    // The number taken for the failed save is given back, so the next save can use 41 again.
    EXPECT_EQ(slipCounter(), 41);
    EXPECT_EQ(count("radiology.tbXRRequest"), 0);
    EXPECT_EQ(count("billing.tbPatientCharges"), 0);
    EXPECT_EQ(count("build_file.tbLogUserUpdate"), 0);
}

// Save/Print under unified sections prints per section slip in the table's order, each in its
// department; an O.R. save prints once under its O.R. number.
TEST_F(DbReceivableSaving, PrintingFollowsTheSectionSlips)
{
    core::HandOver &h = core::state().handover;
    // The same slip goes to a different department by site: C3W belongs to WC at MNL, O1 at KELDOS
    // and PG at PYV. A section without a number gives no entry, so the last row expects an empty
    // list.
    const struct
    {
        const char *site;
        QString xr, mammo, obul;
        std::vector<std::pair<QString, QString>> slips;
    } tables[] = {
        {"MNL", "C1X", "C2M", "C3W", {{"XR", "C1X"}, {"MM", "C2M"}, {"WC", "C3W"}}},
        {"KELDOS", "", "C2M", "C3W", {{"MG", "C2M"}, {"O1", "C3W"}}},
        {"PYV", "", "", "C3W", {{"PG", "C3W"}}},
        {"MNL", "", "", "", {}},
    };
    for (const auto &t : tables) {
        SCOPED_TRACE(t.site);
        h.XRSlipNum = t.xr;
        h.MammoSlipNum = t.mammo;
        h.OBULSlipNum = t.obul;
        EXPECT_EQ(receivable::sectionSlips(t.site), t.slips);
    }
    // Clears what the table above put into the shared state before the window tests start.
    StoredProcs::ClearSectionSlipNumbers();

    const struct
    {
        const char *name;
        bool unified;
        const char *orNo;
        QStringList numbers;
    } prints[] = {
        {"one department", false, "", {"C41X"}},
        {"unified: the X-ray slip", true, "", {"C41X"}},
        {"unified, O.R. save", true, "OR123", {"OR123"}},
    };
    for (const auto &p : prints) {
        SCOPED_TRACE(p.name);
        ui::windows().clear();
        StoredProcs::ClearSectionSlipNumbers();
        // A chest PA already charged to the patient can bring a warning when it is typed again,
        // and the loop types it each time.
        db().execute("DELETE FROM billing.tbPatientCharges");
        db().execute("DELETE FROM radiology.tbXROpd");
        insert("radiology.tbXROpd", {{"CSlip", 41}});
        RecordingReportSink sink;
        // The department's own setup row says whether it works with unified sections: the
        // printing loads it again for each section.
        putInPlace(db(), "UPDATE radiology.tbRadioSetup SET UnifiedSections = :on", {{":on", p.unified ? "1" : "0"}});
        frmReceivableEntry &w = openedFor("24702OP");
        typeLines();
        // The setting is also put into the loaded state, after the opening, to agree with the row
        // updated above.
        core::state().setup.SetupUnifiedSections = p.unified;
        w.txtORNo->setText(p.orNo);
        frame().messages.expect("Requests have been saved.");
        w.cmdPrint->click();
        frame().messages.verify();
        QStringList numbers;
        for (const QString &call : sink.calls)
            if (call.contains("ChargeSlip_NewFormat.rpt"))
                numbers << call.section(QLatin1Char('['), 1).section(QLatin1Char('|'), 0, 0);
        EXPECT_EQ(numbers, p.numbers);
        // Printing by section changes the current department on the way, so it has to be put back
        // at the end.
        EXPECT_EQ(core::state().department.CurrentRevenueID, "XR");
        // Works in both directions: the number must be gone after unified printing and still be
        // there after a save for one department.
        EXPECT_EQ(core::state().handover.XRSlipNum.isEmpty(), p.unified) << "cleared after the printing";
        core::state().setup = {};
    }
}

// The cost-center slip's values by name, the company written back into Account; the
// consultation form only at KELDOS.
TEST_F(DbReceivableSaving, TheCostCenterSlipAndTheConsultationForm)
{
    rows::addEmployee(db(), {.code = "N1", .lastName = "REYES", .firstName = "ANA"});
    // Without a middle name the blank that would precede it stays, which is why the expected name
    // below is "REYES, ANA " with a blank at the end.
    db().execute("UPDATE password.tbPasswordMain SET MiddleName = NULL WHERE EmployeeID = 'N1'");
    const QString account = StoredProcs::GetAccountDisplay("24702OP");
    // A blank account would make the comparisons below pass without showing anything.
    ASSERT_FALSE(account.trimmed().isEmpty());
    const struct
    {
        const char *nurse, *nurseName;
        const char *number;
        QString company;
    } cases[] = {
        {"", "", "24799OP", "H3"},           // no account on file: the hospital number
        {"N1", "REYES, ANA ", "24702OP", account},
        {"N9", "N9", "24702OP", account},     // not found: the code as it was
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nurse);
        ui::windows().clear();
        RecordingReportSink sink;
        frmReceivableEntry &w = openedFor(c.number);
        w.setRequestingNurse(c.nurse);
        // Put in so that the check on Account() can see it replaced by the company that was
        // printed.
        w.setAccount("LISTED ACCOUNT");
        // Called directly, without a save, so the slip number is simply the one passed in.
        w.PrintChargeSlip("C41X");
        ASSERT_EQ(sink.calls, QStringList{"byName ChargeSlip.rpt Charge Slip C41X"});
        std::map<QString, QString> named;
        for (const auto &[key, value] : sink.named)
            named[key] = value.toString();
        EXPECT_EQ(named["TITLE"], "XRAY COST CENTER SLIP");
        EXPECT_EQ(named["COMPANY"], c.company);
        EXPECT_EQ(w.Account(), c.company);
        EXPECT_EQ(named["REQUESTINGNURSE"], c.nurseName);
        EXPECT_EQ(named["REMARKSTITLE"], "");
        EXPECT_EQ(named["COSTCENTERNUM"], "C41X");
        EXPECT_EQ(named["ADMNO"], c.number);
        EXPECT_EQ(named["HOSPNUM"], "H3");
        // Uses count() because looking the name up with [] would add it to the map.
        EXPECT_EQ(named.count("@REFNUM"), 0u);
    }

    const struct
    {
        const char *site;
        bool form;
        QStringList calls;
    } forms[] = {
        {"KELDOS", true,
         {"byName ChargeSlip.rpt Charge Slip C41X", "open RadioConsultation_Version2.rpt RADIOLOGY [C41X|XR|||||H3]",
          "show Radiology Request Form preview"}},
        {"KELDOS", false, {"byName ChargeSlip.rpt Charge Slip C41X"}},
        {"MNL", true, {}},
    };
    for (const auto &f : forms) {
        SCOPED_TRACE(std::string(f.site) + (f.form ? " form" : ""));
        ui::windows().clear();
        RecordingReportSink sink;
        core::State &s = core::state();
        // The name and hospital details are emptied to match the blank parameters between XR and
        // H3 in the expected text. This also wipes the fixture's site code, so each case sets its
        // own after the window is open.
        s.hospital = {};
        s.session.CurrentUser.employeename.clear();
        frmReceivableEntry &w = openedFor("24702OP");
        s.hospital.SiteCode = f.site;
        s.setup.SetupOPDRequestForm = f.form;
        w.PrintConsultationForm("C41X");
        // The whole list is compared, so an extra report fails too: at MNL nothing may be printed,
        // and at KELDOS without the setting just the cost-center slip.
        EXPECT_EQ(sink.calls, f.calls);
    }
}
