#pragma once
#include "films/FilmCountWindow.h"

class QLabel;

// "Films Wasted Entry": the films spoiled on one request, per film size. A save makes the counts
// those of the request's spoilage record and keeps the record's cause, location, technologist
// and time.
class frmFilmsWasteEntry : public films::FilmCountWindow
{
    Q_OBJECT
public:
    explicit frmFilmsWasteEntry(QWidget *parent = nullptr);

    QLabel *lblChargeSlip = nullptr;

protected:
    void recordCounts(db::Connection &c, const films::FilmCounts &counts, const QString &actingUser) override;
};
