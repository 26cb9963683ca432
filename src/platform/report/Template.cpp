/*
 * Reads a report template from XML and checks it before any data is touched. Template::load()
 * follows at most one layout reference to another file, then a Reader walks the XML once from top
 * to bottom and builds the Template with its bands, parameters, formulas, data source and
 * sub-reports. The methods that read an element share one XML cursor: they begin on its start tag
 * and leave the cursor on its end tag. References between the parts are checked after the walk,
 * since a name may be used above the place that defines it. Faults are thrown as an Error that
 * carries the template's name and the place.
 */
#include "platform/report/Template.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <cmath>
#include <functional>

namespace report {

// The page size is kept upright and turned only here: A4 is 595 by 842 points, and 842 by 595 when
// the orientation is landscape. Code that needs the real width or height must ask this method and
// not pageSize.
QSizeF Template::paperSize() const
{
    const QSizeF portrait = pageSize.size(QPageSize::Point);
    return orientation == QPageLayout::Landscape ? portrait.transposed() : portrait;
}

qreal Template::bodyWidth() const
{
    return paperSize().width() - margins.left() - margins.right();
}

// The name must match in case as well, unlike in the expressions of a template, where
// findParameter() ignores case. -1 means there is none.
int Template::parameterIndex(const QString &name) const
{
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name)
            return int(i);
    return -1;
}

int Template::formulaIndex(const QString &name) const
{
    for (size_t i = 0; i < formulas.size(); ++i)
        if (formulas[i].name == name)
            return int(i);
    return -1;
}

const Template *Template::findSubreport(const QString &name) const
{
    for (const auto &s : subreports)
        if (s->name.compare(name, Qt::CaseInsensitive) == 0)
            return s.get();
    return nullptr;
}

// Group headers run from the outermost group inwards and group footers back outwards: groups A and
// B give header A, header B, detail, footer B, footer A. Bands the template does not write are in
// the list too, without their present flag. The pointers lead into this template and its groups,
// so they are lost when a group is added or the template goes.
std::vector<const Band *> Template::bands() const
{
    std::vector<const Band *> all{&titleBand, &pageHeader, &columnHeader};
    for (const Group &g : groups)
        all.push_back(&g.header);
    all.push_back(&detail);
    for (auto it = groups.rbegin(); it != groups.rend(); ++it)
        all.push_back(&it->footer);
    all.insert(all.end(), {&columnFooter, &pageFooter, &summary});
    return all;
}

namespace {

// A statement that can only read: one SELECT (or WITH ... SELECT), nothing after it.
// The database refuses writes as well (db::ReadOnlyScope); this check names the fault early.
struct SqlShape
{
    QString problem;
    QStringList placeholders;  // :name as written, in order of first use
};

// Works in two passes: first a copy is made in which comments and quoted parts can no longer
// mislead, then the copy is tested for being one reading statement and searched for placeholders.
// The first problem found ends the work, so placeholders are filled only for accepted SQL.
SqlShape inspectSql(const QString &sql)
{
    QString plain;  // the statement with comments removed and literals blanked
    plain.reserve(sql.size());
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == QLatin1Char('-') && i + 1 < sql.size() && sql[i + 1] == QLatin1Char('-')) {
            // Stops on the line break, which the loop's own ++i then passes. The space put in
            // place of the comment keeps the words on both sides apart.
            while (i < sql.size() && sql[i] != QLatin1Char('\n'))
                ++i;
            plain += QLatin1Char(' ');
        } else if (c == QLatin1Char('/') && i + 1 < sql.size() && sql[i + 1] == QLatin1Char('*')) {
            // The index is left on the closing slash for the loop to step over; a comment that is
            // not closed swallows the rest of the SQL.
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? sql.size() : end + 1;
            plain += QLatin1Char(' ');
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A doubled quote is part of the quoted text, so 'it''s; :x' is one literal and is
            // blanked to ''. Its semicolon and colon are then not taken for a second statement or
            // a placeholder. A name in double quotes becomes x, so that a word still stands where
            // it stood.
            qsizetype j = i + 1;
            for (; j < sql.size(); ++j) {
                if (sql[j] == c) {
                    if (j + 1 < sql.size() && sql[j + 1] == c)
                        ++j;
                    else
                        break;
                }
            }
            plain += c == QLatin1Char('"') ? QStringLiteral("x") : QStringLiteral("''");
            i = j;
        } else {
            plain += c;
        }
    }
    SqlShape shape;
    QString body = plain.trimmed();
    while (body.endsWith(QLatin1Char(';')))
        body = body.chopped(1).trimmed();
    if (body.isEmpty()) {
        shape.problem = QStringLiteral("the data has no SQL");
        return shape;
    }
    if (body.contains(QLatin1Char(';'))) {
        shape.problem = QStringLiteral("the SQL holds more than one statement; a template runs one SELECT");
        return shape;
    }
    // Opening brackets before the word are stepped over, so (SELECT ...) UNION (SELECT ...) is
    // accepted. When nothing matches, the word is empty and the SQL is refused.
    static const QRegularExpression firstWord(QStringLiteral("^\\(*\\s*([A-Za-z]+)"));
    const QString word = firstWord.match(body).captured(1).toLower();
    if (word != QLatin1String("select") && word != QLatin1String("with")) {
        shape.problem = QStringLiteral("the SQL is not a read: a template's data must begin with SELECT or WITH, "
                                       "and a template never writes");
        return shape;
    }
    // The colon must not follow another colon or a word character, which keeps a cast such as
    // total::numeric from being read as a placeholder. Names are told apart by case here: :Day and
    // :day give two entries, and check() binds both to the same parameter.
    static const QRegularExpression placeholder(QStringLiteral("(?<![:\\w]):([A-Za-z_][A-Za-z0-9_]*)"));
    for (auto it = placeholder.globalMatch(body); it.hasNext();) {
        const QString name = it.next().captured(1);
        if (!shape.placeholders.contains(name))
            shape.placeholders << name;
    }
    return shape;
}

// A placeholder cannot contain @, so the parameter @FirstDay is written :FirstDay in the SQL.
QString bindingName(const QString &parameter)
{
    return parameter.startsWith(QLatin1Char('@')) ? parameter.mid(1) : parameter;
}

// Builds one Template from one XML text and is used once: construct it, call setPath() if the
// template comes from a file, then read(). The faults it finds itself go through fail(), which
// does not return, so the code after a test can rely on what was tested.
class Reader
{
public:
    Reader(const QString &xml, const QString &name, const QString &folder)
        : m_xml(xml), m_name(name), m_folder(folder)
    {
    }

    // Skips what comes before the root element, reads the report, and then goes on to the end of
    // the text, so that content or malformed XML after the report's end tag is noticed too.
    std::shared_ptr<const Template> read()
    {
        while (!m_xml.atEnd() && !m_xml.isStartElement())
            m_xml.readNext();
        if (m_xml.hasError() || !m_xml.isStartElement())
            xmlFailure();
        if (m_xml.name() != QLatin1String("report"))
            fail(place(), QStringLiteral("a template begins with <report>, not <%1>").arg(m_xml.name()));
        auto t = readReport(false, FontSpec());
        m_xml.readNext();
        while (!m_xml.atEnd() && !m_xml.hasError()) {
            if (m_xml.isStartElement())
                fail(place(), QStringLiteral("nothing may follow </report>"));
            m_xml.readNext();
        }
        if (m_xml.hasError())
            xmlFailure();
        check(*t);
        return t;
    }

    // Call it before read(): readReport() copies the path into the report and its sub-reports.
    // Without it the path stays empty, as for a template parsed from text.
    void setPath(const QString &path) { m_path = path; }

private:
    // The attributes of one element; any left unread is a mistake in the template.
    class Attributes
    {
    public:
        // Must be made while the cursor is on the start tag, because the XML reader gives out the
        // attributes of the tag it stands on.
        Attributes(Reader &reader, const Place &place)
            : m_reader(reader), m_attributes(reader.m_xml.attributes()), m_place(place)
        {
        }
        // Counts the name as known even when the attribute is absent or its value is not looked at
        // afterwards; finish() relies on that.
        bool has(QLatin1String name) { m_used << name; return m_attributes.hasAttribute(name); }
        QString text(QLatin1String name, const QString &fallback = {})
        {
            m_used << name;
            return m_attributes.hasAttribute(name) ? m_attributes.value(name).toString() : fallback;
        }
        QString required(QLatin1String name)
        {
            if (!has(name) || text(name).trimmed().isEmpty())
                m_reader.fail(m_place, QStringLiteral("the attribute %1 is missing").arg(name));
            return text(name).trimmed();
        }
        // The fallback is in points and is not checked, so it can be a value no template can
        // write, such as the -1 that readBand() uses for a height left out.
        qreal length(QLatin1String name, qreal fallback)
        {
            return has(name) ? m_reader.length(text(name), m_place, name) : fallback;
        }
        bool flag(QLatin1String name, bool fallback)
        {
            if (!has(name))
                return fallback;
            const QString v = text(name).trimmed().toLower();
            if (v == QLatin1String("true") || v == QLatin1String("yes") || v == QLatin1String("1"))
                return true;
            if (v == QLatin1String("false") || v == QLatin1String("no") || v == QLatin1String("0"))
                return false;
            m_reader.fail(m_place, QStringLiteral("%1=\"%2\" is neither true nor false").arg(name, text(name)));
        }
        std::optional<Expression> expression(QLatin1String name)
        {
            if (!has(name))
                return std::nullopt;
            return Expression::parse(text(name), m_reader.m_name, m_place);
        }
        QColor color(QLatin1String name, const QColor &fallback)
        {
            if (!has(name))
                return fallback;
            const QColor c = QColor::fromString(text(name).trimmed());
            if (!c.isValid())
                m_reader.fail(m_place, QStringLiteral("%1=\"%2\" is not a colour").arg(name, text(name)));
            return c;
        }
        // Call it after the last attribute the element can take has been asked for, or that one
        // would be reported as unknown. It makes a misspelt name such as widht stop the load,
        // where it would otherwise be dropped without a word.
        void finish()
        {
            for (const QXmlStreamAttribute &a : m_attributes)
                if (!m_used.contains(a.name().toString()))
                    m_reader.fail(m_place, QStringLiteral("unknown attribute %1 on <%2>").arg(a.name(), m_element));
        }
        void setElement(const QString &element) { m_element = element; }

    private:
        Reader &m_reader;
        QXmlStreamAttributes m_attributes;
        Place m_place;
        QSet<QString> m_used;
        QString m_element;
    };

    [[noreturn]] void fail(const Place &where, const QString &message) const
    {
        throw Error(Error::Kind::Template, m_name, where, message);
    }

    // Tells line and column, as the parser's position is that of the fault. It is also reached
    // when the text ends without any element, where the parser may have no message to quote.
    [[noreturn]] void xmlFailure() const
    {
        Place where{int(m_xml.lineNumber()), int(m_xml.columnNumber()), {}};
        fail(where, m_xml.errorString().isEmpty() ? QStringLiteral("the file holds no template")
                                                  : QStringLiteral("the file is not well-formed: %1").arg(m_xml.errorString()));
    }

    // The reader stands at the end of the element's start tag, so only its line is told.
    Place place(const QString &context = {}) const
    {
        return Place{int(m_xml.lineNumber()), 0, context};
    }

    // Turns a written length into points, 72 to the inch: 10mm gives 28.35, 1.5cm gives 42.52,
    // 0.5in gives 36, and a bare 12 stays 12. Units are in lower case. A sign is not accepted, so
    // what comes back is zero or more.
    qreal length(const QString &text, const Place &where, QLatin1String what) const
    {
        static const QRegularExpression form(QStringLiteral("^\\s*([0-9]*\\.?[0-9]+)\\s*(pt|mm|cm|in)?\\s*$"));
        const auto m = form.match(text);
        if (!m.hasMatch())
            fail(where, QStringLiteral("%1=\"%2\" is not a length (such as 12pt, 10mm, 1.5cm, 0.5in)").arg(what, text));
        bool ok = false;
        const qreal v = m.captured(1).toDouble(&ok);
        if (!ok || !std::isfinite(v))
            fail(where, QStringLiteral("%1=\"%2\" is not a length (such as 12pt, 10mm, 1.5cm, 0.5in)").arg(what, text));
        const QString unit = m.captured(2);
        if (unit == QLatin1String("mm"))
            return v * 72.0 / 25.4;
        if (unit == QLatin1String("cm"))
            return v * 72.0 / 2.54;
        if (unit == QLatin1String("in"))
            return v * 72.0;
        return v;
    }

    QString elementName() const { return m_xml.name().toString(); }

    // Reads up to the end of the current element, failing on any child element.
    QString readText()
    {
        const QString owner = elementName();
        QString text;
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            // Text can arrive in several pieces, for example around an XML comment, so it is
            // collected until the end tag.
            if (m_xml.isCharacters())
                text += m_xml.text();
            else if (m_xml.isEndElement())
                return text;
            else if (m_xml.isStartElement())
                fail(place(), QStringLiteral("<%1> cannot hold <%2>").arg(owner, elementName()));
        }
        xmlFailure();
    }

    // Closes an element that takes only attributes. A child element is refused, and characters
    // between the tags are passed over.
    void skipToEnd()
    {
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            if (m_xml.isEndElement())
                return;
            if (m_xml.isStartElement())
                fail(place(), QStringLiteral("<%1> is not expected here").arg(elementName()));
        }
        xmlFailure();
    }

    // Walks the children of the current element, calling `child` for each start element.
    void children(const std::function<void()> &child)
    {
        // The callback must read its element through to the end tag. If it stopped earlier, the
        // next end tag seen here would be the child's, and the walk of the parent would end too
        // soon.
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            if (m_xml.hasError())
                xmlFailure();
            if (m_xml.isEndElement())
                return;
            if (m_xml.isCharacters() && !m_xml.isWhitespace())
                fail(place(), QStringLiteral("text \"%1\" stands outside any element").arg(m_xml.text().trimmed().left(30)));
            if (m_xml.isStartElement())
                child();
        }
        if (m_xml.hasError())
            xmlFailure();
    }

    // Lines of a text are trimmed, so a template can be indented freely.
    static QString tidy(const QString &raw)
    {
        // Blank lines go from the start and the end but stay between lines, so an indented block
        // of two lines comes out as those two lines joined by one line break.
        QStringList lines = raw.split(QLatin1Char('\n'));
        for (QString &l : lines)
            l = l.trimmed();
        while (!lines.isEmpty() && lines.first().isEmpty())
            lines.removeFirst();
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines.join(QLatin1Char('\n'));
    }

    // Cuts a text into literal pieces and placeholders, in order. "Sum: {Total:0.00} {{net}}"
    // becomes the literal "Sum: ", the expression Total with the format 0.00, and the literal "
    // {net}". A doubled brace stands for one brace, and a single closing brace outside a
    // placeholder is kept as text.
    std::vector<TextPiece> parseText(const QString &text, const Place &where) const
    {
        std::vector<TextPiece> pieces;
        QString literal;
        auto flush = [&] {
            if (!literal.isEmpty()) {
                TextPiece p;
                p.literal = literal;
                pieces.push_back(std::move(p));
                literal.clear();
            }
        };
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c == QLatin1Char('{') && i + 1 < text.size() && text[i + 1] == QLatin1Char('{')) {
                literal += c;
                ++i;
            } else if (c == QLatin1Char('}') && i + 1 < text.size() && text[i + 1] == QLatin1Char('}')) {
                literal += c;
                ++i;
            } else if (c == QLatin1Char('{')) {
                qsizetype j = i + 1;
                qsizetype colon = -1;
                QChar quote;
                int brackets = 0;
                // Looks for the closing brace and for the first colon, which divides expression
                // from format. Inside quotes neither counts; inside square brackets only the colon
                // is passed over. In {[a:b]:0.0} the colon at index 3 is within brackets, so the
                // expression is [a:b] and the format 0.0.
                for (; j < text.size(); ++j) {
                    const QChar d = text[j];
                    if (!quote.isNull()) {
                        if (d == quote)
                            quote = QChar();
                    } else if (d == QLatin1Char('\'') || d == QLatin1Char('"')) {
                        quote = d;
                    } else if (d == QLatin1Char('[')) {
                        ++brackets;
                    } else if (d == QLatin1Char(']')) {
                        --brackets;
                    } else if (d == QLatin1Char(':') && colon < 0 && brackets == 0) {
                        colon = j;
                    } else if (d == QLatin1Char('}')) {
                        break;
                    }
                }
                // Reached also when a quote inside the placeholder is not closed, since it hides
                // the brace.
                if (j >= text.size())
                    fail(where, QStringLiteral("a placeholder is not closed: \"%1\"").arg(text.mid(i, 30)));
                const QString expr = text.mid(i + 1, (colon < 0 ? j : colon) - i - 1);
                // The text before the placeholder must go in first to keep the order.
                flush();
                TextPiece p;
                p.expression = Expression::parse(expr, m_name, where);
                if (colon >= 0)
                    p.format = text.mid(colon + 1, j - colon - 1);
                pieces.push_back(std::move(p));
                i = j;
            } else {
                literal += c;
            }
        }
        flush();
        return pieces;
    }

    // The band is still being built: its height is what the template wrote, or -1, and the
    // elements before this one are already in it. The font is that of the report or sub-report,
    // which text and richtext elements adjust. In each branch finish() follows the last attribute
    // and comes before the cursor moves on to the content.
    Element readElement(const Band &band, const FontSpec &font, const QString &context)
    {
        Element e;
        const QString tag = elementName();
        e.place = place(context);
        Attributes a(*this, e.place);
        a.setElement(tag);
        e.visible = a.expression(QLatin1String("visible"));
        const qreal remaining = band.height > 0 ? band.height : -1;
        // The band's font with the element's own family and size.
        const auto familyAndSize = [&] {
            FontSpec f = font;
            if (a.has(QLatin1String("font")))
                f.family = a.text(QLatin1String("font"));
            f.size = fontSize(a, font.size, e.place);
            return f;
        };
        if (tag == QLatin1String("text")) {
            e.type = Element::Type::Text;
            e.font = familyAndSize();
            e.font.bold = a.flag(QLatin1String("bold"), font.bold);
            e.font.italic = a.flag(QLatin1String("italic"), font.italic);
            e.font.underline = a.flag(QLatin1String("underline"), font.underline);
            e.color = a.color(QLatin1String("color"), Qt::black);
            e.grow = a.flag(QLatin1String("grow"), false);
            e.wrap = a.flag(QLatin1String("wrap"), true);
            const QString align = a.text(QLatin1String("align"), QStringLiteral("left")).trimmed().toLower();
            if (align == QLatin1String("left"))
                e.align = Qt::AlignLeft;
            else if (align == QLatin1String("center") || align == QLatin1String("centre"))
                e.align = Qt::AlignHCenter;
            else if (align == QLatin1String("right"))
                e.align = Qt::AlignRight;
            else
                fail(e.place, QStringLiteral("align=\"%1\" is not left, center or right").arg(align));
            const qreal x = a.length(QLatin1String("x"), 0);
            const qreal y = a.length(QLatin1String("y"), 0);
            // Without a width the rectangle is 0 wide, and this flag alone says that the element
            // runs to the right edge.
            e.toRightEdge = !a.has(QLatin1String("width"));
            const qreal w = a.length(QLatin1String("width"), 0);
            e.heightOpen = !a.has(QLatin1String("height"));
            // Without a height the text takes the rest of the band, 30 points for y 10 in a band
            // of 40. If the band has no written height either, it gets one line at 1.25 times the
            // font size, 12.5 for a 10 point font. heightOpen lets stopAtWhatStandsBelow() shorten
            // it later.
            const qreal h = a.length(QLatin1String("height"), remaining > 0 ? remaining - y : e.font.size * 1.25);
            e.rect = QRectF(x, y, w, h);
            a.finish();
            e.text = parseText(tidy(readText()), e.place);
            return e;
        }
        if (tag == QLatin1String("line")) {
            e.type = Element::Type::Line;
            const qreal x1 = a.length(QLatin1String("x1"), 0);
            const qreal y1 = a.length(QLatin1String("y1"), 0);
            e.toRightEdge = !a.has(QLatin1String("x2"));
            // Missing ends fall back to the start: without y2 the line is level, and without x2 it
            // is marked as running to the right edge. A line may be written from right to left or
            // upwards, which leaves the rectangle with a negative width or height, so its edges
            // must be compared with min and max.
            const qreal x2 = a.length(QLatin1String("x2"), x1);
            const qreal y2 = a.length(QLatin1String("y2"), y1);
            e.rect = QRectF(QPointF(x1, y1), QPointF(x2, y2));
            e.penWidth = a.length(QLatin1String("width"), 0.5);
            e.penColor = a.color(QLatin1String("color"), Qt::black);
            a.finish();
            skipToEnd();
            return e;
        }
        const qreal x = a.length(QLatin1String("x"), 0);
        const qreal y = a.length(QLatin1String("y"), 0);
        e.toRightEdge = !a.has(QLatin1String("width"));
        const qreal w = a.length(QLatin1String("width"), 0);
        const qreal h = a.length(QLatin1String("height"), remaining > 0 ? remaining - y : 0);
        e.rect = QRectF(x, y, w, h);
        if (tag == QLatin1String("richtext")) {
            e.type = Element::Type::RichText;
            e.font = familyAndSize();
            e.richValue = Expression::parse(a.required(QLatin1String("value")), m_name, e.place);
            e.storedText = a.flag(QLatin1String("stored"), false);
            a.finish();
            skipToEnd();
            return e;
        }
        if (tag == QLatin1String("box")) {
            e.type = Element::Type::Box;
            e.penWidth = a.length(QLatin1String("border"), 0.5);
            e.penColor = a.color(QLatin1String("color"), Qt::black);
            e.fill = a.color(QLatin1String("fill"), QColor());
            a.finish();
            skipToEnd();
            return e;
        }
        if (tag == QLatin1String("image")) {
            e.type = Element::Type::Image;
            e.keepAspect = a.flag(QLatin1String("keepAspect"), true);
            // Equal answers mean that both or neither are written. Asking for both also makes both
            // known to finish().
            if (a.has(QLatin1String("file")) == a.has(QLatin1String("value")))
                fail(e.place, QStringLiteral("an image takes either file or value"));
            if (a.has(QLatin1String("file"))) {
                const QString name = a.text(QLatin1String("file"));
                // A relative name is taken from the template's folder; QDir::filePath() leaves an
                // absolute one alone. The picture is loaded with the template, so a missing one is
                // reported on loading and not while a report is being laid out.
                const QString file = m_folder.isEmpty() ? name : QDir(m_folder).filePath(name);
                e.picture = QImage(file);
                if (e.picture.isNull())
                    fail(e.place, QStringLiteral("cannot read the picture %1").arg(file));
            } else {
                e.imageValue = a.expression(QLatin1String("value"));
            }
            a.finish();
            skipToEnd();
            return e;
        }
        if (tag == QLatin1String("embed")) {
            e.type = Element::Type::Subreport;
            e.subreport = a.required(QLatin1String("subreport"));
            a.finish();
            // Each link pairs a parameter of the sub-report with an expression. Whether the
            // sub-report and its parameter exist is left to check(), as the sub-report may stand
            // further down in the file.
            children([&] {
                const Place where = place(QStringLiteral("link"));
                if (elementName() != QLatin1String("link"))
                    fail(where, QStringLiteral("<embed> holds only <link>, not <%1>").arg(elementName()));
                Attributes la(*this, where);
                la.setElement(QStringLiteral("link"));
                Link link;
                link.parameter = la.required(QLatin1String("parameter"));
                link.value = Expression::parse(la.required(QLatin1String("value")), m_name, where);
                la.finish();
                skipToEnd();
                e.links.push_back(std::move(link));
            });
            return e;
        }
        fail(e.place, QStringLiteral("<%1> is not an element of a band (text, richtext, line, box, image, embed)").arg(tag));
    }

    // A line of text taller than a page could never be printed; a growing text of such lines
    // would be cut into pages without end.
    qreal fontSize(Attributes &a, qreal fallback, const Place &where)
    {
        // m_pageBody must be set by now, as readReport() sees to; at 0 it would refuse any size
        // above zero. Sub-reports are held to the page of the report around them.
        const qreal size = a.length(QLatin1String("size"), fallback);
        if (size > m_pageBody)
            fail(where, QStringLiteral("size=\"%1\" is larger than a page").arg(a.text(QLatin1String("size"))));
        return size;
    }

    // A text whose height is not written takes the room down to the first element that stands
    // below it across its width, not the rest of the band: its wrapped lines never run over
    // what is printed under it, and when it grows, that is what moves down.
    static void stopAtWhatStandsBelow(Band &b)
    {
        static constexpr qreal Far = 1e9;
        const auto across = [](const Element &e) {
            if (e.type == Element::Type::Line)
                return std::pair(std::min(e.rect.left(), e.rect.right()),
                                 e.toRightEdge ? Far : std::max(e.rect.left(), e.rect.right()));
            return std::pair(e.rect.left(), e.toRightEdge ? Far : e.rect.right());
        };
        for (Element &e : b.elements) {
            if (e.type != Element::Type::Text || !e.heightOpen)
                continue;
            const auto [left, right] = across(e);
            qreal room = e.rect.height();
            // Only the tops and side edges of the other elements are read and only heights are
            // written, so the order of the elements does not matter. A text at y 10 with 50 points
            // of room and a line across it at y 30 is cut to 20. The 0.01 lets neighbours touch: a
            // text from x 0 to 100 is not stopped by a box that starts at x 100.
            for (const Element &o : b.elements) {
                const qreal top = std::min(o.rect.top(), o.rect.bottom());
                const auto [oLeft, oRight] = across(o);
                if (&o == &e || top <= e.rect.top() + 0.01 || oLeft >= right - 0.01 || left >= oRight - 0.01)
                    continue;
                room = std::min(room, top - e.rect.top());
            }
            e.rect.setHeight(room);
        }
    }

    Band readBand(BandKind kind, const FontSpec &font, const QString &context)
    {
        Band b;
        b.kind = kind;
        b.present = true;
        b.place = place(context);
        Attributes a(*this, b.place);
        a.setElement(elementName());
        b.height = a.length(QLatin1String("height"), -1);
        b.visible = a.expression(QLatin1String("visible"));
        a.finish();
        children([&] { b.elements.push_back(readElement(b, font, context)); });
        // Must come after the last element is read and before the height is worked out, because it
        // shortens texts that would otherwise count with their full height.
        stopAtWhatStandsBelow(b);
        // The lowest edge decides: a 10 point text at y 0 reaches 12.5 and a box at y 20 with
        // height 15 reaches 35, so the band is 35 high. A band without elements is 0 high.
        if (b.height < 0) {
            qreal bottom = 0;
            for (const Element &e : b.elements)
                bottom = std::max(bottom, std::max(e.rect.top(), e.rect.bottom()));
            b.height = bottom;
        }
        // A band is cut between pages only where it grows with its data; one drawn taller
        // than a page is a mistake, and would be cut into pages without end.
        if (b.height > m_pageBody + 0.01)
            fail(b.place, QStringLiteral("the band is taller than the %1 mm of a page between its margins")
                              .arg(QString::number(m_pageBody * 25.4 / 72, 'f', 0)));
        return b;
    }

    // Settles paper, orientation and margins, in that order: a wide custom size turns the paper, a
    // written orientation overrules that, and the margins are measured against the paper as it
    // finally lies.
    void readPage(Attributes &a, Template &t, const Place &where)
    {
        const QString page = a.text(QLatin1String("page"), QStringLiteral("A4")).trimmed();
        static const std::pair<const char *, QPageSize::PageSizeId> named[] = {
            {"A3", QPageSize::A3}, {"A4", QPageSize::A4}, {"A5", QPageSize::A5}, {"A6", QPageSize::A6}, {"B5", QPageSize::B5},
            {"Letter", QPageSize::Letter}, {"Legal", QPageSize::Legal}, {"Executive", QPageSize::Executive},
            {"Folio", QPageSize::Folio}, {"Tabloid", QPageSize::Tabloid},
        };
        bool found = false;
        for (const auto &[label, id] : named) {
            if (page.compare(QLatin1String(label), Qt::CaseInsensitive) == 0) {
                t.pageSize = QPageSize(id);
                found = true;
            }
        }
        if (!found) {
            // 8.5in x 5.5in gives 612 by 396 points; it is stored upright as 396 by 612 with
            // landscape set, and paperSize() turns it back to 612 by 396.
            const QStringList parts = page.split(QLatin1Char('x'));
            if (parts.size() != 2)
                fail(where, QStringLiteral("page=\"%1\" is neither a paper name (A4, Letter, Legal, Folio...) "
                                           "nor a size such as 8.5in x 5.5in").arg(page));
            const qreal w = length(parts[0], where, QLatin1String("page"));
            const qreal h = length(parts[1], where, QLatin1String("page"));
            if (w <= 0 || h <= 0)
                fail(where, QStringLiteral("page=\"%1\" has no area").arg(page));
            // A paper is kept upright; a wide size is the upright paper turned.
            t.pageSize = QPageSize(QSizeF(std::min(w, h), std::max(w, h)), QPageSize::Point, QString(),
                                   QPageSize::ExactMatch);
            if (w > h)
                t.orientation = QPageLayout::Landscape;
        }
        // Left out, it keeps what the paper gave. Written, it wins: portrait with a size of 8.5in
        // x 5.5in gives a page 5.5 inches wide and 8.5 high.
        const QString orientation = a.text(QLatin1String("orientation")).trimmed().toLower();
        if (orientation == QLatin1String("landscape"))
            t.orientation = QPageLayout::Landscape;
        else if (orientation == QLatin1String("portrait"))
            t.orientation = QPageLayout::Portrait;
        else if (!orientation.isEmpty())
            fail(where, QStringLiteral("orientation=\"%1\" is neither portrait nor landscape").arg(orientation));
        if (a.has(QLatin1String("margins"))) {
            // QMarginsF takes left, top, right, bottom, while the template writes the top first.
            // Two lengths are top and bottom, then left and right: 10mm 15mm leaves 10 mm above
            // and below and 15 mm at the sides.
            const QStringList parts = a.text(QLatin1String("margins")).simplified().split(QLatin1Char(' '));
            std::vector<qreal> v;
            for (const QString &p : parts)
                v.push_back(length(p, where, QLatin1String("margins")));
            if (v.size() == 1)
                t.margins = QMarginsF(v[0], v[0], v[0], v[0]);
            else if (v.size() == 2)
                t.margins = QMarginsF(v[1], v[0], v[1], v[0]);
            else if (v.size() == 4)  // top right bottom left
                t.margins = QMarginsF(v[3], v[0], v[1], v[2]);
            else
                fail(where, QStringLiteral("margins takes one, two or four lengths"));
        }
        // Passing this test keeps both m_pageBody and the body width above zero.
        const QSizeF paper = t.paperSize();
        if (t.margins.left() + t.margins.right() >= paper.width()
            || t.margins.top() + t.margins.bottom() >= paper.height())
            fail(where, QStringLiteral("the margins leave no room on the page"));
    }

    // Reads the report itself or one of its sub-reports. A sub-report must have a name, takes its
    // font from the report unless it writes its own, and does not go through readPage(), so a page
    // or margins attribute on it is refused by finish() as unknown.
    std::shared_ptr<Template> readReport(bool isSubreport, const FontSpec &inherited)
    {
        auto t = std::make_shared<Template>();
        t->isSubreport = isSubreport;
        t->path = m_path;
        const Place where = place(isSubreport ? QStringLiteral("sub-report") : QStringLiteral("report"));
        Attributes a(*this, where);
        a.setElement(elementName());
        t->name = isSubreport ? a.required(QLatin1String("name")) : m_name;
        if (!isSubreport)
            a.text(QLatin1String("name"));  // a caption for people reading the file
        t->font = inherited;
        if (a.has(QLatin1String("font")))
            t->font.family = a.text(QLatin1String("font"));
        if (!isSubreport) {
            readPage(a, *t, where);
            // Set before any font size or band is read, as both are measured against it. A4 with
            // margins of 36 points leaves 842 - 72 = 770.
            m_pageBody = t->paperSize().height() - t->margins.top() - t->margins.bottom();
        }
        t->font.size = fontSize(a, inherited.size, where);
        t->title = a.text(QLatin1String("title"));
        t->comments = a.text(QLatin1String("comments"));
        a.finish();

        const QString subName = isSubreport ? QStringLiteral("sub-report %1: ").arg(t->name) : QString();
        auto bandContext = [&](const QString &band) { return subName + band; };

        // The kinds of parts may come in any order, but two orders carry meaning: parameters are
        // numbered as they are written, and groups nest as they are written, the outermost first.
        children([&] {
            const QString tag = elementName();
            if (tag == QLatin1String("parameters")) {
                children([&] { readParameter(*t); });
            } else if (tag == QLatin1String("parameter")) {
                readParameter(*t);
            } else if (tag == QLatin1String("formulas")) {
                children([&] { readFormula(*t); });
            } else if (tag == QLatin1String("formula")) {
                readFormula(*t);
            } else if (tag == QLatin1String("data")) {
                readData(*t);
            } else if (tag == QLatin1String("title")) {
                once(t->titleBand, tag) = readBand(BandKind::Title, t->font, bandContext(QStringLiteral("title band")));
            } else if (tag == QLatin1String("pageHeader")) {
                once(t->pageHeader, tag) = readBand(BandKind::PageHeader, t->font, bandContext(QStringLiteral("page header")));
            } else if (tag == QLatin1String("columnHeader")) {
                once(t->columnHeader, tag) = readBand(BandKind::ColumnHeader, t->font, bandContext(QStringLiteral("column header")));
            } else if (tag == QLatin1String("detail")) {
                once(t->detail, tag) = readBand(BandKind::Detail, t->font, bandContext(QStringLiteral("detail band")));
            } else if (tag == QLatin1String("columnFooter")) {
                once(t->columnFooter, tag) = readBand(BandKind::ColumnFooter, t->font, bandContext(QStringLiteral("column footer")));
            } else if (tag == QLatin1String("pageFooter")) {
                once(t->pageFooter, tag) = readBand(BandKind::PageFooter, t->font, bandContext(QStringLiteral("page footer")));
            } else if (tag == QLatin1String("summary")) {
                once(t->summary, tag) = readBand(BandKind::Summary, t->font, bandContext(QStringLiteral("summary band")));
            } else if (tag == QLatin1String("group")) {
                readGroup(*t, subName);
            } else if (tag == QLatin1String("subreport")) {
                if (isSubreport)
                    fail(place(), QStringLiteral("a sub-report cannot hold another sub-report"));
                // The sub-report is checked by itself, so its expressions can name only its own
                // parameters and formulas. Values of the report reach it through the links of an
                // embed element.
                auto sub = readReport(true, t->font);
                check(*sub);
                if (t->findSubreport(sub->name))
                    fail(place(), QStringLiteral("a second sub-report is named %1").arg(sub->name));
                t->subreports.push_back(std::move(sub));
            } else {
                fail(place(), QStringLiteral("<%1> is not part of a template").arg(tag));
            }
        });
        if (isSubreport && (t->pageHeader.present || t->pageFooter.present || t->columnFooter.present))
            fail(where, QStringLiteral("sub-report %1 has a page header, page footer or column footer; a sub-report "
                                       "has no pages of its own").arg(t->name));
        return t;
    }

    // Refuses a band that has been read before: readBand() sets the present flag, and the
    // assignment brings it here. The right side of an assignment is evaluated first, so a second
    // band is read whole before it is refused.
    Band &once(Band &band, const QString &tag)
    {
        if (band.present)
            fail(place(), QStringLiteral("a second <%1>").arg(tag));
        return band;
    }

    // The position in t.parameters is the parameter's number for Report::setParameter() and for
    // the SQL bindings, so the order written must be kept.
    void readParameter(Template &t)
    {
        const Place where = place(QStringLiteral("parameter"));
        if (elementName() != QLatin1String("parameter"))
            fail(where, QStringLiteral("<parameters> holds only <parameter>, not <%1>").arg(elementName()));
        Attributes a(*this, where);
        a.setElement(QStringLiteral("parameter"));
        Parameter p;
        p.place = where;
        p.name = a.required(QLatin1String("name"));
        const QString kind = a.text(QLatin1String("kind"), QStringLiteral("text"));
        const auto k = valueKindFromName(kind);
        if (!k || *k == ValueKind::Image)
            fail(where, QStringLiteral("kind=\"%1\" is not a parameter kind (text, number, money, date, datetime, "
                                       "boolean)").arg(kind));
        p.kind = *k;
        p.dayEnd = a.flag(QLatin1String("dayEnd"), false);
        if (a.has(QLatin1String("default"))) {
            // Converted at once, so a default that does not fit its kind fails the load and not a
            // later run.
            const auto v = toValueKind(a.text(QLatin1String("default")), p.kind);
            if (!v)
                fail(where, QStringLiteral("default=\"%1\" is not a %2").arg(a.text(QLatin1String("default")), kind));
            p.defaultValue = *v;
        }
        a.finish();
        skipToEnd();
        // Case is ignored here because expressions, links and SQL placeholders look parameters up
        // without regard to case.
        for (const Parameter &other : t.parameters)
            if (other.name.compare(p.name, Qt::CaseInsensitive) == 0)
                fail(where, QStringLiteral("a second parameter is named %1").arg(p.name));
        t.parameters.push_back(std::move(p));
    }

    // An empty body leaves the formula without an expression: the field still exists, can be named
    // in expressions and can be given a value by Report::setFormula().
    void readFormula(Template &t)
    {
        const Place where = place(QStringLiteral("formula"));
        if (elementName() != QLatin1String("formula"))
            fail(where, QStringLiteral("<formulas> holds only <formula>, not <%1>").arg(elementName()));
        Attributes a(*this, where);
        a.setElement(QStringLiteral("formula"));
        Formula f;
        f.place = where;
        f.name = a.required(QLatin1String("name"));
        a.finish();
        const QString body = tidy(readText());
        if (!body.isEmpty())
            f.expression = Expression::parse(body, m_name, where);
        // Report keeps formula values under the name in lower case, so two names that differ only
        // in case would share one value.
        for (const Formula &other : t.formulas)
            if (other.name.compare(f.name, Qt::CaseInsensitive) == 0)
                fail(where, QStringLiteral("a second formula is named %1").arg(f.name));
        t.formulas.push_back(std::move(f));
    }

    void readData(Template &t)
    {
        // The type leaves None once: the attributes settle a procedure or given rows before the
        // children are read, and a sql child is accepted only while the type is still None. If it
        // is None at the end, the template names no source and is refused.
        DataSource &d = t.data;
        if (d.type != DataSource::Type::None || !d.columns.empty())
            fail(place(), QStringLiteral("a second <data>"));
        d.place = place(QStringLiteral("data"));
        Attributes a(*this, d.place);
        a.setElement(QStringLiteral("data"));
        if (a.has(QLatin1String("procedure"))) {
            d.type = DataSource::Type::Procedure;
            d.procedure = a.required(QLatin1String("procedure"));
        }
        if (a.text(QLatin1String("given")) == QLatin1String("true")) {
            if (d.type != DataSource::Type::None)
                fail(d.place, QStringLiteral("the data is either given by the program or read by a procedure"));
            d.type = DataSource::Type::Given;
        }
        a.finish();
        children([&] {
            const QString tag = elementName();
            const Place where = place(QStringLiteral("data"));
            if (tag == QLatin1String("sql")) {
                if (d.type != DataSource::Type::None)
                    fail(where, QStringLiteral("the data is either one <sql>, a procedure call or given rows"));
                d.type = DataSource::Type::Sql;
                d.sql = readText().trimmed();
                // From here on the place is that of the sql element, so a fault found by check()
                // points at the statement.
                d.place = where;
            } else if (tag == QLatin1String("argument")) {
                if (d.type != DataSource::Type::Procedure)
                    fail(where, QStringLiteral("<argument> belongs to <data procedure=\"...\">"));
                d.arguments.push_back(Expression::parse(tidy(readText()), m_name, where));
            } else if (tag == QLatin1String("column")) {
                Attributes ca(*this, where);
                ca.setElement(QStringLiteral("column"));
                Column c;
                c.name = ca.required(QLatin1String("name"));
                const QString kind = ca.required(QLatin1String("kind"));
                const auto k = valueKindFromName(kind);
                if (!k)
                    fail(where, QStringLiteral("kind=\"%1\" is not a column kind (text, number, money, date, "
                                               "datetime, boolean, image)").arg(kind));
                c.kind = *k;
                ca.finish();
                skipToEnd();
                d.columns.push_back(c);
            } else {
                fail(where, QStringLiteral("<data> holds <sql>, <argument> and <column>, not <%1>").arg(tag));
            }
        });
        if (d.type == DataSource::Type::None)
            fail(d.place, QStringLiteral("<data> has neither <sql>, a procedure nor given=\"true\""));
    }

    void readGroup(Template &t, const QString &subName)
    {
        Group g;
        g.place = place(QStringLiteral("group"));
        Attributes a(*this, g.place);
        a.setElement(QStringLiteral("group"));
        const QString by = a.required(QLatin1String("by"));
        g.name = a.text(QLatin1String("name"), by);
        // Set before the key is parsed and the bands are read, so that their errors name the
        // group, and the sub-report it belongs to if there is one.
        g.place.context = subName + QStringLiteral("group %1").arg(g.name);
        g.key = Expression::parse(by, m_name, g.place);
        g.newPage = a.flag(QLatin1String("newPage"), false);
        g.repeatHeader = a.flag(QLatin1String("repeatHeader"), false);
        a.finish();
        children([&] {
            const QString tag = elementName();
            if (tag == QLatin1String("header"))
                once(g.header, tag) = readBand(BandKind::GroupHeader, t.font, g.place.context + QStringLiteral(" header"));
            else if (tag == QLatin1String("footer"))
                once(g.footer, tag) = readBand(BandKind::GroupFooter, t.font, g.place.context + QStringLiteral(" footer"));
            else
                fail(place(), QStringLiteral("<group> holds <header> and <footer>, not <%1>").arg(tag));
        });
        t.groups.push_back(std::move(g));
    }

    // Checks what can be checked before any data: SQL, names of parameters, formulas and
    // sub-reports, and formulas that lean on each other in a circle. Fields are checked
    // against the data when it arrives.
    void check(Template &t)
    {
        if (t.data.type == DataSource::Type::Sql) {
            const SqlShape shape = inspectSql(t.data.sql);
            if (!shape.problem.isEmpty())
                fail(t.data.place, shape.problem);
            // Each placeholder is bound to the position of a parameter, with a leading @ and the
            // case ignored: :firstday finds @FirstDay, and if that is the first parameter the
            // binding is {firstday, 0}. The name is kept as the SQL writes it. Bindings are added
            // to the list, so a template must go through check() only once.
            for (const QString &name : shape.placeholders) {
                int index = -1;
                for (size_t i = 0; i < t.parameters.size(); ++i)
                    if (bindingName(t.parameters[i].name).compare(name, Qt::CaseInsensitive) == 0)
                        index = int(i);
                if (index < 0)
                    fail(t.data.place, QStringLiteral("the SQL names :%1, but no parameter field is called %1").arg(name));
                t.data.bindings.emplace_back(name, index);
            }
        }

        // Has to run before the search for circles below, which looks up each referenced formula
        // and uses the result without testing it for null.
        auto checkExpression = [&](const Expression &e) {
            e.forEachReference([&](Expression::Reference kind, const QString &name) {
                if (kind == Expression::Reference::Parameter && !findParameter(t, name))
                    fail(e.place(), QStringLiteral("unknown parameter ?%1").arg(name));
                if (kind == Expression::Reference::Formula && !findFormula(t, name))
                    fail(e.place(), QStringLiteral("unknown formula @%1").arg(name));
            });
        };
        t.forEachExpression(checkExpression);

        for (const Band *band : t.bands()) {
            for (const Element &e : band->elements) {
                if (e.type != Element::Type::Subreport)
                    continue;
                // The parameter of a link is looked up in the sub-report, while its value is an
                // expression of this template and was tested above.
                const Template *sub = t.findSubreport(e.subreport);
                if (!sub)
                    fail(e.place, QStringLiteral("no sub-report named %1 in this template").arg(e.subreport));
                for (const Link &l : e.links)
                    if (!findParameter(*sub, l.parameter))
                        fail(e.place, QStringLiteral("sub-report %1 has no parameter %2 to link").arg(sub->name, l.parameter));
            }
        }

        // Formulas that reach themselves would never finish.
        QHash<QString, int> state;  // 1 visiting, 2 done
        // Goes depth first through the formulas a formula names. If a names b and b names a,
        // visiting a marks it 1, b is marked 1, and coming back to a finds the 1 and fails. A
        // formula marked 2 was followed to its end before, so one that several others share is
        // walked once. The keys are in lower case because references ignore case.
        std::function<void(const Formula &)> visit = [&](const Formula &f) {
            const QString key = f.name.toLower();
            if (state.value(key) == 2)
                return;
            if (state.value(key) == 1)
                fail(f.place, QStringLiteral("formula @%1 depends on itself").arg(f.name));
            state[key] = 1;
            if (f.expression)
                f.expression->forEachReference([&](Expression::Reference kind, const QString &name) {
                    if (kind == Expression::Reference::Formula)
                        visit(*findFormula(t, name));
                });
            state[key] = 2;
        };
        for (const Formula &f : t.formulas)
            visit(f);
    }

    // Unlike Template::parameterIndex(), this ignores case. The pointer leads into t.parameters
    // and holds until that list changes.
    static const Parameter *findParameter(const Template &t, const QString &name)
    {
        for (const Parameter &p : t.parameters)
            if (p.name.compare(name, Qt::CaseInsensitive) == 0)
                return &p;
        return nullptr;
    }

    static const Formula *findFormula(const Template &t, const QString &name)
    {
        for (const Formula &f : t.formulas)
            if (f.name.compare(name, Qt::CaseInsensitive) == 0)
                return &f;
        return nullptr;
    }

private:
    QXmlStreamReader m_xml;
    QString m_name;
    // Where relative picture names are looked up; when it is empty they are used as written.
    QString m_folder;
    QString m_path;
    qreal m_pageBody = 0;   // the height a band may have: the report's page between its margins
};

} // namespace

// check() finds unknown names through this walk, so an expression added to a template type must be
// visited here too, or its mistakes would pass the load unnoticed. Sub-reports are not entered;
// each is walked on its own when it is checked. Formulas without a body are skipped.
void Template::forEachExpression(const std::function<void(const Expression &)> &visit) const
{
    for (const Formula &f : formulas)
        if (f.expression)
            visit(*f.expression);
    for (const Expression &e : data.arguments)
        visit(e);
    for (const Group &g : groups)
        visit(g.key);
    for (const Band *band : bands()) {
        if (band->visible)
            visit(*band->visible);
        for (const Element &e : band->elements) {
            if (e.visible)
                visit(*e.visible);
            if (e.imageValue)
                visit(*e.imageValue);
            if (e.richValue)
                visit(*e.richValue);
            for (const TextPiece &p : e.text)
                if (p.expression)
                    visit(*p.expression);
            for (const Link &l : e.links)
                visit(l.value);
        }
    }
}

// For a template that is already in memory. A layout reference is not followed here: Reader does
// not know that attribute and refuses it. The folder serves only to find pictures.
std::shared_ptr<const Template> Template::parse(const QString &xml, const QString &name, const QString &folder)
{
    Reader reader(xml, name, folder);
    return reader.read();
}

namespace {

// The template a file names as its layout, <report layout="RadioResult.rpt"/>: another template
// of its folder, printed in its place, so two names the program asks for share one layout. Empty
// for a template of its own; a layout file that holds anything besides the name is refused.
QString layoutNamed(const QString &xml, const QString &fileName)
{
    // A first look at the root element, before Reader sees the text. Where the root is not a
    // report or names no layout, the empty answer leaves all judgement to Reader, its messages for
    // malformed XML included.
    QXmlStreamReader r(xml);
    while (!r.atEnd() && !r.isStartElement())
        r.readNext();
    if (!r.isStartElement() || r.name() != QLatin1String("report") || !r.attributes().hasAttribute(QLatin1String("layout")))
        return {};
    const QString layout = r.attributes().value(QLatin1String("layout")).toString().trimmed();
    const Place where{static_cast<int>(r.lineNumber()), 0, QStringLiteral("report")};
    const auto refused = [&](const QString &why) { return Error(Error::Kind::Template, fileName, where, why); };
    if (layout.isEmpty() || r.attributes().size() != 1)
        throw refused(QStringLiteral("<report layout=\"...\"/> names another template and nothing else"));
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() || (r.isCharacters() && !r.isWhitespace()))
            throw refused(QStringLiteral("a template laid out by %1 holds nothing of its own").arg(layout));
    }
    return layout;
}

// namedBy is empty for the file that was asked for, and holds that file's name when the call comes
// from its layout reference. The function calls itself at most once: a layout that names a further
// layout is refused, which also catches a file that names itself.
std::shared_ptr<const Template> loadFile(const QString &path, const QString &namedBy)
{
    const QFileInfo info(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(Error::Kind::Template, namedBy.isEmpty() ? info.fileName() : namedBy, Place(),
                    QStringLiteral("cannot open the template %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    // Decoded as UTF-8 whatever encoding the XML declaration names, so templates have to be saved
    // as UTF-8.
    const QString xml = QString::fromUtf8(file.readAll());
    const QString layout = layoutNamed(xml, info.fileName());
    if (!layout.isEmpty()) {
        // One step only: the layout is a template of its own.
        if (!namedBy.isEmpty())
            throw Error(Error::Kind::Template, namedBy, Place(),
                        QStringLiteral("its layout %1 names a layout of its own (%2)").arg(info.fileName(), layout));
        // Looked for beside the naming file. The template that comes back carries the layout
        // file's name and path, not those of the file that was asked for.
        return loadFile(info.dir().filePath(templateFile(layout)), info.fileName());
    }
    Reader reader(xml, info.fileName(), info.absolutePath());
    reader.setPath(info.absoluteFilePath());
    return reader.read();
}

} // namespace

std::shared_ptr<const Template> Template::load(const QString &path)
{
    return loadFile(path, {});
}

QString templateFile(const QString &writtenName)
{
    const QFileInfo asNamed(QString(writtenName).replace(QLatin1Char('\\'), QLatin1Char('/')));
    return (asNamed.path() == QLatin1String(".") ? QString() : asNamed.path() + QLatin1Char('/'))
           + asNamed.completeBaseName() + QStringLiteral(".rpt");
}

} // namespace report
