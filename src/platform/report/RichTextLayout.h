#pragma once
#include "platform/report/Document.h"

#include <vector>

namespace report {

// A rich text (a result's RTF) laid out at a width, as the runtime's own items: a text item per
// run of one format on a line, pictures, and the rules of its tables. Items are relative to the
// text's top-left corner, in points; every device then draws the same lines.
struct RichTextBlock
{
    std::vector<Item> items;
    qreal height = 0;
    QString plainText;           // for the spreadsheet
};

// `font` is the text's own wherever the RTF names no font or size. Text that is not RTF is laid
// out as plain text; nothing here fails on a damaged text.
RichTextBlock layoutRichText(const QString &rtf, qreal width, const FontSpec &font);

} // namespace report
