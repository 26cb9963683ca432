#include "lookups/frmListPrevPatients.h"

QString frmListPrevPatients::Pick(const core::PreviousPatientSearch &search)
{
    auto &list = ui::form<frmListPrevPatients>();
    list.Patient_Type = search.patientType;
    list.POption = search.option;
    list.SearchString = search.searchText;
    ui::showModal(list);
    return list.Idnumber;
}
