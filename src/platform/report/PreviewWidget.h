#pragma once
#include "platform/report/Document.h"

#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;

namespace report {

class PageCanvas;
class PagedRun;

// Shows a laid-out report page under page, as it will print: a strip of buttons to go to
// the first, previous, next and last page, "Page N of M", and the zoom.
class PreviewWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PreviewWidget(QWidget *parent = nullptr);

    void setDocument(std::shared_ptr<const Document> document);
    // A report being laid out a few pages at a time: the pages it has are shown at once, the
    // rest is laid out once they are painted, a slice at a time between events, and the page
    // count comes when the last page is laid out. A failure of the layout is shown through
    // the program's error message, and the pages shown so far stay.
    void setRun(std::shared_ptr<PagedRun> run);
    // The pages laid out so far.
    const Document *document() const { return m_document.get(); }
    // The whole report: what is still to be laid out is laid out first. Throws report::Error
    // when the layout fails.
    const Document *wholeDocument();
    bool laidOut() const;                               // every page laid out

    int pageCount() const;
    int currentPage() const { return m_current; }      // from 0
    void showPage(int page);
    qreal zoom() const { return m_zoom; }               // 1 is the paper's own size
    void setZoom(qreal zoom);
    // As wide as a letter page shows whole at the zoom, with its gaps and the scroll bar, and as
    // high as the page: the same before and after a report comes.
    QSize sizeHint() const override;

Q_SIGNALS:
    void currentPageChanged(int page);

private:
    void buildUi();
    void connectSignals();
    void updatePageFromScroll();
    void updateControls();
    int pageTop(int page) const;
    void queueLayOut();
    void layOutRest();
    void layOutUntil(int pages);
    void pagesAdded();

    std::shared_ptr<const Document> m_document;
    std::shared_ptr<PagedRun> m_run;
    bool m_layOutQueued = false;
    int m_current = 0;
    qreal m_zoom = 1;
    QToolButton *cmdFirst = nullptr;
    QToolButton *cmdPrevious = nullptr;
    QToolButton *cmdNext = nullptr;
    QToolButton *cmdLast = nullptr;
    QLabel *lblPage = nullptr;
    QComboBox *cboZoom = nullptr;
    QScrollArea *scrPages = nullptr;
    PageCanvas *m_canvas = nullptr;
};

} // namespace report
