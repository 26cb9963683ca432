#include "lookups/frmRequestFile.h"

void frmRequestFile::Form_Load()
{
    Valid = false;
    ResultCode.clear();
}
