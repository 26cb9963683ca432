/*
 * Gives a patient a film file number, whether generated, picked from a listing or typed, and
 * stores it. A generated number is only a proposal: CmdNewFileNo_Click remembers the text and the
 * codes it was made with, and proposal() holds as long as the box still shows that text. Saving
 * then takes a number afresh from the counter, while any other text goes through fileNumber::save,
 * which can refuse it. The searcher and the current department are shared application state, so
 * the handlers read the department at each click.
 */
#include "requests/shared/FileNumberFrame.h"

#include "core/AccountLookups.h"
#include "core/PatientClass.h"
#include "core/State.h"
#include "platform/components/Components.h"
#include "platform/db/Connection.h"
#include "platform/types/StoredName.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>
#include <QPushButton>

namespace fileNumber {

std::optional<QString> generate(db::Connection &connection, const QString &revenueID, const QString &codes, Codes place)
{
    const db::Recordset rs = connection.call(QStringLiteral("radiology.Sp_RadioFileNoSetup"), {revenueID});
    if (rs.empty())
        return std::nullopt;
    // Text that does not parse reads as 0, so an empty counter gives 1 behind the prefix. Leading
    // zeros are lost: "0012" gives 13.
    const QString number =
        rs.text(0, "FileNoPrefix") + QString::number(rs.text(0, "FileNumber").trimmed().toLongLong() + 1);
    return place == Codes::InFront ? codes + number : number + codes;
}

QString inPatientCodes(bool hmo, bool sponsored, const QString &siteCode)
{
    const core::DepartmentSetup &setup = core::state().setup;
    QString codes;
    if (hmo)
        codes = setup.SetupHMOFileNum;
    // The codes are appended in this order: with "H" for HMO and "V" for the sponsored patient,
    // both together give "HV".
    if (sponsored && siteCode == QLatin1String("KELDOS"))
        codes += setup.SetupVelmoraFileNum;
    return codes;
}

QString offered(qint64 controlNum)
{
    // 1234 gives "0000001235"; a number longer than ten digits is not cut.
    return QStringLiteral("%1").arg(controlNum + 1, 10, 10, QLatin1Char('0'));
}

// An empty answer means success and a text means refusal, the reverse of generate, where no value
// is the failure.
std::optional<QString> save(db::Connection &connection, const QString &revenueID, const QString &number,
                            const QString &hospNum, const QString &lastName, const QString &firstName,
                            const QString &middleName)
{
    namespace numbers = database::fileNumbers;
    // Opened ahead of the holder test, so that the test, the store and the counter's step all fall
    // within one transaction. The refusal below returns without a commit.
    db::Transaction tx(connection);
    if (const std::optional<numbers::Holder> holder = numbers::otherHolder(connection, revenueID, number, hospNum))
        return numbers::assignedText(*holder) + QStringLiteral(" Nothing was saved.");
    // The counter moves on after a number is stored, unless storing it brought the counter up to it.
    const numbers::Stored stored = numbers::store(connection, revenueID, number, hospNum, lastName, firstName, middleName);
    // Both tests count: without the second, a number that had just brought the counter up to
    // itself would push it one further, and the number after it would be passed over.
    if (stored.added && !stored.counterMoved)
        connection.call(QStringLiteral("radiology.Sp_RadioFileNoSetup"), {revenueID, QStringLiteral("1")});
    tx.commit();
    return std::nullopt;
}

} // namespace fileNumber

QString FileNumberFrame::cashCodes()
{
    return core::state().setup.SetupCashFileNum;
}

QString FileNumberFrame::receivableCodes(const QString &admissionNumber)
{
    const core::State &state = core::state();
    QString codes;
    if (StoredProcs::IsHMOByClass(admissionNumber))
        codes = state.setup.SetupHMOFileNum;
    // Put in front, unlike the in-patient order: "V" and "H" give "VH" here.
    if (StoredProcs::IsVelmoraPatient(admissionNumber.trimmed()))
        codes = state.setup.SetupVelmoraFileNum + codes;
    return codes;
}

QString FileNumberFrame::inPatientCodes(const QString &admissionNumber)
{
    const QString site = core::state().hospital.SiteCode;
    // The site is tested first, so other sites skip the sponsored-patient look-up.
    const bool sponsored = site == QLatin1String("KELDOS") && StoredProcs::IsVelmoraPatient(admissionNumber.trimmed());
    return fileNumber::inPatientCodes(StoredProcs::IsHMOByClass(admissionNumber), sponsored, site);
}

// The codes come as a function because they are asked for at each generation, when the window
// knows its current patient. It must not be empty, since calling an empty std::function throws.
FileNumberFrame::FileNumberFrame(Controls controls, std::function<QString()> codes, fileNumber::Codes place)
    : m_c(controls), m_codes(std::move(codes)), m_place(place)
{
}

void FileNumberFrame::txtFileNumber_Validate()
{
    const QString typed = m_c.txtFileNumber->text();
    if (typed.isEmpty())
        return;
    Findora::clsFindora &searcher = components::required(components::globals().Searcher);
    if (!searcher.FileNumFound(typed))
        return;
    // A copy, as the searcher is shared and the message box below lets other events run before the
    // record is used for the last time.
    const Findora::FileNumRecord owner = searcher.FileNum;
    // The patient's own number passes without a question.
    if (owner.HospNum == m_c.hospNum->text().trimmed())
        return;
    const ui::Answer answer = ui::msgBox(QStringLiteral("The File Num. ") + owner.FileNum + QStringLiteral(" is assigned to ")
                                             + owner.LastName + QStringLiteral(", ") + owner.FirstName + QLatin1Char(' ')
                                             + owner.MiddleName + QStringLiteral(". ")
                                             + QStringLiteral("Do you want to use a computer generated number?"),
                                         ui::YesNo | ui::Question);
    // The offered number is not recorded as a proposal, so a save treats it like a typed one and
    // tests it for another holder.
    m_c.txtFileNumber->setText(answer == ui::Answer::Yes ? fileNumber::offered(owner.ControlNum) : QString());
}

void FileNumberFrame::cmdFileNum_Click()
{
    Findora::clsFindora &searcher = components::required(components::globals().Searcher);
    const QString revenue = core::state().department.CurrentRevenueID;
    searcher.RevenueID = revenue;
    // The department is set again after the listing, on a throw as well, so the next user of the
    // shared searcher finds the current one whatever the listing left there.
    try {
        if (searcher.PatientListing(m_c.txtSname->text(), Findora::clsFindora::FileNumbers, true)) {
            m_c.txtFileNumber->setText(searcher.FileNum.FileNum);
            m_c.txtFileNumber->setFocus();
        }
    } catch (...) {
        searcher.RevenueID = revenue;
        throw;
    }
    searcher.RevenueID = revenue;
}

void FileNumberFrame::CmdNewFileNo_Click()
{
    const QString codes = m_codes();
    const std::optional<QString> number =
        fileNumber::generate(core::db(), core::state().department.CurrentRevenueID, codes, m_place);
    // Without a counter this becomes empty, which empties the box and makes proposal() answer
    // none.
    m_proposedNumber = number.value_or(QString());
    // Kept with the number so that the save builds its own from the same codes and place, even if
    // the window's codes would differ by then.
    m_proposal = {codes, m_place};
    m_c.txtFileNumber->setText(m_proposedNumber);
    AskNewFileNumber();
}

std::optional<database::fileNumbers::Proposal> FileNumberFrame::proposal() const
{
    // The first test matters for an empty box, which would otherwise match an empty proposal.
    if (m_proposedNumber.isEmpty() || m_c.txtFileNumber->text().trimmed() != m_proposedNumber)
        return std::nullopt;
    return m_proposal;
}

void FileNumberFrame::AskNewFileNumber()
{
    const QString text = m_c.txtFileNumber->text();
    // Reached too from CmdNewFileNo_Click with a fresh number in the box: no question is asked
    // then, and both buttons open.
    if (!text.isEmpty() && text != QLatin1String(" ")) {
        m_c.CmdNewFileNo->setEnabled(true);
        m_c.cmdSaveFileNum->setEnabled(true);
        return;
    }
    if (ui::msgBox(QStringLiteral("Do you want to generate a new File Number?"),
                   ui::YesNo | ui::Question | ui::DefaultButton2, QStringLiteral("Confirmation"))
        == ui::Answer::Yes) {
        CmdNewFileNo_Click();
        // Has to follow the click above, whose own call of this method enables the button again.
        m_c.CmdNewFileNo->setEnabled(false);
        m_c.cmdSaveFileNum->setEnabled(true);
        m_c.txtFileNumber->setVisible(true);
        m_c.txtFileNumber->setFocus();
        return;
    }
    ui::msgBox(QStringLiteral("User cancelled the transaction!"));
    m_c.CmdNewFileNo->setEnabled(true);
    m_c.cmdSaveFileNum->setEnabled(true);
}

void FileNumberFrame::cmdSaveFileNum_Click()
{
    // Blanks are no number: they would be stored as the patient's file number.
    const QString number = m_c.txtFileNumber->text().trimmed();
    if (number.isEmpty()) {
        ui::msgBox(QStringLiteral("No file number found!"));
        return;
    }
    const QString revenue = core::state().department.CurrentRevenueID;
    const QString hospNum = m_c.hospNum->text().trimmed();
    const QString last = names::stored(m_c.txtSname->text());
    const QString first = names::stored(m_c.txtFname->text());
    const QString middle = names::stored(m_c.txtMname->text());
    // The proposed number is taken now, with the counter: the box shows the number stored.
    if (const std::optional<database::fileNumbers::Proposal> proposed = proposal()) {
        const std::optional<QString> taken = database::fileNumbers::take(core::db(), revenue, proposed->codes,
                                                                         proposed->place, hospNum, last, first, middle);
        if (taken) {
            // Cleared so that a second click does not take another number: it goes to
            // fileNumber::save, which finds the number already held by this patient.
            m_proposedNumber.clear();
            m_c.txtFileNumber->setText(*taken);
            ui::msgBox(QStringLiteral("File Number Saved!"));
            return;
        }
    }
    // Also reached when a proposal stood but the take gave nothing: the number shown is then saved
    // as if typed.
    if (const std::optional<QString> refusal = fileNumber::save(core::db(), revenue, number, hospNum, last, first, middle)) {
        ui::msgBox(*refusal, ui::Ok | ui::Exclamation);
        return;
    }
    ui::msgBox(QStringLiteral("File Number Saved!"));
}
