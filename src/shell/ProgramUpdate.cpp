/*
 * Writes an update batch from lines kept in the database and, where permitted, starts it.
 * RunProgramUpdate reads the availability flag, gets the finished lines from UpdateBatchLines,
 * writes them beside the program, and then either starts the file or logs why not. The folder and
 * the start function come in through the surroundings, so the steps themselves do not depend on
 * the platform.
 */
#include "shell/ProgramUpdate.h"

#include "platform/db/Connection.h"
#include "platform/errors/DiagnosticLog.h"
#include "platform/errors/ErrorReport.h"
#include "platform/types/Convert.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <stdexcept>

namespace ModFunc {

namespace {

const QString Where = QStringLiteral("update batch");
const QString DateMarker = QStringLiteral("{date}");

bool allowedBy(const QString &programFolder)
{
    const QSettings setting(QDir(programFolder).filePath(QLatin1String(UpdateSettingName)), QSettings::IniFormat);
    const QString value = setting.value(QStringLiteral("update/run_batch")).toString().trimmed();
    // Text that cannot be read as a Boolean counts as a no.
    return rt::ToBoolean(value).value_or(false);
}

void writeBatch(const QString &path, const QStringList &lines)
{
    // Truncated, never appended to: lines of an earlier update must not run again.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(("cannot write " + QDir::toNativeSeparators(path) + ": " + file.errorString()).toStdString());
    // The file is not opened in text mode, so the Windows line ends are written out here.
    for (const QString &line : lines)
        file.write(line.toLocal8Bit() + "\r\n");
    // Writes are buffered, so a full disk may show only now; the close in the destructor would not
    // report it.
    if (!file.flush())
        throw std::runtime_error(("cannot write " + QDir::toNativeSeparators(path) + ": " + file.errorString()).toStdString());
}

} // namespace

ProgramUpdateSurroundings programSurroundings()
{
    ProgramUpdateSurroundings s;
    s.programFolder = QCoreApplication::applicationDirPath();
#ifdef Q_OS_WIN
    s.batchFilesRun = true;
    // In a minimized window of its own, so the batch's console does not cover the desktop. The
    // empty title keeps "start" from taking the quoted path for one.
    s.start = [](const QString &batchFile) {
        QProcess process;
        process.setProgram(QStringLiteral("cmd.exe"));
        // Native arguments reach cmd.exe exactly as quoted here, whereas QProcess would quote an
        // ordinary argument list in its own way.
        process.setNativeArguments(QStringLiteral("/c start \"\" /min \"%1\"").arg(QDir::toNativeSeparators(batchFile)));
        process.setWorkingDirectory(QFileInfo(batchFile).absolutePath());
        // Tells whether cmd.exe started, not whether the batch succeeded.
        return process.startDetached();
    };
#else
    s.start = [](const QString &) { return false; };
#endif
    return s;
}

QStringList UpdateBatchLines(db::Connection &db, const QDate &serverDate)
{
    const db::Recordset rs = db.query("SELECT lineNumber, lineCode FROM radiology.tblBatchLineCodes ORDER BY lineNumber ASC");
    const QString dated = QLatin1Char('_') + rt::ShortDate(serverDate).replace(QLatin1Char('/'), QLatin1Char('.'))
                          + QStringLiteral(".exe /c /i /q /h /r /k /y");
    QStringList lines;
    for (int row = 0; row < rs.count(); ++row) {
        const QString line = rs.text(row, "lineCode");
        // The marker counts only at the end of a line. If the short date reads 3/14/2024,
        // "app{date}" becomes "app_3.14.2024.exe" plus the switches, followed by a separate line
        // "F".
        if (line.endsWith(DateMarker)) {
            lines << line.chopped(DateMarker.size()) + dated << QStringLiteral("F");
        } else {
            lines << line;
        }
    }
    return lines;
}

void RunProgramUpdate(db::Connection &db, const ProgramUpdateSurroundings &surroundings)
{
    errors::ignoringFailure(Where, [&] {
        // A null flag becomes empty text and, like anything but "1", means no update.
        const db::Recordset flag = db.query("SELECT COALESCE(isRISUpdateAvail, '') AS isRISUpdateAvail FROM patient_data.tbHospitalInfo");
        if (flag.empty() || flag.text(0, "isRISUpdateAvail") != QLatin1String("1"))
            return;
        const QString batch = QDir(surroundings.programFolder).filePath(QLatin1String(UpdateBatchName));
        // Dated by the server's clock, and written before the checks below, so the file exists
        // even when it is not started.
        writeBatch(batch, UpdateBatchLines(db, db.serverNow().date()));

        QString notStarted;
        if (!surroundings.batchFilesRun)
            notStarted = QStringLiteral("batch files do not run on this system");
        else if (!allowedBy(surroundings.programFolder))
            notStarted = QStringLiteral("%1 beside the program does not allow it").arg(QLatin1String(UpdateSettingName));
        if (!notStarted.isEmpty()) {
            errors::log(Where, QStringLiteral("%1 was written and not started: %2.").arg(QDir::toNativeSeparators(batch), notStarted));
            return;
        }
        // An empty start function is treated like a failed start instead of being called.
        if (!surroundings.start || !surroundings.start(batch))
            throw std::runtime_error(("could not start " + QDir::toNativeSeparators(batch)).toStdString());
    });
}

} // namespace ModFunc
