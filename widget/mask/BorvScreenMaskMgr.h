#pragma once
// Owner of the one translucent full-screen mask over the main dialog and of two ordered
// registers: the mask widgets (widgets that must have the user's attention: masked message
// boxes, modal notices, loading widgets) and the over-mask apps (app windows kept usable above
// the mask). Every entry carries a SCREEN_MASK_PRIORITY; only the entries of the highest
// priority in use sit above the mask, lower ones stay beneath it, shown but dimmed.
//
// Contract:
// - Entries are ordered by ascending priority; entries of equal priority keep their insertion
//   order. A widget has at most one entry: registering it again moves it.
// - The registers never keep a destroyed widget: an entry is forgotten when its widget is
//   destroyed (a window whose flags no longer say it is masked still is registered).
// - Every change of the mask-widget register emits SigScreenMaskUpdated(), which re-stacks
//   (BorvScreenMask::SlotUpdateMaskWidget); over-mask app changes wait for the next update.
// - Sign-out removes the mask widgets up to SCREEN_MASK_PRIORITY_SESSION (FilterMaskWidget).
// One instance per process, created at start-up after the main dialog object; GUI thread only.

// Its drop signal carries the event: a connection to it needs the whole type.
#include <QDropEvent>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>

#include "widget/window/BorvWindowDefs.h"

class BorvAppWindow;
class BorvLoadingWidget;
class BorvScreenMask;

class QWidget;

struct MaskWidgetInfo
{
    MaskWidgetInfo() = default;
    MaskWidgetInfo(QWidget *widget, bool closeOnFilter, bool centred)
        : widget(widget), closeOnFilter(closeOnFilter), centred(centred)
    {
    }
    QWidget *widget = nullptr;
    // Removed by FilterMaskWidget: the widget is also closed.
    bool closeOnFilter = false;
    // Re-centred on the first screen at every mask update.
    bool centred = false;
};

class BorvScreenMaskMgr : public QObject
{
    Q_OBJECT
public:
    using MaskWidgetList = QList<QPair<SCREEN_MASK_PRIORITY, MaskWidgetInfo>>;
    using OverMaskAppList = QList<QPair<SCREEN_MASK_PRIORITY, BorvAppWindow *>>;

    static void CreateInstance();
    // The manager, or null before CreateInstance().
    static BorvScreenMaskMgr *GetInstance();
    static void FreeInstance();

    // The mask: a child of the main dialog, made at its initialisation and deleted with it.
    void CreateScreenMask();
    void DeleteScreenMask();
    BorvScreenMask *GetScreenMask() const;

    // Registers a widget (a first registration centres it on the first screen).
    void InsertMaskWidget(QWidget *widget, SCREEN_MASK_PRIORITY priority, bool closeOnFilter, bool centred);
    // A delete-on-close loading widget with the text, registered centred and closed on filter.
    BorvLoadingWidget *InsertLoadingMaskWidget(QString text, SCREEN_MASK_PRIORITY priority);
    // Removes and hides a registered widget; an unregistered one changes nothing.
    void RemoveMaskWidget(QWidget *widget);
    // Removes (hides, and closes those marked so) every mask widget of priority at most priority.
    void FilterMaskWidget(SCREEN_MASK_PRIORITY priority);
    void InsertOverMaskApp(BorvAppWindow *app, SCREEN_MASK_PRIORITY priority);
    void RemoveOverMaskApp(BorvAppWindow *app);

    // In register order (ascending priority, then insertion).
    const MaskWidgetList &GetMaskWidgetInfoMap() const;
    const OverMaskAppList &GetOverMaskAppMap() const;

signals:
    void SigScreenMaskUpdated();
    void SigScreenMaskClicked();
    void SigScreenMaskDropped(QDropEvent *pEvent);

private slots:
    void SlotWidgetDestroyed(QObject *object);

private:
    BorvScreenMaskMgr();
    ~BorvScreenMaskMgr() override;
    bool TakeMaskWidget(QWidget *widget);
    bool TakeOverMaskApp(BorvAppWindow *app);
    void Watch(QObject *object);

    QPointer<BorvScreenMask> m_mask;
    MaskWidgetList m_maskWidgets;
    OverMaskAppList m_overMaskApps;
};
