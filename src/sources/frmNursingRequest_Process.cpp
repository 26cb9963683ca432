#include "sources/frmNursingRequest.h"

// Taking a line into request entry (Process, Enter and a double click on the grid, and the
// message frame's OK) comes with the hand-over to the in-patient and out-patient windows; until
// then these commands do nothing.
void frmNursingRequest::cmdProcess_Click() {}

void frmNursingRequest::cmdOk_Click() {}
