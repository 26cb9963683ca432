#pragma once
#include "platform/report/Error.h"
#include "platform/report/Expression.h"
#include "platform/report/ValueKind.h"

#include <QColor>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace report {

// Lengths are in points (1/72 inch) throughout; a template may write them in mm, cm or in.

struct FontSpec
{
    QString family = QStringLiteral("DejaVu Sans");
    qreal size = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const FontSpec &) const = default;
};

// A text with placeholders: literal pieces and {expression:format} pieces.
struct TextPiece
{
    QString literal;
    std::optional<Expression> expression;
    QString format;
};

struct Link
{
    QString parameter;      // a parameter field of the sub-report
    Expression value;       // evaluated on the main report's row
};

struct Element
{
    enum class Type { Text, Line, Box, Image, Subreport, RichText };

    Type type = Type::Text;
    QRectF rect;                          // relative to the band; a line runs from topLeft to bottomRight
    bool toRightEdge = false;             // no width (or x2) given: it reaches the right margin
    std::optional<Expression> visible;
    Place place;

    // Text
    std::vector<TextPiece> text;
    FontSpec font;
    Qt::Alignment align = Qt::AlignLeft;
    QColor color = Qt::black;
    bool grow = false;                    // wraps onto as many lines as it needs; the band grows
    bool wrap = true;                     // false keeps one line, cut at the box
    // No height written: the text reaches down to the element below it, or to the band's foot.
    bool heightOpen = false;

    // Line and box
    qreal penWidth = 0.5;
    QColor penColor = Qt::black;
    QColor fill;                          // invalid: no fill

    // Image: a file beside the template, or a binary value
    QImage picture;
    std::optional<Expression> imageValue;
    bool keepAspect = true;

    // Rich text: an RTF text laid out at the element's width, in the element's font where the
    // text names none; `storedText` turns the stored form's backticks back first.
    std::optional<Expression> richValue;
    bool storedText = false;

    // Sub-report placed in this band
    QString subreport;
    std::vector<Link> links;

    // The element's text is one placeholder alone, so its value has a type (for Excel).
    bool isSingleValue() const { return text.size() == 1 && text[0].expression && text[0].literal.isEmpty(); }
};

enum class BandKind { Title, PageHeader, ColumnHeader, GroupHeader, Detail, GroupFooter, ColumnFooter, PageFooter, Summary };

struct Band
{
    BandKind kind = BandKind::Detail;
    bool present = false;
    qreal height = 0;
    std::optional<Expression> visible;
    std::vector<Element> elements;
    Place place;
};

struct Group
{
    QString name;
    Expression key;
    bool newPage = false;          // each group starts on a page of its own
    bool repeatHeader = false;     // the header comes again at the top of a page the group runs onto
    Band header;
    Band footer;
    Place place;
};

struct Parameter
{
    QString name;
    ValueKind kind = ValueKind::Text;
    QVariant defaultValue;
    bool dayEnd = false;           // a date-time given as a bare date means the end of that day
    Place place;
};

struct Formula
{
    QString name;
    std::optional<Expression> expression;   // none: the program sets the value
    Place place;
};

struct Column
{
    QString name;
    ValueKind kind = ValueKind::Text;
};

struct DataSource
{
    // Given: the program hands the rows (Report::setRows); the template only names their
    // columns, so the data can come from no table at all.
    enum class Type { None, Sql, Procedure, Given };
    Type type = Type::None;
    QString sql;
    // Each :name of the SQL, as written, with the parameter field it binds.
    std::vector<std::pair<QString, int>> bindings;
    QString procedure;
    std::vector<Expression> arguments;
    std::vector<Column> columns;
    Place place;
};

// A report template as read from its file. Sub-reports are templates of their own kept
// inside it by name; they have no pages of their own.
struct Template
{
    QString name;
    QString path;
    bool isSubreport = false;

    QPageSize pageSize = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins = QMarginsF(36, 36, 36, 36);
    FontSpec font;
    QString title;
    QString comments;

    std::vector<Parameter> parameters;
    std::vector<Formula> formulas;
    DataSource data;

    Band titleBand;
    Band pageHeader;
    Band columnHeader;
    std::vector<Group> groups;
    Band detail;
    Band columnFooter;
    Band pageFooter;
    Band summary;

    std::vector<std::shared_ptr<const Template>> subreports;

    // The page turned as the template says, in points.
    QSizeF paperSize() const;
    qreal bodyWidth() const;
    int parameterIndex(const QString &name) const;   // exact name; -1 when none
    int formulaIndex(const QString &name) const;     // exact name; -1 when none
    const Template *findSubreport(const QString &name) const;   // name without regard to case

    // Every band in printing order (groups' headers and footers included), for checks.
    std::vector<const Band *> bands() const;
    // Every expression of the template, not those of its sub-reports.
    void forEachExpression(const std::function<void(const Expression &)> &visit) const;

    // Reads a template file. Throws Error (Template) naming the file and the line.
    static std::shared_ptr<const Template> load(const QString &path);
    // Reads a template from text; images are looked for in `folder`.
    static std::shared_ptr<const Template> parse(const QString &xml, const QString &name, const QString &folder = {});
};

// Our file for a template as the program names it, relative to reports/: "/" between folders,
// whatever extension it was written with replaced by ours ("CensusStation.RPT" and
// "Sub\X.rpt" are "CensusStation.rpt" and "Sub/X.rpt"), so every opener finds the same file.
QString templateFile(const QString &writtenName);

} // namespace report
