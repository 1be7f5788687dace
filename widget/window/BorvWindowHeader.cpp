#include "widget/window/BorvWindowHeader.h"

#include <qdrawutil.h>
#include <QCursor>
#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>

#include "core/JournalSender.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "widget/WidgetUtils.h"
#include "widget/button/BorvHeaderButton.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/interface/TaskQueueIf.h"
#include "widget/interface/TaskbarBaseIf.h"
#include "widget/label/ElidedTextCache.h"
#include "widget/mixin/BorvListener.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvBaseWindow.h"
#include "widget/window/BorvWindowDefs.h"
#include "widget/window/MainDialogBase.h"

namespace BorvWindowHeaderFile {

int HeaderInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_WINDOW_HEADER, key);
}

bool IsStandaloneAppMode()
{
    return GlobalStore::GetGlobalInfo()->IsStandaloneAppMode();
}

}  // namespace BorvWindowHeaderFile

class BorvWindowHeader::Private
{
public:
    BorvBaseWindow *window = nullptr;
    QWidget *leftPart = nullptr;
    QWidget *rightPart = nullptr;
    int flags = 0;
    QPoint dragOffset{-1, -1};
    QLabel *titleLabel = nullptr;
    bool dragging = false;
    bool focus = false;
    bool fullScreen = false;
    bool notifyNew = false;
    QWidget *icon = nullptr;
    // The app icon, drawn over the icon widget as a border image would stretch it; loaded at
    // its first paint.
    QString iconPath;
    QPixmap iconPixmap;
    bool iconLoaded = false;
    QString title;
    BorvHeaderButton *closeBtn = nullptr;
    BorvHeaderButton *maximizeBtn = nullptr;
    BorvHeaderButton *minimizeBtn = nullptr;
    BorvHeaderButton *optionsBtn = nullptr;
    BorvHeaderButton *helpBtn = nullptr;
    BorvHeaderButton *fullScreenBtn = nullptr;
    BorvHeaderButton *messageBtn = nullptr;
    bool badgeConnected = false;
    // Widgets whose look properties changed while they were not visible: re-polished on their
    // next show event (polishing what nobody sees reloads its style and images for nothing).
    QList<QWidget *> stalePolish;

    // The title as last elided, and what it was elided from.
    QString elided;
    QString elidedFrom;
    int elidedWidth = -1;
    QFont elidedFont;
    // The focus look the buttons were last given (a button is made focused).
    bool buttonsFocused = true;

    // The buttons made so far: the options, full-screen and message buttons, which most windows
    // never show, are made when first shown or asked for.
    QList<BorvHeaderButton *> Buttons() const
    {
        QList<BorvHeaderButton *> made;
        for (BorvHeaderButton *button :
             {closeBtn, maximizeBtn, minimizeBtn, optionsBtn, helpBtn, fullScreenBtn, messageBtn}) {
            if (button) {
                made.append(button);
            }
        }
        return made;
    }
};

BorvWindowHeader::BorvWindowHeader(BorvBaseWindow *window) : QWidget(window), d(new Private)
{
    using namespace BorvWindowHeaderFile;
    d->window = window;
    // Made with the focused look, as its buttons are: a window is most often given the focus
    // before it is first shown, and the header and title are polished before that, so that a
    // look made unfocused would be polished again at the first show. One shown without the
    // focus drops the look then (showEvent).
    setProperty("FocusLook", true);
    const int height = HeaderInt(SKIN_BORV_WINDOW_HEADER::HEIGHT);
    const int iconSize = HeaderInt(SKIN_BORV_WINDOW_HEADER::ICON_SIZE);
    const int iconLeft = HeaderInt(SKIN_BORV_WINDOW_HEADER::ICON_LEFT);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(height);

    d->leftPart = new QWidget(this);
    d->rightPart = new QWidget(this);
    d->icon = new QWidget(d->leftPart);
    d->icon->setFixedSize(iconSize, iconSize);
    d->icon->hide();
    d->titleLabel = new QLabel(this);
    d->titleLabel->setObjectName(QStringLiteral("WindowTitle"));
    d->titleLabel->setTextFormat(Qt::PlainText);
    d->titleLabel->setAlignment(Qt::AlignCenter);
    d->titleLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The title is elided to the width it gets; its text must not hold the window wide.
    d->titleLabel->setMinimumWidth(1);

    d->closeBtn = MakeButton(QStringLiteral("HeaderClose"), false);
    d->maximizeBtn = MakeButton(QStringLiteral("HeaderMaximize"), false);
    d->maximizeBtn->setProperty("Restore", false);
    d->minimizeBtn = MakeButton(QStringLiteral("HeaderMinimize"), false);
    d->helpBtn = MakeButton(QStringLiteral("HeaderHelp"), false);

    auto *leftLayout = new QHBoxLayout(d->leftPart);
    leftLayout->setContentsMargins(0, HeaderInt(SKIN_BORV_WINDOW_HEADER::BORDER_HEIGHT), 0, 0);
    leftLayout->setSpacing(0);
    leftLayout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    leftLayout->addWidget(d->icon);
    auto *rightLayout = new QHBoxLayout(d->rightPart);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(HeaderInt(SKIN_BORV_WINDOW_HEADER::BTN_SPACE));
    rightLayout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (BorvHeaderButton *button : {d->helpBtn, d->minimizeBtn, d->maximizeBtn, d->closeBtn}) {
        rightLayout->addWidget(button);
    }
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(iconLeft, 0, iconLeft, 0);
    layout->setSpacing(0);
    layout->addWidget(d->leftPart);
    layout->addWidget(d->titleLabel, 1);
    layout->addWidget(d->rightPart);

    connect(d->closeBtn, &QPushButton::clicked, this, &BorvWindowHeader::SigClickClose);
    connect(d->maximizeBtn, &QPushButton::clicked, this, &BorvWindowHeader::SigClickMaximize);
    connect(d->minimizeBtn, &QPushButton::clicked, this, &BorvWindowHeader::SigClickMinimize);
    connect(d->helpBtn, &QPushButton::clicked, this, &BorvWindowHeader::SigClickHelp);

    auto *rightListener = new BorvListener(d->rightPart);
    connect(rightListener, &BorvListener::SigResizeListened, this, [this]() { SyncLeftRightPartSize(); });
    auto *leftListener = new BorvListener(d->leftPart);
    connect(leftListener, &BorvListener::SigResizeListened, this, [this]() { SyncLeftRightPartSize(); });
    auto *titleListener = new BorvListener(d->titleLabel);
    connect(titleListener, &BorvListener::SigResizeListened, this, [this]() { SetTitle(d->title); });
    UpdateButtons();
}

BorvWindowHeader::~BorvWindowHeader() = default;

BorvHeaderButton *BorvWindowHeader::MadeButton(BorvHeaderButton **slot)
{
    using namespace BorvWindowHeaderFile;
    if (*slot) {
        return *slot;
    }
    // In the right part's order: help, options, minimise, maximise, close, full screen, message.
    auto *layout = static_cast<QHBoxLayout *>(d->rightPart->layout());
    BorvHeaderButton *button = nullptr;
    int index = 0;
    if (slot == &d->optionsBtn) {
        button = MakeButton(QStringLiteral("HeaderOptions"), true);
        connect(button, &QPushButton::clicked, this, &BorvWindowHeader::SigClickOptionMenu);
        index = layout->indexOf(d->helpBtn) + 1;
    } else if (slot == &d->fullScreenBtn) {
        button = MakeButton(QStringLiteral("HeaderFullScreen"), true);
        button->setProperty("FullScreen", false);
        connect(button, &QPushButton::clicked, this, &BorvWindowHeader::SlotToggleFullScreen);
        index = layout->indexOf(d->closeBtn) + 1;
    } else {
        button = MakeButton(QStringLiteral("HeaderMessage"), true);
        button->setProperty("NotifyNew", false);
        index = layout->indexOf(d->fullScreenBtn ? d->fullScreenBtn : d->closeBtn) + 1;
    }
    button->setProperty("FocusApp", d->buttonsFocused);
    button->hide();
    layout->insertWidget(index, button);
    *slot = button;
    return button;
}

void BorvWindowHeader::ShowMadeOnDemand(BorvHeaderButton **slot, bool visible)
{
    if (visible) {
        MadeButton(slot)->setVisible(true);
    } else if (*slot) {
        (*slot)->setVisible(false);
    }
}

BorvHeaderButton *BorvWindowHeader::MakeButton(const QString &objectName, bool checkable)
{
    const int iconSize = BorvWindowHeaderFile::HeaderInt(SKIN_BORV_WINDOW_HEADER::ICON_SIZE);
    // Made in the right part, where the layout puts it. It paints the images of its object name
    // and properties itself and is repainted when they change: never polished again for them.
    auto *button = new BorvHeaderButton(objectName, d->rightPart);
    button->setFixedSize(iconSize, iconSize);
    button->setCursor(GetCursor(CURSOR_POINTING_HAND));
    button->setCheckable(checkable);
    return button;
}

void BorvWindowHeader::SetTitle(QString text)
{
    d->titleLabel->ensurePolished();
    // Eliding lays the text out: done again only when the text, the width or the font change
    // (the title is set again at each resize and focus change).
    const QFont font = d->titleLabel->font();
    const int width = d->titleLabel->width();
    if (text != d->elidedFrom || width != d->elidedWidth || font != d->elidedFont) {
        d->elided = ElidedTextCache::Elide(d->titleLabel, text, width);
        d->elidedFrom = text;
        d->elidedWidth = width;
        d->elidedFont = font;
    }
    const QString shown = d->elided;
    d->title = text;
    d->titleLabel->setText(shown);
    d->titleLabel->setToolTip(shown == text ? QString() : PlainToolTip(text));
}

QString BorvWindowHeader::GetTitle() const
{
    return d->title;
}

void BorvWindowHeader::SetIconPath(const QString &path)
{
    // Painted here rather than by a sheet of the icon's own, which every window would parse and
    // match for one image.
    if (d->iconPath.isEmpty()) {
        d->icon->installEventFilter(this);
    }
    d->iconPath = path;
    d->iconLoaded = false;
    d->icon->update();
    d->icon->show();
    SyncLeftRightPartSize();
}

void BorvWindowHeader::HideHeader(bool hide)
{
    setHidden(hide);
}

void BorvWindowHeader::SetWindowFlag(int flags, bool add)
{
    d->flags = add ? (d->flags | flags) : flags;
    if (BorvWindowHeaderFile::IsStandaloneAppMode()) {
        d->flags &= ~WINDOW_FLAG_MINIMIZE;
    }
    UpdateButtons();
    // The title's look follows this property alone: re-polished only when it changes (an unset
    // property matches as "false" does).
    const bool standalone = d->flags & WINDOW_FLAG_STANDALONE;
    const bool wasStandalone = property("StandAloneApp").toBool();
    setProperty("StandAloneApp", standalone);
    if (standalone != wasStandalone) {
        Repolish(this);
        Repolish(d->titleLabel);
    }
    if (d->flags & WINDOW_FLAG_STANDALONE) {
        TaskQueueIf *queue = TaskQueueIf::GetInstance();
        queue->SetDependentWidget(MadeButton(&d->messageBtn));
        BorvAppWindow *app = d->window ? d->window->GetApp() : nullptr;
        queue->SetScreen(app ? app->GetScreen() : nullptr);
        // One connection for the header's life, however often the flags change.
        if (!d->badgeConnected) {
            queue->ConnectBadge(this, [this](int count) { SlotUpdateNotifyMiniBadge(count); });
            d->badgeConnected = true;
        }
    }
    if (d->flags & WINDOW_FLAG_FIXED_POS) {
        setCursor(GetCursor(CURSOR_ARROW));
    } else {
        setCursor(Qt::SizeAllCursor);
    }
}

int BorvWindowHeader::GetWindowFlag() const
{
    return d->flags;
}

void BorvWindowHeader::UpdateButtons()
{
    d->closeBtn->setVisible(d->flags & WINDOW_FLAG_CLOSE);
    d->minimizeBtn->setVisible(d->flags & WINDOW_FLAG_MINIMIZE);
    d->maximizeBtn->setVisible(d->flags & WINDOW_FLAG_MAXIMIZE);
    ShowMadeOnDemand(&d->optionsBtn, d->flags & WINDOW_FLAG_OPTIONS);
    d->helpBtn->setVisible(d->flags & WINDOW_FLAG_HELP);
    ShowMadeOnDemand(&d->fullScreenBtn, d->flags & WINDOW_FLAG_FULL_SCREEN);
    ShowMadeOnDemand(&d->messageBtn, d->flags & WINDOW_FLAG_STANDALONE);
    SyncLeftRightPartSize();
}

void BorvWindowHeader::SetFocus(bool focus)
{
    // Only what changes look is polished again; a button repaints itself when its property
    // changes.
    d->focus = focus;
    d->buttonsFocused = focus;
    for (BorvHeaderButton *button : d->Buttons()) {
        if (button->property("FocusApp").toBool() != focus) {
            button->setProperty("FocusApp", focus);
        }
    }
    ApplyFocusLook();
    SetTitle(d->title);
    update();
}

void BorvWindowHeader::ApplyFocusLook()
{
    if (property("FocusLook").toBool() != d->focus) {
        setProperty("FocusLook", d->focus);
        Repolish(this);
        Repolish(d->titleLabel);
    }
}

void BorvWindowHeader::showEvent(QShowEvent *event)
{
    // A window shown without having had the focus loses the focused look it was made with.
    ApplyFocusLook();
    QWidget::showEvent(event);
}

bool BorvWindowHeader::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == d->icon && event->type() == QEvent::Paint) {
        if (!d->iconLoaded) {
            d->iconPixmap = QPixmap(d->iconPath);
            d->iconLoaded = true;
        }
        if (!d->iconPixmap.isNull()) {
            // As the style sheet draws a border image: the whole image stretched, smoothly.
            QPainter painter(d->icon);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            qDrawBorderPixmap(&painter, d->icon->rect(), QMargins(), d->iconPixmap, d->iconPixmap.rect(),
                              QMargins(), QTileRules());
        }
        return true;
    }
    if (event->type() == QEvent::Show) {
        auto *widget = static_cast<QWidget *>(watched);
        if (d->stalePolish.removeAll(widget) > 0) {
            widget->removeEventFilter(this);
            Repolish(widget);
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool BorvWindowHeader::IsFocus() const
{
    return d->focus;
}

void BorvWindowHeader::WinMaximizeChanged(bool maximised)
{
    if (d->maximizeBtn->property("Restore").toBool() != maximised) {
        d->maximizeBtn->setProperty("Restore", maximised);
    }
    if (maximised) {
        setCursor(GetCursor(CURSOR_ARROW));
    } else {
        setCursor(Qt::SizeAllCursor);
    }
}

void BorvWindowHeader::SetFullScreen(bool fullScreen)
{
    d->fullScreen = fullScreen;
}

bool BorvWindowHeader::IsFullScreen() const
{
    return d->fullScreen;
}

void BorvWindowHeader::SetNotifyNew(bool notifyNew)
{
    d->notifyNew = notifyNew;
}

bool BorvWindowHeader::IsNotifyNew() const
{
    return d->notifyNew;
}

BorvHeaderButton *BorvWindowHeader::GetCloseBtn() const
{
    return d->closeBtn;
}

BorvHeaderButton *BorvWindowHeader::GetOptionBtn() const
{
    return const_cast<BorvWindowHeader *>(this)->MadeButton(&d->optionsBtn);
}

BorvHeaderButton *BorvWindowHeader::GetMaximizeBtn() const
{
    return d->maximizeBtn;
}

BorvHeaderButton *BorvWindowHeader::GetMinimizeBtn() const
{
    return d->minimizeBtn;
}

BorvHeaderButton *BorvWindowHeader::GetHelpBtn() const
{
    return d->helpBtn;
}

BorvHeaderButton *BorvWindowHeader::GetFullScreenBtn() const
{
    return const_cast<BorvWindowHeader *>(this)->MadeButton(&d->fullScreenBtn);
}

BorvHeaderButton *BorvWindowHeader::GetMessageBtn() const
{
    return const_cast<BorvWindowHeader *>(this)->MadeButton(&d->messageBtn);
}

QLabel *BorvWindowHeader::GetTitleLabel() const
{
    return d->titleLabel;
}

QWidget *BorvWindowHeader::GetIconWidget() const
{
    return d->icon;
}

QString BorvWindowHeader::GetIconPath() const
{
    return d->iconPath;
}

QWidget *BorvWindowHeader::GetLeftPart() const
{
    return d->leftPart;
}

QWidget *BorvWindowHeader::GetRightPart() const
{
    return d->rightPart;
}

void BorvWindowHeader::SyncLeftRightPartSize()
{
    // The widths the parts' contents need (hidden buttons and a hidden icon take none): a
    // part held at a fixed width would otherwise never grow for a button shown later.
    const int left = d->leftPart->layout()->sizeHint().width();
    const int right = d->rightPart->layout()->sizeHint().width();
    const int width = qMax(left, right);
    if (d->leftPart->minimumWidth() != width || d->leftPart->maximumWidth() != width) {
        d->leftPart->setFixedWidth(width);
    }
    if (d->rightPart->minimumWidth() != width || d->rightPart->maximumWidth() != width) {
        d->rightPart->setFixedWidth(width);
    }
}

void BorvWindowHeader::ShowContextMenu()
{
    auto *app = qobject_cast<BorvAppWindow *>(parentWidget());
    if (!app) {
        return;
    }
    ScreenBaseIf *screen = app->GetScreen();
    TaskbarBaseIf *taskbar = screen ? screen->GetTaskBarIf() : nullptr;
    QWidget *menu = taskbar ? taskbar->GetContextMenu(app) : nullptr;
    if (!menu) {
        return;
    }
    UpdateContextMenuPos(menu);
    menu->raise();
    menu->show();
}

void BorvWindowHeader::UpdateContextMenuPos(QWidget *menu)
{
    if (!menu) {
        return;
    }
    BorvAppWindow *app = d->window ? d->window->GetApp() : nullptr;
    if (!app) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Can not find a related app [%s]",
                 d->window ? d->window->metaObject()->className() : "");
        return;
    }
    QPoint pos = QCursor::pos();
    if (ScreenBaseIf *screen = app->GetScreen()) {
        QWidget *screenWidget = screen->AsWidget();
        const QRect area(screenWidget->mapToGlobal(QPoint(0, 0)), screenWidget->size());
        pos.setX(qMin(pos.x(), area.right() + 1 - menu->width()));
        pos.setY(qMin(pos.y(), area.bottom() + 1 - menu->height()));
    }
    QWidget *parent = menu->parentWidget();
    menu->move(parent ? parent->mapFromGlobal(pos) : pos);
}

void BorvWindowHeader::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        d->dragOffset = event->globalPos() - mapToGlobal(QPoint(0, 0));
        emit SigPressHeader();
        QWidget::mousePressEvent(event);
    } else if (event->button() == Qt::RightButton && !BorvWindowHeaderFile::IsStandaloneAppMode()) {
        ShowContextMenu();
    }
}

void BorvWindowHeader::mouseMoveEvent(QMouseEvent *event)
{
    if (!(d->flags & WINDOW_FLAG_FIXED_POS) && event->buttons() == Qt::LeftButton &&
        d->dragOffset != QPoint(-1, -1)) {
        const QPoint global = event->globalPos() - d->dragOffset;
        QWidget *reference = GetMainDialog();
        if (!reference && d->window) {
            reference = d->window->parentWidget();
        }
        emit SigDragHeader(reference ? reference->mapFromGlobal(global) : global);
        d->dragging = true;
    }
    QWidget::mouseMoveEvent(event);
}

void BorvWindowHeader::mouseReleaseEvent(QMouseEvent *event)
{
    d->dragOffset = QPoint(-1, -1);
    if (d->dragging) {
        d->dragging = false;
        emit SigReleaseHeader();
    }
    QWidget::mouseReleaseEvent(event);
}

void BorvWindowHeader::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        emit SigDblClickHeader();
    }
    QWidget::mouseDoubleClickEvent(event);
}

void BorvWindowHeader::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void BorvWindowHeader::SlotToggleFullScreen(bool blChecked)
{
    if (MainDialogBase *main = GetMainDialog()) {
        main->ShowFullScreen(blChecked);
    }
    d->fullScreenBtn->setProperty("FullScreen", blChecked);
    d->fullScreenBtn->setAttribute(Qt::WA_UnderMouse, false);
    d->fullScreenBtn->update();
    update();
}

void BorvWindowHeader::SlotUpdateNotifyMiniBadge(int Number)
{
    BorvHeaderButton *message = MadeButton(&d->messageBtn);
    message->setProperty("NotifyNew", Number > 0);
}

void BorvWindowHeader::Repolish(QWidget *widget)
{
    if (!widget->testAttribute(Qt::WA_WState_Polished)) {
        // Never polished yet: its first polish reads the properties as they are now.
        return;
    }
    if (!widget->isVisible()) {
        if (!d->stalePolish.contains(widget)) {
            d->stalePolish.append(widget);
            widget->installEventFilter(this);
        }
        return;
    }
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}
