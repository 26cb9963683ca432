/*
 * Answers the program's common dialogs from a queue filled beforehand by the test. Each dialog
 * shown records its request, then takes the front entry, whose kind must match; the order of the
 * expectations is therefore the order in which the dialogs must come. Failures are reported
 * without stopping the test, and the program then sees a cancelled dialog.
 */
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

const char *withArticle(int kind)
{
    // In the order of ScriptedDialogs::Kind, whose value is the index; a new kind needs its name
    // at the same place. The parameter is an int because Kind is private to the class.
    static const char *const names[] = {"a colour dialog", "an open-file dialog", "a save dialog", "a font dialog"};
    return names[kind];
}

} // namespace

void ScriptedDialogs::expectColor(std::optional<QColor> answer)
{
    m_expected.push_back({Kind::Color, answer, std::nullopt, std::nullopt});
}

void ScriptedDialogs::expectOpenFile(std::optional<QString> answer)
{
    m_expected.push_back({Kind::OpenFile, std::nullopt, answer, std::nullopt});
}

void ScriptedDialogs::expectSaveFile(std::optional<QString> answer)
{
    // Shares the path member with the open-file dialog; only the kind tells the two apart.
    m_expected.push_back({Kind::SaveFile, std::nullopt, answer, std::nullopt});
}

void ScriptedDialogs::expectFont(std::optional<ui::FontChoice> answer)
{
    m_expected.push_back({Kind::Font, std::nullopt, std::nullopt, answer});
}

void ScriptedDialogs::verify()
{
    for (const Expected &e : m_expected)
        ADD_FAILURE() << "Expected " << withArticle(int(e.kind)) << ", never shown";
    // Clearing keeps a second call from reporting the same dialogs again.
    m_expected.clear();
}

std::optional<ScriptedDialogs::Expected> ScriptedDialogs::next(Kind kind)
{
    const char *what = withArticle(int(kind));
    if (m_expected.empty()) {
        ADD_FAILURE() << "Unexpected dialog: " << what;
        return std::nullopt;
    }
    const Expected e = m_expected.front();
    // The entry is used up even when the kind is wrong. With a colour and then a font dialog
    // expected, an open-file dialog fails against the colour, and a font dialog after it still
    // matches.
    m_expected.pop_front();
    if (e.kind != kind) {
        ADD_FAILURE() << "Expected " << withArticle(int(e.kind)) << ", got " << what;
        return std::nullopt;
    }
    return e;
}

std::optional<QColor> ScriptedDialogs::chooseColor(QWidget *, const QColor &initial)
{
    m_colorsAsked.push_back(initial);
    const std::optional<Expected> e = next(Kind::Color);
    // Empty both when the script says cancel and when the dialog was not the expected one.
    return e ? e->color : std::nullopt;
}

std::optional<QString> ScriptedDialogs::chooseOpenFile(QWidget *, const ui::FileRequest &request)
{
    m_filesAsked.push_back(request);
    const std::optional<Expected> e = next(Kind::OpenFile);
    return e ? e->path : std::nullopt;
}

std::optional<QString> ScriptedDialogs::chooseSaveFile(QWidget *, const ui::FileRequest &request)
{
    m_savesAsked.push_back(request);
    const std::optional<Expected> e = next(Kind::SaveFile);
    return e ? e->path : std::nullopt;
}

std::optional<ui::FontChoice> ScriptedDialogs::chooseFont(QWidget *, const ui::FontRequest &request)
{
    m_fontsAsked.push_back(request);
    const std::optional<Expected> e = next(Kind::Font);
    return e ? e->font : std::nullopt;
}
