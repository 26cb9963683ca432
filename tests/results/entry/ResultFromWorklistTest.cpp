#include "results/entry/frmResultEntry.h"
#include "ResultWindowFixture.h"

#include "core/State.h"
#include "platform/fingerprint/Readers.h"
#include "platform/fingerprint/SimulatedReader.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/FlexGrid.h"
#include "reports/ReportLauncher.h"
#include "reports/frmReport.h"
#include "security/UserRights.h"
#include "security/frmFingerPrintScan.h"
#include "support/ReportText.h"
#include "support/RowsInPlace.h"
#include "support/TestFrame.h"
#include "worklists/WorklistSearch.h"
#include "worklists/frmStatusPatientList.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTest>

namespace {

// The radiologist 1003 at the worklist of the demo's X-ray, opening lines by double-click as she
// does; the printed result comes from the program's own templates.
class DbResultFromWorklist : public DbResultWindow
{
protected:
    DbResultFromWorklist() : appPath(ModFunc::setAppPath(QStringLiteral(TEST_SOURCE_DIR)))
    {
        core::State &s = core::state();
        s.department.CurrentRevenueID = QStringLiteral("XR");
        s.department.UserRevenueIDs[1] = QStringLiteral("XR");
        s.ris.RisResultPrintMode = 0;
        settings::SaveSetting("RADIOLOGY", "RADIOLOGYMONITORINGCOLUMNS", "checkBoxPendingReq", "0");
        // Her rights as her log-in loads them: she verifies and prints results.
        ModFunc::LoadUserRights();
    }
    ~DbResultFromWorklist() override
    {
        fingerprint::setReader(nullptr);
        ModFunc::setAppPath(appPath);
        core::state().session.CurrentUser.SQLConnection = nullptr;
    }

    frmStatusPatientList &worklist()
    {
        frmStatusPatientList &list = ui::form<frmStatusPatientList>();
        if (!list.isVisible()) {
            ui::show(list);
            list.optDrafts->setChecked(true);
            list.optPending->setChecked(true);
            // Verified lines stay listed, so a verification shows as the line's new state.
            list.optVerified->setChecked(true);
        }
        list.Search();
        return list;
    }

    static int rowOf(frmStatusPatientList &list, const QString &request)
    {
        for (int row = 1; row < list.grdRequest->Rows(); ++row)
            if (list.grdRequest->TextMatrix(row, worklist::Col::RequestNum) == request)
                return row;
        return -1;
    }

    // The line double-clicked in the worklist: the result window it opened.
    frmResultEntry *openFromWorklist(const QString &request)
    {
        frmStatusPatientList &list = worklist();
        const int row = rowOf(list, request);
        if (row < 0)
            return nullptr;
        list.grdRequest->setRow(row);
        list.grdRequest_DblClick();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *entry = qobject_cast<frmResultEntry *>(w); entry && entry->isVisible())
                return entry;
        return nullptr;
    }

    const QString appPath;
};

// RAMOS's draft of the abdomen, opened from the worklist by the radiologist 1003 and verified
// and printed with her password: the preview says "RESULT" and names her as the verifier; her
// print copy holds the verified result with her doctor code; the worklist shows it verified.
TEST_F(DbResultFromWorklist, HerDraftVerifiedAndPrintedPreviewsAsAVerifiedResult)
{
    const QPointer<frmResultEntry> w = openFromWorklist("XR-240006");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "RAMOS, JOSEFINA CRUZ X-RAY Result Form");
    answerPassword("1003", "radio123");
    QStringList page;
    QString caption;
    frame().windows.onShow<frmReport>([&](frmReport &report) {
        caption = report.windowTitle();
        if (report.document())
            page = reporttext::documentLines(*report.document());
        report.cmdClose->click();
    });
    QTest::mouseClick(w->cmdPrintVerify, Qt::LeftButton);
    frame().windows.verify();
    EXPECT_FALSE(w && w->isVisible());
    EXPECT_EQ(caption, "Patient's Examination Result Viewing and Printing");
    const QString text = page.join('\n');
    EXPECT_TRUE(page.contains("RESULT")) << text.toStdString();
    EXPECT_FALSE(text.contains("DRAFT RESULT"));
    EXPECT_TRUE(text.contains("Verified by: MARIA L. DELA CRUZ, M.D.")) << text.toStdString();
    EXPECT_FALSE(text.contains("Unofficial Result"));

    const db::Recordset copy = db().query("SELECT UserID, CTNum, VerifierID, Verifier FROM radiology.tbRadioResult");
    ASSERT_EQ(copy.count(), 1);
    EXPECT_EQ(copy.text(0, "UserID"), "1003");
    EXPECT_EQ(copy.text(0, "CTNum"), "XR-240006");
    EXPECT_EQ(copy.text(0, "VerifierID"), "D0007");
    EXPECT_EQ(copy.text(0, "Verifier"), "MARIA L. DELA CRUZ|M.D.");
    EXPECT_EQ(db().query("SELECT VerifyByID FROM radiology.tbRadiologyResults WHERE RequestNum = 'XR-240006'")
                  .text(0, "VerifyByID"),
              "1003");
    frmStatusPatientList &list = ui::form<frmStatusPatientList>();
    EXPECT_EQ(list.grdRequest->TextMatrix(rowOf(list, "XR-240006"), worklist::Col::Status), "V");
}

// The three ways of verifying end alike: the worklist is searched again, so the line shows its
// new state without the user's search.
TEST_F(DbResultFromWorklist, EachWayOfVerifyingShowsTheLineVerifiedInTheWorklist)
{
    fingerprint::SimulatedReader reader;
    fingerprint::setReader(&reader);
    const QString finger = QLatin1String(fingerprint::SimulatedReader::DemoFingers[0].first);
    enum class Way { Fingerprint, Password, None };
    for (const Way way : {Way::Fingerprint, Way::Password, Way::None}) {
        SCOPED_TRACE(int(way));
        db::Transaction undo(db());
        const QPointer<frmResultEntry> w = openFromWorklist("XR-240006");
        ASSERT_TRUE(w);
        w->department.setup.SetupVerifyByFingerPrint = way == Way::Fingerprint;
        w->department.setup.SetupVerifyByPassword = way == Way::Password;
        if (way == Way::Fingerprint)
            frame().windows.onShow<frmFingerPrintScan>([&](frmFingerPrintScan &d) {
                reader.place(finger);
                if (d.isVisible())
                    d.reject();
            });
        if (way == Way::Password)
            answerPassword("1003", "radio123");
        QTest::mouseClick(w->cmdSaveVerify, Qt::LeftButton);
        frame().windows.verify();
        EXPECT_FALSE(w && w->isVisible());
        frmStatusPatientList &list = ui::form<frmStatusPatientList>();
        const int row = rowOf(list, "XR-240006");
        ASSERT_GT(row, 0);
        EXPECT_EQ(list.grdRequest->TextMatrix(row, worklist::Col::Status), "V");
    }
}

// A patient and a requesting doctor whose names hold an apostrophe (stored as a backtick): the
// worklist's name column, the result window's boxes and title, and the printed result's patient
// and "Requested by:" read the apostrophe that was typed.
TEST_F(DbResultFromWorklist, NamesWithAnApostropheShowAndPrintAsTyped)
{
    db().execute("UPDATE patient_data.tbMaster SET LastName = 'O`NEIL-PENA' WHERE HospNum = '100101'");
    db().execute("UPDATE radiology.tbXRRequest SET LastName = 'O`NEIL-PENA' WHERE HospNum = '100101'");
    putInPlace(db(), "UPDATE build_file.tbCoDoctor SET Lastname = 'O`HARA' WHERE DoctorID = 'D0004'");
    frmStatusPatientList &list = worklist();
    const int row = rowOf(list, "XR-240006");
    ASSERT_GT(row, 0);
    const QString name = list.grdRequest->TextMatrix(row, worklist::Col::PatientName);
    ASSERT_TRUE(name.contains("O'NEIL-PENA")) << name.toStdString();   // read as typed
    const QTableWidget *table = list.grdRequest->findChild<QTableWidget *>();
    ASSERT_TRUE(table);
    QStringList drawn;
    for (int r = 0; r < table->rowCount(); ++r) {
        const QModelIndex index = table->model()->index(r, worklist::Col::PatientName);
        drawn << qobject_cast<const QStyledItemDelegate *>(table->itemDelegateForIndex(index))
                     ->displayText(index.data(), QLocale::c());
    }
    EXPECT_TRUE(drawn.contains(QString(name).replace('`', '\''))) << drawn.join(" | ").toStdString();

    const QPointer<frmResultEntry> w = openFromWorklist("XR-240006");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "O'NEIL-PENA, JOSEFINA CRUZ X-RAY Result Form");
    EXPECT_EQ(w->txtSname->text(), "O'NEIL-PENA");
    EXPECT_TRUE(w->txtDoctor->text().contains("O'HARA")) << w->txtDoctor->text().toStdString();
    answerPassword("1003", "radio123");
    QStringList page;
    frame().windows.onShow<frmReport>([&](frmReport &report) {
        if (report.document())
            page = reporttext::documentLines(*report.document());
        report.cmdClose->click();
    });
    QTest::mouseClick(w->cmdPrintVerify, Qt::LeftButton);
    frame().windows.verify();
    const QString text = page.join('\n');
    EXPECT_TRUE(text.contains("O'NEIL-PENA, JOSEFINA CRUZ")) << text.toStdString();
    EXPECT_TRUE(text.contains("O'HARA")) << text.toStdString();
    EXPECT_FALSE(text.contains('`')) << text.toStdString();
    // What the save kept of the names is the stored form.
    EXPECT_EQ(db().query("SELECT LastName AS raw FROM patient_data.tbMaster WHERE HospNum = '100101'").text(0, "raw"),
              "O`NEIL-PENA");
}

// With the department's being-entered mark on, the line opened from the worklist is held while
// its window is open; Draft and Verify each search the worklist and close the window, whose
// closing frees the line: the worklist then reads the line's saved state, not "ONGOING", without
// the user searching again.
TEST_F(DbResultFromWorklist, AfterDraftOrVerifyTheWorklistReadsTheLinesSavedState)
{
    core::state().ris.RisResultOngoing = true;
    const struct
    {
        const char *request;
        bool verify;
        const char *status;
    } cases[] = {{"XR-240001", false, "Y"}, {"XR-240006", true, "V"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.request);
        const QPointer<frmResultEntry> w = openFromWorklist(c.request);
        ASSERT_TRUE(w);
        const auto mark = [&] {
            return db().query("SELECT COALESCE(isResultOngoing, '') AS m FROM radiology.tbXRRequest "
                              "WHERE RequestNum = :r",
                              {{":r", QString::fromLatin1(c.request)}})
                .text(0, "m");
        };
        EXPECT_EQ(mark(), "1003");
        w->department.setup.SetupResultFormatted = false;
        w->department.setup.SetupVerifyByFingerPrint = false;
        w->department.setup.SetupVerifyByPassword = false;
        type(*w, "No active disease.");
        QTest::mouseClick(c.verify ? w->cmdSaveVerify : w->cmdSave, Qt::LeftButton);
        frame().messages.verify();
        frame().windows.verify();
        EXPECT_FALSE(w && w->isVisible());
        EXPECT_EQ(mark(), "");
        frmStatusPatientList &list = ui::form<frmStatusPatientList>();
        const int row = rowOf(list, c.request);
        ASSERT_GT(row, 0);
        EXPECT_EQ(list.grdRequest->TextMatrix(row, worklist::Col::Status), c.status);
        EXPECT_FALSE(list.grdRequest->TextMatrix(row, worklist::Col::Caption).startsWith("ONGOING"))
            << list.grdRequest->TextMatrix(row, worklist::Col::Caption).toStdString();
    }
}

// With the image archive's status on, the procedure date goes from the search's row to the
// result window in one form: the note shows only when the archive's date is another than the
// exam date, and its click takes the archive's date.
TEST_F(DbResultFromWorklist, TheArchivesProcedureDateReachesTheWindowAsTheSearchWroteIt)
{
    core::state().ris.RisImageStatus = true;
    db().execute("UPDATE radiology.tbXRRequest SET studyuid = '1.2.3' WHERE RequestNum = 'XR-240001'");
    insert("radiology.tbRIS_ExamList", {{"studyuid", "1.2.3"}, {"imagestatus", "1"}});
    const struct
    {
        QDateTime archive;
        const char *cell;
        bool note;
    } cases[] = {
        {QDateTime(QDate(2026, 3, 9), QTime(15, 40)), "20260309", true},
        {QDateTime(QDate(2026, 3, 10), QTime(8, 5)), "20260310", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cell);
        db().execute("UPDATE radiology.tbRIS_ExamList SET procedure_date = :when", {{":when", c.archive}});
        frmStatusPatientList &list = worklist();
        const int row = rowOf(list, "XR-240001");
        ASSERT_GT(row, 0);
        EXPECT_EQ(list.grdRequest->TextMatrix(row, worklist::Col::ProcedureDate), c.cell);
        const QPointer<frmResultEntry> w = openFromWorklist("XR-240001");
        ASSERT_TRUE(w);
        EXPECT_EQ(w->PropProcedureDate, c.archive.date().toString("MM/dd/yyyy"));
        EXPECT_EQ(w->dtpExamDate->date(), QDate(2026, 3, 10));
        EXPECT_EQ(w->imgNoteFromPacs->isVisibleTo(w), c.note);
        if (c.note) {
            QTest::mouseClick(w->imgNoteFromPacs, Qt::LeftButton);
            EXPECT_EQ(w->dtpExamDate->date(), c.archive.date());
        }
        w->close();
    }
}

} // namespace
