#pragma once
#include <QString>

namespace db { class Recordset; }

// Finds examination requests of a department, for the window that asked. A new object serves
// one search: set RevenueID (and CancelMode to look among the lines that may still be
// cancelled), call a look-up, then read the request's fields. When the key finds nothing the
// request search dialog opens; a pick there is looked up again by its request number.
class clsRequestSearch
{
public:
    QString RevenueID;
    bool CancelMode = false;

    // Each is true when a request was found or picked, false when the dialog was closed without
    // a pick or the picked request can no longer be found. Validate takes a request number and
    // reads the first line; the others take an official-receipt number, a film file number, or
    // either, and join the request numbers and exams of every line found.
    bool Validate(const QString &criteria);
    bool ValidateORNum(const QString &criteria);
    bool ValidateFileNumOR(const QString &criteria);
    bool ValidateFileNum(const QString &criteria);

    QString RequestNum;            // "|"-joined by the joining look-ups
    QString RefNum;                // the request's charge-slip or official-receipt number
    QString HospNum;
    QString IdNum;                 // the admission or visit number
    QString examid;                // " | "-joined by the joining look-ups
    QString Exam;                  // " / "-joined by the joining look-ups
    QString SectionID;
    QString DoctorID;
    QString Status;
    QString TransDate;             // "MM/dd/yyyy"
    QString TransTime;             // "hh:mm AM/PM"
    QString RequestNumbers;        // the lines marked in the dialog, "|"-joined; empty when it did not choose

private:
    struct Search;
    bool lookUp(const Search &search, const QString &criteria);
    void fill(const db::Recordset &rs, bool joinRows);
};
