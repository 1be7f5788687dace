#pragma once
// "Edit Merge Counting Task - <name>": the group settings of one group and Close and Save. The
// page is made on the first show: its choices rebuilt for the group, the cached record loaded and
// taken as saved. Save with a valid page sends "Edit" through the VAGroupEditorImpl (the page's
// record with the group's id and its cached "enable", so an edit never enables or disables the
// group) and shows "Saving..."; success reports SigEditAndRefreshDone once the group cache has
// reloaded and closes, a refusal says "The operation failed." and keeps the values. Close and the
// close button ask when the page holds a change. Deleted when closed. GUI thread only.

#include <QPointer>
#include <QSharedPointer>

#include <json/json.h>

#include "widget/window/BorvWindow.h"

class BorvMsgWidget;
class Destructible;
class QShowEvent;
class VAGroupEditor;
class VAGroupGeneralWizardPage;

class VAGroupEditorImpl : public QObject
{
    Q_OBJECT
public:
    explicit VAGroupEditorImpl(VAGroupEditor *editor);

    // The Edit call's parameters.
    Json::Value EditParams() const;
    void Edit();
    void EditBack(bool success, const Json::Value &data, const Json::Value &params,
                  QSharedPointer<Destructible> owner);

signals:
    void SigEditDone(bool blSuccess);

private:
    VAGroupEditor *m_editor = nullptr;
};

class VAGroupEditor : public BorvWindow
{
    Q_OBJECT
public:
    VAGroupEditor(int id, const QString &name);

    int GetGroupId() const { return m_id; }
    VAGroupGeneralWizardPage *GetSettingsPage() const { return m_page; }
    VAGroupEditorImpl *GetImpl() const { return m_impl; }
    bool IsSaving() const { return m_saving; }
    BorvMsgWidget *GetLastMessage() const;

signals:
    void SigEditAndRefreshDone();

public slots:
    void SlotCheckClose();
    void SlotSave();
    void SlotEditBack(bool blSuccess);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void InitUi();

    int m_id = 0;
    bool m_firstShow = false;
    bool m_saving = false;
    VAGroupEditorImpl *m_impl = nullptr;
    VAGroupGeneralWizardPage *m_page = nullptr;
    QPointer<BorvMsgWidget> m_lastMsg;
};
