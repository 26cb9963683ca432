/*
 * Works out a row's caption and colours from its cells. The state code picks the caption first,
 * the image mark is then added to it, and the row colour is decided last because the image colour
 * is tested on the finished caption.
 */
#include "worklists/WorklistColours.h"
#include "worklists/WorklistSearch.h"

namespace worklist {

RowLook rowLook(const QStringList &cells, const RowColouring &colouring)
{
    RowLook look;
    const QString code = cells.value(Col::Status).trimmed();
    const QString flag = cells.value(Col::Caption);
    const bool withImages = flag == QLatin1String("True") || flag == QLatin1String("1");
    const QString released = cells.value(Col::IsReleased).trimmed();
    std::optional<StateLook> state = stateLook(code);
    // A released code without the mark "1" or "2" loses its look, so the caption and status colour
    // stay unset and the image colour cannot apply.
    if (code == QLatin1String("Re") && released != QLatin1String("1") && released != QLatin1String("2"))
        state.reset();
    QString caption;
    if (state) {
        caption = state->caption;
        look.statusColour = state->colour;
    } else if (code == QLatin1String("ONGOING")) {
        const QString holder = cells.value(Col::HeldBy).trimmed();
        caption = holder.isEmpty() ? code : code + QStringLiteral(": ") + holder;
    }
    if (!caption.isEmpty())
        look.caption = withImages && colouring.image ? caption + QStringLiteral(" + PACS") : caption;
    if (colouring.email && cells.value(Col::IsRequestEmail).trimmed() == QLatin1String("1"))
        look.rowColour = colouring.emailColour;
    if (colouring.image && look.caption && look.caption->endsWith(QLatin1String("+ PACS")))
        look.rowColour = colouring.imageColour;
    return look;
}

} // namespace worklist
