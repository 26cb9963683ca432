#pragma once
#include "platform/ui/PlaceholderWindow.h"
#include "platform/ui/Windows.h"

// The request search dialog the request search opens when its exact search finds nothing. Until
// it is built it keeps its opener's contract: the search's settings are written before it is
// shown; every showing starts with no results; a Select leaves Valid true, ResultCode (the
// confirmed request number), RequestNumbers (every marked request number, "|"-joined) and
// strRevenueID (the department chosen in the dialog, empty when none) readable.
//
// The dialog searches with the procedure named in SP, called with the search-field number, the
// revenue code RevenueID and the typed text as bound arguments.
class frmSearchRequest : public ui::PlaceholderWindow, public ui::Form
{
public:
    frmSearchRequest() : PlaceholderWindow(QStringLiteral("frmSearchRequest")) {}
    void Form_Load() override
    {
        Valid = false;
        ResultCode.clear();
        RequestNumbers.clear();
        strRevenueID.clear();
    }

    bool CancelMode = false;       // refuses the references of paid transactions
    QString FormTitle;
    QString Criteria;              // put into the search box when it opens
    QString SP;                    // the search procedure
    QString RevenueID;

    bool Valid = false;
    QString ResultCode;
    QString RequestNumbers;
    QString strRevenueID;
};
