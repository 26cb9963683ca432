#include "lookups/frmRequestMaster.h"

void frmRequestMaster::Form_Load()
{
    Valid = false;
    ResultCode.clear();
}
