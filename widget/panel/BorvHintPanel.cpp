#include "widget/panel/BorvHintPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QStyleOption>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QtMath>

#include <unordered_map>

#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "widget/Repolish.h"
#include "widget/WidgetUtils.h"
#include "widget/shadow/BorvDropShadowEffect.h"

namespace BorvHintPanelImpl {

int HintInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_HINT_PANEL, key);
}

// The laid-out width of one line of a hint, unclamped. Windows show the same few hints again
// and again (each list's "no items"), set twice as a panel gets its text and icon: each line is
// laid out once per font and alignment for the whole program. GUI thread only.
int NaturalWidth(const QFont &font, Qt::Alignment alignment, const QString &part)
{
    struct Key
    {
        QFont font;
        int alignment;
        QString part;
        bool operator==(const Key &other) const
        {
            return alignment == other.alignment && part == other.part && font == other.font;
        }
    };
    struct KeyHash
    {
        uint operator()(const Key &key) const
        {
            return ::qHash(key.part) ^ ::qHash(key.font) ^ uint(key.alignment);
        }
    };
    constexpr size_t kMaxKept = 512;
    static std::unordered_map<Key, int, KeyHash> widths;
    Key key{font, int(alignment), part};
    const auto found = widths.find(key);
    if (found != widths.end()) {
        return found->second;
    }
    QTextDocument document;
    document.setDefaultFont(font);
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WordWrap);
    document.setDefaultTextOption(option);
    document.setTextWidth(-1);
    document.setDocumentMargin(0);
    if (Qt::mightBeRichText(part)) {
        document.setHtml(part);
    } else {
        document.setPlainText(part);
    }
    const int width = qCeil(document.size().width());
    if (widths.size() >= kMaxKept) {
        widths.clear();
    }
    widths.emplace(std::move(key), width);
    return width;
}

}  // namespace BorvHintPanelImpl

using BorvHintPanelImpl::HintInt;

BorvHintPanel::BorvHintPanel(QWidget *parent) : QWidget(parent)
{
    const Skin *skin = GetSkinInstance();
    const int padding = HintInt(SKIN_BORV_HINT_PANEL::LEFT_RIGHT_PADDING);
    const int topBottom = HintInt(SKIN_BORV_HINT_PANEL::TOP_BOTTOM_PADDING);
    const int iconSize = HintInt(SKIN_BORV_HINT_PANEL::HINT_ICON_SIZE);

    m_box = new QWidget(this);
    m_box->setObjectName(QStringLiteral("HintPanel"));
    auto *boxLayout = new QHBoxLayout(m_box);
    boxLayout->setSpacing(HintInt(SKIN_BORV_HINT_PANEL::WIDGET_SPACING));
    boxLayout->setContentsMargins(padding, topBottom, padding, topBottom);

    m_iconLabel = new QLabel(m_box);
    m_iconLabel->setObjectName(QStringLiteral("HintIcon"));
    m_iconLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_iconLabel->setFixedSize(iconSize, iconSize);
    boxLayout->addWidget(m_iconLabel);

    m_textLabel = new QLabel(m_box);
    m_textLabel->setObjectName(QStringLiteral("HintText"));
    SetFont(m_textLabel, skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
    m_textLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_textLabel->setContextMenuPolicy(Qt::NoContextMenu);
    m_textLabel->setWordWrap(true);
    connect(m_textLabel, &QLabel::linkActivated, this, &BorvHintPanel::SigLinkActivated);
    connect(m_textLabel, &QLabel::linkHovered, this, &BorvHintPanel::SlotLinkHovered);
    boxLayout->addWidget(m_textLabel);

    // The application sheet draws the box, its text and its icon by their names (the icon's image
    // by its "HintIcon" property), so that no other label tries the rules.
    m_box->setMinimumWidth(2 * padding);
    m_box->setMaximumWidth(HintInt(SKIN_BORV_HINT_PANEL::HINT_MAXIMUM_WIDTH));
    m_box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    BorvDropShadowEffect::ApplyEffect(m_box, BorvDropShadowEffect::EFFECT_PRESET_SOFT, true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_box);
    layout->setAlignment(m_box, Qt::AlignCenter);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void BorvHintPanel::SetText(QString text)
{
    m_textLabel->setText(text);
    AdjustTextLabel();
}

QString BorvHintPanel::GetText() const
{
    return m_textLabel->text();
}

void BorvHintPanel::SetIcon(BORV_ICON_TYPE type)
{
    int key = -1;
    if (type == ICON_TYPE_QUESTION) {
        key = SKIN_ICON::QUESTION_ICON;
    } else if (type == ICON_TYPE_EXCLAMATION) {
        key = SKIN_ICON::EXCLAMATION_ICON;
    }
    if (key < 0) {
        m_iconLabel->hide();
    } else {
        m_iconLabel->setProperty(
            "HintIcon", type == ICON_TYPE_QUESTION ? QByteArray("Question") : QByteArray("Exclamation"));
        RepolishIfPolished(m_iconLabel);
        m_iconLabel->show();
    }
    AdjustTextLabel();
}

void BorvHintPanel::SetBackgroundStyleSheet()
{
    setProperty("GrayBackground", true);
    RepolishIfPolished(this);
}

QLabel *BorvHintPanel::GetTextLabel() const
{
    return m_textLabel;
}

QLabel *BorvHintPanel::GetIconLabel() const
{
    return m_iconLabel;
}

QWidget *BorvHintPanel::GetBox() const
{
    return m_box;
}

void BorvHintPanel::SlotLinkHovered(QString strLink)
{
    m_textLabel->setCursor(GetCursor(strLink.isEmpty() ? CURSOR_ARROW : CURSOR_POINTING_HAND));
}

void BorvHintPanel::AdjustTextLabel(bool toWidth)
{
    const int iconPart = m_iconLabel->isHidden() ? 0
                                                 : HintInt(SKIN_BORV_HINT_PANEL::HINT_ICON_SIZE) +
                                                       HintInt(SKIN_BORV_HINT_PANEL::WIDGET_SPACING);
    const int padding = 2 * HintInt(SKIN_BORV_HINT_PANEL::LEFT_RIGHT_PADDING);
    int available = HintInt(SKIN_BORV_HINT_PANEL::HINT_MAXIMUM_WIDTH) - padding - iconPart;
    if (isVisible()) {
        // A shown panel narrower than the skin's box (a small cell) wraps within its own width
        // rather than cutting the box at its edges.
        available = qMin(available, qMax(0, width() - padding - iconPart));
    }
    const QStringList parts =
        m_textLabel->text().split(QStringLiteral("<br>"), Qt::KeepEmptyParts, Qt::CaseSensitive);
    int widest = 0;
    const QFont font = m_textLabel->font();
    for (const QString &part : parts) {
        const int width =
            qMin(BorvHintPanelImpl::NaturalWidth(font, m_textLabel->alignment(), part), available);
        widest = qMax(widest, width);
    }
    if (toWidth) {
        // The layout places the label again when its minimum changes; a label it has placed keeps
        // the height the box gives it.
        if (m_textLabel->minimumWidth() != widest) {
            m_textLabel->setMinimumWidth(widest);
        }
        return;
    }
    m_textLabel->setMinimumWidth(widest);
    m_textLabel->resize(m_textLabel->sizeHint());
}

void BorvHintPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    AdjustTextLabel(true);
}

void BorvHintPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (event->size().width() != event->oldSize().width()) {
        AdjustTextLabel(true);
    }
}

void BorvHintPanel::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
