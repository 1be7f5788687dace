#pragma once
// The saver of the camera editor's basic settings: the device, video, advanced device,
// recording, record profile, schedule, recording advanced, live view, live view advanced,
// intercom and the two optimization pages (the Device, Recording, Live View, Intercom and
// Optimization left tabs). Save sends one of:
//   - "BORV.Vantory.Camera.Wizard" "CamSaveAll" v2 when any of the first seven pages is dirty:
//     "actFromHost", "camId" and "data" (every page's members, SaveParamLoader and
//     OptimizationParamLoader); "data" carries the camera password (and a cloud camera's client
//     secret), so it travels encrypted;
//   - otherwise, one after another and each only after the previous one succeeded, the requests
//     of the dirty pages that are stored alone: "BORV.Vantory.Camera" "SaveLiveviewParam" v8 (live
//     view pages), "Save" v9 with the intercom members, "Save" v9 with the optimization members.
// Every Save ends with an outcome: the window is masked with "Saving..." until then; success shows
// "Setting applied." and emits SigSaved(true, ""); a failure clears the status and emits
// SigSaved(false, the server's text), the pages stored by earlier requests of the same save taking
// their states as baseline so that the window does not offer them again; nothing to send shows
// "No settings were changed." (unmasked, no SigSaved). The live view source handed to the
// recording server is remembered in the session ("blLvFromCam") only after the save succeeded.
// Revert reloads the camera. The pages after the device page are its members once made (as
// their tabs first show or a save reads them): a page not made holds no change. A reply after
// the group is gone is dropped. Passwords and client
// secrets never reach the journal. GUI thread only.

#include <memory>
#include <vector>

#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <json/forwards.h>

#include "apps/camera/editor/CamEditLeftTabGroup.h"

class Destructible;
class FullCameraEdit;

class BasicTabGroup : public QObject, public CamEditLeftTabGroup
{
    Q_OBJECT
public:
    enum INDEPENDENT_PAGE : int
    {
        INDEPENDENT_PAGE_LIVEVIEW = 0,
        INDEPENDENT_PAGE_INTERCOM = 1,
        INDEPENDENT_PAGE_OPTIMIZATION = 2,
    };

    explicit BasicTabGroup(FullCameraEdit *editor);

    void Revert() override;
    void Save() override;

    // Whether one of the pages that only the save-all request stores is dirty.
    bool IsBasicPageDirty();
    // The pages stored alone that are dirty, in the order they are sent.
    QList<INDEPENDENT_PAGE> DirtyIndependentPages();
    const QList<INDEPENDENT_PAGE> &GetPendingPages() const { return m_pending; }
    bool IsSaving() const { return m_saving; }
    // A save under way with these pages still to store (empty: the save-all request), as the
    // replies of a test or the fuzz program find it.
    void SetSaveUnderWay(const QList<INDEPENDENT_PAGE> &pending)
    {
        m_saving = true;
        m_pending = pending;
        m_stored.clear();
    }

    // The request parameters of the save-all call (also for a benchmark or test).
    Json::Value BuildSaveAllParams();
    // The parameters as the journal may show them: no password, no cloud client secret.
    static std::string RedactedText(const Json::Value &params);

    void SaveBasicCallback(bool ok, const Json::Value &reply, const Json::Value &params,
                           QSharedPointer<Destructible> owner);
    void SavePagesCallback(bool ok, const Json::Value &reply, const Json::Value &params,
                           QSharedPointer<Destructible> owner);

signals:
    void SigSetStatusWidget(int type, QString text, int mask, int interval);
    void SigSaved(bool blSaveSuccess, QString strErrorMsg);

private:
    void SaveBasic();
    void SavePages();
    void SaveLiveview();
    void SaveIntercom();
    void SaveOptimization();
    void Succeeded();
    void Failed(const Json::Value &reply);
    // The pages of a stored request take their states as baseline.
    void CommitStored(INDEPENDENT_PAGE page);
    int Send(const QString &api, const QString &method, int version, const Json::Value &params,
             void (BasicTabGroup::*callback)(bool, const Json::Value &, const Json::Value &,
                                             QSharedPointer<Destructible>),
             QList<std::string> encrypted);

    FullCameraEdit *m_editor = nullptr;
    // The pages after the device page, each a member once made.
    std::vector<std::unique_ptr<BorvRevertable>> m_pagesWhenMade;
    QList<INDEPENDENT_PAGE> m_pending;
    QList<INDEPENDENT_PAGE> m_stored;
    bool m_saving = false;
    bool m_lvFromCam = false;
};
