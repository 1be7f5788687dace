#pragma once
// What the port pages of one camera share, the digital inputs (DIEdit) and outputs (DOEdit), and
// the I/O module's port pages after them: the camera (its id on the signed-in server, its owner
// server and its id there; plain setters, any order, no side effects), the scrolling column of
// field sets with a footnote under it (InitFrame, once, from the page's InitUI), the loading mask
// the page puts over its window from its first show until its data is loaded (taken off by the
// reply, or when the page is hidden, so a hidden page never leaves its window masked), the hint
// "Click Save to obtain the new status." while the page holds a change, Save's two refusals, and
// the checks of the page's port field sets (CamIoPortFieldSet): whether a name is not allowed,
// whether a port of the camera holds a change, and putting them back (the spare sets beyond the
// camera's ports count for the names only).
// Progress and results go out through SigSetStatusWidget (state 0 loading, 1 success, 2 warning,
// 3 clear; mask 1 mask, 2 unmask). Requests, field sets and their routing are each page's own.
// GUI thread only.

#include <QWidget>

#include "widget/mixin/BorvHelpIndexable.h"
#include "widget/mixin/BorvRevertable.h"

class BorvFootnoteLabel;
class BorvScrollArea;
class CamIoPortFieldSet;
class QVBoxLayout;

class CamIoPortEdit : public QWidget, public BorvRevertable, public BorvHelpIndexable
{
    Q_OBJECT
public:
    static constexpr int kStatusMs = 5000;

    explicit CamIoPortEdit(QWidget *parent = nullptr);

    // Builds the page's widgets once (a page shown before builds them then).
    virtual void InitUI() = 0;
    // Every field set's name, shown or spare; true before the page is built.
    bool IsPortNameLegal() const;
    // The camera's ports (the field sets up to its port count); false before the page is built.
    bool IsDirty() override;
    void Revert() override;
    bool IsUIInited() const { return m_uiInited; }
    void SetCamId(int camId) { m_camId = camId; }
    void SetOwnerCrvId(int crvId) { m_ownerCrvId = crvId; }
    void SetCamIdOnRecServer(int camId) { m_camIdOnRec = camId; }
    int GetCamId() const { return m_camId; }
    int GetOwnerCrvId() const { return m_ownerCrvId; }
    int GetCamIdOnRecServer() const { return m_camIdOnRec; }
    BorvFootnoteLabel *GetFootnote() const { return m_footnote; }
    bool IsDataLoaded() const { return m_dataLoaded; }

signals:
    void SigSetStatusWidget(int type, QString text, int mask, int interval);
    void SigUIInited();

public slots:
    void SlotUpdateHint();

protected:
    // The column and the footnote (hidden, with its text) of InitUI; the field sets go in with
    // InsertFieldSet. EndInitUI marks the page built and says so.
    void InitFrame(const QString &footnote);
    void InsertFieldSet(int index, QWidget *set);
    QWidget *GetFieldSetParent() const { return m_content; }
    void EndInitUI();
    // The page's field sets in order, and how many of them stand for the camera's ports.
    virtual int FieldSetCount() const = 0;
    virtual CamIoPortFieldSet *PortFieldSet(int index) const = 0;
    virtual int PortCount() const = 0;
    // A set's keep box and normal state update the hint.
    void WatchFieldSet(CamIoPortFieldSet *set);
    // Save's refusals, said: nothing changed, or a port name not allowed. True when refused.
    bool RefuseSave();
    void ShowLoading();
    void ClearLoading(bool always);
    // Called at the end of each show and hide.
    virtual void PageShown() {}
    virtual void PageHidden() {}

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

    int m_camId = 0;
    int m_ownerCrvId = 0;
    int m_camIdOnRec = 0;
    bool m_uiInited = false;
    bool m_dataLoaded = false;
    // The page masked its window while loading: the reply (or a hide) unmasks it, shown or not.
    bool m_loadingMask = false;

private:
    QVBoxLayout *m_outer = nullptr;
    BorvScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_contentLayout = nullptr;
    BorvFootnoteLabel *m_footnote = nullptr;
};
