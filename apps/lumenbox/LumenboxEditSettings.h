#pragma once
// The "Edit Settings" window of one decoder device: the information form and the system form on
// the tabs "Information" and "System Settings", saved together with "BORV.Vantory.Lumenbox"
// "Edit" (the members both forms write, in one "data" object). Save says when nothing changed
// and, when a form holds invalid input, goes to the first invalid field on its tab with its
// reason beside it (BorvInvalidField); a refused save says the
// server's reason and keeps the edits; a saved one becomes the forms' new baseline, retitles the
// window with the name and emits SigSaveDone. Close asks first when a tab holds a change. The
// controller may go first: the save then goes to server 0. Deletes itself when closed; GUI
// thread only.

#include <QModelIndex>
#include <QPointer>
#include <QSharedPointer>

#include <json/json.h>

#include "widget/window/BorvWindow.h"

class BorvMsgWidget;
class BorvTabWidget;
class Destructible;
class LumenboxController;
class LumenboxInfoForm;
class LumenboxSystemForm;

class LumenboxEditSettings : public BorvWindow
{
    Q_OBJECT
public:
    explicit LumenboxEditSettings(LumenboxController *controller);

    void InitData(const QModelIndex &index);

    BorvTabWidget *GetTabs() const { return m_tabs; }
    LumenboxInfoForm *GetInfoForm() const { return m_info; }
    LumenboxSystemForm *GetSystemForm() const { return m_system; }
    bool IsSaving() const { return m_saving; }
    // The title as the header shows it.
    QString GetTitleText() const { return m_title; }
    // The message box last shown (a refused save or the close question), while it is open.
    BorvMsgWidget *GetLastMessage() const;

    // The save reply as its callback takes it (public for the tests).
    void TakeSaveReply(bool ok, const Json::Value &data);

signals:
    void SigSaveDone();

public slots:
    void SlotConfirmClose();
    void SlotSave();

private:
    void SaveDone(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);
    void SetTitleFrom(const QString &name);

    QPointer<LumenboxController> m_controller;
    BorvTabWidget *m_tabs = nullptr;
    LumenboxInfoForm *m_info = nullptr;
    LumenboxSystemForm *m_system = nullptr;
    bool m_saving = false;
    QString m_title;
    QPointer<BorvMsgWidget> m_message;
};
