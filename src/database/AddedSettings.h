#pragma once
#include <QString>
#include <optional>
#include <vector>

namespace db { class Connection; }

// The feature settings a version of the program added after sites had their settings table: each
// with the value a site that never set it reads. Every database the program makes or opens gets
// the row of each, holding that value, so Setup lists and saves it like any other; until then a
// missing row reads as that value.
namespace database {

struct AddedSetting
{
    int id;
    QString name;
    QString defaultValue;
};

const std::vector<AddedSetting> &addedSettings();
// The added setting of that number; none for a setting every database has held from the start.
std::optional<AddedSetting> addedSetting(int id);
// Makes, in one transaction, the row each added setting lacks, holding its default; writes
// nothing when none lacks, so an up-to-date database is only read. The number of rows made.
int addMissingSettingRows(db::Connection &connection);

} // namespace database
