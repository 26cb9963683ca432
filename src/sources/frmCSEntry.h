#pragma once
#include "sources/SupplyRequestWindow.h"

// "CSS Request Entry": supplies requested from the central supply (stock location 21) for a ward
// or out-patient, written to the nursing stations' log book.
class frmCSEntry : public SupplyRequestWindow
{
    Q_OBJECT
public:
    explicit frmCSEntry(QWidget *parent = nullptr);
};
