#pragma once
#include "sources/SupplyRequestWindow.h"

// "Pharmacy Request Entry": medicines requested from the pharmacy (stock location 20) for a ward
// or out-patient, written to the nursing stations' log book.
class frmPHEntry : public SupplyRequestWindow
{
    Q_OBJECT
public:
    explicit frmPHEntry(QWidget *parent = nullptr);
};
