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
    void expectSaveFile(std::optional<QString> answer);
    void expectFont(std::optional<ui::FontChoice> answer);
    // The colours the colour dialogs started from, in order.
    const std::vector<QColor> &colorsAsked() const { return m_colorsAsked; }
    // What the open and the save dialogs were asked, in order, each kind apart.
    const std::vector<ui::FileRequest> &filesAsked() const { return m_filesAsked; }
    const std::vector<ui::FileRequest> &savesAsked() const { return m_savesAsked; }
    const std::vector<ui::FontRequest> &fontsAsked() const { return m_fontsAsked; }
    void verify();

    std::optional<QColor> chooseColor(QWidget *parent, const QColor &initial) override;
    std::optional<QString> chooseOpenFile(QWidget *parent, const ui::FileRequest &request) override;
    std::optional<QString> chooseSaveFile(QWidget *parent, const ui::FileRequest &request) override;
    std::optional<ui::FontChoice> chooseFont(QWidget *parent, const ui::FontRequest &request) override;

private:
    enum class Kind { Color, OpenFile, SaveFile, Font };
    struct Expected
    {
        Kind kind;
        std::optional<QColor> color;
        std::optional<QString> path;
        std::optional<ui::FontChoice> font;
    };
    std::optional<Expected> next(Kind kind);

    std::deque<Expected> m_expected;
    std::vector<QColor> m_colorsAsked;
    std::vector<ui::FileRequest> m_filesAsked;
    std::vector<ui::FileRequest> m_savesAsked;
    std::vector<ui::FontRequest> m_fontsAsked;
};
