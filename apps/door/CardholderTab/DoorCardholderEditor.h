#pragma once
// "Edit Cardholder - <name>": one cardholder of the list in three tabs, Information
// (DoorCardholderEditInfo), Credentials (DoorCardholderEditCredential) and Access Rule
// (DoorCardholderEditRule), the last two built when first shown. SetData takes the list row:
// the record as listed, a cardholder store of the whole list (its load lets the pages refuse a
// name, card number or raw card another cardholder holds) and the pages' values. Save: a page
// that refuses goes to its first invalid field, on its own tab, named in the status line; with
// nothing changed "No settings were changed."; else one "SaveCardHolder" with the record as
// listed overwritten by the pages' values ("arrayJson", DoorCardholderEditRules::SaveParams),
// the window masked with "Saving...". Success commits every page, shows "Setting applied.",
// follows a changed name in the title and emits SigSaved; 415 and other failures say so in a
// box and keep the edits; 519 (a card another cardholder holds) says so, reloads the store (the
// pages then mark the field) and emits SigRefresh. Close asks first while a page holds a change.
// Modal over the door-access app, on its server; deleted when closed. Nothing here logs the
// request or a credential. GUI thread only.

#include <json/json.h>

#include <QMap>
#include <QModelIndex>
#include <QPointer>
#include <QSharedPointer>
#include <QVariant>

#include <string>

#include "widget/window/BorvWindow.h"

class BorvMsgWidget;
class BorvTabWidget;
class BorvWebApiStore;
class Destructible;
class DoorCardholderEditCredential;
class DoorCardholderEditInfo;
class DoorCardholderEditRule;

class DoorCardholderEditor : public BorvWindow
{
    Q_OBJECT
public:
    static constexpr int kWidth = 734;
    static constexpr int kHeight = 540;
    enum TAB : int
    {
        kInfoTab = 0,
        kCredentialTab = 1,
        kRuleTab = 2,
    };

    DoorCardholderEditor();

    void SetData(const QModelIndex &index);
    void UpdateWindowTitle();
    void Save();
    void SaveCallback(bool ok, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);

    BorvTabWidget *GetTabs() const { return m_tabs; }
    DoorCardholderEditInfo *GetInfoPage() const { return m_info; }
    // The later pages, built on first request.
    DoorCardholderEditCredential *GetCredentialPage();
    DoorCardholderEditRule *GetRulePage();
    QSharedPointer<BorvWebApiStore> GetStore() const { return m_store; }
    const QMap<std::string, QVariant> &GetRecord() const { return m_record; }
    bool IsSaving() const { return m_saving; }
    // The last box shown, while it is open.
    BorvMsgWidget *GetMessageBox() const;

signals:
    void SigRefresh();
    void SigSaved();

public slots:
    void SlotCheckClose();
    void SlotCheckSave(bool checked = false);

private:
    void InitUi();
    void InitContent();
    void InitButton();
    void ShowBox(const QString &text);

    QSharedPointer<BorvWebApiStore> m_store;
    QMap<std::string, QVariant> m_record;
    QMap<int, QVariant> m_roleMap;
    BorvTabWidget *m_tabs = nullptr;
    DoorCardholderEditInfo *m_info = nullptr;
    DoorCardholderEditCredential *m_credential = nullptr;
    DoorCardholderEditRule *m_rule = nullptr;
    bool m_loaded = false;
    bool m_saving = false;
    QPointer<BorvMsgWidget> m_box;
};
