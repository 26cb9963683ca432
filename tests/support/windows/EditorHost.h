#pragma once
#include "results/editor/ResultEditor.h"

#include <QMainWindow>

// A window standing for one of the two windows that hold the result editor: its caption, its
// menu bar with the editor's "&File" menu (result window), and what it does on a click in the
// editor (the result window closes its floating panels: counted here).
class EditorHost : public QMainWindow
{
public:
    // The result window's form (caption "Result Entry " and a name) or the template window's.
    static std::unique_ptr<EditorHost> resultWindow(const QString &caption = QStringLiteral("Result Entry DELA CRUZ, JUAN"));
    static std::unique_ptr<EditorHost> templateWindow();

    ResultEditor &editor() { return *m_editor; }
    int panelsClosed = 0;

private:
    explicit EditorHost(const EditorVariant &variant);
    ResultEditor *m_editor = nullptr;
};
