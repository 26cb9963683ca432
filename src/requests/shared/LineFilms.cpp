/*
 * Carries the film counts of the grid's current row into the films form, shows it modally and
 * writes the form's counts back to the grid.
 */
#include "requests/shared/LineFilms.h"

#include "films/frmFilms.h"
#include "pricing/ChargeLineLayout.h"
#include "platform/types/Convert.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Windows.h"

#include <array>

namespace {

using F = pricing::ChargeField;
// Paired by index with counts() below: entry i of both must be the same film, F::Film1 with
// Film[0].
constexpr std::array FilmFields = {F::Film1, F::Film2, F::Film3, F::Film4, F::Film5, F::Film6, F::Film7};

std::array<qint16 *, 7> counts(frmFilms &films)
{
    return {&films.Film[0], &films.Film[1], &films.Film[2], &films.Film[3], &films.Film[4], &films.Film[5], &films.Film[6]};
}

} // namespace

void editLineFilms(FlexGrid &grid, const pricing::ChargeLineLayout &layout)
{
    auto &films = ui::form<frmFilms>();
    // These point into the form itself, so after the dialog they read what was entered there.
    const std::array<qint16 *, 7> held = counts(films);
    int row = grid.Row();
    for (size_t i = 0; i < FilmFields.size(); ++i)
        *held[i] = rt::CInt(rt::Val(grid.TextMatrix(row, layout.column(FilmFields[i]))));
    ui::showModal(films);
    // Read again, so the counts go to the row that is current once the dialog has closed.
    row = grid.Row();
    for (size_t i = 0; i < FilmFields.size(); ++i)
        grid.setTextMatrix(row, layout.column(FilmFields[i]), QString::number(*held[i]));
}
