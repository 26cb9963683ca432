/*
 * Builds the report browser window from tables of panels and buttons, adapts it to the site and
 * the current section, and turns each button click into a report dialog, another panel or a
 * preview. Widgets are kept by control name in m_panels and m_buttons, and m_commands remembers
 * which of them are bound to a command, so setShown and setCaption can choose the right route.
 * Form_Load applies the site's adjustments once; after that a menu press swaps the main panel, the
 * pointer entering a report button opens its sub panel, and runButton looks up the clicked
 * button's row and acts on it. Panels must exist before buttons, and both before commands are
 * bound and signals connected.
 */
#include "reports/frmReportBrowser.h"

#include "core/State.h"
#include "films/frmBorrowReport.h"
#include "films/frmReturnReport.h"
#include "platform/errors/DiagnosticLog.h"
#include "platform/errors/ErrorReport.h"
#include "platform/ui/CommandRegistry.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "reports/ReportBrowserButtons.h"
#include "reports/ReportLauncher.h"
#include "reports/ReportWindowParts.h"
#include "reports/frmDaily.h"
#include "reports/frmDateRange.h"
#include "reports/frmDateRangeProcedure.h"
#include "reports/frmMammoRep.h"
#include "reports/frmReportBrowserCommands.h"
#include "shell/DepartmentOptions.h"

#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace {

using reports::px;

// Exact, case-sensitive comparison with the site code held at the moment of the call; nothing is
// cached.
bool site(const char *code)
{
    return core::state().hospital.SiteCode == QLatin1String(code);
}

// The controls that rights, setting 42 and the site adjustments switch, by their commands.
const char *const BoundCommands[] = {
    frmReportBrowserCommand::btnMenu1_0,      frmReportBrowserCommand::btnMenuCensus,
    frmReportBrowserCommand::btnMenu1_2,      frmReportBrowserCommand::btnMenu1_3,
    frmReportBrowserCommand::btnMenuCardiology, frmReportBrowserCommand::cmdInDaily,
    frmReportBrowserCommand::cmdOutDaily,     frmReportBrowserCommand::cmdOutpatientCensus,
    frmReportBrowserCommand::cmdRadReport_0,  frmReportBrowserCommand::cmdRadReport_2,
    frmReportBrowserCommand::cmdRadReport_3,  frmReportBrowserCommand::cmdRadReport_4,
    frmReportBrowserCommand::cmdRadReport_5,  frmReportBrowserCommand::cmdRadReport_6,
    frmReportBrowserCommand::cmdRadReport_7,  frmReportBrowserCommand::cmdRadReport_11,
    frmReportBrowserCommand::cmdRadReport_17, frmReportBrowserCommand::cmdRadReport_19,
    frmReportBrowserCommand::cmdRadReport_21, frmReportBrowserCommand::lblCardiologyReports,
    frmReportBrowserCommand::mnuCen,          frmReportBrowserCommand::mnuCenSec,
    frmReportBrowserCommand::mnuCensusDaily,  frmReportBrowserCommand::mnuTopDoctorsHMO,
    frmReportBrowserCommand::pctRadiologyReport,
};

// One entry of the left-hand menu, a button with its caption below it; positions are in twips.
// labelIndex is a place in Label1 or in lblLabel, as labelOfLabel1 says.
struct MenuEntry
{
    int buttonTop;
    int labelIndex;
    bool labelOfLabel1;     // Label1(n) rather than lblLabel(n)
    const char *caption;
    int labelTop;
    bool shown;
};

// The row number is the menu index: row i becomes btnMenu1[i], and btnMenu1_MouseDown(i) opens the
// panel at place i of its own list. Reordering rows therefore means reordering that list, and a
// new row also needs the loops that count to 6 changed. The last two rows start hidden.
const MenuEntry MenuEntries[] = {
    {120, 10, true, "Radiology Reports", 840, true},
    {1290, 14, true, "Census  Reports", 2040, true},
    {2430, 15, false, "Statistical Reports", 3150, true},
    {3540, 0, false, "Financial Reports", 4260, true},
    {4650, 13, false, "Inventory And Supply", 5430, false},
    {6060, 14, false, "   Pet CT and   Rad Onco", 6780, false},
};

// Below "Adjustment/Cancellation Report", inside the Radiology Reports panel at every height.
constexpr int OldModuleTop = 3690;

// Left edges of options 1 to 11, so option i reads place i - 1; option 0 has its own position in
// buildUi.
const int OptionLefts[] = {270, 1050, 1830, 2610, 3390, 4170, 4950, 5730, 6480, 7260, 8040};

// Description shown when the pointer enters cmdRadReport(7), followed by the filter line below.
const char RadiologistListText[] =
    "Determines which patient has already paid charges by separating the list of patients that has partial, full "
    "payment or has never made payments yet. Also discounts have been deducted from original price of items.";
const char RadiologistListFilter[] = "Generate results are filtered by radiologists and given date range.";

// Makes the key under which m_buttons holds a report button: 17 gives "cmdRadReport(17)".
// eventFilter takes the number back out of the same form.
QString radReport(int index)
{
    return QStringLiteral("cmdRadReport(%1)").arg(index);
}

} // namespace

frmReportBrowser::frmReportBrowser(QWidget *parent)
    : QDialog(parent)
{
    // Must run before connectSignals, which walks the buttons and menu entries made here.
    buildUi();
    connectSignals();
}

frmReportBrowser::~frmReportBrowser() = default;

void frmReportBrowser::buildUi()
{
    // A blank title until the first Form_Resize puts the hospital's name in it.
    setWindowTitle(QStringLiteral(" "));
    resize(px(18270), px(12525));
    const QFont arial(QStringLiteral("Arial"));

    Shape6 = new QFrame(this);
    Shape6->setFrameShape(QFrame::HLine);
    Shape6->setGeometry(0, 0, px(18270), px(60));

    lblLabel[10] = new QLabel(QStringLiteral("Report Browser"), this);
    lblLabel[10]->setFont(QFont(QStringLiteral("Arial"), 16, QFont::Bold));
    lblLabel[10]->setGeometry(px(240), px(90), px(3240), px(585));   // up to the section's name
    lblLabel[11] = new QLabel(QStringLiteral("(Section Name)"), this);
    lblLabel[11]->setFont(QFont(QStringLiteral("Arial"), 14));
    lblLabel[11]->setGeometry(px(3480), px(180), px(10635), px(585));

    // All twelve options start hidden. Option 0 is placed apart from the others and is not handed
    // to DepartmentOptions below.
    for (int i = 0; i < 12; ++i) {
        auto *option = new QRadioButton(this);
        option->setFont(QFont(QStringLiteral("Tahoma")));
        option->setGeometry(px(i == 0 ? 8880 : OptionLefts[i - 1]), px(660), px(780), px(405));
        option->setVisible(false);
        optDepartment[size_t(i)] = option;
    }

    pctReports = new QFrame(this);
    pctReports->setFrameShape(QFrame::StyledPanel);
    pctReports->setGeometry(px(30), px(1260), px(2175), px(8220));
    for (int i = 0; i < 6; ++i) {
        const MenuEntry &m = MenuEntries[i];
        auto *button = new QToolButton(pctReports);
        button->setGeometry(px(120), px(m.buttonTop), px(1875), px(735));
        button->setToolTip(QString());
        button->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
        button->setIconSize(QSize(px(735) - 12, px(735) - 12));
        btnMenu1[size_t(i)] = button;
        auto *label = new QLabel(QString::fromLatin1(m.caption), pctReports);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setGeometry(px(120), px(m.labelTop), px(1935), px(375));
        // Index 14 occurs twice in the table, as Label1(14) for the census entry and lblLabel(14)
        // for the last one; the flag keeps them from overwriting each other.
        if (m.labelOfLabel1)
            Label1[size_t(m.labelIndex)] = label;
        else
            lblLabel[size_t(m.labelIndex)] = label;
        button->setVisible(m.shown);
        label->setVisible(m.shown);
    }
    cmdClose = new QPushButton(QStringLiteral("&Close"), pctReports);
    cmdClose->setGeometry(px(120), px(7470), px(1875), px(735));

    Picture1 = new QFrame(this);
    Picture1->setGeometry(px(2250), px(1260), px(18165), px(11655));
    // Panels first: buildButtons looks up each button's parent among them.
    buildPanels();
    buildButtons();

    txtDescription = new QPlainTextEdit(this);
    txtDescription->setFont(arial);
    txtDescription->setGeometry(px(2250), px(9090), px(6735), px(1455));

    // Control name to widget, for the commands bound below. It holds every table button and panel,
    // but just the first five menu buttons and one caption, so a command for another control needs
    // its entry added here.
    std::map<QString, QWidget *> named;
    for (const auto &[name, b] : m_buttons)
        named[name] = b;
    for (const auto &[name, p] : m_panels)
        named[name] = p;
    for (int i = 0; i < 5; ++i)
        named[QStringLiteral("btnMenu1(%1)").arg(i)] = btnMenu1[size_t(i)];
    named[QStringLiteral("lblLabel(13)")] = lblLabel[13];
    for (const char *command : BoundCommands) {
        // The control's name is what follows the first dot of the command. A name absent from the
        // map makes at() throw, so a mismatch shows up as soon as the window is built.
        const QString control = QString::fromLatin1(command).section(QLatin1Char('.'), 1);
        bindCommand(command, named.at(control));
    }

    // Skips option 0, leaving eleven. The callback brings the section's name and the fifth menu in
    // line with the current section.
    std::vector<QRadioButton *> options(optDepartment.begin() + 1, optDepartment.end());
    m_departments = std::make_unique<shell::DepartmentOptions>(std::move(options), [this] { configureFifthMenu(); });
}

// Panels have a fixed size and clip their buttons: what lies beyond a panel's edge cannot be seen
// or clicked, which the site heights rely on.
void frmReportBrowser::buildPanels()
{
    // Each panel is a child of Picture1, is found later by its table name and starts hidden until
    // a menu, hover or click shows it.
    for (const reports::BrowserPanel &p : reports::browserPanels()) {
        auto *frame = new QFrame(Picture1);
        frame->setObjectName(QLatin1String(p.name));
        frame->setFrameShape(QFrame::StyledPanel);
        frame->setGeometry(px(p.left), px(p.top), px(p.width), px(p.height));
        auto *heading = new QLabel(QLatin1String(p.heading), frame);
        heading->setFont(QFont(QStringLiteral("Arial"), 11, QFont::Bold));
        // Leaves 120 twips free on either side: a panel 3000 wide gets a heading 2760 wide.
        heading->setGeometry(px(120), px(120), px(p.width - 240), px(405));
        frame->setVisible(false);
        m_panels[QLatin1String(p.name)] = frame;
    }
}

void frmReportBrowser::buildButtons()
{
    for (const reports::BrowserButton &b : reports::browserButtons()) {
        // The panel must be in the panel table; at() throws for an unknown one.
        QFrame *parent = m_panels.at(QLatin1String(b.panel));
        auto *button = new QPushButton(QString::fromUtf8(b.caption), parent);
        button->setObjectName(QLatin1String(b.control));
        button->setGeometry(px(b.left), px(b.top), px(b.width), px(b.height));
        using D = reports::DesignState;
        // Visibility and enabling are read separately from the design state: Shown is visible and
        // enabled, Disabled is visible only, Hidden is enabled only. A hidden button thus needs
        // nothing but showing to become usable, as button 22 does at one site.
        button->setVisible(b.design == D::Shown || b.design == D::Disabled);
        button->setEnabled(b.design == D::Shown || b.design == D::Hidden);
        m_buttons[QLatin1String(b.control)] = button;
    }
}

// Records the widget's command as well as binding it, because setShown and setCaption start from
// the widget and need the way back to its command.
void frmReportBrowser::bindCommand(const char *command, QWidget *control)
{
    m_commands[control] = QLatin1String(command);
    ui::commands().bind(QLatin1String(command), control);
}

void frmReportBrowser::connectSignals()
{
    // Connected to the press, not the click, so the panel changes as soon as the mouse button goes
    // down.
    for (int i = 0; i < 6; ++i)
        ui::connect(btnMenu1[size_t(i)], &QToolButton::pressed, this, [this, i] { btnMenu1_MouseDown(i); });
    ui::connect(cmdClose, &QPushButton::clicked, this, &frmReportBrowser::cmdClose_Click);
    for (const auto &[name, button] : m_buttons) {
        // The name is copied into the handler, which keeps its own string for as long as the
        // connection lives.
        ui::connect(button, &QPushButton::clicked, this, [this, n = name] { runButton(n); });
        // Hover is watched on the numbered report buttons only; the bracket in the prefix ensures
        // there is a number for eventFilter to read.
        if (name.startsWith(QLatin1String("cmdRadReport(")))
            button->installEventFilter(this);
    }
}

// Null for a name that is not in the button table. The callers in this window use the result
// directly, so the names they pass must match the table exactly.
QPushButton *frmReportBrowser::button(const QString &name) const
{
    const auto it = m_buttons.find(name);
    return it == m_buttons.end() ? nullptr : it->second;
}

QFrame *frmReportBrowser::panel(const QString &name) const
{
    const auto it = m_panels.find(name);
    return it == m_panels.end() ? nullptr : it->second;
}

// Tells whether the button would be on view with its panel open. isVisibleTo ignores whether the
// panel itself is hidden at the moment.
bool frmReportBrowser::isSeen(const QPushButton *b) const
{
    const QWidget *frame = b->parentWidget();
    // Both rectangles are in the panel's coordinates. Only the top left corner counts, so a partly
    // clipped button is still seen: with its top at 3690 twips it is seen in a panel 4260 high but
    // not in one 3630 high.
    return b->isVisibleTo(frame) && frame->rect().contains(b->geometry().topLeft());
}

// A control bound to a command is switched through the command registry, where rights and site
// adjustments switch it too; one without a command is switched directly. Calling setVisible on a
// bound control would bypass the registry.
void frmReportBrowser::setShown(QWidget *control, bool visible)
{
    const auto it = m_commands.find(control);
    if (it != m_commands.end())
        ui::commands().setVisible(it->second, visible);
    else
        control->setVisible(visible);
}

// Takes the same route as setShown. Without a command, buttons and labels take the text and any
// other kind of widget is left as it is.
void frmReportBrowser::setCaption(QWidget *control, const QString &caption)
{
    const auto it = m_commands.find(control);
    if (it != m_commands.end())
        ui::commands().setCaption(it->second, caption);
    else if (auto *b = qobject_cast<QAbstractButton *>(control))
        b->setText(caption);
    else if (auto *l = qobject_cast<QLabel *>(control))
        l->setText(caption);
}

// Takes twips and keeps the width. As panels clip their buttons, the height also decides which
// buttons can be reached.
void frmReportBrowser::setHeight(QFrame *frame, int twips)
{
    frame->resize(frame->width(), px(twips));
}

void frmReportBrowser::Form_Load()
{
    // The adjustments below are made once per window; cmdClose_Click only hides it, so a later
    // load finds them in place.
    if (m_loaded)
        return;
    m_loaded = true;
    setWindowState(Qt::WindowMaximized);
    // No menu is chosen yet. With 0 here, the first press on the first menu would count as a
    // repeat and open nothing.
    SelectedMenu = -1;

    if (site("GIRPE")) {
        setShown(button(QStringLiteral("cmdOutpatientCensus")), true);
    } else {
        // Without the outpatient census button the panel is shortened as well.
        setHeight(panel(QStringLiteral("pctDailyCensus")), 2535);
        setShown(button(QStringLiteral("cmdOutpatientCensus")), false);
    }
    if (site("WOBE")) {
        setCaption(button(QStringLiteral("cmdInDaily")), QStringLiteral("In-Patient Monthly Census"));
        setCaption(button(QStringLiteral("cmdOutDaily")), QStringLiteral("Out-Patient Monthly Census"));
        setHeight(panel(QStringLiteral("mnuOtherReports")), 3630);
        setShown(button(radReport(17)), false);
        setShown(button(radReport(20)), false);
    }
    // The radiologic reports menu has no other way in: at QOVA its button shows, under the
    // department's reports where the panel's height reaches it.
    if (!site("QOVA")) {
        setShown(button(radReport(10)), false);
    } else {
        // Only the top changes. applySiteHeights gives this panel 4260 twips at QOVA, so a button
        // starting at 3690 has its corner inside.
        QPushButton *oldModule = button(radReport(10));
        oldModule->move(oldModule->x(), px(OldModuleTop));
        setShown(oldModule, true);
    }
    const QString &section = core::state().department.CurrentSectionName;
    const bool fifth = section == QLatin1String("PETCT") || section == QLatin1String("RADONCO");
    // Set directly, since neither this menu button nor its caption is bound to a command.
    btnMenu1[5]->setVisible(fifth);
    lblLabel[14]->setVisible(fifth);

    applySiteHeights();
}

// The heights the start-up's site adjustments give; their captions and visibility are set on the
// commands by the main window (frmMain::AdjustReportBrowser).
void frmReportBrowser::applySiteHeights()
{
    // ZERBU gets 6285, QOVA 6945 and every other site 6255, except BIRNOX, which keeps the height
    // from the panel table.
    QFrame *statistics = panel(QStringLiteral("pctRadiologyReport"));
    if (site("ZERBU"))
        setHeight(statistics, 6285);
    else if (site("QOVA"))
        setHeight(statistics, 6945);
    else if (!site("BIRNOX"))
        setHeight(statistics, 6255);

    QFrame *radiology = panel(QStringLiteral("mnuOtherReports"));
    if (site("TYX"))
        setHeight(radiology, 4860);
    // PYV is the one site that keeps the table's height here; TYX has just been given its own.
    if (!site("TYX") && !site("PYV"))
        setHeight(radiology, 4260);
    // Has to come last: WOBE also meets the condition above, so its 4260 is replaced by 3630 here.
    if (site("WOBE"))
        setHeight(radiology, 3630);
}

void frmReportBrowser::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Moves and sizes child widgets only, never the window itself, so it does not set off another
    // resize of the window.
    Form_Resize();
}

// Each statement stands alone: a failing one is logged and the next one runs.
void frmReportBrowser::Form_Resize()
{
    // Catches what derives from std::exception; anything else still leaves Form_Resize.
    const auto attempt = [](const std::function<void()> &statement) {
        try {
            statement();
        } catch (const std::exception &e) {
            errors::logIgnored(QStringLiteral("frmReportBrowser.Form_Resize"), e);
        }
    };
    // Outer size, title bar and borders included, so the margins subtracted below also have to
    // cover the window's frame.
    const int w = frameGeometry().width();
    const int h = frameGeometry().height();
    attempt([&] { Picture1->resize(std::max(0, w - Picture1->x() - px(400)), Picture1->height()); });
    // Picture1 ends 600 twips plus the description's height above the bottom, while the
    // description is placed 500 plus its height above it, which leaves a gap of 100 twips between
    // them. The lower limit of zero keeps a small window from asking for a negative height.
    attempt([&] {
        Picture1->resize(Picture1->width(), std::max(0, h - Picture1->y() - txtDescription->height() - px(600)));
    });
    attempt([&] { pctReports->resize(pctReports->width(), std::max(0, h - pctReports->y() - px(500))); });
    attempt([&] { txtDescription->move(txtDescription->x(), h - txtDescription->height() - px(500)); });
    attempt([&] {
        txtDescription->resize(std::max(0, w - txtDescription->x() - px(500)), txtDescription->height());
    });
    // The rule and the section's name end at the window's inner edge.
    attempt([&] { Shape6->resize(width(), Shape6->height()); });
    attempt([&] {
        // The section's name shrinks with the window down to nothing but never grows beyond its
        // built width of 10635 twips.
        lblLabel[11]->resize(std::clamp(width() - lblLabel[11]->x(), 0, px(10635)), lblLabel[11]->height());
    });
    // m_departments is made at the very end of buildUi. It exists by now because Qt holds back the
    // resize event of a widget that has not been shown yet.
    if (core::state().setup.SetupUnifiedSections)
        attempt([&] { m_departments->rebuild(); });
    attempt([&] {
        setWindowTitle(core::state().hospital.HospitalName + QStringLiteral(" - ") + QStringLiteral(" Report Browser"));
    });
}

void frmReportBrowser::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // The event comes on losing activation as well as on gaining it; the second test keeps only
    // the gain, such as the return from a report dialog.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        ui::guarded(this, [this] { Form_Activate(); });
}

void frmReportBrowser::Form_Activate()
{
    // QOVA is left out because Form_Load shows button 10 there, and hiding it on activation would
    // undo that.
    if (!site("QOVA"))
        setShown(button(radReport(10)), false);
    setShown(button(radReport(19)), true);
    setShown(button(radReport(21)), true);
}

void frmReportBrowser::btnMenu1_MouseDown(int index)
{
    // The financial panel's height is set at every press, before the repeat test, whichever menu
    // was pressed.
    QFrame *financial = panel(QStringLiteral("pctFinancialReport"));
    if (site("PYV")) {
        setHeight(financial, 5355);
    } else if (site("RIV")) {
        setHeight(financial, 4170);
        setShown(button(radReport(22)), true);
    } else {
        setHeight(financial, 3540);
    }
    // Pressing the open menu again leaves its panels and the description untouched.
    if (index == SelectedMenu)
        return;
    SelectedMenu = qint16(index);
    HideAllPanels();
    // The place in this list is the menu index. Menu 4 opens the cardiology panel at PYV and the
    // inventory panel elsewhere.
    const char *const shown[] = {"mnuOtherReports", "pctDailyCensus", "pctRadiologyReport", "pctFinancialReport",
                                 site("PYV") ? "pctCardio" : "pctInventory", "pctRadAndPet"};
    if (index >= 0 && index < int(std::size(shown)))
        setShown(panel(QLatin1String(shown[index])), true);
}

void frmReportBrowser::cmdClose_Click()
{
    // Hidden, not destroyed: the loaded flag, the chosen menu and the open panels are still there
    // when the window is shown again.
    hide();
}

// Clears the area for another menu: main panels, the sub panels and side panels opened from them,
// and the description, which belongs to a button about to disappear.
void frmReportBrowser::HideAllPanels()
{
    for (const char *name : {"mnuOtherReports", "pctDailyCensus", "pctRadiologyReport", "pctFinancialReport"})
        setShown(panel(QLatin1String(name)), false);
    HideSubPanels();
    HideSidePanels();
    txtDescription->clear();
    for (const char *name : {"pctInventory", "pctRadAndPet", "pctCardio"})
        setShown(panel(QLatin1String(name)), false);
}

// Takes the side panels along, so none stays open after the sub panels are gone.
void frmReportBrowser::HideSubPanels()
{
    for (const char *name : {"pctDoctorsContri", "pctAssessmentReport", "pctDoctorsComm", "frmRadiologistsRep", "pctTAT"})
        setShown(panel(QLatin1String(name)), false);
    HideSidePanels();
}

void frmReportBrowser::HideSidePanels()
{
    setShown(panel(QStringLiteral("pctUltrasound")), false);
    setShown(panel(QStringLiteral("pctStatisticalReports")), false);
}

// A disabled button raises no pointer event, as the department's screens always had it.
bool frmReportBrowser::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter) {
        auto *b = qobject_cast<QPushButton *>(watched);
        if (b && b->isEnabled()) {
            bool ok = false;
            // Reads the number from the object name: "cmdRadReport(15)" gives "15)" after the
            // bracket, then "15" without the last character. A name without a number is passed
            // over.
            const int index = b->objectName().section(QLatin1Char('('), 1).chopped(1).toInt(&ok);
            if (ok)
                ui::guarded(this, [this, index] { cmdRadReport_MouseMove(index); });
        }
    }
    // The event is passed on in every case, so the button still gets its own hover behaviour.
    return QDialog::eventFilter(watched, event);
}

// Runs once as the pointer enters a button, not at each movement. It opens or closes the sub panel
// that goes with the button and rewrites the description.
void frmReportBrowser::cmdRadReport_MouseMove(int index)
{
    // The caption loses its shortcut mark: "&Daily" becomes "Daily", followed by a line break.
    QString text = button(radReport(index))->text().remove(QLatin1Char('&')) + QLatin1Char('\n');
    switch (index) {
    // Buttons 5 and 7 leave whatever panels are open as they are, unlike the default case.
    case 5:
        break;
    case 7:
        text += QLatin1String(RadiologistListText) + QLatin1Char('\n') + QLatin1String(RadiologistListFilter);
        break;
    case 11: setShown(panel(QStringLiteral("frmRadiologistsRep")), true); break;
    case 12: setShown(panel(QStringLiteral("pctAssessmentReport")), true); break;
    // Buttons 15 and 16 exchange two panels, so entering one closes the panel of the other.
    case 15:
        setShown(panel(QStringLiteral("pctDoctorsContri")), true);
        setShown(panel(QStringLiteral("pctDoctorsComm")), false);
        break;
    case 16:
        setShown(panel(QStringLiteral("pctDoctorsContri")), false);
        setShown(panel(QStringLiteral("pctDoctorsComm")), true);
        break;
    // A button without a sub panel of its own closes those left open by its neighbours.
    default: HideSubPanels(); break;
    }
    txtDescription->setPlainText(text);
}

// Opens the named panel after closing the sub panels, except for pctUltrasound, which opens beside
// what is already there.
void frmReportBrowser::showSidePanel(const QString &name)
{
    QFrame *side = panel(name);
    if (name == QLatin1String("pctStatisticalReports")) {
        // "Other Statistical Reports >" opens and closes its panel.
        if (!side->isHidden()) {
            setShown(side, false);
            return;
        }
        // HideSubPanels hides the side panels too, this one included, so the panel can be shown
        // only afterwards, at the end.
        HideSubPanels();
    } else if (name != QLatin1String("pctUltrasound")) {
        HideSubPanels();
    }
    setShown(side, true);
}

// Finds the clicked button's table row by control name and carries out the row's action; a name
// without a row does nothing. What the code means depends on the action: a report code, a panel's
// name or a window's name.
void frmReportBrowser::runButton(const QString &name)
{
    const auto &rows = reports::browserButtons();
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const reports::BrowserButton &b) {
        return name == QLatin1String(b.control);
    });
    if (row == rows.end())
        return;
    // A row without a code gives an empty string, as a null pointer must not reach the conversion.
    const QString code = QString::fromLatin1(row->code ? row->code : "");
    core::State &s = core::state();
    using A = reports::BrowserAction;
    switch (row->action) {
    case A::DateRange: {
        // Everything is set before showModal. A field the row leaves null is not written, so the
        // dialog keeps its own value for it.
        frmDateRange &range = ui::form<frmDateRange>();
        range.ReportCode = code;
        if (row->subCode)
            range.ReportSubCode = QLatin1String(row->subCode);
        // The CurrentRevenueID marker is recognised by its text and replaced by the department's
        // revenue ID at the time of the click; any other value is passed as written in the table.
        if (row->revID)
            range.RevID = qstrcmp(row->revID, reports::CurrentRevenueID) == 0 ? s.department.CurrentRevenueID
                                                                             : QString::fromLatin1(row->revID);
        if (row->patientType)
            range.PatientType = QLatin1String(row->patientType);
        if (row->company)
            range.enableSearchingByCompany = true;
        ui::showModal(range);
        break;
    }
    case A::Daily:
        // This dialog's code travels in the shared handover, not in a member, and so has to be
        // stored before the dialog opens.
        s.handover.DailyReportCode = code;
        ui::showModal(ui::form<frmDaily>());
        break;
    case A::Procedure: {
        frmDateRangeProcedure &procedure = ui::form<frmDateRangeProcedure>();
        procedure.ReportCode = code;
        ui::showModal(procedure);
        break;
    }
    case A::SidePanel:
        showSidePanel(code);
        break;
    // The code is compared with three window names; any other opens nothing.
    case A::Window:
        if (code == QLatin1String("frmMammoRep"))
            ui::showModal(ui::form<frmMammoRep>());
        else if (code == QLatin1String("frmBorrowReport"))
            ui::showModal(ui::form<frmBorrowReport>());
        else if (code == QLatin1String("frmReturnReport"))
            ui::showModal(ui::form<frmReturnReport>());
        break;
    case A::ExamList:
        ShowExamListReport();
        break;
    case A::FilmConsumption:
        cmdXrayFilmConsump_Click();
        break;
    case A::Nothing:
        break;
    }
}

void frmReportBrowser::cmdXrayFilmConsump_Click()
{
    core::State &s = core::state();
    // The site is tested before the department, so TOLAK gets the daily dialog even in the ULTRA
    // department.
    if (site("TOLAK")) {
        s.handover.DailyReportCode = QStringLiteral("XRAY-FILM");
        ui::showModal(ui::form<frmDaily>());
    } else if (s.department.CurrentDepartmentForm != QLatin1String("ULTRA")) {
        frmDateRange &range = ui::form<frmDateRange>();
        range.ReportCode = QStringLiteral("XRAY-FILM");
        ui::showModal(range);
    } else {
        ui::msgBox(QStringLiteral("Report not available for Ultrasound Section. Please coordinate with the programmer."),
                   ui::Ok, QLatin1String(ui::ProgramTitle));
    }
}

void frmReportBrowser::ShowExamListReport()
{
    const QString path = ModFunc::AppPath() + QStringLiteral("\\Reports\\ListExams.rpt");
    // A missing template is told to the user and ends the command before anything is opened.
    if (!ModFunc::TemplateInReports(path)) {
        ModFunc::TellMissingTemplate(path);
        return;
    }
    const core::State &s = core::state();
    // The values carry no names, only their order tells them apart: section, address, revenue ID,
    // "0", hospital.
    ModFunc::OpenReport(path, QStringLiteral("BUILD_FILE"),
                        {s.department.CurrentSectionName, s.hospital.HospitalAddress, s.department.CurrentRevenueID,
                         QStringLiteral("0"), s.hospital.HospitalName});
    // This call does not name the template, so OpenReport has to come first.
    ModFunc::ShowReport(false, QStringLiteral("LIST OF ASSESSMENTS"), 0, 1, QString(), QString(), QString(), QString(),
                        QString());
}

void frmReportBrowser::optDepartment_Click(int index)
{
    // Option 0 was not handed to DepartmentOptions and is ignored, as is an index past the array.
    if (index >= 1 && index < int(optDepartment.size()))
        m_departments->click(index);
}

// The fifth menu serves the departments that have reports of their own. The load step tests
// "PETCT" while this tests "PETCTSCAN", as the department's screens always did.
void frmReportBrowser::configureFifthMenu()
{
    const QString &section = core::state().department.CurrentSectionName;
    lblLabel[11]->setText(QLatin1Char('(') + section + QLatin1Char(')'));
    QFrame *reports = panel(QStringLiteral("pctRadAndPet"));
    reports->resize(px(3555), reports->height());
    // Switches the buttons directly, which is right only because none of the names used here is
    // bound to a command.
    const auto show = [this](std::initializer_list<const char *> names, bool visible) {
        for (const char *n : names)
            button(QLatin1String(n))->setVisible(visible);
    };
    // Section names are compared whole and in capitals; one that differs at all falls to the last
    // branch and gets no fifth menu.
    const bool known = section == QLatin1String("RADONCO") || section == QLatin1String("PETCTSCAN")
                       || section == QLatin1String("CATHETERIZATION LAB");
    btnMenu1[5]->setVisible(known);
    lblLabel[14]->setVisible(known);
    if (section == QLatin1String("RADONCO")) {
        lblLabel[14]->setText(QStringLiteral("Rad Onco Report"));
        setHeight(reports, 2610);
        show({"cmdRadOnco", "cmdRadOncoStat", "RadOncoReportOut"}, true);
        show({"cmdPetCT", "cmbCathCon", "cmbCathNonCon"}, false);
    } else if (section == QLatin1String("PETCTSCAN")) {
        lblLabel[14]->setText(QStringLiteral("PetCT"));
        setHeight(reports, 1410);
        show({"cmdPetCT"}, true);
        show({"cmdRadOnco", "cmdRadOncoStat", "cmbCathCon", "cmbCathNonCon"}, false);
    } else if (section == QLatin1String("CATHETERIZATION LAB")) {
        lblLabel[14]->setText(QStringLiteral("CathLab Report"));
        reports->move(reports->x(), px(3350));
        setHeight(reports, 2010);
        show({"cmbCathCon", "cmbCathNonCon"}, true);
        show({"cmdRadOncoStat", "RadOncoReportOut", "cmdRadOnco"}, false);
    } else {
        // The menu button has just been hidden, so an open panel is closed with it and its six
        // buttons are hidden.
        reports->setVisible(false);
        show({"cmdRadOnco", "cmdRadOncoStat", "RadOncoReportOut", "cmdPetCT", "cmbCathCon", "cmbCathNonCon"}, false);
    }
}
