/*
 * Lists film loans with a light for their state, searches them, and shows one loan with the exams
 * of its folder. One stored procedure supplies the opening list, the searches and the single loan
 * through loans(), and fillList turns its rows into list items. A double click loads both the
 * details and the folder grid; the folder grid lies in a panel over the details that cmdView_Click
 * shows and cmdBack_Click hides. The constructor builds the widgets once, and Form_Load resets
 * them and reloads the list at each opening.
 */
#include "films/frmBorrowedFilmStatus.h"

#include "core/State.h"
#include "core/clsFunction.h"
#include "films/LoanStatus.h"
#include "lookups/ListWindowParts.h"
#include "lookups/frmSearchRequest.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ListView.h"
#include "platform/ui/TextEntry.h"
#include "reports/ReportWindowParts.h"
#include "security/ColorScheme.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace {

const QString Procedure = QStringLiteral("radiology.spRadio_BorrowedFilmStatus");
// Columns the list does not size itself take the old list's default width.
constexpr int DefaultWidth = 1440;

// The state pictures of the list and its legend: a round light in the state's colour.
QPixmap statePicture(const QColor &colour)
{
    QPixmap picture(16, 16);
    // A new QPixmap starts with undefined content, so it is cleared first; the corners around the
    // light then stay transparent.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colour.darker(150));
    painter.setBrush(colour);
    // The circle is 12 pixels wide and starts at 2, which leaves a margin of about 2 pixels in the
    // 16-pixel picture, so the smoothed outline is not cut off.
    painter.drawEllipse(2, 2, 12, 12);
    return picture;
}

// Pairs an icon key with its colour. The keys are the ones the list looks up for the result of
// films::loanIconKey.
struct StatePicture
{
    QString key;
    QColor colour;
};

// The one source of colours for the list's icons and the legend. Its order of returned,
// un-returned, due is relied on by Form_Load, which matches the legend's labels by index.
std::array<StatePicture, 3> statePictures()
{
    return {{{films::ReturnedIcon, QColor(0x2e, 0x9e, 0x44)},
             {films::UnReturnedIcon, QColor(0xe8, 0xb4, 0x1a)},
             {films::DueIcon, QColor(0xd0, 0x31, 0x2d)}}};
}

QLineEdit *readOnlyBox(QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setReadOnly(true);
    return box;
}

} // namespace

frmBorrowedFilmStatus::frmBorrowedFilmStatus(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    connectSignals();
    // Must follow buildUi, so that the finished window is what gets captured; Form_Load calls
    // restore() on it at the start of each opening.
    m_built.capture(*this);
}

void frmBorrowedFilmStatus::buildUi()
{
    setObjectName(QStringLiteral("frmBorrowedFilmStatus"));
    setWindowTitle(QStringLiteral("Borrowed Film Status"));
    auto *layout = new QVBoxLayout(this);
    const lookups::TitleBand band = lookups::addTitleBand(*this, *layout, QStringLiteral("Borrowed Film Status"));
    Shape2 = band.Shape2;
    Label6 = band.Label6;

    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Search by:"), this));
    cmbSearch = new QComboBox(this);
    // Editable, so the text may be something other than the three items; SearchBorrowedFilms
    // passes whatever it reads to films::searchKind.
    cmbSearch->setEditable(true);
    cmbSearch->addItems({QStringLiteral("Borrower"), QStringLiteral("PatientName"), QStringLiteral("RequestNum")});
    search->addWidget(cmbSearch);
    txtSearch = new QLineEdit(this);
    search->addWidget(txtSearch, 1);
    layout->addLayout(search);

    auto *middle = new QHBoxLayout;
    frmList = new QGroupBox(this);
    auto *listLayout = new QVBoxLayout(frmList);
    lvwBorrowed = new ui::ListView(frmList);
    lvwBorrowed->setObjectName(QStringLiteral("lvwBorrowed"));
    QHash<QString, QIcon> icons;
    // The icons are registered under their keys before the first row is added, since fillList
    // names an icon by key alone.
    for (const StatePicture &state : statePictures())
        icons.insert(state.key, QIcon(statePicture(state.colour)));
    lvwBorrowed->setSmallIcons(icons);
    listLayout->addWidget(lvwBorrowed);
    middle->addWidget(frmList, 3);

    fmeBorrowedFilm = new QGroupBox(QStringLiteral("Borrowed Film Information"), this);
    auto *details = new QGridLayout(fmeBorrowedFilm);
    txtHospNum = readOnlyBox(fmeBorrowedFilm);
    txtPatientName = readOnlyBox(fmeBorrowedFilm);
    txtRequestNum = readOnlyBox(fmeBorrowedFilm);
    txtProcedure = readOnlyBox(fmeBorrowedFilm);
    lblFileNumber = new QLabel(fmeBorrowedFilm);
    const std::pair<const char *, QLineEdit *> boxes[] = {{"Hosp.No.:", txtHospNum}, {"Patient Name : ", txtPatientName},
                                                          {"Request No.:", txtRequestNum}, {"Procedure :", txtProcedure}};
    int row = 0;
    for (const auto &[caption, box] : boxes) {
        details->addWidget(new QLabel(QLatin1String(caption), fmeBorrowedFilm), row, 0);
        details->addWidget(box, row++, 1);
    }
    details->addWidget(lblFileNumber, row++, 0, 1, 2);
    // Builds one person's frame and stores the new boxes in the members passed by reference. row
    // is captured by reference too, so each call moves on: the four boxes take rows 0 to 3, the
    // file number 4, the two frames 5 and 6, and the buttons 7.
    const auto person = [this, details, &row](const char *title, QLineEdit *&name, QLineEdit *&date) {
        auto *frame = new QGroupBox(QLatin1String(title), fmeBorrowedFilm);
        auto *grid = new QGridLayout(frame);
        name = readOnlyBox(frame);
        date = readOnlyBox(frame);
        grid->addWidget(new QLabel(QStringLiteral("Name :"), frame), 0, 0);
        grid->addWidget(name, 0, 1);
        grid->addWidget(new QLabel(QStringLiteral("Date/Time :"), frame), 1, 0);
        grid->addWidget(date, 1, 1);
        details->addWidget(frame, row++, 0, 1, 2);
    };
    person("Borrowed By:", txtBorrowedBy, txtBorrowedDate);
    person("Returned By:", txtReturnedBy, txtReturnedDate);
    auto *detailButtons = new QHBoxLayout;
    detailButtons->addStretch();
    cmdView = new QPushButton(QStringLiteral("&ViewFolder"), fmeBorrowedFilm);
    cmdClose = new QPushButton(QStringLiteral("&Close"), fmeBorrowedFilm);
    detailButtons->addWidget(cmdView);
    detailButtons->addWidget(cmdClose);
    details->addLayout(detailButtons, row, 0, 1, 2);

    // The folder panel lies over the details, outside their layout, and follows their size.
    fmeFolder = new QFrame(fmeBorrowedFilm);
    fmeFolder->setFrameShape(QFrame::StyledPanel);
    // A child widget lets its parent show through by default, so without a filled background the
    // details would be visible behind the folder grid.
    fmeFolder->setAutoFillBackground(true);
    auto *folder = new QVBoxLayout(fmeFolder);
    grdFolder = new FlexGrid(fmeFolder);
    grdFolder->setSelectionMode(FlexGrid::SelectionByRow);
    cmdBack = new QPushButton(QStringLiteral(">> BACK"), fmeFolder);
    folder->addWidget(grdFolder, 1);
    folder->addWidget(cmdBack, 0, Qt::AlignRight);
    fmeFolder->hide();
    // Installed after fmeFolder exists, because eventFilter uses that panel as soon as the frame
    // is resized.
    fmeBorrowedFilm->installEventFilter(this);
    fmeBorrowedFilm->hide();
    middle->addWidget(fmeBorrowedFilm, 2);
    layout->addLayout(middle, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Legend :"), this));
    const std::pair<QLabel *&, const char *> legend[] = {
        {imgReturned, "Returned"}, {imgUnReturned, "Un-Returned"}, {imgDue, "Due (More than 2 Days)"}};
    // The first half of each pair is a reference to a member pointer, so this assignment sets
    // imgReturned and the others. Their pictures follow in Form_Load.
    for (const auto &[picture, caption] : legend) {
        picture = new QLabel(this);
        bottom->addWidget(picture);
        bottom->addWidget(new QLabel(QLatin1String(caption), this));
    }
    bottom->addStretch();
    cmdCloseA = new QPushButton(QStringLiteral("&Close"), this);
    bottom->addWidget(cmdCloseA);
    layout->addLayout(bottom);
    // Runs after the last button is made, so that it reaches them all. Otherwise, Enter in the
    // dialog could press a button that closes it.
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setAutoDefault(false);
    // In twips of 1/1440 inch, this is about 10.4 by 5.2 inches.
    resize(FlexGrid::twipsToPixels(15000), FlexGrid::twipsToPixels(7500));
}

void frmBorrowedFilmStatus::connectSignals()
{
    ui::connect(lvwBorrowed, &ui::ListView::DblClick, this, &frmBorrowedFilmStatus::lvwBorrowed_DblClick);
    ui::connect(cmdView, &QPushButton::clicked, this, &frmBorrowedFilmStatus::cmdView_Click);
    ui::connect(cmdBack, &QPushButton::clicked, this, &frmBorrowedFilmStatus::cmdBack_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &frmBorrowedFilmStatus::cmdClose_Click);
    ui::connect(cmdCloseA, &QPushButton::clicked, this, &frmBorrowedFilmStatus::cmdCloseA_Click);
    txtSearch->installEventFilter(this);
}

// Keeps the folder panel as large as the details frame and turns Enter in the search box into a
// search. The resize event is passed on, so the frame still arranges its own content.
bool frmBorrowedFilmStatus::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == fmeBorrowedFilm && event->type() == QEvent::Resize)
        fmeFolder->setGeometry(fmeBorrowedFilm->contentsRect());
    if (watched == txtSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Guarded because the search queries the database and Qt does not support exceptions
            // that leave an event handler. The key is then consumed and does not reach the dialog.
            ui::guarded(this, [this] { SearchBorrowedFilms(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmBorrowedFilmStatus::log(const QString &text) const
{
    core::SharedFunctions().Update_LogFile(core::state().session.UserEmployeeCode, text);
}

// The kind selects what the procedure returns: Form_Load passes "1" with an empty text, a search
// passes the kind from films::searchKind, and lvwBorrowed_DblClick passes "4" with a request
// number.
db::Recordset frmBorrowedFilmStatus::loans(const QString &kind, const QString &text) const
{
    return core::db().call(Procedure, {core::state().department.CurrentRevenueID, kind, text});
}

// Replaces the list's rows and leaves the columns alone, so the headers must already be set.
// Without withUser, the User cells stay empty.
void frmBorrowedFilmStatus::fillList(const db::Recordset &rows, bool withUser)
{
    lvwBorrowed->clearListItems();
    // Column names for the sub-items, in the order of the headers set in Form_Load. The request
    // number is the item itself, so the array is shifted by one: sub-item 2 reads cells[1],
    // "PatientName". A new column has to be added in both places.
    const char *const cells[] = {"HospNum", "PatientName", "Code", "Exam", "BorrowedBy", "BorrowedDate",
                                 "Location", "returnedby", "returneddate", "USER"};
    for (int r = 0; r < rows.count(); ++r) {
        const int item = lvwBorrowed->addListItem(reports::shownValue(rows, r, QStringLiteral("RequestNum")),
                                                  films::loanIconKey(rows.value(r, QStringLiteral("due"))));
        for (int sub = HospNum; sub <= User; ++sub)
            if (sub != User || withUser)
                lvwBorrowed->setSubItem(item, sub, reports::shownValue(rows, r, QLatin1String(cells[sub - 1])));
    }
}

void frmBorrowedFilmStatus::Form_Load()
{
    // Comes first, so that the scheme's colours and the emptied boxes below are applied on top of
    // the restored window and not undone by it.
    m_built.restore();
    if (const auto scheme = security::ColorScheme::load(core::state().setup)) {
        scheme->applyBack({this});
        scheme->applyBand({Shape2});
        scheme->applyOther({Label6});
    }
    log(QStringLiteral("Open Borrowed Films Status; "));
    // The window is kept between showings: each opening starts without a search or a loan shown.
    cmbSearch->setCurrentIndex(-1);
    cmbSearch->setEditText(QString());
    txtSearch->clear();
    fmeBorrowedFilm->hide();
    fmeFolder->hide();
    {
        // The inner block limits the wait cursor to the query and the filling of the list.
        const ui::Hourglass busy;
        const db::Recordset rows = loans(QStringLiteral("1"), QString());
        // The window is reused, so without this each opening would add another eleven columns.
        lvwBorrowed->clearColumnHeaders();
        const char *const headers[] = {"RequestNum", "HospNum", "PatientName", "Code", "Exam", "Borrowed By",
                                       "Borrowed Date", "Location", "Returned By", "Returned Date", "User"};
        // Compares pointers, not texts: header is a copy of an array entry, so it equals
        // headers[0] in the first pass alone, and the request number gets 1200 instead of the
        // default width.
        for (const char *header : headers)
            lvwBorrowed->addColumnHeader(QLatin1String(header), header == headers[0] ? 1200 : DefaultWidth);
        fillList(rows, true);
        frmList->setEnabled(!rows.empty());
    }
    // The same order as in statePictures, so that index 2 gives the due label the due colour.
    QLabel *const pictures[] = {imgReturned, imgUnReturned, imgDue};
    for (int i = 0; i < 3; ++i)
        pictures[i]->setPixmap(statePicture(statePictures()[size_t(i)].colour));
}

// A search refills the list's rows under the columns of the opening, without the encoder.
void frmBorrowedFilmStatus::SearchBorrowedFilms()
{
    const ui::Hourglass busy;
    // The query runs before fillList clears anything, so if it throws, the previous rows stay in
    // the list.
    fillList(loans(films::searchKind(cmbSearch->currentText()), txtSearch->text().trimmed()), false);
}

// Shows the loan of the selected row. The list supplies just the request number; the details are
// read again from the database.
void frmBorrowedFilmStatus::lvwBorrowed_DblClick()
{
    const int selected = lvwBorrowed->selectedIndex();
    // A double click with no row selected has no request to show.
    if (selected < 0)
        return;
    fmeBorrowedFilm->show();
    const QString requestNum = lvwBorrowed->subItem(selected, 0).trimmed();
    const db::Recordset rows = loans(QStringLiteral("4"), requestNum);
    if (!rows.empty()) {
        // Reads one column of the first row through reports::shownValue, the same way fillList
        // does, so list and details show values alike.
        const auto shown = [&rows](const char *column) { return reports::shownValue(rows, 0, QLatin1String(column)); };
        lblFileNumber->setText(QStringLiteral("File No. : ") + shown("Status"));
        txtHospNum->setText(shown("HospNum"));
        txtPatientName->setText(shown("PatientName"));
        txtRequestNum->setText(shown("RequestNum"));
        txtProcedure->setText(shown("Exam"));
        txtBorrowedBy->setText(shown("BorrowedBy"));
        txtBorrowedDate->setText(shown("BorrowedDate"));
        txtReturnedBy->setText(shown("returnedby"));
        txtReturnedDate->setText(shown("returneddate"));
    }
    // The folder is loaded along with the details, so cmdView_Click only has to uncover the panel.
    LoadFolderExams(requestNum);
}

void frmBorrowedFilmStatus::LoadFolderExams(const QString &requestNum)
{
    const db::Recordset rs = core::db().call(QStringLiteral("radiology.spRadio_GetExamsPerFolder"),
                                             {requestNum.trimmed(), core::state().department.CurrentRevenueID});
    if (!rs.empty()) {
        FormatFolderGrid();
        grdFolder->bindRecordset(rs);
    }
    ShowLentRows();
}

void frmBorrowedFilmStatus::FormatFolderGrid()
{
    grdFolder->Clear();
    // Columns 1, 2 and 6 get no width but keep their data; column 6 holds the flag that
    // ShowLentRows reads. There must be one width for each of the seven columns.
    const int widths[] = {300, 0, 0, 2000, 1000, 2000, 0};
    grdFolder->setCols(7);
    for (int col = 0; col < 7; ++col)
        grdFolder->setColWidth(col, widths[col]);
    grdFolder->setColAlignment(MarkPicture, Qt::AlignCenter);
}

// Turns the procedure's flags into pictures and reduces them to "Y" or empty: " Y " becomes "Y"
// with a picture, while "N" becomes empty. A second run changes nothing. Row 0 is the heading and
// is skipped.
void frmBorrowedFilmStatus::ShowLentRows()
{
    for (int row = 1; row < grdFolder->Rows(); ++row) {
        const bool lent = grdFolder->TextMatrix(row, ExamFlag).trimmed() == QLatin1String("Y");
        grdFolder->setTextMatrix(row, ExamFlag, lent ? QStringLiteral("Y") : QString());
        grdFolder->setTextMatrix(row, MarkPicture, lent ? frmSearchRequest::MarkedPicture : QString());
    }
}

void frmBorrowedFilmStatus::cmdView_Click()
{
    log(QStringLiteral("Click View Folder; "));
    // The panel is in no layout, so its place is set by hand. contentsRect() is in the frame's own
    // coordinates, which are also those of its child panel.
    fmeFolder->setGeometry(fmeBorrowedFilm->contentsRect());
    // Puts the panel above the other children of the frame; otherwise, the details could cover it.
    fmeFolder->raise();
    fmeFolder->show();
}

void frmBorrowedFilmStatus::cmdBack_Click()
{
    fmeFolder->hide();
}

// Puts away the details alone and leaves the list open for another loan; cmdCloseA_Click is the
// one that ends the window.
void frmBorrowedFilmStatus::cmdClose_Click()
{
    log(QStringLiteral("Close Folder; "));
    fmeBorrowedFilm->hide();
}

void frmBorrowedFilmStatus::cmdCloseA_Click()
{
    reject();
}

// Reached from cmdCloseA_Click through reject(), and from Escape too, so the exit entry is written
// here once for both. The log call is guarded so that the window still closes if logging fails.
void frmBorrowedFilmStatus::done(int result)
{
    ui::guarded(this, [this] { log(QStringLiteral("Exit Borrowed Films Status; ")); });
    QDialog::done(result);
}
