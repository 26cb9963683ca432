/*
 * Exercises the settings functions, which address a text by application, section and key. Values
 * are saved, read back, overridden by a default when missing, and deleted singly or by section.
 * The texts live in ini files under the test frame's temporary folder, so the tests can reuse
 * names without meeting each other's values.
 */
#include "platform/settings/UserSettings.h"
#include "support/TestFrame.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using settings::DeleteSetting;
using settings::GetSetting;
using settings::SaveSetting;

TEST(UserSettings, TextComesBackAsItWasSaved)
{
    // Several of these have a meaning in an ini file or to QSettings, such as quotes, semicolons,
    // equals signs, backslashes and a leading @. Outer blanks must survive as well.
    const char *const texts[] = {
        "", "0", "-16777216", "a, b", " padded ", "@Variant(x)", "two\nlines", "say \"hi\"", "semi;colon",
        "#not a comment", "back\\slash", "Dr. Peña", "=",
    };
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        // The same key is overwritten each time. The default passed on reading shows up if a value
        // was lost, so the empty text must come back as empty and not as "default".
        SaveSetting(QStringLiteral("RURUVORIRUZERAD"), QStringLiteral("MAINFORM"), QStringLiteral("VALUE"),
                    QString::fromUtf8(text));
        EXPECT_EQ(GetSetting(QStringLiteral("RURUVORIRUZERAD"), QStringLiteral("MAINFORM"), QStringLiteral("VALUE"),
                             QStringLiteral("default")),
                  QString::fromUtf8(text));
    }
}

TEST(UserSettings, MissingKeyGivesTheDefaultAndNamesIgnoreCase)
{
    // Asked before anything is saved, so only the default can answer.
    EXPECT_EQ(GetSetting(QStringLiteral("TavemoColor"), QStringLiteral("FormColor"), QStringLiteral("BackColor"),
                         QStringLiteral("-2147483633")),
              QStringLiteral("-2147483633"));
    SaveSetting(QStringLiteral("TavemoColor"), QStringLiteral("FormColor"), QStringLiteral("BackColor"),
                QStringLiteral("16711680"));
    EXPECT_EQ(GetSetting(QStringLiteral("TAVEMOCOLOR"), QStringLiteral("formcolor"), QStringLiteral("BACKCOLOR")),
              QStringLiteral("16711680"));
    // Another application keeps its own keys.
    EXPECT_EQ(GetSetting(QStringLiteral("DAV"), QStringLiteral("FormColor"), QStringLiteral("BackColor")), QString());
}

TEST(UserSettings, DeleteRemovesOneKeyOrTheWholeSection)
{
    const QString app = QStringLiteral("DAV");
    SaveSetting(app, QStringLiteral("frmRequestMaster"), QStringLiteral("Width"), QStringLiteral("9000"));
    SaveSetting(app, QStringLiteral("frmRequestMaster"), QStringLiteral("Height"), QStringLiteral("6000"));
    SaveSetting(app, QStringLiteral("frmSearch"), QStringLiteral("Width"), QStringLiteral("5000"));

    // With a key, just that entry goes and Height stays; without one, the section goes, matched
    // regardless of case, and frmSearch is left alone.
    DeleteSetting(app, QStringLiteral("frmRequestMaster"), QStringLiteral("Width"));
    EXPECT_EQ(GetSetting(app, QStringLiteral("frmRequestMaster"), QStringLiteral("Width"), QStringLiteral("none")),
              QStringLiteral("none"));
    EXPECT_EQ(GetSetting(app, QStringLiteral("frmRequestMaster"), QStringLiteral("Height")), QStringLiteral("6000"));

    DeleteSetting(app, QStringLiteral("FRMREQUESTMASTER"));
    EXPECT_EQ(GetSetting(app, QStringLiteral("frmRequestMaster"), QStringLiteral("Height")), QString());
    EXPECT_EQ(GetSetting(app, QStringLiteral("frmSearch"), QStringLiteral("Width")), QStringLiteral("5000"));
}

TEST(UserSettings, EachTestHasAStoreOfItsOwn)
{
    SaveSetting(QStringLiteral("DAV"), QStringLiteral("frmSearch"), QStringLiteral("Top"), QStringLiteral("120"));
    EXPECT_TRUE(settings::directory().startsWith(frame().dir.path()));
    // The file takes the application's name in lower case, here DAV as dav.ini.
    EXPECT_TRUE(QFileInfo::exists(settings::directory() + QStringLiteral("/dav.ini")));
}
