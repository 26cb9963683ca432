#pragma once

class FlexGrid;
namespace pricing { class ChargeLineLayout; }

// The films button of a request window's grid: the current line's seven film counts go to the
// films dialog and come back into the line, however the dialog was closed. The caller then moves
// the cursor on, as after any entered cell.
void editLineFilms(FlexGrid &grid, const pricing::ChargeLineLayout &layout);
