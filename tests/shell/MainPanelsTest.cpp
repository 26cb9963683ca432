/*
 * Checks the main window's face: which drop-down panel a hover or click opens, where bands,
 * buttons and picture lie at several sizes, and how captions and command states reach the
 * controls. Tests of the controls build a Window, which lays the panels out on screen before
 * anything is measured, and then drive it with mouse moves, clicks or changes in the command
 * registry. Registry and program state are shared by the whole program, so a test that needs them
 * set at construction does so before it builds its Window.
 */
#include "shell/MainPanels.h"

#include "core/State.h"
#include "platform/ui/CommandRegistry.h"
#include "security/UserRights.h"
#include "support/TestFrame.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMap>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVersionNumber>
#include <gtest/gtest.h>

namespace {

// The main window's face in a window of its own, on screen (offscreen), at a given size.
struct Window
{
    // Showing the window and running the pending events lets the layout settle; before that,
    // positions and sizes would not be the final ones.
    explicit Window(QSize size = {1024, 700})
    {
        // The main window takes ownership of the panels here, which is why nothing in this struct
        // deletes them.
        window.setCentralWidget(panels);
        window.resize(size);
        window.show();
        QApplication::processEvents();
    }
    // Where a control lies in the window's central area.
    QRect place(const QWidget *control) const { return QRect(control->mapTo(panels, QPoint()), control->size()); }
    // Sends the move straight to the button, with no mouse button held, so the result does not
    // depend on where the real pointer is. The event is handled before the call returns, and a
    // test can check the panels at once. Index 0 is results, 1 request, 2 maintenance and 3
    // reports.
    void hover(int index)
    {
        QWidget *button = panels->cmdMain[std::size_t(index)];
        const QPointF at(button->width() / 2.0, button->height() / 2.0);
        QMouseEvent move(QEvent::MouseMove, at, button->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(button, &move);
    }

    QMainWindow window;
    MainPanels *panels = new MainPanels;
};

// A hover acts only when its button differs from the last one hovered, and a click does not change
// which one that was. So after hovering reports and clicking maintenance, hovering reports again
// leaves the maintenance panel open; and after a click on results has closed the request panel,
// request shows nothing until another button has been passed.
TEST(MainPanels, HoverShowsAPanelOnceAndAClickDoesNotResetTheHover)
{
    Window w;
    // The action is 'h' for a hover, 'c' for a click and '-' for checking only. The steps run on
    // one window, so their order is part of the test.
    struct Step { const char *what; char action; int index; bool request; bool maintenance; };
    const Step steps[] = {
        {"panels hidden at first", '-', 0, false, false},
        {"request shows its panel", 'h', 1, true, false},
        {"moving again over request", 'h', 1, true, false},
        {"maintenance swaps the panels", 'h', 2, false, true},
        {"results hides both and opens nothing", 'h', 0, false, false},
        {"back over request", 'h', 1, true, false},
        {"reports hides both", 'h', 3, false, false},
        {"clicking maintenance", 'c', 2, false, true},
        {"hovering over reports again does nothing", 'h', 3, false, true},
        {"clicking results hides both", 'c', 0, false, false},
        {"request after the clicks", 'h', 1, true, false},
        {"F11 (as the results click) hides both", 'c', 0, false, false},
        {"request, the last hovered, shows nothing", 'h', 1, false, false},
        {"until another button was passed", 'h', 2, false, true},
        {"then request again", 'h', 1, true, false},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        if (step.action == 'h')
            w.hover(step.index);
        else if (step.action == 'c')
            w.panels->cmdMain[std::size_t(step.index)]->click();
        EXPECT_EQ(w.panels->pctRequest->isVisible(), step.request);
        EXPECT_EQ(w.panels->pctMaintenance->isVisible(), step.maintenance);
    }
    w.panels->InitPanels();
    // -1 matches no button, so after InitPanels the next hover counts as new whichever button it
    // meets.
    EXPECT_EQ(w.panels->LastHoverIndex, -1);
}

TEST(MainPanels, BandsTakeTheWidthExitStaysAtTheRightAndThePictureInTheMiddle)
{
    // The last size is far too small for the contents, to show that the buttons still do not run
    // into each other or leave the window.
    for (const QSize size : {QSize(1024, 700), QSize(1600, 1000), QSize(40, 30)}) {
        SCOPED_TRACE(size.width());
        Window w(size);
        const MainPanels &p = *w.panels;
        // Measured rather than taken from the requested size, since a layout's minimum can keep a
        // window larger than asked.
        const int width = p.width();
        EXPECT_GT(width, 0);
        EXPECT_EQ(w.place(p.Frame1).left(), 0);
        EXPECT_EQ(w.place(p.Frame1).width(), width);
        EXPECT_EQ(w.place(p.fraBottom).width(), width);
        // QRect's bottom and right are the last pixels inside, so a band that reaches the lower
        // edge ends at height - 1.
        EXPECT_EQ(w.place(p.fraBottom).bottom(), p.height() - 1);

        // Log-off and exit: one column at the band's right end, inside the window however small.
        const QRect logOff = w.place(p.cmdLogOff);
        const QRect exit = w.place(p.cmdExit);
        EXPECT_EQ(logOff.left(), exit.left());
        EXPECT_EQ(logOff.width(), exit.width());
        EXPECT_LE(exit.right(), width - 1);
        // Together with the check above, this keeps the exit button's right edge within the last
        // 40 pixels of the band.
        EXPECT_GT(exit.right(), width - 40);
        EXPECT_LT(w.place(p.Line2).right(), logOff.left());
        EXPECT_GE(w.place(p.cmdMain[3]).right(), 0);
        EXPECT_LT(w.place(p.cmdMain[3]).right(), logOff.left());

        // The last status label takes what the others leave.
        const QRect others = w.place(p.lblOthers);
        EXPECT_GT(others.left(), w.place(p.lblServer).right());
        EXPECT_GE(others.right(), width - 10);

        // The picture is centred between the bands.
        const int top = w.place(p.Frame1).bottom();
        const int bottom = w.place(p.fraBottom).top();
        const QPoint centre = w.place(p.Picture2).center();
        // Two pixels of play allow for halves lost when odd widths and heights are divided.
        EXPECT_NEAR(centre.x(), width / 2, 2);
        EXPECT_NEAR(centre.y(), (top + bottom) / 2, 2);
    }
}

TEST(MainPanels, PanelsDropBelowTheirButtons)
{
    Window w;
    const MainPanels &p = *w.panels;
    // A panel gets its place when its button is hovered, so the hover has to come before
    // measuring.
    w.hover(1);
    EXPECT_EQ(w.place(p.pctRequest).left(), w.place(p.cmdMain[1]).left());
    EXPECT_GE(w.place(p.pctRequest).top(), w.place(p.Frame1).bottom());
    w.hover(2);
    EXPECT_EQ(w.place(p.pctMaintenance).left(), w.place(p.cmdMain[2]).left());
    w.window.resize(1400, 900);
    // The resize reaches the layout through events. Once they have run, the open panel must still
    // line up with its button.
    QApplication::processEvents();
    EXPECT_EQ(w.place(p.pctMaintenance).left(), w.place(p.cmdMain[2]).left());
}

// A poll shows or hides its button while the user aims at another: every button of the band, shown
// or hidden in turn, moves no other one.
TEST(MainPanels, AButtonShownOrHiddenMovesNoOtherButtonOfTheBand)
{
    Window w;
    // Finds the buttons at any depth inside the band, hidden ones included, so a button added
    // later is covered without a change here.
    const QList<QPushButton *> band = w.panels->shpMid->findChildren<QPushButton *>();
    // If the search found nothing, the loops below would pass without checking anything.
    ASSERT_GT(band.size(), 5);
    const auto places = [&] {
        // Keyed by object name, so each button of the band needs a name of its own; two with the
        // same name would overwrite each other's place.
        QMap<QString, QRect> at;
        for (QPushButton *button : band)
            at[button->objectName()] = w.place(button);
        return at;
    };
    for (QPushButton *toggled : band) {
        SCOPED_TRACE(toggled->objectName().toStdString());
        // isHidden tells the button's own setting, which is what has to be put back afterwards.
        const bool shown = !toggled->isHidden();
        const QMap<QString, QRect> before = places();
        // Turns the button to the opposite state and then back again. Both changes are compared
        // with the places taken before the first, and the next button starts from an unchanged
        // band.
        for (const bool visible : {!shown, shown}) {
            toggled->setVisible(visible);
            QApplication::processEvents();
            const QMap<QString, QRect> now = places();
            for (QPushButton *other : band)
                if (other != toggled && other->isVisible())
                    EXPECT_EQ(now[other->objectName()], before[other->objectName()]) << other->objectName().toStdString();
        }
    }
}

// The panels drop over the picture: each hides what lies under it, scheme or not.
TEST(MainPanels, APanelHidesThePictureUnderIt)
{
    Window w;
    const MainPanels &p = *w.panels;
    // Black over the picture's whole area makes a see-through panel easy to detect: where the
    // panel paints no background of its own, black would come through.
    QPixmap dark(p.imgPhoto->parentWidget()->size());
    dark.fill(Qt::black);
    p.imgPhoto->setPixmap(dark);
    for (int index : {1, 2}) {
        SCOPED_TRACE(index);
        w.hover(index);
        QApplication::processEvents();
        QWidget *panel = index == 1 ? p.pctRequest : p.pctMaintenance;
        ASSERT_TRUE(panel->isVisible());
        // Draws the window with its children into an image, so what is tested is the painted
        // result and not just the order of the widgets.
        const QImage shot = w.window.grab().toImage();
        // A label of the panel: its text is the panel's, on the panel's own background.
        const QLabel *label = panel->findChild<QLabel *>();
        const QGroupBox *films = panel->findChild<QGroupBox *>();
        // A panel without a label is probed at its group box. The cast gives both branches of the
        // choice one type.
        const QWidget *probe = label ? static_cast<const QWidget *>(label) : films;
        ASSERT_NE(probe, nullptr);
        // One pixel in from the left and just above the lower edge, where background is to be
        // expected rather than text. The point is mapped to the window, because the picture was
        // taken of the window and not of the central area.
        const QPoint corner = probe->mapTo(&w.window, QPoint(1, probe->height() - 2));
        EXPECT_NE(shot.pixelColor(corner), QColor(Qt::black)) << probe->objectName().toStdString();
    }
}

TEST(MainPanels, OpensWithItsDesignCaptionsAndHiddenCommands)
{
    Window w;
    const MainPanels &p = *w.panels;
    const QStringList captions{p.cmdMain[0]->text(), p.cmdMain[1]->text(), p.cmdMain[2]->text(), p.cmdMain[3]->text()};
    EXPECT_EQ(captions, QStringList({"&Results", "Re&quest", "&Maintenance", "Reports"}));
    // The controls are of different classes, and the casts let them share one list. isHidden is
    // asked because it tells that the control itself was hidden, not merely that it sits in a
    // closed panel.
    for (const QWidget *hidden : {static_cast<const QWidget *>(p.cmdPendingReq), static_cast<const QWidget *>(p.cmdPackage),
                                  static_cast<const QWidget *>(p.cmdAppoint), static_cast<const QWidget *>(p.cmdPrepaid),
                                  static_cast<const QWidget *>(p.cmdScheduledRequests),
                                  static_cast<const QWidget *>(p.lblRequest), static_cast<const QWidget *>(p.cmdLock)}) {
        SCOPED_TRACE(hidden->objectName().toStdString());
        EXPECT_TRUE(hidden->isHidden());
    }
    EXPECT_FALSE(p.cmdLock->isEnabled());
    EXPECT_TRUE(p.cmdLogOff->isVisible());
    EXPECT_TRUE(p.btnRequestStat->isVisible());
    EXPECT_EQ(p.lblUser->text(), " User : ");
    // The picture buttons are named by the labels below them.
    w.hover(2);
    // Pairs a button with the text of its label. The label is looked up by caption and must share
    // the button's parent, which also makes the comparison of their heights meaningful.
    const std::pair<QWidget *, const char *> labelled[] = {
        {p.btnWaste, "Film Inventory"}, {p.btnAdjust, "Film Adjustment"}, {p.btnFilms, "Films"},
        {p.btnRequestEntry, "Manual Posting"}, {p.cmdVerifyRights, "Verify Rights"},
        {p.btnRequestStatus, "Request Status"},
    };
    for (const auto &[control, caption] : labelled) {
        const QLabel *label = nullptr;
        for (const QLabel *candidate : p.Label1)
            if (candidate->text() == QLatin1String(caption))
                label = candidate;
        ASSERT_NE(label, nullptr) << caption;
        EXPECT_EQ(label->parentWidget(), control->parentWidget()) << caption;
        EXPECT_GT(w.place(label).top(), w.place(control).top()) << caption;
        EXPECT_TRUE(label->isVisibleTo(p.pctMaintenance)) << caption;
        // The picture button has no text of its own, so the label is the only caption the user
        // sees for it.
        EXPECT_TRUE(qobject_cast<QAbstractButton *>(control)->text().isEmpty()) << caption;
    }
    // Fixes the positions in Label1 as well, so code that reaches a label by its index keeps
    // getting the same one.
    EXPECT_EQ(p.Label1[1]->text(), "Film Inventory");
    EXPECT_EQ(p.Label1[2]->text(), "Film Adjustment");
    EXPECT_EQ(p.Label1[8]->text(), "Films");
    EXPECT_EQ(p.Label1[11]->text(), "Manual Posting");
    EXPECT_EQ(p.Label1[12]->text(), "Verify Rights");
}

TEST(MainPanels, CommandsTakeTheStateTheRightsSetBeforeTheWindowWasBuilt)
{
    // Has to come first: the calls after it switch single commands back on, and disabling
    // everything later would undo them.
    ModFunc::DisableAllCommands();
    ui::commands().setEnabled("frmMain.btnAdjust", true);
    // The design caption is "Re&quest", so finding "Request" on the button later shows that the
    // registry's caption replaced it.
    ui::commands().setCaption("frmMain.cmdMain(1)", "Request");
    ui::commands().setEnabled("frmMain.cmdMain(1)", true);
    core::state().ris.RisManualPosting = false;
    ui::commands().setVisible("frmMain.btnRequestEntry", false);

    Window w;
    const MainPanels &p = *w.panels;
    // Every main-window button a right governs is bound.
    const char *governed[] = {
        "cmdMain(0)", "btnAssessment", "btnInRequest", "btnBorrow", "cmdCharge", "btnFilms", "btnExam",
        "btnInterpretation", "btnDefault", "btnCancellation", "btnWaste", "btnAssessmentStatus", "btnRequestStatus",
        "btnRequestStat", "cmdPrepaid", "cmdWalkInUpdate", "cmdDuplicate", "cmdSlip", "cmdLedger", "cmdFileNumbers",
        "cmdCensus", "cmdPendingReq", "btnPHRequest", "btnCSRequest", "cmdReceivableEntry", "btnBorrowedFilmsStatus",
        "cmdAppointment", "cmdUserlogs", "lblRequest", "btnDischargePatient",
    };
    for (const char *name : governed) {
        SCOPED_TRACE(name);
        // Looks the control up by its object name, which for a button in an array includes the
        // index, as in "cmdMain(0)". A renamed control therefore fails here by name.
        const QWidget *control = p.findChild<QWidget *>(QLatin1String(name));
        ASSERT_NE(control, nullptr);
        EXPECT_FALSE(control->isEnabled());
    }
    // By design this reads "&Results"; while the command is disabled the mark for its shortcut
    // letter is gone.
    EXPECT_EQ(p.cmdMain[0]->text(), "Results");   // disabled, its caption greyed
    EXPECT_EQ(p.cmdMain[1]->text(), "Request");
    EXPECT_TRUE(p.cmdMain[1]->isEnabled());
    EXPECT_TRUE(p.btnAdjust->isEnabled());
    EXPECT_TRUE(p.btnRequestEntry->isHidden());
    // Commands no right governs stay as designed.
    EXPECT_TRUE(p.cmdUserRights->isEnabled());
    EXPECT_TRUE(p.cmdDeleteResult->isEnabled());
    EXPECT_TRUE(p.cmdMain[2]->isEnabled());

    // A later change reaches the control on screen.
    ui::commands().setEnabled("frmMain.cmdCharge", true);
    // This button was checked as disabled in the list above, so the change must have travelled
    // from the registry to a control that already existed.
    EXPECT_TRUE(p.cmdCharge->isEnabled());
}

TEST(MainPanels, CaptionNamesTheSectionUnlessSectionsAreUnified)
{
    core::State &s = core::state();
    s.hospital.HospitalName = QStringLiteral("Saint Demo General Hospital");
    s.department.CurrentSectionName = QStringLiteral("X-RAY SECTION");
    // With unified sections the " : X-RAY SECTION" part falls away and the rest stays the same.
    // The two-digit version shows that its parts are written as numbers of any length.
    const struct { bool unified; QVersionNumber version; const char *caption; } cases[] = {
        {false, QVersionNumber(3, 1, 27), "Diagnostic Imaging - Saint Demo General Hospital : X-RAY SECTION v.3.1.27"},
        {true, QVersionNumber(3, 1, 27), "Diagnostic Imaging - Saint Demo General Hospital v.3.1.27"},
        {false, QVersionNumber(10, 0, 5), "Diagnostic Imaging - Saint Demo General Hospital : X-RAY SECTION v.10.0.5"},
    };
    for (const auto &c : cases) {
        // mainCaption reads names and flag from the shared state when called, so the flag must be
        // set before the call.
        s.setup.SetupUnifiedSections = c.unified;
        EXPECT_EQ(shell::mainCaption(c.version), c.caption);
    }
    s.setup.SetupUnifiedSections = false;
    // Without an argument the caption uses the version the program was built with. Passing it
    // through QVersionNumber keeps only the leading numbers, so a suffix in APP_VERSION would not
    // appear.
    EXPECT_EQ(shell::mainCaption(), QStringLiteral("Diagnostic Imaging - Saint Demo General Hospital : X-RAY SECTION v.") +
                                        QVersionNumber::fromString(QStringLiteral(APP_VERSION)).toString());
}

} // namespace
