#pragma once
#include "platform/types/Money.h"
#include "platform/ui/PlaceholderWindow.h"

// The company fund's figures of a visit ("CDF"). Until it is built it holds the figures an
// opener may set; unset, they are zero.
class frmCdfViewing : public ui::PlaceholderWindow
{
public:
    frmCdfViewing() : PlaceholderWindow(QStringLiteral("frmCdfViewing")) {}

    Money HospBill;
    Money TotalCDF;
    Money CDFBalance;
    Money NetHospBill;
};
