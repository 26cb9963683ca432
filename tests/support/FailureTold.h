#pragma once
#include <QString>

#include <functional>

// Runs `act`, which must meet one failure, and checks how it was told: one message, holding
// `told`, with no statement nor the driver's words in it, and one line in the diagnostic log,
// naming `window`; with `statementLogged`, that line carries the failing statement.
void expectFailureToldOnce(const std::function<void()> &act, const QString &told, const QString &window,
                           bool statementLogged);
