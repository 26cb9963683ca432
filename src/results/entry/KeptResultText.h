#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

// The text of a result window its writer had not saved when the window was taken from him
// without his asking (the idle log-off set it aside): kept on the workstation for that writer
// and that request line, one file each, until he opens the line again and is offered it back.
namespace results::kept {

struct KeptText
{
    QString rtf;
    QDateTime keptAt;
};

// Stores the text for the writer and line, over an earlier one; false (and logged) when the
// file cannot be written.
bool keep(const QString &writer, const QString &revenueId, const QString &requestNum, const QString &rtf);
std::optional<KeptText> find(const QString &writer, const QString &revenueId, const QString &requestNum);
void forget(const QString &writer, const QString &revenueId, const QString &requestNum);

} // namespace results::kept
