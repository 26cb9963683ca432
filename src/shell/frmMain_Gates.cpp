// The steps between a main-window command and another department's window: they pick the record
// to work on, check it, and hand it over.
#include "shell/frmMain.h"
#include "billing/frmCancellation.h"
#include "billing/frmClearPatient.h"
#include "billing/NoticeWatch.h"
#include "billing/frmDischargeNotice.h"
#include "core/AccountLookups.h"
#include "core/DoctorLookups.h"
#include "core/PatientLookups.h"
#include "core/ServerClock.h"
#include "core/State.h"
#include "films/frmBorrow.h"
#include "films/frmFilmInventory.h"
#include "films/frmFilmsUsedEntry.h"
#include "films/frmFilmsWasteEntry.h"
#include "lookups/PickChains.h"
#include "lookups/clsRequestSearch.h"
#include "requests/outpatient/OutPatientHeader.h"
#include "requests/outpatient/frmOutPatient.h"

#include "platform/agent/Agent.h"
#include "platform/agent/Character.h"
#include "platform/components/Components.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "platform/types/Convert.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <array>
#include <vector>

namespace {

// Takes the user from a main-window command to another department's window. A picker or searcher
// supplies the record, an empty or refused pick ends the command, and the record's numbers are
// written into the target form before it is shown. Forms are used by reference, so what a window
// leaves in its fields can be read once showModal returns. The commands run inside ui::guarded,
// except the charge command, which catches failures itself to show its own message. The discharge
// command also lends its windows a watch through which they quiet the main window's timers and
// announcer.
QString errorTitle()
{
    return QString::fromLatin1(errors::ErrorTitle);
}

} // namespace

// Both refusals return before the request form is fetched, so a refused patient leaves nothing
// behind in it.
void frmMain::cmdCharge_Click()
{
    try {
        Findora::clsFindora &searcher = components::required(components::globals().Searcher);
        if (!searcher.PatientListing(QString(), Findora::clsFindora::Outpatients, true))
            return;
        // A copy, because the searcher is shared and its record belongs to whichever search ran
        // last.
        const Findora::OutpatientRecord registration = searcher.Outpatient;

        // The comparison is between texts, so the server's date takes the mm/dd/yyyy layout of
        // BillingDate: 5 March 2024 becomes 03/05/2024. An empty billing date or another day's
        // lets the charge go on.
        const QString today = rt::Format(StoredProcs::GetServerDate(), QStringLiteral("mm/dd/yyyy"));
        if (!registration.BillingDate.isEmpty() && registration.BillingDate == today) {
            ui::msgBox(QStringLiteral("Cannot post charges because the patient's account has already been closed. \r\n"
                                      "Please contact BILLING DEPARTMENT for further instructions."),
                       ui::Ok | ui::Exclamation, QStringLiteral("Closed Bill"));
            return;
        }
        // An account number equal to the hospital number is what marks a personal account here. It
        // is refused only where RisBlockPersonalAccount, loaded from setting 27, is on.
        if (registration.AccountNum == registration.HospitalNumber && core::state().ris.RisBlockPersonalAccount) {
            ui::msgBox(QStringLiteral("Patient`s with Personal Account is Not Allowed.\r\n"
                                      "Please Use Cash Assessment Entry Option for this Patient."),
                       ui::Ok | ui::Information, QStringLiteral("Message"));
            return;
        }

        auto &request = ui::form<frmOutPatient>();
        outpatient::fillRegistration(request, registration);
        ui::showModal(request);
    } catch (const std::exception &e) {
        // The gate's own message for any failure; the details go to the diagnostic log.
        ui::msgBox(QStringLiteral("Searcher DLL(Codivo.dll) error: ") + errors::logged(this, e),
                   ui::OkCancel | ui::Critical, errorTitle());
    }
}

// The search fields are read only after Validate has accepted a request. The handover is written
// last, so a cancelled search or a billed patient leaves its earlier values in place.
void frmMain::OpenRequestCancellation()
{
    ui::guarded(this, [] {
        core::State &state = core::state();
        const QString revenue = state.department.CurrentRevenueID;
        clsRequestSearch search;
        // Set before Validate, which has to know the department and that the pick is for a
        // cancellation.
        search.RevenueID = revenue;
        search.CancelMode = true;
        if (!search.Validate(QString()))
            return;

        const QString requestNumbers = search.RequestNumbers;
        auto &cancellation = ui::form<frmCancellation>();
        cancellation.RequestNum = search.RequestNum;
        cancellation.chargeslip = search.RefNum;
        cancellation.RequestNums = requestNumbers;
        // A revenue code on file without a department code is given its own before the
        // cancellation window works with it, whether or not the cancellation may go ahead.
        if (cancellation.CheckDeptCodeisSet(revenue))
            core::db().execute(QStringLiteral("UPDATE build_file.tbCoRevenueCode SET DepartmentCode = RevenueID "
                                              "WHERE RevenueID = :revenue"),
                               {{":revenue", revenue}});

        if (!cancellation.CanCancelBilled(search.IdNum.trimmed())) {
            ui::msgBox(QStringLiteral("Cannot be cancelled patient is already billed/discharged"), ui::Ok | ui::Critical,
                       errorTitle());
            return;
        }
        // Written before the window opens, so the numbers are already in the shared state while it
        // runs.
        state.handover.CancelRefNum = search.RefNum;
        state.handover.CancelRequestNums = requestNumbers;
        ui::showModal(cancellation);
    });
}

// A FilmAdjustOrWaste of 1 splits the work between a films-used and a films-waste window; any
// other value opens the one window that covers both.
void frmMain::AdjustFilms()
{
    ui::guarded(this, [this] {
        const QString requestNum = ModFunc::PickRequestFile();
        if (requestNum.isEmpty())
            return;
        if (FilmAdjustOrWaste == 1) {
            // No is a choice of the waste window, not a way out. It is also the default button, so
            // pressing Enter leads there.
            if (ui::msgBox(QStringLiteral("Adjust Films Used?"), ui::YesNo | ui::Question | ui::DefaultButton2,
                           QStringLiteral("FilmsUsed/Waste Update")) == ui::Answer::Yes) {
                // Each film window records its counts in its own save; nothing is left to send.
                auto &used = ui::form<frmFilmsUsedEntry>();
                used.RequestNum = requestNum;
                ui::showModal(used);
            } else {
                auto &waste = ui::form<frmFilmsWasteEntry>();
                waste.RequestNum = requestNum;
                ui::showModal(waste);
            }
            return;
        }

        // The window records the used and the spoiled films itself, in one save.
        auto &inventory = ui::form<frmFilmInventory>();
        inventory.RequestNum = requestNum;
        ui::showModal(inventory);
    });
}

// Only the request number is handed over; an empty pick leaves the borrow form untouched.
void frmMain::OpenBorrow()
{
    ui::guarded(this, [] {
        const QString requestNum = ModFunc::PickRequestFile();
        if (requestNum.isEmpty())
            return;
        auto &borrow = ui::form<frmBorrow>();
        borrow.RequestNum = requestNum;
        ui::showModal(borrow);
    });
}

void frmMain::OpenFormattedResultInquiry()
{
    ui::guarded(this, [this] {
        const QString requestNum = ModFunc::PickResultFile(QString());
        if (!requestNum.isEmpty())
            GetResultFormat(requestNum);
    });
}

namespace {

// The main window's discharge announcements as the discharge windows quiet them.
class MainNoticeWatch final : public billing::NoticeWatch
{
public:
    explicit MainNoticeWatch(frmMain &main) : m_main(main) {}

    void hideAnnouncer(bool stopFirst) override
    {
        // The character is asked for only once it is known to be loaded; otherwise there is
        // nothing to hide.
        if (!m_main.Agent1->isLoaded(QStringLiteral("merlin")))
            return;
        agent::Character &merlin = m_main.Agent1->Characters(QStringLiteral("merlin"));
        if (stopFirst)
            merlin.StopAll();
        merlin.Hide();
    }
    void enableNoticeTimer(bool on) override { enable(m_main.tmrNotice, on); }
    void enableAnnouncerTimer(bool on) override { enable(m_main.tmrMerlin, on); }

private:
    // A timer switched on keeps its running count; only one that was off starts anew.
    static void enable(QTimer *timer, bool on)
    {
        // QTimer::start on a running timer restarts its interval, so repeated calls could keep
        // putting off the next tick.
        if (!on)
            timer->stop();
        else if (!timer->isActive())
            timer->start();
    }

    // Held by reference, so the main window must outlive the watch; OpenDischargeNotices keeps the
    // watch on its own stack.
    frmMain &m_main;
};

} // namespace

// Shows the notices and then, only if that window closed with Valid set, the clearance window for
// the same patient. The watch dies with this call, so each form's pointer to it is cleared on the
// normal and the failing path alike.
void frmMain::OpenDischargeNotices()
{
    ui::guarded(this, [this] {
        // A modal window still lets timers fire, so the poll is stopped first or it could run
        // behind the open notices.
        tmrNotice->stop();
        MainNoticeWatch watch(*this);
        auto &notices = ui::form<frmDischargeNotice>();
        auto &clearance = ui::form<frmClearPatient>();
        try {
            notices.watch = &watch;
            ui::showModal(notices);
            notices.watch = nullptr;
            if (notices.Valid) {
                // The patient is read from the notices form after it has closed, which is why the
                // form is kept by reference.
                clearance.IdNum = notices.IdNum;
                clearance.watch = &watch;
                ui::showModal(clearance);
                clearance.watch = nullptr;
            }
        } catch (...) {
            // Either window may have failed, so both pointers are cleared; clearing one that was
            // never set does no harm.
            notices.watch = nullptr;
            clearance.watch = nullptr;
            // The notices must not stay switched off because a window failed.
            tmrNotice_Timer();
            // Passed on so that ui::guarded still learns of the failure after the timer has been
            // looked after.
            throw;
        }
        // The poll counts the notices again and switches its timer back on.
        tmrNotice_Timer();
    });
}

// Works in two steps: the first query only establishes that the request has a result under the
// current revenue code, and the procedure then gives its format. An empty text means that either
// step found no row.
QString frmMain::GetResultFormat(const QString &requestNum)
{
    const QString revenue = core::state().department.CurrentRevenueID;
    const db::Recordset result = core::db().query(
        QStringLiteral("SELECT RequestNum, HospNum, RadCode, VerifyByID FROM radiology.tbRadiologyResults "
                       "WHERE RequestNum = :request AND RevenueID = :revenue"),
        {{":request", requestNum}, {":revenue", revenue}});
    if (result.empty())
        return {};
    const db::Recordset format = core::db().call(QStringLiteral("radiology.spRadio_GetResultFormat"), {requestNum, revenue});
    return format.empty() ? QString() : format.text(0, "FORMTYPE");
}
