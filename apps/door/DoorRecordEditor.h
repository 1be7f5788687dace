#pragma once
// The frame of the door-access app's edit windows of one listed record (DoorAccessRuleEditor,
// DoorCardholderEditor): its fixed size (or the desktop's, when smaller), the record's pages as
// tabs that the subclass adds, Close and Save, deleted when closed. Save: a page that refuses goes
// to its first invalid field, on its own tab, named in the status line; then the subclass's own
// refusal (RefuseSave); with nothing changed "No settings were changed." (until the next key or
// click in a page, at most kStatusShowMs); else the subclass's
// Save, which masks with "Saving..." and sends (SendSave). The reply (FinishSave) unmasks; success
// commits every page, shows "Setting applied.", follows the name in the title and emits
// SigSaved; a refusal clears the status and goes to the subclass, which says why and keeps the
// edits. A Save while one is on its way does nothing. Close and the header's close ask first
// while a page holds a change. GUI thread only.

#include <json/json.h>

#include <QPointer>
#include <QSharedPointer>

#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindow.h"


class BorvTabWidget;
class Destructible;

class DoorRecordEditor : public BorvWindow
{
    Q_OBJECT
public:
    ~DoorRecordEditor() override;
    void UpdateWindowTitle();
    BorvTabWidget *GetTabs() const { return m_tabs; }
    bool IsSaving() const { return m_saving; }
    // The last box shown, while it is open.
    BorvMsgWidget *GetMessageBox() const { return m_box.data(); }

signals:
    void SigSaved();

public slots:
    void SlotCheckClose();
    void SlotCheckSave(bool checked = false);

protected:
    DoorRecordEditor(int width, int height, int titleId);

    // The buttons and their connections, after the subclass has added its tabs.
    void AddButtons();
    // The record's name, as the title shows it.
    virtual QString Name() const = 0;
    // A refusal of the subclass's own after the pages' checks; true when it refused.
    virtual bool RefuseSave() { return false; }
    virtual void Save() = 0;
    void SendSave(const char *method, const Json::Value &params);
    // Handles the reply's common part; false when the save was refused.
    bool FinishSave(bool ok);
    virtual void SaveCallback(bool ok, const Json::Value &data, const Json::Value &params,
                              QSharedPointer<Destructible> owner) = 0;
    void ShowBox(const QString &text);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void EndNoChangeNote();
    void SaveBack(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);

    int m_titleId;
    BorvTabWidget *m_tabs = nullptr;
    bool m_saving = false;
    // The no-change note shows and the application's input is watched for the next edit.
    bool m_noChangeShown = false;
    QPointer<BorvMsgWidget> m_box;
};
