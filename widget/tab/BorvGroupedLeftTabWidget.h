#pragma once
// Left tabs whose pages fall into groups saved and reverted together (the owner answers through
// BorvGroupable): moving within a group never asks; leaving a dirty group asks for confirmation
// (modal over the owner's window) and, on Yes, shows the requested tab and reverts the group
// that was left — the one asked about, even when the owner queried other groups meanwhile.
// A locked current page refuses any change (BorvInvalidField names its first invalid field).
// Without a groupable it behaves as plain left tabs. GUI thread only.

#include <QPointer>

#include "widget/tab/BorvLeftTabWidget.h"

class BorvGroupable;
class BorvMsgWidget;
class BorvRevertable;

class BorvGroupedLeftTabWidget : public BorvLeftTabWidget
{
    Q_OBJECT
public:
    BorvGroupedLeftTabWidget(BorvGroupable *groupable, QWidget *parent = nullptr);

    bool HandleChangePage(int NextPageIdx) override;
    bool IsCurrentGroupDirty();
    // Whether the group of any page whose tab is offered holds a change (what Close asks about).
    bool IsAnyGroupDirty();
    void RevertCurrentGroup();
    BorvMsgWidget *GetDirtyMsgBox();
    int GetPendingPageIndex() const { return m_pendingIndex; }

signals:
    void SigPageChanged(QWidget *pPage);

public slots:
    void SlotMsgBoxAccept();
    void SlotMsgBoxDecline();

private:
    int m_pendingIndex = -1;
    QWidget *m_nextPage = nullptr;
    QPointer<BorvMsgWidget> m_box;
    BorvGroupable *m_groupable = nullptr;
    BorvRevertable *m_groupRevertable = nullptr;
    // The group of the open confirmation, apart from the one the owner's queries store.
    BorvRevertable *m_pendingRevertable = nullptr;
};
