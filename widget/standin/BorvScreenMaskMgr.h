#pragma once
// Stand-in: the full-screen mask of the main dialog and the register of the widgets shown above
// it, ordered by priority. Replaced by the widget kit's screen mask manager (window frame,
// masks and message boxes), whose interface this one follows; until then the mask is a plain
// translucent layer over the main dialog and no app window is registered above it.
//
// Contract: a registered widget stays registered until it is removed, filtered out or
// destroyed (a destroyed widget is forgotten, never touched). While anything is registered the
// mask covers the main dialog and the registered widgets stand above it, newest on top.
// GUI thread only.

#include <QMultiMap>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

enum SCREEN_MASK_PRIORITY : int
{
    SCREEN_MASK_PRIORITY_NONE = 0,
    SCREEN_MASK_PRIORITY_1 = 1,  // feature messages, masked windows, the snapshot loading notice
    SCREEN_MASK_PRIORITY_2 = 2,  // session messages (forced sign-out, reload request)
    SCREEN_MASK_PRIORITY_3 = 3,  // whole-server messages (reboot, shut-down)
};

class BorvScreenMaskMgr : public QObject
{
    Q_OBJECT
public:
    static void CreateInstance();
    static BorvScreenMaskMgr *GetInstance();
    static void FreeInstance();

    // The translucent layer over the main dialog (none without a main dialog).
    void CreateScreenMask();
    void DeleteScreenMask();
    QWidget *GetScreenMask() const { return m_mask; }

    // closeOnFilter: FilterMaskWidget closes the widget (else it only hides it); centred: the
    // widget is kept in the middle of the main dialog.
    void InsertMaskWidget(QWidget *widget, SCREEN_MASK_PRIORITY priority, bool closeOnFilter, bool centred);
    // widget may be null.
    void RemoveMaskWidget(QWidget *widget);
    // A loading notice with text above the mask, closed when filtered.
    QWidget *InsertLoadingMaskWidget(const QString &text, SCREEN_MASK_PRIORITY priority);
    // Hides (closing those so marked) and forgets every widget registered up to priority.
    void FilterMaskWidget(SCREEN_MASK_PRIORITY priority);
    // The registered widgets still alive, by priority.
    QMultiMap<SCREEN_MASK_PRIORITY, QWidget *> GetMaskWidgetInfoMap() const;

signals:
    void SigScreenMaskUpdated();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry
    {
        QPointer<QWidget> widget;
        SCREEN_MASK_PRIORITY priority;
        bool closeOnFilter;
        bool centred;
    };

    BorvScreenMaskMgr() = default;
    ~BorvScreenMaskMgr() override;
    void Restack();
    void Forget(QObject *widget);

    QPointer<QWidget> m_mask;
    QList<Entry> m_entries;

    static BorvScreenMaskMgr *s_instance;
};
