#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// The worklist's colours, as the platform's colour values 0x00BBGGRR, and how a line is painted.
namespace worklist {

// The two blues the "New Request(s) Found" button alternates between while requests wait.
constexpr quint32 PendingBlueLight = 0x00FFC0C0;
constexpr quint32 PendingBlue = 0x00FF8080;
// The default of the e-mail and image row colours (light yellow).
constexpr quint32 DefaultRowColour = 12648447;

struct RowColouring
{
    bool email = false;          // regEnableEmailColorCoding
    bool image = false;          // regEnableWithImageColorCoding
    quint32 emailColour = DefaultRowColour;
    quint32 imageColour = DefaultRowColour;
};

// What a grid row shows after a search: the status cell's caption and colour, and the colour of
// the cells from the transaction date on. Nothing for what stays as it is.
struct RowLook
{
    std::optional<QString> caption;
    std::optional<quint32> statusColour;
    std::optional<quint32> rowColour;
};

// The look of one row from its cells. A line held by a user shows "ONGOING" and who holds it in
// its status cell;
// with image colouring a line with images is marked " + PACS" and painted in the image colour,
// which wins over the e-mail colour.
RowLook rowLook(const QStringList &cells, const RowColouring &colouring);

} // namespace worklist
