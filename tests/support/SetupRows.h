#pragma once
#include "database/demo/Rows.h"

namespace db { class Connection; }

// A department's setup row for tests: every text column "0" (every switch off), every number 0,
// then the given columns as they are given (a QVariant() for NULL).
void addSetupRow(db::Connection &db, const QString &department, const demo::Row &values = {});

// Stores settings in a department's setup row (column, value): what the department's settings
// are from its next load on (the log-in, a switch, a window's own reload).
void setSetupColumns(db::Connection &db, const QString &department, const demo::Row &values);
