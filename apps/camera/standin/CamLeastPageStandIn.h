#pragma once
// STAND-IN: the least form of a camera editor page whose own work has not landed (the
// intercom page). Each such class derives
// from this one under its own name, in a file of its own in this folder, so that the page's work
// replaces the file and the window keeps its calls. The page says in words that it is not
// available yet; it is built once (InitUi, or its first show) and then emits SigUiInited; it
// answers every index of its range with null, holds an empty state and is never dirty.
// GUI thread only.

#include <QHash>
#include <QString>
#include <QVariant>
#include <QWidget>

#include "apps/camera/AbstractCameraEdit.h"
#include "widget/BorvRevertable.h"

class CamLeastPageStandIn : public QWidget, public BorvRevertable
{
    Q_OBJECT
public:
    // first and last: the page's index range (any other index is logged as unhandled).
    CamLeastPageStandIn(QWidget *parent, const char *name, int first, int last);

    void InitUi();
    bool IsUiInited() const { return m_uiInited; }
    // The same, under the other spelling some pages use.
    void InitUI() { InitUi(); }
    bool IsUIInited() const { return m_uiInited; }

    QWidget *GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant> args = {});
    void SetEditorVisible(CAMERA_EDITOR_IDX index, bool visible, QList<QVariant> args = {});
    void SaveOriginalState() {}
    void UpdateValidate() {}
    bool IsLocked() { return false; }
    QHash<QString, QVariant> ExportState();

    void Reset() override {}
    void Revert() override {}
    bool IsDirty() override { return false; }
    bool IsDefault() override { return true; }
    void CommitChange() override {}

signals:
    void SigUiInited();
    void SigSetStatusWidget(int type, QString text, int mask, int interval);

protected:
    void showEvent(QShowEvent *event) override;

private:
    const char *m_name;
    const int m_first;
    const int m_last;
    bool m_uiInited = false;
};
