/*
 * Builds the main window's central widget: a command band, an area holding the picture and two
 * floating panels, and a status band. The constructor creates the widgets first, because the
 * registry binding and the signal hookup that follow use the pointers and object names set there.
 * Afterwards clicks and hovers on the main buttons both end in cmdMain_Click, which leaves at most
 * one panel open, while moves and resizes lead to placePanels, which puts the panels back under
 * their buttons. The caption functions at the end are independent of the widget and read the core
 * state.
 */
#include "shell/MainPanels.h"

#include "core/State.h"
#include "platform/ui/CommandRegistry.h"
#include "platform/ui/Guard.h"
#include "platform/ui/OverlayPanel.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVersionNumber>
#include <map>

namespace {

// A control named as the main window names it, so the colour scheme and tests find it by name.
template <class W> W *named(W *widget, const QString &name)
{
    // The object name is more than a label for lookup: bindCommands builds the registry key from
    // it, so renaming a control here also changes the key by which its rights and settings reach
    // it.
    widget->setObjectName(name);
    return widget;
}

// An "&" in the caption makes the next letter an Alt shortcut, so "Log &Off (Alt+O)" answers to
// Alt+O. A key given in the text alone, such as "(F5)", is not connected to anything here.
QPushButton *button(const char *name, const char *caption, QWidget *parent)
{
    return named(new QPushButton(QLatin1String(caption), parent), QLatin1String(name));
}

// A decorative box that the colour scheme fills with its band colour.
QFrame *shape(const char *name, QWidget *parent)
{
    QFrame *box = named(new QFrame(parent), QLatin1String(name));
    box->setFrameShape(QFrame::Box);
    return box;
}

// A button of the command band keeps its place while hidden: no other one moves under the pointer.
void keepPlaceWhenHidden(QWidget &button)
{
    // sizePolicy() returns a copy, so the changed policy has to be set back to have any effect.
    QSizePolicy policy = button.sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    button.setSizePolicy(policy);
}

// Gives the members of a control array their names: "cmdMain" with index 1 becomes "cmdMain(1)".
QString indexed(const char *name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

} // namespace

MainPanels::MainPanels(QWidget *parent)
    : QWidget(parent)
{
    buildUi();
    bindCommands();
    connectSignals();
}

void MainPanels::buildUi()
{
    // The labels must exist before buildMaintenancePanel runs, as it takes them from this array
    // and moves them into its groups. Index 0 becomes the heading of the build-file group, and 1
    // to 12 each go below one picture button.
    for (std::size_t i = 0; i < Label1.size(); ++i) {
        Label1[i] = named(new QLabel(this), indexed("Label1", int(i)));
        Label1[i]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    buildCommandBand();

    // Below the band: the background picture in the middle, the panels over it.
    m_area = new QWidget(this);
    Picture2 = named(new QLabel(m_area), QStringLiteral("Picture2"));
    imgPhoto = named(new QLabel(m_area), QStringLiteral("imgPhoto"));
    auto *middle = new QGridLayout(m_area);
    // Both labels share one grid cell, so they lie on top of each other, centred. imgPhoto was
    // created later and is therefore stacked above Picture2.
    middle->addWidget(Picture2, 0, 0, Qt::AlignCenter);
    middle->addWidget(imgPhoto, 0, 0, Qt::AlignCenter);
    // The two panels are children of the area but join no layout of it, so opening one covers the
    // picture instead of pushing it aside. In return nothing sizes or positions them but
    // placePanels.
    buildRequestPanel();
    buildMaintenancePanel();

    buildStatusBand();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Frame1);
    // The stretch factor gives the area all the spare height; the two bands keep the height they
    // ask for.
    layout->addWidget(m_area, 1);
    layout->addWidget(fraBottom);
    // Needs the area, the main buttons and both panels, so it comes last. The layouts have not
    // settled yet, which makes these positions provisional: later move and resize events place the
    // panels again.
    InitPanels();
}

void MainPanels::buildCommandBand()
{
    Frame1 = named(new QFrame(this), QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);

    shpMid = shape("shpMid", Frame1);
    auto *commands = new QHBoxLayout(shpMid);
    const char *mainCaptions[] = {"&Results", "Re&quest", "&Maintenance", "Reports"};
    for (std::size_t i = 0; i < cmdMain.size(); ++i) {
        // The position in mainCaptions is the index that cmdMain_Click and placePanels go by: 1
        // opens the request panel and 2 the maintenance panel. Reordering the captions without
        // changing those two would open the wrong panel. The list must also have as many entries
        // as cmdMain.
        cmdMain[i] = named(new QPushButton(QLatin1String(mainCaptions[i]), shpMid), indexed("cmdMain", int(i)));
        cmdMain[i]->setMinimumSize(80, 48);
        // Without tracking, Qt sends mouse moves only while a mouse button is pressed, and
        // eventFilter would learn of a hover from the Enter event alone.
        cmdMain[i]->setMouseTracking(true);
        keepPlaceWhenHidden(*cmdMain[i]);
        commands->addWidget(cmdMain[i]);
    }
    // The poll buttons show when their polls find something; the others nothing shows. Request
    // Status, always there, comes first, and each poll button keeps its place while hidden: a
    // poll never moves a button under the user's pointer.
    btnRequestStat = button("btnRequestStat", "Request Status", shpMid);
    cmdPendingReq = button("cmdPendingReq", "Pending Requests", shpMid);
    cmdAppoint = button("cmdAppoint", "Appoint- ments", shpMid);
    cmdPackage = button("cmdPackage", "Package Charges", shpMid);
    cmdPrepaid = button("cmdPrepaid", "Prepaid Requests", shpMid);
    cmdScheduledRequests = button("cmdScheduledRequests", "Scheduled Exams", shpMid);
    lblRequest = button("lblRequest", "Print Requests", shpMid);
    // In two rows beside the main buttons: in one row the band was wider than a workstation's
    // screen.
    auto *polls = new QGridLayout;
    int at = 0;
    for (QPushButton *b : {btnRequestStat, cmdPendingReq, cmdAppoint, cmdPackage, cmdPrepaid, cmdScheduledRequests,
                           lblRequest}) {
        keepPlaceWhenHidden(*b);
        // An explicit hide outlasts the showing of the window. A child that was never hidden would
        // appear together with its parent.
        b->setVisible(b == btnRequestStat);
        // The grid fills column by column: the remainder picks the row and the quotient the
        // column. cmdPendingReq (1) lands in row 1 of column 0, cmdAppoint (2) in row 0 of column
        // 1, and lblRequest (6) in row 0 of column 3.
        polls->addWidget(b, at % 2, at / 2);
        ++at;
    }
    commands->addLayout(polls);
    // The stretch takes up the spare width, so the buttons stay together at the left when the
    // window is wide.
    commands->addStretch(1);

    Line2 = named(new QFrame(Frame1), QStringLiteral("Line2"));
    Line2->setFrameShape(QFrame::VLine);

    // Log-off, lock and exit: one column of equal widths at the band's right end.
    shapeRight = shape("shapeRight", Frame1);
    cmdLogOff = button("cmdLogOff", "Log &Off (Alt+O)", shapeRight);
    cmdLock = button("cmdLock", "Lock (Ctrl+L)", shapeRight);
    cmdExit = button("cmdExit", "E&xit(Alt+X)", shapeRight);
    // Unlike the poll buttons, this one does not retain its size, so the column closes up while it
    // is hidden.
    cmdLock->hide();
    cmdLock->setEnabled(false);
    auto *column = new QVBoxLayout(shapeRight);
    for (QPushButton *b : {cmdLogOff, cmdLock, cmdExit}) {
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        column->addWidget(b);
    }

    auto *band = new QHBoxLayout(Frame1);
    band->addWidget(shpMid, 1);
    band->addWidget(Line2);
    band->addWidget(shapeRight);
}

void MainPanels::buildRequestPanel()
{
    pctRequest = named(new QFrame(m_area), QStringLiteral("pctRequest"));
    ui::makeOverlay(*pctRequest);
    Shape1 = shape("Shape1", pctRequest);
    cmdCharge = button("cmdCharge", "OUTPATIENT (ER,HMO)  (F5)", Shape1);
    btnAssessment = button("btnAssessment", "CASH Px Trans (F6)", Shape1);
    btnInRequest = button("btnInRequest", "IPD Request Entry(F4)", Shape1);
    btnPHRequest = button("btnPHRequest", "&Pharmacy Request (F2)", Shape1);
    btnCSRequest = button("btnCSRequest", "CSR Request (F3)", Shape1);
    Frame3 = named(new QGroupBox(QStringLiteral("Films"), Shape1), QStringLiteral("Frame3"));
    btnBorrow = button("btnBorrow", "&Borrow/Return", Frame3);
    btnBorrowedFilmsStatus = button("btnBorrowedFilmsStatus", "&Status", Frame3);
    auto *films = new QVBoxLayout(Frame3);
    films->addWidget(btnBorrow);
    films->addWidget(btnBorrowedFilmsStatus);

    auto *requests = new QVBoxLayout(Shape1);
    // The order of this list is the order from top to bottom in the panel.
    for (QPushButton *b : {cmdCharge, btnAssessment, btnInRequest, btnPHRequest, btnCSRequest}) {
        b->setMinimumHeight(36);
        requests->addWidget(b);
    }
    requests->addWidget(Frame3);
    requests->addStretch(1);
    auto *layout = new QVBoxLayout(pctRequest);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Shape1);
    // Hidden explicitly, or the panel would open along with the window. From here on cmdMain_Click
    // shows it.
    pctRequest->hide();
}

void MainPanels::buildMaintenancePanel()
{
    pctMaintenance = named(new QFrame(m_area), QStringLiteral("pctMaintenance"));
    pctMaintenance->setFrameShape(QFrame::StyledPanel);
    ui::makeOverlay(*pctMaintenance);

    // A picture button with the label of Label1 below it, captioned as its command is.
    const auto labelled = [this](QAbstractButton *b, QVBoxLayout *column, int label, const char *caption,
                                 QStyle::StandardPixmap picture) {
        b->setIcon(style()->standardIcon(picture));
        b->setIconSize(QSize(32, 32));
        b->setMinimumSize(56, 44);
        // The label moves from the whole widget to the button's own parent, so it appears and
        // disappears with that group. Each number may be used once: a second button with the same
        // number would take the label away from the first.
        QLabel *text = Label1[std::size_t(label)];
        text->setParent(b->parentWidget());
        text->setText(QLatin1String(caption));
        column->addWidget(b, 0, Qt::AlignHCenter);
        column->addWidget(text);
    };
    // Holds labelled by reference, so it must not outlive this method. It makes the push button,
    // names it, and leaves the picture, label and placing to labelled.
    const auto pictureButton = [this, &labelled](QWidget *group, QVBoxLayout *column, const char *name, int label,
                                                 const char *caption, QStyle::StandardPixmap picture) {
        auto *b = named(new QPushButton(group), QLatin1String(name));
        labelled(b, column, label, caption, picture);
        return b;
    };

    pctBuildFile = named(new QFrame(pctMaintenance), QStringLiteral("pctBuildFile"));
    Shape5 = shape("Shape5", pctBuildFile);
    auto *buildFile = new QVBoxLayout(Shape5);
    Label1[0]->setParent(Shape5);
    Label1[0]->setText(QStringLiteral("Build File"));
    buildFile->addWidget(Label1[0]);
    // The number picks the label from Label1 and so also its registry key: "Exams/Charges" is the
    // text of "frmMain.Label1(3)". Renumbering would let a setting meant for one label switch
    // another. The numbers follow no visual order.
    btnExam = pictureButton(Shape5, buildFile, "btnExam", 3, "Exams/Charges", QStyle::SP_FileDialogDetailedView);
    btnInterpretation =
        pictureButton(Shape5, buildFile, "btnInterpretation", 4, "Interpretation", QStyle::SP_FileDialogContentsView);
    btnDefault = pictureButton(Shape5, buildFile, "btnDefault", 5, "Doctor Tagging", QStyle::SP_DialogApplyButton);
    btnFilms = pictureButton(Shape5, buildFile, "btnFilms", 8, "Films", QStyle::SP_DriveCDIcon);
    cmdVerifyRights = pictureButton(Shape5, buildFile, "cmdVerifyRights", 12, "Verify Rights", QStyle::SP_DialogYesButton);
    buildFile->addStretch(1);
    (new QVBoxLayout(pctBuildFile))->addWidget(Shape5);

    // The buttons of this group carry their own captions, so they use no label from Label1.
    pctOtherOptions = named(new QFrame(pctMaintenance), QStringLiteral("pctOtherOptions"));
    cmdDeleteResult = button("cmdDeleteResult", "Cancel Result", pctOtherOptions);
    cmdUserlogs = button("cmdUserlogs", "User Logs", pctOtherOptions);
    cmdAppointment = button("cmdAppointment", "Scheduling", pctOtherOptions);
    cmdReceivableEntry = button("cmdReceivableEntry", "&Receivable Entry", pctOtherOptions);
    cmdUserRights = button("cmdUserRights", "&User Access Rights", pctOtherOptions);
    cmdCensus = button("cmdCensus", "&Inpatient Census", pctOtherOptions);
    cmdFileNumbers = button("cmdFileNumbers", "&File Numbers Inquiry", pctOtherOptions);
    cmdLedger = button("cmdLedger", "Patient's &Ledger", pctOtherOptions);
    cmdSlip = button("cmdSlip", "Slip &Verification", pctOtherOptions);
    cmdDuplicate = button("cmdDuplicate", "Charge Slip &Duplicate", pctOtherOptions);
    cmdWalkInUpdate = button("cmdWalkInUpdate", "&Walk-in Master File", pctOtherOptions);
    auto *options = new QVBoxLayout(pctOtherOptions);
    for (QPushButton *b : {cmdDeleteResult, cmdUserlogs, cmdAppointment, cmdReceivableEntry, cmdUserRights, cmdCensus,
                           cmdFileNumbers, cmdLedger, cmdSlip, cmdDuplicate, cmdWalkInUpdate})
        options->addWidget(b);
    options->addStretch(1);

    Frame2 = named(new QFrame(pctMaintenance), QStringLiteral("Frame2"));
    Shape3 = shape("Shape3", Frame2);
    auto *others = new QVBoxLayout(Shape3);
    btnCancellation =
        pictureButton(Shape3, others, "btnCancellation", 6, "Request Cancellation", QStyle::SP_DialogCancelButton);
    btnAssessmentStatus =
        pictureButton(Shape3, others, "btnAssessmentStatus", 7, "Assessment Status", QStyle::SP_FileDialogInfoView);
    btnDischargePatient =
        pictureButton(Shape3, others, "btnDischargePatient", 9, "Discharge Notice", QStyle::SP_ArrowForward);
    btnRequestEntry = pictureButton(Shape3, others, "btnRequestEntry", 11, "Manual Posting", QStyle::SP_FileDialogNewFolder);
    btnWaste = pictureButton(Shape3, others, "btnWaste", 1, "Film Inventory", QStyle::SP_TrashIcon);
    btnAdjust = pictureButton(Shape3, others, "btnAdjust", 2, "Film Adjustment", QStyle::SP_BrowserReload);
    // A tool button, which pictureButton cannot make; labelled accepts any QAbstractButton, so it
    // is called directly.
    btnRequestStatus = named(new QToolButton(Shape3), QStringLiteral("btnRequestStatus"));
    labelled(btnRequestStatus, others, 10, "Request Status", QStyle::SP_MessageBoxInformation);
    others->addStretch(1);
    (new QVBoxLayout(Frame2))->addWidget(Shape3);

    // Aligned to the top, each group keeps its own height instead of being stretched to that of
    // the tallest one.
    auto *groups = new QHBoxLayout(pctMaintenance);
    for (QWidget *group : {static_cast<QWidget *>(pctBuildFile), static_cast<QWidget *>(pctOtherOptions),
                           static_cast<QWidget *>(Frame2)})
        groups->addWidget(group, 0, Qt::AlignTop);
    pctMaintenance->hide();
}

void MainPanels::buildStatusBand()
{
    fraBottom = named(new QFrame(this), QStringLiteral("fraBottom"));
    fraBottom->setFrameShape(QFrame::StyledPanel);
    lblCaption = named(new QLabel(fraBottom), QStringLiteral("lblCaption"));
    lblUser = named(new QLabel(QStringLiteral(" User : "), fraBottom), QStringLiteral("lblUser"));
    lblDate = named(new QLabel(fraBottom), QStringLiteral("lblDate"));
    lblServer = named(new QLabel(fraBottom), QStringLiteral("lblServer"));
    lblOthers = named(new QLabel(fraBottom), QStringLiteral("lblOthers"));
    // The minimum widths keep the labels from shifting sideways as their texts change; a label
    // pushes its neighbours only when its text outgrows its minimum.
    lblCaption->setMinimumWidth(60);
    lblUser->setMinimumWidth(160);
    lblDate->setMinimumWidth(240);
    lblServer->setMinimumWidth(160);
    auto *status = new QHBoxLayout(fraBottom);
    status->setContentsMargins(4, 2, 4, 2);
    for (QLabel *label : {lblCaption, lblUser, lblDate, lblServer})
        status->addWidget(label);
    status->addWidget(lblOthers, 1);
}

// Every control a right or a setting switches, and the panel labels the settings show and hide.
void MainPanels::bindCommands()
{
    ui::CommandRegistry &registry = ui::commands();
    const auto bind = [&registry](QWidget *control) {
        // The object name must be set and unique by now, since it is the only thing that tells one
        // key from another.
        registry.bind(QStringLiteral("frmMain.") + control->objectName(), control);
    };
    for (QPushButton *b : cmdMain)
        bind(b);
    for (QLabel *label : Label1)
        bind(label);
    // The list type is spelled out because push buttons, a group box and a tool button share no
    // type the compiler could deduce. A new control that a right or setting should switch must be
    // added here. cmdLogOff and cmdExit are not in the list, so the registry gets no hold on them
    // from this method.
    for (QWidget *control : std::initializer_list<QWidget *>{
             cmdPackage, cmdPrepaid, cmdScheduledRequests, cmdAppoint, lblRequest, cmdPendingReq, btnRequestStat, cmdLock,
             cmdCharge, btnAssessment, btnInRequest, btnPHRequest, btnCSRequest, Frame3, btnBorrow,
             btnBorrowedFilmsStatus, btnExam, btnInterpretation, btnDefault, btnFilms, cmdVerifyRights, cmdDeleteResult,
             cmdUserlogs, cmdAppointment, cmdReceivableEntry, cmdUserRights, cmdCensus, cmdFileNumbers, cmdLedger,
             cmdSlip, cmdDuplicate, cmdWalkInUpdate, btnCancellation, btnAssessmentStatus, btnDischargePatient,
             btnRequestEntry, btnWaste, btnAdjust, btnRequestStatus})
        bind(control);
}

void MainPanels::connectSignals()
{
    for (std::size_t i = 0; i < cmdMain.size(); ++i) {
        // The index is captured by value, so each handler keeps its own number after the loop has
        // ended.
        ui::connect(cmdMain[i], &QPushButton::clicked, this, [this, i] { cmdMain_Click(int(i)); });
        cmdMain[i]->installEventFilter(this);
    }
    // The panels follow their buttons wherever the band's layout puts them.
    m_area->installEventFilter(this);
}

// Only observes: the base class call at the end returns false, so the buttons and the area still
// receive their events and behave as usual.
bool MainPanels::eventFilter(QObject *watched, QEvent *event)
{
    for (std::size_t i = 0; i < cmdMain.size(); ++i) {
        if (watched != cmdMain[i])
            continue;
        // Moves count as well as entries: once InitPanels has forgotten the last button, a pointer
        // already resting on one acts at its next move. cmdMain_MouseMove discards the many
        // repeats.
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)
            ui::guarded(this, [this, i] { cmdMain_MouseMove(int(i)); });
        else if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            placePanels();
    }
    // The area can move or change size while the buttons stay where they are, so it is watched
    // separately.
    if (watched == m_area && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        placePanels();
    return QWidget::eventFilter(watched, event);
}

void MainPanels::InitPanels()
{
    // No button has index -1, so the next hover differs from it whichever button it is on.
    LastHoverIndex = -1;
    placePanels();
}

// Each panel drops below its main button, over the picture.
void MainPanels::placePanels()
{
    const auto under = [this](QWidget *panel, QWidget *mainButton) {
        // No layout manages the panel, so it is first fitted to its present contents. The button's
        // x is then taken in this widget's coordinates and reduced by the area's x, because the
        // panel's position counts from the area. With the zero margins of buildUi the area starts
        // at 0, and a button at x 100 puts its panel at x 100, y 0. Raising it keeps it above the
        // picture.
        panel->adjustSize();
        panel->move(mainButton->mapTo(this, QPoint()).x() - m_area->x(), 0);
        panel->raise();
    };
    under(pctRequest, cmdMain[1]);
    under(pctMaintenance, cmdMain[2]);
}

void MainPanels::cmdMain_Click(int index)
{
    // Placed again before showing, since commands hidden or shown in the meantime change the size
    // the panel needs.
    placePanels();
    // Hiding both first means that at most one is open afterwards, and that index 0 or 3 closes
    // whatever was open. A second click on the same button shows its panel again; it does not
    // toggle it.
    pctRequest->hide();
    pctMaintenance->hide();
    if (index == 1)
        pctRequest->show();
    else if (index == 2)
        pctMaintenance->show();
}

void MainPanels::cmdMain_MouseMove(int index)
{
    // Without this test each small movement of the mouse would hide and show the panel again.
    // Leaving a button does not reset the index, so coming back to the same one does nothing until
    // another button was hovered or InitPanels was called.
    if (index == LastHoverIndex)
        return;
    LastHoverIndex = qint16(index);
    cmdMain_Click(index);
}

namespace shell {

QString sectionCaption(const core::Department &department)
{
    static const std::map<QString, QString> captions = {
        {QStringLiteral("CTSCAN"), QStringLiteral("C.T. SCAN SECTION")},
        {QStringLiteral("XRAY"), QStringLiteral("X-RAY SECTION")},
        {QStringLiteral("ULTRA"), QStringLiteral("ULTRASOUND SECTION")},
        {QStringLiteral("MRI"), QStringLiteral("MRI SECTION")},
        {QStringLiteral("MAMMO"), QStringLiteral("MAMMOGRAPHY SECTION")},
        {QStringLiteral("OBULTRA"), QStringLiteral("OB ULTRASOUND SECTION")},
        {QStringLiteral("NUCLEAR"), QStringLiteral("NUCLEAR SECTION")},
    };
    // The match is exact, including case: "XRAY" gives "X-RAY SECTION", while "xray" is not found
    // and falls back to the section name of the department.
    const auto it = captions.find(department.CurrentDepartmentForm);
    return it != captions.end() ? it->second : department.CurrentSectionName;
}

QString mainCaption(const QVersionNumber &version)
{
    const core::State &s = core::state();
    QString caption = QStringLiteral("Diagnostic Imaging - ") + s.hospital.HospitalName;
    if (!s.setup.SetupUnifiedSections)
        caption += QStringLiteral(" : ") + sectionCaption(s.department);
    // The arg() calls apply to the version text alone, so a percent sign in the hospital's name is
    // left as it is. Version 2.5 gives " v.2.5.0", because a missing part reads as 0.
    return caption + QStringLiteral(" v.%1.%2.%3")
                         .arg(version.majorVersion())
                         .arg(version.minorVersion())
                         .arg(version.microVersion());
}

QString mainCaption()
{
    // APP_VERSION has to be a string literal supplied by the build, as QStringLiteral accepts
    // nothing else.
    return mainCaption(QVersionNumber::fromString(QStringLiteral(APP_VERSION)));
}

} // namespace shell
