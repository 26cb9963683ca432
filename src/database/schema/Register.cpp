#include "database/schema/Schema.h"

#include "platform/db/Catalog.h"

namespace schema {

// The physical examination of an admission (pre-employment and annual check-ups): the X-ray
// findings ("Fit", "Unfit", "With Findings", "Pending") and the examiner's note on them.
void registerDatabase(db::Catalog &c)
{
    c.table("register", "tbPhysicalExamination")
        .text("idNum", 20).notNull()
        .text("XrayFindings", 30)
        .text("XrayFindingsNote", 500)
        .key({"idNum"});
}

} // namespace schema
