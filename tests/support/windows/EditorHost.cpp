/*
 * Builds main windows around a ResultEditor, one factory per variant, each handing ownership to
 * its caller.
 */
#include "support/windows/EditorHost.h"

#include <QMenuBar>

EditorHost::EditorHost(const EditorVariant &variant)
{
    m_editor = new ResultEditor(variant, this);
    setCentralWidget(m_editor);
    if (m_editor->mnuFile)
        menuBar()->addMenu(m_editor->mnuFile);
    resize(700, 500);
}

std::unique_ptr<EditorHost> EditorHost::resultWindow(const QString &caption)
{
    std::unique_ptr<EditorHost> host(new EditorHost(EditorVariant::resultWindow()));
    host->setWindowTitle(caption);
    EditorHost *h = host.get();
    // The lambda holds the raw pointer because the unique_ptr is moved to the caller; with h as
    // context, the connection ends with the window.
    QObject::connect(&h->editor(), &ResultEditor::Click, h, [h] { ++h->panelsClosed; });
    return host;
}

std::unique_ptr<EditorHost> EditorHost::templateWindow()
{
    std::unique_ptr<EditorHost> host(new EditorHost(EditorVariant::templateWindow()));
    host->setWindowTitle(QStringLiteral("Coded Interpretation"));
    return host;
}
