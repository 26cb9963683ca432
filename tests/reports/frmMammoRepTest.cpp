/*
 * Opens the radiology report menu modally and checks which window each button leads to, and which
 * site panel is visible for each site code. A handler registered beforehand does the work while
 * the modal call blocks, and the menu has to be closed for that call to return. Buttons pass their
 * choice on through shared objects, the date-range form and core::state(), so these are reset
 * before every case.
 */
#include "reports/frmMammoRep.h"

#include "core/State.h"
#include "reports/frmDaily.h"
#include "reports/frmDateRange.h"
#include "support/ScopedSessionDatabase.h"
#include "support/TestFrame.h"

#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// Whether the widget lies inside the window, so it can be seen.
bool inSight(const QWidget *w)
{
    // Being visible to the window is not enough, since a widget placed beyond the window's edge
    // still counts as visible. Its rectangle is moved into window coordinates and has to fit
    // completely; a partly cut-off widget is not in sight.
    const QRect area = w->window()->rect();
    return w->isVisibleTo(w->window()) && area.contains(QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()));
}

TEST(frmMammoRep, EachButtonOpensItsReportWithItsCodeAndNothingElse)
{
    // The daily window reads the server's date as it opens.
    const ScopedSessionDatabase session;
    struct Case
    {
        // A pointer to member lets the table name a button before any menu exists;
        // (menu.*c.button) finds it in the open one.
        QPushButton *frmMammoRep::*button;
        const char *code;       // date range; nullptr: the daily window
        bool menuOpenBehind;
    };
    const Case cases[] = {
        {&frmMammoRep::cmdQOVADailySummary, nullptr, true},
        {&frmMammoRep::cmdPCensus, "PATIENTCENSUS", true},
        {&frmMammoRep::Command15, "PENDINGRESULTS", true},
        {&frmMammoRep::Command16, "STATISTICALPERUSER", true},
        {&frmMammoRep::Command14, "STATISTICALMODALITY", true},
        {&frmMammoRep::Command18, "RESULTSCLASSIFICATION", true},
        {&frmMammoRep::Command17, "STATISTICALPAYCHARITY", true},
        {&frmMammoRep::cmdIncome, "INCOME_MAMMO", true},
        {&frmMammoRep::cmdDiagnostic, "MONTHLY_MAMMO", true},
        {&frmMammoRep::cmdProfFee, "pf_report_mammo", true},
        {&frmMammoRep::mnuMonthlyIncome, "INCOME_NEW", true},
        {&frmMammoRep::mnuMonthlyDiagnostic, "monthly", true},
        {&frmMammoRep::mnuReportProfessional, "pf_report", true},
        // The TOLAK audit closes the menu before the date-range window opens.
        {&frmMammoRep::cmdAudit, "audit_mammo", false},
    };
    core::state().hospital.SiteCode = "TOLAK";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code ? c.code : "daily");
        frmDateRange &range = ui::form<frmDateRange>();
        // A button that forgot to set its code would leave "EARLIER" and fail. RevID and the
        // company search start at the values expected later, so a button that changes either one
        // fails.
        range.ReportCode = "EARLIER";
        range.RevID = "";
        range.enableSearchingByCompany = false;
        core::state().handover.DailyReportCode.clear();
        // It starts false, so a case that expects an open menu also fails if the second window's
        // handler never runs.
        bool menuOpen = false;
        frame().windows.onShow<frmMammoRep>([&](frmMammoRep &menu) {
            if (c.code)
                frame().windows.onShow<frmDateRange>([&](frmDateRange &w) {
                    // The menu's visibility is read while the date-range window is up, because
                    // only then can it be told whether the menu closed first.
                    menuOpen = menu.isVisible();
                    EXPECT_EQ(w.ReportCode, c.code);
                    EXPECT_TRUE(w.RevID.isEmpty());
                    EXPECT_FALSE(w.enableSearchingByCompany);
                    w.cmdCancel->click();
                });
            else
                frame().windows.onShow<frmDaily>([&](frmDaily &w) {
                    menuOpen = menu.isVisible();
                    EXPECT_EQ(core::state().handover.DailyReportCode, "DailySummaryPatientType");
                    w.close();
                });
            (menu.*c.button)->click();
            // The audit button has already closed the menu; after the others it is still open and
            // would keep showModal() from returning.
            if (menu.isVisible())
                menu.close();
        });
        ui::showModal(ui::form<frmMammoRep>());
        EXPECT_EQ(menuOpen, c.menuOpenBehind);
    }
}

TEST(frmMammoRep, TheWindowShowsThePanelOfItsSite)
{
    struct Case
    {
        const char *site;
        bool tolak;
        bool keldos;
    };
    // DEMO and QOVA have neither panel, but Command17 has to be in sight at all four sites.
    const Case cases[] = {{"TOLAK", true, false}, {"KELDOS", false, true}, {"DEMO", false, false}, {"QOVA", false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.site);
        core::state().hospital.SiteCode = c.site;
        frame().windows.onShow<frmMammoRep>([&](frmMammoRep &menu) {
            EXPECT_EQ(menu.windowTitle(), "  Radiologic Reports");
            EXPECT_TRUE(inSight(menu.Command17));
            EXPECT_EQ(inSight(menu.SSTabTOLAK), c.tolak);
            if (c.keldos) {
                EXPECT_TRUE(inSight(menu.SSTabKELDOS));
            }
            EXPECT_EQ(menu.SSTabTOLAK->tabText(menu.SSTabTOLAK->currentIndex()), "XR, US, CT");
            EXPECT_FALSE(menu.Command4->isEnabled());
            menu.close();
        });
        ui::showModal(ui::form<frmMammoRep>());
    }
}

} // namespace
