/*
 * Checks the list of emergency-room admissions against a seeded database whose clock is fixed. The
 * fixture writes visits, admissions, requests and one charge, selects the XR section and only then
 * starts recording database calls. Each test hands a lambda to open(), which shows the window
 * modally. The lambda reads the recorded arguments to see what the search sent and the tree to see
 * what came back, then closes the window, so a wrong query can be told from a wrong display.
 */
#include "lookups/frmAdmittedER.h"
#include "support/Rows.h"
#include "support/SessionDatabase.h"
#include "support/TestFrame.h"

#include "core/State.h"
#include "support/RowsInPlace.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// On the server's 3 March 2025: BAUTISTA came through the emergency room (E1) at 08:00 and was
// admitted (A1) at 10:00, her X-ray charged 1234.5; NAVARRO's ultrasound under E2 has no charge;
// DIAZ's X-ray under E3 was yesterday; CRUZ (E4) was never admitted.
class DbAdmittedER : public DbSessionTest
{
protected:
    DbAdmittedER()
    {
        // With the server's clock fixed, the window's opening dates and its one-day range can be
        // compared with constants.
        db().setFixedNow(QDateTime(QDate(2025, 3, 3), QTime(15, 0)));
        rows::addDepartment(db(), {.gtype = 1, .revenueId = "XR", .form = "XRAY", .sectionName = "X-RAY"});
        rows::addDepartment(db(), {.gtype = 3, .revenueId = "US", .form = "ULTRA", .sectionName = "ULTRASOUND"});
        // Gives the US row the name of the table that holds R2, NAVARRO's request.
        putInPlace(db(), "UPDATE radiology.tbRadiologyRevenues SET RequestTableName = 'tbULRequest' WHERE RevenueID = 'US'");
        const QDate today(2025, 3, 3);
        const struct { const char *table, *request, *hospNum, *er, *admission, *last, *stat; QDate day; } lines[] = {
            {"radiology.tbXRRequest", "R1", "H1", "E1", "A1", "BAUTISTA", "1", today},
            {"radiology.tbULRequest", "R2", "H2", "E2", "A2", "NAVARRO", "0", today},
            {"radiology.tbXRRequest", "R3", "H3", "E3", "A3", "DIAZ", "0", today.addDays(-1)},
            {"radiology.tbXRRequest", "R4", "H4", "E4", "", "CRUZ", "0", today},
        };
        for (const auto &l : lines) {
            const QDateTime arrived(l.day, QTime(8, 0));
            rows::addOutPatient(db(), {.idNum = l.er, .hospNum = l.hospNum, .more = {{"PatientType", "E"}, {"AdmDate", arrived}}});
            // CRUZ's admission number is the empty string, whose first character is the
            // terminating zero, so no admission row is written. For the others, 7200 seconds after
            // 08:00 gives the 10:00 admission.
            if (*l.admission)
                rows::addAdmission(db(), {.idNum = l.admission, .hospNum = l.hospNum, .roomId = "210",
                                          .admDate = arrived.addSecs(7200)});
            // RefNum joins a line to its charge: R1 gives C-R1, which the charge inserted after
            // the loop carries too, while C-R2 matches none.
            rows::addRequestLine(db(), {.table = l.table, .requestNum = l.request, .hospNum = l.hospNum, .idNum = l.er,
                                        .itemId = "E1", .transDate = arrived, .doctor = "D1",
                                        .more = {{"LastName", l.last}, {"FirstName", "ANA"}, {"Description", "CHEST PA"},
                                                 {"RefNum", QStringLiteral("C-") + l.request}, {"isStat", l.stat}}});
        }
        insert("billing.tbPatientCharges", {{"IDNum", "E1"}, {"ItemID", "E1"}, {"RefNum", "C-R1"}, {"Amount", pesos(1234.5)}});
        rows::addDoctor(db(), {.doctorId = "D1", .lastName = "PASCUAL", .firstName = "LOURDES"});
        core::state().department.CurrentRevenueID = QStringLiteral("XR");
        // Recording starts after the rows are written, so that calls()[0] in a test is the
        // window's own first call.
        db().setRecordCalls(true);
    }
    ~DbAdmittedER() override { ui::windows().clear(); }

    void open(const std::function<void(frmAdmittedER &)> &act)
    {
        // The handler is registered before showModal because it acts on the window while that call
        // runs, and it has to close the window itself.
        frame().windows.onShow<frmAdmittedER>(act);
        ui::showModal(ui::form<frmAdmittedER>());
    }
    static QStringList column(const frmAdmittedER &w, int col)
    {
        QStringList texts;
        for (int row = 0; row < w.lvwRequest->topLevelItemCount(); ++row)
            texts << w.lvwRequest->topLevelItem(row)->text(col);
        return texts;
    }
};

// The days go as dates, the whole of both, whatever the workstation's date format.
TEST_F(DbAdmittedER, OpeningListsTodayWithTheDaysBoundAsDates)
{
    open([this](frmAdmittedER &w) {
        EXPECT_EQ(w.windowTitle(), "Form1");
        EXPECT_EQ(w.dtStart->date(), QDate(2025, 3, 3));
        // Opening the window searches exactly once, without a click.
        ASSERT_EQ(db().calls().size(), 1u);
        const std::vector<QVariant> &arguments = db().calls()[0].arguments;
        ASSERT_EQ(arguments.size(), 4u);
        EXPECT_EQ(arguments[0], QString());
        EXPECT_EQ(arguments[1].typeId(), QMetaType::QDateTime);
        EXPECT_EQ(arguments[1].toDateTime(), QDateTime(QDate(2025, 3, 3), QTime(0, 0)));
        // The end is the last millisecond of the day, so a request at any hour of 3 March is
        // within the range.
        EXPECT_EQ(arguments[2].toDateTime(), QDateTime(QDate(2025, 3, 3), QTime(23, 59, 59, 999)));
        EXPECT_EQ(arguments[3], QString("XR"));
        // NAVARRO falls out by section, DIAZ by date and CRUZ for want of an admission.
        EXPECT_EQ(column(w, 0), QStringList{"BAUTISTA, ANA"});
        const QTreeWidgetItem *line = w.lvwRequest->topLevelItem(0);
        const QStringList expected{"BAUTISTA, ANA", "A1", "E1", "CHEST PA", "03/03/2025", "1234.50",
                                   "PASCUAL, LOURDES", "03/03/2025", "210", "STAT"};
        for (int col = 0; col < expected.size(); ++col)
            EXPECT_EQ(line->text(col), expected[col]) << col;
        w.close();
    });
}

TEST_F(DbAdmittedER, UnifiedSectionsListEveryDepartment)
{
    core::state().setup.SetupUnifiedSections = true;
    open([this](frmAdmittedER &w) {
        // An empty section argument takes the place of XR, although XR is still the current
        // department.
        EXPECT_EQ(db().calls()[0].arguments[3], QString());
        EXPECT_EQ(column(w, 0), (QStringList{"BAUTISTA, ANA", "NAVARRO, ANA"}));
        EXPECT_EQ(column(w, 5), (QStringList{"1234.50", ""}));     // no charge: no amount
        w.close();
    });
}

TEST_F(DbAdmittedER, ASecondSearchRebuildsTheColumns)
{
    open([this](frmAdmittedER &w) {
        // Only the start moves: the range from 2 to 3 March now takes in DIAZ's request, and the
        // name keeps BAUTISTA out.
        w.dtStart->setDate(QDate(2025, 3, 2));
        w.txtCriteria->setText(QStringLiteral("DIAZ "));              // untrimmed, as typed
        w.cmdSearch->click();
        EXPECT_EQ(db().calls().back().arguments[0], QString("DIAZ "));
        // Still ten, not twenty: a second fill replaces the columns instead of adding to them.
        EXPECT_EQ(w.lvwRequest->columnCount(), 10);
        EXPECT_EQ(w.lvwRequest->headerItem()->text(7), "Admission Date");
        EXPECT_EQ(column(w, 0), QStringList{"DIAZ, ANA"});
        // A name with an apostrophe must give an empty list under the same headings, not a failed
        // query.
        w.txtCriteria->setText(QStringLiteral("O'HARA"));
        w.cmdSearch->click();
        EXPECT_EQ(w.lvwRequest->topLevelItemCount(), 0);
        EXPECT_EQ(w.lvwRequest->columnCount(), 10);
        w.close();
    });
}

} // namespace
