#include "platform/rtf/Reader.h"

#include "platform/rtf/Formats.h"

#include <QAtomicInt>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

namespace {

// Limits that keep damaged or hostile text from costing more than a page of memory per byte.
constexpr int MaxDepth = 512;         // groups kept; deeper braces are only counted
constexpr int MaxCells = 63;          // cells in a row, as the rich-text box allows
constexpr int MaxTwips = 31680;       // 22 inches: any length, indent or picture side
constexpr int MaxUnicodeSkip = 8;
constexpr int MaxEmptyFramePixels = 2000;

enum class Destination {
    Text,
    Skip,
    FontTable,
    ColorTable,
    Picture,
    ListMarker,      // \pntext, \listtext: the bullet as text, for readers without lists
    ListDefinition,  // \pn: what kind of list the paragraph belongs to
};

struct CharState
{
    int font = -1;  // -1: the default font (\deff)
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int color = 0;  // 0: automatic
    int raise = 0;  // half-points, negative when lowered
    bool operator==(const CharState &) const = default;
};

struct ParaState
{
    Qt::Alignment alignment = Qt::AlignLeft;
    int left = 0;
    int right = 0;
    int first = 0;
    // Space before and after the paragraph, twips; line spacing in 240ths of a line when
    // lineMultiple, else twips (negative: exactly), 0 single.
    int before = 0;
    int after = 0;
    int lineSpacing = 0;
    bool lineMultiple = false;
    bool inTable = false;
    bool operator==(const ParaState &) const = default;
};

struct Group
{
    Destination destination = Destination::Text;
    CharState chars;
    ParaState para;
    int unicodeSkip = 1;
};

enum class ListKind { None, Bullet, Numbered };

struct Picture
{
    QByteArray bytes;
    QString header;  // the control words as read, for a picture written back unchanged
    enum class Kind { Unknown, Png, Jpeg, Dib, DeviceBitmap, Metafile } kind = Kind::Unknown;
    int width = 0, height = 0, goalWidth = 0, goalHeight = 0, scaleX = 100, scaleY = 100;
    int bitsPerPixel = 1, widthBytes = 0;
    int nibble = -1;
};

struct Run
{
    QString text;
    CharState chars;
    int picture = -1;  // index into the pictures, or -1 for text
};

struct Paragraph
{
    ParaState para;
    CharState mark;  // the format of the paragraph mark, which sets an empty line's height
    std::vector<Run> runs;
    ListKind list = ListKind::None;
    bool hasMarker = false;
    QString marker;
    bool empty() const { return runs.empty() && !hasMarker; }
};

struct RowDefinition
{
    bool centred = false;
    int left = 0;
    int gap = 0;
    std::vector<int> rightEdges;
};

struct Cell
{
    std::vector<Paragraph> paragraphs;
};

struct Row
{
    RowDefinition definition;
    std::vector<Cell> cells;
};

struct Table
{
    std::vector<Row> rows;
};

using Block = std::variant<Paragraph, Table>;

int clampTwips(int twips)
{
    return std::clamp(twips, -MaxTwips, MaxTwips);
}

// Code page 1252 above 0x7f: where it differs from Latin-1.
QChar fromCp1252(int byte)
{
    static const char16_t high[32] = {
        0x20ac, 0xfffd, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xfffd, 0x017d, 0xfffd, 0xfffd, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022,
        0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0xfffd, 0x017e, 0x0178};
    if (byte >= 0x80 && byte < 0xa0)
        return QChar(high[byte - 0x80]);
    return QChar(byte);
}

// A character of the text itself: no syntax character, no line end or other control character.
bool isPlainText(QChar c)
{
    const char16_t u = c.unicode();
    return u >= 0x20 && u != '{' && u != '}' && u != '\\';
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

bool isBulletMarker(const QString &marker)
{
    const QString m = marker.trimmed();
    static const QSet<char16_t> bullets = {0x2022, 0x00b7, 0xf0b7, 0x25cf, 0x25aa, 0x00a7,
                                           0xf0a7, 0xf0d8, 0xf076, 'o', '-', 0x2013};
    return m.size() == 1 && bullets.contains(m.at(0).unicode());
}

bool isNumberMarker(const QString &marker)
{
    const QString m = marker.trimmed();
    if (m.size() < 2 || (!m.endsWith('.') && !m.endsWith(')')))
        return false;
    return std::all_of(m.begin(), m.end() - 1, [](QChar c) { return c.isDigit(); });
}

// The destinations whose text is never part of the result, even without \*.
bool skippedDestination(std::string_view name)
{
    static const std::unordered_set<std::string_view> names = {
        "stylesheet", "info", "header", "headerl", "headerr", "headerf", "footer", "footerl",
        "footerr", "footerf", "footnote", "annotation", "objdata", "objclass", "objname",
        "nonshppict", "listtable", "listoverridetable", "revtbl", "rsidtbl", "generator",
        "xmlnstbl", "themedata", "colorschememapping", "datastore", "latentstyles", "pgdsctbl",
        "fldinst", "filetbl", "private", "bkmkstart", "bkmkend", "atnid", "atnauthor", "xe", "tc"};
    return names.count(name) > 0;
}

// Control words that stand for one character.
std::optional<char16_t> specialCharacter(std::string_view name)
{
    static const std::unordered_map<std::string_view, char16_t> characters = {
        {"line", QChar::LineSeparator}, {"tab", '\t'}, {"emdash", 0x2014}, {"endash", 0x2013},
        {"bullet", 0x2022}, {"lquote", 0x2018}, {"rquote", 0x2019}, {"ldblquote", 0x201c},
        {"rdblquote", 0x201d}, {"emspace", ' '}, {"enspace", ' '}, {"qmspace", ' '}};
    const auto found = characters.find(name);
    return found == characters.end() ? std::nullopt : std::optional<char16_t>(found->second);
}

class Parser
{
public:
    explicit Parser(const QString &text) : in(text) {}

    void parse();
    void build(QTextDocument &document) const;

private:
    // Tokens
    void controlWord();
    void controlSymbol(QChar symbol);
    void openGroup();
    void closeGroup();
    void character(QChar c);
    void skippedOrText(QChar c);
    void binary(int length);

    // Content
    void word(std::string_view name, bool hasParameter, int parameter);
    void appendText(QStringView text);
    void appendPicture(int index);
    void enterParagraph();
    void endParagraph();
    void endCell();
    void endRow();
    void endTable();
    void finishPicture();

    const QString &in;
    qsizetype at = 0;
    std::vector<Group> stack;
    Group group;
    int overflow = 0;
    int pendingSkip = 0;
    bool ignorableNext = false;

    QHash<int, QString> fonts;
    int defaultFont = 0;
    int fontIndex = 0;
    QString fontName;
    std::vector<QColor> colors;  // entry 0 is the automatic colour, as the table gives it
    int red = 0, green = 0, blue = 0;
    bool colorGiven = false;

    std::vector<Block> blocks;
    Paragraph current;
    ListKind listKind = ListKind::None;  // a paragraph property outside the group stack (\pn sits in its own group)
    std::optional<Table> table;
    bool rowOpen = false;
    Row row;
    Cell cell;
    RowDefinition definition;

    std::vector<Picture> pictures;
    Picture picture;
};

void Parser::parse()
{
    while (at < in.size()) {
        const QChar c = in.at(at++);
        switch (c.unicode()) {
        case '{':
            openGroup();
            break;
        case '}':
            closeGroup();
            break;
        case '\\':
            if (at >= in.size())
                break;
            if (in.at(at).isLetter() && in.at(at).unicode() < 128)
                controlWord();
            else
                controlSymbol(in.at(at++));
            break;
        case '\r':
        case '\n':
            break;
        default:
            if (pendingSkip == 0 && group.destination == Destination::Text && c.unicode() >= 0x20) {
                // A run of plain text is taken whole, not a character at a time.
                qsizetype end = at;
                while (end < in.size() && isPlainText(in.at(end)))
                    ++end;
                appendText(QStringView(in).mid(at - 1, end - at + 1));
                at = end;
            } else {
                character(c);
            }
        }
    }
    if (group.destination == Destination::Picture)
        finishPicture();
    // The last paragraph needs no \par: a box writes one before its closing brace, which
    // ends the document rather than adding an empty line.
    if (!current.empty() || rowOpen)
        endParagraph();
    if (rowOpen)
        endRow();
    endTable();
}

void Parser::openGroup()
{
    pendingSkip = 0;
    if (stack.size() >= MaxDepth) {
        ++overflow;
        return;
    }
    stack.push_back(group);
}

void Parser::closeGroup()
{
    pendingSkip = 0;
    ignorableNext = false;
    if (overflow > 0) {
        --overflow;
        return;
    }
    if (stack.empty())
        return;
    const Destination closed = group.destination;
    group = stack.back();
    stack.pop_back();
    if (closed == Destination::Picture && group.destination != Destination::Picture)
        finishPicture();
    if (closed == Destination::FontTable && group.destination != Destination::FontTable
        && !fontName.trimmed().isEmpty()) {
        fonts.insert(fontIndex, fontName.trimmed());
        fontName.clear();
    }
}

void Parser::controlWord()
{
    const qsizetype start = at;
    while (at < in.size() && at - start < 32 && in.at(at).isLetter() && in.at(at).unicode() < 128)
        ++at;
    // A control word is at most 32 ASCII letters: held as bytes, each comparison with the names
    // the reader knows is a few instructions, and a word is compared with dozens of them.
    char letters[32];
    for (qsizetype i = start; i < at; ++i)
        letters[i - start] = char(in.at(i).unicode());
    const std::string_view name(letters, size_t(at - start));
    bool negative = false;
    if (at + 1 < in.size() && in.at(at) == '-' && in.at(at + 1).isDigit()) {
        negative = true;
        ++at;
    }
    bool hasParameter = false;
    qint64 value = 0;
    while (at < in.size() && in.at(at).isDigit() && in.at(at).unicode() < 128) {
        hasParameter = true;
        // A longer number is damage: it stops growing, the digits are still consumed.
        if (value < 100'000'000)
            value = value * 10 + (in.at(at).unicode() - '0');
        ++at;
    }
    if (at < in.size() && in.at(at) == ' ')
        ++at;
    const int parameter = int(negative ? -value : value);

    if (ignorableNext) {
        ignorableNext = false;
        if (name == "pn" || name == "shppict") {
            // Understood: the list definition of a box, and the picture Word also gives as a
            // metafile in \nonshppict.
        } else {
            group.destination = Destination::Skip;
            return;
        }
    }
    if (name == "bin" && hasParameter) {
        binary(parameter);
        return;
    }
    if (group.destination == Destination::Skip)
        return;
    if (pendingSkip > 0 && name != "u") {
        // A control word ends the fallback of a \u: the fallback is text only.
        pendingSkip = 0;
    }
    word(name, hasParameter, parameter);
}

void Parser::binary(int length)
{
    const qsizetype n = std::clamp<qsizetype>(length, 0, in.size() - at);
    if (group.destination == Destination::Picture) {
        for (qsizetype i = 0; i < n; ++i)
            picture.bytes.append(char(in.at(at + i).unicode() & 0xff));
    }
    at += n;
}

void Parser::controlSymbol(QChar symbol)
{
    switch (symbol.unicode()) {
    case '*':
        ignorableNext = true;
        return;
    case '\'': {
        const int high = at < in.size() ? hexValue(in.at(at)) : -1;
        const int low = at + 1 < in.size() ? hexValue(in.at(at + 1)) : -1;
        if (high < 0 || low < 0) {
            // A broken escape: drop it and read on.
            at += high < 0 ? 0 : 1;
            return;
        }
        at += 2;
        skippedOrText(fromCp1252(high * 16 + low));
        return;
    }
    case '{':
    case '}':
    case '\\':
        skippedOrText(symbol);
        return;
    case '~':
        skippedOrText(QChar(0x00a0));
        return;
    case '-':
        skippedOrText(QChar(0x00ad));
        return;
    case '_':
        skippedOrText(QChar(0x2011));
        return;
    case '\r':
    case '\n':
        if (group.destination == Destination::Text)
            word("par", false, 0);
        return;
    default:
        return;
    }
}

void Parser::character(QChar c)
{
    if (c == '\t') {
        skippedOrText(c);
        return;
    }
    if (c.unicode() < 0x20)
        return;
    skippedOrText(c);
}

// A character read from the text: either the fallback of a \u, or content of the destination.
void Parser::skippedOrText(QChar c)
{
    if (pendingSkip > 0) {
        --pendingSkip;
        return;
    }
    switch (group.destination) {
    case Destination::Text:
        appendText(QStringView(&c, 1));
        break;
    case Destination::FontTable:
        if (c == ';') {
            fonts.insert(fontIndex, fontName.trimmed());
            fontName.clear();
        } else {
            fontName.append(c);
        }
        break;
    case Destination::ColorTable:
        if (c == ';') {
            colors.push_back(colorGiven ? QColor(red, green, blue) : QColor());
            red = green = blue = 0;
            colorGiven = false;
        }
        break;
    case Destination::Picture: {
        const int v = hexValue(c);
        if (v < 0)
            break;
        if (picture.nibble < 0) {
            picture.nibble = v;
        } else {
            picture.bytes.append(char(picture.nibble * 16 + v));
            picture.nibble = -1;
        }
        break;
    }
    case Destination::ListMarker:
        current.marker.append(c);
        break;
    case Destination::Skip:
    case Destination::ListDefinition:
        break;
    }
}

void Parser::word(std::string_view control, bool hasParameter, int parameter)
{
    const int p = hasParameter ? parameter : 0;
    CharState &ch = group.chars;
    ParaState &para = group.para;
    const Destination dest = group.destination;

    if (control == "u") {
        const QChar c(char16_t(p < 0 ? p + 65536 : p));
        if (dest == Destination::FontTable)
            fontName.append(c);  // no terminator: a font name may hold a written ';'
        else
            skippedOrText(c);
        pendingSkip = group.unicodeSkip;
        return;
    }
    if (control == "uc") {
        group.unicodeSkip = std::clamp(p, 0, MaxUnicodeSkip);
        return;
    }

    if (dest == Destination::Picture) {
        using Kind = Picture::Kind;
        if (control == "pngblip")
            picture.kind = Kind::Png;
        else if (control == "jpegblip")
            picture.kind = Kind::Jpeg;
        else if (control == "dibitmap")
            picture.kind = Kind::Dib;
        else if (control == "wbitmap")
            picture.kind = Kind::DeviceBitmap;
        else if (control == "wmetafile" || control == "emfblip" || control == "pmmetafile" || control == "macpict")
            picture.kind = Kind::Metafile;
        else if (control == "picw")
            picture.width = std::clamp(p, 0, 100000);
        else if (control == "pich")
            picture.height = std::clamp(p, 0, 100000);
        else if (control == "picwgoal")
            picture.goalWidth = std::clamp(p, 0, MaxTwips);
        else if (control == "pichgoal")
            picture.goalHeight = std::clamp(p, 0, MaxTwips);
        else if (control == "picscalex")
            picture.scaleX = std::clamp(p, 1, 1000);
        else if (control == "picscaley")
            picture.scaleY = std::clamp(p, 1, 1000);
        else if (control == "wbmbitspixel")
            picture.bitsPerPixel = p;
        else if (control == "wbmwidthbytes")
            picture.widthBytes = std::clamp(p, 0, 1 << 16);
        picture.header += '\\' + QString::fromLatin1(control.data(), qsizetype(control.size()))
                          + (hasParameter ? QString::number(parameter) : QString());
        return;
    }

    if (dest == Destination::FontTable) {
        if (control == "f")
            fontIndex = p;
        return;
    }
    if (dest == Destination::ColorTable) {
        if (control == "red" || control == "green" || control == "blue") {
            (control == "red" ? red : control == "green" ? green : blue) = std::clamp(p, 0, 255);
            colorGiven = true;
        }
        return;
    }
    if (dest == Destination::ListDefinition) {
        if (control == "pnlvlblt")
            listKind = ListKind::Bullet;
        else if ((control == "pnlvlbody" || control == "pndec") && listKind != ListKind::Bullet)
            listKind = ListKind::Numbered;
        return;
    }

    // Destinations
    if (control == "fonttbl") {
        group.destination = Destination::FontTable;
        return;
    }
    if (control == "colortbl") {
        group.destination = Destination::ColorTable;
        return;
    }
    if (control == "pict") {
        if (dest == Destination::Text) {
            group.destination = Destination::Picture;
            picture = Picture{};
        } else {
            group.destination = Destination::Skip;
        }
        return;
    }
    if (control == "pntext" || control == "listtext") {
        if (dest == Destination::Text) {
            group.destination = Destination::ListMarker;
            current.hasMarker = true;
            current.marker.clear();
        } else {
            group.destination = Destination::Skip;
        }
        return;
    }
    if (control == "pn") {
        group.destination = Destination::ListDefinition;
        return;
    }
    if (skippedDestination(control)) {
        group.destination = Destination::Skip;
        return;
    }
    if (dest == Destination::ListMarker)
        return;

    // Character formats
    if (control == "deff") {
        defaultFont = p;
    } else if (control == "plain") {
        ch = CharState{};
    } else if (control == "f") {
        ch.font = p;
    } else if (control == "fs") {
        ch.halfPoints = hasParameter ? std::clamp(p, 2, 3276) : 24;
    } else if (control == "b") {
        ch.bold = !hasParameter || p != 0;
    } else if (control == "i") {
        ch.italic = !hasParameter || p != 0;
    } else if (control == "strike" || control == "striked") {
        ch.strike = !hasParameter || p != 0;
    } else if (control == "ul" || control == "uld" || control == "uldb" || control == "uldash" || control == "ulw"
               || control == "ulwave" || control == "ulth") {
        ch.underline = !hasParameter || p != 0;
    } else if (control == "ulnone") {
        ch.underline = false;
    } else if (control == "cf") {
        ch.color = p;
    } else if (control == "up") {
        ch.raise = hasParameter ? std::clamp(p, 0, 3276) : 6;
    } else if (control == "dn") {
        ch.raise = -(hasParameter ? std::clamp(p, 0, 3276) : 6);
    } else if (control == "super") {
        ch.raise = 6;
    } else if (control == "sub") {
        ch.raise = -6;
    } else if (control == "nosupersub") {
        ch.raise = 0;
    }
    // Paragraph formats
    else if (control == "pard") {
        para = ParaState{};
        listKind = ListKind::None;
    } else if (control == "ql") {
        para.alignment = Qt::AlignLeft;
    } else if (control == "qc") {
        para.alignment = Qt::AlignHCenter;
    } else if (control == "qr") {
        para.alignment = Qt::AlignRight;
    } else if (control == "qj") {
        para.alignment = Qt::AlignJustify;
    } else if (control == "li") {
        para.left = clampTwips(p);
    } else if (control == "ri") {
        para.right = clampTwips(p);
    } else if (control == "fi") {
        para.first = clampTwips(p);
    } else if (control == "sb") {
        para.before = clampTwips(p);
    } else if (control == "sa") {
        para.after = clampTwips(p);
    } else if (control == "sl") {
        para.lineSpacing = std::clamp(p, -31680, 31680);
    } else if (control == "slmult") {
        para.lineMultiple = hasParameter && p != 0;
    } else if (control == "intbl") {
        para.inTable = true;
    }
    // Tables
    else if (control == "trowd") {
        definition = RowDefinition{};
    } else if (control == "trqc") {
        definition.centred = true;
    } else if (control == "trql" || control == "trqr") {
        definition.centred = false;
    } else if (control == "trleft") {
        definition.left = clampTwips(p);
    } else if (control == "trgaph") {
        definition.gap = std::clamp(p, 0, 1440);
    } else if (control == "cellx") {
        if (int(definition.rightEdges.size()) < MaxCells)
            definition.rightEdges.push_back(clampTwips(p));
    } else if (control == "cell" || control == "nestcell") {
        if (dest == Destination::Text)
            endCell();
    } else if (control == "row" || control == "nestrow") {
        if (dest == Destination::Text)
            endRow();
    }
    // Breaks and special characters
    else if (control == "par" || control == "page" || control == "sect") {
        if (dest == Destination::Text) {
            enterParagraph();
            endParagraph();
        }
    } else if (const std::optional<char16_t> special = specialCharacter(control)) {
        skippedOrText(QChar(*special));
    }
}

// Content arrives: a paragraph in a cell opens a row, one outside ends the table before it.
void Parser::enterParagraph()
{
    if (group.para.inTable)
        rowOpen = true;
    else if (!rowOpen && table)
        endTable();
}

void Parser::appendText(QStringView text)
{
    enterParagraph();
    std::vector<Run> &runs = current.runs;
    if (runs.empty() || runs.back().picture >= 0 || !(runs.back().chars == group.chars))
        runs.push_back(Run{QString(), group.chars, -1});
    runs.back().text.append(text);
}

void Parser::appendPicture(int index)
{
    enterParagraph();
    current.runs.push_back(Run{QString(), group.chars, index});
}

void Parser::endParagraph()
{
    current.para = group.para;
    current.mark = group.chars;
    if (current.hasMarker || listKind != ListKind::None) {
        if (listKind != ListKind::None)
            current.list = listKind;
        else if (isBulletMarker(current.marker))
            current.list = ListKind::Bullet;
        else if (isNumberMarker(current.marker))
            current.list = ListKind::Numbered;
        else if (!current.marker.isEmpty())
            // A marker we cannot name as a list kind stays visible as the text it is.
            current.runs.insert(current.runs.begin(), Run{current.marker, current.mark, -1});
    }
    Paragraph done = std::move(current);
    current = Paragraph{};
    if (rowOpen)
        cell.paragraphs.push_back(std::move(done));
    else
        blocks.emplace_back(std::move(done));
}

void Parser::endCell()
{
    rowOpen = true;
    endParagraph();
    if (int(row.cells.size()) < MaxCells) {
        row.cells.push_back(std::move(cell));
    } else {
        // Beyond the last cell a row can hold, the text joins the last cell rather than vanish.
        auto &last = row.cells.back().paragraphs;
        std::move(cell.paragraphs.begin(), cell.paragraphs.end(), std::back_inserter(last));
    }
    cell = Cell{};
}

void Parser::endRow()
{
    // Text after the last \cell of a row is a cell of its own.
    if (!current.empty()) {
        endCell();
    } else if (!cell.paragraphs.empty()) {
        row.cells.push_back(std::move(cell));
    }
    current = Paragraph{};
    cell = Cell{};
    rowOpen = false;
    if (row.cells.empty())
        return;
    row.definition = definition;
    // One table holds rows of one shape; a row of another number of cells starts a new table.
    if (table && table->rows.front().cells.size() != row.cells.size())
        endTable();
    if (!table)
        table.emplace();
    table->rows.push_back(std::move(row));
    row = Row{};
}

void Parser::endTable()
{
    if (rowOpen) {
        rowOpen = false;
        endRow();
    }
    if (table)
        blocks.emplace_back(std::move(*table));
    table.reset();
    definition = RowDefinition{};
}

QImage deviceIndependentBitmap(const QByteArray &dib)
{
    // A DIB is a bitmap file without its 14-byte file header; give it one so Qt can read it.
    if (dib.size() < 40)
        return {};
    auto le16 = [&](int at) { return quint32(quint8(dib[at])) | quint32(quint8(dib[at + 1])) << 8; };
    auto le32 = [&](int at) { return le16(at) | le16(at + 2) << 16; };
    const quint32 headerSize = le32(0);
    const quint32 bits = le16(14);
    const quint32 compression = le32(16);
    quint32 paletteEntries = le32(32);
    if (paletteEntries == 0 && bits <= 8)
        paletteEntries = 1u << bits;
    quint32 offset = 14 + headerSize + paletteEntries * 4;
    if (compression == 3 && headerSize == 40)
        offset += 12;
    QByteArray file("BM");
    const quint32 size = quint32(14 + dib.size());
    for (quint32 v : {size, 0u, offset})
        for (int i = 0; i < 4; ++i)
            file.append(char((v >> (8 * i)) & 0xff));
    file.append(dib);
    return QImage::fromData(file, "BMP");
}

QImage deviceBitmap(const Picture &p)
{
    // Only the two depths a box writes in practice: monochrome and true colour.
    const int w = p.width, h = p.height, stride = p.widthBytes;
    if (w <= 0 || h <= 0 || stride <= 0 || qint64(stride) * h > p.bytes.size())
        return {};
    if (p.bitsPerPixel == 1 && stride * 8 >= w) {
        QImage image(w, h, QImage::Format_Mono);
        image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        for (int y = 0; y < h; ++y)
            memcpy(image.scanLine(y), p.bytes.constData() + qint64(y) * stride, (w + 7) / 8);
        return image;
    }
    if ((p.bitsPerPixel == 24 || p.bitsPerPixel == 32) && stride * 8 >= w * p.bitsPerPixel) {
        QImage image(w, h, QImage::Format_RGB32);
        const int step = p.bitsPerPixel / 8;
        for (int y = 0; y < h; ++y) {
            const auto *line = reinterpret_cast<const uchar *>(p.bytes.constData()) + qint64(y) * stride;
            auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < w; ++x)
                out[x] = qRgb(line[x * step + 2], line[x * step + 1], line[x * step]);
        }
        return image;
    }
    return {};
}

void Parser::finishPicture()
{
    if (picture.nibble >= 0)
        picture.nibble = -1;
    if (picture.bytes.isEmpty())
        return;
    pictures.push_back(std::move(picture));
    picture = Picture{};
    appendPicture(int(pictures.size()) - 1);
}

QTextCharFormat charFormat(const CharState &s, const QHash<int, QString> &fonts, int defaultFont,
                           const std::vector<QColor> &colors)
{
    QTextCharFormat f;
    const QString family = fonts.value(s.font < 0 ? defaultFont : s.font);
    if (!family.isEmpty())
        f.setFontFamilies({family});
    f.setFontPointSize(s.halfPoints / 2.0);
    f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(s.italic);
    f.setFontUnderline(s.underline);
    f.setFontStrikeOut(s.strike);
    if (s.color > 0 && s.color < int(colors.size()) && colors[s.color].isValid())
        f.setForeground(colors[s.color]);
    if (s.raise != 0) {
        f.setVerticalAlignment(s.raise > 0 ? QTextCharFormat::AlignSuperScript
                                           : QTextCharFormat::AlignSubScript);
        f.setProperty(rtf::RaisedBy, std::abs(s.raise));
    }
    return f;
}

QTextBlockFormat blockFormat(const ParaState &p)
{
    QTextBlockFormat f;
    f.setAlignment(p.alignment);
    f.setLeftMargin(rtf::twipsToPixels(p.left));
    f.setRightMargin(rtf::twipsToPixels(p.right));
    f.setTextIndent(rtf::twipsToPixels(p.first));
    f.setTopMargin(rtf::twipsToPixels(p.before));
    f.setBottomMargin(rtf::twipsToPixels(p.after));
    if (p.lineSpacing > 0 && p.lineMultiple)
        f.setLineHeight(p.lineSpacing * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
    else if (p.lineSpacing > 0)
        f.setLineHeight(rtf::twipsToPixels(p.lineSpacing), QTextBlockFormat::MinimumHeight);
    else if (p.lineSpacing < 0)
        f.setLineHeight(rtf::twipsToPixels(-p.lineSpacing), QTextBlockFormat::FixedHeight);
    return f;
}

// An empty frame the size of a picture Qt cannot draw, so the page keeps its layout.
QImage emptyFrame(int width, int height)
{
    QImage frame(std::clamp(width, 1, MaxEmptyFramePixels), std::clamp(height, 1, MaxEmptyFramePixels),
                 QImage::Format_ARGB32);
    frame.fill(Qt::transparent);
    QPainter painter(&frame);
    painter.setPen(QColor(160, 160, 160));
    painter.drawRect(frame.rect().adjusted(0, 0, -1, -1));
    return frame;
}

// Picture resources are named across the process: a fragment pasted from one document into
// another must not take the name of a picture already there.
QString newPictureName()
{
    static QAtomicInt next;
    return QStringLiteral("rtf-picture:%1").arg(next.fetchAndAddRelaxed(1));
}

QTextImageFormat pictureFormat(const Picture &p, QTextDocument &document)
{
    using Kind = Picture::Kind;
    QImage image;
    if (p.kind == Kind::Png || p.kind == Kind::Jpeg)
        image = QImage::fromData(p.bytes);
    else if (p.kind == Kind::Dib)
        image = deviceIndependentBitmap(p.bytes);
    else if (p.kind == Kind::DeviceBitmap)
        image = deviceBitmap(p);

    // Without a goal size a bitmap is shown at its pixels, a metafile at its extent (in
    // hundredths of a millimetre).
    int goalWidth = p.goalWidth, goalHeight = p.goalHeight;
    if (goalWidth <= 0 || goalHeight <= 0) {
        const bool metafile = image.isNull();
        const int w = image.isNull() ? p.width : image.width();
        const int h = image.isNull() ? p.height : image.height();
        goalWidth = metafile ? w * 1440 / 2540 : int(w * rtf::TwipsPerPixel);
        goalHeight = metafile ? h * 1440 / 2540 : int(h * rtf::TwipsPerPixel);
    }
    const int width = std::min(MaxTwips, int(qint64(goalWidth) * p.scaleX / 100));
    const int height = std::min(MaxTwips, int(qint64(goalHeight) * p.scaleY / 100));

    QTextImageFormat f;
    f.setName(newPictureName());
    f.setWidth(rtf::twipsToPixels(width));
    f.setHeight(rtf::twipsToPixels(height));
    if (image.isNull()) {
        f.setProperty(rtf::KeptPictureBytes, p.bytes);
        f.setProperty(rtf::KeptPictureHeader, p.header);
        image = emptyFrame(int(f.width()), int(f.height()));
    }
    document.addResource(QTextDocument::ImageResource, QUrl(f.name()), image);
    return f;
}

class Builder
{
public:
    Builder(QTextDocument &document, const QHash<int, QString> &fonts, int defaultFont,
            const std::vector<QColor> &colors, const std::vector<Picture> &pictures)
        : document(document), fonts(fonts), defaultFont(defaultFont), colors(colors), pictures(pictures)
    {
    }

    void build(const std::vector<Block> &blocks)
    {
        QTextCursor cursor(&document);
        // One edit: the document and its layout hear of the text once, not once a run, and the
        // cursor does not work out where it stands on its line after each run.
        cursor.beginEditBlock();
        bool fresh = true;  // the cursor stands in an empty block made for us (start, after a table)
        for (size_t i = 0; i < blocks.size(); ++i) {
            if (const auto *p = std::get_if<Paragraph>(&blocks[i])) {
                paragraph(cursor, *p, fresh);
                fresh = false;
                i = sameParagraphsAfter(cursor, blocks, i);
            } else {
                buildTable(cursor, std::get<Table>(blocks[i]));
                fresh = true;
                list = nullptr;
            }
        }
        cursor.endEditBlock();
    }

private:
    // Most runs and paragraph marks of a result share one format: it is made once for them.
    QTextCharFormat chars(const CharState &s)
    {
        if (!lastChars || !(lastChars->first == s))
            lastChars.emplace(s, charFormat(s, fonts, defaultFont, colors));
        return lastChars->second;
    }

    void paragraph(QTextCursor &cursor, const Paragraph &p, bool fresh)
    {
        if (fresh) {
            cursor.setBlockFormat(blockFormat(p.para));
            cursor.setBlockCharFormat(chars(p.mark));
        } else {
            cursor.insertBlock(blockFormat(p.para), chars(p.mark));
        }
        if (p.list == ListKind::None) {
            list = nullptr;
        } else {
            const auto style = p.list == ListKind::Bullet ? QTextListFormat::ListDisc
                                                          : QTextListFormat::ListDecimal;
            if (list && list->format().style() == style)
                list->add(cursor.block());
            else
                list = cursor.createList(style);
        }
        for (const Run &run : p.runs) {
            if (run.picture >= 0) {
                QTextImageFormat f = pictureFormat(pictures[run.picture], document);
                QTextCharFormat c = chars(run.chars);
                c.merge(f);
                cursor.insertText(QString(QChar::ObjectReplacementCharacter), c);
            } else {
                cursor.insertText(run.text, chars(run.chars));
            }
        }
    }

    // A paragraph of plain text at most, in no list, its text and its mark in one format.
    static bool plain(const Paragraph &p)
    {
        return p.list == ListKind::None && !p.hasMarker
               && (p.runs.empty() || (p.runs.size() == 1 && p.runs[0].picture < 0 && p.runs[0].chars == p.mark));
    }

    // The paragraphs after blocks[i] that are plain in its formats, as it is, go in as one text,
    // which the cursor parts into paragraphs of the format it stands in: a long result is
    // thousands of such paragraphs, which one at a time cost several times as much. Returns the
    // index of the last paragraph taken.
    size_t sameParagraphsAfter(QTextCursor &cursor, const std::vector<Block> &blocks, size_t i)
    {
        const Paragraph &first = std::get<Paragraph>(blocks[i]);
        if (!plain(first))
            return i;
        QString text;
        size_t last = i;
        for (size_t j = i + 1; j < blocks.size(); ++j) {
            const auto *p = std::get_if<Paragraph>(&blocks[j]);
            if (!p || !plain(*p) || !(p->para == first.para) || !(p->mark == first.mark))
                break;
            text += QChar::ParagraphSeparator;
            if (!p->runs.empty())
                text += p->runs[0].text;
            last = j;
        }
        if (last > i) {
            cursor.insertText(text, chars(first.mark));
            list = nullptr;
        }
        return last;
    }

    void buildTable(QTextCursor &cursor, const Table &t)
    {
        const RowDefinition &d = t.rows.front().definition;
        const int columns = int(t.rows.front().cells.size());
        QTextTableFormat f;
        f.setBorder(0);
        f.setCellSpacing(0);
        f.setCellPadding(rtf::twipsToPixels(d.gap));
        f.setLeftMargin(rtf::twipsToPixels(std::max(0, d.left)));
        f.setProperty(rtf::TableLeftTwips, d.left);
        if (d.centred)
            f.setAlignment(Qt::AlignHCenter);
        QList<QTextLength> widths;
        int previous = d.left;
        for (int i = 0; i < columns; ++i) {
            // A box sometimes writes fewer cell edges than cells; such a cell gets a default width.
            const int edge = i < int(d.rightEdges.size()) ? d.rightEdges[i] : previous + 1600;
            const int width = std::max(15, edge - previous);
            widths.append(QTextLength(QTextLength::FixedLength, rtf::twipsToPixels(width)));
            previous = edge;
        }
        f.setColumnWidthConstraints(widths);
        QTextTable *table = cursor.insertTable(int(t.rows.size()), columns, f);
        for (int r = 0; r < int(t.rows.size()); ++r) {
            for (int c = 0; c < columns; ++c) {
                QTextCursor cellCursor = table->cellAt(r, c).firstCursorPosition();
                bool fresh = true;
                list = nullptr;
                for (const Paragraph &p : t.rows[r].cells[c].paragraphs) {
                    paragraph(cellCursor, p, fresh);
                    fresh = false;
                }
            }
        }
        cursor.movePosition(QTextCursor::End);
    }

    QTextDocument &document;
    const QHash<int, QString> &fonts;
    int defaultFont;
    const std::vector<QColor> &colors;
    const std::vector<Picture> &pictures;
    QTextList *list = nullptr;
    std::optional<std::pair<CharState, QTextCharFormat>> lastChars;
};

void Parser::build(QTextDocument &document) const
{
    Builder(document, fonts, defaultFont, colors, pictures).build(blocks);
}

bool isRtf(const QString &text)
{
    return QStringView(text).trimmed().startsWith(QLatin1String("{\\rtf"));
}

}

void rtf::read(const QString &rtf, QTextDocument &document)
{
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    if (!isRtf(rtf)) {
        document.setPlainText(rtf);
    } else {
        Parser parser(rtf);
        parser.parse();
        parser.build(document);
    }
    document.setUndoRedoEnabled(undo);
}
