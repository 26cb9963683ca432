#pragma once
#include "core/Prompter.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace db { class Connection; }

// The cash assessment window's rules that need no window: the patient types, the patient search
// key, the doctor's name, the checks before a save and the patient's stored e-mail addresses.
namespace assessment {

// The three patient types, in the order of the window's options.
enum class PatientType { WalkIn, Outpatient, Inpatient };

struct PatientTypeOption
{
    const char *key;              // under "RURUVORIRUZERAD" / "FORMASSESS"
    const char *defaultCaption;
    qint16 code;                  // the patient set the search passes
};
const PatientTypeOption &option(PatientType type);
// The caption the user gave the option, else its default.
QString optionCaption(PatientType type);
// Keeps a caption for this user; an empty one changes nothing.
void saveOptionCaption(PatientType type, const QString &caption);

// What the patient search sends: the value and the field (2 a number, 3 a last name).
struct SearchKey
{
    QString value;
    qint16 field = 3;
};
// A walk-in's hospital number first, then an admission number of more than one character (never
// "CASH"), else the typed surname: a number, a text ending in "B" or beginning with "T" is an
// admission number.
SearchKey searchKey(PatientType type, const QString &hospNum, const QString &idNum, const QString &surname);

// The box a refused save puts the focus in: the reason, the doctor's name, the doctor's code
// (when enabled), or the e-mail panel opened.
enum class Focus { None, Reason, Doctor, DoctorCode, EmailPanel };
struct Refusal
{
    core::Prompt prompt;
    Focus focus = Focus::None;
};
// The window's checks before Save and Save/Print, in their order: the reason (trimmed) while the
// department enforces one, the doctor's code ("0" or one of the doctor master), the doctor's name.
std::optional<Refusal> checkBeforeSave(bool enforceReason, const QString &reason, const QString &doctorID,
                                       const QString &doctorName);

// The patient's stored e-mail addresses, at most three, in the order of their boxes.
QStringList storedEmailAddresses(db::Connection &connection, const QString &hospNum);

} // namespace assessment
