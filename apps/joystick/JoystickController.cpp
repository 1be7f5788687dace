/*
 * Routes the joystick worker's axis and button reports to the active live view or, as signals, to
 * the active window, and keeps the settings of each joystick model. In view mode axes drive m_ptz
 * or the digital zoom; otherwise they leave through SigAxisAction. Buttons are translated through
 * the model's setting and then act on the view's player or leave through SigButtonAction. Settings
 * and audio sources are loaded together after sign-in. CreateInstance must run first, since
 * GetInstance returns null until then.
 */
#include "apps/joystick/JoystickController.h"

#include <json/json.h>

#include "apps/joystick/JoystickLiveCell.h"
#include "apps/joystick/JoystickMenu.h"
#include "apps/joystick/JoystickPtzProcessor.h"
#include "apps/joystick/JoystickSettingWidget.h"
#include "apps/joystick/JoystickThread.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/JoystickLink.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "player/BorvPlayer.h"
#include "player/audio/AudioPatternUtils.h"
#include "player/osd/ActionHelper/PtzActionHelper.h"
#include "player/osd/BorvOsdButton.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/osd/processor/BorvOsdDigitalZoomProcessor.h"
#include "player/view/BorvLiveviewView.h"
#include "store/AudioSourceInfo.h"
#include "store/OsdButtonType.h"
#include "storeutil/StatusStrUtils.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiCompounder.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/window/BorvBaseWindow.h"
#include "widget/window/MainDialogBase.h"

namespace JoystickControllerFile {

const char kSettingApi[] = "BORV.Vantory.JoystickSetting";
const char kPatternApi[] = "BORV.Vantory.AudioPattern";
// The titles identify a model in requests to the server and in its replies. They differ from the
// product names below, so loading and saving convert between the two.
const char kAxisTitle[] = "AXIS - T8311";
const char kChTitle[] = "CH Products - IPD-USB";
// The product names are the keys of m_settings and must match what the worker's signals carry,
// since settings are looked up with that text.
const char kAxisProduct[] = "AXIS T8311";
const char kChProduct[] = "CH PRODUCTS IP DESKTOP CONTROLLER";

// A reply that breaks this rule is dropped whole by GetSettingCallback, so the settings held so
// far stay in force.
const char kSettingRule[] =
    "{type: object,required: {joystick: {type: array,element: {type: object,required: {modelName: "
    "string,options: string,speedControl: int}}}}}";
// Only the name is required of a pattern. The other members are read with defaults in
// AudioPatternCallback.
const char kPatternRule[] =
    "{type: object,required: {total: int,audioPattern: {type: array,element: {type: object,required: "
    "{name: string}}}}}";

// The media states in which a cell shows the joystick indicator: playing, and playing with a
// notice.
bool IsIndicatorState(int status)
{
    return status == 1 || status == 13;
}

void ShowIndicator(BorvLiveviewView *view, bool show)
{
    if (view) {
        view->ShowJoyStickIndicator(show);
    }
}

}  // namespace JoystickControllerFile

// The controller as the layers below the apps see it.
class JoystickController::LinkControl : public JoystickLink::Control
{
public:
    // The owner is kept as a plain pointer; the controller holds this object in m_link and
    // withdraws it from JoystickLink in its destructor.
    explicit LinkControl(JoystickController *owner) : m_owner(owner) {}
    void SetActiveView(QWidget *view, bool ptzViewMode) override
    {
        // A widget of another class, or null, is ignored and leaves the current view active.
        // Giving up a view goes through RemoveActiveView.
        if (auto *cell = qobject_cast<BorvLiveviewView *>(view)) {
            m_owner->SetActiveView(cell, ptzViewMode);
        }
    }
    void ReloadActiveView(QWidget *view) override
    {
        // A failed cast gives null, which ReloadActiveView turns away.
        m_owner->ReloadActiveView(qobject_cast<BorvLiveviewView *>(view));
    }
    void RemoveActiveView(QWidget *view) override
    {
        m_owner->RemoveActiveView(qobject_cast<BorvLiveviewView *>(view));
    }
    QWidget *GetCurSettingWidget() override { return JoystickSettingWidget::GetCurSettingWidget(); }
    QWidget *ShowSettingWidget(const QString &productName) override
    {
        return JoystickSettingWidget::ShowSettingWidget(productName);
    }
    QWidget *MakeMenu(QWidget *taskbarButton, ScreenBaseIf *screen) override
    {
        return new JoystickMenu(taskbarButton, screen);
    }

private:
    JoystickController *m_owner;
};

JoystickController *JoystickController::s_instance = nullptr;

void JoystickController::CreateInstance()
{
    // Repeated calls keep the first instance with its loaded settings.
    if (!s_instance) {
        s_instance = new JoystickController();
    }
}

JoystickController *JoystickController::GetInstance()
{
    return s_instance;
}

void JoystickController::FreeInstance()
{
    // The destructor runs while s_instance still points to the object; the pointer is cleared only
    // afterwards. A call without an instance does nothing.
    delete s_instance;
    s_instance = nullptr;
}

JoystickController::JoystickController() : m_link(new LinkControl(this))
{
    m_openSettingTimer.setSingleShot(true);
    m_openSettingTimer.setInterval(kOpenSettingMs);
    m_ptz = new JoystickPtzProcessor(this);
    // Both models start with default buttons, so lookups work before the first load has finished
    // and also when it fails.
    m_settings.insert(QLatin1String(JoystickControllerFile::kAxisProduct),
                      GetDefaultSetting(QLatin1String(JoystickControllerFile::kAxisProduct)));
    m_settings.insert(QLatin1String(JoystickControllerFile::kChProduct),
                      GetDefaultSetting(QLatin1String(JoystickControllerFile::kChProduct)));
    InitSignal();
    // Installed last, because calls through the link can reach m_ptz and the settings, which must
    // exist by then.
    JoystickLink::InstallControl(m_link.get());
}

JoystickController::~JoystickController()
{
    // Withdraws only its own control; one installed by somebody else in the meantime stays in
    // place.
    if (JoystickLink::GetControl() == m_link.get()) {
        JoystickLink::InstallControl(nullptr);
    }
    AbortLoad();
    if (m_saveReqId > 0) {
        AbortReq(m_saveReqId);
    }
}

void JoystickController::InitSignal()
{
    // Connects only to objects that exist now. A main dialog or task queue created after this
    // controller would not trigger loading.
    if (MainDialogBase *main = GetMainDialog()) {
        connect(main, &MainDialogBase::SigSignInDone, this, &JoystickController::SlotLoadSetting);
        connect(main, &MainDialogBase::SigSignOut, this, &JoystickController::SlotSignOut);
    }
    if (TaskQueueMgr *queue = TaskQueueMgr::GetInstance()) {
        connect(queue, &TaskQueueMgr::SigJoystickSetting, this, &JoystickController::SlotLoadSetting);
    }
    // The worker's reports; JoystickLink mirrors the plug state for the layers below.
    JoystickLink::ConnectToWorker(SIGNAL(SigShowJoystickPlugged(bool)), this,
                                  SLOT(SlotUpdateActiveView(bool)));
    // The string form is matched at run time, with const QString & counted as QString. Renaming
    // the slot or changing its arguments still compiles but breaks the route.
    JoystickThread::ConnectToWorker(SIGNAL(SigAxisStateChanged(QList<int>, QString)), this,
                                    SLOT(SlotAxisChanged(QList<int>, QString)));
    JoystickThread::ConnectToWorker(SIGNAL(SigButtonStateChanged(QList<int>, QString, int)), this,
                                    SLOT(SlotButtonChanged(QList<int>, QString, int)));
    connect(&m_openSettingTimer, &QTimer::timeout, this, &JoystickController::SlotToggleSettingWidget);
}

// ---- routing targets ----

void JoystickController::SetActiveWindow(BorvBaseWindow *window, const char *axisSlot, const char *buttonSlot)
{
    // Setting the same window again changes nothing, so different slot names passed with it have
    // no effect until the window has been removed.
    if (window == m_window) {
        return;
    }
    // The old window is disconnected before the pointer changes, so two windows do not receive the
    // same action.
    RemoveActiveWindow(m_window);
    m_window = window;
    if (!window) {
        return;
    }
    // Either slot may be null for a window that wants only axes or only buttons.
    if (axisSlot) {
        connect(this, SIGNAL(SigAxisAction(QList<int>)), window, axisSlot);
    }
    if (buttonSlot) {
        connect(this, SIGNAL(SigButtonAction(JOYSTICK_SETTING_ITEM, int)), window, buttonSlot);
    }
}

BorvBaseWindow *JoystickController::GetActiveWindow() const
{
    return m_window.data();
}

BorvLiveviewView *JoystickController::GetActiveView() const
{
    return m_view.data();
}

void JoystickController::RemoveActiveWindow(BorvBaseWindow *window)
{
    // Only the current window can be removed. A late call from a window already replaced leaves
    // its successor connected.
    if (!window || window != m_window) {
        return;
    }
    // A null member matches whatever slot of the window was connected, so the slot names need not
    // be remembered.
    disconnect(this, SIGNAL(SigAxisAction(QList<int>)), window, nullptr);
    disconnect(this, SIGNAL(SigButtonAction(JOYSTICK_SETTING_ITEM, int)), window, nullptr);
    m_window = nullptr;
}

void JoystickController::SetActiveView(BorvLiveviewView *view, bool ptzViewMode)
{
    // m_ptz still holds the old cell at this point, so the reset comes before ReloadActiveView
    // gives it the new one. A repeated call with the same view skips this and only updates the
    // mode.
    if (view != m_view) {
        if (m_view) {
            JoystickControllerFile::ShowIndicator(m_view, false);
            ResetPtz();
        }
        m_view = view;
    }
    m_ptzViewMode = ptzViewMode;
    // Does nothing for a null view, so SetActiveView(nullptr, ...) ends with no active view but
    // with the mode stored.
    ReloadActiveView(view);
}

void JoystickController::ReloadActiveView(BorvLiveviewView *view)
{
    if (!view || view != m_view) {
        return;
    }
    // The processor gets a fresh wrapper around the cell and owns it from here on.
    m_ptz->SetView(std::unique_ptr<JoystickPtzProcessor::View>(new JoystickLiveCell(view)));
    // Applies the stored mode again, because the indicator depends on the cell's current media
    // state.
    SetPtzViewMode(m_ptzViewMode);
}

void JoystickController::RemoveActiveView(BorvLiveviewView *view)
{
    // A view that is no longer the active one cannot stop the movement of its successor.
    if (!view || view != m_view) {
        return;
    }
    JoystickControllerFile::ShowIndicator(view, false);
    // Resets the processor before the view is forgotten, so the order matches the change of views
    // in SetActiveView.
    ResetPtz();
    m_view = nullptr;
}

void JoystickController::SetPtzViewMode(bool on)
{
    m_ptzViewMode = on;
    // The mode is stored even without a view and takes effect when one is set. The indicator needs
    // three things at once: mode on, joystick plugged and a suitable state. Status 13 with the
    // first two true shows it; status 2 hides it.
    if (m_view) {
        JoystickControllerFile::ShowIndicator(
            m_view, on && IsJoystickPlugged() &&
                        JoystickControllerFile::IsIndicatorState(m_view->GetCellMediaInfo().lvInfo.status));
    }
}

bool JoystickController::IsJoystickPlugged() const
{
    return JoystickLink::GetInstance()->IsJoystickPlugged();
}

void JoystickController::ResetPtz()
{
    m_ptz->Reset();
}

// ---- settings ----

JoystickSetting JoystickController::GetSettingItems(const QString &productName) const
{
    // An unknown product name gives a default-constructed setting and not an error.
    return m_settings.value(productName);
}

JoystickButtonItem JoystickController::GetButtonSetting(const QString &productName, int buttonIndex) const
{
    return GetButtonItem(productName, m_settings.value(productName), buttonIndex);
}

// The reverse of GetButtonSetting: from an action to the button that carries it. SlotButtonChanged
// treats a negative result as no such button.
int JoystickController::GetSettingBtnIndex(const QString &productName, const JoystickButtonItem &item) const
{
    return GetItemButton(productName, m_settings.value(productName), item);
}

void JoystickController::ParseSettingItem(const QString &text, QList<JoystickButtonItem> &out)
{
    JoystickSetting::ParseOptions(text, out);
}

void JoystickController::SaveSetting(const Json::Value &params)
{
    // SaveCallback finds the model to update from these same params, so a request without the
    // title could not be matched to a setting.
    if (!HasJsonMember(params, "model")) {
        VTRY_LOG(LOG_CATEG_JOYSTICK, LOG_LEVEL_ERROR, "saving joystick setting without model name");
        return;
    }
    // Only one save is tracked at a time; a newer one replaces the pending one, whatever model
    // that was for.
    if (m_saveReqId > 0) {
        AbortReq(m_saveReqId);
    }
    m_saveReqId =
        SendWebApi(QLatin1String(JoystickControllerFile::kSettingApi), QStringLiteral("Save"), 1, 0, params,
                   QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<JoystickController>(
                       this, &JoystickController::SaveCallback)));
}

// ---- audio sources ----

QStringList JoystickController::GetAudioPatternNameList() const
{
    QStringList names;
    for (auto it = m_audioSources.cbegin(); it != m_audioSources.cend(); ++it) {
        names.append(AudioPatternUtils::GetAudioPatternDefName(it->name));
    }
    return names;
}

JoystickController::AudioSource JoystickController::GetAudioPatternFromIndex(int index) const
{
    // Positive indices are shifted down by one, others are used as they are: 0 and 1 both give key
    // 0, the microphone, and 5 gives key 4. A key without an entry returns a default-constructed
    // source.
    const int key = index > 0 ? index - 1 : index;
    return m_audioSources.value(key);
}

// ---- loading ----

void JoystickController::SlotLoadSetting()
{
    // Sign-in and the task queue can both ask for a load. A request made while one is running is
    // dropped, not queued.
    if (m_loading) {
        return;
    }
    m_loading = true;
    BorvWebApiCompounder *group =
        BorvWebApiCompounder::CreateCompounder(this, SLOT(SlotLoadGroupFinished(bool)), false);
    m_loadGroup = group;
    if (group) {
        // An aborted group reports nothing and goes: the flag must not outlive it.
        connect(group, &QObject::destroyed, this, [this, group]() {
            // When m_loadGroup already points to a different group, a newer load is running and
            // its flag must survive the end of the old one.
            if (m_loadGroup == group || !m_loadGroup) {
                m_loading = false;
            }
        });
    }
    m_loadReqIds.clear();
    m_loadReqIds.append(SendWebApi(
        QLatin1String(JoystickControllerFile::kPatternApi), QStringLiteral("List"), 1, 0, Json::Value(),
        QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<JoystickController>(
            this, &JoystickController::AudioPatternCallback))));
    Json::Value params(Json::objectValue);
    // Both titles travel in one text, joined by a comma without a space.
    params["joystickModelList"] =
        std::string(JoystickControllerFile::kAxisTitle) + "," + JoystickControllerFile::kChTitle;
    m_loadReqIds.append(
        SendWebApi(QLatin1String(JoystickControllerFile::kSettingApi), QStringLiteral("Get"), 1, 0, params,
                   QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<JoystickController>(
                       this, &JoystickController::GetSettingCallback))));
    // The ids join the group only after both requests have been sent. They also stay in
    // m_loadReqIds until the load ends or is aborted.
    if (m_loadGroup) {
        m_loadGroup->AddReq(m_loadReqIds);
    } else {
        m_loading = false;  // no web API: nothing will report
    }
}

void JoystickController::SlotLoadGroupFinished(bool blAborted)
{
    // The group has reported, so it is forgotten before anything else; a later AbortLoad then has
    // nothing to abort.
    m_loadGroup = nullptr;
    m_loadReqIds.clear();
    // An abort frees the way for the next load but neither marks the settings as loaded nor emits
    // the finish signal.
    if (blAborted) {
        m_loading = false;
        return;
    }
    SlotLoadSettingFinished();
}

void JoystickController::SlotLoadSettingFinished()
{
    m_settingLoaded = true;
    // Cleared before the signal goes out, so a receiver that asks for another load at once is not
    // turned away.
    m_loading = false;
    emit SigLoadSettingFinished();
}

void JoystickController::AbortLoad()
{
    if (m_loadGroup) {
        m_loadGroup->Abort();
        m_loadGroup = nullptr;
    }
    m_loadReqIds.clear();
    // Without this reset the next SlotLoadSetting would return at its first test.
    m_loading = false;
}

void JoystickController::SlotSignOut()
{
    AbortLoad();
    // A button still held at sign-out must not open the settings window afterwards, so the running
    // long press is cancelled together with its product.
    m_openSettingTimer.stop();
    m_heldProduct.clear();
}

void JoystickController::GetSettingCallback(bool success, const Json::Value &data, const Json::Value &,
                                            QSharedPointer<Destructible>)
{
    // A failed request changes nothing: the defaults or the previously loaded settings remain.
    if (!success) {
        return;
    }
    if (VTRYJson::Validate(JoystickControllerFile::kSettingRule, data) != 0) {
        VTRY_LOG(LOG_CATEG_JOYSTICK, LOG_LEVEL_WARNING, "Json validation failed");
        return;
    }
    const Json::Value &list = data["joystick"];
    // Caps the work on an oversized reply. Elements with unknown titles count toward the cap as
    // well.
    const Json::ArrayIndex count = qMin<Json::ArrayIndex>(list.size(), kMaxSettingElements);
    for (Json::ArrayIndex i = 0; i < count; ++i) {
        const Json::Value &element = list[i];
        const std::string title = JsonIn(element, "modelName", "");
        // Titles outside the two supported models are skipped, so the reply cannot add foreign
        // entries to m_settings.
        if (title != JoystickControllerFile::kAxisTitle && title != JoystickControllerFile::kChTitle) {
            continue;
        }
        const QString product = GetJoystickProductNameByTitle(QString::fromStdString(title));
        if (product.isEmpty()) {
            continue;
        }
        // Built fresh for each element and stored whole, so nothing of the previous setting is
        // mixed in. If a title occurs twice, the later element wins.
        JoystickSetting setting;
        JoystickSetting::ParseOptions(QString::fromStdString(JsonIn(element, "options", "")),
                                      setting.buttonMap);
        setting.speedControl = JsonIn(element, "speedControl", 0);
        m_settings.insert(product, setting);
    }
}

void JoystickController::AudioPatternCallback(bool success, const Json::Value &data, const Json::Value &,
                                              QSharedPointer<Destructible>)
{
    if (!success) {
        return;
    }
    if (VTRYJson::Validate(JoystickControllerFile::kPatternRule, data) != 0) {
        VTRY_LOG(LOG_CATEG_JOYSTICK, LOG_LEVEL_WARNING, "Json validation failed");
        return;
    }
    // The old list is emptied only after the reply has passed validation, so a bad reply keeps the
    // sources known so far.
    m_audioSources.clear();
    // The microphone does not come from the server; it is added here under key 0, which the loop
    // below leaves alone.
    m_audioSources.insert(
        0, AudioSource{QStringLiteral("Mircophone"),
                       QVariant::fromValue(AudioSourceInfo(AudioSourceInfo::SOURCE_MICROPHONE, 0, 0))});
    const Json::Value &list = data["audioPattern"];
    // The cap counts the elements examined, including those skipped for not being built in.
    const Json::ArrayIndex count = qMin<Json::ArrayIndex>(list.size(), kMaxAudioSources);
    for (Json::ArrayIndex i = 0; i < count; ++i) {
        const Json::Value &pattern = list[i];
        if (!JsonIn(pattern, "isDefault", false)) {
            continue;  // only the built-in patterns are offered to the joystick
        }
        // The pattern's id is also its key in m_audioSources, which is what
        // GetAudioPatternFromIndex looks up.
        const int id = JsonIn(pattern, "id", -1);
        if (id == 0) {
            continue;  // key 0 is the microphone's
        }
        m_audioSources.insert(
            id, AudioSource{QString::fromStdString(JsonIn(pattern, "name", "")),
                            QVariant::fromValue(AudioSourceInfo(AudioSourceInfo::SOURCE_AUDIO_PATTERN, id,
                                                                JsonIn(pattern, "length", -1)))});
    }
}

void JoystickController::SaveCallback(bool success, const Json::Value &, const Json::Value &params,
                                      QSharedPointer<Destructible>)
{
    // Reset first, so neither the destructor nor the next SaveSetting tries to abort a request
    // that has already answered.
    m_saveReqId = 0;
    // The title comes from the request's own params, which the callback hands back along with the
    // reply.
    const std::string title = JsonIn(params, "model", "");
    const QString model = QString::fromStdString(title);
    const bool known =
        title == JoystickControllerFile::kAxisTitle || title == JoystickControllerFile::kChTitle;
    if (!known || !success) {
        VTRY_LOG(LOG_CATEG_JOYSTICK, LOG_LEVEL_ERROR, "Save joystick setting failed");
        emit SigSaveSettingFinished(known ? false : success, model);
        return;
    }
    // The setting kept is what was sent: the reply carries none.
    JoystickSetting &setting = m_settings[GetJoystickProductNameByTitle(model)];
    // A save without "options" changes only the speed and keeps the current buttons.
    if (HasJsonMember(params, "options")) {
        JoystickSetting::ParseOptions(QString::fromStdString(JsonIn(params, "options", "")),
                                      setting.buttonMap);
    }
    setting.speedControl = JsonIn(params, "speedControl", 0);
    // Emitted after m_settings has been updated, so receivers that read the setting back see the
    // new values.
    emit SigSaveSettingFinished(true, model);
}

// ---- what the worker reports ----

void JoystickController::SlotUpdateActiveView(bool blPlug)
{
    if (!m_view) {
        return;
    }
    if (blPlug) {
        // Plugging in does not change the mode; applying it again lets the indicator appear if the
        // view's state allows.
        SetPtzViewMode(m_ptzViewMode);
        return;
    }
    // Unplugging ends the movement and forgets the view. Plugging in again does not restore it;
    // SetActiveView has to be called once more.
    JoystickControllerFile::ShowIndicator(m_view, false);
    ResetPtz();
    m_view = nullptr;
}

void JoystickController::SlotAxisChanged(QList<int> Axes, const QString &strProductName)
{
    // Outside view mode the readings go out unchanged, whatever their number, to the slot
    // connected in SetActiveWindow.
    if (!m_ptzViewMode) {
        emit SigAxisAction(Axes);
        return;
    }
    // X, Y and Z are read by position below, so a shorter list is dropped as a whole.
    if (!m_view || Axes.size() < 3) {
        return;
    }
    // Zoom is handled before the pan and tilt test, so a camera that cannot turn still receives
    // it.
    m_ptz->SlotZoomChanged(Axes.at(2));
    const LensPtzCap &cap = m_view->GetCellMediaInfo();
    // Either capability is enough; both axis values are passed on even if the camera can only pan
    // or only tilt.
    if (cap.ptzCap & (PTZ_CAP_PAN | PTZ_CAP_TILT)) {
        m_ptz->SlotPanTiltChanged(Axes.at(0), Axes.at(1), m_settings.value(strProductName).speedControl);
        return;
    }
    // A camera that cannot turn may still be zoomed digitally, and then the stick shifts the
    // visible part of the picture. The panel is asked for only when a player exists.
    BorvOsdPanel *osd = m_view->GetPlayer() ? m_view->GetOsdPanel() : nullptr;
    if (osd && osd->IsDigitalZoomed() && osd->GetDigitalZoom()) {
        // Integer division makes small readings vanish: 250 and -99 become a step of 2 and 0.
        osd->GetDigitalZoom()->JoystickMoveRequest(QPoint(Axes.at(0) / 100, Axes.at(1) / 100));
    }
}

void JoystickController::SlotButtonChanged(QList<int> Buttons, const QString &strProductName, int Idx)
{
    // Idx -1 stands for the state of all buttons at once. Only the button that opens the settings
    // is looked at, so such a report starts or stops the long press but triggers no other action.
    if (Idx == -1) {
        const int b = GetSettingBtnIndex(strProductName, JoystickButtonItem(JOYSTICK_OPT_SETTING, 0));
        // Covers both a model without such a button and a list too short to contain it.
        if (b >= 0 && b < Buttons.size()) {
            UpdateOpenSettingTimer(strProductName, Buttons.at(b) == 1);
        }
        return;
    }
    if (Idx < 0 || Idx >= Buttons.size()) {
        return;
    }
    const JoystickButtonItem item = GetButtonSetting(strProductName, Idx);
    // Tested before releases are filtered out, because this button needs its release to stop the
    // timer.
    if (item.first == JOYSTICK_OPT_SETTING) {
        UpdateOpenSettingTimer(strProductName, Buttons.at(Idx) == 1);
        return;
    }
    if (Buttons.at(Idx) == 0) {
        return;  // only presses act
    }
    // Without a view the action belongs to the window registered through SetActiveWindow, or to
    // other receivers of the signal.
    if (!m_view) {
        emit SigButtonAction(item.first, item.second);
        return;
    }
    ActOnView(item.first, item.second);
}

// Carries out one button action on the active view. m_view must not be null, which
// SlotButtonChanged has checked. Actions the player cannot take are emitted as SigButtonAction, so
// another receiver can act on them.
void JoystickController::ActOnView(JOYSTICK_SETTING_ITEM item, int sub)
{
    BorvPlayer *player = m_view->GetPlayer();
    BorvOsdPanel *osd = player ? player->GetOsdPanel() : nullptr;
    if (!player || !osd) {
        emit SigButtonAction(item, sub);
        return;
    }
    // sub chooses between the two buttons of a pair: 0 clicks start, 1 clicks stop, and other
    // values do nothing. A button the panel does not have is skipped silently.
    auto clickStartStop = [osd, sub](OSD_BUTTON_TYPE start, OSD_BUTTON_TYPE stop) {
        if (sub != 0 && sub != 1) {
            return;
        }
        if (BorvOsdButton *button = osd->GetOsdButton(sub == 0 ? start : stop)) {
            button->click();
        }
    };
    switch (item) {
        case JOYSTICK_OPT_SNAPSHOT:
            player->SlotTakeSnapshot();
            break;
        case JOYSTICK_OPT_HOME:
            // Without a PTZ helper the press is used up here and is not passed on as a signal.
            if (PtzActionHelper *ptz = osd->GetPtzControl()) {
                ptz->SlotSendPtzHome();
            }
            break;
        case JOYSTICK_OPT_FIX_ASPECT_RATIO_SWITCH:
            // The toggle applies only while the player shows this button; otherwise the action is
            // passed on for someone else to handle.
            if (player->IsOsdBtnVisible(OSD_BTN_FIX_ASPECT_RATIO)) {
                player->ToggleOsdBtn(OSD_BTN_FIX_ASPECT_RATIO, false);
            } else {
                emit SigButtonAction(item, sub);
            }
            break;
        case JOYSTICK_OPT_MANUAL_RECORDING:
            // Recording and pause are handed to the player without a visibility test, and no
            // signal follows.
            player->ToggleOsdBtn(OSD_BTN_MANUAL_REC, false);
            break;
        case JOYSTICK_OPT_PAUSE_RESUME:
            player->ToggleOsdBtn(OSD_BTN_PAUSE, false);
            break;
        case JOYSTICK_OPT_AUTO_PAN:
            // The visibility of the main button decides who handles the action, then sub picks
            // start or stop. With sub 1 and the button visible, the stop button is clicked.
            if (player->IsOsdBtnVisible(OSD_BTN_AUTO_PAN)) {
                clickStartStop(OSD_BTN_AUTO_PAN_START, OSD_BTN_AUTO_PAN_STOP);
            } else {
                emit SigButtonAction(item, sub);
            }
            break;
        case JOYSTICK_OPT_OBJ_TRACKING:
            // Follows the same pattern as auto pan: handled here when visible, passed on
            // otherwise.
            if (player->IsOsdBtnVisible(OSD_BTN_OBJ_TRACKING)) {
                clickStartStop(OSD_BTN_OBJ_TRACKING_START, OSD_BTN_OBJ_TRACKING_STOP);
            } else {
                emit SigButtonAction(item, sub);
            }
            break;
        default:
            // Actions that do not concern a single player leave the controller as a signal, with
            // item and sub unchanged.
            emit SigButtonAction(item, sub);
            break;
    }
}

// ---- the long press ----

void JoystickController::UpdateOpenSettingTimer(const QString &productName, bool pressed)
{
    // Repeated reports of a held button do not restart the running timer, so the hold is measured
    // from the first press. A press from a second joystick during that time does not replace the
    // held product either.
    if (pressed && !m_openSettingTimer.isActive()) {
        m_openSettingTimer.start();
        m_heldProduct = productName;
    } else if (!pressed && m_openSettingTimer.isActive()) {
        // A release before the timeout cancels the long press, and SlotToggleSettingWidget is not
        // called.
        m_openSettingTimer.stop();
        m_heldProduct.clear();
    }
}

void JoystickController::SlotToggleSettingWidget()
{
    // The same long press closes an open settings window, whichever model it was opened for.
    if (JoystickSettingWidget::IsSettingWidgetOpen()) {
        JoystickSettingWidget::CloseSettingWidget();
    } else if (!m_heldProduct.isEmpty()) {
        // Emitted before the window is opened, so directly connected receivers have finished by
        // the time it appears.
        emit SigToggleFullScreen(false);
        JoystickSettingWidget::ShowSettingWidget(m_heldProduct);
    }
    // The press has been used up; the next one stores its own product when it starts the timer.
    m_heldProduct.clear();
}
