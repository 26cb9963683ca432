#pragma once
#include "database/FileNumbers.h"

#include <QString>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;
namespace db { class Connection; }

// The film file number of the entry windows: a generated number is the department counter's
// next value behind its prefix, with the window's codes in front; saving stores the number as the
// patient's and moves the counter on, in one transaction. A number belongs to one patient.
namespace fileNumber {

using Codes = database::fileNumbers::Codes;

// The next number ("XR-" and 1234 give "XR-1235") with the codes in front or behind, or none when
// the department has no counter. Reads only: two generations before a save give the same number.
std::optional<QString> generate(db::Connection &connection, const QString &revenueID, const QString &codes,
                                Codes place = Codes::InFront);
// The in-patient window's codes behind a number: the department's HMO code for an HMO patient,
// then its sponsored-patient code for a sponsored patient at site KELDOS only.
QString inPatientCodes(bool hmo, bool sponsored, const QString &siteCode);
// The number offered in place of one issued to another patient: his control number plus one in
// ten digits.
QString offered(qint64 controlNum);
// Stores a typed or picked number for the patient and then moves the counter on, all or nothing;
// a number of the counter's own form brings the counter up to it instead. A number another
// patient holds is refused, with nothing written: the answer is the refusal, naming the holder.
// A number the patient holds already writes nothing, the counter included.
std::optional<QString> save(db::Connection &connection, const QString &revenueID, const QString &number,
                            const QString &hospNum, const QString &lastName, const QString &firstName,
                            const QString &middleName);

} // namespace fileNumber

// The frame's handlers over a window's controls. The windows differ in the hospital number box
// and in the codes put on a generated number and where, which the window hands in.
class FileNumberFrame
{
public:
    struct Controls
    {
        QLineEdit *txtFileNumber = nullptr;
        QPushButton *cmdFileNum = nullptr;
        QPushButton *CmdNewFileNo = nullptr;
        QPushButton *cmdSaveFileNum = nullptr;
        QLineEdit *hospNum = nullptr;
        QLineEdit *txtSname = nullptr;
        QLineEdit *txtFname = nullptr;
        QLineEdit *txtMname = nullptr;
    };
    // The assessment window's code: the department's cash code.
    static QString cashCodes();
    // The charge-account window's codes for the admission number: the sponsored patient's code in
    // front of the HMO code, each when its test holds.
    static QString receivableCodes(const QString &admissionNumber);
    // The in-patient window's codes, put behind the number: the HMO code, then at site KELDOS the
    // sponsored patient's code, each when its test holds.
    static QString inPatientCodes(const QString &admissionNumber);

    FileNumberFrame(Controls controls, std::function<QString()> codes, fileNumber::Codes place = fileNumber::Codes::InFront);

    // Leaving the box: a number issued to another patient is replaced or emptied.
    void txtFileNumber_Validate();
    void cmdFileNum_Click();
    void CmdNewFileNo_Click();
    void cmdSaveFileNum_Click();
    void AskNewFileNumber();

    // The codes of the number "*New" put in the box, while the box still holds it: a save then
    // takes the department's next number in place of it (another workstation may have taken the
    // proposed one). None once the box was edited or the number saved.
    std::optional<database::fileNumbers::Proposal> proposal() const;

private:
    Controls m_c;
    // The number "*New" last proposed, and how it was made.
    QString m_proposedNumber;
    database::fileNumbers::Proposal m_proposal;
    std::function<QString()> m_codes;
    fileNumber::Codes m_place;
};
