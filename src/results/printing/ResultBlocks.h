#pragma once
#include <QString>
#include <optional>

namespace db { class Connection; }

// The printed result's blocks: each a whole rich-text document, written here as RTF and read
// into its box in one assignment (ResultPrintBoxes). Every value is escaped for RTF, so a "{",
// "}" or "\" in a name or an address prints as typed. Revenue codes compare exactly.
namespace printing {

// The site's header lines: the hospital information row, read at start-up.
struct HeaderSite
{
    QString name;
    QString address;
    QString telephones;
    QString petCtExtension;
    QString nuclearExtension1;
    QString nuclearExtension2;
};

// The text of one value inside an RTF document: "\", "{" and "}" escaped, a tab as \tab,
// characters beyond ASCII as \uN, line breaks as spaces.
QString rtfText(const QString &value);

QString headerBlock(const HeaderSite &site, const QString &revenueId, bool forPrint);

// The names the patient block prints, read from the request lines (backticks turned back).
struct PatientNames
{
    QString full, last, first, middle;
};
// Empty names when the request lines do not hold the request.
PatientNames patientNames(db::Connection &db, const QString &request, const QString &hospNum);
QString patientBlock(const PatientNames &names, const QString &age, const QString &birthDate, const QString &sex,
                     const QString &physician);

struct RequestLines
{
    QString hospNum, accession, room, patientType, revenueId, requested, procedure, finalized, nucMedNumber;
    bool forPrint = false;
};
QString requestBlock(const RequestLines &r);

QString endOfReportBlock(const QString &resultDate);
// The first and second signature blocks (reader's name, second name, reader's title) for the
// window's revenue code.
QString signatureBlock(const QString &name, const QString &second, const QString &title, const QString &revenueId);
QString signatureBlock2(const QString &name, const QString &second, const QString &title, const QString &revenueId);
QString disclaimerBlock();
QString draftNoticeBlock(const QString &resultDate);
QString footerBlock(const QString &printDate, const QString &documentControlCode);

// A site's logo: the picture beside the program and its shown size in twips.
struct Logo
{
    QString file;
    int width = 0;
    int height = 0;
};
std::optional<Logo> firstLogo(const QString &siteCode);
std::optional<Logo> secondLogo(const QString &siteCode);
// The logo's block, the picture as its only content; "" (an empty box) when the file is missing
// or no picture.
QString logoBlock(const Logo &logo);

} // namespace printing
