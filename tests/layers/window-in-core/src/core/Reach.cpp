#include "core/State.h"
#include "lookups/frmListPrevPatients.h"
