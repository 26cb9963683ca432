#include "database/demo/MasterLists.h"
#include "database/demo/Rows.h"

#include "platform/db/Connection.h"

namespace demo {

void masterLists(db::Connection &c)
{
    // Ultrasound writes its obstetric and breast results on forms of their own; CT retired its
    // calcium scoring form.
    const struct { const char *code, *name, *active, *department; } formats[] = {
        {"USOB", "OBSTETRIC ULTRASOUND FORM", "1", "US"},
        {"USBREAST", "BREAST ULTRASOUND FORM", "1", "US"},
        {"CTCALCIUM", "CALCIUM SCORING FORM (OLD)", "0", "CT"},
    };
    for (const auto &f : formats)
        insertRow(c, "radiology.tbRadioFormFormats",
                  {{"FormType", f.code}, {"FormDescription", f.name}, {"Active", f.active}, {"DepartmentID", f.department}});

    // The lead marker sets are the supplier's, lent to the department; the laboratory keeps a
    // supplier's laser films for its angiograms.
    insertRow(c, "radiology.tbInvConsignList", {{"ItemCode", "40090"}, {"Description", "LEAD MARKER SET"}});
    insertRow(c, "radiology.tbInvCathLabConsignList",
              {{"ItemCode", "40003"}, {"Supplier", "IMAGING SUPPLIES INC."}, {"Userid", "1001"}});
}

} // namespace demo
