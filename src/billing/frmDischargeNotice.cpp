/*
 * Lists discharge notices for the current department and lets the user pick one admission to
 * clear. Form_Load resets and colours the window, quiets the main window's announcements and calls
 * loadList, which is also the callback handed to the department options. Select or a double click
 * puts the row's admission through the pending-request check and leaves the result in IdNum and
 * Valid, which the opener reads after the window has closed. The opener has to set watch before
 * Form_Load, or nothing is quieted; done starts the notice timer again.
 */
#include "billing/frmDischargeNotice.h"
#include "billing/NoticeWatch.h"

#include "core/State.h"
#include "lookups/ListWindowParts.h"
#include "platform/db/Connection.h"
#include "platform/types/Convert.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TextEntry.h"
#include "security/ColorScheme.h"
#include "shell/DepartmentOptions.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// Outside any namespace, as the resource system asks.
static void initDischargeIcons()
{
    // Icons linked in from a static library are registered only when this macro names them.
    // Registering twice does no harm, so both the constructor and picture may call it.
    Q_INIT_RESOURCE(discharge_icons);
}

namespace {

// Widths are in twips, and 0 means loadList sets no width. The order has to match the strings
// loadList puts into each item.
const struct { const char *header; int width; } Columns[] = {
    {"Patient", 3000}, {"Room", 0}, {"Adm. #", 0}, {"Discharge Nurse", 0}, {"Notice Time", 2100},
};
// Has to move together with "Adm. #" in Columns: cmdSelect_Click reads the admission from this
// position.
constexpr int AdmissionColumn = 2;

} // namespace

frmDischargeNotice::frmDischargeNotice(QWidget *parent)
    : QDialog(parent)
{
    initDischargeIcons();
    buildUi();
    // Captured last, so that the state Form_Load restores holds the finished controls.
    m_built.capture(*this);
}

frmDischargeNotice::~frmDischargeNotice() = default;

// Static, so it may run before any window exists and registers the icons itself. The key is the
// file name: "open" loads open.png, and a key without a file gives a null pixmap.
QPixmap frmDischargeNotice::picture(const QString &key)
{
    initDischargeIcons();
    return QPixmap(QStringLiteral(":/discharge/icons/%1.png").arg(key));
}

void frmDischargeNotice::buildUi()
{
    setWindowTitle(QStringLiteral("Discharge Notice"));
    resize(FlexGrid::twipsToPixels(10500), FlexGrid::twipsToPixels(6500));
    auto *layout = new QVBoxLayout(this);
    const lookups::TitleBand band = lookups::addTitleBand(*this, *layout, QStringLiteral("Discharge Notice"));
    Shape2 = band.Shape2;
    Label6 = band.Label6;

    optDepartment = shell::DepartmentOptions::makeRow(*this, *layout);

    lvwRequest = new QTreeWidget(this);
    lvwRequest->setObjectName(QStringLiteral("lvwRequest"));
    lvwRequest->setRootIsDecorated(false);
    lvwRequest->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwRequest->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwRequest->setIconSize(QSize(16, 16));
    layout->addWidget(lvwRequest, 1);

    auto *bottom = new QHBoxLayout;
    Label2 = new QLabel(QStringLiteral("Legend:"), this);
    imgClear = new QLabel(this);
    Label3 = new QLabel(QStringLiteral("Cleared"), this);
    imgOpen = new QLabel(this);
    Label4 = new QLabel(QStringLiteral("Not Cleared"), this);
    for (QWidget *w : std::initializer_list<QWidget *>{Label2, imgClear, Label3, imgOpen, Label4})
        bottom->addWidget(w);
    bottom->addStretch();
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then click
    // one of them.
    for (QPushButton *b : {cmdSelect, cmdClose}) {
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    layout->addLayout(bottom);

    // Entry 0 is the unused slot, so the options start at the second entry; makeRow has to return
    // at least that slot.
    std::vector<QRadioButton *> options(optDepartment.begin() + 1, optDepartment.end());
    m_departments = std::make_unique<shell::DepartmentOptions>(std::move(options), [this] { loadList(); });
    ui::connect(cmdSelect, &QPushButton::clicked, this, &frmDischargeNotice::cmdSelect_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &frmDischargeNotice::cmdClose_Click);
    ui::connect(lvwRequest, &QTreeWidget::itemDoubleClicked, this, &frmDischargeNotice::cmdSelect_Click);
}

void frmDischargeNotice::Form_Load()
{
    // Comes first, because the colours and the list are laid over the restored controls.
    m_built.restore();
    const core::State &s = core::state();
    if (const auto scheme = security::ColorScheme::load(s.setup)) {
        scheme->applyBack({this});
        scheme->applyBand({Shape2});
        for (size_t i = 1; i < optDepartment.size(); ++i)
            scheme->applyBand({optDepartment[i]});
        scheme->applyOther({Label6});
    }
    // A current department beyond the eleventh has no option: none is chosen and the department
    // stays as it is.
    if (s.setup.SetupUnifiedSections)
        m_departments->rebuild();
    // Without a watch the window works the same and nothing is quieted.
    if (watch) {
        watch->hideAnnouncer(true);
        watch->enableAnnouncerTimer(false);
        watch->enableNoticeTimer(false);
    }
    // Called outright, because rebuild above runs only with unified sections.
    loadList();
}

void frmDischargeNotice::loadList()
{
    // Reset before the read, so a choice from the former list does not survive a reload, even one
    // that fails.
    IdNum.clear();
    Valid = false;
    const ui::Hourglass hourglass;
    const db::Recordset rs =
        core::db().call(QStringLiteral("radiology.spRadio_LoadDischargeNotice"), {core::state().department.CurrentRevenueID});

    lvwRequest->clear();
    lvwRequest->setColumnCount(0);
    QStringList headers;
    for (const auto &column : Columns)
        headers << QString::fromLatin1(column.header);
    // Raises the column count from 0 to the number of labels, so it has to precede the widths.
    lvwRequest->setHeaderLabels(headers);
    for (int col = 0; col < int(std::size(Columns)); ++col)
        if (Columns[col].width > 0)
            lvwRequest->setColumnWidth(col, FlexGrid::twipsToPixels(Columns[col].width));
    const QPixmap open = picture(QStringLiteral("open"));
    const QPixmap clear = picture(QStringLiteral("clear"));
    for (int row = 0; row < rs.count(); ++row) {
        const QString noticeTime = rs.isNull(row, "NoticeDate") ? QString() : rt::GeneralDate(rs.dateTime(row, "NoticeDate"));
        auto *item = new QTreeWidgetItem(QStringList{rs.text(row, "PatientName"), rs.text(row, "RoomID"), rs.text(row, "IdNum"),
                                                     rs.text(row, "DischargeNurse"), noticeTime});
        // A row counts as cleared as soon as it has a ClearDate, whatever the date is.
        const bool cleared = !rs.isNull(row, "ClearDate");
        item->setIcon(0, cleared ? clear : open);
        // Keeps the state as text on the row, since an icon cannot be asked which key it came
        // from.
        item->setData(0, Qt::UserRole, cleared ? QStringLiteral("clear") : QStringLiteral("open"));
        lvwRequest->addTopLevelItem(item);
    }
    imgClear->setPixmap(clear);
    imgOpen->setPixmap(open);
}

bool frmDischargeNotice::CheckPending(const QString &idNum)
{
    const db::Recordset rs = core::db().call(QStringLiteral("laboratory.Lab_CheckWithPending"),
                                             {idNum.trimmed(), core::state().department.CurrentRevenueID});
    // No row at all counts as nothing pending; a Total of 1 already refuses the patient.
    return !rs.empty() && rs.number(0, "Total") > 0;
}

void frmDischargeNotice::cmdSelect_Click()
{
    const QTreeWidgetItem *item = lvwRequest->currentItem();
    // The current item can be deselected and still be current, so both tests are needed.
    if (!item || !item->isSelected())
        return;
    // Set before the check, so after a refusal IdNum still holds the refused admission and only
    // Valid tells the two outcomes apart.
    IdNum = item->text(AdmissionColumn);
    if (CheckPending(IdNum) || CheckPendingCT(IdNum) || CheckPendingUL(IdNum)) {
        ui::msgBox(QStringLiteral("Sorry, but you cannot clear patient with pending requests.\nPlease process the request/s first."),
                   ui::Information, QStringLiteral("With Pending"));
        Valid = false;
        return;
    }
    Valid = true;
    accept();
}

void frmDischargeNotice::cmdClose_Click()
{
    IdNum.clear();
    // Escape and the title bar bypass this method, but Valid is false there too: it turns true
    // only just before accept.
    Valid = false;
    close();
}

void frmDischargeNotice::optDepartment_Click(int index)
{
    // Slot 0 and numbers past the last option are ignored.
    if (index >= 1 && index < int(optDepartment.size()))
        m_departments->click(index);
}

// The poll that the main window runs next sets the announcer's timer from the new count.
void frmDischargeNotice::done(int result)
{
    // Accepting, rejecting and closing a visible dialog all end in done, so the timer restarts
    // whichever way the window goes.
    if (watch)
        watch->enableNoticeTimer(true);
    QDialog::done(result);
}
