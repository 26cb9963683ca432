#pragma once
#include "core/AuditLog.h"
#include "platform/db/Connection.h"
#include "platform/db/RecordChanged.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>
#include <set>
#include <type_traits>
#include <utility>
#include <vector>

// A master or set-up record as a form loaded it, so that its save writes over nothing another
// workstation stored meanwhile. The form takes the record's image when it loads it; the save
// compares it with the rows as they stand, inside the save's own transaction, before it writes:
// a record changed since the load is refused whole (RecordChanged), naming who changed it and
// when, and the form keeps what was typed. Every save of a loaded record passes here: the
// connection refuses a statement that rewrites rows of a table the catalog marks as loaded by
// windows (db::Table::loadedAsRecords) unless this comparison ran in the statement's transaction.
//
//     m_loaded.load(core::db(), {QStringLiteral("exam XR001"), {{"radiology.tbBillExamListing",
//                   "RevenueID = :revenue AND ItemID = :code", {{":revenue", "XR"}, {":code", "XR001"}}}}});
//     ...
//     m_loaded.save(core::db(), audit::acting(), [&] { ...the save's statements... });
//
// Each save of a record stamps it in the audit log's record of changes (who, in which
// department, when), which is what a refusal names. Saves of one record queue on that stamp's
// row, so two workstations that press Save at once are compared one after the other.
namespace records {

// The rows of one table that the form shows of its record.
struct Rows
{
    QString table;             // database.table
    QString where;             // the condition, its values bound
    db::Params params = {};
    QStringList ignored = {};  // columns the form neither shows nor writes (a counter other saves move)
};

// A record: what the user reads of it ("exam XR001 (XR)"), which also keys its stamp, and its rows.
// A window that words the record its own way (the film inventory's spoiled films, the same rows
// as the waste entry's wasted films) names it so in its messages; the stamp stays the record's.
struct Record
{
    QString name;
    std::vector<Rows> rows;
    QString shownAs = {};       // empty: the name
};

using db::RecordChanged;

// Who last saved a record, and when, from the audit log's record of changes.
struct Change
{
    QString employee;
    QString department;
    QDateTime when;
    qint64 version = 0;
};
std::optional<Change> lastChange(db::Connection &c, const QString &name);

class LoadedRecord
{
public:
    // Reads the record's rows as the form shows them: called as the form loads the record. Rows
    // of a table the catalog does not mark as loaded by windows (db::loadedAsRecords) throw
    // db::Error and load nothing: their saves would not be held to the comparison.
    void load(db::Connection &c, Record record);
    // Nothing loaded (a new record, a cleared form): a save is compared with nothing.
    void forget();
    bool loaded() const { return !m_name.isEmpty(); }
    const QString &name() const { return m_name; }

    // Inside the save's transaction, before its statements: waits for any other save of the
    // record, then throws RecordChanged when its rows differ from those loaded.
    void check(db::Connection &c) const;
    // Inside the save's transaction, after its statements: the record's stamp names `actor`.
    void stamp(db::Connection &c, const audit::Actor &actor) const;

    // The whole save: one transaction with the check before `writes` and the stamp after;
    // the image taken again as saved, so the form's next save compares with its own. Writes
    // that return false wrote nothing they stand by (a refusal of their own): the transaction
    // rolls back and the save returns false.
    template <class Writes>
    bool save(db::Connection &c, const audit::Actor &actor, Writes &&writes)
    {
        return saveTogether(c, actor, {this}, std::forward<Writes>(writes));
    }
    // One save of several records a window shows (its used and its spoiled films): each is
    // compared before `writes`, and stamped after them, in the one transaction.
    template <class Writes>
    static bool saveTogether(db::Connection &c, const audit::Actor &actor, std::initializer_list<LoadedRecord *> records,
                             Writes &&writes)
    {
        db::Transaction tx(c);
        for (const LoadedRecord *record : records)
            record->check(c);
        if constexpr (std::is_same_v<std::invoke_result_t<Writes>, bool>) {
            if (!std::forward<Writes>(writes)())
                return false;
        } else {
            std::forward<Writes>(writes)();
        }
        std::vector<std::pair<Image, qint64>> saved;
        for (const LoadedRecord *record : records) {
            record->stamp(c, actor);
            saved.emplace_back(record->loaded() ? record->read(c) : Image{}, record->loaded() ? record->lastVersion(c) : 0);
        }
        tx.commit();
        auto next = saved.begin();
        for (LoadedRecord *record : records) {
            record->m_image = std::move(next->first);
            record->m_version = next->second;
            ++next;
        }
        return true;
    }

private:
    using Image = std::vector<QStringList>;
    Image read(db::Connection &c) const;
    qint64 lastVersion(db::Connection &c) const;

    QString m_name;
    QString m_shownAs;
    std::vector<Rows> m_rows;
    Image m_image;
    qint64 m_version = 0;
};

// The tables whose rows a form of this run has loaded as a record (database.table, lower case):
// every save that rewrites a row of one of them is meant to pass here, whichever window saves.
const std::set<QString> &guardedTables();

// What the user reads when `name` changed after the form loaded it.
QString changedText(const QString &name, const std::optional<Change> &change);

} // namespace records
