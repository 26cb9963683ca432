#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

const char *withArticle(bool color)
{
    return color ? "a colour dialog" : "an open-file dialog";
}

} // namespace

void ScriptedDialogs::expectColor(std::optional<QColor> answer)
{
    m_expected.push_back({Kind::Color, answer, std::nullopt});
}

void ScriptedDialogs::expectOpenFile(std::optional<QString> answer)
{
    m_expected.push_back({Kind::OpenFile, std::nullopt, answer});
}

void ScriptedDialogs::verify()
{
    for (const Expected &e : m_expected)
        ADD_FAILURE() << "Expected " << withArticle(e.kind == Kind::Color) << ", never shown";
    m_expected.clear();
}

std::optional<ScriptedDialogs::Expected> ScriptedDialogs::next(Kind kind)
{
    const char *what = withArticle(kind == Kind::Color);
    if (m_expected.empty()) {
        ADD_FAILURE() << "Unexpected dialog: " << what;
        return std::nullopt;
    }
    const Expected e = m_expected.front();
    m_expected.pop_front();
    if (e.kind != kind) {
        ADD_FAILURE() << "Expected " << withArticle(e.kind == Kind::Color) << ", got " << what;
        return std::nullopt;
    }
    return e;
}

std::optional<QColor> ScriptedDialogs::chooseColor(QWidget *, const QColor &initial)
{
    m_colorsAsked.push_back(initial);
    const std::optional<Expected> e = next(Kind::Color);
    return e ? e->color : std::nullopt;
}

std::optional<QString> ScriptedDialogs::chooseOpenFile(QWidget *, const ui::OpenFileRequest &request)
{
    m_filesAsked.push_back(request);
    const std::optional<Expected> e = next(Kind::OpenFile);
    return e ? e->path : std::nullopt;
}
