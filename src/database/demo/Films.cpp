#include "database/demo/Films.h"
#include "database/demo/Rows.h"

#include "platform/db/Connection.h"

namespace demo {

void films(db::Connection &c)
{
    const struct { const char *gtype, *revenue, *code, *description; int active; } sizes[] = {
        {"1", "XR", "1", "8x10", 1},  {"1", "XR", "2", "10x12", 1}, {"1", "XR", "3", "11x14", 1},
        {"1", "XR", "4", "14x14", 0},     // no longer stocked; old requests still count it
        {"1", "XR", "5", "14x17", 1}, {"1", "XR", "6", "15x30", 1}, {"1", "XR", "7", "17x24", 1},
        {"2", "CT", "1", "KODAK DRYFILM", 1},
    };
    for (const auto &s : sizes)
        insertRow(c, "radiology.tbBuildFilms", {{"GType", s.gtype}, {"Code", s.code}, {"Description", s.description},
                                                {"Active", s.active}, {"revenue", s.revenue}, {"Used", 0}});

    // RAMOS's chest film used two 8x10 and one 14x17; her skull series one 10x12, and spoiled
    // another in the darkroom.
    insertRow(c, "radiology.tbRadioFilmsUsed", {{"Gtype", "1"}, {"RequestNum", "XR-240001"}, {"Film1", 2}, {"Film5", 1}});
    insertRow(c, "radiology.tbRadioFilmsUsed", {{"Gtype", "1"}, {"RequestNum", "XR-240002"}, {"Film2", 1}});
    insertRow(c, "radiology.tbRadioFilmsWaste",
              {{"Gtype", "1"}, {"RequestNum", "XR-240002"}, {"Code", "XR003"}, {"WasteFilm2", 1}, {"Remarks", "FOGGED"},
               {"Location", "QC"}, {"RadTech", "4001"}, {"XrayDateTime", "12/1/2026 9:30:00 AM"}, {"EmployeeCode", "1001"}});
}

} // namespace demo
