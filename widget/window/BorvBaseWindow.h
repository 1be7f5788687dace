#pragma once
// The frame of every window of the client (app windows, dialog windows, message boxes, wizards).
// A base window is not a native top-level window: it is a frameless child of the main dialog
// (the one native window spanning all screens), belongs to one screen, and is placed, stacked,
// focused and closed by the window manager (WindowMgrIf). It draws its own header
// (BorvWindowHeader), moves by the header, resizes by eight edge regions (the window takes the
// new geometry on release; an outline shows it meanwhile), can be maximised to its screen's
// desktop, and carries an optional shadow, a loading mask and a modal mask.
//
// Contract:
// - Construction ends hidden, with the flags WINDOW_FLAG_CLOSE | WINDOW_FLAG_SHADOW. A window
//   becomes visible only through Show(), ShowAsModalWindow() or the window manager.
// - The header's close button emits SigCloseClicked(); the window does not close itself.
// - While a window shown modal over this one is visible, this window is covered by its
//   input-blocking modal mask; the mask goes when the last such window hides.
// - Closing hides the window and detaches it from the window manager; it does not delete it.
// - The app window, modal pair and anchor are weak: they read as null once destroyed.
// GUI thread only.

#include <QBoxLayout>
#include <QPair>
#include <QWidget>

#include <memory>

#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/window/BorvWindowDefs.h"

class BorvAppWindow;
class BorvLoadingMask;
class BorvResizeRegion;
class BorvShadow;
class BorvWindowHeader;
class ScreenBaseIf;

class BorvBaseWindow : public QWidget, public BorvHelpIndexable
{
    Q_OBJECT
public:
    // The regions in array order.
    static constexpr int kRegionCount = 8;

    // A null screen means the main dialog's first screen.
    explicit BorvBaseWindow(WINDOW_MARGIN_TYPE margin = WINDOW_MARGIN_NONE, ScreenBaseIf *screen = nullptr);
    ~BorvBaseWindow() override;

    // The base window has no help page of its own.
    QString GetHelpIndex() override;

    // Content.
    QWidget *GetBody() const;
    QWidget *GetContent() const;
    // Made in the given direction on first use; an existing layout keeps its direction.
    QBoxLayout *GetContentLayout(QBoxLayout::Direction direction = QBoxLayout::TopToBottom);
    void AddContent(QWidget *widget);
    void AddStretch();
    void AddSpacing(int spacing);
    // Below the content, in the body; the body layout aligns to the bottom, centred.
    void AddBottom(QWidget *widget);
    QSize GetContentSize() const;
    QPoint GetContentPt(QPoint point) const;
    // Hide QWidget's: the resize outline gets the same minimum.
    void setMinimumSize(int width, int height);
    void setMinimumSize(const QSize &size);
    // From now on, whenever the window shows or its content is laid out again (a page built or
    // filled on showing, a text changed), its least size, its largest (for a window of a fixed
    // size) and its size grow to what its layout needs for all it holds: a window given a size
    // of its own still shows its content whole, at every scale and in every language. It never
    // shrinks on its own, nor grows past the desktop of its screen. (A base window is a child
    // widget: its layout never holds it at its least size the way a top-level window's does.)
    void KeepContentWhole();
    // The desktop of its screen (the main dialog's first screen for a window without one);
    // invalid when there is neither.
    QRect GetScreenDesktop() const;
    // Hides QWidget's: window, body and content together.
    void setMouseTracking(bool enable);
    void SetTitle(QString title);
    void HideHeader(bool hide);
    BorvWindowHeader *GetHeader() const;

    // Screen, app window and anchor.
    void SetScreen(ScreenBaseIf *screen);
    ScreenBaseIf *GetScreen() const;
    void SetApp(BorvAppWindow *app);
    BorvAppWindow *GetApp() const;
    void SetAnchorWidget(QWidget *widget);
    QWidget *GetAnchorWidget() const;
    // With child true stores window as the modal child, else as the masked window.
    void SetModalWinPair(BorvBaseWindow *window, bool child);
    // (modal child, masked window).
    QPair<BorvBaseWindow *, BorvBaseWindow *> GetModalWinPair() const;

    // Flags: add (OR) or replace; ClearWindowFlag replaces with the flags less bits.
    void SetWindowFlag(int flags, bool add);
    void ClearWindowFlag(int bits);
    int GetWindowFlag() const;

    // Geometry.
    bool IsMaximized() const;
    void DoMaximized();
    // rect grown to the minimum size and moved into the visible desktop of screen.
    void FitInScreen(QRect rect, ScreenBaseIf *screen, bool bound);
    bool ShouldBoundInScreen() const;
    // The geometry to return to when leaving the maximised state.
    QRect GetNormalGeometry() const;
    void HideResizeRegion(bool hide);
    void SetResizeOnlyVertical(bool only);
    void SetHideContentWhenDragMove(bool hide);
    BorvResizeRegion *GetResizeRegion(int index) const;
    QWidget *GetResizeOutline() const;

    // Shadow and masks.
    void CreateShadow();
    void RemoveShadowWidget();
    BorvShadow *GetShadow() const;
    void SetLoadingMaskText(QString text);
    bool IsMasking() const;
    BorvLoadingMask *GetLoadingMask() const;
    BorvLoadingMask *GetModalMask() const;
    void ModalMask();
    void ModalUnmask();

    // Focus look, keyboard focus and the app's taskbar icon; the window manager calls it.
    virtual void SetFocus(bool focus);
    bool IsFocus() const;
    // Shows the window for an app window (the window manager places it), or above the screen
    // mask with WINDOW_FLAG_SCREEN_MASK.
    virtual void Show(BorvAppWindow *app);
    // Shows this window modal over masked.
    void ShowAsModalWindow(BorvBaseWindow *masked);

signals:
    void SigMask();
    void SigUnmask();
    void SigCloseClicked();
    void SigMinimizeClicked();
    void SigClose(BorvBaseWindow *pWin);
    void SigChangeScreen(ScreenBaseIf *pPrev, ScreenBaseIf *pNew);

public slots:
    virtual void SlotMaximize();
    virtual void SlotResizeWin();
    void SlotMask(bool blShowLoading = true);
    void SlotUnmask();
    void SlotBlock();
    void SlotUnblock();
    void SlotMoveWindow(const QPoint &MovePos);
    void SlotUpdateSizeHint(QRect NewRect);
    void SlotReadyToDragHeader();
    void SlotDragHeaderDone();
    void SlotTwinkleShadow();
    void SlotOpenHelpApp();

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

    void SetNormalGeometry(const QRect &rect);
    // The maximised flag alone; geometry, header and regions stay as they are.
    void SetMaximizedState(bool maximised);
    // Replaces the window's shadow (message boxes follow with a widget shadow).
    void SetShadow(BorvShadow *shadow);
    // The window's own layout: the header, then the body (or the drag placeholder).
    QVBoxLayout *GetWindowLayout() const;

private:
    void RegisterAboveScreenMask();
    // This window stops masking its masked window; the mask stays while another window shown
    // modal over it is still up.
    void ReleaseMaskedWindow();
    void ConnectRegion(BorvResizeRegion *region);
    void GrowToContent();

    class Private;
    std::unique_ptr<Private> d;
};
