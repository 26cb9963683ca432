/*
 * Gives a test a temporary program folder of report templates. The constructor points the
 * launcher's program path at it and keeps the earlier path; the destructor body restores that path
 * before the members go, and the folder's files with them.
 */
#pragma once
#include "reports/ReportLauncher.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A program folder of the test's own, its templates written by the test.
class TemplateFolder
{
public:
    TemplateFolder()
    {
        // Both levels are made at once, since opening a file for writing does not create its
        // directories.
        QDir(folder.path()).mkpath(QStringLiteral("reports/customised"));
        previous = ModFunc::setAppPath(folder.path());
    }
    ~TemplateFolder() { ModFunc::setAppPath(previous); }

    void write(const QString &relative, const QString &xml)
    {
        QFile file(folder.filePath(QStringLiteral("reports/") + relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(xml.toUtf8());
    }

    // A slip printing its parameters in order, one line each.
    void writeSlip(const QString &relative, const QStringList &parameters, const QString &kinds = {})
    {
        QString fields, lines;
        for (qsizetype i = 0; i < parameters.size(); ++i) {
            const QString kind = i == 0 && !kinds.isEmpty() ? QStringLiteral(" kind=\"%1\"").arg(kinds) : QString();
            fields += QStringLiteral("<parameter name=\"%1\"%2/>").arg(parameters[i], kind);
            // Lines stand 5 mm apart: the third parameter (i = 2) is printed at y = 10 mm.
            lines += QStringLiteral("<text y=\"%1mm\" height=\"5mm\">%2={?%2}</text>").arg(i * 5).arg(parameters[i]);
        }
        write(relative, QStringLiteral("<report page=\"A4\"><parameters>%1</parameters><title>%2</title></report>")
                            .arg(fields, lines));
    }

    QTemporaryDir folder;
    QString previous;
};
