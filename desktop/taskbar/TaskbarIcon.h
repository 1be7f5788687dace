#pragma once
// The button on a screen's taskbar that stands for one app type. It is bound to an open app
// window of that type, pinned with no window, or loading (a launch the window manager queued).
// The taskbar creates, reuses and removes icons; the icon shows the app's image and title,
// follows the window's activation as its checked state, turns clicks into activating,
// minimising or opening the app, and asks the taskbar for its context menu.
//
// Contract: the parent is the taskbar's icon row. "Pinned" and "Alive" are Qt properties the
// application style sheet reads; setting either to its current value does nothing. A loading
// icon is disabled and shows the spinner. GUI thread only.

#include <QPointer>
#include <QPushButton>

enum BORV_APP : int;

class BorvAppWindow;
class QLabel;
class QMovie;
class TaskbarBase;

class TaskbarIcon : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(bool Pinned READ IsPinned WRITE SetPinned)
    Q_PROPERTY(bool Alive READ IsAlived WRITE SetAlived)
public:
    static constexpr int kWidth = 62;
    static constexpr int kImageSize = 32;

    TaskbarIcon(TaskbarBase *taskbar, BorvAppWindow *app, BORV_APP type);

    BORV_APP GetAppType() const { return m_type; }
    BorvAppWindow *GetApp() const;
    TaskbarBase *GetTaskbar() const { return m_taskbar; }

    void SetPinned(bool pinned);
    bool IsPinned() const { return m_pinned; }
    void SetAlived(bool alive);
    bool IsAlived() const { return m_alive; }
    void SetLoading(bool loading);
    bool IsLoading() const { return m_loading; }
    // Binds the icon to a window, or unbinds it with null; refreshes image and tooltip.
    void UpdateAppOfIcon(BorvAppWindow *app);

    QLabel *GetLoadingLabel() const { return m_loadingLabel; }
    QMovie *GetLoadingMovie() const { return m_loadingMovie; }

signals:
    void SigChecked(BorvAppWindow *pApp, bool blToggled);

public slots:
    void SlotClicked(bool blChecked);
    void SlotAppClose();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void CreateAndShowApp();
    void ShowContextMenu();
    void Repolish();

    QPointer<BorvAppWindow> m_app;
    QWidget *m_image = nullptr;
    QMovie *m_loadingMovie = nullptr;
    QLabel *m_loadingLabel = nullptr;
    BORV_APP m_type;
    TaskbarBase *m_taskbar = nullptr;
    bool m_pinned = false;
    bool m_alive = true;
    bool m_loading = false;
};
