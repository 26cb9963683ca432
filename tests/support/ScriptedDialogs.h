#pragma once
#include "platform/ui/CommonDialogs.h"

#include <deque>
#include <vector>

// The common dialogs for tests: each expected dialog is queued with its answer (nullopt: the
// user cancels); what every dialog was asked is recorded. A dialog nobody expected, a dialog of
// another kind than the next expected one, and an expected dialog that never came fail the test.
class ScriptedDialogs final : public ui::DialogService
{
public:
    void expectColor(std::optional<QColor> answer);
    void expectOpenFile(std::optional<QString> answer);
    // The colours the colour dialogs started from, in order.
    const std::vector<QColor> &colorsAsked() const { return m_colorsAsked; }
    const std::vector<ui::OpenFileRequest> &filesAsked() const { return m_filesAsked; }
    void verify();

    std::optional<QColor> chooseColor(QWidget *parent, const QColor &initial) override;
    std::optional<QString> chooseOpenFile(QWidget *parent, const ui::OpenFileRequest &request) override;

private:
    enum class Kind { Color, OpenFile };
    struct Expected
    {
        Kind kind;
        std::optional<QColor> color;
        std::optional<QString> path;
    };
    std::optional<Expected> next(Kind kind);

    std::deque<Expected> m_expected;
    std::vector<QColor> m_colorsAsked;
    std::vector<ui::OpenFileRequest> m_filesAsked;
};
