#pragma once
#include <QString>
#include <QStringList>

// Where the result window's editor and the template master window's editor differ. Everything
// else of the editor (toolbar, dialogs, texts, titles) is the same in both.
struct EditorVariant
{
    // The toolbar's "Image" embeds a picture; in the template window the button does nothing.
    bool imageOnToolbar = true;
    // The font command also stores the chosen font in the user's settings.
    bool storesFont = true;
    // Open and Save As as "&File" menu items with Ctrl+O and Ctrl+S; otherwise as the buttons
    // "Open File" and "Save File".
    bool fileMenu = true;
    // Lines per page when the user has no setting; revenue codes read as a second reading with
    // their own default.
    QString defaultLinesPerPage = QStringLiteral("34");
    QStringList secondReadingRevenueIDs = {QStringLiteral("RI"), QStringLiteral("P4")};
    QString secondReadingLinesPerPage = QStringLiteral("36");
    // The picture button cmdInsertImage, through the clipboard.
    bool clipboardPicture = true;
    // Double-clicks on "Page" and on the page number say whom to ask.
    bool pageLabelMessages = true;
    // "&Insert Table" on the bar (the result window's feature setting may still hide it).
    bool tableButtonShown = true;
    // The inch ruler along the top of the editor, whose marker follows the mouse.
    bool ruler = true;
    // The button cmdDictate: dictation at the caret.
    bool dictation = true;

    static EditorVariant resultWindow() { return {}; }
    static EditorVariant templateWindow()
    {
        return {.imageOnToolbar = false,
                .storesFont = false,
                .fileMenu = false,
                .defaultLinesPerPage = QStringLiteral("43"),
                .secondReadingRevenueIDs = {},
                .secondReadingLinesPerPage = {},
                .clipboardPicture = false,
                .pageLabelMessages = false,
                .tableButtonShown = false,
                .ruler = false,
                .dictation = false};
    }
};
