#include "results/entry/frmResultEntry.h"

#include "core/State.h"
#include "core/clsFunction.h"
#include "platform/components/clsthisclass.h"
#include "platform/db/ArchiveLogin.h"
#include "platform/db/Connection.h"
#include "platform/errors/ErrorReport.h"
#include "platform/types/Convert.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/UrlOpener.h"
#include "results/entry/KeptResultText.h"
#include "results/history/frmPrevious.h"
#include "results/history/frmResultHistory.h"
#include "security/FingerMatch.h"
#include "shell/InterfaceUtilities.h"
#include "shell/frmMain.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <stdexcept>

namespace {

const QString AddressProcedure = QStringLiteral("radiology.spRadio_GenerateURL");

// The archive's address: each row's fixed text followed by its value, in the order returned.
QString joinedAddress(const db::Recordset &rs)
{
    QString address;
    for (int row = 0; row < rs.count(); ++row)
        address += rs.text(row, "urlstring") + rs.text(row, "urlfldvalue");
    return address;
}

} // namespace

void frmResultEntry::cmdPreviousresult_Click()
{
    auto &previous = ui::form<frmPrevious>();
    previous.HospNum = txtHospNo->text();
    previous.PatientName = txtPatientName->text();
    previous.RevenueID = propRevenueID;
    // Open already for another result window: it shows this patient, never the earlier one.
    if (ui::isLoaded<frmPrevious>())
        previous.Reload();
    ui::show(previous);
}

void frmResultEntry::cmdDraftHistory_Click()
{
    auto &history = ui::form<frmResultHistory>();
    history.HospNum = txtHospNo->text();
    history.PatientName = txtPatientName->text();
    history.DraftVerified = QStringLiteral("Draft ");
    history.RequestNum = txtTransNo->text();
    history.RevenueID = propRevenueID;
    ui::showModal(history);
}

QStringList frmResultEntry::archiveAddressValues(const QString &action, const QString &mode) const
{
    // The archive takes the same word as user name and password.
    const QString word = db::archiveLoginWord();
    return {txtTransNum->text(), propRevenueID, txtHospitalNo->text(), action, word, word, txtBirth->text(),
            txtPatientName->text(), txtRadio->text(), mode};
}

void frmResultEntry::cmdViewImages_Click()
{
    const QString provider = department.setup.SetupPacsProvider;
    try {
        if (provider == QLatin1String("URL")) {
            db::Connection &db = core::db();
            const db::Recordset study =
                db.query("SELECT studyUID FROM radiology.tbRadiologyRequests WHERE HospNum = :hosp "
                         "AND RequestNum = :request AND RevenueID = :revenue LIMIT 1",
                         {{":hosp", txtHospitalNo->text()}, {":request", txtTransNum->text()},
                          {":revenue", propRevenueID}});
            QStringList values = archiveAddressValues(QStringLiteral("OEM_LOAD"), QStringLiteral("1"));
            values << (study.empty() ? QString() : study.text(0, "studyUID"));
            const db::Recordset rs =
                db.call(AddressProcedure, db::Arguments(std::vector<QVariant>(values.begin(), values.end())));
            // A workstation with no program for the address opens nothing: no viewer was opened.
            if (!rs.empty() && !ui::openAddress(QStringLiteral("open"), joinedAddress(rs)))
                throw std::runtime_error("The workstation has no program that opens the archive's address.");
        } else if (provider == QLatin1String("TAVEMO")) {
            const std::unique_ptr<Vistabridge::clsthisclass> viewer = components::createArchiveViewer();
            viewer->SetTavemoUser(core::state().session.CurrentUser);
            viewer->viewertype = QStringLiteral("Radiologist");
            viewer->ShowViewer();
            viewer->GetPACS(txtTransNo->text());
        }
    } catch (const std::exception &e) {
        ui::msgBox(QStringLiteral("[") + provider + QStringLiteral("] Image Viewer is not installed (")
                       + errors::logged(this, e) + QStringLiteral(")"),
                   ui::Ok);
        return;
    }
    core::SharedFunctions().Update_LogFile(core::state().session.UserEmployeeCode,
                                           QStringLiteral("Opened PACS Viewer of Patient: ") + txtHospitalNo->text()
                                               + QStringLiteral(" and Request: ") + txtTransNo->text()
                                               + QStringLiteral(". "));
}

void frmResultEntry::keepUnsavedWork()
{
    const QString text = txtInterpretation->Text().trimmed();
    // Typed and not saved: neither the text the window opened with nor the one last saved.
    if (txtTransNo->text().isEmpty() || text.isEmpty() || text == LoadedText.trimmed() || text == m_openedText)
        return;
    m_keptUnsaved = results::kept::keep(m_writer, propRevenueID, propRequestnum, txtInterpretation->TextRTF());
}

void frmResultEntry::unsavedWorkBack()
{
    if (std::exchange(m_keptUnsaved, false))
        results::kept::forget(m_writer, propRevenueID, propRequestnum);
}

// Leaving the window: the log line, the web viewer told to close where the user wants it, the
// line given back, the place kept and the main window's poll on again. Each step runs whatever
// became of the others, so a failing log write still frees the line; failures go to the
// diagnostic log. An unsaved text is dropped without a question.
void frmResultEntry::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    // The panel's reader stops with the window: nothing matches on behind a closed one.
    m_fingerMatch->stop();
    if (!txtTransNo->text().isEmpty()) {
        const core::State &s = core::state();
        const QString text = txtInterpretation->Text().trimmed();
        const bool unchanged = text.isEmpty() || LoadedText.trimmed() == text;
        errors::ignoringFailure(QStringLiteral("Result Entry exit log"), [&] {
            core::SharedFunctions().Update_LogFile(s.session.UserEmployeeCode,
                                                   QStringLiteral("Exit Retrieve and Inquiry Result: ")
                                                       + txtTransNo->text() + QStringLiteral("; "));
        });
        if (!unchanged && department.setup.SetupPacsProvider == QLatin1String("URL") && cmdViewImages->isEnabled()
            && rt::ToBoolean(s.session.AutoClosePacs.trimmed()).value_or(false))
            errors::ignoringFailure(QStringLiteral("Result Entry archive close"), [&] {
                const QStringList values = archiveAddressValues(QStringLiteral("OEM_UNLOAD"), QStringLiteral("2"));
                const db::Recordset rs =
                    core::db().call(AddressProcedure, db::Arguments(std::vector<QVariant>(values.begin(), values.end())));
                if (!rs.empty() && !ui::openAddress(QStringLiteral("OPEN"), joinedAddress(rs)))
                    throw std::runtime_error("The workstation has no program that opens the archive's address.");
            });
        if (s.ris.RisResultOngoing) {
            errors::ignoringFailure(QStringLiteral("Result Entry ongoing mark"), [&] {
                QString mark;
                core::SharedFunctions().UpdateRequestAsOngoingResult(txtTransNo->text(), txtHospNo->text(),
                                                                     propRevenueID, mark);
            });
            // The worklist searched by a save saw the line still held: it reads it again now
            // that the mark is gone.
            errors::ignoringFailure(QStringLiteral("Result Entry worklist"), [&] { RefreshWorklist(); });
        }
        errors::ignoringFailure(QStringLiteral("Result Entry position"),
                                [&] { ModFunc::SaveWindowPosition(*this, QStringLiteral("Result Entry")); });
    }
    if (ui::isLoaded<frmMain>())
        ui::form<frmMain>().tmrTimer->start();
}
