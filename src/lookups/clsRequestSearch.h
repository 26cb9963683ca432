#pragma once
#include <QString>

// Finds one examination request of a department by its number, for the window that asked. A new
// object serves one search: set RevenueID (and CancelMode to look for requests that may still be
// cancelled), call Validate, then read the request's fields.
class clsRequestSearch
{
public:
    QString RevenueID;
    bool CancelMode = false;

    // True when the request was found, or picked in the request search dialog, which opens when
    // the number finds nothing; false when the dialog was closed without a pick. The fields below
    // then hold the first request line found.
    bool Validate(const QString &criteria);

    QString RequestNum;
    QString RefNum;                // the request's charge-slip or official-receipt number
    QString HospNum;
    QString IdNum;                 // the admission or visit number
};
