/*
 * Types doctor codes into the ID box as the in-patient, out-patient and assessment windows would
 * handle them, and compares the ID, the name, its lock and the focus afterwards. A table row goes
 * to run, which writes the settings to the shared core state, builds a DoctorHost and types the
 * code followed by Enter. The host puts a fake code search into the global components, and the
 * panel's look-up is answered from there. The tables share their columns, so the same input can be
 * compared across the three variants.
 */
#include "requests/shared/DoctorPanel.h"
#include "support/FakeCodeSearch.h"
#include "support/TestFrame.h"

#include "core/State.h"
#include "platform/components/Components.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The character code of a carriage return; the KeyPress handlers take characters, not Qt key
// values.
constexpr int Enter = 13;

// The doctor boxes, a grid and a reason box on a shown window, and a code search that knows
// doctor 1024 (GARCIA ANTONIO LIM) and nothing else.
struct DoctorHost
{
    // The search is installed in the globals before the panel is built. The panel's callback
    // captures this, so a host must stay where it was constructed.
    explicit DoctorHost(const DoctorPanelVariant &variant)
    {
        auto *layout = new QVBoxLayout(&window);
        for (QWidget *w : std::initializer_list<QWidget *>{id, name, grid, reason})
            layout->addWidget(w);
        window.show();
        auto fake = std::make_unique<FakeCodeSearch>();
        fake->answers.insert({Searchlet::clsCodeSearch::Doctors, QStringLiteral("1024")},
                             {true, false, [](FakeCodeSearch &s) {
                                  // The fields are code, last, first and middle name. The same
                                  // record is shown as "LAST, FIRST MIDDLE" by the in-patient and
                                  // out-patient variants and as "DR. LAST,FIRST MIDDLE" by the
                                  // assessment.
                                  s.DoctorRecord = {QStringLiteral("1024"), QStringLiteral("GARCIA"), QStringLiteral("ANTONIO"),
                                                    QStringLiteral("LIM")};
                              }});
        // The plain pointer is taken before the move, which empties fake; from then on the globals
        // own the search.
        search = fake.get();
        components::globals().CodeSearch = std::move(fake);
        panel = std::make_unique<DoctorPanel>(variant, DoctorPanel::Controls{id, name, grid, reason, [this] { ++gridClicks; }});
    }
    // Types the text key by key, as the box's KeyPress sees it, then Enter.
    void type(const QString &text)
    {
        // A true result means the panel took the key, so the character must not reach the box.
        // That is how the ID stays empty when scheduling per exam takes the "0".
        for (const QChar c : text)
            if (!panel->txtDoctorID_KeyPress(c.unicode()))
                id->insert(c);
        // Enter goes straight to the ID box's handler, wherever the focus is by then.
        panel->txtDoctorID_KeyPress(Enter);
    }

    // The window is declared first because the boxes below are created as its children, and it
    // deletes them. The panel, declared later, is destroyed before the widgets it points to.
    QWidget window;
    QLineEdit *id = new QLineEdit(&window);
    // The starting text tells a name box left alone from one the panel emptied.
    QLineEdit *name = new QLineEdit(QStringLiteral("AS IT WAS"), &window);
    QWidget *grid = new QWidget(&window);
    QLineEdit *reason = new QLineEdit(&window);
    FakeCodeSearch *search = nullptr;
    std::unique_ptr<DoctorPanel> panel;
    int gridClicks = 0;
};

enum class Focus { Name, Grid, Reason, Id };

// One row: the settings and the text typed, then the state expected after Enter. The first field
// labels a failure.
struct Case
{
    const char *why;
    const char *site;
    bool outside;
    bool schedPerExam;
    bool imagingReason;
    const char *typed;
    const char *id;          // the ID box afterwards
    const char *name;        // the name box afterwards
    bool nameReadOnly;
    Focus focus;
};

// Sets every setting the table varies before each row, so that nothing carries over from the row
// before.
void run(const DoctorPanelVariant &variant, const Case &c)
{
    SCOPED_TRACE(c.why);
    core::State &s = core::state();
    s.hospital.SiteCode = QLatin1String(c.site);
    s.setup.SetupOutsideDoctors = c.outside;
    s.setup.SetupSchedPerExam = c.schedPerExam;
    s.setup.SetupImagingReason = c.imagingReason;
    DoctorHost host(variant);
    // The focus starts in the ID box, so Focus::Id in a row means that it ended where it began.
    host.id->setFocus();
    host.type(QLatin1String(c.typed));
    EXPECT_EQ(host.id->text(), c.id);
    EXPECT_EQ(host.name->text(), c.name);
    EXPECT_EQ(host.name->isReadOnly(), c.nameReadOnly);
    const std::pair<Focus, QWidget *> boxes[] = {
        {Focus::Name, host.name}, {Focus::Grid, host.grid}, {Focus::Reason, host.reason}, {Focus::Id, host.id}};
    // Checks the one box the row names. The window's own focusWidget is asked, which Qt keeps even
    // while the window is not the active one.
    for (const auto &[focus, box] : boxes) {
        if (focus == c.focus) {
            EXPECT_EQ(host.window.focusWidget(), box);
        }
    }
}

} // namespace

// Scheduling per exam goes before outside doctors: with both on, the "0" is swallowed and the name
// box keeps its text and stays open. At BAZNO the name is emptied and locked, yet the focus does
// not move on.
TEST(DoctorPanel, InPatientKeysAndLookUp)
{
    const Case cases[] = {
        {"found: the name as last, first middle; the grid next", "MNL", false, false, false, "1024", "1024",
         "GARCIA, ANTONIO LIM", true, Focus::Grid},
        // A code holding a 0 types as it is, whatever the department allows.
        // A code typed takes the name of the doctor looked up before with it.
        {"not found: the code typed beside no name, the grid still next", "MNL", false, false, false, "1050", "1050",
         "", true, Focus::Grid},
        {"with the reason enforced the reason box ends it", "MNL", false, false, true, "1024", "1024",
         "GARCIA, ANTONIO LIM", true, Focus::Reason},
        {"0 under outside doctors opens the name box empty", "MNL", true, false, false, "0", "0", "", false, Focus::Name},
        // Without outside doctors "0" stays a "0" and is looked up like any code.
        {"0 without outside doctors finds none", "MNL", false, false, false, "0", "0", "", true, Focus::Grid},
        {"scheduling per exam takes every key", "MNL", true, true, false, "0", "", "AS IT WAS", false, Focus::Id},
        {"at BAZNO Enter locks the name and finds nobody", "BAZNO", false, false, false, "1024", "1024", "",
         true, Focus::Id},
    };
    for (const Case &c : cases)
        run(DoctorPanelVariant::inPatient(), c);
}

// Differs from the in-patient variant in three ways: BAZNO looks the doctor up, an unknown code
// leaves the focus in the ID box instead of moving to the grid, and "0" opens the name box
// although scheduling per exam is on.
TEST(DoctorPanel, OutPatientKeysAndLookUp)
{
    const Case cases[] = {
        {"found at BAZNO too; the reason setting moves nothing", "BAZNO", false, false, true, "1024", "1024",
         "GARCIA, ANTONIO LIM", true, Focus::Grid},
        {"not found: the code typed beside no name", "MNL", false, false, false, "1050", "1050", "", true, Focus::Id},
        {"scheduling per exam is not tested", "MNL", true, true, false, "0", "0", "", false, Focus::Name},
    };
    for (const Case &c : cases)
        run(DoctorPanelVariant::outPatient(), c);
}

// Goes through the look-up button instead of the keys. The grid is disabled first, so finding it
// enabled shows that the look-up opened it.
TEST(DoctorPanel, AFoundDoctorOpensTheOutPatientGridAndEnterInTheNameClicksIt)
{
    DoctorHost host(DoctorPanelVariant::outPatient());
    host.grid->setEnabled(false);
    host.id->setText(QStringLiteral("1024"));
    host.panel->cmdDoctor_Click();
    EXPECT_TRUE(host.grid->isEnabled());
    EXPECT_EQ(host.window.focusWidget(), host.grid);
    // The focus is put back into the name box, otherwise the grid would still hold it from the
    // look-up and the next check would prove nothing.
    host.name->setFocus();
    EXPECT_TRUE(host.panel->txtDoctor_KeyPress(Enter));
    EXPECT_EQ(host.window.focusWidget(), host.grid);
    EXPECT_EQ(host.gridClicks, 1);

    // The in-patient variant does not click the grid on Enter, and an ordinary letter is left to
    // the name box.
    DoctorHost in(DoctorPanelVariant::inPatient());
    in.panel->txtDoctor_KeyPress(Enter);
    EXPECT_EQ(in.gridClicks, 0);
    EXPECT_FALSE(in.panel->txtDoctor_KeyPress('A'));
}

// A found doctor moves the focus to the name box even though that box is now locked; neither the
// reason setting nor scheduling per exam changes the outcome.
TEST(DoctorPanel, AssessmentKeysAndLookUp)
{
    const Case cases[] = {
        {"found: \"DR. LAST,FIRST MIDDLE\" and the name box next", "BAZNO", false, false, true, "1024", "1024",
         "DR. GARCIA,ANTONIO LIM", true, Focus::Name},
        {"not found: the code typed beside no name", "MNL", false, false, false, "1050", "1050", "", true, Focus::Id},
        {"0 under outside doctors opens the name box", "MNL", true, true, false, "0", "0", "", false, Focus::Name},
    };
    for (const Case &c : cases)
        run(DoctorPanelVariant::assessment(), c);
}
