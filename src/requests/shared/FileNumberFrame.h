#pragma once
#include <QString>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;
namespace db { class Connection; }

// The film file number of the entry windows: a generated number is the department counter's
// next value behind its prefix, with the window's codes in front; saving stores the number as the
// patient's and moves the counter on, in one transaction.
namespace fileNumber {

// Where a window puts the patient's codes (HMO, sponsored, cash) on a generated number.
enum class Codes { InFront, Behind };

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
// Stores the number for the patient and moves the counter on; all or nothing.
void save(db::Connection &connection, const QString &revenueID, const QString &number, const QString &hospNum,
          const QString &lastName, const QString &firstName, const QString &middleName);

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

private:
    Controls m_c;
    std::function<QString()> m_codes;
    fileNumber::Codes m_place;
};
