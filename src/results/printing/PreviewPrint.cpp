/*
 * Takes a print asked for in the preview from paper to release. The keys are copied into a
 * composition made for this one run, the pages are printed, and only then does the result's
 * verified state choose between a release that carries the audit write and an audit write alone. A
 * standard exception at any of these steps ends in one handler, which logs it, shows it and
 * answers false.
 */
#include "results/printing/PreviewPrint.h"

#include "core/AuditLog.h"
#include "core/ResultRelease.h"
#include "core/ResultState.h"
#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "platform/ui/MessageBox.h"
#include "results/entry/ResultDepartment.h"
#include "results/printing/ResultComposition.h"

namespace printing {

namespace {

// The print mode whose result comes whole from the stored-procedure template.
constexpr int TemplatePrintMode = 2;

bool printAndRelease(const PreviewKeys &k, int printMode)
{
    ResultComposition c;
    c.propRequestnum = k.txtReqNum;
    c.propRevenueID = k.txtRevID;
    c.propGType = k.txtgtpe;
    c.PropHospNum = k.txtHospNum;
    c.PropRequestStatus = k.txtReqStat;
    const bool printed = printMode == TemplatePrintMode
                             ? PrintResultSP(c, k.txtReqNum, k.txtHospNum, k.txtUserid, true)
                             : PrintResult(c, k.txtReqNum.trimmed(), k.txtHospNum.trimmed(), k.txtUserid.trimmed());
    if (!printed)
        return false;
    const audit::Actor actor = audit::preview(k.txtUserid);
    const QString action = audit::releasedVerifiedResult(k.txtReqNum, k.txtHospNum);
    // Takes the connection as an argument, so the release can run it on the connection it hands
    // over, while the path for an unverified result passes the one its own transaction uses.
    const auto writeAudit = [&](db::Connection &connection) { audit::write(connection, actor, action); };
    if (StoredProcs::IsResultVerified(k.txtReqNum, k.txtrevType)) {
        const ResultDepartment department = ResultDepartment::load(k.txtRevID);
        // Zero marked rows answers false although the pages are already printed.
        return StoredProcs::SetResultReleased(k.txtReqNum, k.txtHospNum, department.resultTableName, writeAudit) > 0;
    }
    db::Connection &connection = core::db();
    db::Transaction tx(connection);
    writeAudit(connection);
    tx.commit();
    return true;
}

} // namespace

bool printFromPreview(const PreviewKeys &keys, int printMode)
{
    try {
        return printAndRelease(keys, printMode);
    } catch (const std::exception &e) {
        ui::msgBox(errors::logged(QStringLiteral("Result preview print"), e), ui::Ok | ui::Critical, QString::fromLatin1(errors::ErrorTitle));
        return false;
    }
}

} // namespace printing
