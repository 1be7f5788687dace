#pragma once
// The settings page of how one server rotates and archives one kind of log: the rotation limits
// (LogArchiveFieldSet, "Rotation Rules") and an optional archive destination, a shared folder
// of the server chosen in the folder chooser, with a plain-text copy and compression as
// options. The owner names the web API, its version and the read and write methods, so the log
// centre and other apps with the same kind of setting share the page.
//
// Contract: one server at a time: the host (0), or on a central-management host a recording
// server chosen in the left panel (entries sorted by their numeric id). The page loads only
// for an administrator. A load commits what it shows; after a refused save the edits stay
// dirty. Choosing another server with unsaved edits asks first; No keeps the previous server
// and the edits. A server that is not reachable cannot be chosen. The destination a reply
// marks as not valid (or does not mark as valid) shows "Invalid location." until another
// folder is chosen. Members of the reply of another type read as their defaults. Every request
// masks the owner's window (SigMaskAll / SigUnmaskAll). GUI thread only.

#include <QSharedPointer>
#include <QString>
#include <QWidget>

#include <json/json.h>

#include <string>

#include "core/JsonValuePtr.h"
#include "widget/category/BorvCategoryDelegate.h"
#include "widget/mixin/BorvRevertableGroup.h"

class BorvBottomBar;
class BorvButton;
class BorvCategory;
class BorvCategoryPage;
class BorvCheckBox;
class BorvFieldSet;
class BorvLineEdit;
class BorvWebApiStore;
class Destructible;
class LogArchiveFieldSet;
class SharePathValidator;

class ArchiveSettingPage : public QWidget, public BorvRevertableGroup, public BorvCategoryDelegate
{
    Q_OBJECT
public:
    ArchiveSettingPage(QWidget *parent, QString strApi, int version, QString strReadMethod, QString strWriteMethod);
    ~ArchiveSettingPage() override;

    // The id order of the server entries: the decimal integer each id starts with.
    static bool EntryCompare(std::string a, std::string b);
    // The write parameters of the page as it stands.
    Json::Value GetSaveParams();
    void RetranslateUi();

    BorvWebApiStoreCallback *CreateLoadCallback() override;
    Json::Value GetFilterParams(const Json::Value &entry) override;
    Json::Value GetJsonCategRule() override;
    Json::Value CreateEmptyCateg() override;
    bool IsFromLocalData() override { return true; }
    void LoadLocalDataCategory(const Json::Value &params) override;
    void LoadLocalDataRecord(const Json::Value &params) override;
    CompareFn GetCompareFunc() override { return &ArchiveSettingPage::EntryCompare; }

    void Revert() override;

    // Replies (public for the tests that feed them).
    void LoadBack(bool success, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);
    void SaveBack(bool success, const Json::Value &data, const Json::Value &params, QSharedPointer<Destructible> owner);

    // Inspection (tests, gallery).
    int GetCurrentServerId() const { return m_serverId; }
    // A load of the settings is under way (the first starts with the page).
    bool IsLoading() const { return m_loadReqId > 0; }
    BorvCategory *GetCategory() const { return m_category; }
    LogArchiveFieldSet *GetFieldSet() const { return m_fieldSet; }
    BorvCheckBox *GetArchiveCheck() const { return m_archive; }
    BorvCheckBox *GetTextCheck() const { return m_inText; }
    BorvCheckBox *GetCompressCheck() const { return m_compress; }
    BorvLineEdit *GetPathField() const { return m_path; }
    BorvButton *GetBrowseButton() const { return m_browse; }
    BorvBottomBar *GetBottomBar() const { return m_bottomBar; }
    SharePathValidator *GetPathValidator() const { return m_validator; }

signals:
    void SigMaskAll(bool blShowLoading);
    void SigUnmaskAll();
    void SigLocalDataCategoryReady(JsonValuePtr pJsonData, JsonValuePtr pJsonParam);

public slots:
    void SlotLoad();
    void SlotSave();
    void SlotDirSelected(QString strDirPath, QString strDirRealPath);
    void SlotConfirmUpdateCateg();
    void SlotDenyUpdateCateg();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void InitUi();
    void InitDestination();
    void InitSignal();
    void SlotArchiveToggled(bool checked);
    void SlotBrowse();
    int SelectedServerId() const;
    void AbortPending();

    QString m_api;
    int m_version = 1;
    QString m_readMethod;
    QString m_writeMethod;
    int m_serverId = -1;
    BorvCategory *m_category = nullptr;
    BorvCategoryPage *m_page = nullptr;
    QWidget *m_form = nullptr;
    QSharedPointer<BorvWebApiStore> m_store;
    LogArchiveFieldSet *m_fieldSet = nullptr;
    BorvButton *m_browse = nullptr;
    BorvBottomBar *m_bottomBar = nullptr;
    BorvCheckBox *m_archive = nullptr;
    BorvCheckBox *m_inText = nullptr;
    BorvCheckBox *m_compress = nullptr;
    BorvFieldSet *m_destination = nullptr;
    BorvLineEdit *m_path = nullptr;
    SharePathValidator *m_validator = nullptr;
    int m_loadReqId = -1;
    int m_saveReqId = -1;
};
