#include "desktop/notify/TaskQueueAnimatedPanel.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>
#include <QTimeLine>
#include <QTimer>
#include <QVBoxLayout>

#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "widget/button/BorvHeaderButton.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/shadow/BorvWidgetShadow.h"
#include "widget/window/MainDialogBase.h"

namespace TaskQueueAnimatedPanelFile {
const int kFadeInMs = 300;
const int kFadeOutMs = 500;
const int kEdge = 15;
}  // namespace TaskQueueAnimatedPanelFile

TaskQueueAnimatedPanel::TaskQueueAnimatedPanel()
{
    SetupParentWidget();
}

TaskQueueAnimatedPanel::TaskQueueAnimatedPanel(const QString &title, const QString &text, const int &ms,
                                               TextKind kind)
    : m_ms(ms)
{
    SetupParentWidget();
    InitUi();
    // Titles of the warning group are markup of our own; texts come from the server.
    m_titleLabel->setText(title);
    m_textLabel->setTextFormat(Qt::PlainText);
    if (kind == TEXT_FILE_NAME) {
        ShowFileName(text);
    } else {
        m_textLabel->setText(text);
    }
    adjustSize();
    HideEarlierNotices();
    SetupAnimation();
}

void TaskQueueAnimatedPanel::ShowFileName(const QString &name)
{
    m_textLabel->setWordWrap(false);
    const QFontMetrics metrics(m_textLabel->font());
    const QString shown = metrics.elidedText(name, Qt::ElideMiddle, kFileNameMaxWidth);
    m_textLabel->setText(shown);
    // Escaped and kept on one line: the name is the server's or a device's text, not markup.
    m_textLabel->setToolTip(shown == name ? QString()
                                          : QStringLiteral("<p style='white-space:pre'>%1</p>").arg(name.toHtmlEscaped()));
}

void TaskQueueAnimatedPanel::HideEarlierNotices()
{
    // Only plain notices: a ringing intercom's panel is not for a download notice to hide.
    if (!m_container->parent())
        return;
    for (QObject *child : m_container->parent()->children()) {
        if (child == m_container || child->objectName() != m_container->objectName())
            continue;
        for (QObject *inside : child->children()) {
            auto *panel = qobject_cast<TaskQueueAnimatedPanel *>(inside);
            if (panel && panel->metaObject() == &TaskQueueAnimatedPanel::staticMetaObject)
                static_cast<QWidget *>(child)->hide();
        }
    }
}

void TaskQueueAnimatedPanel::SetupParentWidget()
{
    m_container = new QWidget(GetMainDialog());
    m_container->setObjectName(QStringLiteral("TaskQueueAnimatedPanelParent"));
    auto *layout = new QVBoxLayout(m_container);
    layout->setContentsMargins(0, 0, 0, 0);
}

QAbstractButton *TaskQueueAnimatedPanel::MakeCloseButton()
{
    // The window headers' own close button, at their size: a push button styled with the same
    // images took the style's least push-button size and stretched the cross over it.
    auto *button = new BorvHeaderButton(QStringLiteral("HeaderClose"), this);
    const int size =
        GetSkinInstance()->GetInt(SKIN_MODULE::BORV_WINDOW_HEADER, SKIN_BORV_WINDOW_HEADER::ICON_SIZE);
    button->setFixedSize(size, size);
    if (CursorMgr *cursors = CursorMgr::GetInstance()) {
        button->setCursor(cursors->GetCursor(CURSOR_POINTING_HAND));
    }
    return button;
}

void TaskQueueAnimatedPanel::InitUi()
{
    Skin *skin = GetSkinInstance();
    m_closeButton = MakeCloseButton();
    m_titleLabel = new QLabel(this);
    m_titleLabel->setStyleSheet(
        QStringLiteral("QLabel{color: #19A1FF; background-color: transparent; border: 0px;}"));
    m_titleLabel->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
    QFont font = m_titleLabel->font();
    font.setPixelSize(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_BIG));
    m_titleLabel->setFont(font);
    m_textLabel = new QLabel(this);
    m_textLabel->setWordWrap(true);
    m_textLabel->setStyleSheet(
        QStringLiteral("QLabel{color: #36434D; background-color: transparent; border: 0px;}"));
    m_textLabel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    font.setPixelSize(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
    m_textLabel->setFont(font);
    auto *top = new QHBoxLayout();
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    top->addWidget(m_titleLabel);
    top->addWidget(m_closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(0);
    layout->addLayout(top);
    layout->addWidget(m_textLabel);
    m_opacity = new QGraphicsOpacityEffect(this);
    m_opacity->setOpacity(0);
    setGraphicsEffect(m_opacity);
}

void TaskQueueAnimatedPanel::SetupAnimation()
{
    using namespace TaskQueueAnimatedPanelFile;
    auto *fadeIn = new QTimeLine(kFadeInMs, this);
    fadeIn->setEasingCurve(QEasingCurve::Linear);
    connect(fadeIn, &QTimeLine::valueChanged, this, &TaskQueueAnimatedPanel::SlotFadeIn);
    m_fadeOut = new QTimeLine(kFadeOutMs, this);
    m_fadeOut->setEasingCurve(QEasingCurve::Linear);
    connect(m_fadeOut, &QTimeLine::valueChanged, this, &TaskQueueAnimatedPanel::SlotFadeOut);
    connect(m_fadeOut, &QTimeLine::finished, this, &QObject::deleteLater);
    connect(m_closeButton, &QAbstractButton::clicked, this, &QObject::deleteLater);
    if (m_ms > 0) {
        QTimer::singleShot(m_ms, m_fadeOut, [this] { m_fadeOut->start(); });
    }
    QWidget *container = m_container;
    connect(this, &QObject::destroyed, container, &QObject::deleteLater);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_container->layout()->addWidget(this);
    new BorvWidgetShadow(m_container);
    m_container->setMaximumSize(size());
    m_container->resize(size());
    SlotFadeIn(0);
    m_container->show();
    m_container->raise();
    fadeIn->start();
}

QRect TaskQueueAnimatedPanel::ScreenRect(int *taskbarHeight)
{
    *taskbarHeight = 0;
    MainDialogBase *dialog = GetMainDialog();
    ScreenBaseIf *screen = dialog ? dialog->GetScreen(0) : nullptr;
    if (!screen || !screen->AsWidget()) {
        return dialog ? dialog->rect() : QRect();
    }
    QWidget *widget = screen->AsWidget();
    const QRect rect(widget->mapTo(dialog, QPoint(0, 0)), widget->size());
    // The desktop area starts right below the taskbar.
    *taskbarHeight = std::max(0, screen->GetDesktopRect().top() - rect.top());
    return rect;
}

void TaskQueueAnimatedPanel::SlotFadeIn(qreal Factor)
{
    using namespace TaskQueueAnimatedPanelFile;
    int taskbar = 0;
    const QRect screen = ScreenRect(&taskbar);
    m_container->move(screen.right() - width() - kEdge, int(Factor * taskbar + screen.top() + kEdge));
    if (m_opacity) {
        m_opacity->setOpacity(Factor);
    }
}

void TaskQueueAnimatedPanel::SlotFadeOut(qreal Factor)
{
    using namespace TaskQueueAnimatedPanelFile;
    int taskbar = 0;
    const QRect screen = ScreenRect(&taskbar);
    const int left = int(screen.right() - (1 - Factor) * width() - kEdge);
    const int top = screen.top() + taskbar + kEdge;
    m_container->setGeometry(QRect(QPoint(left, top), m_container->size()).intersected(screen));
    if (m_opacity) {
        m_opacity->setOpacity(1 - Factor);
    }
}

void TaskQueueAnimatedPanel::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
