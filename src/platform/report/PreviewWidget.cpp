#include "platform/report/PreviewWidget.h"
#include "platform/report/PagePainter.h"
#include "platform/ui/Guard.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace report {

namespace {
constexpr int Gap = 12;   // pixels around and between pages
}

// The pages one under another, each drawn only while it is in view.
class PageCanvas : public QWidget
{
public:
    explicit PageCanvas(QWidget *parent) : QWidget(parent) { setAutoFillBackground(false); }

    void setDocument(const Document *document, qreal zoom)
    {
        m_document = document;
        m_zoom = zoom;
        setFixedSize(sizeHint());
        update();
    }
    qreal scale() const { return m_zoom * logicalDpiX() / 72.0; }
    QSize pagePixels() const
    {
        if (!m_document)
            return {};
        const QSizeF paper = m_document->paperSize();
        return QSize(qRound(paper.width() * scale()), qRound(paper.height() * scale()));
    }
    int pageTop(int page) const { return Gap + page * (pagePixels().height() + Gap); }
    QSize sizeHint() const override
    {
        if (!m_document)
            return QSize(0, 0);
        const QSize page = pagePixels();
        const int pages = int(m_document->pages.size());
        return QSize(page.width() + 2 * Gap, pages * (page.height() + Gap) + Gap);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), QColor(128, 128, 128));
        if (!m_document)
            return;
        const QSize page = pagePixels();
        for (int i = 0; i < int(m_document->pages.size()); ++i) {
            const QRect area(Gap, pageTop(i), page.width(), page.height());
            if (!area.intersects(event->rect()))
                continue;
            painter.fillRect(area.translated(3, 3), QColor(64, 64, 64));
            painter.fillRect(area, Qt::white);
            painter.save();
            painter.translate(area.topLeft());
            painter.setClipRect(QRect(QPoint(0, 0), page));
            paintPage(painter, m_document->pages[size_t(i)], scale());
            painter.restore();
        }
    }

private:
    const Document *m_document = nullptr;
    qreal m_zoom = 1;
};

PreviewWidget::PreviewWidget(QWidget *parent)
    : QWidget(parent)
{
    buildUi();
    connectSignals();
    updateControls();
}

void PreviewWidget::buildUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *strip = new QHBoxLayout;
    cmdFirst = new QToolButton(this);
    cmdFirst->setText(QStringLiteral("|<"));
    cmdFirst->setToolTip(QStringLiteral("First page"));
    cmdPrevious = new QToolButton(this);
    cmdPrevious->setText(QStringLiteral("<"));
    cmdPrevious->setToolTip(QStringLiteral("Previous page"));
    cmdNext = new QToolButton(this);
    cmdNext->setText(QStringLiteral(">"));
    cmdNext->setToolTip(QStringLiteral("Next page"));
    cmdLast = new QToolButton(this);
    cmdLast->setText(QStringLiteral(">|"));
    cmdLast->setToolTip(QStringLiteral("Last page"));
    lblPage = new QLabel(this);
    cboZoom = new QComboBox(this);
    for (const int percent : {50, 75, 100, 125, 150, 200})
        cboZoom->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    cboZoom->setCurrentIndex(2);
    strip->addWidget(cmdFirst);
    strip->addWidget(cmdPrevious);
    strip->addWidget(lblPage);
    strip->addWidget(cmdNext);
    strip->addWidget(cmdLast);
    strip->addStretch();
    strip->addWidget(cboZoom);
    layout->addLayout(strip);
    scrPages = new QScrollArea(this);
    scrPages->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scrPages->setBackgroundRole(QPalette::Dark);
    m_canvas = new PageCanvas(scrPages);
    scrPages->setWidget(m_canvas);
    layout->addWidget(scrPages, 1);
}

void PreviewWidget::connectSignals()
{
    ui::connect(cmdFirst, &QToolButton::clicked, this, [this] { showPage(0); });
    ui::connect(cmdPrevious, &QToolButton::clicked, this, [this] { showPage(m_current - 1); });
    ui::connect(cmdNext, &QToolButton::clicked, this, [this] { showPage(m_current + 1); });
    ui::connect(cmdLast, &QToolButton::clicked, this, [this] { showPage(pageCount() - 1); });
    ui::connect(cboZoom, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            setZoom(cboZoom->itemData(index).toReal());
    });
    ui::connect(scrPages->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { updatePageFromScroll(); });
}

void PreviewWidget::setDocument(std::shared_ptr<const Document> document)
{
    m_document = std::move(document);
    m_current = 0;
    m_canvas->setDocument(m_document.get(), m_zoom);
    scrPages->verticalScrollBar()->setValue(0);
    updateControls();
    Q_EMIT currentPageChanged(m_current);
}

int PreviewWidget::pageCount() const
{
    return m_document ? int(m_document->pages.size()) : 0;
}

int PreviewWidget::pageTop(int page) const
{
    return m_canvas->pageTop(page) - Gap;
}

void PreviewWidget::showPage(int page)
{
    if (pageCount() == 0)
        return;
    page = std::clamp(page, 0, pageCount() - 1);
    const bool changed = page != m_current;
    m_current = page;
    // The scroll position follows; its own signal must not move the page back.
    const QSignalBlocker blocker(scrPages->verticalScrollBar());
    scrPages->verticalScrollBar()->setValue(pageTop(page));
    m_canvas->update();
    updateControls();
    if (changed)
        Q_EMIT currentPageChanged(m_current);
}

void PreviewWidget::setZoom(qreal zoom)
{
    zoom = std::clamp<qreal>(zoom, 0.1, 8);
    if (qFuzzyCompare(zoom, m_zoom))
        return;
    const int page = m_current;
    m_zoom = zoom;
    m_canvas->setDocument(m_document.get(), m_zoom);
    const int index = cboZoom->findData(zoom);
    if (index >= 0 && index != cboZoom->currentIndex()) {
        const QSignalBlocker blocker(cboZoom);
        cboZoom->setCurrentIndex(index);
    }
    showPage(page);
}

void PreviewWidget::updatePageFromScroll()
{
    if (pageCount() == 0)
        return;
    const int pageHeight = m_canvas->pagePixels().height() + Gap;
    const int middle = scrPages->verticalScrollBar()->value() + scrPages->viewport()->height() / 3;
    const int page = std::clamp(pageHeight > 0 ? middle / pageHeight : 0, 0, pageCount() - 1);
    if (page != m_current) {
        m_current = page;
        updateControls();
        Q_EMIT currentPageChanged(m_current);
    }
}

void PreviewWidget::updateControls()
{
    const int count = pageCount();
    lblPage->setText(count == 0 ? QString() : QStringLiteral("Page %1 of %2").arg(m_current + 1).arg(count));
    cmdFirst->setEnabled(m_current > 0);
    cmdPrevious->setEnabled(m_current > 0);
    cmdNext->setEnabled(m_current + 1 < count);
    cmdLast->setEnabled(m_current + 1 < count);
}

} // namespace report
