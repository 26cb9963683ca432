#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// The film folders out on loan ("Borrowed Film Status").
class frmBorrowedFilmStatus : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmBorrowedFilmStatus() : PlaceholderWindow(QStringLiteral("frmBorrowedFilmStatus")) {}
    void Form_Load() override {}
};
