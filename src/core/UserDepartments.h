#pragma once

// The logged-in employee's departments: the slots 1 to 20 of the department context
// (core::state().department), and the current department made from one of them.
namespace ModFunc {

// Fills the slots with the employee's departments (the department rows whose DeptNum is his
// home department; only active ones with activeOnly), in Gtype order and then by revenue code:
// the slot numbers and the department index of a switch must agree, so every reader of the
// employee's department list orders it alike (see departmentListSql). An employee without a
// department gets the first department of the whole list in slot 1, its section name followed
// by " - [Default Department]". A failing read leaves the slots empty.
void LoadUserDepartments(bool activeOnly);

} // namespace ModFunc

namespace core {

// The statement of the employee's department list, with the parameter :employee; the same rows
// in the same order as the slots.
const char *departmentListSql(bool activeOnly);

// Makes slot i (1 to 20) the current department: copies it into the nine context values.
void useDepartmentSlot(int slot);

} // namespace core
