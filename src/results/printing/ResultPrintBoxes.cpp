#include "results/printing/ResultPrintBoxes.h"

#include "platform/rtf/Reader.h"

#include <QTextDocument>

namespace printing {

ResultPrintBoxes::ResultPrintBoxes()
{
    for (auto &box : m_boxes)
        box = std::make_unique<QTextDocument>();
}

ResultPrintBoxes::~ResultPrintBoxes() = default;

void ResultPrintBoxes::assign(Box box, const QString &rtf)
{
    const std::size_t at = std::size_t(box - First);
    // A fresh document, so nothing of the earlier block (its resources, its formats) survives.
    auto document = std::make_unique<QTextDocument>();
    if (!rtf.isEmpty())
        rtf::read(rtf, *document);
    m_boxes[at] = std::move(document);
    m_texts[at] = rtf;
}

const QTextDocument &ResultPrintBoxes::box(Box box) const
{
    return *m_boxes[std::size_t(box - First)];
}

} // namespace printing
