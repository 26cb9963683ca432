#pragma once

namespace db { class Catalog; }

namespace procedures {

// The imaging department list (radiology.tbRadiologyRevenues) as the modality settings window
// reads and writes it: the whole list, and the save of one department.
void registerDepartmentListProcedures(db::Catalog &catalog);

} // namespace procedures
