/*
 * Walks the source tree's reports folder with its subfolders and sorts the paths found, since the
 * iterator promises no order.
 */
#include "support/ShippedTemplates.h"

#include <QDirIterator>

QStringList shippedTemplates()
{
    QStringList paths;
    QDirIterator found(QStringLiteral(TEST_SOURCE_DIR "/reports"), {QStringLiteral("*.rpt")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (found.hasNext())
        paths << found.next();
    paths.sort();
    return paths;
}
