#pragma once
#include "films/FilmCountWindow.h"

class QLabel;

// "Films Used Editing": the films one request used, per film size. A save makes the counts the
// request's films used.
class frmFilmsUsedEntry : public films::FilmCountWindow
{
    Q_OBJECT
public:
    explicit frmFilmsUsedEntry(QWidget *parent = nullptr);

    QLabel *lblChargeslip = nullptr;

protected:
    void recordCounts(db::Connection &c, const films::FilmCounts &counts, const QString &actingUser) override;
};
