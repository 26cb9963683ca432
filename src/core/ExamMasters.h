#pragma once
#include "database/ExamMasters.h"

namespace core {

// The statements of the database layer find an exam's master row the same way.
using ExamMaster = database::ExamMaster;

} // namespace core
