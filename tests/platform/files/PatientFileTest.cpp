// Every writer of a file that may hold patients' data leaves it its owner's alone, whatever the
// umask and whatever mode a file it replaces had: the report's PDF, workbook and print to a
// file, the rich-text box's Save As, and the writer every other one uses.

#include "platform/files/PatientFile.h"
#include "platform/report/Document.h"
#include "platform/report/ExcelExport.h"
#include "platform/report/PdfOutput.h"
#include "platform/report/PrintOutput.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/RichTextBox.h"
#include "support/OwnerOnly.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

report::Document smallReport()
{
    report::Document doc;
    doc.name = doc.title = QStringLiteral("Patients.rpt");
    doc.pages.resize(1);
    report::ExportRow row;
    row.cells.push_back({0, 0, QStringLiteral("DELA CRUZ, JUAN"), QString(), false});
    doc.rows.push_back(row);
    return doc;
}

struct Writer
{
    const char *name;
    std::function<void(const QString &path)> write;
};

const std::vector<Writer> &writers()
{
    static const std::vector<Writer> all{
        {"PatientFile", [](const QString &path) {
             files::PatientFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << file.errorString().toStdString();
             file.write("DELA CRUZ, JUAN");
             ASSERT_TRUE(file.commit());
         }},
        {"report PDF", [](const QString &path) { report::writePdf(smallReport(), path); }},
        {"report workbook", [](const QString &path) { report::writeExcel(smallReport(), path); }},
        {"report printed to a file", [](const QString &path) {
             QPrinter printer(QPrinter::HighResolution);
             printer.setOutputFormat(QPrinter::PdfFormat);
             printer.setOutputFileName(path);
             report::print(smallReport(), printer, 1);
         }},
        {"rich text Save As (RTF)", [](const QString &path) {
             RichTextBox box;
             box.setTextRTF(QStringLiteral("{\\rtf1\\pard DELA CRUZ, JUAN\\par}"));
             box.SaveFile(path, RichTextBox::RtfFile);
         }},
        {"rich text Save As (text)", [](const QString &path) {
             RichTextBox box;
             box.setTextRTF(QStringLiteral("{\\rtf1\\pard DELA CRUZ, JUAN\\par}"));
             box.SaveFile(path, RichTextBox::TextFile);
         }},
    };
    return all;
}

} // namespace

// A new file and one written over a file everyone could read, under an open umask and the usual
// one: rw------- each time, with what was written in it.
TEST(PatientFile, EveryWriterLeavesTheFileItsOwnersAloneWhateverTheUmask)
{
    for (const mode_t mask : {mode_t(0), mode_t(022)}) {
        const Umask umask(mask);
        for (const Writer &w : writers()) {
            SCOPED_TRACE(std::string(w.name) + ", umask " + std::to_string(mask));
            QTemporaryDir dir;
            const QString fresh = dir.filePath(QStringLiteral("fresh.out"));
            ASSERT_NO_FATAL_FAILURE(w.write(fresh));
            EXPECT_EQ(modeOf(fresh), mode_t(0600));
            EXPECT_GT(QFileInfo(fresh).size(), 0);

            const QString old = dir.filePath(QStringLiteral("old.out"));
            {
                QFile f(old);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write("an older file, open to everyone");
            }
            ASSERT_TRUE(QFile::setPermissions(old, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther
                                                       | QFile::WriteOther));
            ASSERT_NO_FATAL_FAILURE(w.write(old));
            EXPECT_EQ(modeOf(old), mode_t(0600));
            QFile reread(old);
            ASSERT_TRUE(reread.open(QIODevice::ReadOnly));
            EXPECT_FALSE(reread.readAll().contains("an older file"));
            // Nothing but the two files is left in the folder.
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString(), "fresh.out old.out");
        }
    }
}

// The folders made for patient files, and the ones of the chain that were there with wider
// rights, are their owner's alone; the base folder is left as it was.
TEST(PatientFile, TheFoldersMadeForPatientFilesAreTheirOwnersAlone)
{
    const Umask umask(0);
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                                      | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Kept results")));
    ASSERT_EQ(modeOf(dir.filePath(QStringLiteral("Kept results"))), mode_t(0777));
    QString made;
    ASSERT_TRUE(files::makeOwnerFolder(dir.path(), QStringLiteral("Kept results/1001"), &made));
    EXPECT_EQ(made, dir.filePath(QStringLiteral("Kept results/1001")));
    EXPECT_EQ(modeOf(dir.filePath(QStringLiteral("Kept results"))), mode_t(0700));
    EXPECT_EQ(modeOf(made), mode_t(0700));
    EXPECT_EQ(modeOf(dir.path()), mode_t(0755));

    // A folder that cannot be made (a file stands in its place) says so.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(files::makeOwnerFolder(dir.path(), QStringLiteral("file/sub")));
}

// The user's settings store is his alone too: its folder and its files, from the first write on.
TEST(PatientFile, TheUsersSettingsStoreIsHisAlone)
{
    const Umask umask(0);
    QTemporaryDir dir;
    const QString previous = settings::directory();
    settings::setDirectory(dir.filePath(QStringLiteral("user-settings")));
    settings::SaveSetting(QStringLiteral("RURUVORIRUZERAD"), QStringLiteral("FRMRESULTENTRY"), QStringLiteral("AUTOCLOSEPACS"),
                          QStringLiteral("1"));
    settings::SaveSettings(QStringLiteral("OTHER"), QStringLiteral("SECTION"), {{QStringLiteral("KEY"), QStringLiteral("v")}});
    EXPECT_EQ(openToOthers(dir.path()).join(' ').toStdString(), "");
    EXPECT_EQ(settings::GetSetting(QStringLiteral("RURUVORIRUZERAD"), QStringLiteral("FRMRESULTENTRY"),
                                   QStringLiteral("AUTOCLOSEPACS")),
              QStringLiteral("1"));
    EXPECT_EQ(settings::GetSetting(QStringLiteral("OTHER"), QStringLiteral("SECTION"), QStringLiteral("KEY")), QStringLiteral("v"));
    settings::setDirectory(previous);
}
