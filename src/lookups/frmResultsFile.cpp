#include "lookups/frmResultsFile.h"

void frmResultsFile::Form_Load()
{
    Valid = false;
    ResultCode.clear();
}
