#pragma once
#include <QString>
#include <QWidget>
#include <array>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;
class QVersionNumber;

// The main window's face, set as its central widget: the command band across the top (the four
// main buttons, the poll and command buttons, log-off and exit at its right end), the request
// and maintenance panels that drop below the Request and Maintenance buttons, the status band
// along the bottom, and the background picture in the middle. The bands take the window's
// width, the status band's last label the width its other labels leave, and the picture stays
// centred; the panels keep their places under their buttons.
//
// Controls keep the main window's names (also as object names). The commands that rights and
// settings switch are bound in the command registry as "frmMain.<control>" ("frmMain.cmdMain(1)",
// "frmMain.Label1(11)"), so they take the state set before the window was built.
class MainPanels : public QWidget
{
    Q_OBJECT
public:
    explicit MainPanels(QWidget *parent = nullptr);

    // Forgets the main button hovered last, so the first hover over any of them acts.
    void InitPanels();
    // The panel switch of a main button's click: both panels hidden, then Request (1) shows its
    // panel and Maintenance (2) its. Results (0) and Reports (3) open their windows, which the
    // main window does after this. The hovered button is not forgotten.
    void cmdMain_Click(int index);
    // The mouse over a main button: on a button other than the last one hovered, both panels
    // are hidden and Request or Maintenance shows its panel; Results and Reports open nothing.
    void cmdMain_MouseMove(int index);

    qint16 LastHoverIndex = -1;

    // The command band.
    QFrame *Frame1 = nullptr;
    QFrame *shpMid = nullptr;
    QFrame *shapeRight = nullptr;
    QFrame *Line2 = nullptr;
    std::array<QPushButton *, 4> cmdMain{};
    QPushButton *cmdPackage = nullptr;
    QPushButton *cmdPrepaid = nullptr;
    QPushButton *cmdScheduledRequests = nullptr;
    QPushButton *cmdAppoint = nullptr;
    QPushButton *lblRequest = nullptr;
    QPushButton *cmdPendingReq = nullptr;
    QPushButton *btnRequestStat = nullptr;
    QPushButton *cmdLogOff = nullptr;
    QPushButton *cmdLock = nullptr;
    QPushButton *cmdExit = nullptr;

    // The request panel.
    QFrame *pctRequest = nullptr;
    QFrame *Shape1 = nullptr;
    QPushButton *cmdCharge = nullptr;
    QPushButton *btnAssessment = nullptr;
    QPushButton *btnInRequest = nullptr;
    QPushButton *btnPHRequest = nullptr;
    QPushButton *btnCSRequest = nullptr;
    QGroupBox *Frame3 = nullptr;
    QPushButton *btnBorrow = nullptr;
    QPushButton *btnBorrowedFilmsStatus = nullptr;

    // The maintenance panel and its three groups. The picture buttons of the build-file group
    // and of Frame2 have no caption: the label of the group Label1 below each names it.
    QFrame *pctMaintenance = nullptr;
    QFrame *pctBuildFile = nullptr;
    QFrame *Shape5 = nullptr;
    QPushButton *btnExam = nullptr;
    QPushButton *btnInterpretation = nullptr;
    QPushButton *btnDefault = nullptr;
    QPushButton *btnFilms = nullptr;
    QPushButton *cmdVerifyRights = nullptr;
    QFrame *pctOtherOptions = nullptr;
    QPushButton *cmdDeleteResult = nullptr;
    QPushButton *cmdUserlogs = nullptr;
    QPushButton *cmdAppointment = nullptr;
    QPushButton *cmdReceivableEntry = nullptr;
    QPushButton *cmdUserRights = nullptr;
    QPushButton *cmdCensus = nullptr;
    QPushButton *cmdFileNumbers = nullptr;
    QPushButton *cmdLedger = nullptr;
    QPushButton *cmdSlip = nullptr;
    QPushButton *cmdDuplicate = nullptr;
    QPushButton *cmdWalkInUpdate = nullptr;
    QFrame *Frame2 = nullptr;
    QFrame *Shape3 = nullptr;
    QPushButton *btnCancellation = nullptr;
    QPushButton *btnAssessmentStatus = nullptr;
    QPushButton *btnDischargePatient = nullptr;
    QPushButton *btnRequestEntry = nullptr;
    QPushButton *btnWaste = nullptr;
    QPushButton *btnAdjust = nullptr;
    QToolButton *btnRequestStatus = nullptr;
    std::array<QLabel *, 13> Label1{};

    // The status band, left to right: idle seconds, user, date, server, and the rest.
    QFrame *fraBottom = nullptr;
    QLabel *lblCaption = nullptr;
    QLabel *lblUser = nullptr;
    QLabel *lblDate = nullptr;
    QLabel *lblServer = nullptr;
    QLabel *lblOthers = nullptr;

    // The background pictures.
    QLabel *Picture2 = nullptr;
    QLabel *imgPhoto = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void buildCommandBand();
    void buildRequestPanel();
    void buildMaintenancePanel();
    void buildStatusBand();
    void bindCommands();
    void connectSignals();
    void placePanels();

    QWidget *m_area = nullptr;   // below the command band: the picture, and the panels over it
};

namespace core { struct Department; }

namespace shell {

// The current department's section caption: by its section type ("XRAY" is "X-RAY SECTION"),
// and for a type of the site's own the section name its record gives. The same whichever road
// made the department current (the log-in or a switch).
QString sectionCaption(const core::Department &department);

// The main window's caption: "Diagnostic Imaging - ", the hospital's name, " : " and the current
// department's section caption unless the department unifies its sections, and " v." with the
// program's version.
QString mainCaption(const QVersionNumber &version);
QString mainCaption();

} // namespace shell
