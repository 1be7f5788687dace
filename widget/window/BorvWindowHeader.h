#pragma once
// The title bar every base window makes for itself: the app icon, the title (plain text, elided
// at the right and centred over the window) and up to seven buttons chosen by the window flags
// it keeps. It turns left-button drags into move requests and shows its window's focus (top
// border and title colour, the buttons' disabled images). It never moves or resizes the window:
// it emits signals that the window handles.
//
// Contract: a press and release without movement emits SigPressHeader() only; a drag emits
// SigDragHeader() per move and SigReleaseHeader() once on release. Titles carry server names:
// they are shown as plain text and escaped in the tooltip. GUI thread only.

#include <QPoint>
#include <QString>
#include <QWidget>

#include <memory>

class BorvBaseWindow;
class BorvHeaderButton;
class QLabel;

class BorvWindowHeader : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool Focus READ IsFocus WRITE SetFocus)
    Q_PROPERTY(bool blFullScreen READ IsFullScreen WRITE SetFullScreen)
    Q_PROPERTY(bool blHasNew READ IsNotifyNew WRITE SetNotifyNew)
public:
    explicit BorvWindowHeader(BorvBaseWindow *window);
    ~BorvWindowHeader() override;

    void SetTitle(QString text);
    QString GetTitle() const;
    void SetIconPath(const QString &path);
    void HideHeader(bool hide);
    void SetWindowFlag(int flags, bool add);
    int GetWindowFlag() const;
    void SetFocus(bool focus);
    bool IsFocus() const;
    void WinMaximizeChanged(bool maximised);
    void SetFullScreen(bool fullScreen);
    bool IsFullScreen() const;
    void SetNotifyNew(bool notifyNew);
    bool IsNotifyNew() const;

    BorvHeaderButton *GetCloseBtn() const;
    BorvHeaderButton *GetOptionBtn() const;
    BorvHeaderButton *GetMaximizeBtn() const;
    BorvHeaderButton *GetMinimizeBtn() const;
    BorvHeaderButton *GetHelpBtn() const;
    BorvHeaderButton *GetFullScreenBtn() const;
    BorvHeaderButton *GetMessageBtn() const;
    QLabel *GetTitleLabel() const;
    QWidget *GetIconWidget() const;
    QString GetIconPath() const;
    QWidget *GetLeftPart() const;
    QWidget *GetRightPart() const;

    // The taskbar's context menu of the header's app window, at the cursor.
    void ShowContextMenu();
    void UpdateContextMenuPos(QWidget *menu);
    // Both parts as wide as the wider one needs, so that the title stays centred.
    void SyncLeftRightPartSize();

signals:
    void SigDblClickHeader();
    void SigDragHeader(const QPoint &MovePos);
    void SigPressHeader();
    void SigReleaseHeader();
    void SigClickMinimize();
    void SigClickMaximize();
    void SigClickClose();
    void SigClickOptionMenu();
    void SigClickHelp();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void SlotToggleFullScreen(bool blChecked);
    void SlotUpdateNotifyMiniBadge(int Number);

private:
    void UpdateButtons();
    // Re-polishes a widget so that property selectors take effect; one that is not visible is
    // re-polished when it is shown.
    void Repolish(QWidget *widget);
    // The header's and title's focus look made to follow the focus, polished again if it changed.
    void ApplyFocusLook();
    // A header button of the right part, painting the images of its object name and its
    // properties (FocusApp, and Restore, FullScreen or NotifyNew).
    BorvHeaderButton *MakeButton(const QString &objectName, bool checkable);
    // The options, full-screen or message button (given by its slot), made at its place in
    // the right part the first time it is needed.
    BorvHeaderButton *MadeButton(BorvHeaderButton **slot);
    void ShowMadeOnDemand(BorvHeaderButton **slot, bool visible);

    class Private;
    std::unique_ptr<Private> d;
};
