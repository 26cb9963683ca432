#pragma once
#include <QFileDevice>
#include <QSaveFile>
#include <QString>

// Files that hold patients' data (a result's text kept or saved, a result's PDF, a report's PDF or
// workbook, whatever the program writes for a user) are readable by their owner alone, whatever
// the umask and whatever mode a file already there had: files rw-------, the folders the program
// makes for them rwx------, as the database file and the diagnostic log are.
namespace files {

inline constexpr QFileDevice::Permissions OwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
inline constexpr QFileDevice::Permissions OwnerOnlyFolder = OwnerOnlyFile | QFileDevice::ExeOwner;

// The folder `relative` under `base` made where missing; every folder of `relative` (not `base`
// itself, which may be the user's home or the program's folder) is then its owner's alone.
// False when a folder could not be made or narrowed. The folder's path is given back in `made`.
bool makeOwnerFolder(const QString &base, const QString &relative, QString *made = nullptr);

// A patient file written whole: through a temporary file beside `path`, its owner's alone
// before a byte is written, which replaces `path` on commit(). Used as QSaveFile is.
class PatientFile final : public QSaveFile
{
public:
    explicit PatientFile(const QString &path) : QSaveFile(path) {}
    bool open(OpenMode mode) override;
};

// A file another writer (a PDF printer engine, a library) writes by its path: made, or cut to
// nothing, as its owner's alone before that writer opens it, so the writer's own truncating
// open keeps that mode. False with the reason when it cannot be.
bool claim(const QString &path, QString *error = nullptr);

// A finished file made its owner's alone (one another writer has just written, before it is
// moved into place). False when its mode cannot be set.
bool restrict(const QString &path);

} // namespace files
