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

// Shows a laid-out report page under page, as it will print: a strip of buttons to go to
// the first, previous, next and last page, "Page N of M", and the zoom.
class PreviewWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PreviewWidget(QWidget *parent = nullptr);

    void setDocument(std::shared_ptr<const Document> document);
    const Document *document() const { return m_document.get(); }

    int pageCount() const;
    int currentPage() const { return m_current; }      // from 0
    void showPage(int page);
    qreal zoom() const { return m_zoom; }               // 1 is the paper's own size
    void setZoom(qreal zoom);

Q_SIGNALS:
    void currentPageChanged(int page);

private:
    void buildUi();
    void connectSignals();
    void updatePageFromScroll();
    void updateControls();
    int pageTop(int page) const;

    std::shared_ptr<const Document> m_document;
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
