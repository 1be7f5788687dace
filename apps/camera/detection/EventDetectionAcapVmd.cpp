/*
 * Turns a camera's application list into a small settings form and sends the edited form back as
 * two save requests joined in one compound. SetupForm fills three maps keyed by application index
 * (record, installed state, area texts), and the controls, the footnote, the web page address and
 * both save bodies are then derived from those maps plus the current selections. The form stays
 * hidden until SetupForm has filled the source combo. Saving and synchronising share
 * m_pendingRequest and m_saveGeneration, so starting one displaces the other and a late end of an
 * old save is ignored. The player is borrowed: it is placed in this page's right column when the
 * page is shown and told the current source and version.
 */
#include "apps/camera/detection/EventDetectionAcapVmd.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

#include "apps/camera/capability/CamDeviceCap.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/detection/DetectValueParser.h"
#include "apps/camera/detection/EventDetectionAcap.h"
#include "apps/camera/detection/EventDetectionPlayerWidget.h"
#include "apps/camera/detection/EventDetectionTab.h"
#include "apps/camera/detection/FixedRatioResizer.h"
#include "apps/camera/detection/EventDetectionSave.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "player/camera/CameraUtils.h"
#include "skin/Skin.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvCompoundWebApi.h"
#include "webapi/BorvWebApi.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/input/BorvComboBox.h"
#include "widget/label/BorvFootnoteLabel.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/input/BorvMultiSelectField.h"
#include "widget/scroll/BorvScrollArea.h"
#include "widget/button/BorvWordWrapCheckBox.h"

namespace EventDetectionAcapVmdFile {

const QString kEventApi = QStringLiteral("BORV.Vantory.Camera.Event");
// The two link values are markers that HandleLink compares, not addresses that get opened. The
// real web address is built at the moment of the click.
const QString kWebLink = QStringLiteral("#axis_web");
const QString kSyncLink = QStringLiteral("#sync");
constexpr int kRightMargin = 18;
// Error code in a failed save reply for which SlotSaveDone shows the disconnected text instead of
// the general error message.
constexpr int kDisconnected = 400;
constexpr int kMaxRecords = 512;

int VmdSkinInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::CAMERA, key);
}

// Any index other than kVmd4 gets the VMD3 name, so a further application needs its own branch
// here.
QString VersionName(int idx)
{
    return StrTable::LoadStr(idx == EventDetectionAcapVmd::kVmd4 ? StrTable::event_detection_acap_vmd4
                                                                 : StrTable::event_detection_acap_vmd3);
}

}  // namespace EventDetectionAcapVmdFile

// The connections come after InitUi because they need the controls it creates. Both combos run the
// dirty check first and the visibility update second, in order of connection. The last call puts
// the still empty form into its hidden state.
EventDetectionAcapVmd::EventDetectionAcapVmd(QWidget *parent, EventDetectionTab *tab, EventDetectionPlayerWidget *player)
    : QWidget(parent), m_tab(tab), m_player(player)
{
    InitUi();
    connect(m_sourceCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &EventDetectionAcapVmd::SlotCheckDirty);
    connect(m_sourceCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &EventDetectionAcapVmd::SlotUpdateComponent);
    connect(m_versionCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &EventDetectionAcapVmd::SlotCheckDirty);
    connect(m_versionCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &EventDetectionAcapVmd::SlotUpdateComponent);
    connect(m_triggerCheck, &BorvWordWrapCheckBox::SigToggled, this, &EventDetectionAcapVmd::SlotCheckDirty);
    connect(m_footnote, &QLabel::linkActivated, this, &EventDetectionAcapVmd::HandleLink);
    SlotUpdateComponent();
}

EventDetectionAcapVmd::~EventDetectionAcapVmd()
{
    // The callbacks of a running request were built with this object, so the request is aborted
    // before the object goes away. An id of 0 means that nothing is running.
    if (m_pendingRequest > 0)
        AbortReq(m_pendingRequest);
}

void EventDetectionAcapVmd::InitUi()
{
    using namespace EventDetectionAcapVmdFile;
    // The controls take five eighths of the column (the skin's own width cuts "Detection source:"); the
    // column scrolls when the page is lower than its controls.
    const int areaWidth = VmdSkinInt(SKIN_CAMERA::EVENT_DETECTION_LEFT_AREA_W);
    // The larger of the two widths wins. With an area width of 320 the product is 320 * 5 / 8 =
    // 200, so a skin width of 180 gives 200, while a skin width of 240 stays 240.
    const QSize comp(qMax(VmdSkinInt(SKIN_CAMERA::EVENT_DETECTION_LEFT_COMP_W), areaWidth * 5 / 8),
                     VmdSkinInt(SKIN_CAMERA::EVENT_DETECTION_LEFT_COMP_H));
    auto *area = new BorvScrollArea(this);
    // The labels and the check box are areaWidth wide, so the extra 18 leaves room beside them
    // inside the scroll area.
    area->setFixedWidth(areaWidth + 18);
    area->setWidgetResizable(true);
    area->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_scroll = area;
    m_left = new QWidget(area);
    auto *left = new QVBoxLayout(m_left);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    // Both helpers return their widget so that sizing and adding to the layout fit in one
    // expression. They capture comp by reference and so must not outlive this method.
    auto fixed = [&comp](QWidget *widget) {
        widget->setFixedSize(comp);
        return widget;
    };
    auto wide = [&comp, areaWidth](QWidget *widget) {
        widget->setFixedSize(areaWidth, comp.height());
        return widget;
    };
    m_sourceLabel = new QLabel(LoadStrColon(StrTable::event_detection_detection_source), m_left);
    m_sourceCombo = new BorvComboBox(m_left);
    m_versionLabel = new QLabel(LoadStrColon(StrTable::vtry_common_version), m_left);
    m_versionCombo = new BorvComboBox;
    m_notInstalledIcon = new BorvInfoIcon;
    m_notInstalledIcon->SetType(1);
    m_notInstalledIcon->setToolTip(StrTable::LoadStr(StrTable::event_detection_acap_not_installed));
    // The version combo and the icon share a row widget. SlotUpdateComponent hides that row
    // through the combo's parentWidget(), so the combo must stay a direct child of it.
    auto *versionRow = new QWidget(m_left);
    auto *versionLayout = new QHBoxLayout(versionRow);
    versionLayout->setContentsMargins(0, 0, 0, 0);
    versionLayout->setSpacing(0);
    m_versionCombo->setParent(versionRow);
    m_notInstalledIcon->setParent(versionRow);
    versionLayout->addWidget(fixed(m_versionCombo));
    versionLayout->addWidget(m_notInstalledIcon);
    versionLayout->addStretch(1);
    m_actionLabel = new QLabel(LoadStrColon(StrTable::action_rule_action), m_left);
    m_actionField = new BorvMultiSelectField(m_left);
    m_actionField->AllowNoSelect(true);
    QString trigger = StrTable::LoadStr(StrTable::event_detection_event_trigger_motion);
    // The translated sentence carries {0} where the application's name belongs, so it has to be
    // filled in before the check box is built.
    trigger.replace(QStringLiteral("{0}"), StrTable::LoadStr(StrTable::event_detection_app_vmd));
    m_triggerCheck = new BorvWordWrapCheckBox(trigger, m_left, false);
    m_triggerCheck->setFixedWidth(areaWidth);
    left->addWidget(wide(m_sourceLabel));
    left->addWidget(fixed(m_sourceCombo));
    left->addWidget(wide(m_versionLabel));
    left->addWidget(versionRow, 0, Qt::AlignLeft);
    left->addWidget(wide(m_actionLabel));
    left->addWidget(fixed(m_actionField));
    left->addWidget(m_triggerCheck);
    left->addStretch(1);
    area->setWidget(m_left);

    m_right = new QWidget(this);
    m_rightLayout = new QVBoxLayout(m_right);
    m_rightLayout->setContentsMargins(0, 0, kRightMargin, 0);
    m_rightLayout->setSpacing(0);
    // The stretch keeps the column filled while the player is absent. ObtainPlayer later inserts
    // the player at position 0, in front of it.
    m_rightLayout->addStretch(1);

    m_footnote = new BorvFootnoteLabel(this);
    m_footnote->setTextFormat(Qt::RichText);
    m_footnote->hide();
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(area, 0, 0);
    // The row span of -1 lets the right column reach down to the bottom edge of the grid, whereas
    // the scroll area takes row 0 alone.
    grid->addWidget(m_right, 0, 1, -1, 1);
    grid->addWidget(m_footnote, 1, 0, 1, 2, Qt::AlignLeft | Qt::AlignBottom);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    if (m_player) {
        bool ok = false;
        // A ratio that is missing, not a number, zero or negative falls back to 0.5625, which is 9
        // / 16.
        const float ratio = GetSkinInstance()->GetString(SKIN_MODULE::CAMERA, SKIN_CAMERA::EVT_DET_PLAYER_RATIO).toFloat(&ok);
        new FixedRatioResizer(m_right, m_player, ok && ratio > 0 ? ratio : 0.5625f, QMargins(0, 0, kRightMargin, 0));
    }
}

// Zero is no sign of an empty version combo, since kVmd3 is itself 0. Code that has to tell a
// missing selection apart looks at currentIndex() first, as SlotUpdateComponent does.
int EventDetectionAcapVmd::CurrentSource() const
{
    return m_sourceCombo->GetCurrentData(QVariant(0)).toInt();
}

int EventDetectionAcapVmd::CurrentVersion() const
{
    return m_versionCombo->GetCurrentData(QVariant(0)).toInt();
}

// Rebuilds the whole form from a reply. Without an "applicationList" member it logs and leaves the
// form as it was; a list that is not an array is treated like an empty one. The controls are
// filled with their signals blocked, then the result is committed and shown in one step.
void EventDetectionAcapVmd::SetupForm(const Json::Value &data)
{
    using namespace EventDetectionAcapVmdFile;
    const Json::Value *list = VTRYJson::FindMember(data, "applicationList");
    if (!list) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "No application list");
        return;
    }
    int source = DET_SRC_NONE;
    int version = kVmd3;
    bool triggerMotion = false;
    QList<int> actions;
    m_installed.clear();
    m_records.clear();
    m_actionTexts.clear();
    // Clearing and refilling the combo would emit currentIndexChanged and run the connected slots
    // on half-filled maps. blockSignals returns the earlier state, which is restored afterwards
    // instead of plain false, so a caller's own block survives.
    const bool blocked = m_versionCombo->blockSignals(true);
    m_versionCombo->clear();
    int seen = 0;
    if (list->isArray()) {
        for (const Json::Value &record : *list) {
            // The count is taken before the filter below, so skipped records use up the limit too
            // and reading ends after the first 512 elements.
            if (++seen > kMaxRecords)
                break;
            if (!record.isObject() || !IsApplicationVMD(record))
                continue;
            const int idx = JsonIn(record, "idx", -1);
            // One entry per application: a second record of an index replaces the first.
            const bool installed = JsonIn(record, "installed", "") == std::string("yes");
            const bool listed = m_installed.contains(idx);
            m_installed[idx] = installed;
            m_records[idx] = record;
            QString name = VersionName(idx);
            if (!installed)
                name = QStringLiteral("%1 (%2)").arg(name, StrTable::LoadStr(StrTable::event_detection_acap_not_installed));
            // A listed index already has its row, so findData succeeds and just the text changes.
            // The combo therefore keeps one row per index, in order of first appearance.
            if (listed)
                m_versionCombo->setItemText(m_versionCombo->findData(idx), name);
            else
                m_versionCombo->addItem(name, idx);
            if (idx == kVmd3) {
                // The names are split at commas without trimming, so they must match exactly.
                // "include_area,detected_area" gives the entries 0 and 1, and unknown names are
                // ignored. "live_view_edit" is read when "liveViewEdit" is absent, not when it is
                // merely empty.
                QString kinds = QString::fromStdString(JsonIn(record, "liveViewEdit", ""));
                if (!record.isMember("liveViewEdit"))
                    kinds = QString::fromStdString(JsonIn(record, "live_view_edit", ""));
                for (const QString &kind : kinds.split(QLatin1Char(','))) {
                    if (kind == QLatin1String("include_area"))
                        m_actionTexts[0] = StrTable::LoadStr(StrTable::event_detection_acap_show_included_area);
                    else if (kind == QLatin1String("detected_area"))
                        m_actionTexts[1] = StrTable::LoadStr(StrTable::event_detection_acap_show_detected_area);
                }
                // Bit 0 stands for the included area and bit 1 for the detected area. A flag of 3
                // gives the modes 1 and 2, a flag of 2 gives mode 2 alone, and higher bits are
                // dropped.
                const int flag = JsonIn(record, "showAreaFlag", 0);
                actions.clear();
                for (int key : {0, 1}) {
                    if (flag & (1 << key))
                        actions << (1 << key);
                }
            }
            // If several records are marked as event, the last one in the list decides the
            // selected version.
            if (JsonIn(record, "asEvent", false)) {
                source = DET_SRC_CAMERA;
                version = idx;
                if (JsonIn(record, "triggerMotion", false))
                    triggerMotion = true;
            }
        }
    }
    // No application used as event and VMD3 not listed: the first listed version, so that the
    // controls and the footnote follow what the list shows.
    if (source == DET_SRC_NONE && !m_installed.contains(kVmd3) && m_versionCombo->count() > 0)
        version = m_versionCombo->itemData(0).toInt();
    // If no application was listed, findData returns -1 and the combo is left without a selection.
    m_versionCombo->setCurrentIndex(m_versionCombo->findData(version));
    m_versionCombo->blockSignals(blocked);

    // The source choices are added here and not in InitUi, because SlotUpdateComponent takes an
    // empty source combo to mean that nothing has been loaded yet.
    const bool sourceBlocked = m_sourceCombo->blockSignals(true);
    m_sourceCombo->clear();
    m_sourceCombo->addItem(StrTable::LoadStr(StrTable::camera_cam_param_disable), int(DET_SRC_NONE));
    m_sourceCombo->addItem(StrTable::LoadStr(StrTable::camera_by_camera), int(DET_SRC_CAMERA));
    m_sourceCombo->setCurrentIndex(m_sourceCombo->findData(source));
    m_sourceCombo->blockSignals(sourceBlocked);

    m_actionField->ClearModes();
    m_actionField->MenuAddModeNone(StrTable::vtry_common_common_none);
    m_actionField->MenuAddSeparator();
    // The mode values are the bits of showAreaFlag (key 0 becomes 1, key 1 becomes 2), so
    // LiveViewParams can simply combine the selected modes.
    for (auto it = m_actionTexts.constBegin(); it != m_actionTexts.constEnd(); ++it)
        m_actionField->MenuAddMode(1 << it.key(), it.value());
    m_actionField->Setup();
    // Keeps the stored modes that the menu really offers. With a flag of 3 and "include_area" as
    // the single editable area, the actions 1 and 2 shrink to 1.
    QList<int> offered;
    for (int value : actions) {
        if (m_actionTexts.contains(value == 1 ? 0 : 1))
            offered << value;
    }
    m_actionField->SetMode(offered);
    const bool triggerBlocked = m_triggerCheck->blockSignals(true);
    m_triggerCheck->SetChecked(triggerMotion);
    m_triggerCheck->blockSignals(triggerBlocked);
    // Makes the loaded values the baseline for IsDirty and Revert, so it has to come after the
    // last control is set.
    CommitChange();
    SlotUpdateComponent();
}

// Derives the visibility of each control from the source, the version and the installed state. It
// reads nothing but current state, so it can be called again at any time, and it must be called
// after changes made with signals blocked.
void EventDetectionAcapVmd::SlotUpdateComponent()
{
    const bool hasItems = m_sourceCombo->count() > 0;
    const bool camera = hasItems && m_sourceCombo->currentIndex() >= 0 && CurrentSource() == DET_SRC_CAMERA;
    const int version = CurrentVersion();
    m_sourceLabel->setVisible(hasItems);
    m_sourceCombo->setVisible(hasItems);
    m_versionLabel->setVisible(camera);
    m_versionCombo->parentWidget()->setVisible(camera);
    m_versionCombo->setVisible(camera);
    // An index that was never listed counts as not installed.
    m_notInstalledIcon->setVisible(camera && !m_installed.value(version, false));
    m_actionLabel->setVisible(camera && version == kVmd3);
    m_actionField->setVisible(camera && version == kVmd3);
    // The area choice is shown for VMD3 even when it is not installed, but then it cannot be
    // edited.
    m_actionField->setEnabled(m_installed.value(kVmd3, false));
    m_triggerCheck->setVisible(camera);
    UpdateFootnote();
    // Must follow UpdateFootnote, since an empty text hides the label.
    m_footnote->setVisible(camera && !m_footnote->text().isEmpty());
}

// Builds the hint for the chosen version: an install notice when it is not installed, otherwise
// the tab's prefix followed by the text of VMD3 or VMD4. An installed application with another
// index gets an empty text.
void EventDetectionAcapVmd::UpdateFootnote()
{
    using namespace EventDetectionAcapVmdFile;
    const QString color = GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_STYLE_ANCHOR_COLOR).name();
    const int version = CurrentVersion();
    // The plain text is wrapped in {0} and {1} because FillHyperText needs these marks to know
    // where the link begins and ends. The finished link is then inserted into the longer texts
    // below.
    const QString webLink = FillHyperText(QStringLiteral("{0}") + StrTable::LoadStr(StrTable::event_detection_acap_axis_web_ui) +
                                              QStringLiteral("{1}"),
                                          kWebLink, color, QStringLiteral("{0}"), QStringLiteral("{1}"), 1);
    QString text;
    if (!m_installed.value(version, false)) {
        text = StrTable::LoadStr(StrTable::event_detection_acap_install_first);
        // The install link carries the same marker as the web link. WebPagePart tells the two
        // targets apart by the installed state when the link is clicked.
        text.replace(QStringLiteral("{0}"),
                     FillHyperText(QStringLiteral("{0}") + StrTable::LoadStr(StrTable::event_detection_acap_install) +
                                       QStringLiteral("{1}"),
                                   kWebLink, color, QStringLiteral("{0}"), QStringLiteral("{1}"), 1));
    } else {
        const QString prefix = m_tab ? m_tab->HintFootnote(QStringLiteral("DET_APP_VMD")) : QString();
        if (version == kVmd3) {
            // This text holds two links: {0} and {1} enclose the sync link, and {2} is the place
            // of the web link, which is inserted once the first is done.
            QString body = FillHyperText(StrTable::LoadStr(StrTable::event_detection_acap_sync_footnote), kSyncLink, color,
                                         QStringLiteral("{0}"), QStringLiteral("{1}"), 0);
            body.replace(QStringLiteral("{2}"), webLink);
            text = prefix + body;
        } else if (version == kVmd4) {
            QString body = StrTable::LoadStr(StrTable::event_detection_acap_vmd4_footnote);
            body.replace(QStringLiteral("{0}"), webLink);
            text = prefix + body;
        }
    }
    m_footnote->SetFootnote(text);
}

// Clears both results first, so at most one of them is set on return. For an application that is
// not installed, "7.10.1" has the major number 7 and gives the fragment, while "6.50" gives the
// path. A missing or unreadable version fails the conversion and gives the path as well.
void EventDetectionAcapVmd::WebPagePart(const Json::Value &record, bool installed, QString &path, QString &fragment)
{
    path.clear();
    fragment.clear();
    if (installed) {
        path = QString::fromStdString(JsonIn(record, "configurationPage", ""));
        return;
    }
    bool ok = false;
    const int major =
        QString::fromStdString(JsonIn(record, "firmwareVersion", "")).section(QLatin1Char('.'), 0, 0).toInt(&ok);
    if (ok && major > 6)
        fragment = QStringLiteral("settings/apps");
    else
        path = QStringLiteral("admin/devtools.shtml");
}

QUrl EventDetectionAcapVmd::WebPageUrl() const
{
    const int version = CurrentVersion();
    QString path;
    QString fragment;
    // A version without a record is read as an empty object that is not installed, which leads to
    // the page for unreadable firmware versions.
    WebPagePart(m_records.value(version, Json::Value(Json::objectValue)), m_installed.value(version, false), path,
                fragment);
    return EventDetectionAcap::CameraPageUrl(this, m_mediaInfo, path, fragment);
}

void EventDetectionAcapVmd::HandleLink(const QString &link)
{
    using namespace EventDetectionAcapVmdFile;
    if (link == kSyncLink) {
        SyncAcapArea();
    } else if (link == kWebLink) {
        const QUrl url = WebPageUrl();
        if (url.isEmpty())
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "No address of the camera's web page");
        else
            QDesktopServices::openUrl(url);
    }
}

// Sends the request to the camera's own server with the camera id used there, unlike the saves,
// which use the id from CamIdOnHost.
void EventDetectionAcapVmd::SyncAcapArea()
{
    emit SigSetStatusWidget(0, StrTable::LoadStr(StrTable::event_detection_acap_syncing), 1, 0);
    if (m_pendingRequest > 0)
        AbortReq(m_pendingRequest);
    // Moves past the generation of any earlier save, so that its late finish does not clear the id
    // of this request or report a result.
    ++m_saveGeneration;
    Json::Value params(Json::objectValue);
    params["camId"] = m_mediaInfo.cameraId;
    m_pendingRequest = SendWebApi(
        EventDetectionAcapVmdFile::kEventApi, QStringLiteral("AppSyncData"), 1, m_mediaInfo.serverId, params,
        QSharedPointer<Destructible>(),
        QSharedPointer<BorvWebApiCallback>(
            new BorvWebApiCallbackAdapter<EventDetectionAcapVmd>(this, &EventDetectionAcapVmd::SyncAcapAreaDone)),
        nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void EventDetectionAcapVmd::SyncAcapAreaDone(bool success, const Json::Value &data, const Json::Value &,
                                             QSharedPointer<Destructible>)
{
    // Cleared on success and on failure alike, or a later save would try to abort a request that
    // has ended. The first status signal ends the syncing notice, and the second follows on
    // failure alone.
    m_pendingRequest = 0;
    emit SigSetStatusWidget(3, QString(), 2, 0);
    if (!success)
        emit SigSetStatusWidget(2, GetErrorMsg(data), 2, 5000);
}

// Uses the id from the source list when it is positive. Otherwise a camera of server 0 keeps its
// own id and a camera of another server yields 0. So a lookup of 12 gives 12, and a failed lookup
// of camera 5 gives 5 on server 0 and 0 on server 3. A missing source list counts as a failed
// lookup.
int EventDetectionAcapVmd::CamIdOnHost() const
{
    BorvSrcList *sources = GlobalStore::GetSrcList();
    const int onHost = sources ? sources->GetCamIdOnHost(m_mediaInfo.serverId, m_mediaInfo.cameraId) : 0;
    return onHost > 0 ? onHost : (m_mediaInfo.serverId == 0 ? m_mediaInfo.cameraId : 0);
}

// Lists each known application and not just the chosen one, so that the others are explicitly
// switched off. With the indexes 0 and 4, camera as source, version 4 and the box ticked, index 0
// is sent with false and false and index 4 with true and true. With the source disabled, both
// values are false throughout.
Json::Value EventDetectionAcapVmd::AppParams() const
{
    const int source = CurrentSource();
    const int version = CurrentVersion();
    Json::Value apps(Json::arrayValue);
    for (auto it = m_installed.constBegin(); it != m_installed.constEnd(); ++it) {
        Json::Value app(Json::objectValue);
        const bool asEvent = source == DET_SRC_CAMERA && it.key() == version;
        app["idx"] = it.key();
        app["asEvent"] = asEvent;
        app["triggerMotion"] = asEvent && m_triggerCheck->IsChecked();
        apps.append(app);
    }
    Json::Value params(Json::objectValue);
    params["camId"] = CamIdOnHost();
    params["AppData"] = apps;
    return params;
}

Json::Value EventDetectionAcapVmd::LiveViewParams() const
{
    int flag = 0;
    for (int value : m_actionField->GetSelectedModes()) {
        // Modes of zero or less are no area bits and are skipped; a negative one would set high
        // bits in the flag. The modes 1 and 2 together give 3.
        if (value > 0)
            flag |= value;
    }
    Json::Value apps(Json::arrayValue);
    for (auto it = m_installed.constBegin(); it != m_installed.constEnd(); ++it) {
        Json::Value app(Json::objectValue);
        app["idx"] = it.key();
        // The area flag belongs to VMD3, so the other applications are sent 0.
        app["showAreaFlag"] = it.key() == kVmd3 ? flag : 0;
        apps.append(app);
    }
    Json::Value params(Json::objectValue);
    params["camId"] = CamIdOnHost();
    params["AppData"] = apps;
    return params;
}

// Replaces any running request with one compound of two saves. The two callbacks note failures,
// and SlotSaveDone judges the outcome when the compound has finished. If Begin refuses, nothing is
// aborted or sent.
void EventDetectionAcapVmd::Save()
{
    using namespace EventDetectionAcapVmdFile;
    if (!EventDetectionSave::Begin(this, true, m_player))
        return;
    if (m_pendingRequest > 0)
        AbortReq(m_pendingRequest);
    const int generation = ++m_saveGeneration;
    // The callbacks can only turn this to false, so it must be set to true before each save, or
    // one failure would mark the following saves as failed too.
    m_saveSuccess = true;
    m_failedReply = Json::Value();
    auto *compound = new BorvCompoundWebApi;
    compound->AddApi(kEventApi, QStringLiteral("AppParamSave"), 1, AppParams(), QSharedPointer<Destructible>(),
                     QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<EventDetectionAcapVmd>(
                         this, &EventDetectionAcapVmd::AppParamSaveBack)));
    compound->AddApi(kEventApi, QStringLiteral("AppLiveViewParamSave"), 1, LiveViewParams(),
                     QSharedPointer<Destructible>(),
                     QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<EventDetectionAcapVmd>(
                         this, &EventDetectionAcapVmd::LiveViewSaveBack)));
    // Only the last save's end counts: an aborted one finishes too.
    connect(compound, &BorvCompoundWebApi::SigCompoundFinished, this, [this, generation] {
        // The lambda holds the number this save started with. If save 3 is displaced by a sync,
        // the counter moves to 4, and the late finish of save 3 no longer matches.
        if (generation == m_saveGeneration)
            SlotSaveDone();
    });
    // The id covers both saves, so one AbortReq call is enough to stop them together.
    m_pendingRequest = compound->Process(false, false, 0);
}

// Records a failure and leaves success unmarked, so that a good reply cannot hide the other
// request's failure.
void EventDetectionAcapVmd::AppParamSaveBack(bool success, const Json::Value &data, const Json::Value &,
                                             QSharedPointer<Destructible>)
{
    if (!success) {
        m_saveSuccess = false;
        m_failedReply = data;
    }
}

void EventDetectionAcapVmd::LiveViewSaveBack(bool success, const Json::Value &data, const Json::Value &,
                                             QSharedPointer<Destructible>)
{
    if (!success) {
        m_saveSuccess = false;
        // If both requests fail, the reply that arrives last is the one reported.
        m_failedReply = data;
    }
}

// Runs once both replies of the current save have been noted. Success makes the edited values the
// new baseline; after a failure the form stays dirty, so the edits are kept and can be saved
// again.
void EventDetectionAcapVmd::SlotSaveDone()
{
    m_pendingRequest = 0;
    if (m_saveSuccess) {
        if (AppSignaler *signaler = AppSignaler::GetInstance())
            signaler->NotifyEventDetectionChanged(m_mediaInfo.cameraId, m_mediaInfo.serverId);
        emit SigSetStatusWidget(1, StrTable::LoadStr(StrTable::vtry_common_setting_applied), 2, 5000);
        CommitChange();
    } else {
        const Json::Value &error = VTRYJson::MemberOrNull(m_failedReply, "error");
        // A reply without an "error" code is read as code 0 and gets the general message.
        const QString text = JsonIn(error, "code", 0) == EventDetectionAcapVmdFile::kDisconnected
                                 ? StrTable::LoadStr(StrTable::camera_save_when_disconnect)
                                 : GetErrorMsg(m_failedReply);
        emit SigSetStatusWidget(2, text, 2, 5000);
    }
    // The player is updated and its level bar started after a failed save as well as after a good
    // one.
    TellPlayer();
    if (m_player)
        m_player->StartLevelBar();
}

void EventDetectionAcapVmd::SlotCheckDirty()
{
    // Changes made while the page is hidden must not touch the status line, which may be showing
    // something else.
    if (!isVisible())
        return;
    if (IsDirty())
        emit SigSetStatusWidget(2, StrTable::LoadStr(StrTable::vtry_common_save_to_obain_new_status), 0, 0);
    else
        emit SigSetStatusWidget(3, QString(), 0, 0);
}

bool EventDetectionAcapVmd::IsTriggerMotionChecked() const
{
    // The box keeps its tick while it is hidden, so the source has to be checked too; with the
    // source disabled the result is false even if the box is ticked.
    return m_sourceCombo->currentIndex() >= 0 && CurrentSource() == DET_SRC_CAMERA && m_triggerCheck->IsChecked();
}

void EventDetectionAcapVmd::Reset()
{
    m_sourceCombo->Reset();
    m_versionCombo->Reset();
    m_actionField->Reset();
    m_triggerCheck->Reset();
}

bool EventDetectionAcapVmd::IsDirty()
{
    return m_sourceCombo->IsDirty() || m_versionCombo->IsDirty() || m_actionField->IsDirty() ||
           m_triggerCheck->IsDirty();
}

void EventDetectionAcapVmd::Revert()
{
    m_sourceCombo->Revert();
    m_versionCombo->Revert();
    m_actionField->Revert();
    m_triggerCheck->Revert();
    // Visibility and footnote depend on the values just restored, so they are brought up to date
    // here.
    SlotUpdateComponent();
}

// Takes the present values of the four controls as the state that IsDirty compares with and Revert
// returns to. A control added to this form has to join all four of these methods.
void EventDetectionAcapVmd::CommitChange()
{
    m_sourceCombo->CommitChange();
    m_versionCombo->CommitChange();
    m_actionField->CommitChange();
    m_triggerCheck->CommitChange();
}

void EventDetectionAcapVmd::TellPlayer()
{
    if (!m_player)
        return;
    m_player->SetDetectParam(DET_MODE_APP, CurrentSource());
    m_player->SetAcapAppIdx(CurrentVersion());
}

void EventDetectionAcapVmd::ObtainPlayer()
{
    if (!m_player)
        return;
    // The player may have been moved to another parent since the last visit. It is inserted only
    // when it is not already in this layout, so repeated shows do not insert it again; inserting
    // also makes it a child of m_right.
    if (m_player->parentWidget() != m_right || m_rightLayout->indexOf(m_player) < 0)
        m_rightLayout->insertWidget(0, m_player, 1, Qt::AlignLeft | Qt::AlignTop);
    TellPlayer();
}

void EventDetectionAcapVmd::SetComponentVisible(bool visible)
{
    m_scroll->setVisible(visible);
    m_right->setVisible(visible);
}

void EventDetectionAcapVmd::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Takes the player back on each show and passes it the current selection, which may have
    // changed while the page was hidden.
    ObtainPlayer();
    SlotUpdateComponent();
}

QString EventDetectionAcapVmd::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_CAMERA, QStringLiteral("event_detection_acap_vmd"));
}
