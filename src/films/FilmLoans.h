#pragma once
#include <QString>
#include <QStringList>

namespace db { class Connection; }

// A loan of a patient's films out of the department, or their return, as the folder lending
// window records it, and the statements that record it.
namespace films {

// What a folder loan covers: the request named in the loan and the "|"-joined list of the
// marked exams' requests. Ticked, the last marked request is the one named and every marked
// one is listed; unticked, or with none marked, the window's own request alone.
struct FolderChoice
{
    QString requestNum;
    QString folderList;
};
FolderChoice chooseFolder(const QString &requestNum, bool byFolder, const QStringList &markedRequests);

struct LoanEntry
{
    QString revenueId;
    QString department;            // the department's form code, for the audit record
    bool returning = false;        // true: the films come back; false: they go out
    QString requestNum;            // the window's request, before the folder choice
    bool byFolder = false;
    QStringList markedRequests;    // the marked exams' requests, in grid order
    QString name;                  // the borrower or the returner
    QString location;              // where the films go; a return has none
    QString code;                  // the borrower's or returner's code, as the code box holds it
    QString admission;             // the admission number the audit record names
    QString actingUser;
};

// The loan or the return and its audit record, in one transaction. Names and location are
// stored with every apostrophe turned into a backtick, the form other systems read them in.
void saveLoan(db::Connection &c, const LoanEntry &entry);

} // namespace films
