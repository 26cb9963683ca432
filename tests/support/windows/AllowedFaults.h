#pragma once
#include <QString>
#include <vector>

// What a window shows that does not fit it yet, as a window walk lets it through: by the window's
// state as the walk names it (a state named by its start, "frmOutPatient after ", stands for every
// state named so) and the start of the fault, and why.
struct AllowedFault
{
    const char *state;
    const char *fault;
    const char *why;
};

inline bool allowedFault(const std::vector<AllowedFault> &allowed, const QString &state, const QString &fault)
{
    for (const AllowedFault &a : allowed)
        if (state.startsWith(QLatin1String(a.state)) && fault.startsWith(QLatin1String(a.fault)))
            return true;
    return false;
}
