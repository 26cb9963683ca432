/*
 * Seeds the database and the shared session state with one visit, its charge slip and a user
 * allowed to cancel, so that each test starts from the same pending requests. The constructor
 * writes its rows through small insert helpers, which derived test classes can call again for rows
 * of their own. load() then opens the cancellation window on request R1, while grid(), logText()
 * and checked() turn what the window and the log-in row hold into values that are easy to compare.
 */
#pragma once
#include "billing/frmCancellation.h"

#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"
#include "support/RowsInPlace.h"

#include <QRadioButton>

// CT is cancelled per charge slip, X-ray per item. DELA CRUZ's visit 24001OP has CT slip S1 of
// three lines: the contrast exam CT002 (its two standard supplies set up), the reader's fee of
// D1 and gauze from the supply room; its X-ray request R4 is slip S2. User E1 holds rights 15
// (the command) and 29 (cancelling).
class DbCancellationWindow : public DbSessionTest
{
protected:
    DbCancellationWindow()
    {
        rows::addDepartment(db(), {.gtype = 1, .revenueId = "XR", .form = "XRAY", .sectionName = "X-RAY"});
        rows::addDepartment(db(), {.gtype = 2, .revenueId = "CT", .form = "CTSCAN", .sectionName = "CT-SCAN"});
        core::State &s = core::state();
        s.department.CurrentRevenueID = "CT";
        s.department.CurrentDepartmentGtype = "2";
        // True cancels by whole charge slip; tests of per-item cancelling set it to false before
        // they load the window.
        s.setup.SetupCancelRequestBy = true;
        s.session.CurrentUser.employeecode = "E1";
        s.session.UserEmployeeCode = "E1";
        // The slip and its requests reach the window through this shared state, so a test that
        // changes them does so before load(). Several requests are joined by bars, as in R1|R2|R3.
        s.handover.CancelRefNum = "S1";
        s.handover.CancelRequestNums = "R1";
        rights("|15|29");
        insert("radiology.tbRadiology_UserLogin", {{"EmployeeID", "E1"}, {"Remarks", ""}});
        rows::addPatient(db(), {.hospNum = "H1", .lastName = "DELA CRUZ", .firstName = "JUAN", .middleName = "REYES",
                                .birthDate = QDate(1980, 5, 20),
                                .more = {{"Sex", "M"}, {"CivilStatus", "2"}, {"HouseStreet", "12 Rizal St."},
                                         {"Barangay", "Poblacion"}, {"Town", "Naga"}, {"Province", "Camarines Sur"}}});
        rows::addOutPatient(db(), {.idNum = "24001OP", .hospNum = "H1"});
        line("radiology.tbCTRequest", "R1", "CT002", "S1", "0", "WHOLE ABDOMEN CT WITH CONTRAST");
        line("radiology.tbCTRequest", "R2", "D1", "S1", "0", QVariant());
        line("radiology.tbCTRequest", "R3", "40001", "S1", "1", QVariant());
        line("radiology.tbXRRequest", "R4", "XR001", "S2", "0", "CHEST PA");
        // Slip S1 gets two rows here, not three: the gauze of R3 is charged on its stock card
        // below. Cancelling the whole slip therefore reverses 2 patient charges.
        charge("CT", "CT002", "S1", 1, 12000);
        charge("MD", "D1", "S1", 1, 1500);
        charge("XR", "XR001", "S2", 1, 450);
        insert("inventory.tbInvMaster", {{"ItemID", "40001"}, {"ItemName", "SURGICAL GAUZE 4X4"}});
        // Stock issued is a positive quantity and a return a negative one, so these 2 pieces sum
        // to 0 once R3 is cancelled.
        insert("inventory.tbInvStockCard", {{"HospNum", "H1"}, {"IDNum", "24001OP"}, {"ItemID", "40001"}, {"RefNum", "S1"},
                                            {"Quantity", 2}, {"Amount", pesos(28)}, {"LocationID", "21"},
                                            {"InventoryType", "CS"}, {"PatientType", "O"}});
        supply("CT", "CT002", "10003", "IOPAMIDOL 370", 1);
        supply("CT", "CT002", "10001", "SYRINGE 10CC", 2);
        supply("XR", "XR001", "40002", "FILM 14X17", 1);
        db().setRecordCalls(true);
    }
    // This body runs before the base destructor, so the windows are dropped while the base fixture
    // still exists.
    ~DbCancellationWindow() override { ui::windows().clear(); }

    // Deletes E1's row before inserting the new list, so a call after the constructor's own leaves
    // one row and not two.
    void rights(const QString &list)
    {
        putInPlace(db(), "DELETE FROM radiology.tbRadioUserRights WHERE EmployeeID = 'E1'");
        insert("radiology.tbRadioUserRights", {{"EmployeeID", "E1"}, {"EmployeeRights", list}, {"RadioSectionID", "|01"}});
    }
    void line(const QString &table, const char *request, const char *item, const char *slip, const char *supply,
              const QVariant &description)
    {
        rows::addRequestLine(db(), {.table = table, .requestNum = request, .hospNum = "H1", .idNum = "24001OP",
                                    .itemId = item, .status = "X", .transDate = QDateTime(QDate(2024, 3, 9), QTime(9, 0)),
                                    .more = {{"RefNum", slip}, {"issupply", supply}, {"Description", description},
                                             {"RoomID", ""}}});
    }
    void charge(const char *revenue, const char *item, const char *slip, int quantity, double amount)
    {
        insert("billing.tbPatientCharges", {{"IDNum", "24001OP"}, {"HospNum", "H1"}, {"RevenueID", revenue},
                                            {"ItemID", item}, {"Quantity", quantity}, {"Amount", pesos(amount)},
                                            {"RefNum", slip}, {"DateCharge", QDateTime(QDate(2024, 3, 9), QTime(9, 0))}});
    }
    void supply(const char *department, const char *exam, const char *item, const char *name, double quantity)
    {
        insert("radiology.tbExamSupplies", {{"DepartmentID", department}, {"ExamCode", exam}, {"RevenueID", "SP"},
                                            {"ItemID", item}, {"Itemdesc", name}, {"Quantity", quantity},
                                            {"Location", "20"}, {"InventoryCode", "CS"}});
    }
    // The account billed on `date` (a NULL date when invalid), or kept open to late charges.
    void billed(const QVariant &date, bool openLate)
    {
        // Each call adds a balance row, so a test that loops over cases deletes the earlier one
        // first.
        insert("patient_data.tbAccountBalance", {{"IDNum", "24001OP"}, {"HospNum", "H1"}, {"BillingDate", date}});
        db().execute("UPDATE patient_data.tbOutPatient SET OpenLateCharge = :open", {{":open", openLate ? 1 : 0}});
    }
    // Row 0 and column 0 are skipped and lastCol is included: with lastCol 2, a row holding A and
    // B becomes A|B.
    static QStringList grid(const FlexGrid &g, int lastCol)
    {
        QStringList rows;
        for (int r = 1; r < g.Rows(); ++r) {
            QStringList cells;
            for (int c = 1; c <= lastCol; ++c)
                cells << g.TextMatrix(r, c);
            rows << cells.join('|');
        }
        return rows;
    }
    // Runs Form_Load directly instead of showing the window modally, so the test keeps control and
    // can press the buttons itself.
    static frmCancellation &load()
    {
        auto &w = ui::form<frmCancellation>();
        w.RequestNum = "R1";
        w.Form_Load();
        return w;
    }
    QString logText() { return db().query("SELECT Remarks FROM radiology.tbRadiology_UserLogin").text(0, "Remarks"); }
    // Gives the index of the first checked option, or -1 when none is checked.
    static int checked(const std::vector<QRadioButton *> &options)
    {
        for (size_t i = 0; i < options.size(); ++i)
            if (options[i]->isChecked())
                return int(i);
        return -1;
    }
};

