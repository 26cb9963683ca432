/*
 * Inserts one interpretation row from a struct whose members partly start with usable values, so
 * that a test names just the columns it cares about.
 */
#pragma once
#include "database/demo/Rows.h"

#include <QVariant>

namespace rows {

// radiology.tbRadInterpretations: a coded interpretation (result template) of a department.
struct Interpretation
{
    QVariant revenueId = QStringLiteral("XR");
    QVariant code = QStringLiteral("T1");
    QVariant description;
    QVariant normal = QStringLiteral("1");
    QVariant examCode;
    QVariant radCode;
    QVariant gender = QStringLiteral("N");
    QVariant body;                  // as stored
    demo::Row more;
};

inline void addInterpretation(db::Connection &db, const Interpretation &i)
{
    demo::Row row{{"RevenueID", i.revenueId}, {"Code", i.code}, {"Description", i.description}, {"Normal", i.normal},
                  {"ExamCode", i.examCode}, {"RadCode", i.radCode}, {"Gender", i.gender}, {"Interpretation", i.body}};
    // Further columns are appended, not merged: a column already listed above and given again in
    // `more` would stand in the row twice.
    row.insert(row.end(), i.more.begin(), i.more.end());
    demo::insertRow(db, QStringLiteral("radiology.tbRadInterpretations"), row);
}

} // namespace rows
