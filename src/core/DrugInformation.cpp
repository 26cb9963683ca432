/*
 * Keeps one process-wide pointer, which the setter replaces and the getter returns.
 */
#include "core/DrugInformation.h"

namespace core {

static DrugInformation *current = nullptr;

DrugInformation *drugInfo()
{
    return current;
}

void setDrugInfo(DrugInformation *component)
{
    current = component;
}

} // namespace core
