/*
 * Searches professional fee lines by name and date range, shows the charges and payments behind a
 * chosen line, and records, changes or deletes manual payments. SearchList fills the request list;
 * the IDNum of its selected line then drives searchDetail, which fills both lower lists. Insert
 * and Update share one entry panel, and these two and Delete write through SaveManualBill. That
 * method takes its values from the panel's boxes, from the key held by m_line and from m_sequence,
 * m_insertNew and m_delete, so a caller has to set these first. List cells are read back by
 * position, which ties the column tables, the Cell constants and the filling code together.
 */
#include "reports/frmPFStat.h"

#include "core/ChargeBounds.h"
#include "core/ServerClock.h"
#include "core/State.h"
#include "lookups/clsRadiologist.h"
#include "platform/components/Components.h"
#include "platform/components/clsCodeSearch.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "platform/types/Convert.h"
#include "platform/types/Money.h"
#include "platform/types/TypedAmount.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ListView.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RecordPick.h"
#include "platform/ui/TextEntry.h"
#include "reports/ReportWindowParts.h"

#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using reports::place;
using reports::px;

constexpr int CollapsedHeight = 4695;
constexpr int ExpandedHeight = 9195;
// These two captions also serve as the state of the details: cmdShowDetails_Click compares the
// button's text with ShowDetails to decide whether to open or close.
const QString ShowDetails = QStringLiteral("Show Detailed Transactions");
const QString HideDetails = QStringLiteral("Hide Detailed Transactions");
// searchDetail puts this in front of the doctor's name and Load_PaymentInfo takes it off again, so
// both have to use the same text.
const QString FeePrefix = QStringLiteral("PROFESSIONAL FEE - ");
const QString NoLineChosen = QStringLiteral("No request line is selected. Please select one first.");

struct Column
{
    const char *header;
    int width;
};
// The order must match the cells built in SearchList: the patient is the item itself, and the ten
// cells after it fill columns 1 to 10.
const Column RequestColumns[] = {{"Patient", 3000},     {"IDNum", 1000},       {"Description", 4000},
                                 {"Transaction Date", 2000}, {"RefNum", 1100}, {"ORNum", 1100},
                                 {"Date Settled", 2000}, {"Charge", 750},      {"Payment", 850},
                                 {"Payment Type", 1500}, {"Section", 2000}};
const Column ChargeColumns[] = {{"Patient", 3000}, {"IDNum", 1000}, {"Description", 4000}, {"Transaction Date", 2000},
                                {"RefNum", 1100},  {"Amount", 1100}, {"Department", 1500}};
// Added after the seven charge columns, so Sequence lands at index 7 and Code at 8, the values of
// Cell::Sequence and Cell::Code.
const Column PaymentColumns[] = {{"Sequence", 500}, {"Code", 500}};

namespace Cell {
// Positions of the cells that are read back, with the patient at 0. The first four hold for the
// request list and the lower lists alike. Amount, Sequence and Code fit the payments list, since
// column 5 of the request list is the ORNum. Moving a column means changing these too.
inline constexpr int IDNum = 1;
inline constexpr int Description = 2;
inline constexpr int TransDate = 3;
inline constexpr int RefNum = 4;
inline constexpr int Amount = 5;
inline constexpr int Sequence = 7;
inline constexpr int Code = 8;
} // namespace Cell

// Appends to the headers already there, which is how the payments list gets its two extra columns
// from a second call.
template <size_t N> void addColumns(ui::ListView &list, const Column (&columns)[N])
{
    for (const Column &c : columns)
        list.addColumnHeader(QLatin1String(c.header), c.width);
}

// A value as the lists show it; an amount "0.00".
QString cellText(const db::Recordset &rs, int row, const char *column, bool amount = false)
{
    // A null amount is not read as money; it goes through shownValue like any other value.
    if (amount && !rs.isNull(row, column))
        return rs.money(row, column).toString();
    return reports::shownValue(rs, row, QLatin1String(column));
}

// Spells out the section codes known here; any other code gives an empty cell, not the raw code.
QString sectionName(const QString &section)
{
    if (section == QLatin1String("CT"))
        return QStringLiteral("CT SCAN");
    if (section == QLatin1String("US"))
        return QStringLiteral("ULTRASOUND");
    if (section == QLatin1String("XR"))
        return QStringLiteral("XRAY");
    return {};
}

// A flat button that looks like a label. Auto-default is off because a QDialog otherwise lets
// Enter in a text box press such a button.
QPushButton *labelButton(const QString &caption, QWidget *parent, const char *name)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setFlat(true);
    b->setAutoDefault(false);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

frmPFStat::frmPFStat(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPFStat"));
    buildUi();
    // Taken after buildUi, so that the state Form_Load restores covers the finished controls, the
    // manual payment panel included.
    m_built.capture(*this);
}

frmPFStat::~frmPFStat() = default;

void frmPFStat::buildUi()
{
    setWindowTitle(QStringLiteral("Professional Fee Status"));
    setFixedSize(px(11160), px(CollapsedHeight));
    Shape1 = new QFrame(this);
    place(Shape1, 0, 0, 11160, 420);
    Shape1->setFrameShape(QFrame::Box);
    Shape2 = new QFrame(this);
    place(Shape2, 60, 380, 11040, 30);
    Shape2->setFrameShape(QFrame::HLine);
    Image1 = new QLabel(Shape1);
    place(Image1, 60, 40, 360, 340);
    Label1 = new QLabel(QStringLiteral("Professional Fees"), Shape1);
    place(Label1, 480, 60, 4000, 300);
    QFont heading = Label1->font();
    heading.setBold(true);
    heading.setPointSize(heading.pointSize() + 3);
    Label1->setFont(heading);
    Label5 = new QLabel(QStringLiteral("Search Criteria Format: Lastname, Firstname M."), this);
    place(Label5, 120, 480, 5000, 255);
    txtCriteria = new QLineEdit(this);
    txtCriteria->setObjectName(QStringLiteral("txtCriteria"));
    place(txtCriteria, 120, 750, 4000, 315);
    Label6 = new QLabel(QStringLiteral("Start Date : "), this);
    place(Label6, 4260, 780, 1000, 255);
    dtStart = new QDateEdit(this);
    place(dtStart, 5220, 750, 1500, 315);
    Label7 = new QLabel(QStringLiteral("End Date : "), this);
    place(Label7, 6840, 780, 900, 255);
    dtEnd = new QDateEdit(this);
    place(dtEnd, 7740, 750, 1500, 315);
    for (QDateEdit *d : {dtStart, dtEnd}) {
        d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        d->setCalendarPopup(true);
    }
    cmdSearch = new QPushButton(QStringLiteral("SEARCH"), this);
    place(cmdSearch, 9420, 720, 1500, 375);

    Frame1 = new QGroupBox(this);
    place(Frame1, 120, 1140, 10920, 2460);
    auto *frame1 = new QVBoxLayout(Frame1);
    lvwRequest = new ui::ListView(Frame1);
    lvwRequest->setObjectName(QStringLiteral("lvwRequest"));
    frame1->addWidget(lvwRequest);

    cmdInsertOR = new QPushButton(QStringLiteral("Insert ORNum"), this);
    place(cmdInsertOR, 120, 3720, 1500, 375);
    cmdShowDetails = new QPushButton(ShowDetails, this);
    place(cmdShowDetails, 1740, 3720, 2800, 375);
    cmdRefresh = new QPushButton(QStringLiteral("Refresh"), this);
    place(cmdRefresh, 4660, 3720, 1300, 375);

    Frame2 = new QGroupBox(QStringLiteral("Professional Fee Charges"), this);
    place(Frame2, 120, 4680, 10920, 2040);
    auto *frame2 = new QVBoxLayout(Frame2);
    lvwProfCharge = new ui::ListView(Frame2);
    lvwProfCharge->setObjectName(QStringLiteral("lvwProfCharge"));
    frame2->addWidget(lvwProfCharge);
    Frame3 = new QGroupBox(QStringLiteral("Payments"), this);
    place(Frame3, 120, 6780, 10920, 1860);
    auto *frame3 = new QVBoxLayout(Frame3);
    lvwProfPayment = new ui::ListView(Frame3);
    lvwProfPayment->setObjectName(QStringLiteral("lvwProfPayment"));
    frame3->addWidget(lvwProfPayment);
    // The lists lie below the collapsed window: they come with "Show Detailed Transactions".
    Frame2->hide();
    Frame3->hide();

    // The bar sits at 8640 and ends at 9060, which is inside the expanded height of 9195 but below
    // the collapsed window, so it can be seen only while the details are open.
    fraOROptions = new QFrame(this);
    fraOROptions->setFrameShape(QFrame::Box);
    place(fraOROptions, 7920, 8640, 3120, 420);
    lblDel = labelButton(QStringLiteral("Delete"), fraOROptions, "lblDel");
    lblUpd = labelButton(QStringLiteral("Update"), fraOROptions, "lblUpd");
    lblEx = labelButton(QStringLiteral("Exit"), fraOROptions, "lblEx");
    place(lblDel, 60, 60, 960, 300);
    place(lblUpd, 1080, 60, 960, 300);
    place(lblEx, 2100, 60, 960, 300);
    fraOROptions->hide();

    buildManualBill();

    // With auto-default off, Enter in the criteria box is left to eventFilter and does not click
    // one of these buttons.
    for (QPushButton *b : {cmdSearch, cmdInsertOR, cmdShowDetails, cmdRefresh})
        b->setAutoDefault(false);
    txtCriteria->installEventFilter(this);
    ui::connect(cmdSearch, &QPushButton::clicked, this, &frmPFStat::cmdSearch_Click);
    ui::connect(cmdShowDetails, &QPushButton::clicked, this, &frmPFStat::cmdShowDetails_Click);
    // A double click acts as the details button does, so it also closes the details when they are
    // already open.
    ui::connect(lvwRequest, &ui::ListView::DblClick, this, &frmPFStat::cmdShowDetails_Click);
    ui::connect(cmdRefresh, &QPushButton::clicked, this, &frmPFStat::cmdRefresh_Click);
    ui::connect(cmdInsertOR, &QPushButton::clicked, this, &frmPFStat::cmdInsertOR_Click);
    ui::connect(lvwProfPayment, &ui::ListView::DblClick, this, &frmPFStat::lvwProfPayment_DblClick);
    ui::connect(lblUpd, &QPushButton::clicked, this, &frmPFStat::lblUpd_Click);
    ui::connect(lblDel, &QPushButton::clicked, this, &frmPFStat::lblDel_Click);
    ui::connect(lblEx, &QPushButton::clicked, this, &frmPFStat::lblEx_Click);
}

// Builds the payment entry panel as a hidden child that lies over the window's other controls,
// hence the filled background. It stays hidden until Insert ORNum or Update shows it.
void frmPFStat::buildManualBill()
{
    fraManualBill = new QGroupBox(this);
    fraManualBill->setObjectName(QStringLiteral("fraManualBill"));
    fraManualBill->setAutoFillBackground(true);
    fraManualBill->resize(px(5400), px(3600));
    auto *heading = new QLabel(QStringLiteral("PF Fees"), fraManualBill);
    place(heading, 120, 120, 3000, 300);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    // Takes the member pointer by reference, so one call both creates the box and stores it in its
    // member. The caption's label is set 30 units lower than the box to line up with its text.
    const auto field = [this](QLineEdit *&edit, const char *name, const char *caption, int top, int width = 3600) {
        if (caption)
            place(new QLabel(QLatin1String(caption), fraManualBill), 120, top + 30, 1200, 255);
        edit = new QLineEdit(fraManualBill);
        edit->setObjectName(QLatin1String(name));
        place(edit, 1380, top, width, 315);
    };
    field(txtName, "txtName", "Name", 480);
    field(txtIDNum, "txtIDNum", "IDNum", 840, 1800);
    field(txtDoctorID, "txtDoctorID", "Doctor", 1200, 1200);
    lblDoctor = labelButton(QStringLiteral("..."), fraManualBill, "lblDoctor");
    place(lblDoctor, 2640, 1200, 360, 315);
    txtDoctorName = new QLineEdit(fraManualBill);
    txtDoctorName->setObjectName(QStringLiteral("txtDoctorName"));
    place(txtDoctorName, 3060, 1200, 2220, 315);
    field(txtEncoder, "txtEncoder", "Encoded by", 1560);
    txtEncoder->setReadOnly(true);
    field(txtAmount, "txtAmount", "Amount Paid", 1920, 1800);
    txtAmount->setText(QStringLiteral("0.00"));
    field(txtORNum, "txtORNum", "OR Number", 2280, 1800);
    place(new QLabel(QStringLiteral("Date Settled"), fraManualBill), 120, 2670, 1200, 255);
    dtTransDate = new QDateTimeEdit(fraManualBill);
    dtTransDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy hh:mm AP"));
    dtTransDate->setCalendarPopup(true);
    place(dtTransDate, 1380, 2640, 2400, 315);
    lblUpdatePF = labelButton(QStringLiteral("Insert"), fraManualBill, "lblUpdatePF");
    Label2 = labelButton(QStringLiteral("Exit"), fraManualBill, "Label2");
    place(lblUpdatePF, 3000, 3120, 1080, 330);
    place(Label2, 4200, 3120, 1080, 330);
    fraManualBill->hide();
    // The patient comes from the selected line and cannot be typed; m_line keeps the key picked
    // with it, and saving asks m_line for that key instead of reading txtIDNum.
    for (QLineEdit *box : {txtName, txtIDNum})
        box->setReadOnly(true);
    m_line = std::make_unique<ui::RecordPick>(*txtIDNum, std::vector<QWidget *>{});
    m_line->emptiesOnEdit({txtName});

    txtDoctorID->installEventFilter(this);
    ui::connect(lblDoctor, &QPushButton::clicked, this, &frmPFStat::lblDoctor_Click);
    ui::connect(lblUpdatePF, &QPushButton::clicked, this, &frmPFStat::lblUpdatePF_Click);
    ui::connect(Label2, &QPushButton::clicked, this, &frmPFStat::Label2_Click);
}

void frmPFStat::Form_Load()
{
    // Comes first, because it puts back the controls as built and would undo the dates and
    // position set below. It covers controls; the picked key, m_idNum and m_valid are members and
    // have to be cleared separately.
    m_built.restore();
    // Every opening starts collapsed, as the first: the details a last opening showed are not.
    setDetailsShown(false);
    m_line->drop();
    m_idNum.clear();
    m_valid = false;
    // The server's clock gives today's date for both ends of the range, so a wrong clock on the
    // workstation does not shift the search.
    const QDateTime now = StoredProcs::GetServerDateTime();
    dtStart->setDate(now.date());
    dtEnd->setDate(now.date());
    fraManualBill->move(px(150), px(420));
    fraManualBill->raise();
}

// Turns pixels back into the design's units at 15 to a pixel: a height of 313 pixels gives 4695,
// the collapsed height.
int frmPFStat::heightTwips() const
{
    return height() * 15;
}

// Gives Enter a meaning in two boxes: in the criteria it searches, in the doctor's code it opens
// the doctor lookup. Returning true consumes the key, so the dialog does not handle it as well;
// other keys and other boxes go on to QDialog.
bool frmPFStat::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == txtCriteria) {
                // Qt does not support exceptions that leave an event handler, so the work runs
                // through ui::guarded. The lower lists are emptied because they belong to a line
                // of the previous result, and this happens even if the search failed, since
                // SearchList handles its own failure.
                ui::guarded(this, [this] {
                    SearchList();
                    lvwProfCharge->clearListItems();
                    lvwProfPayment->clearListItems();
                });
                return true;
            }
            if (watched == txtDoctorID) {
                ui::guarded(this, [this] { lblDoctor_Click(); });
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Runs the work and returns whether it finished. A std::exception is logged, shown and turned into
// false, so callers can go on to tidy up or skip a refresh without a try block of their own.
bool frmPFStat::attempt(const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (const std::exception &e) {
        ui::msgBox(errors::logged(this, e), ui::Ok);
        return false;
    }
}

void frmPFStat::cmdSearch_Click()
{
    SearchList();
}

// A criterion that the search refuses is told; the list keeps what it held.
void frmPFStat::SearchList()
{
    attempt([this] {
        const ui::Hourglass busy;
        // The call comes before the list is touched: if it throws, the headers and lines on screen
        // are still those of the last good search.
        const db::Recordset rs = core::db().call(
            QStringLiteral("radiology.Radio_SearchDailyCensusPF"),
            {dtStart->date().toString(QStringLiteral("MM/dd/yyyy")), dtEnd->date().toString(QStringLiteral("MM/dd/yyyy")),
             core::state().department.CurrentRevenueID, txtCriteria->text()});
        lvwRequest->clearColumnHeaders();
        addColumns(*lvwRequest, RequestColumns);
        for (int r = 0; r < rs.count(); ++r) {
            const int item = lvwRequest->addListItem(cellText(rs, r, "Name"));
            const QString settled = cellText(rs, r, "DateSettled");
            const QStringList cells{cellText(rs, r, "IdNum"),
                                    cellText(rs, r, "Description") + QStringLiteral(" - ") + cellText(rs, r, "DoctorsName"),
                                    cellText(rs, r, "TransDate"),
                                    cellText(rs, r, "RefNum"),
                                    cellText(rs, r, "ORNum"),
                                    settled == QLatin1String("1/1/1900") ? QString() : settled,
                                    cellText(rs, r, "ItemPrice", true),
                                    cellText(rs, r, "ProfFee", true),
                                    cellText(rs, r, "PaymentType"),
                                    sectionName(cellText(rs, r, "SectionID"))};
            // Cell i goes to column i + 1 because column 0 is the patient; the RefNum, for
            // example, is cells[3] and lands at 4, which is Cell::RefNum.
            for (int i = 0; i < cells.size(); ++i)
                lvwRequest->setSubItem(item, i + 1, cells[i]);
        }
    });
}

// Returns a negative index after telling the user that nothing is selected, so a caller can simply
// return without a message of its own.
int frmPFStat::selectedRequestLine()
{
    const int line = lvwRequest->selectedIndex();
    if (line < 0)
        ui::msgBox(NoLineChosen, ui::Ok);
    return line;
}

// Fills either lower list; the payments flag adds the sequence and code columns together with
// their cells, and the two have to stay in step. As in SearchList, the procedure is called before
// the list is changed, so a failure leaves the old lines.
void frmPFStat::searchDetail(ui::ListView &list, const QString &procedure, bool payments)
{
    const int line = selectedRequestLine();
    if (line < 0)
        return;
    attempt([&] {
        const ui::Hourglass busy;
        // Only the IDNum of the chosen line is sent. The result is therefore not narrowed to that
        // line's RefNum or doctor by anything done here.
        const db::Recordset rs = core::db().call(procedure, {lvwRequest->subItem(line, Cell::IDNum)});
        list.clearColumnHeaders();
        addColumns(list, ChargeColumns);
        if (payments)
            addColumns(list, PaymentColumns);
        for (int r = 0; r < rs.count(); ++r) {
            const int item = list.addListItem(cellText(rs, r, "Name"));
            QStringList cells{cellText(rs, r, "IdNum"), FeePrefix + cellText(rs, r, "DoctorsName"),
                              cellText(rs, r, "TransDate"), cellText(rs, r, "RefNum"), cellText(rs, r, "Amount", true),
                              cellText(rs, r, "DepartmentName")};
            // These become cells[6] and cells[7], so they land in columns 7 and 8, where
            // Load_PaymentInfo looks for them.
            if (payments)
                cells << cellText(rs, r, "SequenceNum") << cellText(rs, r, "ItemID");
            for (int i = 0; i < cells.size(); ++i)
                list.setSubItem(item, i + 1, cells[i]);
        }
    });
}

void frmPFStat::SearchPFCharges()
{
    searchDetail(*lvwProfCharge, QStringLiteral("radiology.Radio_SearchPFCharges"), false);
}

void frmPFStat::SearchPFPayments()
{
    searchDetail(*lvwProfPayment, QStringLiteral("radiology.Radio_SearchPFPayments"), true);
}

// Both lists of the selected line; without one the user is told once.
void frmPFStat::searchDetails()
{
    // Checked here because both searches below make the same check, and the user would get the
    // message twice.
    if (lvwRequest->selectedIndex() < 0) {
        selectedRequestLine();
        return;
    }
    SearchPFCharges();
    SearchPFPayments();
}

// Sets the caption, the height and the two frames together; since the caption is read back as the
// state, changing one of them elsewhere would leave the button out of step with the window.
void frmPFStat::setDetailsShown(bool shown)
{
    cmdShowDetails->setText(shown ? HideDetails : ShowDetails);
    setFixedHeight(px(shown ? ExpandedHeight : CollapsedHeight));
    // Below the collapsed window's edge the lists are not there at all.
    Frame2->setVisible(shown);
    Frame3->setVisible(shown);
}

void frmPFStat::cmdShowDetails_Click()
{
    // The window opens before the search runs, so with no line selected it still expands and the
    // user then gets the message.
    if (cmdShowDetails->text() == ShowDetails) {
        setDetailsShown(true);
        searchDetails();
    } else {
        setDetailsShown(false);
    }
}

// Reloads the charges and payments of the selected line; the request list itself is not searched
// again.
void frmPFStat::cmdRefresh_Click()
{
    searchDetails();
}

// Puts m_idNum and m_valid back to the values Form_Load starts with before the window is unloaded.
void frmPFStat::CancelSelection()
{
    m_idNum.clear();
    m_valid = false;
    ui::unload(*this);
}

// A new payment: nothing of an earlier Update, Delete or question goes with it.
void frmPFStat::cmdInsertOR_Click()
{
    // An empty sequence marks the write as one that does not belong to a payment picked from the
    // list; Load_PaymentInfo sets it for Update and Delete.
    m_sequence.clear();
    m_insertNew = QStringLiteral("0");
    m_delete = QStringLiteral("0");
    Load_fraManualBill();
    fraManualBill->show();
    fraManualBill->raise();
}

// Copies the selected request line into the panel and leaves doctor, amount and O.R. number for
// the user. With no line selected it changes nothing. The key is picked after txtIDNum is set
// because it is read from that box, and m_transDate keeps the date as the list shows it, since
// that text is what gets sent.
void frmPFStat::Load_fraManualBill()
{
    const int line = lvwRequest->selectedIndex();
    if (line < 0)
        return;
    txtName->setText(lvwRequest->subItem(line, 0));
    txtIDNum->setText(lvwRequest->subItem(line, Cell::IDNum));
    m_line->pick(txtIDNum->text());
    dtTransDate->setDateTime(StoredProcs::GetServerDateTime());
    txtEncoder->setText(core::state().session.CurrentUser.employeename);
    m_transDate = lvwRequest->subItem(line, Cell::TransDate);
}

// Fills the panel from the selected payment, for Update and also for Delete, where the boxes serve
// as the source of the values to send. Date Settled starts at the server's present time, not at a
// date taken from the payment.
void frmPFStat::Load_PaymentInfo()
{
    const int item = lvwProfPayment->selectedIndex();
    if (item < 0)
        return;
    m_sequence = lvwProfPayment->subItem(item, Cell::Sequence);
    txtName->setText(lvwProfPayment->subItem(item, 0));
    txtIDNum->setText(lvwProfPayment->subItem(item, Cell::IDNum));
    m_line->pick(txtIDNum->text());
    dtTransDate->setDateTime(StoredProcs::GetServerDateTime());
    txtEncoder->setText(core::state().session.CurrentUser.employeename);
    m_transDate = lvwProfPayment->subItem(item, Cell::TransDate);
    txtDoctorID->setText(lvwProfPayment->subItem(item, Cell::Code));
    // The cell is copied first because remove() changes the string it is called on; what remains
    // is the doctor's name without the fee prefix.
    txtDoctorName->setText(QString(lvwProfPayment->subItem(item, Cell::Description)).remove(FeePrefix));
    txtAmount->setText(lvwProfPayment->subItem(item, Cell::Amount));
    // In the payments list the RefNum holds the O.R. number, which agrees with duplicateFound
    // comparing RefNum with this box.
    txtORNum->setText(lvwProfPayment->subItem(item, Cell::RefNum));
}

// Empties the boxes when the user leaves the panel; the amount goes back to its starting "0.00",
// not to an empty text.
void frmPFStat::Clear_fraManualBill()
{
    txtAmount->setText(QStringLiteral("0.00"));
    for (QLineEdit *box : {txtName, txtIDNum, txtORNum, txtEncoder, txtDoctorID, txtDoctorName})
        box->clear();
}

// Reached from the "..." button and from Enter in the doctor's code box. When the lookup returns
// false, both boxes keep what they had.
void frmPFStat::lblDoctor_Click()
{
    clsRadiologist doctor;
    if (!doctor.Validate(QString()))
        return;
    txtDoctorID->setText(doctor.DoctorID);
    txtDoctorName->setText(doctor.FirstName + QLatin1Char(' ') + doctor.LastName);
}

// Takes the code by value, so the search works on a copy and the text in the doctor box is not
// affected.
bool frmPFStat::IsKnownDoctorCode(QString code)
{
    return components::required(components::globals().CodeSearch).SearchListing(code, 1);
}

// Checks the panel in order and stops at the first refusal, placing the focus on the box concerned
// where there is one to correct. The order matters twice: an empty doctor code gets its own
// message before the lookup, and the amount is accepted before its value is used.
bool frmPFStat::checkManualBill()
{
    const auto refuse = [](const char *text, QLineEdit *box) {
        ui::msgBox(QLatin1String(text), ui::Ok);
        box->setFocus();
        return false;
    };
    if (!m_line->forSave(NoLineChosen, message::Ok))
        return false;
    if (txtDoctorID->text().isEmpty())
        return refuse("Please specify data in doctor text field.", txtDoctorID);
    if (!IsKnownDoctorCode(txtDoctorID->text()))
        return refuse("The DoctorID specified is not recognised in our database. Please try again.", txtDoctorID);
    // The amount is read and bounded as the payment's writer reads the text it is sent.
    if (const std::optional<QString> refusal =
            limits::paymentRefusal(QStringLiteral("Amount Paid: "), txtAmount->text(), core::largestPrice(core::db()))) {
        ui::msgBox(*refusal, ui::Ok | ui::Exclamation);
        txtAmount->setFocus();
        txtAmount->selectAll();
        return false;
    }
    // The box shows the amount the payment records.
    txtAmount->setText(rt::ReadTypedAmount(txtAmount->text()).value->toString());
    if (txtORNum->text().isEmpty())
        return refuse("ORNum text field has no data. Please input ORNum.", txtORNum);
    return true;
}

// The same patient and O.R. number among the manual payments or the cashier's bills: the user
// says whether the payment is a new one.
bool frmPFStat::duplicateFound()
{
    // The values are bound as parameters; a table name cannot be bound, so it is put into the text
    // from the fixed list below. The search ends at the first table with a match.
    const db::Params key{{":idnum", m_line->key().value_or(QString())}, {":ornum", txtORNum->text()}};
    for (const char *table : {"radiology.tbRadManualBill", "billing.tbBillDailyBill", "billing.tbBillOPDailyOut"})
        if (!core::db()
                 .query(QStringLiteral("SELECT IDNum FROM %1 WHERE IDNum = :idnum AND RefNum = :ornum")
                            .arg(QLatin1String(table)),
                        key)
                 .empty())
            return true;
    return false;
}

// Checks, asks about duplicates, saves, and then reloads the lower lists if nothing was thrown.
// The panel stays open afterwards with its values.
void frmPFStat::lblUpdatePF_Click()
{
    if (!checkManualBill())
        return;
    const bool saved = attempt([this] {
        if (duplicateFound()) {
            const ui::Answer answer = ui::msgBox(QStringLiteral("IDNum and ORNum exist in the database. Insert new?"),
                                                 ui::YesNo | ui::Question, QStringLiteral("Message"));
            // "1" is sent only when a duplicate was found and the user answered Yes. A No does not
            // cancel: the save below still runs, with "0".
            m_insertNew = answer == ui::Answer::Yes ? QStringLiteral("1") : QStringLiteral("0");
        } else {
            m_insertNew = QStringLiteral("0");
        }
        SaveManualBill();
    });
    if (saved)
        searchDetails();
}

// Throws what the write throws; "Database updated." only after it.
void frmPFStat::SaveManualBill()
{
    // The key is asked for again because lblDel_Click comes here without going through
    // checkManualBill. Without a key nothing is written and no success message appears.
    const std::optional<QString> idNum = m_line->forSave(NoLineChosen, message::Ok);
    if (!idNum)
        return;
    // One procedure serves new payments, updates and deletions; the last three values tell it
    // which. The arguments go by position, so their order has to match the procedure's parameters.
    core::db().call(QStringLiteral("radiology.Radio_ManualInsertBill"),
                    {*idNum, txtDoctorID->text(), txtORNum->text(), txtAmount->text(), m_transDate,
                     rt::GeneralDate(dtTransDate->dateTime()), core::state().session.CurrentUser.employeecode,
                     m_sequence, m_insertNew, m_delete});
    ui::msgBox(QStringLiteral("Database updated."), ui::Ok);
}

// Leaves the panel only on Yes; any other answer keeps it open with what was typed.
void frmPFStat::Label2_Click()
{
    if (ui::msgBox(QStringLiteral("Do you want to exit?"), ui::YesNo | ui::Question, QStringLiteral("Message"))
        != ui::Answer::Yes)
        return;
    fraManualBill->hide();
    Clear_fraManualBill();
}

// Shows the Delete, Update and Exit bar; the payment to act on is taken from the list's selection
// when one of them is clicked, not remembered here.
void frmPFStat::lvwProfPayment_DblClick()
{
    fraOROptions->show();
    fraOROptions->raise();
}

// Opens the panel on the selected payment; nothing is written until the user clicks Insert there.
// The sequence loaded with it goes along in that write and ties it to this payment.
void frmPFStat::lblUpd_Click()
{
    if (lvwProfPayment->selectedIndex() < 0) {
        ui::msgBox(QStringLiteral("Please select a payment first."), ui::Ok);
        return;
    }
    fraOROptions->hide();
    fraManualBill->show();
    fraManualBill->raise();
    Load_PaymentInfo();
}

void frmPFStat::lblDel_Click()
{
    if (lvwProfPayment->selectedIndex() < 0) {
        ui::msgBox(QStringLiteral("Please select a payment first."), ui::Ok);
        return;
    }
    // No is the default button, so pressing Enter at once does not delete.
    if (ui::msgBox(QStringLiteral("Do you want to delete this payment?"), ui::YesNo | ui::Question | ui::DefaultButton2)
        != ui::Answer::Yes)
        return;
    // The flag must be "1" before SaveManualBill reads it and goes back to "0" straight after.
    // Since attempt returns on a failed write as well, the reset still takes place, and a later
    // save is not sent as a deletion.
    m_delete = QStringLiteral("1");
    Load_PaymentInfo();
    const bool deleted = attempt([this] { SaveManualBill(); });
    m_delete = QStringLiteral("0");
    fraOROptions->hide();
    if (deleted)
        searchDetails();
}

void frmPFStat::lblEx_Click()
{
    fraOROptions->hide();
}
