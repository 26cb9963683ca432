/*
 * Compares a text with a stored file as a non-fatal expectation, so the calling test goes on after
 * a difference.
 */
#include "support/ReferenceText.h"

#include <QFile>
#include <gtest/gtest.h>

void compareWithReference(const QString &folder, const QString &name, const QString &text)
{
    const QString path = QStringLiteral(TEST_SOURCE_DIR "/") + folder + QLatin1Char('/') + name + QStringLiteral(".txt");
    QFile reference(path);
    // Opened without the Text flag, so line endings are compared as they are stored.
    if (!reference.open(QIODevice::ReadOnly)) {
        QFile actual(QStringLiteral(TEST_BINARY_DIR "/") + name + QStringLiteral(".actual.txt"));
        if (actual.open(QIODevice::WriteOnly))
            actual.write(text.toUtf8());
        ADD_FAILURE() << "no reference " << path.toStdString() << "; the text is in " << actual.fileName().toStdString();
        // ADD_FAILURE doesn't leave the function, so this return keeps the unopened file from
        // being read.
        return;
    }
    EXPECT_EQ(text.toStdString(), QString::fromUtf8(reference.readAll()).toStdString()) << name.toStdString();
}
