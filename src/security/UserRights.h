#pragma once
#include <QStringList>

// The logged-in employee's numbered rights, 1 to 51. They switch the commands of the main
// window, the report browser and the spell-check word dialog, which keep their state in the
// command registry ("frmMain.btnAssessment", "frmReportBrowser.btnMenu1(1)",
// "frmSpellCheckWord.cmdAdd") so a window that is not on screen gets it when it is built, and they
// set the flags that other windows test (core::state().rights).
//
// An employee's rights are saved as a list in radiology.tbRadioUserRights ("|1|4|35"). A load
// copies the list into radiology.tbRadioDumpUserRights, one row per right, and reads it back;
// only the texts "1" to "51" mean a right ("06" does not, " 6 " does).
namespace ModFunc {

// Switches off every command a right governs (the captions of the Results and Request buttons
// go empty, the report browser's two unused report buttons go away for good), hides the doctor
// title menu, and clears the right flags and the employee's section list.
void DisableAllCommands();

// Switches on what the session employee's rights grant on this workstation. Every load starts
// from DisableAllCommands, so a right taken away since the last load is gone at once.
void LoadUserRights();

// The employee's saved rights as texts, the copy in radiology.tbRadioDumpUserRights refilled
// from his saved list first (not appended to).
QStringList ReadSavedRights(const QString &employee);

// The employee's sections as saved with his rights ("|01|03"); empty when he has no row.
QString GetUserSectionID(const QString &employeeId);

} // namespace ModFunc

namespace security {

// Whether the employee holds right 35, cancelling a verified result: one piece of his saved
// list between bars is exactly "35". The code is looked up as given.
bool GetPRights(const QString &employeeCode);

} // namespace security
