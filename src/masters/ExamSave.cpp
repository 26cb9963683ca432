/*
 * Checks an exam entry as typed and writes it with its rates, supplies, flags and default film.
 * check() returns the first refusal with the field to focus. save() runs its steps in one
 * transaction and passes the code returned by the exam statement to every later step. The supply
 * rules sit in helpers that both check() and save() ask, so a supply line refused on screen is
 * also refused at the write. There they throw before the commit.
 */
#include "masters/ExamSave.h"

#include "core/ExamMasters.h"
#include "database/ChargeLimits.h"
#include "platform/db/Connection.h"
#include "platform/types/Convert.h"
#include "platform/types/Money.h"
#include "platform/types/TypedAmount.h"

#include <stdexcept>

namespace examsave {

namespace {

constexpr auto Warning = message::Style(message::Information | message::Exclamation);

// The first supply with an item code but no location, by its index.
std::optional<size_t> supplyWithoutLocation(const std::vector<SupplyRow> &rows)
{
    for (size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].item.trimmed().isEmpty() && rows[i].location.trimmed().isEmpty())
            return i;
    return std::nullopt;
}

QString noLocation(const std::vector<SupplyRow> &rows, size_t index)
{
    const SupplyRow &row = rows[index];
    return QStringLiteral("Supply line %1 (%2 %3) has no location. Please give it one or remove the line.")
        .arg(index + 1)
        .arg(row.item.trimmed(), row.description.trimmed());
}

// How many rates examValues() sends, and so how many check() has to read; the two must agree.
int sentRates(const Context &context)
{
    return context.ratesAToHOnly ? 8 : 14;
}

void saveSupplies(db::Connection &c, const Context &context, const QString &code, const std::vector<SupplyRow> &rows)
{
    const QString &revenueID = context.revenueID;
    if (const auto missing = supplyWithoutLocation(rows))
        throw std::invalid_argument(noLocation(rows, *missing).toStdString());
    // This must pass before the loop below: it proves that each row with an item has a quantity
    // that reads as a whole number, which the loop dereferences without asking again. Both skip
    // rows by the same blank-item test.
    if (const auto beyond = supplyQuantityRefusal(rows, context.largestQuantity))
        throw limits::Refused(beyond->text);
    // Sent once and with the exam's key only, ahead of the calls that carry a row each.
    c.call(QStringLiteral("radiology.Radio_SaveBuildSupplies"), {QStringLiteral("2"), revenueID, code});
    for (const SupplyRow &row : rows) {
        // A line whose code is only blanks is an empty line, as the location check counts it.
        if (row.item.trimmed().isEmpty())
            continue;
        c.call(QStringLiteral("radiology.Radio_SaveBuildSupplies"),
               {QStringLiteral("1"), revenueID, code, row.department, row.item, row.description,
                QString::number(*limits::wholeNumber(row.quantity)), row.location, row.inventoryCode});
    }
}

// The procedure takes its arguments by position, so the order here is the contract. With all
// fourteen rates it is 4 keys and names, A to N, then 4 closing values: 22 in all. With A to H
// only, the closing values stand between E and F: 4 + 5 + 4 + 3 = 16. Appending F to H after E
// would shift the status into a rate's place.
std::vector<QVariant> examValues(const ExamEntry &e, const Context &context)
{
    const QString status = e.active ? QStringLiteral("A") : QStringLiteral("I");
    std::vector<QVariant> values{context.revenueID, e.code, e.name, e.sectionID};
    if (!context.ratesAToHOnly) {
        for (const QString &rate : e.rates)
            values.emplace_back(rate);
        values.insert(values.end(), {status, e.buildType, e.formatID, e.filmCode.trimmed()});
        return values;
    }
    for (int letter = 0; letter < 5; ++letter)
        values.emplace_back(e.rates[size_t(letter)]);
    values.insert(values.end(), {status, e.buildType, e.formatID, e.filmCode.trimmed()});
    for (int letter = 5; letter < 8; ++letter)
        values.emplace_back(e.rates[size_t(letter)]);
    return values;
}

// The flags go where each reader looks: the department's hospital exam master, and the open
// quantity also to the price list the price chain reads.
void saveFlags(db::Connection &c, const ExamEntry &e, const Context &context, const QString &code)
{
    const core::ExamMaster master = core::ExamMaster::of(context.revenueID);
    // The quantity's text is converted without a test, as check() has already required it to be
    // numeric.
    db::Params params{{":code", code},
                      {":open", e.openQuantity ? QStringLiteral("1") : QStringLiteral("0")},
                      {":max", rt::Val(e.maxQuantity)},
                      {":supply", e.isSupply ? QStringLiteral("1") : QStringLiteral("0")}};
    // Bound only for a master marked otherRevenue, the same rule by which record() builds its key.
    if (master.otherRevenue)
        params.emplace_back(":revenue", context.revenueID);
    c.execute(QStringLiteral("UPDATE %1 SET OpenQuantity = :open, MaxQty = :max, isSupply = :supply WHERE %2")
                  .arg(master.table, master.where()),
              params);
    c.execute("UPDATE radiology.tbBillExamListing SET OpenQuantity = :open WHERE RevenueID = :revenue AND ItemID = :code",
              {{":open", e.openQuantity ? QStringLiteral("1") : QStringLiteral("0")},
               {":revenue", context.revenueID},
               {":code", code}});
}

} // namespace

// The order of the tests decides which message the user sees when several fields are wrong. The
// rate, supply and quantity tests mirror what save() sends.
std::optional<Refusal> check(const ExamEntry &entry, const Context &context)
{
    using F = Refusal::Field;
    if (entry.code.isEmpty())
        return Refusal{QStringLiteral("Please select an exam first."), message::Information, F::Code};
    if (entry.sectionID.trimmed().isEmpty())
        return Refusal{QStringLiteral("Please select Section."), message::Information, F::Section};
    if (!rt::IsNumeric(entry.maxQuantity))
        return Refusal{QStringLiteral("Maximum Quantity should be of type NUMERIC."), Warning, F::MaxQuantity};
    // Boxes that are not sent are not read: with A to H only, a stray text in box K refuses
    // nothing. A blank box passes too.
    for (int letter = 0; letter < sentRates(context); ++letter) {
        const QString typed = entry.rates[size_t(letter)].trimmed();
        if (typed.isEmpty())
            continue;
        // Read as every typed price is, and as the master's writer reads it again.
        if (!rt::ReadTypedAmount(typed))
            return Refusal{QStringLiteral("Rate %1 should be of type NUMERIC.").arg(QChar(char('A' + letter))), Warning,
                           F::Rate, letter};
    }
    // The refusal carries the index from 0 for the focus, while its text counts from 1.
    if (const auto missing = supplyWithoutLocation(entry.supplies))
        return Refusal{noLocation(entry.supplies, *missing), Warning, F::Supply, -1, int(*missing)};
    if (const auto beyond = supplyQuantityRefusal(entry.supplies, context.largestQuantity))
        return Refusal{beyond->text, Warning, F::Supply, -1, beyond->supply};
    return std::nullopt;
}

std::optional<QString> supplyQuantityRefusal(const SupplyRow &row, size_t index, int largest)
{
    const QString item = row.item.trimmed().isEmpty()
                             ? QString()
                             : QStringLiteral(" (%1 %2)").arg(row.item.trimmed(), row.description.trimmed());
    // The item part is empty for a row without an item code, so the sentence still reads well when
    // a single line is asked about directly.
    const QString place =
        QStringLiteral("Supply line %1%2, Quantity \"%3\": ").arg(index + 1).arg(item, row.quantity.trimmed());
    return limits::quantityRefusal(place, row.quantity, largest);
}

std::optional<SupplyQuantityRefusal> supplyQuantityRefusal(const std::vector<SupplyRow> &rows, int largest)
{
    // Rows without an item are passed over before their quantity is read, so an empty line with a
    // blank quantity refuses nothing.
    for (size_t i = 0; i < rows.size(); ++i)
        if (auto refusal = rows[i].item.trimmed().isEmpty() ? std::nullopt : supplyQuantityRefusal(rows[i], i, largest))
            return SupplyQuantityRefusal{*refusal, int(i)};
    return std::nullopt;
}

records::Record record(const QString &revenueID, const QString &code)
{
    const core::ExamMaster master = core::ExamMaster::of(revenueID);
    db::Params masterKey{{":code", code}};
    // The hospital master has its own condition text and parameter names; the other three tables
    // share the department and exam key.
    if (master.otherRevenue)
        masterKey.emplace_back(":revenue", revenueID);
    const db::Params exam{{":department", revenueID}, {":exam", code}};
    return {QStringLiteral("exam %1 (%2)").arg(code, revenueID),
            {{QStringLiteral("radiology.tbBillExamListing"), QStringLiteral("RevenueID = :department AND ItemID = :exam"), exam},
            {master.table, master.where(), masterKey},
            {QStringLiteral("radiology.tbExamSupplies"), QStringLiteral("DepartmentID = :department AND ExamCode = :exam"), exam},
            {QStringLiteral("radiology.tbInvDefaultFilm"), QStringLiteral("ItemID = :exam AND DepartmentID = :department"), exam}}};
}

QString save(db::Connection &c, const ExamEntry &entry, const Context &context, const audit::Actor &actor)
{
    // Any exception below leaves the function before commit(), including the supply refusals,
    // which are raised after the exam statement has already run.
    db::Transaction tx(c);
    // The exam statement comes first so that a new exam's own code keys everything after it.
    const db::Recordset saved =
        c.call(QStringLiteral("radiology.spRadio_SaveExamBuild"), db::Arguments(examValues(entry, context)));
    // A returned row supplies the code; without one the entry's own code is kept. From here on
    // entry.code must not be used as the key, since for a new exam it still holds "NEW".
    const QString code = saved.empty() ? entry.code : saved.text(0, "ItemID");
    saveSupplies(c, context, code, entry.supplies);
    saveFlags(c, entry, context, code);
    // Without film setup the default film is left untouched, though the film code still went out
    // with the exam's values.
    if (context.setupFilm)
        c.call(QStringLiteral("radiology.Radiology_BuildInvDefaultFilm"),
               {QStringLiteral("2"), entry.filmCode, code, context.revenueID, entry.filmRevenue,
                entry.filmInventoryCode, entry.filmLocation});
    audit::write(c, actor, audit::saveExam());
    tx.commit();
    return code;
}

} // namespace examsave
