#pragma once
// Fills the global stores after a sign-in's session data has arrived, in three stages: a first
// stage (one parallel compound request: "InitData" and "GblStorePreload") that must succeed
// before the desktops appear (SigFirstStageDone), a second stage (home mode) that completes the
// sign-in (SigFinished with IsAllDone()), and post-desktop loads (SigPostDesktopLoadDone) that run
// while the desktop shows. Only the first stage decides failure: the first failed call's code is
// kept (GetError) and SigFinished comes with IsAllDone() false. No stage has a timer; a stage ends
// when all its requests have answered or been aborted. Layers above add steps of their own to
// the post-desktop stage (InstallPostDesktopStep): each runs once the post-desktop loads have
// answered, after SigPostDesktopLoadDone, in the order of their names. GUI thread only.

#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>

#include <functional>

#include <json/json.h>

#include "webapi/Destructible.h"
#include "webapi/WebApiErrorUtils.h"

class BorvWebApiCompounder;

class GlobalDataLoader : public QObject
{
    Q_OBJECT
public:
    explicit GlobalDataLoader(QObject *parent = nullptr);

    // Installs (or, with an empty function, removes) the post-desktop step of that name; a
    // second install under one name replaces the first.
    static void InstallPostDesktopStep(const QString &name, std::function<void()> step);

    void PreDesktopLoad();
    void PostDesktopLoad();
    void Abort();
    void Reset();
    bool IsAllDone() const { return m_blAllDone; }
    bool IsFirstageComplete() const { return m_blFirstStageComplete; }
    int GetError() const { return m_error; }
    bool IsPending() const { return m_pendingReqId != 0; }
    int SubmitError(const Json::Value &reply);
    void LoadDataFromSession();

    void InitDataBack(bool ok, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible>);
    void GblStorePreloadCallback(bool ok, const Json::Value &data, const Json::Value &params,
                                 QSharedPointer<Destructible>);

signals:
    void SigFirstStageDone();
    void SigFinished();
    void SigAbort();
    void SigPostDesktopLoadDone();

public slots:
    void SlotGetPrivBack();
    void SlotGetUserSettingBack();
    void SlotPostDesktopLoadDone();

private:
    // A request group reporting to slot; ids that are 0 (nothing sent) are left out.
    static BorvWebApiCompounder *Group(QObject *owner, const char *slot, bool reportAbort,
                                       const QList<int> &ids);

    int m_error = 0;
    int m_pendingReqId = 0;
    bool m_blFirstStageComplete = false;
    bool m_blAllDone = false;
};
