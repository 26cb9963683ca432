/*
 * Sets FilmCountWindow up for the films a request used: the base gets the captions, the load
 * procedure and the count columns, and calls back recordCounts to store the result.
 */
#include "films/frmFilmsUsedEntry.h"

#include "core/State.h"
#include "films/FilmRecords.h"
#include "platform/db/Connection.h"

frmFilmsUsedEntry::frmFilmsUsedEntry(QWidget *parent)
    : FilmCountWindow({QStringLiteral("Films Used Editing"), films::FilmWindow::Used, QStringLiteral("CS"),
                       QStringLiteral("radiology.spRadio_LoadRequest"), QStringLiteral("Film%1"), films::usedFilmsRecord,
                       QStringLiteral("Open Films Used Entry Form; "),
                       QStringLiteral("Click Save and Exit Films Used Entry Form; "),
                       QStringLiteral("Exit Films Used Entry Form; ")},
                      parent)
{
    setObjectName(QStringLiteral("frmFilmsUsedEntry"));
    lblChargeslip = lblReference;
}

// The procedure takes its arguments by position: department, request number, then the counts in
// film size order. The acting user is left unnamed because this procedure is not given one.
void frmFilmsUsedEntry::recordCounts(db::Connection &c, const films::FilmCounts &counts, const QString &)
{
    std::vector<QVariant> arguments{core::state().department.CurrentDepartmentGtype, RequestNum};
    for (const qint16 count : counts)
        arguments.push_back(films::signPlaceText(count));
    c.call(QStringLiteral("radiology.spRadio_UpdateFilmsUsed"), db::Arguments(std::move(arguments)));
}
