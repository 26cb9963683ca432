#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace db { class Connection; }

// The update an administrator may leave for the workstations: the hospital information row
// says an update waits, and the database holds the lines of a command batch that each
// workstation writes beside the program as it ends.
//
// The batch runs commands read from the database on every workstation, so it is started only
// where a batch file can run (Windows) and only when the setting beside the program allows it
// (program-update.ini, [update] run_batch=1; off when missing). Otherwise the file is written
// and the diagnostic log says why it was not started.
namespace ModFunc {

struct ProgramUpdateSurroundings
{
    QString programFolder;                  // where the batch is written and the setting read
    bool batchFilesRun = false;             // the system runs .bat files
    // Starts the batch file without waiting; false when it could not be started.
    std::function<bool(const QString &batchFile)> start;
};

// What an ending program meets on this machine.
ProgramUpdateSurroundings programSurroundings();

// The batch file's name in the program's folder.
inline constexpr char UpdateBatchName[] = "tmpRISUpdate.Bat";
// The setting file beside the program that allows the batch to be started.
inline constexpr char UpdateSettingName[] = "program-update.ini";

// The batch's lines in lineNumber order. A line ending in "{date}" names a dated copy: the
// marker becomes "_", the server's date with "." between its parts, and the copy's switches;
// the line "F" follows, the answer the copy asks for when its target is a file.
QStringList UpdateBatchLines(db::Connection &db, const QDate &serverDate);

// When an update waits, writes the batch file anew and starts it where allowed. Reports
// nothing to the user: any failure is logged and the program's end goes on.
void RunProgramUpdate(db::Connection &db, const ProgramUpdateSurroundings &surroundings);

} // namespace ModFunc
