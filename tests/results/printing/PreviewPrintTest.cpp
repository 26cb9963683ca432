/*
 * Presses the preview window's print button against the demo database and a scripted printer, then
 * checks the release mark, the audit records, the printed text and whether the window is still
 * open. A test selects the print mode (2 prints from the template, 3 from the user's stored copy),
 * writes that copy, fills the window's key boxes and queues the answers to the messages before the
 * click, because the click runs the whole print. The fixture keeps the printer's output in a
 * temporary directory that is also the application path during the test.
 */
#include "results/entry/ResultWindowFixture.h"

#include "platform/errors/ErrorReport.h"
#include "reports/ReportLauncher.h"
#include "results/printing/PrintCopy.h"
#include "results/printing/frmPreview.h"
#include "support/RefusedWrites.h"
#include "support/ReportText.h"
#include "support/windows/ScriptedPrinters.h"
#include "support/TestFrame.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The demo's two results of BUENAVENTURA: the verified thyroid scan (NU-240901, nuclear
// medicine, Gtype 7) and the drafted chest CT (CT-240901, Gtype 2). The session's current
// department is ultrasound, whose result table is another than either's.
struct DemoResult
{
    const char *request, *revenue, *gtype, *table;
};
const DemoResult Verified = {"NU-240901", "NU", "7", "radiology.tbNucLogBook"};
const DemoResult Draft = {"CT-240901", "CT", "2", "radiology.tbCTResult"};

class DbPreviewPrint : public DbResultWindow
{
protected:
    DbPreviewPrint() : printers({"Office Laser"}, dir.path())
    {
        // The application path is global state, so the previous one is kept and put back by the
        // destructor; otherwise later tests would point to a directory that is gone.
        m_previousApp = ModFunc::setAppPath(dir.path());
        // A release that went by the session's table instead of the result's own would leave the
        // checked row unmarked and fail the test.
        core::state().department.CurrentResultTableName = QStringLiteral("tbUltraResult");
    }
    ~DbPreviewPrint() override { ModFunc::setAppPath(m_previousApp); }

    // The user's print copy of the result, as the result window's Preview writes it.
    void writeCopy(const DemoResult &r)
    {
        db::Transaction tx(db());
        // Both demo results share this user and admission, so writing one result's copy also
        // removes the copy of the other.
        printing::deleteCopies(db(), "1003", "2410801");
        // The values go by position, counted from 1: 8 is the admission, 9 the request, 18 the
        // user and 25 the revenue code. The user and request must match the key boxes that
        // preview() fills, or the copy is not found.
        printing::writeCopy(db(), {"BUENAVENTURA, MA. CARMELA DY", "100801", "PEDRO SANTOS, M.D.", "EXAM", "MARRIED",
                                   "46", "FEMALE", "2410801", r.request, "201", "01/26/2026 08:30:00",
                                   "{\\rtf1 Body of the copy.}", "MARIA L. DELA CRUZ, M.D.", "4 Sampaguita St.", "", "",
                                   "", "1003", "", "Remarks", "", "", "", "", r.revenue, "01/26/2026", "",
                                   "0|0|0|0|0|0|0"});
        tx.commit();
    }

    // The preview as the Preview leaves it: key boxes filled, shown.
    frmPreview &preview(const DemoResult &r, const QString &pad = {})
    {
        frmPreview &p = ui::form<frmPreview>();
        p.txtReqNum->setText(r.request + pad);
        // The pad reaches the request, hospital and user numbers, while the revenue code and types
        // stay exact.
        p.txtHospNum->setText("100801" + pad);
        p.txtRevID->setText(r.revenue);
        p.txtgtpe->setText(r.gtype);
        // The box says V for the draft too, so the draft cases show that this text alone does not
        // release a result.
        p.txtReqStat->setText("V");
        p.txtUserid->setText(pad + "1003" + pad);
        p.txtrevType->setText(r.gtype);
        ui::show(p);
        return p;
    }

    QString released(const DemoResult &r)
    {
        // The table name cannot be a bound parameter and is put into the text; the request is
        // bound. COALESCE makes an unset mark read as an empty string, which the tests take as not
        // released.
        return db().query(QStringLiteral("SELECT COALESCE(isReleased, '') AS r FROM %1 WHERE RequestNum = :request")
                              .arg(r.table),
                          {{":request", r.request}})
            .text(0, "r");
    }

    QStringList audits()
    {
        // Sorting by the action text gives a fixed order, so whole lists can be compared.
        const db::Recordset rs = db().query("SELECT EmployeeID, DepartmentCode, Action FROM build_file.tbLogUserUpdate "
                                            "WHERE DepartmentCode = 'Result Print' ORDER BY Action");
        QStringList out;
        for (int i = 0; i < rs.count(); ++i)
            out << rs.text(i, "EmployeeID") + " / " + rs.text(i, "Action");
        return out;
    }

    QString printed() { return reporttext::pdfText(printers.file("Office Laser")); }

    // Must stay declared before the printers: members are constructed in this order, and the
    // printers are given this directory's path.
    QTemporaryDir dir;
    ScriptedPrinters printers;

private:
    QString m_previousApp;
};

TEST_F(DbPreviewPrint, PrintReleasesAVerifiedResultOnceItsPagesWerePrinted)
{
    struct Case
    {
        const char *name;
        DemoResult result;
        int mode;
        bool print;  // the pages were printed; else the PDF file dialog was cancelled
        const char *released;
        bool audited;
    };
    // A completed print is audited for drafts and verified results alike, but only the verified
    // one gets the mark 1. A cancelled print leaves neither a mark nor an audit record, in both
    // modes.
    const Case cases[] = {
        {"verified, from the template", Verified, 2, true, "1", true},
        {"verified, from the copy", Verified, 3, true, "1", true},
        {"a draft is audited and stays unreleased", Draft, 3, true, "", true},
        {"a draft from the template", Draft, 2, true, "", true},
        {"a cancelled print releases nothing", Verified, 3, false, "", false},
        {"nor from the template", Verified, 2, false, "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier cases leave a mark and an audit record behind, which would hide a case that
        // wrote nothing. The draft's table needs no reset, since its mark is expected to stay
        // empty throughout.
        db().execute("UPDATE radiology.tbNucLogBook SET isReleased = NULL");
        db().execute("DELETE FROM build_file.tbLogUserUpdate");
        core::state().ris.RisResultPrintMode = qint16(c.mode);
        writeCopy(c.result);
        frmPreview &p = preview(c.result);
        // No sends the pages to the printer. Yes leads to the file dialog, where the empty answer
        // queued below stands for a cancel.
        frame().messages.expect("Do you want to Print this to PDF?", c.print ? ui::Answer::No : ui::Answer::Yes);
        if (!c.print)
            frame().dialogs.expectSaveFile(std::nullopt);
        p.btnPreview[0]->click();
        EXPECT_EQ(released(c.result), c.released);
        // The action text is the same for a draft, although the draft is not released.
        EXPECT_EQ(audits(), c.audited ? QStringList{"1003 / RELEASED VERIFIED RESULT{" + QString(c.result.request)
                                                    + "}; HOSPNUM:100801"}
                                      : QStringList{});
        // A completed print closes the preview; a cancelled one leaves it open for another try.
        EXPECT_EQ(p.isVisible(), !c.print);
        if (c.print) {
            // The template's own header marks its path; the copy's text is printed either way.
            const QString text = printed();
            EXPECT_EQ(text.contains("DEPARTMENT OF RADIOLOGY"), c.mode == 2) << text.toStdString();
            EXPECT_TRUE(text.contains("Body of the copy.")) << text.toStdString();
        }
        p.close();
    }
}

// The template gets the key texts as they stand, the copy's path trimmed ones: blanks around
// them find the copy only through the latter.
TEST_F(DbPreviewPrint, TheTemplatePathTakesTheKeysAsTheyStandTheCopysPathTrimmed)
{
    writeCopy(Verified);
    for (const int mode : {2, 3}) {
        SCOPED_TRACE(mode);
        core::state().ris.RisResultPrintMode = qint16(mode);
        // The request becomes "NU-240901 " and the user " 1003 ", neither of which equals the
        // stored key until it is trimmed.
        frmPreview &p = preview(Verified, " ");
        frame().messages.expect("Do you want to Print this to PDF?", ui::Answer::No);
        p.btnPreview[0]->click();
        EXPECT_EQ(printed().contains("Body of the copy."), mode == 3) << printed().toStdString();
        p.close();
    }
}

TEST_F(DbPreviewPrint, AFailingAuditOrReleaseIsToldLeavesNothingWrittenAndThePreviewOpen)
{
    struct Case
    {
        const char *name;
        DemoResult result;
        const char *hospNum;
        const char *message;
    };
    const Case cases[] = {
        {"the verified result's audit record", Verified, "100801", "unable to update as isReleased."},
        {"the draft's audit record", Draft, "100801", "refused"},
        {"a release that marks no line", Verified, "100899", "was not found; it was not marked released."},
    };
    // The condition limits the refusal to user 1003, so the third case can get its audit record
    // past it and fail at the release instead.
    refuseWrites(database(), "build_file", "tbLogUserUpdate", "INSERT", "NEW.employeeid = '1003'");
    core::state().ris.RisResultPrintMode = 3;
    // The demo's own release records stay; none is added.
    const QStringList before = audits();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeCopy(c.result);
        frmPreview &p = preview(c.result);
        // The unknown number 100899 makes the release match no line, although the request itself
        // exists.
        p.txtHospNum->setText(c.hospNum);
        if (QString(c.hospNum) != "100801")
            p.txtUserid->setText("1004");  // a user whose audit record would be written
        frame().messages.expect("Do you want to Print this to PDF?", ui::Answer::No);
        // Messages are expected in the order they appear: first the PDF question, then the
        // failure.
        frame().messages.expect(c.message);
        p.btnPreview[0]->click();
        EXPECT_EQ(frame().messages.shown().back().title, errors::ErrorTitle);
        EXPECT_EQ(released(c.result), "");
        // In the third case the audit record for 1004 is not refused, so an unchanged list shows
        // that it was not kept once the release failed.
        EXPECT_EQ(audits(), before);
        EXPECT_TRUE(p.isVisible());
        p.close();
    }
}

} // namespace
