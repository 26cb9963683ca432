#pragma once
#include "platform/components/ConnectionSource.h"

#include <QString>
#include <QVariant>

namespace db { class Connection; }

namespace Searchlet {

// An exam's prices, one per room rate class letter. A price the component could not read is
// left invalid, so the caller keeps its own.
struct Rates
{
    QVariant RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, RateJ, RateK, RateL,
        RateM, RateN, RateO;
    // "N" when the price may be typed over on the line.
    QString FixRate;
};

// An address of the address master: its zip code and where it is.
struct AddressRecord
{
    QString ResultCode;
    QString Town;
    QString Province;
};

struct DoctorRecord
{
    QString ResultCode;
    QString LastName;
    QString FirstName;
    QString MiddleName;

    // The name as the doctor boxes show it: "LAST, FIRST MIDDLE".
    QString listedName() const { return LastName + QStringLiteral(", ") + FirstName + QLatin1Char(' ') + MiddleName; }
};

// A dosage of the dosage master: its code and how many doses it gives (the line's quantity).
struct DosageRecord
{
    QString ResultCode;
    QString Frequency;
};

struct CompanyRecord
{
    QString ResultCode;
    QString CompanyName;
};

struct CTExamRecord : Rates
{
    QString ResultCode;
    QString CTExam;
    QString Classification;
};

struct NuclearExamRecord : Rates
{
    QString ResultCode;
    QString NuclearExam;
};

struct OtherRevenueRecord : Rates
{
    QString ResultCode;
    QString otherrevenue;
};

struct UltraSoundRecord : Rates
{
    QString ResultCode;
    QString ULTRAExam;
    QString Classification;
};

struct XRayExamRecord : Rates
{
    QString ResultCode;
    QString XRAYExam;
    QString Classification;
};

// The search's own copy of the exam and item records, one per kind, as its last search of
// that kind left it.
struct SearchRecords
{
    Searchlet::CTExamRecord CTExamRecord;
    Searchlet::NuclearExamRecord NuclearExamRecord;
    Searchlet::OtherRevenueRecord OtherRevenueRecord;
    Searchlet::UltraSoundRecord UltraSoundRecord;
    Searchlet::XRayExamRecord XRayExamRecord;
};

// The code search: exams, items, doctors and companies by code, with its own pick list.
class clsCodeSearch
{
public:
    static constexpr char ProgID[] = "Searchlet.clsCodeSearch";
    virtual ~clsCodeSearch() = default;

    enum Kind {
        Addresses = 0,
        Doctors = 1,
        Companies = 3,
        CTExams = 14,
        Dosages = 16,
        NuclearExams = 20,
        OtherRevenueItems = 21,    // of the section in OtherSectionID
        UltraSoundExams = 27,
        XRayExams = 29,
    };

    // Prepares the searches; runs after MTS_Server, SearchMode and CompanyName are set.
    virtual void Initialize_Classes() = 0;
    // True when one item of the kind was found for the criteria, or picked from the
    // component's own list; the record of the kind then holds it. The component may change the
    // criteria. Cancelled tells whether the user closed the list without a choice.
    virtual bool SearchListing(QString &criteria, int kind) = 0;

    QString MTS_Server;
    bool SearchMode = false;
    QString CompanyName;
    components::ConnectionSource Connection;
    QString OtherSectionID;
    bool Cancelled = false;

    // Named as the records' types, so the types are spelled in full here.
    Searchlet::AddressRecord AddressRecord;
    Searchlet::DoctorRecord DoctorRecord;
    Searchlet::CompanyRecord CompanyRecord;
    Searchlet::DosageRecord DosageRecord;
    Searchlet::CTExamRecord CTExamRecord;
    Searchlet::NuclearExamRecord NuclearExamRecord;
    Searchlet::OtherRevenueRecord OtherRevenueRecord;
    Searchlet::UltraSoundRecord UltraSoundRecord;
    Searchlet::XRayExamRecord XRayExamRecord;
    SearchRecords clsSearch;

protected:
    // A search that found an item of an exam or item kind keeps its record in clsSearch too.
    void keepOwnRecord(int kind)
    {
        switch (kind) {
        case CTExams: clsSearch.CTExamRecord = CTExamRecord; break;
        case NuclearExams: clsSearch.NuclearExamRecord = NuclearExamRecord; break;
        case OtherRevenueItems: clsSearch.OtherRevenueRecord = OtherRevenueRecord; break;
        case UltraSoundExams: clsSearch.UltraSoundRecord = UltraSoundRecord; break;
        case XRayExams: clsSearch.XRayExamRecord = XRayExamRecord; break;
        default: break;
        }
    }
};

} // namespace Searchlet
