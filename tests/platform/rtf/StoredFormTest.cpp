/*
 * Checks the stored form of RTF, in which apostrophes are held as backticks. Typed text goes
 * through rtf::write and rtf::toStored, and either returns through rtf::fromStored and rtf::read
 * or is compared character by character with what was written.
 */
#include "platform/rtf/StoredForm.h"
#include "platform/rtf/PlainText.h"
#include "platform/rtf/Reader.h"
#include "platform/rtf/Writer.h"

#include <QTextDocument>
#include <gtest/gtest.h>

TEST(RtfStoredForm, TypedTextComesBackFromTheStoredRichAndPlainText)
{
    struct Case { QString typed; };
    const Case cases[] = {
        {QStringLiteral("don't")},
        {QStringLiteral(u"½")},
        {QStringLiteral(u"the patient's ½ cm nodule, 'stable'")},
        {QStringLiteral("a `quoted` code")},  // a typed backtick is written as \u96 and survives the rich text
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        QTextDocument typed;
        typed.setPlainText(c.typed);

        const QString stored = rtf::toStored(rtf::write(typed));
        EXPECT_FALSE(stored.contains('\''));
        QTextDocument loaded;
        rtf::read(rtf::fromStored(stored), loaded);
        EXPECT_EQ(loaded.toPlainText(), c.typed);
    }
    // Pins the mapping itself, since a round trip alone would accept any pair of functions that
    // undo each other.
    EXPECT_EQ(rtf::toStored(QStringLiteral("don't")), QStringLiteral("don`t"));
    EXPECT_EQ(rtf::fromStored(QStringLiteral("don`t")), QStringLiteral("don't"));
}

TEST(RtfStoredForm, OnlyTheTextsApostrophesBecomeBackticks)
{
    QTextDocument typed;
    typed.setPlainText(QStringLiteral(u"It's the patient's ½ \\ {x}"));
    const QString written = rtf::write(typed);
    const QString stored = rtf::toStored(written);

    // "It's" and "patient's" give one each. The ½ must add none, which a \'bd escape would.
    EXPECT_EQ(stored.count('`'), 2);
    EXPECT_EQ(written.count('\''), 2);
    // Each backtick stands where the written text had an apostrophe; nothing else moved.
    for (qsizetype i = 0; i < stored.size(); ++i)
        EXPECT_EQ(stored.at(i) == '`', written.at(i) == '\'') << i;
    EXPECT_EQ(stored.size(), written.size());
}
