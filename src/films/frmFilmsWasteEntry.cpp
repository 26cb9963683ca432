/*
 * Sets FilmCountWindow up for a request's spoiled films: the base gets the captions, load
 * procedure and count columns, and recordCounts stores the edited counts together with the details
 * loaded earlier.
 */
#include "films/frmFilmsWasteEntry.h"

#include "core/State.h"
#include "films/FilmRecords.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

frmFilmsWasteEntry::frmFilmsWasteEntry(QWidget *parent)
    : FilmCountWindow({QStringLiteral("Films Wasted Entry"), films::FilmWindow::Wasted, QStringLiteral("CC"),
                       QStringLiteral("radiology.spRadio_LoadRequest_Waste"), QStringLiteral("FilmWaste%1"), films::wastedFilmsRecord,
                       QStringLiteral("Open Films Waste Entry Form; "),
                       QStringLiteral("Click Save and Exit Films Waste Entry Form; "),
                       QStringLiteral("Exit Films Waste Entry Form; ")},
                      parent)
{
    setObjectName(QStringLiteral("frmFilmsWasteEntry"));
    lblChargeSlip = lblReference;
}

void frmFilmsWasteEntry::recordCounts(db::Connection &c, const films::FilmCounts &counts, const QString &actingUser)
{
    // The procedure takes the whole spoilage record, so the fields this window does not edit are
    // sent back as they were loaded.
    const db::Recordset &rs = request();
    auto stored = [&rs](const char *column) { return rs.text(0, QLatin1String(column)); };
    std::vector<QVariant> arguments{core::state().department.CurrentDepartmentGtype, RequestNum, stored("Code")};
    // Arguments go by position: counts 1 to 7 are arguments 4 to 10, and count 8 comes last, as
    // argument 16, after the details. A single loop over the counts would shift the cause and all
    // that follows it.
    for (std::size_t i = 0; i < 7; ++i)
        arguments.push_back(films::signPlaceText(counts[i]));
    arguments.insert(arguments.end(), {stored("WastageCause"), actingUser, stored("Location"), stored("RadTechCode"),
                                       stored("XrayDate"), films::signPlaceText(counts[7])});
    c.call(QStringLiteral("radiology.spRadio_UpdateFilmsUsed_Waste"), db::Arguments(std::move(arguments)));
}
