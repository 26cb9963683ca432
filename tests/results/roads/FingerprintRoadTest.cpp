// Verification by fingerprint on the demo, as the README's set-up gives it: the simulated reader
// beside the program (its window of named fingers), "Verify by thumb print" ticked for X-ray in
// "Radiology Setup" and saved by the administrator; the radiologist logs in, types RAMOS's pending
// chest film and presses Verify: "Biometric Verification" waits for a finger, and the radiologist's right index placed
// on the reader's window makes her the verifier. A finger nobody enrolled leaves the result as
// it was, the window open.
#include "results/entry/frmResultEntry.h"

#include "platform/fingerprint/Readers.h"
#include "platform/fingerprint/SimulatedReader.h"
#include "platform/fingerprint/SimulatedReaderPanel.h"
#include "platform/ui/RichTextBox.h"
#include "results/editor/ResultEditor.h"
#include "security/frmFingerPrintScan.h"
#include "support/windows/DemoProgram.h"
#include "support/windows/TabPages.h"
#include "support/windows/WorklistLineOpening.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace {

class DbFingerprintRoad : public DbDemoProgram
{
protected:
    DbFingerprintRoad() { fingerprint::setReader(&m_reader); }
    ~DbFingerprintRoad() override { fingerprint::setReader(nullptr); }

    // F12, X-ray's option, "Verify by thumb print" ticked on its tab and the settings saved.
    void verifyByThumbPrintInXray()
    {
        frame().windows.onShow<frmSetup>([](frmSetup &w) {
            ASSERT_NO_FATAL_FAILURE(chooseDepartment(w, QStringLiteral("XR")));
            bringTabsToFront(w.chkThumbPrint);
            ASSERT_TRUE(w.chkThumbPrint->isVisible());
            ASSERT_FALSE(w.chkThumbPrint->isChecked());
            clickBox(w.chkThumbPrint);
            ASSERT_TRUE(w.chkThumbPrint->isChecked());
            frame().messages.expect(QStringLiteral("Record has been successfully saved. Press OK to continue."));
            press(w.Command1);
            QTest::keyClick(&w, Qt::Key_Escape);
        });
        activate(ui::form<frmMain>());
        QTest::keyClick(&ui::form<frmMain>(), Qt::Key_F12);
        frame().windows.verify();
        frame().messages.verify();
    }
    // The technologist found by name and a sentence typed at the end of the result.
    static void typeResult(frmResultEntry &w, const QString &text)
    {
        w.txtRadTech->setFocus();
        QTest::keyClicks(w.txtRadTech, QStringLiteral("Aquino"));
        QTest::keyClick(w.txtRadTech, Qt::Key_Return);
        ASSERT_TRUE(w.pctDoctors->isVisible());
        clickCell(*w.grdDoctors, 1, 1);
        RichTextBox *editor = w.editor->txtInterpretation;
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
    }
    // In the reader's window, the finger chosen by its name and "Place finger".
    void place(const QString &finger)
    {
        const int index = m_panel.cboFinger->findText(finger);
        ASSERT_GE(index, 0) << finger.toStdString();
        m_panel.cboFinger->setCurrentIndex(index);
        press(m_panel.cmdPlace);
    }
    db::Recordset line(const char *request)
    {
        return db().query("SELECT l.Status, r.VerifyByID FROM radiology.tbXRRequest l LEFT JOIN radiology.tbRadiologyResults r "
                          "ON r.RequestNum = l.RequestNum AND r.RevenueID = 'XR' WHERE l.RequestNum = :r",
                          {{":r", QLatin1String(request)}});
    }

    fingerprint::SimulatedReader m_reader;
    fingerprint::SimulatedReaderPanel m_panel{m_reader};
};

TEST_F(DbFingerprintRoad, TheRadiologistsFingerVerifiesTheResult)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    ASSERT_NO_FATAL_FAILURE(verifyByThumbPrintInXray());
    // The radiologist logs in: the result window proposes her own doctor record as the reader.
    ASSERT_NO_FATAL_FAILURE(logOffAndLogIn(QStringLiteral("1003"), QStringLiteral("radio123")));
    m_panel.show();
    // The reader's window opens with her finger chosen.
    EXPECT_EQ(m_panel.cboFinger->currentText().toStdString(), "Maria Dela Cruz, right index");
    const QString stranger = QStringLiteral("A stranger's finger");

    const QPointer<frmResultEntry> w = openLineFromTheWorklist(QStringLiteral("XR-240001"));
    ASSERT_TRUE(w);
    activate(*w);
    ASSERT_NO_FATAL_FAILURE(typeResult(*w, QStringLiteral(" Normal chest.")));

    // A finger nobody enrolled: the window stays and the line as it was.
    frame().windows.onShow<frmFingerPrintScan>([&](frmFingerPrintScan &scan) {
        EXPECT_EQ(scan.windowTitle(), "Biometric Verification");
        place(stranger);
        if (scan.isVisible())
            scan.reject();
    });
    press(w->cmdSaveVerify);
    frame().windows.verify();
    ASSERT_TRUE(w && w->isVisible());
    EXPECT_EQ(line("XR-240001").text(0, "VerifyByID"), "");
    EXPECT_NE(line("XR-240001").text(0, "Status"), "V");

    // Her right index: she verifies, and the window closes.
    frame().windows.onShow<frmFingerPrintScan>([&](frmFingerPrintScan &) { place(QStringLiteral("Maria Dela Cruz, right index")); });
    press(w->cmdSaveVerify);
    frame().windows.verify();
    EXPECT_FALSE(w && w->isVisible());
    EXPECT_EQ(line("XR-240001").text(0, "Status"), "V");
    EXPECT_EQ(line("XR-240001").text(0, "VerifyByID"), "1003");
}

} // namespace
