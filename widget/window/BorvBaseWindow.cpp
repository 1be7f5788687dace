/*
 * Builds a window frame inside the main dialog: a header above a stack that shows the body or,
 * during a header drag, a blank placeholder. Header signals drive moving, maximising and help,
 * while the resize regions move an outline and the window takes its geometry only when the drag
 * ends. normalGeometry is what un-maximising returns to, so finished drags and resizes store it.
 * Two masks can cover the window, one for loading and one for modal windows and blocking. The
 * modal pair has to be set before a window is shown, because showEvent() and hideEvent() work from
 * it.
 */
#include "widget/window/BorvBaseWindow.h"

#include <QCloseEvent>
#include <QPointer>
#include <QStackedLayout>

#include "core/CommonUtils.h"
#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "widget/interface/HelpUtilsIf.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/interface/WindowMgrIf.h"
#include "widget/mask/BorvLoadingMask.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/shadow/BorvWindowShadow.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvResizeRegion.h"
#include "widget/window/BorvViewContainer.h"
#include "widget/window/BorvWindowHeader.h"
#include "widget/window/MainDialogBase.h"

namespace BorvBaseWindowFile {

// Regions in array order.
const BorvResizeRegion::ResizePosition kRegionPositions[BorvBaseWindow::kRegionCount] = {
    BorvResizeRegion::RESIZE_LEFT,         BorvResizeRegion::RESIZE_TOP_LEFT, BorvResizeRegion::RESIZE_TOP,
    BorvResizeRegion::RESIZE_TOP_RIGHT,    BorvResizeRegion::RESIZE_RIGHT,
    BorvResizeRegion::RESIZE_BOTTOM_RIGHT, BorvResizeRegion::RESIZE_BOTTOM,   BorvResizeRegion::RESIZE_BOTTOM_LEFT};

// A window with its header still on the desktop keeps this much of itself there sideways.
constexpr int kKeepOnDesktop = 100;

// The top margin is 0 for each type, so the content begins right below the header. A type not
// listed gets no margins at all.
QMargins BodyMargins(WINDOW_MARGIN_TYPE margin)
{
    const Skin *skin = GetSkinInstance();
    const int iconLeft = skin->GetInt(SKIN_MODULE::BORV_WINDOW_HEADER, SKIN_BORV_WINDOW_HEADER::ICON_LEFT);
    const int border = skin->GetInt(SKIN_MODULE::BORV_WINDOW, SKIN_BORV_WINDOW::MODAL_WINDOW_BORDER);
    switch (margin) {
        case WINDOW_MARGIN_NORMAL:
            return QMargins(iconLeft, 0, iconLeft, 0);
        case WINDOW_MARGIN_BORDER:
            return QMargins(border, 0, border, border);
        case WINDOW_MARGIN_RIGHT:
            return QMargins(0, 0, iconLeft, 0);
        case WINDOW_MARGIN_NARROW:
            return QMargins(12, 0, 12, 0);
        default:
            return QMargins();
    }
}

// True for the top and bottom edges only, index 2 and 6 of the array; corners do not count. The
// index is not checked and must be below kRegionCount.
bool IsVerticalRegion(int index)
{
    const auto position = kRegionPositions[index];
    return position == BorvResizeRegion::RESIZE_TOP || position == BorvResizeRegion::RESIZE_BOTTOM;
}

}  // namespace BorvBaseWindowFile

class BorvBaseWindow::Private
{
public:
    bool resizeOnlyVertical = false;
    bool keepContentWhole = false;
    bool maximised = false;
    bool focus = false;
    bool hideContentWhenDragMove = true;
    ScreenBaseIf *screen = nullptr;
    // The geometry to go back to from maximised; BorvAppWindow uses it for its full-screen style
    // too.
    QRect normalGeometry;
    BorvWindowHeader *header = nullptr;
    QWidget *dragPlaceholder = nullptr;
    QWidget *resizeOutline = nullptr;
    QWidget *body = nullptr;
    QWidget *content = nullptr;
    QStackedLayout *stack = nullptr;
    QVBoxLayout *windowLayout = nullptr;
    QVBoxLayout *bodyLayout = nullptr;
    // The guarded pointers here refer to objects that may be deleted independently of this window;
    // they then read as null.
    QPointer<BorvAppWindow> app;
    QPointer<BorvBaseWindow> modalChild;
    QPointer<BorvBaseWindow> maskedWindow;
    QPointer<QWidget> anchor;
    QPointer<BorvShadow> shadow;
    BorvLoadingMask *loadingMask = nullptr;
    BorvLoadingMask *modalMask = nullptr;
    BorvResizeRegion *regions[kRegionCount] = {};
    // Windows shown modal over this one and still visible: the modal mask stays while any is.
    QList<QPointer<BorvBaseWindow>> maskingChildren;

    void PruneMaskingChildren()
    {
        // A deleted window leaves a null pointer in the list, which compares equal to a
        // default-made one.
        maskingChildren.removeAll(QPointer<BorvBaseWindow>());
    }
};

BorvBaseWindow::BorvBaseWindow(WINDOW_MARGIN_TYPE margin, ScreenBaseIf *screen)
    : QWidget(GetMainDialog()), d(new Private)
{
    qRegisterMetaType<ScreenBaseIf *>();
    MainDialogBase *main = GetMainDialog();
    // Without a screen given, the window starts on the main dialog's first one.
    d->screen = screen ? screen : (main ? main->GetScreen(0) : nullptr);
    d->normalGeometry = geometry();

    d->header = new BorvWindowHeader(this);
    // The placeholder, the outline and the body take their looks from the application style
    // sheet by object name: a sheet of their own would be parsed and matched for every window.
    d->dragPlaceholder = new QWidget(this);
    d->dragPlaceholder->setObjectName(QStringLiteral("WindowDragPlaceholder"));
    d->dragPlaceholder->hide();
    // A child of the main dialog, not of this window, so that it can be drawn beyond the window's
    // edges while a resize makes it larger.
    d->resizeOutline = new QWidget(main);
    d->resizeOutline->setObjectName(QStringLiteral("WindowResizeOutline"));
    d->resizeOutline->setAttribute(Qt::WA_StyledBackground);
    d->resizeOutline->hide();
    // As the outline is no child of this window, it would otherwise outlive it until the main
    // dialog goes.
    connect(this, &QObject::destroyed, d->resizeOutline, &QObject::deleteLater);
    d->body = new QWidget(this);
    d->body->setObjectName(QStringLiteral("BaseWindowBody"));
    d->body->setAttribute(Qt::WA_StyledBackground);
    d->body->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    d->content = new QWidget(d->body);
    d->content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    d->bodyLayout = new QVBoxLayout(d->body);
    d->bodyLayout->setSpacing(0);
    d->bodyLayout->setContentsMargins(BorvBaseWindowFile::BodyMargins(margin));
    d->bodyLayout->addWidget(d->content);

    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    d->stack = new QStackedLayout();
    // The order matters: SlotMoveWindow() and SlotDragHeaderDone() switch by index, 0 for the body
    // and 1 for the placeholder.
    d->stack->addWidget(d->body);
    d->stack->addWidget(d->dragPlaceholder);
    d->windowLayout = new QVBoxLayout(this);
    d->windowLayout->setSpacing(0);
    d->windowLayout->setContentsMargins(0, 0, 0, 0);
    d->windowLayout->addWidget(d->header);
    d->windowLayout->addLayout(d->stack);

    // Through a lambda, so that SlotMask() runs with its default argument, which a connection to
    // the member itself would not supply.
    connect(this, &BorvBaseWindow::SigMask, this, [this]() { SlotMask(); });
    connect(this, &BorvBaseWindow::SigUnmask, this, &BorvBaseWindow::SlotUnmask);
    connect(d->header, &BorvWindowHeader::SigClickClose, this, &BorvBaseWindow::SigCloseClicked);
    connect(d->header, &BorvWindowHeader::SigDragHeader, this, &BorvBaseWindow::SlotMoveWindow);
    connect(d->header, &BorvWindowHeader::SigPressHeader, this, &BorvBaseWindow::SlotReadyToDragHeader);
    connect(d->header, &BorvWindowHeader::SigReleaseHeader, this, &BorvBaseWindow::SlotDragHeaderDone);
    // SlotMaximize() is virtual, so the header's button and double click reach a derived class's
    // version.
    connect(d->header, &BorvWindowHeader::SigClickMaximize, this, &BorvBaseWindow::SlotMaximize);
    connect(d->header, &BorvWindowHeader::SigDblClickHeader, this, &BorvBaseWindow::SlotMaximize);
    connect(d->header, &BorvWindowHeader::SigClickHelp, this, &BorvBaseWindow::SlotOpenHelpApp);
    connect(this, &BorvBaseWindow::SigChangeScreen, this, [](ScreenBaseIf *previous, ScreenBaseIf *next) {
        WindowMgrIf::GetInstance()->SlotChangeScreen(previous, next);
    });

    setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
    // Tells Qt that the window covers all its pixels, so nothing is cleared behind it before
    // painting. Header and body must therefore leave no gap.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    // Needs the header, which holds the flags, and so comes after it is built.
    SetWindowFlag(WINDOW_FLAG_CLOSE | WINDOW_FLAG_SHADOW, true);
    hide();
}

BorvBaseWindow::~BorvBaseWindow()
{
    // Also when the flags no longer say so: a window registered above the mask while it had
    // WINDOW_FLAG_SCREEN_MASK must not stay in the register.
    if (BorvScreenMaskMgr *masks = BorvScreenMaskMgr::GetInstance()) {
        masks->RemoveMaskWidget(this);
    }
    // A window deleted while shown takes its modal mask down like a hidden one.
    if (!isHidden()) {
        ReleaseMaskedWindow();
    }
    // Nothing may reach this window's parts once they are gone, whatever the moment at which
    // Qt clears the weak pointers to it.
    for (const QPointer<BorvBaseWindow> &child : d->maskingChildren) {
        if (child && child->d->maskedWindow == this) {
            child->d->maskedWindow = nullptr;
        }
    }
    if (BorvBaseWindow *masked = d->maskedWindow) {
        masked->d->maskingChildren.removeAll(this);
    }
}

QString BorvBaseWindow::GetHelpIndex()
{
    return QString();
}

QWidget *BorvBaseWindow::GetBody() const
{
    return d->body;
}

QWidget *BorvBaseWindow::GetContent() const
{
    return d->content;
}

// The direction counts only for the call that creates the layout; later calls return the existing
// one unchanged. The content must not be given a layout of another kind, as Qt does not install a
// second one.
QBoxLayout *BorvBaseWindow::GetContentLayout(QBoxLayout::Direction direction)
{
    auto *layout = qobject_cast<QBoxLayout *>(d->content->layout());
    if (!layout) {
        layout = new QBoxLayout(direction, d->content);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    return layout;
}

void BorvBaseWindow::AddContent(QWidget *widget)
{
    if (widget) {
        GetContentLayout()->addWidget(widget);
    }
}

void BorvBaseWindow::AddStretch()
{
    GetContentLayout()->addStretch(1);
}

void BorvBaseWindow::AddSpacing(int spacing)
{
    GetContentLayout()->addSpacing(spacing);
}

// The widget goes below the content, not into it. BorvAppWindow's dirty check and revert look at
// the content's children and so do not see it.
void BorvBaseWindow::AddBottom(QWidget *widget)
{
    if (!d->bodyLayout || !widget) {
        return;
    }
    d->bodyLayout->addWidget(widget);
    d->bodyLayout->setAlignment(Qt::AlignBottom | Qt::AlignHCenter);
}

QSize BorvBaseWindow::GetContentSize() const
{
    return d->content->size();
}

QPoint BorvBaseWindow::GetContentPt(QPoint point) const
{
    return d->content->mapFrom(this, point);
}

// Hides QWidget's function, which is not virtual: a call through a QWidget pointer would leave the
// resize outline with the old minimum, and a drag could make it smaller than the window may be.
void BorvBaseWindow::setMinimumSize(int width, int height)
{
    d->resizeOutline->setMinimumSize(width, height);
    QWidget::setMinimumSize(width, height);
}

void BorvBaseWindow::setMinimumSize(const QSize &size)
{
    setMinimumSize(size.width(), size.height());
}

// Lasts for the window's life: from now on each layout request and each show grows the window
// again if needed.
void BorvBaseWindow::KeepContentWhole()
{
    d->keepContentWhole = true;
    GrowToContent();
}

QRect BorvBaseWindow::GetScreenDesktop() const
{
    MainDialogBase *main = d->screen ? nullptr : GetMainDialog();
    const ScreenBaseIf *screen = d->screen ? d->screen : (main ? main->GetScreen(0) : nullptr);
    return screen ? screen->GetDesktopRect() : QRect();
}

// Raises the minimum size to what the layout needs and enlarges the window to match. It only ever
// grows the window's size; content that becomes smaller does not shrink it.
void BorvBaseWindow::GrowToContent()
{
    QLayout *own = layout();
    if (!own) {
        return;
    }
    // Brings pending layout changes up to date, since the sizes read below would otherwise be old.
    own->activate();
    QSize least = minimumSize().expandedTo(own->totalMinimumSize());
    // Wrapping texts: as tall as the width the window has needs.
    if (own->hasHeightForWidth()) {
        least.setHeight(qMax(least.height(), own->totalHeightForWidth(qMax(width(), least.width()))));
    }
    // Never past the desktop of its screen: a window taller than the desktop would put its
    // bottom bar out of reach.
    const QRect desktop = GetScreenDesktop();
    if (desktop.isValid()) {
        // The desktop limits the result, but a minimum already set is kept even beyond it. With a
        // minimum of 600x400, a desktop of 1920x1080 and a layout asking for 800x1200, the result
        // is 800x1080.
        least = least.boundedTo(desktop.size().expandedTo(minimumSize()));
    }
    if (least != minimumSize()) {
        setMinimumSize(least);
    }
    // A maximum below the new least size would conflict with it, so it is raised as well.
    if (maximumWidth() < least.width() || maximumHeight() < least.height()) {
        setMaximumSize(maximumSize().expandedTo(least));
    }
    if (width() < least.width() || height() < least.height()) {
        resize(size().expandedTo(least));
    }
}

bool BorvBaseWindow::event(QEvent *event)
{
    // Only a layout request is looked at after it is handled: other events may delete the window.
    if (event->type() != QEvent::LayoutRequest || !d->keepContentWhole) {
        return QWidget::event(event);
    }
    const bool done = QWidget::event(event);
    GrowToContent();
    return done;
}

// Qt does not pass tracking on to children, and body and content cover most of the window, so each
// has to be told.
void BorvBaseWindow::setMouseTracking(bool enable)
{
    QWidget::setMouseTracking(enable);
    d->body->setMouseTracking(enable);
    d->content->setMouseTracking(enable);
}

void BorvBaseWindow::SetTitle(QString title)
{
    if (d->header) {
        d->header->SetTitle(title);
    }
}

void BorvBaseWindow::HideHeader(bool hide)
{
    if (d->header) {
        d->header->HideHeader(hide);
    }
}

BorvWindowHeader *BorvBaseWindow::GetHeader() const
{
    return d->header;
}

void BorvBaseWindow::SetScreen(ScreenBaseIf *screen)
{
    if (screen == d->screen) {
        return;
    }
    ScreenBaseIf *previous = d->screen;
    // Stored before the signal goes out, so slots that call GetScreen() get the new screen.
    // Setting the same screen again emits nothing.
    d->screen = screen;
    emit SigChangeScreen(previous, screen);
}

ScreenBaseIf *BorvBaseWindow::GetScreen() const
{
    return d->screen;
}

void BorvBaseWindow::SetApp(BorvAppWindow *app)
{
    d->app = app;
}

BorvAppWindow *BorvBaseWindow::GetApp() const
{
    return d->app;
}

void BorvBaseWindow::SetAnchorWidget(QWidget *widget)
{
    d->anchor = widget;
}

QWidget *BorvBaseWindow::GetAnchorWidget() const
{
    return d->anchor;
}

// With "child" true, stores the window that is modal over this one; with false, the window that
// this one masks. Each call sets one side only, so a pair takes a call on both windows.
void BorvBaseWindow::SetModalWinPair(BorvBaseWindow *window, bool child)
{
    if (child) {
        d->modalChild = window;
    } else {
        d->maskedWindow = window;
    }
}

QPair<BorvBaseWindow *, BorvBaseWindow *> BorvBaseWindow::GetModalWinPair() const
{
    return qMakePair(d->modalChild.data(), d->maskedWindow.data());
}

void BorvBaseWindow::SetWindowFlag(int flags, bool add)
{
    if (!d->header) {
        for (BorvResizeRegion *region : d->regions) {
            if (region) {
                region->hide();
                region->disconnect(this);
            }
        }
        return;
    }
    d->header->SetWindowFlag(flags, add);
    // Work goes on from the header's resulting flags, not from the argument, because the argument
    // may name only the bits being changed.
    const int result = d->header->GetWindowFlag();
    // The shadow is only created here. Losing the flag does not take it down; RemoveShadowWidget()
    // does.
    if (result & WINDOW_FLAG_SHADOW) {
        CreateShadow();
    }
    for (int i = 0; i < kRegionCount; ++i) {
        // A reference to the array slot, so that a region created below is stored. Regions are
        // made at the first need and afterwards only shown or hidden.
        BorvResizeRegion *&region = d->regions[i];
        if (result & WINDOW_FLAG_RESIZABLE) {
            if (!region) {
                // No style rule gives a region a background: it paints nothing over the window.
                region = new BorvResizeRegion(this, BorvBaseWindowFile::kRegionPositions[i]);
                region->AdjustGeomToParentWin();
            }
            region->show();
            ConnectRegion(region);
        } else if (region) {
            region->hide();
            region->disconnect(this);
        }
    }
}

// SetWindowFlag() comes here on each call for a resizable window. Without the unique connections
// one drag would run the slots several times.
void BorvBaseWindow::ConnectRegion(BorvResizeRegion *region)
{
    connect(region, &BorvResizeRegion::SigDragForResize, this, &BorvBaseWindow::SlotUpdateSizeHint,
            Qt::UniqueConnection);
    connect(region, &BorvResizeRegion::SigDragForResizeDone, this, &BorvBaseWindow::SlotResizeWin,
            Qt::UniqueConnection);
}

void BorvBaseWindow::ClearWindowFlag(int bits)
{
    // Passes on the flags that are to remain, not the ones to drop.
    SetWindowFlag(GetWindowFlag() & ~bits, false);
}

int BorvBaseWindow::GetWindowFlag() const
{
    return d->header ? d->header->GetWindowFlag() : 0;
}

bool BorvBaseWindow::IsMaximized() const
{
    return d->maximised;
}

// Fills the screen's desktop area. Without a screen the geometry stays as it is.
void BorvBaseWindow::DoMaximized()
{
    if (d->screen) {
        setGeometry(d->screen->GetDesktopRect());
    }
}

// Enlarges the rectangle to the minimum size, lets the main dialog fit it to the screen, then
// applies it. Without a main dialog it is applied as given, apart from the minimum.
void BorvBaseWindow::FitInScreen(QRect rect, ScreenBaseIf *screen, bool bound)
{
    rect.setWidth(qMax(rect.width(), minimumWidth()));
    rect.setHeight(qMax(rect.height(), minimumHeight()));
    MainDialogBase *main = GetMainDialog();
    const QRect fitted = main ? main->GetNonClippedRect(rect, screen, bound) : rect;
    // The least size the content asks for, as far as the screen's desktop allows: a window
    // larger than the desktop (a large window at scale 2 on a full-HD screen) would open with
    // its title buttons off the screen.
    if (bound && (fitted.width() < minimumWidth() || fitted.height() < minimumHeight())) {
        // Has to come before setGeometry(), which would enlarge the window to its minimum again.
        // With a minimum of 2000x1200 and a fitted size of 1920x1040, the minimum becomes
        // 1920x1040.
        setMinimumSize(qMin(minimumWidth(), fitted.width()), qMin(minimumHeight(), fitted.height()));
    }
    setGeometry(fitted);
}

bool BorvBaseWindow::ShouldBoundInScreen() const
{
    // Only a recorder's local display or a decoder device keeps view containers on one screen.
    const bool localDisplay =
        QString::fromUtf8(GetLocalDevModelName()).contains(QStringLiteral("NVR"), Qt::CaseInsensitive);
    return (localDisplay || IsLumenbox()) && dynamic_cast<const BorvViewContainer *>(this);
}

QRect BorvBaseWindow::GetNormalGeometry() const
{
    return d->normalGeometry;
}

void BorvBaseWindow::SetNormalGeometry(const QRect &rect)
{
    d->normalGeometry = rect;
}

// Changes the flag alone: geometry, header button and resize regions stay as they are.
void BorvBaseWindow::SetMaximizedState(bool maximised)
{
    d->maximised = maximised;
}

void BorvBaseWindow::HideResizeRegion(bool hide)
{
    // Shows the top and bottom regions but hides none of the others, which is why
    // SetResizeOnlyVertical() hides them all first.
    if (!hide && d->resizeOnlyVertical) {
        for (int i = 0; i < kRegionCount; ++i) {
            if (d->regions[i] && BorvBaseWindowFile::IsVerticalRegion(i)) {
                d->regions[i]->show();
            }
        }
        return;
    }
    for (BorvResizeRegion *region : d->regions) {
        if (region) {
            region->setHidden(hide);
        }
    }
    if (d->shadow) {
        // The shadow follows the regions, but is not shown around a window that is itself hidden.
        d->shadow->setVisible(!hide && !isHidden());
    }
}

void BorvBaseWindow::SetResizeOnlyVertical(bool only)
{
    d->resizeOnlyVertical = only;
    if (only) {
        HideResizeRegion(true);
        HideResizeRegion(false);
    } else {
        // Back to all eight regions, unless the window is maximised.
        HideResizeRegion(d->maximised);
    }
}

void BorvBaseWindow::SetHideContentWhenDragMove(bool hide)
{
    d->hideContentWhenDragMove = hide;
}

// Null for an index out of range and for a region not created yet.
BorvResizeRegion *BorvBaseWindow::GetResizeRegion(int index) const
{
    return index >= 0 && index < kRegionCount ? d->regions[index] : nullptr;
}

QWidget *BorvBaseWindow::GetResizeOutline() const
{
    return d->resizeOutline;
}

void BorvBaseWindow::CreateShadow()
{
    if (!d->shadow) {
        d->shadow = new BorvWindowShadow(this);
    }
}

void BorvBaseWindow::RemoveShadowWidget()
{
    if (d->shadow) {
        // deleteLater() waits for the event loop, so the shadow is hidden at once. Clearing the
        // pointer lets CreateShadow() make a new one straight away.
        d->shadow->hide();
        d->shadow->deleteLater();
        d->shadow = nullptr;
    }
}

// Only swaps the pointer: a shadow already there is neither hidden nor deleted.
void BorvBaseWindow::SetShadow(BorvShadow *shadow)
{
    d->shadow = shadow;
}

BorvShadow *BorvBaseWindow::GetShadow() const
{
    return d->shadow;
}

QVBoxLayout *BorvBaseWindow::GetWindowLayout() const
{
    return d->windowLayout;
}

void BorvBaseWindow::SetLoadingMaskText(QString text)
{
    // Made here if need be, so that a text can be set before the first SlotMask().
    if (!d->loadingMask) {
        d->loadingMask = new BorvLoadingMask(this, LOADING_MASK_STYLE_DIMMED);
    }
    d->loadingMask->SetText(text);
}

// Reports the loading mask only. A window covered by a modal one or by SlotBlock() does not count
// as masking.
bool BorvBaseWindow::IsMasking() const
{
    return d->loadingMask && !d->loadingMask->isHidden();
}

BorvLoadingMask *BorvBaseWindow::GetLoadingMask() const
{
    return d->loadingMask;
}

BorvLoadingMask *BorvBaseWindow::GetModalMask() const
{
    return d->modalMask;
}

// Kept apart from the loading mask, so that both can be up at once and lifting one leaves the
// other.
void BorvBaseWindow::ModalMask()
{
    if (!d->modalMask) {
        d->modalMask = new BorvLoadingMask(this, LOADING_MASK_STYLE_TRANSPARENT);
    }
    d->modalMask->Show(false);
}

void BorvBaseWindow::ModalUnmask()
{
    if (!d->modalMask) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG, "calling unmask without masking");
        return;
    }
    d->modalMask->Hide();
}

void BorvBaseWindow::SetFocus(bool focus)
{
    if (focus == d->focus) {
        return;
    }
    // Stored before the calls below: setFocus() can send focus events at once, and a nested call
    // with the same value then ends at the check above.
    d->focus = focus;
    if (d->header) {
        d->header->SetFocus(focus);
    }
    if (focus) {
        setFocus(Qt::OtherFocusReason);
    } else {
        clearFocus();
    }
    if (auto *container = dynamic_cast<BorvViewContainer *>(this)) {
        container->UpdateViewFocus(focus);
    }
    if (BorvAppWindow *app = d->app) {
        app->SetIconChecked(focus);
    }
}

bool BorvBaseWindow::IsFocus() const
{
    return d->focus;
}

void BorvBaseWindow::RegisterAboveScreenMask()
{
    BorvScreenMaskMgr *masks = BorvScreenMaskMgr::GetInstance();
    if (!masks) {
        // Without the manager the window is still shown, merely with no mask behind it.
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "No screen mask manager: shown without the mask");
        show();
        raise();
        return;
    }
    const auto *box = qobject_cast<BorvMsgWidget *>(this);
    // A message box brings its own priority; other windows get the feature one.
    masks->InsertMaskWidget(this, box ? box->GetScreenMaskPriority() : SCREEN_MASK_PRIORITY_FEATURE, true, false);
}

void BorvBaseWindow::Show(BorvAppWindow *app)
{
    if (!d->header) {
        QWidget::show();
        return;
    }
    // This way returns before the app is looked at, so a window with WINDOW_FLAG_SCREEN_MASK may
    // be shown with null. Without the flag a null app is logged and the window is not shown.
    if (GetWindowFlag() & WINDOW_FLAG_SCREEN_MASK) {
        RegisterAboveScreenMask();
        return;
    }
    if (!app) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Please specify an application window");
        return;
    }
    d->app = app;
    // The window moves to its app's screen first, so that the window manager finds the right one
    // in ShowWin().
    SetScreen(app->GetScreen());
    WindowMgrIf::GetInstance()->ShowWin(this);
}

void BorvBaseWindow::ShowAsModalWindow(BorvBaseWindow *masked)
{
    if (!masked) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "Please specify a masked window");
        return;
    }
    // Unlike Show(), this goes on after registering, since the window must also be paired with the
    // one it masks.
    if (GetWindowFlag() & WINDOW_FLAG_SCREEN_MASK) {
        RegisterAboveScreenMask();
    }
    WindowMgrIf::GetInstance()->ShowModalWin(this, masked);
}

void BorvBaseWindow::SlotMaximize()
{
    // A double click on the header arrives here too, whether or not the window may be maximised,
    // so the flag is tested.
    if (d->header && !(GetWindowFlag() & WINDOW_FLAG_MAXIMIZE)) {
        return;
    }
    d->maximised = !d->maximised;
    if (d->maximised) {
        // Must be taken before DoMaximized() replaces the geometry, or there would be nothing to
        // return to.
        d->normalGeometry = geometry();
        DoMaximized();
    } else {
        // Fitted rather than set directly, because the stored rectangle need not suit the screen
        // the window is on now.
        FitInScreen(d->normalGeometry, d->screen, ShouldBoundInScreen());
    }
    if (d->header) {
        d->header->WinMaximizeChanged(d->maximised);
    }
    HideResizeRegion(d->maximised);
    WindowMgrIf::GetInstance()->CheckIdleTask();
}

void BorvBaseWindow::SlotResizeWin()
{
    // The outline appears with the first drag step. If it is hidden, as after a click without a
    // drag or on a maximised window, there is no new size to take.
    if (d->resizeOutline->isHidden()) {
        return;
    }
    d->resizeOutline->hide();
    d->normalGeometry = d->resizeOutline->geometry();
    setGeometry(d->normalGeometry);
}

void BorvBaseWindow::SlotMask(bool blShowLoading)
{
    if (!d->loadingMask) {
        d->loadingMask = new BorvLoadingMask(this, LOADING_MASK_STYLE_DIMMED);
    }
    d->loadingMask->Show(blShowLoading);
}

void BorvBaseWindow::SlotUnmask()
{
    if (!d->loadingMask) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG, "calling unmask without masking");
        return;
    }
    d->loadingMask->Hide();
}

// Uses the modal mask, so IsMasking() does not report a blocked window.
void BorvBaseWindow::SlotBlock()
{
    ModalMask();
}

void BorvBaseWindow::SlotUnblock()
{
    if (!d->modalMask) {
        VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_DEBUG, "calling unblock without blocking");
        return;
    }
    d->modalMask->Hide();
}

// Runs for each step of a header drag. The window may cross an edge of the desktop only where
// another screen adjoins; elsewhere enough of it stays in reach to drag it back.
void BorvBaseWindow::SlotMoveWindow(const QPoint &MovePos)
{
    if (d->maximised) {
        return;
    }
    if (d->hideContentWhenDragMove) {
        d->stack->setCurrentIndex(1);
    }
    MainDialogBase *main = GetMainDialog();
    ScreenBaseIf *target = main ? main->HighlightScreen(true, this) : nullptr;
    if (!target) {
        target = d->screen;
    }
    if (!target) {
        move(MovePos);
        return;
    }
    const QRect desk = target->GetDesktopRect();
    // As used below, the entries stand for left, top, right and bottom. value() gives false for a
    // missing entry, so that edge is limited.
    const QList<bool> adjacent = main ? main->HasAdjacentScreen() : QList<bool>{false, false, false, false};
    const int headerHeight =
        GetSkinInstance()->GetInt(SKIN_MODULE::BORV_WINDOW_HEADER, SKIN_BORV_WINDOW_HEADER::HEIGHT);
    int x = MovePos.x();
    int y = MovePos.y();
    if (!adjacent.value(0)) {
        // With the desktop's left at 0 and a window 800 wide, x stops at -700, which leaves 100
        // pixels in view.
        x = qMax(x, desk.left() - width() + BorvBaseWindowFile::kKeepOnDesktop);
    }
    if (!adjacent.value(2)) {
        x = qMin(x, desk.right() - BorvBaseWindowFile::kKeepOnDesktop);
    }
    if (!adjacent.value(1)) {
        y = qMax(y, desk.top());
    }
    if (!adjacent.value(3)) {
        // QRect::bottom() is the last row inside, hence the +1. On a desktop of rows 0 to 1079
        // with a header 40 high, y stops at 1040 and the whole header stays visible.
        y = qMin(y, desk.bottom() - headerHeight + 1);
    }
    move(x, y);
}

void BorvBaseWindow::SlotUpdateSizeHint(QRect NewRect)
{
    if (d->maximised) {
        return;
    }
    // The outline is cut off at the desktop's edge, so the window cannot be resized past it.
    const QRect rect = d->screen ? NewRect.intersected(d->screen->GetDesktopRect()) : NewRect;
    d->resizeOutline->setGeometry(rect);
    d->resizeOutline->show();
    d->resizeOutline->raise();
}

void BorvBaseWindow::SlotReadyToDragHeader()
{
    if (d->hideContentWhenDragMove) {
        // The placeholder gets the body's size before the stack switches to it, which keeps the
        // window from changing size during the drag.
        d->dragPlaceholder->setFixedSize(d->body->size());
    }
}

// Runs on each release of the header, moved or not. The window is fitted before SetScreen(), so
// that slots of SigChangeScreen find it in place, and the normal geometry is taken from the fitted
// result.
void BorvBaseWindow::SlotDragHeaderDone()
{
    if (d->maximised) {
        return;
    }
    MainDialogBase *main = GetMainDialog();
    ScreenBaseIf *screen = main ? main->HighlightScreen(false, this) : nullptr;
    if (!screen) {
        screen = d->screen;
    }
    FitInScreen(geometry(), screen, ShouldBoundInScreen());
    SetScreen(screen);
    d->normalGeometry = geometry();
    if (d->hideContentWhenDragMove) {
        d->stack->setCurrentIndex(0);
    }
    for (BorvResizeRegion *region : d->regions) {
        if (region) {
            // Puts the regions back on top of their siblings so that they get the mouse at the
            // edges.
            region->raise();
        }
    }
}

void BorvBaseWindow::SlotTwinkleShadow()
{
    if (d->shadow) {
        d->shadow->Twinkle();
    }
}

void BorvBaseWindow::SlotOpenHelpApp()
{
    HelpUtilsIf::GetInstance()->OpenHelpAppWithIndex(GetHelpIndex(), d->screen);
}

// No layout manages the regions and masks, so they are fitted to the new size by hand.
void BorvBaseWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    for (BorvResizeRegion *region : d->regions) {
        if (region) {
            region->AdjustGeomToParentWin();
        }
    }
    if (d->loadingMask) {
        d->loadingMask->resize(size());
    }
    if (d->modalMask) {
        d->modalMask->resize(size());
    }
}

// The signal goes out while the window is still shown. hide() then leads to hideEvent(), which
// releases the masked window. Accepting comes last and lets Qt delete a window that has
// WA_DeleteOnClose.
void BorvBaseWindow::closeEvent(QCloseEvent *event)
{
    emit SigClose(this);
    hide();
    // A closed window must not hold the screen mask up: while registered, the mask would stay
    // over the whole client (and re-stacking would show the window again).
    if (GetWindowFlag() & WINDOW_FLAG_SCREEN_MASK) {
        if (BorvScreenMaskMgr *masks = BorvScreenMaskMgr::GetInstance()) {
            masks->RemoveMaskWidget(this);
        }
    }
    WindowMgrIf::GetInstance()->CloseWin(this);
    event->accept();
}

void BorvBaseWindow::showEvent(QShowEvent *event)
{
    if (d->keepContentWhole) {
        GrowToContent();
    }
    if (BorvBaseWindow *masked = d->maskedWindow) {
        masked->d->PruneMaskingChildren();
        // Qt can send a show event more than once, for instance when the main dialog is restored;
        // the window must stand in the list only once.
        if (!masked->d->maskingChildren.contains(this)) {
            masked->d->maskingChildren.append(this);
        }
        masked->ModalMask();
    }
    QWidget::showEvent(event);
}

void BorvBaseWindow::hideEvent(QHideEvent *event)
{
    ReleaseMaskedWindow();
    QWidget::hideEvent(event);
}

// Leaves maskedWindow set, so a window shown again masks the same one again. A second call does no
// harm to the list, as the window is simply no longer in it.
void BorvBaseWindow::ReleaseMaskedWindow()
{
    if (BorvBaseWindow *masked = d->maskedWindow) {
        // With two windows modal over one, closing either must leave the window masked while
        // the other is still up; the newest remaining one becomes its modal child.
        masked->d->maskingChildren.removeAll(this);
        masked->d->PruneMaskingChildren();
        BorvBaseWindow *remaining = nullptr;
        for (const QPointer<BorvBaseWindow> &child : masked->d->maskingChildren) {
            // Dereferenced without a null check because the list was pruned just above. The list
            // is in order of showing, so the last match is the newest: if A, B and C were shown
            // and C closes, B is taken.
            if (!child->isHidden()) {
                remaining = child;
            }
        }
        if (remaining) {
            // If another window is already the modal child, it keeps that place.
            if (masked->d->modalChild == this) {
                masked->d->modalChild = remaining;
            }
        } else {
            masked->ModalUnmask();
        }
    }
}
