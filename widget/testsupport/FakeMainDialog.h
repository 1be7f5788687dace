#pragma once
// A main dialog for the kit's tests, benchmarks and gallery: its screens are rectangles in
// dialog coordinates (FakeScreen children, each with a taskbar strip at its top), and it answers
// the screen questions the way the client's main dialog does: the screen under a global point,
// the rectangle a window may take on a screen, highlighting and neighbouring screens under the
// cursor. The cursor position can be set, so that drags run without a pointer. On request it
// also routes every event of the application through HandleEvent before its receiver gets it,
// as the client's event dispatch does. GUI thread only.

#include <QList>
#include <QPoint>
#include <QRect>

#include "widget/selector/TreeComboRegistry.h"
#include "widget/window/MainDialogBase.h"

class FakeScreen;

class FakeMainDialog : public MainDialogBase
{
    Q_OBJECT
public:
    FakeMainDialog(const QList<QRect> &screens, int taskbarHeight, QWidget *parent = nullptr);
    ~FakeMainDialog() override;

    ScreenBaseIf *GetScreen(int id) override;
    QList<ScreenBaseIf *> GetScreenList(bool visibleOnly) override;
    ScreenBaseIf *GetScreenByGlbPos(const QPoint &globalPos) override;
    QRect GetNonClippedRect(QRect rect, ScreenBaseIf *screen, bool bound) override;
    ScreenBaseIf *HighlightScreen(bool highlight, BorvBaseWindow *window) override;
    QList<bool> HasAdjacentScreen() override;
    void ShowFullScreen(bool on) override;
    bool IsUserSignIn() const override;
    void HandleEvent(QObject *receiver, QEvent *event) override;
    void SetTreeCmb(BorvTreeComboBox *selector) override;
    void RemoveTreeCmb(BorvTreeComboBox *selector) override;
    QList<BorvTreeComboBox *> GetTreeCmbs() const { return m_treeCombos.Selectors(); }

    FakeScreen *Screen(int id) const;
    int ScreenCount() const;
    // The cursor the dialog answers for, in global coordinates.
    void SetCursorPos(const QPoint &globalPos);
    // Back to the real cursor.
    void ClearCursorPos();
    QPoint CursorPos() const;
    bool IsFullScreenRequested() const;
    void SetUserSignIn(bool signedIn);
    // Routes every event of the application through HandleEvent (until the dialog is deleted).
    void InstallEventHook();
    // How often HandleEvent saw a mouse press on a widget.
    int PressCount() const;
    // The silent re-sign-ins asked for (the dialog only counts them).
    void FakeReSignIn(bool ignoreRestoreParam) override;
    int ReSignInCount() const { return m_reSignIns; }
    // The sign-outs asked for (only counted).
    void RequestSignOut(bool byUser) override;
    int SignOutCount() const { return m_signOuts; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<FakeScreen *> m_screens;
    bool m_cursorSet = false;
    QPoint m_cursor;
    bool m_fullScreen = false;
    bool m_signedIn = false;
    bool m_hooked = false;
    int m_pressCount = 0;
    int m_reSignIns = 0;
    int m_signOuts = 0;
    TreeComboRegistry m_treeCombos;
};
