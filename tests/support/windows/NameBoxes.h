#pragma once
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace nameboxes {

// The boxes of the window that show a name the program read from the database (holding
// `name`, typed with its apostrophe): found from what the window shows, never from a list.
inline QList<QLineEdit *> showing(QWidget &window, const QString &name)
{
    QList<QLineEdit *> found;
    for (QLineEdit *box : window.findChildren<QLineEdit *>())
        if (box->text().contains(name))
            found << box;
    return found;
}

// Each name box keeps an apostrophe the clerk types at its end (a read-only box as it is when it
// takes typing), and each clinical text takes the backtick its stored form carries.
inline void expectTypedAsShown(QWidget &window, const QString &name, const QList<QLineEdit *> &texts)
{
    const QList<QLineEdit *> names = showing(window, name);
    ASSERT_FALSE(names.isEmpty()) << name.toStdString();
    // The last built first: a surname typed over (built first) closes what follows it.
    for (auto it = names.crbegin(); it != names.crend(); ++it) {
        QLineEdit *box = *it;
        SCOPED_TRACE(box->text().toStdString());
        box->setReadOnly(false);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClicks(box, "'S");
        EXPECT_TRUE(box->text().endsWith(QLatin1String("'S"))) << box->text().toStdString();
    }
    for (QLineEdit *box : texts) {
        box->clear();
        box->setFocus();
        QTest::keyClicks(box, "PATIENT'S FALL");
        EXPECT_EQ(box->text(), "PATIENT`S FALL");
    }
}

} // namespace nameboxes
