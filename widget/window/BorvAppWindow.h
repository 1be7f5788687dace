#pragma once
// The window of one app of the client; each app derives its main window from it. The window
// manager creates app windows only through the app factories and shows, minimises, restores and
// closes them. On top of the base window an app window keeps its app id and the server it works
// on (its title names a remote server: "<server> - <title>"), shows the app icon in its header
// and in its screen's taskbar, has a full-screen style, a map of named data stores, the hooks
// the window manager calls (launch, restore, activate, deactivate, save) and a close check that
// asks before unsaved changes are lost.
//
// Contract: the window is its own app window, deletes itself when closed, stays hidden until the
// window manager shows it, and never closes from its header while dirty without the user's yes.
// App windows of the host server (id 0) that carry WINDOW_FLAG_APP_STATE record their size and
// position with the user settings on maximise, resize and header release.
// GUI thread only.

#include <QMap>

#include "widget/interface/AppFactoryIf.h"
#include "widget/mixin/BorvAbortable.h"
#include "widget/mixin/BorvRevertable.h"
#include "widget/window/BorvBaseWindow.h"

namespace Json {
class Value;
}
class BorvTabWidget;
class ListOpeningFit;

class BorvAppWindow : public BorvBaseWindow, public BorvRevertable, public BorvAbortable
{
    Q_OBJECT
public:
    BorvAppWindow(BORV_APP app, int serverId, ScreenBaseIf *screen = nullptr,
                  WINDOW_MARGIN_TYPE margin = WINDOW_MARGIN_NONE);
    ~BorvAppWindow() override;

    // How many windows of the app may be open at once, and whether the last one is closed to
    // make room at that limit; app classes that differ declare their own.
    static int GetMaxInstance() { return 1; }
    static bool CloseLastApp() { return false; }
    // Shows the window, then hands a launch description with a "param" member to LaunchCustom.
    static void LaunchShortcutApp(BorvAppWindow *window, const Json::Value &launch);
    // Standalone-app header: only the full-screen and message buttons, no moving or resizing.
    static void ApplyStandalongAppStyle(BorvAppWindow *window);

    BORV_APP GetType() const;
    int GetCrvId() const;
    void SetCrvId(int serverId);
    // Hides BorvBaseWindow::SetTitle: the app's own title; another server's adds its name.
    void SetTitle(QString title);
    QString GetAppTitle() const;
    void SetHeaderIconPath();
    void SetHeaderStandaloneStyle();
    void CreateTaskBarIcon();
    void SetIconTooltip(QString tooltip);
    void SetIconChecked(bool checked);
    void NotifyClose();
    bool IsFullScreen() const;
    BorvTabWidget *GetTabWidget() const;
    void SetStore(const QString &name, QObject *store);
    QObject *GetStore(const QString &name) const;

    QString GetHelpIndex() override;
    void Show(BorvAppWindow *app) override;

    // Hooks of the window manager.
    virtual void Activate();
    virtual void Deactivate();
    virtual void LaunchCustom(const Json::Value &launch);
    virtual void ResetDefault();
    virtual void RetranslateUi();
    virtual void ResetVariable();
    virtual void AppendAppParams(Json::Value &params);
    virtual void KeyPress(int key);
    virtual Json::Value GetRestoreParam();
    virtual void Restore(const Json::Value &params);
    virtual void SetDefAppPref(int preference);

    // Revertable over the content's direct revertable children.
    void Reset() override;
    void Revert() override;
    bool IsDirty() override;
    bool IsDefault() override;
    void CommitChange() override;
    void Abort() override;

    // The normal geometry while maximised or in full-screen style, else the current one.
    virtual QRect GetWinGeometry() const;
    // The size the window opens at on a desktop of that area when the user has given it none (a
    // size the user gave is kept with the user settings and wins): the current size, or for a
    // list app (FitOpeningToRows) the size its rows need.
    virtual QSize GetOpeningSize(const QRect &desktop);
    virtual void SetFullScreenStyle(bool on);

protected:
    // A list app: the window opens at least `width` wide and as tall as the rows of the lists it
    // shows need, up to the desktop's height, and grows with the rows of its first loads until
    // the user sizes it (ListOpeningFit).
    void FitOpeningToRows(int width = 0);

signals:
    void SigClick();
    void SigUpdateRestoreParam();
    void SigGeometryChanged();
    void SigSetIconChecked(bool blChecked);
    void SigNotifyClose();
    void SigActivated();
    void SigDeactivated();

public slots:
    virtual void SlotMinimize();
    void SlotMaximize() override;
    virtual void SlotClose();
    virtual void SlotCheckClose();
    void SlotResizeWin() override;
    void SlotUpdateSizePos();
    void SlotUpdateAppState();

protected:
    void RegSignal();

    BorvTabWidget *m_pTabWidget = nullptr;

private slots:
    void SlotRetranslateUi();
    void SlotChangeScreen(ScreenBaseIf *pPrev, ScreenBaseIf *pNew);

private:
    bool IsStateKept();
    QList<BorvRevertable *> RevertableChildren() const;

    int m_serverId = 0;
    BORV_APP m_app;
    QString m_title;
    bool m_fullScreen = false;
    QMap<QString, QObject *> m_stores;
    ListOpeningFit *m_openingFit = nullptr;
};
