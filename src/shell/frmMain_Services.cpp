// What the start-up asks of the setup record: the department's row, the colour scheme and the
// background picture.
#include "shell/frmMain.h"

#include "core/State.h"
#include "platform/db/Connection.h"
#include "platform/errors/DiagnosticLog.h"
#include "platform/errors/ErrorReport.h"
#include "platform/files/PatientFile.h"
#include "platform/ui/MessageBox.h"
#include "reports/ReportLauncher.h"
#include "security/ColorScheme.h"
#include "security/DepartmentSetup.h"
#include "security/frmSetup.h"
#include "shell/MainPanels.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <stdexcept>

// The department setup record of the current department, every setting of it, as a department
// switch loads it. A department without a setup row sends a user who may change the settings to
// the settings window and ends the program for anyone else; a row the loader cannot read fails
// the start-up.
void frmMain::LoadStartupSetup()
{
    core::State &s = core::state();
    const db::Recordset rows = security::readDepartmentSetup(s.department.CurrentRevenueID);
    if (rows.count() == 1) {
        security::SetupRow row(rows, security::Unreadable::Fails);
        row.load(s.setup);
        row.logUnreadable(s.department.CurrentRevenueID);
    } else if (rows.empty()) {
        ui::msgBox(QStringLiteral("Please contact IT department.\nSettings for Revenue Code {%1} has not yet been set.")
                       .arg(s.department.CurrentRevenueID),
                   ui::Ok | ui::Information);
        if (!s.session.CurrentUser.CheckUserSettings()) {
            ui::msgBox(QStringLiteral("System Settings Access Denied."), ui::Ok | ui::Critical,
                       QString::fromLatin1(errors::ErrorTitle));
            Unload();
            return;
        }
        // The fields stay as the settings window leaves them; the row is not read again.
        ui::showModal(ui::form<frmSetup>());
    }

    // The settings window may have switched the department: the options are the current one's.
    const db::Recordset options =
        core::db().query("SELECT COALESCE(DischargeNotice, '0') AS DischargeNotice, "
                         "COALESCE(EnableRadioPF, '0') AS EnableRadioPF FROM radiology.tbRadioOptions "
                         "WHERE RevenueID = :revenue",
                         {{":revenue", s.department.CurrentRevenueID}});
    // A department without an options row has no radiologists' fees: the last department's
    // switch does not stay.
    s.setup.OptionEnableRadioPF =
        !options.empty() && security::SetupRow(options, security::Unreadable::Fails).flag("EnableRadioPF");
    s.hospital.ComputeDiscountEnabled = false;
}

// The window, its bands and their labels take the user's colours. The bands are filled only: the
// main window's shapes keep their design border.
void frmMain::ApplyColorScheme()
{
    const std::optional<security::ColorScheme> scheme = security::ColorScheme::load(core::state().setup);
    if (!scheme)
        return;
    const MainPanels &p = *Panels;
    scheme->applyBack({this, p.Frame1, p.pctMaintenance, p.pctRequest});
    for (QWidget *band : std::initializer_list<QWidget *>{p.shpMid, p.shapeRight, p.Shape1, p.Shape5, p.Shape3, p.Frame2,
                                                         p.pctOtherOptions, p.pctBuildFile, p.lblUser, p.lblCaption,
                                                         p.lblDate, p.lblServer, p.lblOthers})
        security::ColorScheme::paintBackground(band, scheme->band);
    scheme->applyOther({p.lblUser, p.lblCaption, p.lblDate, p.lblServer, p.lblOthers});
    for (QLabel *label : p.Label1)
        security::ColorScheme::paintText(label, scheme->other);
    // The film buttons' frame is captioned "Films" as the panel captions of Label1 are.
    scheme->applyOther({p.Frame3});
}

namespace {

// The stored picture is written where the user may write: beside the diagnostic log, in the
// user's data directory. The program's folder is often not writable by the user. What the
// program keeps in the user's folders is his alone.
QString writeStoredPicture(const QString &fileName, const QByteArray &bytes)
{
    const QString folder = errors::logFolder();
    if (folder.isEmpty())
        throw std::runtime_error(QStringLiteral("The folder of %1 could not be made the user's alone.")
                                     .arg(errors::logPath())
                                     .toStdString());
    const QString path = QDir(folder).filePath(fileName);
    files::PatientFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(QStringLiteral("The picture could not be written to %1: %2")
                                     .arg(path, file.errorString())
                                     .toStdString());
    return path;
}

} // namespace

namespace {

// A background picture: the file beside the program when it is there, else the stored picture
// written into the user's data directory under `writtenName`; no path when neither is there.
struct BackgroundPicture
{
    QString path;
    bool fromStore = false;
};

BackgroundPicture backgroundPicture(const QString &programFile, const QString &writtenName)
{
    const QString beside = QDir(ModFunc::AppPath()).filePath(programFile);
    if (QFileInfo::exists(beside))
        return {beside, false};
    const db::Recordset rows = core::db().call("radiology.Radiology_SaveBGImage", {QStringLiteral("1")});
    if (rows.empty() || rows.isNull(0, QStringLiteral("BGImage")))
        return {};
    return {writeStoredPicture(writtenName, rows.value(0, QStringLiteral("BGImage")).toByteArray()), true};
}

QPixmap readPicture(const QString &path)
{
    const QPixmap picture(path);
    if (picture.isNull())
        throw std::runtime_error(QStringLiteral("%1 is not a picture.").arg(path).toStdString());
    return picture;
}

} // namespace

// The background picture. A site may keep its own picture beside the program; otherwise the one
// stored from the settings window is shown. A picture that cannot be fetched, written or shown
// leaves the window without one: a bad row must not stop the program, so the failure goes to the
// diagnostic log and the start-up goes on.
void frmMain::GetPhoto()
{
    const QString fileName = QStringLiteral("MainMenu%1.jpg").arg(core::state().hospital.SiteCode);
    errors::ignoringFailure(QStringLiteral("The main window's background picture"), [&] {
        const BackgroundPicture found = backgroundPicture(fileName, fileName);
        if (!found.path.isEmpty())
            Panels->imgPhoto->setPixmap(readPicture(found.path));
    });
}

void frmMain::LoadBackgroundImage()
{
    const QString fileName = QStringLiteral("BGImage%1.jpg").arg(core::state().hospital.SiteCode);
    errors::ignoringFailure(QStringLiteral("The main window's background picture"), [&] {
        const BackgroundPicture found = backgroundPicture(QStringLiteral("Pictures/") + fileName, fileName);
        if (found.path.isEmpty())
            return;
        Panels->imgPhoto->setPixmap(readPicture(found.path));
        if (found.fromStore) {
            Panels->Picture2->hide();
            Panels->Picture2->move(width() / 2, height() / 2);
        }
    });
}
