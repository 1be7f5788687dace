#pragma once
// Gives the joystick its meaning. Keeps the joystick setting of both supported models (factory
// defaults until the server's are loaded), loads them with the audio sources a button can play
// after every sign-in and whenever the task queue reports changed joystick settings, and saves
// a model's setting for the settings app. Routes the worker's stick and button reports: to the
// live-view cell under control (PTZ, zoom, snapshot and a few on-screen buttons), or as
// SigAxisAction / SigButtonAction to the app window that has the joystick focus. Holding a
// model's "Joystick settings" button for kOpenSettingMs opens the settings window for that
// model, or closes it when one is open.
//
// Loading: one load at a time (the pattern list and the settings as one request group); the
// loading flag is cleared when the group reports, when it is aborted (a new sign-in or sign-out
// aborts a pending load) and at sign-out, so a later sign-in always loads again. A failed or
// malformed reply keeps what was there before.
//
// The controller installs itself as JoystickLink's Control, through which the layers below the
// apps register their cell and reach the settings window.
//
// Threads: GUI thread only; the worker's reports arrive queued.

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <memory>
#include <utility>

#include "apps/joystick/JoystickSetting.h"

class BorvBaseWindow;
class BorvLiveviewView;
class BorvWebApiCompounder;
class Destructible;
class JoystickPtzProcessor;
namespace Json {
class Value;
}

class JoystickController : public QObject
{
    Q_OBJECT
public:
    static constexpr int kOpenSettingMs = 3000;
    static constexpr int kMaxAudioSources = 1024;
    static constexpr int kMaxSettingElements = 64;

    // One audio source a button can play: the server's name and the AudioSourceInfo.
    struct AudioSource
    {
        QString name;
        QVariant source;
    };

    static void CreateInstance();
    static JoystickController *GetInstance();
    static void FreeInstance();

    // ---- routing targets ----
    // Connects the window's slots (SLOT() texts; a null one is skipped); the previous window is
    // removed first. Nothing when the window is active already.
    void SetActiveWindow(BorvBaseWindow *window, const char *axisSlot, const char *buttonSlot);
    void RemoveActiveWindow(BorvBaseWindow *window);
    BorvBaseWindow *GetActiveWindow() const;
    void SetActiveView(BorvLiveviewView *view, bool ptzViewMode);
    void ReloadActiveView(BorvLiveviewView *view);
    void RemoveActiveView(BorvLiveviewView *view);
    BorvLiveviewView *GetActiveView() const;
    void SetPtzViewMode(bool on);
    bool IsPtzViewMode() const { return m_ptzViewMode; }
    bool IsJoystickPlugged() const;
    bool IsSettingLoaded() const { return m_settingLoaded; }
    bool IsLoading() const { return m_loading; }

    // ---- settings ----
    JoystickSetting GetSettingItems(const QString &productName) const;
    JoystickButtonItem GetButtonSetting(const QString &productName, int buttonIndex) const;
    int GetSettingBtnIndex(const QString &productName, const JoystickButtonItem &item) const;
    static void ParseSettingItem(const QString &text, QList<JoystickButtonItem> &out);
    // params: "model" (a model title), "options", "speedControl"; without "model" nothing is sent.
    void SaveSetting(const Json::Value &params);

    // ---- audio sources ----
    QStringList GetAudioPatternNameList() const;
    // index: the position in the settings app's audio list (position 1 is its separator): the
    // source of key index - 1 when index > 0, of key 0 otherwise; an empty name and an invalid
    // source when there is none.
    AudioSource GetAudioPatternFromIndex(int index) const;

    // ---- reply handlers (public for the tests that feed replies) ----
    void GetSettingCallback(bool success, const Json::Value &data, const Json::Value &params,
                            QSharedPointer<Destructible> owner);
    void AudioPatternCallback(bool success, const Json::Value &data, const Json::Value &params,
                              QSharedPointer<Destructible> owner);
    void SaveCallback(bool success, const Json::Value &data, const Json::Value &params,
                      QSharedPointer<Destructible> owner);

    JoystickPtzProcessor *GetPtzProcessor() const { return m_ptz; }
    QTimer *GetOpenSettingTimer() { return &m_openSettingTimer; }
    QString GetHeldProductName() const { return m_heldProduct; }

signals:
    void SigToggleFullScreen(bool blToggle);
    void SigLoadSettingFinished();
    void SigSaveSettingFinished(bool blSuccess, const QString &strModelName);
    void SigAxisAction(QList<int> Axis);
    void SigButtonAction(JOYSTICK_SETTING_ITEM Option, int SubOption);

public slots:
    void SlotLoadSetting();
    void SlotLoadSettingFinished();
    void SlotUpdateActiveView(bool blPlug);
    void SlotAxisChanged(QList<int> Axes, const QString &strProductName);
    void SlotButtonChanged(QList<int> Buttons, const QString &strProductName, int Idx);
    void SlotToggleSettingWidget();
    // Sign-out: a pending load is dropped and the next sign-in loads again.
    void SlotSignOut();

private slots:
    void SlotLoadGroupFinished(bool blAborted);

private:
    class LinkControl;

    JoystickController();
    ~JoystickController() override;

    void InitSignal();
    void UpdateOpenSettingTimer(const QString &productName, bool pressed);
    void ActOnView(JOYSTICK_SETTING_ITEM item, int sub);
    void ResetPtz();
    void AbortLoad();

    QPointer<BorvBaseWindow> m_window;
    QPointer<BorvLiveviewView> m_view;
    bool m_ptzViewMode = false;
    bool m_loading = false;
    bool m_settingLoaded = false;
    QMap<QString, JoystickSetting> m_settings;
    QMap<int, AudioSource> m_audioSources;
    JoystickPtzProcessor *m_ptz = nullptr;
    QTimer m_openSettingTimer;
    QString m_heldProduct;
    QPointer<BorvWebApiCompounder> m_loadGroup;
    QList<int> m_loadReqIds;
    int m_saveReqId = 0;
    std::unique_ptr<LinkControl> m_link;

    static JoystickController *s_instance;
};
