// Discharge clearance on the demo, from the main window's "Discharge Notice": the wards' notices
// with X-ray's clearance, RAMOS refused while her X-rays wait to be read, DELA CRUZ cleared with
// remarks and an audit record, MENDOZA's clearance of two days ago shown read-only. The character
// that announces the notices, once X-ray's "Merlin" and the user's "Enable notice" are ticked in
// Setup, opens the same list at a double-click.

#include "billing/frmClearPatient.h"
#include "billing/frmDischargeNotice.h"

#include "reports/frmReport.h"
#include "platform/agent/Agent.h"
#include "platform/agent/Character.h"
#include "shell/MainPanels.h"
#include "support/windows/DemoProgram.h"
#include "support/windows/TabPages.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

class DbDischargeClearanceRoad : public DbDemoProgram
{
protected:
    DbDischargeClearanceRoad() : m_previousPath(ModFunc::setAppPath(QStringLiteral(TEST_SOURCE_DIR))) {}
    ~DbDischargeClearanceRoad() override { ModFunc::setAppPath(m_previousPath); }

    // The notices listed: admission and the department's clearance shown.
    static QStringList listed(const frmDischargeNotice &w)
    {
        QStringList rows;
        for (int i = 0; i < w.lvwRequest->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = w.lvwRequest->topLevelItem(i);
            QStringList cells;
            for (int col = 0; col < w.lvwRequest->columnCount(); ++col)
                cells << item->text(col);
            rows << cells.join('|');
        }
        return rows;
    }
    static QTreeWidgetItem *noticeOf(const frmDischargeNotice &w, const QString &idNum)
    {
        for (int i = 0; i < w.lvwRequest->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = w.lvwRequest->topLevelItem(i);
            for (int col = 0; col < w.lvwRequest->columnCount(); ++col)
                if (item->text(col) == idNum)
                    return item;
        }
        return nullptr;
    }
    // The notice list opened from the main window's button; `script` runs on it, and `clearance`
    // on the clearance its Select opens once the list has closed.
    static void openNotices(const std::function<void(frmDischargeNotice &)> &script,
                            const std::function<void(frmClearPatient &)> &clearance = {})
    {
        frame().windows.onShow<frmDischargeNotice>([&](frmDischargeNotice &w) {
            ASSERT_NO_FATAL_FAILURE(activate(w));
            script(w);
            if (w.isVisible() && !clearance)
                press(w.cmdClose);
        });
        if (clearance)
            frame().windows.onShow<frmClearPatient>([&](frmClearPatient &c) {
                ASSERT_NO_FATAL_FAILURE(activate(c));
                clearance(c);
            });
        press(ui::form<frmMain>().Panels->btnDischargePatient);
        frame().windows.verify();
    }
    static void select(frmDischargeNotice &w, const char *idNum)
    {
        QTreeWidgetItem *item = noticeOf(w, QString::fromLatin1(idNum));
        ASSERT_NE(item, nullptr) << idNum << "\n" << listed(w).join('\n').toStdString();
        QTreeWidget &list = *w.lvwRequest;
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(item).center());
        ASSERT_EQ(list.currentItem(), item);
        press(w.cmdSelect);
    }

    QString m_previousPath;
};

TEST_F(DbDischargeClearanceRoad, TheNoticesAreClearedOrRefusedByWhatIsPending)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    ASSERT_EQ(core::state().department.CurrentRevenueID, "XR");
    openNotices([&](frmDischargeNotice &w) {
        const QStringList notices = listed(w);
        ASSERT_EQ(notices.size(), 3) << notices.join('\n').toStdString();
        // Each with X-ray's clearance by the legend's icons "Cleared" and "Not Cleared".
        for (const auto &[idNum, icon] : {std::pair{"2410001", "open"}, {"2400001", "open"}, {"2400006", "clear"}}) {
            const QTreeWidgetItem *notice = noticeOf(w, QString::fromLatin1(idNum));
            ASSERT_NE(notice, nullptr) << idNum << "\n" << notices.join('\n').toStdString();
            EXPECT_EQ(notice->data(0, Qt::UserRole).toString(), icon) << idNum;
        }

        // RAMOS's X-rays still wait to be read.
        frame().messages.expect("Sorry, but you cannot clear patient with pending requests.\n"
                                "Please process the request/s first.");
        ASSERT_NO_FATAL_FAILURE(select(w, "2410001"));
        EXPECT_TRUE(w.isVisible());

        // MENDOZA was cleared two days ago: her notice opens read-only.
        ASSERT_NO_FATAL_FAILURE(select(w, "2400006"));
    }, [&](frmClearPatient &c) {
        EXPECT_EQ(c.txtAdmNo->text(), "2400006");
        EXPECT_EQ(c.txtSname->text(), "MENDOZA");
        EXPECT_EQ(c.txtClearRemarks->text(), "No pending films; patient's folder returned.");
        EXPECT_TRUE(c.txtClearRemarks->isReadOnly());
        EXPECT_FALSE(c.cmdSave->isEnabled());
        // "View Charges" previews her ledger.
        bool previewed = false;
        frame().windows.onShow<frmReport>([&](frmReport &report) {
            previewed = true;
            report.close();
        });
        press(c.cmdView);
        frame().windows.verify();
        EXPECT_TRUE(previewed);
        press(c.cmdIgnore);
    });

    // DELA CRUZ can be cleared: Save records the clearance with its remarks and an audit record.
    openNotices([&](frmDischargeNotice &w) { ASSERT_NO_FATAL_FAILURE(select(w, "2400001")); },
                [&](frmClearPatient &c) {
                    EXPECT_EQ(c.txtAdmNo->text(), "2400001");
                    EXPECT_EQ(c.txtSname->text(), "DELA CRUZ");
                    EXPECT_EQ(c.txtRemarks->text(), "May go home after the final X-ray.");
                    ASSERT_TRUE(c.cmdSave->isEnabled());
                    typeInto(c.txtClearRemarks, QStringLiteral("Films handed to the ward nurse"));
                    frame().messages.expect("Patient has been cleared for discharge.");
                    press(c.cmdSave);
                    EXPECT_FALSE(c.isVisible());
                });
    const db::Recordset cleared = db().query(
        "SELECT UserID, ClearRemarks FROM radiology.tbRadioDischargeClearance WHERE IDNum = '2400001' AND RevenueID = 'XR'");
    ASSERT_EQ(cleared.count(), 1);
    EXPECT_EQ(cleared.text(0, "UserID"), "1001");
    EXPECT_EQ(cleared.text(0, "ClearRemarks"), "Films handed to the ward nurse");
    EXPECT_TRUE(lastAudit().startsWith("SAVE CLEARANCE OF PATIENT; IDNUM:2400001")) << lastAudit().toStdString();
    EXPECT_TRUE(db().query("SELECT IDNum FROM radiology.tbRadioDischargeClearance WHERE IDNum = '2410001' AND RevenueID = 'XR'")
                    .empty());
}

// F12, X-ray: "Merlin" (Agent Settings) and "Enable notice/(BONZI && MERLIN)" ticked and saved. At
// the next minute's check the wizard announces X-ray's uncleared notices (RAMOS's); a double-click
// on it lists them, as the main window's button does.
TEST_F(DbDischargeClearanceRoad, TheAnnouncingCharacterOpensTheNotices)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogIn());
    frmMain &main = ui::form<frmMain>();
    ASSERT_TRUE(main.Agent1->isLoaded(QStringLiteral("merlin")));
    agent::Character &merlin = main.Agent1->Characters(QStringLiteral("merlin"));
    main.tmrNotice_Timer();
    EXPECT_FALSE(merlin.isVisible()) << "the demo announces nothing until Setup turns the notices on";

    frame().windows.onShow<frmSetup>([](frmSetup &w) {
        ASSERT_NO_FATAL_FAILURE(chooseDepartment(w, QStringLiteral("XR")));
        for (QCheckBox *box : {w.chkMerlin, w.chkDisAbleNotice}) {
            bringTabsToFront(box);
            ASSERT_TRUE(box->isVisible()) << box->text().toStdString();
            ASSERT_FALSE(box->isChecked()) << box->text().toStdString();
            clickBox(box);
            ASSERT_TRUE(box->isChecked());
        }
        frame().messages.expect(QStringLiteral("Record has been successfully saved. Press OK to continue."));
        press(w.Command1);
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    ASSERT_NO_FATAL_FAILURE(activate(main));
    QTest::keyClick(&main, Qt::Key_F12);
    frame().windows.verify();
    frame().messages.verify();

    // The minute's check.
    main.tmrNotice_Timer();
    ASSERT_TRUE(merlin.isVisible());
    QStringList shown;
    frame().windows.onShow<frmDischargeNotice>([&](frmDischargeNotice &w) {
        shown = listed(w);
        press(w.cmdClose);
    });
    QTest::mouseDClick(&merlin, Qt::LeftButton, {}, merlin.rect().center());
    frame().windows.verify();
    EXPECT_TRUE(shown.join('\n').contains("2410001")) << shown.join('\n').toStdString();
}

} // namespace
