#include "widget/panel/BorvPanel.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QResizeEvent>
#include <QTextDocument>
#include <QToolTip>
#include <QVBoxLayout>

#include "core/DpiUtils.h"
#include "core/JournalSender.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "widget/WidgetUtils.h"
#include "widget/label/ElidedTextCache.h"
#include "widget/mixin/BorvListener.h"

namespace BorvPanelFile {

constexpr int kAnimationMs = 200;
const QString kStatusSeparator = QStringLiteral(" - ");

int PanelInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_PANEL, key);
}

}  // namespace BorvPanelFile

using BorvPanelFile::PanelInt;

BorvPanel::BorvPanel(QWidget *parent) : QWidget(parent)
{
    m_header = new QPushButton(this);
    // The collapsing header spans the panel.
    m_header->setProperty("vtryFillsWidth", true);
    m_body = new QWidget(this);
    m_content = new QWidget(m_body);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header, 0, Qt::AlignTop);
    layout->addWidget(m_body, 0, Qt::AlignTop);

    m_header->setMinimumSize(PanelInt(SKIN_BORV_PANEL::HEADER_MIN_W),
                             PanelInt(SKIN_BORV_PANEL::HEADER_MIN_H));
    m_header->setContextMenuPolicy(Qt::NoContextMenu);
    m_header->setCursor(GetCursor(CURSOR_POINTING_HAND));
    m_header->setCheckable(true);
    m_header->installEventFilter(this);
    m_body->setMinimumSize(PanelInt(SKIN_BORV_PANEL::BODY_MIN_W), PanelInt(SKIN_BORV_PANEL::BODY_MIN_H));
    m_body->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);

    m_slideAnimation = new QPropertyAnimation(m_content, QByteArrayLiteral("pos"), this);
    m_slideAnimation->setDuration(BorvPanelFile::kAnimationMs);
    m_heightAnimation = new QPropertyAnimation(m_body, QByteArrayLiteral("minimumHeight"), this);
    m_heightAnimation->setDuration(BorvPanelFile::kAnimationMs);
    m_content->adjustSize();
    UpdateElementPosAndSize();

    connect(m_header, &QPushButton::toggled, this, &BorvPanel::SlotCollapse);
    connect(m_header, &QPushButton::clicked, this, &BorvPanel::SigCollapseClicked);
    connect(m_heightAnimation, &QPropertyAnimation::valueChanged, this, &BorvPanel::SlotAdjustSize);
    WatchContent();
}

void BorvPanel::WatchContent()
{
    auto *listener = new BorvListener(m_content);
    connect(listener, &BorvListener::SigLayoutRequest, this, &BorvPanel::SlotContentSizeChanged);
    connect(listener, &BorvListener::SigResizeListened, this, &BorvPanel::SlotContentSizeChanged);
}

void BorvPanel::SetContentWidget(QWidget *widget)
{
    if (widget == nullptr) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Error: pWidget is NULL");
        return;
    }
    if (widget != m_content) {
        delete m_content;
        m_content = widget;
        // A content built in the body already is not moved: a move styles its whole tree again.
        if (m_content->parentWidget() != m_body)
            m_content->setParent(m_body);
        m_content->show();
        m_slideAnimation->setTargetObject(m_content);
        WatchContent();
        updateGeometry();
    }
    adjustSize();
}

void BorvPanel::adjustSize()
{
    m_content->adjustSize();
    UpdateElementPosAndSize();
}

void BorvPanel::SetTitle(const QString &title)
{
    m_title = title;
    int available = m_content->width() - PanelInt(SKIN_BORV_PANEL::HEADER_TEXT_LEFT_PADDING);
    if (m_hintIconEnabled) {
        available -= PanelInt(SKIN_BORV_PANEL::TOOLTIP_ICON_W);
    }
    // Eliding lays the text out: done again only when the title, the room or the font change
    // (every size change of the content sets the title again).
    const QFont font = m_header->font();
    if (title != m_elidedFrom || available != m_elidedRoom || font != m_elidedFont) {
        const QFontMetrics metrics(font);
        m_elided =
            Qt::mightBeRichText(title) ? title : ElidedTextCache::Elide(m_header, title, qMax(0, available));
        m_elidedAdvance = metrics.horizontalAdvance(m_elided);
        m_elidedFrom = title;
        m_elidedRoom = available;
        m_elidedFont = font;
    }
    m_header->setText(m_elided);
    m_titleWidth = m_elidedAdvance + PanelInt(SKIN_BORV_PANEL::HEADER_TEXT_LEFT_PADDING) + 4;
}

QString BorvPanel::GetTitle() const
{
    return m_title;
}

void BorvPanel::SetCollapse(bool collapse, bool animate)
{
    if (animate) {
        m_header->setChecked(collapse);
        return;
    }
    // Hidden, the toggle applies the state at once instead of animating it.
    const bool wasHidden = isHidden();
    hide();
    m_header->setChecked(collapse);
    setHidden(wasHidden);
}

bool BorvPanel::IsCollapsed() const
{
    return m_header->isChecked();
}

void BorvPanel::EnableHintIcon(bool enable)
{
    m_hintIconEnabled = enable;
    PostWidthChanged();
    update();
}

void BorvPanel::SetHintIconTooltip(const QString &tooltip)
{
    m_hintTooltip = tooltip;
}

QSize BorvPanel::minimumSizeHint() const
{
    QSize least = QWidget::minimumSizeHint();
    if (m_autoWidth && m_content) {
        least.setWidth(qMax(least.width(), m_content->minimumSizeHint().width()));
    }
    return least;
}

void BorvPanel::EnableAutoWidth(bool enable)
{
    m_autoWidth = enable;
    updateGeometry();
}

void BorvPanel::EnabledHfwSupport()
{
    m_hfwSupport = true;
}

void BorvPanel::SetAnimationEnabled(bool)
{
}

void BorvPanel::AddHeaderWidget(QWidget *widget)
{
    m_headerWidget = widget;
    widget->setParent(this);
}

void BorvPanel::SetTitleStatus(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    const double dpr = DpiUtils::GetDpr();
    const QSizeF size = document.size();
    QPixmap image(qRound(size.width() * dpr), qRound(size.height() * dpr));
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    document.drawContents(&painter, QRectF(QPointF(0, 0), size));
    painter.end();
    m_titleStatus = image;
    update();
}

void BorvPanel::ClearTitleStatus()
{
    m_titleStatus = QPixmap();
    const QString text = m_header->text();
    if (text.endsWith(BorvPanelFile::kStatusSeparator)) {
        SetTitle(text.left(text.size() - BorvPanelFile::kStatusSeparator.size()));
    }
    update();
}

QPushButton *BorvPanel::GetHeaderBtn() const
{
    return m_header;
}

QWidget *BorvPanel::GetBodyWidget() const
{
    return m_body;
}

QWidget *BorvPanel::GetContentWidget() const
{
    return m_content;
}

QRect BorvPanel::GetHintIconArea() const
{
    return m_hintIconArea;
}

int BorvPanel::GetPanelContentHeight() const
{
    return m_content->height();
}

int BorvPanel::GetPanelHeight(bool collapsed) const
{
    return m_header->minimumHeight() + (collapsed ? 0 : m_content->height());
}

int BorvPanel::GetPanelHeight() const
{
    return GetPanelHeight(IsCollapsed());
}

QPoint BorvPanel::GetDefaultContentPos(bool collapsed) const
{
    return collapsed ? QPoint(0, -m_content->height()) : QPoint(0, 0);
}

int BorvPanel::GetDefaultBodyMinHeight(bool collapsed) const
{
    return collapsed ? 0 : m_content->height();
}

bool BorvPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_header || event->type() != QEvent::ToolTip) {
        return QWidget::eventFilter(watched, event);
    }
    auto *help = static_cast<QHelpEvent *>(event);
    const QPoint inPanel = m_header->mapTo(this, help->pos());
    if (m_hintIconEnabled && m_hintIconArea.contains(inPanel)) {
        QToolTip::showText(help->globalPos(), m_hintTooltip, m_header);
        return false;
    }
    if (!IsTitleElided()) {
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(help->globalPos(), m_title, m_header);
    return true;
}

bool BorvPanel::IsTitleElided() const
{
    return m_header->text() != m_title;
}

void BorvPanel::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (m_titleStatus.isNull() && !m_hintIconEnabled) {
        return;
    }
    QPainter painter(this);
    const QRect header = m_header->geometry();
    int statusWidth = 0;
    if (!m_titleStatus.isNull()) {
        const int x = header.x() + PanelInt(SKIN_BORV_PANEL::HEADER_TEXT_LEFT_PADDING) +
                      QFontMetrics(m_header->font()).horizontalAdvance(m_header->text());
        painter.drawPixmap(QPoint(x, header.y()), m_titleStatus);
        statusWidth = qRound(m_titleStatus.width() / m_titleStatus.devicePixelRatio());
    }
    if (m_hintIconEnabled) {
        // Looked up on the first paint only, so that a missing image is reported once.
        if (!m_infoIconLoaded) {
            m_infoIconLoaded = true;
            m_infoIcon = LoadSkinPixmap(
                GetSkinInstance()->GetPath(SKIN_MODULE::BORV_PANEL, SKIN_BORV_PANEL::INFO_ICON_PATH));
            if (m_infoIcon.isNull()) {
                VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "ToolTip icon load fail");
            }
        }
        if (!m_infoIcon.isNull()) {
            painter.drawPixmap(m_hintIconArea.topLeft() + QPoint(statusWidth, 0), m_infoIcon);
        }
    }
}

void BorvPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (event->size().width() != event->oldSize().width() && m_hfwSupport) {
        UpdateElementPosAndSize();
    } else {
        PostWidthChanged();
    }
    if (m_headerWidget != nullptr) {
        m_headerWidget->move(width() - m_headerWidget->width(),
                             (m_header->height() - m_headerWidget->height()) / 2);
    }
}

void BorvPanel::SlotCollapse()
{
    if (isHidden()) {
        ResetBodyPos();
        return;
    }
    const QAbstractAnimation::Direction direction =
        IsCollapsed() ? QAbstractAnimation::Forward : QAbstractAnimation::Backward;
    SetAnimationEnds();
    m_slideAnimation->stop();
    m_heightAnimation->stop();
    m_slideAnimation->setDirection(direction);
    m_heightAnimation->setDirection(direction);
    m_slideAnimation->start();
    m_heightAnimation->start();
}

void BorvPanel::SlotAdjustSize()
{
    m_body->setMaximumHeight(m_body->minimumHeight());
    emit SigSizeChanged();
}

void BorvPanel::SlotContentSizeChanged()
{
    if (m_hfwSupport) {
        UpdateElementPosAndSize();
        return;
    }
    PostWidthChanged();
    // The body follows a content made taller or lower (a row grown for a field's note), unless a
    // slide is under way: it sets the body's height itself.
    const bool sliding = m_heightAnimation->state() == QAbstractAnimation::Running ||
                         m_slideAnimation->state() == QAbstractAnimation::Running;
    if (!sliding && m_body->height() != GetDefaultBodyMinHeight(IsCollapsed())) {
        SetAnimationEnds();
        ResetBodyPos();
    }
}

void BorvPanel::UpdateElementPosAndSize()
{
    PostWidthChanged();
    SetAnimationEnds();
    if (m_heightAnimation->state() != QAbstractAnimation::Running) {
        ResetBodyPos();
    }
}

void BorvPanel::PostWidthChanged()
{
    if (m_autoWidth) {
        m_content->setFixedWidth(width());
        if (m_hfwSupport) {
            const int height = m_content->hasHeightForWidth() ? m_content->heightForWidth(width())
                                                              : m_content->sizeHint().height();
            m_content->setFixedHeight(height);
        }
    }
    SetTitle(m_title);
    if (m_hintIconEnabled) {
        const QRect header = m_header->geometry();
        const int iconW = PanelInt(SKIN_BORV_PANEL::TOOLTIP_ICON_W);
        const int iconH = PanelInt(SKIN_BORV_PANEL::TOOLTIP_ICON_H);
        m_hintIconArea =
            QRect(header.x() + m_titleWidth - 1, header.y() + (header.height() - iconH) / 2, iconW, iconH);
    }
}

void BorvPanel::SetAnimationEnds()
{
    const int contentHeight = m_content->height();
    m_slideAnimation->setStartValue(QPoint(0, 0));
    m_slideAnimation->setEndValue(QPoint(0, -contentHeight));
    m_heightAnimation->setStartValue(contentHeight);
    m_heightAnimation->setEndValue(0);
}

void BorvPanel::ResetBodyPos()
{
    const bool collapsed = IsCollapsed();
    m_content->move(GetDefaultContentPos(collapsed));
    m_body->setFixedHeight(GetDefaultBodyMinHeight(collapsed));
}
