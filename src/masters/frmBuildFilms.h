#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// The film sizes master.
class frmBuildFilms : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmBuildFilms() : PlaceholderWindow(QStringLiteral("frmBuildFilms")) {}
    void Form_Load() override {}
};
