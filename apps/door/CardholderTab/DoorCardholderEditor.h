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
// Modal over the door-access app, on its server; deleted when closed (DoorRecordEditor). Nothing
// here logs the request or a credential. GUI thread only.

#include <json/json.h>

#include <QMap>
#include <QModelIndex>
#include <QSharedPointer>
#include <QVariant>

#include <string>

#include "apps/door/DoorRecordEditor.h"

class BorvWebApiStore;
class DoorCardholderEditCredential;
class DoorCardholderEditInfo;
class DoorCardholderEditRule;

class DoorCardholderEditor : public DoorRecordEditor
{
    Q_OBJECT
public:
    enum TAB : int
    {
        kInfoTab = 0,
        kCredentialTab = 1,
        kRuleTab = 2,
    };
    static constexpr int kWidth = 734;
    static constexpr int kHeight = 540;

    DoorCardholderEditor();

    void SetData(const QModelIndex &index);
    void Save() override;
    void SaveCallback(bool ok, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner) override;

    DoorCardholderEditInfo *GetInfoPage() const { return m_info; }
    // The later pages, built on first request.
    DoorCardholderEditCredential *GetCredentialPage();
    DoorCardholderEditRule *GetRulePage();
    QSharedPointer<BorvWebApiStore> GetStore() const { return m_store; }
    const QMap<std::string, QVariant> &GetRecord() const { return m_record; }

signals:
    void SigRefresh();

protected:
    QString Name() const override;

private:
    void InitContent();

    QSharedPointer<BorvWebApiStore> m_store;
    QMap<std::string, QVariant> m_record;
    QMap<int, QVariant> m_roleMap;
    DoorCardholderEditInfo *m_info = nullptr;
    DoorCardholderEditCredential *m_credential = nullptr;
    DoorCardholderEditRule *m_rule = nullptr;
    bool m_loaded = false;
};
