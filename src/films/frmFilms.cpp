/*
 * Lets the user edit the film counts of one request line in a grid with one row per film size.
 * Form_Load sorts the department's sizes into fixed rows and copies Film into the count column, so
 * the opener has to fill Film before it runs. Edits stay in the grid until the window closes. OK,
 * Cancel and the window's own close button all end in done, where Form_Unload either copies the
 * cells back to Film or keeps the window open.
 */
#include "films/frmFilms.h"

#include "core/State.h"
#include "films/FilmCounts.h"
#include "platform/db/Connection.h"
#include "platform/types/Convert.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridEditor.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "security/ColorScheme.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int CountRows = 8;
constexpr int MaxFilmSizes = 7;
constexpr int CountCol = 2;

// The site where a line may not leave the dialog without films, whichever button closes it.
const QString FilmsRequiredSite = QStringLiteral("TOLAK");

const QString NoFilmsMessage = QStringLiteral("You have to enter the film sizes.");

struct FilmSize
{
    QString code;
    QString description;
};

// The department's film sizes. Counts are kept by row position in the request line, so the
// order must never change: by code as a number, and a size that went inactive keeps its row,
// or every later size's counts would move onto its neighbour.
std::vector<FilmSize> departmentFilmSizes(const QString &revenueId)
{
    const db::Recordset rs = core::db().query(
        QStringLiteral("SELECT Code, Description, Used FROM radiology.tbBuildFilms WHERE revenue = :revenue"),
        {{QStringLiteral(":revenue"), revenueId}});
    std::vector<FilmSize> sizes;
    for (int row = 0; row < rs.count(); ++row)
        sizes.push_back({rs.text(row, QStringLiteral("Code")), rs.text(row, QStringLiteral("Description"))});
    // The query asks for no order, so the rows are put in order here. As numbers "2" comes before
    // "10", which a text comparison would reverse; codes of equal value, such as "1" and "01",
    // fall back to text order, so the result does not depend on how the database returns them.
    std::stable_sort(sizes.begin(), sizes.end(), [](const FilmSize &a, const FilmSize &b) {
        const double x = rt::Val(a.code);
        const double y = rt::Val(b.code);
        return x != y ? x < y : a.code < b.code;
    });
    // Cutting after the sort drops the highest codes: of nine sizes the first seven keep rows 1 to
    // 7.
    if (sizes.size() > std::size_t(MaxFilmSizes))
        sizes.resize(std::size_t(MaxFilmSizes));
    return sizes;
}

} // namespace

frmFilms::frmFilms(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    connectSignals();
}

void frmFilms::buildUi()
{
    setObjectName(QStringLiteral("frmFilms"));
    setWindowTitle(QStringLiteral("Films Entry"));
    auto *layout = new QVBoxLayout(this);
    attachCountGrid(this, new FlexGrid(this));
    grdTable->setCols(3);
    grdTable->setRows(CountRows + 1);
    grdTable->setFixedCols(2);
    grdTable->setColWidth(0, 700);
    grdTable->setColWidth(1, 2500);
    grdTable->setColWidth(2, 1200);
    layout->addWidget(grdTable);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdSave = new QPushButton(QStringLiteral("&OK"), this);
    cmdClose = new QPushButton(QStringLiteral("&Cancel"), this);
    // Without this, Enter pressed in the dialog could click a button while counts are being typed.
    cmdSave->setAutoDefault(false);
    cmdClose->setAutoDefault(false);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    resize(FlexGrid::twipsToPixels(5200), FlexGrid::twipsToPixels(3800));
}

void frmFilms::connectSignals()
{
    ui::connect(cmdSave, &QPushButton::clicked, this, &frmFilms::cmdSave_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, &frmFilms::cmdClose_Click);
}

void frmFilms::Form_Load()
{
    const core::State &state = core::state();
    if (const auto scheme = security::ColorScheme::load(state.setup))
        scheme->applyBack({this});

    // Undoes what a failed load on an earlier showing left behind.
    m_loadFailed = false;
    cmdSave->setEnabled(true);
    txtEntry->hide();
    grdTable->Clear();
    grdTable->setCols(3);
    grdTable->setRows(CountRows + 1);
    grdTable->setFixedCols(2);

    std::vector<FilmSize> sizes;
    // A failing query is reported at once and leaves the dialog as a department without film
    // sizes does: the line keeps its own counts.
    const bool read = ui::guarded(this, [&] { sizes = departmentFilmSizes(state.department.CurrentRevenueID); });
    // An exception skips the assignment, so a failed query ends here with an empty list too; read
    // tells the two apart, and a failure already reported gets no second message.
    if (sizes.empty()) {
        if (read)
            ui::msgBox(QStringLiteral("Error loading film build file. Unable to proceed."));
        // Makes Form_Unload return before it reads the grid, whose blank cells would otherwise
        // replace the counts in Film.
        m_loadFailed = true;
        cmdSave->setEnabled(false);
        return;
    }

    grdTable->setTextMatrix(0, 0, QStringLiteral("Code"));
    grdTable->setTextMatrix(0, 1, QStringLiteral("Description"));
    grdTable->setTextMatrix(0, CountCol, QStringLiteral("Films Used"));
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        grdTable->setTextMatrix(int(i) + 1, 0, sizes[i].code);
        grdTable->setTextMatrix(int(i) + 1, 1, sizes[i].description);
    }
    // Row 0 holds the headings, so row 1 shows Film[0] and row 7 shows Film[6]. Rows without a
    // size get their count as well: with four sizes, the counts in rows 5 to 7 still survive the
    // closing.
    for (int row = 1; row <= MaxFilmSizes; ++row)
        grdTable->setTextMatrix(row, CountCol, QString::number(Film[std::size_t(row - 1)]));
    grdTable->setRow(1);
    grdTable->setCol(CountCol);
}

QStringList frmFilms::countCells() const
{
    QStringList cells;
    for (int row = 1; row <= CountRows; ++row)
        cells << grdTable->TextMatrix(row, CountCol);
    return cells;
}

bool frmFilms::countsEntered()
{
    if (films::anyAboveZero(countCells()))
        return true;
    ui::msgBox(NoFilmsMessage, ui::Ok | ui::Critical);
    return false;
}

void frmFilms::cmdSave_Click()
{
    if (countsEntered())
        accept();
}

void frmFilms::cmdClose_Click()
{
    if (core::state().hospital.SiteCode == FilmsRequiredSite && !countsEntered())
        return;
    reject();
}

// QDialog sends accept, reject and the close button through here, so returning early is what keeps
// the window open.
void frmFilms::done(int result)
{
    if (!Form_Unload())
        return;
    QDialog::done(result);
}

bool frmFilms::Form_Unload()
{
    if (m_loadFailed)
        return true;
    if (core::state().hospital.SiteCode == FilmsRequiredSite && !countsEntered())
        return false;
    // All or nothing: one cell with a problem leaves the whole of Film as it was, and this holds
    // for Cancel as well as OK.
    const films::TakenCounts taken = films::takeCounts(countCells());
    if (taken.problem) {
        ui::msgBox(*taken.problem, ui::Ok | ui::Critical);
        return false;
    }
    Film = taken.counts;
    return true;
}
