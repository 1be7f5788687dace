/*
 * Ties each app type code to a maker that returns a new AppFactory for the app's window class, and
 * hands function pointers and lambdas to classes that must open or call apps they do not name.
 * RegisterAll does all of this in one pass and keeps nothing itself. The lambdas capture nothing,
 * so they stay callable after RegisterAll returns, and the hooks that need a singleton look it up
 * when they run. Control comes back into the apps later, through a factory for a window or through
 * an installed hook for an action.
 */
#include "apps/AppRegistrar.h"

#include "apps/actionrule/ActRuleWidget.h"
#include "apps/archiving/ArchivingMain.h"
#include "apps/archiving/BandwidthControlApp.h"
#include "apps/recording/ArchRecApp.h"

#include "apps/alert/CMSLiveviewSettingsWin.h"
#include "apps/appcenter/AppCntrWidget.h"
#include "apps/analytics/AnalyticsApp.h"
#include "apps/client/ClientAppWidget.h"
#include "apps/cms/CMSWidget.h"
#include "apps/door/DoorAppWidget.h"
#include "apps/dualauth/DualAuthApp.h"
#include "apps/audio/AudioAlertThread.h"
#include "apps/audio/AudioApp.h"
#include "apps/audio/AudioPatternWidget.h"
#include "apps/camera/list/CamListWidget.h"
#include "apps/cameragroup/CameraGroupApp.h"
#include "apps/fisheye/FisheyeApp.h"
#include "apps/help/HelpAppWidget.h"
#include "apps/homemode/HomeModeAppWidget.h"
#include "apps/homemode/HomeModeBindingDevWin.h"
#include "apps/intercom/IntercomApp.h"
#include "apps/io_port/CamDigitalIoApp.h"
#include "apps/iomodule/IOModuleApp.h"
#include "apps/ipspeaker/IpSpeakerUtils.h"
#include "apps/ipspeaker/IpSpeakerWidget.h"
#include "apps/joystick/JoystickSettingWidget.h"
#include "apps/liveview/LiveviewBridge.h"
#include "apps/liveview/LiveviewWidget.h"
#include "apps/notification/NotifyWidget.h"
#include "apps/log/LogWidget.h"
#include "apps/options/OptionsWidget.h"
#include "apps/ptz/PtzAppMain.h"
#include "apps/recording/RecWidget.h"
#include "apps/recording/RecordingLoader.h"
#include "apps/recording/RecPlayerOpener.h"
#include "apps/downloads/DownloadHistoryApp.h"
#include "apps/emap/EmapPreviewWidget.h"
#include "apps/emap/EmapWidget.h"
#include "apps/livebroadcast/LiveBroadcastWidget.h"
#include "apps/lumenbox/LumenboxListWidget.h"
#include "apps/recording_player/RecordingPlayerWidget.h"
#include "apps/smartsearch/SmartSearchWidget.h"
#include "apps/snapshot/SnapshotAppWidget.h"
#include "apps/snapshot/SnapshotEditorWidget.h"
#include "apps/snapshot/SnapshotPreviewWidget.h"
#include "apps/snapshot/SnapshotSetting.h"
#include "apps/system/SystemWidget.h"
#include "apps/timeline/TimelineWidget.h"
#include "apps/timelapse/TimeLapsePlayerWidget.h"
#include "apps/timelapse/TimeLapseWidget.h"
#include "apps/transactions/Player/TransactionsPlayerWidget.h"
#include "apps/transactions/TransactionWidget.h"
#include "apps/user/UserAppWidget.h"
#include "apps/videoanalytics/VideoAnalyticsAppWidget.h"
#include "desktop/AppFactory.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/desk/RecPlayerShortcutOpener.h"
#include "desktop/miniwidget/DesktopWidgetPanel.h"
#include "login/LoginSessionArchiver.h"
#include "login/session/GlobalDataLoader.h"
#include "player/audio/AudioOutCtrl.h"
#include "player/preview/ActRulePreviewPlayerWidget.h"
#include "player/preview/AlertPreviewPlayerWidget.h"
#include "player/preview/PreviewOpener.h"
#include "player/preview/PreviewPlayerWidget.h"
#include "player/view/SpeakerAppOpener.h"
#include "storeutil/SpeakerUtils.h"

// Reached through the registerApps member of the table in apps/AppsEntry.cpp. A new app needs its
// header in the list above as well as a row here, because the class is named as a template
// argument. Install calls stand next to the apps they serve, so an app and its hooks can be moved
// or removed together.
void AppRegistrar::RegisterAll()
{
    // One line per app: BorvAppFactory::RegisterFactory(<type>, <maker>).
    LiveviewBridge::Install();
    // The maker returns a factory and not a window: LiveviewWidget is only the template argument
    // here, so this code constructs no widget of its own.
    BorvAppFactory::RegisterFactory(APP_LIVEVIEW, []() { return new AppFactory<LiveviewWidget>(); });
    RecordingLoader::Install();
    BorvAppFactory::RegisterFactory(APP_RECORDING_PLAYER, [] { return new AppFactory<RecordingPlayerWidget>(); });
    // Code that wants a player window calls RecPlayerOpener and needs no include of
    // RecordingPlayerWidget; the address given here is the link between the two.
    RecPlayerOpener::Install(&RecordingPlayerWidget::OpenPlayerWin);
    // The hook receives the general window type, so that its callers need not know the player's
    // class. The cast back to that class is made here, where the header is included.
    RecPlayerOpener::InstallBookmarkJump([](BorvAppWindow *window, int listIndex) {
        // qobject_cast gives null for a null window and for a window of another class, so a jump
        // aimed at something other than a recording player is dropped without effect.
        if (auto *player = qobject_cast<RecordingPlayerWidget *>(window)) {
            // An index in the list and a bookmark row are two different numberings. The player
            // translates the first into the second before it plays; passing listIndex straight on
            // would start the wrong bookmark wherever the two differ.
            player->PlayBkmFromRecApp(player->GetBookmarkRowOfListIndex(listIndex));
        }
    });
    // The desktop's shortcuts have an opener of their own with a separate target function, so a
    // change to OpenPlayerWin does not by itself change what a shortcut opens.
    RecPlayerShortcutOpener::Install(&RecordingPlayerWidget::OpenShortcutRecPlayer);
    BorvAppFactory::RegisterFactory(APP_TIMELINE, [] { return new AppFactory<TimelineWidget>(); });
    BorvAppFactory::RegisterFactory(APP_SMART_SEARCH, [] { return new AppFactory<SmartSearchWidget>(); });
    BorvAppFactory::RegisterFactory(APP_CAMERA, [] { return new AppFactory<CamListWidget>(); });
    AudioOutCtrl::Install();
    BorvAppFactory::RegisterFactory(APP_TWO_WAY_AUDIO, [] { return new AppFactory<AudioApp>(); });
    BorvAppFactory::RegisterFactory(APP_AUDIO_PATTERN, [] { return new AppFactory<AudioPatternWidget>(); });
    BorvAppFactory::RegisterFactory(APP_HOME_MODE, [] { return new AppFactory<HomeModeAppWidget>(); });
    BorvAppFactory::RegisterFactory(APP_HOME_MODE_BINDING_DEV, [] { return new AppFactory<HomeModeBindingDevWin>(); });
    BorvAppFactory::RegisterFactory(APP_JOYSTICK, [] { return new AppFactory<JoystickSettingWidget>(); });
    // The hook makes the same call on the alert thread as the destroyAlerts member of the
    // AppsEntry table. The instance is looked up when the hook runs and is not captured here, so
    // it does not matter whether the service is created before or after this registration.
    LoginSessionArchiver::SetLockHook([] {
        // With no instance there is nothing to stop, and the hook returns quietly.
        if (AudioAlertThread *alerts = AudioAlertThread::GetInstance()) {
            alerts->Destroy();
        }
    });
    // The type codes do not always resemble the class names. APP_EVENT opens RecWidget and
    // APP_ARCH_EVENT opens ArchRecApp, so search by type code when tracing which window an app
    // gets.
    BorvAppFactory::RegisterFactory(APP_EVENT, [] { return new AppFactory<RecWidget>(); });
    BorvAppFactory::RegisterFactory(APP_ARCH_EVENT, [] { return new AppFactory<ArchRecApp>(); });
    BorvAppFactory::RegisterFactory(APP_ACTION_RULE, [] { return new AppFactory<ActRuleWidget>(); });
    BorvAppFactory::RegisterFactory(APP_ARCHIVING, [] { return new AppFactory<ArchivingMain>(); });
    BorvAppFactory::RegisterFactory(APP_BANDWIDTH_CONTROL, [] { return new AppFactory<BandwidthControlApp>(); });
    BorvAppFactory::RegisterFactory(APP_CAMERA_GROUP, [] { return new AppFactory<CameraGroupApp>(); });
    BorvAppFactory::RegisterFactory(APP_PTZ_CONTROL, [] { return new AppFactory<PtzAppMain>(); });
    BorvAppFactory::RegisterFactory(APP_IO_PORT, [] { return new AppFactory<CamDigitalIoApp>(); });
    BorvAppFactory::RegisterFactory(APP_IO_MODULE, [] { return new AppFactory<IOModuleApp>(); });
    BorvAppFactory::RegisterFactory(APP_IP_SPEAKER, [] { return new AppFactory<IpSpeakerWidget>(); });
    BorvAppFactory::RegisterFactory(APP_LMX, [] { return new AppFactory<LumenboxListWidget>(); });
    // These two hooks let the player and storeutil code reach IpSpeakerUtils without including it:
    // one shows the speaker that belongs to a view, the other closes the speaker previews.
    SpeakerAppOpener::Install(&IpSpeakerUtils::ShowSpeakerOfView);
    SpeakerUtils::InstallPreviewCloser(&IpSpeakerUtils::CloseSpeakerPreviews);
    BorvAppFactory::RegisterFactory(APP_FISHEYE, [] { return new AppFactory<FisheyeApp>(); });
    BorvAppFactory::RegisterFactory(APP_INTERCOM, [] { return new AppFactory<IntercomApp>(); });
    BorvAppFactory::RegisterFactory(APP_ANALYTICS, [] { return new AppFactory<AnalyticsApp>(); });
    BorvAppFactory::RegisterFactory(APP_VIDEO_ANALYTICS, [] { return new AppFactory<VideoAnalyticsAppWidget>(); });
    BorvAppFactory::RegisterFactory(APP_NOTIFICATION, [] { return new AppFactory<NotifyWidget>(); });
    BorvAppFactory::RegisterFactory(APP_CMS, [] { return new AppFactory<CMSWidget>(); });
    BorvAppFactory::RegisterFactory(APP_LOG, [] { return new AppFactory<LogWidget>(); });
    BorvAppFactory::RegisterFactory(APP_SYSTEM, [] { return new AppFactory<SystemWidget>(); });
    BorvAppFactory::RegisterFactory(APP_USER, [] { return new AppFactory<UserAppWidget>(); });
    BorvAppFactory::RegisterFactory(APP_CLIENT, [] { return new AppFactory<ClientAppWidget>(); });
    BorvAppFactory::RegisterFactory(APP_DUAL_AUTH, [] { return new AppFactory<DualAuthApp>(); });
    // Another pair whose names differ: this code leads to the door app's widget.
    BorvAppFactory::RegisterFactory(APP_AXIS_ACS_CTRLER, [] { return new AppFactory<DoorAppWidget>(); });
    BorvAppFactory::RegisterFactory(APP_APP_CENTER, [] { return new AppFactory<AppCntrWidget>(); });
    BorvAppFactory::RegisterFactory(APP_DESKTOP_WIDGET_PANEL, [] { return new AppFactory<DesktopWidgetPanel>; });
    BorvAppFactory::RegisterFactory(APP_DOWNLOAD_HISTORY, [] { return new AppFactory<DownloadHistoryApp>(); });
    // The personal settings window is OptionsWidget, from apps/options.
    BorvAppFactory::RegisterFactory(APP_PERSONAL_SETTINGS, [] { return new AppFactory<OptionsWidget>(); });
    BorvAppFactory::RegisterFactory(APP_YOUTUBE_LIVE, [] { return new AppFactory<LiveBroadcastWidget>(); });
    // Only part of the preview wiring is done here. ServicesMade in apps/AppsEntry.cpp adds
    // ConnectBackgroundPreviews, which needs the BackgroundWsHandler instance.
    PreviewOpener::Install();
    BorvAppFactory::RegisterFactory(APP_PREVIEW_PLAYER, [] { return new AppFactory<PreviewPlayerWidget>(); });
    // The map preview installs its opener through its own class and not through PreviewOpener, and
    // it has its own type code two rows below.
    EmapPreviewWidget::InstallOpener();
    BorvAppFactory::RegisterFactory(APP_EMAP, [] { return new AppFactory<EmapWidget>(); });
    BorvAppFactory::RegisterFactory(APP_EMAP_PREVIEWER, [] { return new AppFactory<EmapPreviewWidget>(); });
    // Alert and action rule previews are registered apart from APP_PREVIEW_PLAYER, each with its
    // own widget class, so a change to PreviewPlayerWidget's row leaves these two as they are.
    BorvAppFactory::RegisterFactory(APP_ALERT_PREVIEW_PLAYER, [] { return new AppFactory<AlertPreviewPlayerWidget>(); });
    BorvAppFactory::RegisterFactory(APP_ACT_RULE_CAM_PREVIEW, [] { return new AppFactory<ActRulePreviewPlayerWidget>(); });
    // This settings window comes from apps/alert, although its type code speaks of the live view.
    BorvAppFactory::RegisterFactory(APP_LIVEVIEW_SETTING, [] { return new AppFactory<CMSLiveviewSettingsWin>(); });
    BorvAppFactory::RegisterFactory(APP_SNAPSHOT, [] { return new AppFactory<SnapshotAppWidget>(); });
    BorvAppFactory::RegisterFactory(APP_TIME_LAPSE, [] { return new AppFactory<TimeLapseWidget>(); });
    BorvAppFactory::RegisterFactory(APP_TIME_LAPSE_PLAYER, [] { return new AppFactory<TimeLapsePlayerWidget>(); });
    BorvAppFactory::RegisterFactory(APP_TRANSACTIONS, [] { return new AppFactory<TransactionWidget>(); });
    BorvAppFactory::RegisterFactory(APP_TRANSACTIONS_PLAYER, [] { return new AppFactory<TransactionsPlayerWidget>(); });
    BorvAppFactory::RegisterFactory(APP_HELP_BROWSER, [] { return new AppFactory<HelpAppWidget>(); });
    BorvAppFactory::RegisterFactory(APP_SNAPSHOT_EDITOR, [] { return new AppFactory<SnapshotEditorWidget>(); });
    // This maker returns the widget itself and not a factory, since the preview is made with a
    // parent the caller chooses. Each call makes a new one.
    BorvSnapshotPreview::InstallMaker([](QWidget *parent) { return new SnapshotPreviewWidget(parent); });
    // The advanced snapshot settings are loaded as a named step of GlobalDataLoader instead of
    // here, because the SnapshotSetting instance is one of the services in apps/AppsEntry.cpp and
    // has a lifetime separate from this registration.
    GlobalDataLoader::InstallPostDesktopStep(QStringLiteral("SnapshotSetting"), [] {
        // The step is skipped when the service is not there at the moment the loader runs it.
        if (SnapshotSetting *setting = SnapshotSetting::GetInstance()) {
            setting->LoadAdvancedSetting();
        }
    });
}
