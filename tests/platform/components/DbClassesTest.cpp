/*
 * Writes small report templates into a temporary program folder, opens them through the component
 * and reads the title and first line of the viewer that appears. The fixture points the component
 * at that folder and at the test database before a test body runs. One test covers the choice of
 * template and the filling of its parameters, the other the errors that must come before a window
 * opens.
 */
#include "platform/components/Classes.h"

#include "platform/components/Components.h"
#include "support/ReportText.h"
#include "support/TestDatabase.h"
#include "support/TestFrame.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The component's own program folder, with reports/ and reports/customised/.
class DbClasses : public DbTest
{
protected:
    DbClasses()
    {
        components::currentConnection() = components::ConnectionSource(&db());
        // Creates both folder levels in one call; write() needs them, since QFile does not create
        // missing folders.
        QDir(folder.path()).mkpath(QStringLiteral("reports/customised"));
        classes.EXEPath = folder.path();
    }

    void write(const QString &relative, const QString &text)
    {
        QFile file(folder.filePath(QStringLiteral("reports/") + relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The given text comes first in the title, so the first line of the document tells which
        // copy was opened.
        file.write(QStringLiteral("<report page=\"A6\"><parameters><parameter name=\"From\" kind=\"date\"/>"
                                  "<parameter name=\"Count\" kind=\"number\"/></parameters><title><text>%1 "
                                  "{#title} {?From:mmmm d, yyyy} {?Count}</text></title></report>")
                       .arg(text)
                       .toUtf8());
    }

    QTemporaryDir folder;
    TAVEMOClasses::Classes classes;
};

TEST_F(DbClasses, OpensTheCustomisedCopyFirstFillsItInOrderAndShowsIt)
{
    write("PetCt.rpt", "plain");
    write("customised/PetCt.rpt", "customised");
    QStringList shown;
    frame().windows.onShow<TAVEMOClasses::ReportViewer>([&](TAVEMOClasses::ReportViewer &viewer) {
        shown << viewer.windowTitle();
        ASSERT_TRUE(viewer.document());
        shown << reporttext::documentLines(*viewer.document()).first();
        viewer.accept();
    });
    // Named as the program names templates, with the extension in any case.
    QString path = folder.path() + "\\Reports\\PetCt.RPT";
    // Values go to the parameters by position: 02/01/2024 is read month first and printed by mmmm
    // d, yyyy as February 1, 2024, and 3 fills Count.
    classes.OpenMainReport(path, "PET-CT Report", {"02/01/2024", 3});
    EXPECT_EQ(shown, QStringList({"PET-CT Report", "customised PET-CT Report February 1, 2024 3"}));
}

TEST_F(DbClasses, AMissingTemplateOrAValueItCannotTakeIsAnErrorOfTheComponent)
{
    write("PetCt.rpt", "plain");
    QString missing = folder.path() + "\\Reports\\Other.rpt";
    EXPECT_THROW(classes.OpenMainReport(missing, "T", {}), components::Error);
    QString present = folder.path() + "\\Reports\\PetCt.rpt";
    // The text lands on From, the first parameter, which is declared as a date.
    EXPECT_THROW(classes.OpenMainReport(present, "T", {"not a date"}), components::Error);
    EXPECT_TRUE(frame().windows.shown().isEmpty());
}

} // namespace
