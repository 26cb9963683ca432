#include "results/printing/frmPreview.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The canvases are drawn at the screen's 96 dots per inch: the preview measures lines by them.
constexpr int ScreenDpi = 96;

} // namespace

frmPreview::frmPreview(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPreview"));
    resize(900, 1000);
    auto *outer = new QVBoxLayout(this);
    auto *scroll = new QScrollArea(this);
    auto *pages = new QWidget(scroll);
    m_column = new QVBoxLayout(pages);
    scroll->setWidget(pages);
    scroll->setWidgetResizable(true);
    outer->addWidget(scroll);
    for (QLineEdit **box : {&txtReqNum, &txtHospNum, &txtRevID, &txtgtpe, &txtReqStat, &txtUserid, &txtrevType}) {
        *box = new QLineEdit(this);
        (*box)->hide();
    }
    m_pageSize = QSize(11906 * ScreenDpi / 1440, 16838 * ScreenDpi / 1440);
    m_pages.push_back(blankPage());
    picPreview.push_back(new QLabel(pages));
    m_column->addWidget(picPreview.back());
}

QImage frmPreview::blankPage() const
{
    QImage page(m_pageSize, QImage::Format_RGB32);
    page.fill(Qt::white);
    page.setDotsPerMeterX(qRound(ScreenDpi / 0.0254));
    page.setDotsPerMeterY(qRound(ScreenDpi / 0.0254));
    return page;
}

void frmPreview::SizePreview(int widthTwips, int heightTwips)
{
    m_pageSize = QSize(widthTwips * ScreenDpi / 1440, heightTwips * ScreenDpi / 1440);
    for (QImage &page : m_pages)
        page = blankPage();
}

void frmPreview::AddPage(int page)
{
    if (page < 2 || page <= pageCount())
        return;
    m_pages.push_back(blankPage());
    picPreview.push_back(new QLabel(picPreview.front()->parentWidget()));
    m_column->addWidget(picPreview.back());
}

void frmPreview::ClearPages()
{
    while (picPreview.size() > 1) {
        delete picPreview.back();
        picPreview.pop_back();
    }
    m_pages.resize(1);
    m_pages.front() = blankPage();
}

void frmPreview::showPages()
{
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        picPreview[i]->setPixmap(QPixmap::fromImage(m_pages[i]));
}
