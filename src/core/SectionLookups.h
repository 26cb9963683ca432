#pragma once
#include <QString>

// What a department's sections and coded interpretations say about the films and equipment.
namespace ModFunc {

// True when the exam is filed under a section of type "H" (whose film file numbers are kept
// under the revenue code "XM").
bool IsSectionTypeH(const QString &code);
// The equipment a coded interpretation of the department was written for; empty when none.
QString GetInterpretationEquipment(const QString &interpretationCode, const QString &revenueID);

} // namespace ModFunc
