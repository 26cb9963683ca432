/*
 * Offers a list of films with a count beside each and turns the counts into one text. Form_Load
 * fills the grid for the current department, grdFilms_KeyPress changes counts in it, and
 * cmdOk_Click reads the grid back into m_films. The grid itself holds the counts, so nothing
 * reaches m_films until OK is chosen.
 */
#include "masters/frmFilmType.h"

#include "core/State.h"
#include "lookups/ListWindowParts.h"
#include "masters/FilmSizes.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "security/ColorScheme.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

namespace FilmCol {
// Column 0 is a narrow strip that gets no text, so these start at 1 and the grid is built with
// four columns.
inline constexpr int Code = 1;
inline constexpr int Description = 2;
inline constexpr int Count = 3;
} // namespace FilmCol

} // namespace

frmFilmType::frmFilmType(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFilmType"));
    setWindowTitle(QStringLiteral("Form1"));
    resize(FlexGrid::twipsToPixels(5200), FlexGrid::twipsToPixels(5000));
    auto *layout = new QVBoxLayout(this);
    const lookups::TitleBand band = lookups::addTitleBand(*this, *layout, QStringLiteral("Films"));
    Shape2 = band.Shape2;
    Label6 = band.Label6;

    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    auto *around = new QVBoxLayout(Shape1);
    auto *list = new QGroupBox(QStringLiteral("List of Films"), Shape1);
    auto *listLayout = new QVBoxLayout(list);
    grdFilms = new FlexGrid(list);
    grdFilms->setObjectName(QStringLiteral("grdFilms"));
    grdFilms->setCols(4);
    grdFilms->setRows(1);
    grdFilms->setColWidth(0, 100);
    grdFilms->setColWidth(FilmCol::Code, 700);
    grdFilms->setColWidth(FilmCol::Description, 2400);
    grdFilms->setColWidth(FilmCol::Count, 700);
    grdFilms->setTextMatrix(0, FilmCol::Code, QStringLiteral("Code"));
    grdFilms->setTextMatrix(0, FilmCol::Description, QStringLiteral("Description"));
    grdFilms->setTextMatrix(0, FilmCol::Count, QStringLiteral("Count"));
    listLayout->addWidget(grdFilms);
    around->addWidget(list);
    layout->addWidget(Shape1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    for (QPushButton *b : {cmdOk, cmdClose}) {
        // A push button in a dialog is auto-default in Qt and could be clicked by Enter; here the
        // grid's own key handler deals with Enter.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    ui::connect(cmdOk, &QPushButton::clicked, this, &frmFilmType::cmdOk_Click);
    ui::connect(cmdClose, &QPushButton::clicked, this, [this] { ui::unload(*this); });
    ui::connect(grdFilms, &FlexGrid::KeyPress, this, &frmFilmType::grdFilms_KeyPress);
}

void frmFilmType::Form_Load()
{
    const core::State &s = core::state();
    if (const auto scheme = security::ColorScheme::load(s.setup)) {
        scheme->applyBand({Shape2});
        scheme->applyOther({Label6});
        // The rule names Shape1 because a plain QFrame selector would also put the border on
        // frames inside it.
        Shape1->setStyleSheet(QStringLiteral("QFrame#Shape1 { border: 1px solid %1; }").arg(scheme->band.name()));
    }
    // Cutting back to the heading row drops the films and counts of an earlier load. In a
    // department other than XRAY the list stays that way, and OK then gives an empty text.
    grdFilms->setRows(1);
    // Only the X-ray department counts its films by size here.
    if (s.department.CurrentDepartmentForm == QLatin1String("XRAY")) {
        const db::Recordset rs = filmsizes::list(core::db(), s.department.CurrentDepartmentGtype);
        for (int i = 0; i < rs.count(); ++i) {
            // The row count before growing is the index of the new row: with only the heading it
            // is 1, so the first film goes into row 1.
            const int row = grdFilms->Rows();
            grdFilms->setRows(row + 1);
            grdFilms->setTextMatrix(row, FilmCol::Code, rs.text(i, "Code"));
            grdFilms->setTextMatrix(row, FilmCol::Description, rs.text(i, "Description"));
            grdFilms->setTextMatrix(row, FilmCol::Count, QStringLiteral("0"));
        }
    }
    // Emptied on load so that closing without OK doesn't hand back the previous choice.
    m_films.clear();
}

// Enter acts as OK from whichever cell is current. A digit replaces the count instead of extending
// it: 1 followed by 2 leaves 2, so 9 is the highest count, and typing 0 takes a film out again.
void frmFilmType::grdFilms_KeyPress(int *keyAscii)
{
    if (*keyAscii == 13) {
        *keyAscii = 0;
        cmdOk_Click();
        return;
    }
    const int row = grdFilms->Row();
    if (grdFilms->Col() == FilmCol::Count && row >= 1 && *keyAscii >= '0' && *keyAscii <= '9') {
        grdFilms->setTextMatrix(row, FilmCol::Count, QString(QChar(*keyAscii)));
        *keyAscii = 0;
    }
}

void frmFilmType::cmdOk_Click()
{
    QStringList chosen;
    for (int r = 1; r < grdFilms->Rows(); ++r) {
        const QString count = grdFilms->TextMatrix(r, FilmCol::Count);
        // Compares with the same "0" text that Form_Load writes, so an untouched row adds nothing.
        if (count != QLatin1String("0"))
            chosen << QLatin1Char('(') + count + QLatin1Char(')') + grdFilms->TextMatrix(r, FilmCol::Description);
    }
    // Set before the window unloads, because the caller reads the text after closing. The join
    // puts semicolons only between entries, and with no entries the text is empty.
    m_films = chosen.join(QLatin1Char(';'));
    ui::unload(*this);
}
