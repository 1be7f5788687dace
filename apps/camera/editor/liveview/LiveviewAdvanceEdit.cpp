/*
 * Builds three groups of fields, checks the multicast values and turns the fields into keyed state
 * for the dirty checks. Nothing exists until InitUi has run, so the methods either build the page
 * first or return early on m_uiInited. A change of the live source switches the multicast box on
 * or off, and that box decides whether the address and ports are checked at all. The checks leave
 * their result as a status on the fields, which IsLegal reads back and IsLocked turns round. Both
 * dirty questions first take a fresh snapshot through SaveCurrentState and then compare it key by
 * key with the original one.
 */
#include "apps/camera/editor/liveview/LiveviewAdvanceEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

#include "apps/camera/editor/CamEditFieldStyle.h"
#include "core/JournalSender.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/window/BorvMsgWidget.h"

namespace LiveviewAdvanceEditFile {

// Position of the camera entry in the list LoadStreamSource fills; the two must change together.
constexpr int kSourceFromCamera = 1;
constexpr int kFirstPortMin = 10000;
// A pair spans the first port to the first + 5, so the last first port is 65530.
constexpr int kFirstPortMax = 65530;
// Distance from the first port to the last, not the number of ports: 10000 gives 10005, which
// makes six ports.
constexpr int kPortSpan = 5;

int EditorWidth()
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::DEVICEEDIT_GRID_EDIT_WIDTH);
}

// The tag makes Qt take the tool tip as rich text, which the line breaks in the mobile source's
// tip also depend on.
QString Link(const QString &text)
{
    return QStringLiteral("<a>%1</a>").arg(text);
}

QString Colon(StrTable::StringID id)
{
    return QStringLiteral("%1:").arg(StrTable::LoadStr(id));
}

}  // namespace LiveviewAdvanceEditFile

using namespace LiveviewAdvanceEditFile;

// Makes no fields, so a page that is never opened stays cheap; the content widget follows the
// viewport's width once InitUi sets it.
LiveviewAdvanceEdit::LiveviewAdvanceEdit(QWidget *parent) : BorvScrollArea(parent, true)
{
    setWidgetResizable(true);
}

// Later calls return at once, so any method that needs the widgets may call this first.
void LiveviewAdvanceEdit::InitUi()
{
    if (m_uiInited)
        return;
    // Sent before any widget is made, so a directly connected receiver finishes its work before
    // this page starts to build.
    emit SigEnsureVideoEditInited();
    m_content = new QWidget(viewport());
    m_layout = new QVBoxLayout(m_content);
    CamEditFieldStyle::InitPageLayout(m_layout);
    // The three groups must exist before they are added to the layout below.
    InitVideoSourceSetting();
    InitMulticastSetting();
    InitBufferSetting();
    m_layout->addWidget(m_sourceSet);
    m_layout->addWidget(m_multicastSet);
    m_layout->addWidget(m_bufferSet);
    m_layout->addStretch(1);
    setWidget(m_content);
    // Set only when every widget exists: the validation slots return while it is false, so signals
    // raised during the build can't reach fields that are still null. It must also be set before
    // SigUiInited, since GetEditor would otherwise give null to the receivers.
    m_uiInited = true;
    emit SigUiInited();
}

// Besides the shared set-up, ties the group's size to the content widget: when a group changes
// size, SlotFieldSetSizeChanged fits the content to it.
void LiveviewAdvanceEdit::InitFieldSet(BorvFieldSet *set, QWidget *content)
{
    CamEditFieldStyle::InitFieldSet(set, content);
    if (set)
        connect(set, &BorvPanel::SigSizeChanged, this, &LiveviewAdvanceEdit::SlotFieldSetSizeChanged);
}

void LiveviewAdvanceEdit::InitVideoSourceSetting()
{
    m_sourceSet = new BorvFieldSet(m_content);
    QGridLayout *grid = CamEditFieldStyle::NewFieldGrid(m_sourceSet);
    QWidget *body = grid->parentWidget();
    m_liveSourceLabel = new BorvWrapLabel(Colon(StrTable::camera_stm_type_liveview), body);
    m_liveSourceLabel->setFixedWidth(CamEditFieldStyle::LabelWidth());
    m_liveSource = new BorvComboBox(body);
    m_liveSourceInfo = new BorvInfoIcon(body);
    m_liveSourceInfo->setToolTip(Link(StrTable::LoadStr(StrTable::camera_liveview_source_info)));
    m_mobileSourceLabel = new BorvWrapLabel(Colon(StrTable::camera_stm_type_mobile), body);
    m_mobileSourceLabel->setFixedWidth(CamEditFieldStyle::LabelWidth());
    m_mobileSource = new BorvComboBox(body);
    m_mobileSourceInfo = new BorvInfoIcon(body);
    // Both texts go in through one arg call, so a percent marker inside the first text isn't taken
    // as the place for the second.
    m_mobileSourceInfo->setToolTip(Link(QStringLiteral("%1<br><br>%2")
                                            .arg(StrTable::LoadStr(StrTable::camera_liveview_source_info),
                                                 StrTable::LoadStr(StrTable::camera_liveview_source_mobile_info))));
    grid->addWidget(m_liveSourceLabel, 0, 0, Qt::AlignTop);
    grid->addWidget(m_liveSource, 0, 1, Qt::AlignTop);
    grid->addWidget(m_liveSourceInfo, 0, 2, Qt::AlignTop | Qt::AlignLeft);
    grid->addWidget(m_mobileSourceLabel, 1, 0, Qt::AlignTop);
    grid->addWidget(m_mobileSource, 1, 1, Qt::AlignTop);
    grid->addWidget(m_mobileSourceInfo, 1, 2, Qt::AlignTop | Qt::AlignLeft);
    InitFieldSet(m_sourceSet, body);
    m_sourceSet->SetTitle(StrTable::LoadStr(StrTable::camera_video_source));
    // Filled before the signals are connected. SlotUpdateMulticast uses m_multicast, which
    // InitMulticastSetting creates later, so an index change signalled from here would reach a
    // null pointer.
    LoadStreamSource(m_liveSource);
    LoadStreamSource(m_mobileSource);
    // The warning answers the user's choice (activated), not the page being filled.
    for (BorvComboBox *box : {m_liveSource, m_mobileSource})
        connect(box, QOverload<int>::of(&QComboBox::activated), this, &LiveviewAdvanceEdit::SlotVideoSourceChanged);
    // Unlike the warning, this follows each index change, including those made by code, so the
    // multicast box stays in step when the page is filled.
    connect(m_liveSource, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &LiveviewAdvanceEdit::SlotUpdateMulticast);
}

// The order of the items carries meaning: SlotUpdateMulticast tests for index 0, kSourceFromCamera
// is index 1, and the saved state holds the index itself. The items get no data here, so
// SlotVideoSourceChanged stays quiet until someone sets it.
void LiveviewAdvanceEdit::LoadStreamSource(BorvComboBox *box)
{
    box->clear();
    box->addItem(StrTable::LoadStr(StrTable::camera_liveview_source_wardex));
    box->addItem(StrTable::LoadStr(StrTable::camera_liveview_source_camera));
    box->setCurrentIndex(0);
}

// Lays out one row of first port, tilde and last port; both fields share the free width equally.
// The fields must already be children of the box.
void LiveviewAdvanceEdit::InitPortEdit(QWidget *box, BorvLineEdit *first, BorvLineEdit *last)
{
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    auto *tilde = new QLabel(QStringLiteral("~"), box);
    tilde->setFixedWidth(10);
    row->addWidget(first, 1);
    row->addWidget(tilde);
    row->addWidget(last, 1);
    box->setFixedWidth(EditorWidth());
    for (BorvLineEdit *edit : {first, last}) {
        edit->SetKbdType(KBD_TYPE_DIGITS);
        // Both fields start disabled. Nothing on this page enables them again; that is done from
        // outside through GetEditor.
        edit->setEnabled(false);
    }
    // The check waits until editing ends, so a half-typed port isn't marked.
    connect(first, &QLineEdit::editingFinished, this, &LiveviewAdvanceEdit::SlotValidatePorts);
    // The last port follows each text change, also one made by setText, so filling in the first
    // port is enough to fill both.
    connect(first, &QLineEdit::textChanged, this, &LiveviewAdvanceEdit::SlotSetSecondPortText);
}

void LiveviewAdvanceEdit::InitMulticastSetting()
{
    m_multicastSet = new BorvFieldSet(m_content);
    QGridLayout *grid = CamEditFieldStyle::NewFieldGrid(m_multicastSet);
    QWidget *body = grid->parentWidget();
    // The boxes come first because the port fields below are created as their children.
    m_videoPortBox = new QWidget(body);
    m_audioPortBox = new QWidget(body);
    m_multicast = new BorvCheckBox(StrTable::LoadStr(StrTable::rtsp_enable_liveview_multicast), body);
    m_addressLabel = new BorvElideLabel(Colon(StrTable::rtsp_group_address), body);
    m_addressInfo = new BorvInfoIcon(body);
    m_addressInfo->setToolTip(Link(StrTable::LoadStr(StrTable::rtsp_multicast_group_address_info)));
    m_address = new BorvLineEdit(body, VTYPE_IPV4, false, 0);
    m_address->setFixedWidth(EditorWidth());
    m_address->SetKbdType(KBD_TYPE_IPV4);
    m_videoPortLabel = new BorvElideLabel(Colon(StrTable::rtsp_video_port), body);
    m_videoPort = new BorvLineEdit(m_videoPortBox, VTYPE_PORT);
    // Made without a port check: this field shows a derived text, which can also be "NaN".
    m_videoPortEnd = new BorvLineEdit(m_videoPortBox, VTYPE_NONE);
    m_audioPortLabel = new BorvElideLabel(Colon(StrTable::rtsp_audio_port), body);
    m_audioPort = new BorvLineEdit(m_audioPortBox, VTYPE_PORT);
    m_audioPortEnd = new BorvLineEdit(m_audioPortBox, VTYPE_NONE);
    InitPortEdit(m_videoPortBox, m_videoPort, m_videoPortEnd);
    InitPortEdit(m_audioPortBox, m_audioPort, m_audioPortEnd);
    // The switch spans all three columns; the rows below use them for label, editor and info icon.
    grid->addWidget(m_multicast, 0, 0, 1, 3);
    grid->addWidget(m_addressLabel, 1, 0);
    grid->addWidget(m_address, 1, 1);
    grid->addWidget(m_addressInfo, 1, 2, Qt::AlignLeft);
    grid->addWidget(m_videoPortLabel, 2, 0);
    grid->addWidget(m_videoPortBox, 2, 1);
    grid->addWidget(m_audioPortLabel, 3, 0);
    grid->addWidget(m_audioPortBox, 3, 1);
    InitFieldSet(m_multicastSet, body);
    connect(m_address, &QLineEdit::editingFinished, this, &LiveviewAdvanceEdit::SlotValidateIp);
    m_address->setEnabled(false);
    m_multicastSet->SetTitle(StrTable::LoadStr(StrTable::rtsp_multicast_setting));
}

void LiveviewAdvanceEdit::InitBufferSetting()
{
    m_bufferSet = new BorvFieldSet(m_content);
    QGridLayout *grid = CamEditFieldStyle::NewFieldGrid(m_bufferSet);
    QWidget *body = grid->parentWidget();
    m_buffer = new BorvCheckBox(StrTable::LoadStr(StrTable::camera_enable_vdo_buf), body);
    m_bufferSec = new BorvComboBox(body);
    m_bufferInfo = new BorvInfoIcon(body);
    m_bufferInfo->setToolTip(Link(StrTable::LoadStr(StrTable::camera_vdo_buf_tips)));
    grid->addWidget(m_buffer, 0, 0);
    grid->addWidget(m_bufferSec, 0, 1);
    grid->addWidget(m_bufferInfo, 0, 2, Qt::AlignLeft);
    InitFieldSet(m_bufferSet, body);
    // From here on the seconds can be chosen only while the switch is on.
    connect(m_buffer, &QAbstractButton::toggled, m_bufferSec, &QWidget::setEnabled);
    m_bufferSet->SetTitle(StrTable::LoadStr(StrTable::camera_buf_setting));
    // The item data is the number of seconds and is what SaveState stores; the text of the first
    // item also carries the recommendation and can't serve as a value.
    m_bufferSec->addItem(QStringLiteral("1 (%1)").arg(StrTable::LoadStr(StrTable::common_recommend)), 1);
    m_bufferSec->addItem(QStringLiteral("2"), 2);
    m_bufferSec->addItem(QStringLiteral("3"), 3);
    m_bufferSec->SelectByData(1, 0);
    m_buffer->setChecked(false);
    // Needed besides the connection: unchecking a box that is already unchecked emits no toggled
    // signal, so the seconds would stay enabled.
    m_bufferSec->setEnabled(false);
}

// ---- Validation ------------------------------------------------------------------------------

bool LiveviewAdvanceEdit::IsValidMulticastAddress(const QString &text)
{
    // Empty parts are dropped before the count, so an additional dot between two parts doesn't
    // change the result, while three numbers or five are refused.
    const QStringList parts = text.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (parts.size() != 4)
        return false;
    // Every part a decimal byte; the first in the multicast range 224 to 239.
    for (int i = 0; i < parts.size(); ++i) {
        bool ok = false;
        const int value = parts.at(i).toInt(&ok, 10);
        if (!ok || value < 0 || value > 255)
            return false;
        // Only the first part has the narrower range: 223 or 240 fails there but passes in a later
        // part.
        if (i == 0 && (value < 224 || value > 239))
            return false;
    }
    return true;
}

// Empty or non-numeric text fails without a log entry; a number is logged with the reason for its
// refusal. For example 10002 passes, 10001 is odd, and 65532 is even but above the limit, as its
// pair would end at 65537.
bool LiveviewAdvanceEdit::IsValidMulticastPortText(const QString &text)
{
    bool ok = false;
    const int port = text.toInt(&ok, 10);
    if (!ok)
        return false;
    if (port < kFirstPortMin || port > kFirstPortMax) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "Port out of range '%d'", port);
        return false;
    }
    if (port % 2 != 0) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "Port not even '%d'", port);
        return false;
    }
    return true;
}

// A box that is checked but disabled counts as off. That happens when the live source moves to the
// camera: the check mark stays, yet the address and ports no longer need to be valid.
bool LiveviewAdvanceEdit::MulticastOn() const
{
    return m_multicast->isEnabled() && m_multicast->isChecked();
}

void LiveviewAdvanceEdit::SlotValidateIp()
{
    if (!m_uiInited)
        return;
    if (MulticastOn() && !IsValidMulticastAddress(m_address->text()))
        m_address->SetStatus(false, StrTable::LoadStr(StrTable::vtype_bad_multicast_ip), false);
    else
        m_address->SetStatus(true, QString(), false);
}

// Checks both ports together, because a change in one can make the other right or wrong. With
// multicast off both count as legal.
void LiveviewAdvanceEdit::SlotValidatePorts()
{
    if (!m_uiInited)
        return;
    const QString tip = StrTable::LoadStr(StrTable::camera_bad_multicast_port_tip);
    if (!MulticastOn()) {
        m_videoPort->SetStatus(true, QString(), false);
        m_audioPort->SetStatus(true, QString(), false);
        return;
    }
    // Compared as texts before the single checks, so two empty fields are caught here and both get
    // the mark.
    if (m_videoPort->text() == m_audioPort->text()) {
        m_videoPort->SetStatus(false, tip, false);
        m_audioPort->SetStatus(false, tip, false);
        return;
    }
    // Each port is judged on its own: with 10000 and 10003 only the second is marked.
    for (BorvLineEdit *edit : {m_videoPort, m_audioPort}) {
        const bool legal = IsValidMulticastPortText(edit->text());
        edit->SetStatus(legal, legal ? QString() : tip, false);
    }
}

// Works out from the sender which pair has changed, so it does nothing when called directly
// instead of through one of the two connected signals.
void LiveviewAdvanceEdit::SlotSetSecondPortText(const QString &strText)
{
    BorvLineEdit *last = sender() == m_videoPort ? m_videoPortEnd
                         : sender() == m_audioPort ? m_audioPortEnd
                                                   : nullptr;
    if (!last)
        return;
    bool ok = false;
    const int port = strText.toInt(&ok, 10);
    // Widened before adding, so the largest int, 2147483647, gives 2147483652 and doesn't
    // overflow. The range isn't checked here: 65534 shows 65539, and the mark comes from
    // SlotValidatePorts.
    last->setText(ok ? QString::number(static_cast<qint64>(port) + kPortSpan) : QStringLiteral("NaN"));
}

// Multicast is offered only with the first source entry; an empty list, index -1, disables it too.
// The check mark is kept, so moving the source back restores the former choice. No validation runs
// here.
void LiveviewAdvanceEdit::SlotUpdateMulticast()
{
    m_multicast->setEnabled(m_liveSource->currentIndex() == 0);
}

void LiveviewAdvanceEdit::ShowSourceInfo()
{
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::camera_liveview_source_info), ICON_TYPE_NONE,
                              MSG_BTNS_OK);
}

void LiveviewAdvanceEdit::SlotVideoSourceChanged()
{
    auto *box = qobject_cast<BorvComboBox *>(sender());
    // An item without data gives false, so the message appears only for items whose data was set
    // to true.
    if (box && box->currentData().toBool())
        ShowSourceInfo();
}

void LiveviewAdvanceEdit::SlotFieldSetSizeChanged()
{
    // Null until InitUi has made the content.
    if (m_content)
        m_content->adjustSize();
}

// Runs both checks first, so the answer fits the present texts even if editing hasn't finished,
// and the marks on the fields agree with it.
bool LiveviewAdvanceEdit::IsLegal()
{
    if (!m_uiInited)
        return false;
    SlotValidateIp();
    SlotValidatePorts();
    return m_address->IsLegal() && m_videoPort->IsLegal() && m_audioPort->IsLegal();
}

bool LiveviewAdvanceEdit::IsLocked()
{
    // The page has to be built first: IsLegal is false for an unbuilt page, so a page nobody
    // opened would lock the editor.
    InitUi();
    return !IsLegal();
}

void LiveviewAdvanceEdit::UpdateValidate()
{
    if (!m_uiInited)
        return;
    SlotValidateIp();
    SlotValidatePorts();
}

bool LiveviewAdvanceEdit::IsVisible() const
{
    if (!m_uiInited)
        return false;
    // Asks isHidden and not Qt's isVisible, which is false for everything on a tab that isn't on
    // display. isHidden tells only whether the group itself was hidden.
    const bool src = m_sourceSet->isHidden();
    const bool multi = m_multicastSet->isHidden();
    const bool buff = m_bufferSet->isHidden();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "isHidden Src:%d Multi:%d Buff:%d", src ? 1 : 0, multi ? 1 : 0,
             buff ? 1 : 0);
    return !(src && multi && buff);
}

bool LiveviewAdvanceEdit::IsTurnOffLvFromCam()
{
    if (!m_uiInited)
        return false;
    // Asked before the dirty checks of a save: the fields as they are now, not at the last check.
    SaveCurrentState();
    // CompareState is true when the value differs from the original. An original index of 1 and a
    // present 0 gives true; 0 and 0 gives false, since nothing moved. Either source is enough.
    return (CompareState<int>(QStringLiteral("camMobileLiveMode")) && m_mobileSource->currentIndex() == 0) ||
           (CompareState<int>(QStringLiteral("camLiveMode")) && m_liveSource->currentIndex() == 0);
}

// ---- Editor indices --------------------------------------------------------------------------

QWidget *LiveviewAdvanceEdit::GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant>)
{
    if (!m_uiInited)
        return nullptr;
    switch (index) {
        case EDITOR_IDX_VIDEO_SOURCE_GROUP:
            return m_sourceSet;
        case EDITOR_IDX_LIVE_SOURCE:
            return m_liveSource;
        case EDITOR_IDX_MOBILE_SOURCE:
            return m_mobileSource;
        case EDITOR_IDX_MULTICAST_GROUP:
            return m_multicastSet;
        case EDITOR_IDX_MULTICAST_ENABLE:
            return m_multicast;
        case EDITOR_IDX_MULTICAST_ADDRESS:
            return m_address;
        case EDITOR_IDX_MULTICAST_VIDEO_PORT:
            return m_videoPort;
        case EDITOR_IDX_MULTICAST_VIDEO_PORT2:
            return m_videoPortEnd;
        case EDITOR_IDX_MULTICAST_AUDIO_PORT:
            return m_audioPort;
        case EDITOR_IDX_MULTICAST_AUDIO_PORT2:
            return m_audioPortEnd;
        case EDITOR_IDX_BUFFER_GROUP:
            return m_bufferSet;
        case EDITOR_IDX_BUFFER_ENABLE:
            return m_buffer;
        case EDITOR_IDX_BUFFER_TIME:
            return m_bufferSec;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled editor index %d", static_cast<int>(index));
            return nullptr;
    }
}

// Hides or shows whole rows, so that no label is left standing without its editor. Does nothing
// before the page is built, so a visibility set too early is lost.
void LiveviewAdvanceEdit::SetEditorVisible(CAMERA_EDITOR_IDX index, bool visible, QList<QVariant>)
{
    if (!m_uiInited)
        return;
    QList<QWidget *> widgets;
    switch (index) {
        case EDITOR_IDX_VIDEO_SOURCE_GROUP:
            widgets = {m_sourceSet};
            break;
        case EDITOR_IDX_LIVE_SOURCE:
            widgets = {m_liveSourceLabel, m_liveSource};
            break;
        case EDITOR_IDX_MOBILE_SOURCE:
            widgets = {m_mobileSourceLabel, m_mobileSource};
            break;
        case EDITOR_IDX_MULTICAST_GROUP:
            widgets = {m_multicastSet};
            break;
        case EDITOR_IDX_MULTICAST_ENABLE:
            widgets = {m_multicast};
            break;
        case EDITOR_IDX_MULTICAST_ADDRESS:
            widgets = {m_addressLabel, m_address, m_addressInfo};
            break;
        case EDITOR_IDX_MULTICAST_VIDEO_PORT:
        // Either port index moves the box that holds both fields; the first and last port can't be
        // shown separately.
        case EDITOR_IDX_MULTICAST_VIDEO_PORT2:
            widgets = {m_videoPortLabel, m_videoPortBox};
            break;
        case EDITOR_IDX_MULTICAST_AUDIO_PORT:
        case EDITOR_IDX_MULTICAST_AUDIO_PORT2:
            widgets = {m_audioPortLabel, m_audioPortBox};
            break;
        case EDITOR_IDX_BUFFER_GROUP:
            widgets = {m_bufferSet};
            break;
        case EDITOR_IDX_BUFFER_ENABLE:
        // Switch, seconds and icon share one row and go together, whichever of the two indices is
        // given.
        case EDITOR_IDX_BUFFER_TIME:
            widgets = {m_buffer, m_bufferSec, m_bufferInfo};
            break;
        default:
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Unhandled editor index %d", static_cast<int>(index));
            return;
    }
    for (QWidget *widget : widgets)
        widget->setVisible(visible);
}

// ---- State -----------------------------------------------------------------------------------

void LiveviewAdvanceEdit::SaveState(QHash<QString, QVariant> &state)
{
    if (!m_uiInited)
        return;
    state.insert(QStringLiteral("camLiveMode"), m_liveSource->currentIndex());
    state.insert(QStringLiteral("camMobileLiveMode"), m_mobileSource->currentIndex());
    state.insert(QStringLiteral("enableMulticast"), m_multicast->isChecked());
    // Recorded for readers of the exported state; IsDirty leaves it out, as it follows from the
    // chosen live source.
    state.insert(QStringLiteral("multicastEnable"), m_multicast->isEnabled());
    state.insert(QStringLiteral("multicastGrpAddr"), m_address->text());
    state.insert(QStringLiteral("multicastVideoPort"), m_videoPort->text());
    state.insert(QStringLiteral("multicastAudioPort"), m_audioPort->text());
    state.insert(QStringLiteral("blEnableLiveBuffering"), m_buffer->isChecked());
    state.insert(QStringLiteral("liveBufferingSec"), m_bufferSec->currentData());
}

// Without widgets there are no values to take as the original, so an unbuilt page keeps the base
// class from making a snapshot.
void LiveviewAdvanceEdit::SaveOriginalState()
{
    if (m_uiInited)
        BorvStateSaver::SaveOriginalState();
}

QHash<QString, QVariant> LiveviewAdvanceEdit::ExportState()
{
    // SaveState adds nothing for an unbuilt page, so the fields must exist before the export.
    InitUi();
    return BorvStateSaver::ExportState();
}

// An unbuilt page can't have been changed and is not dirty. Otherwise the fields are read anew
// before they are compared.
bool LiveviewAdvanceEdit::IsDirty()
{
    if (!m_uiInited)
        return false;
    SaveCurrentState();
    bool dirty = false;
    dirty |= CompareState<int>(QStringLiteral("camLiveMode"));
    dirty |= CompareState<int>(QStringLiteral("camMobileLiveMode"));
    dirty |= CompareState<bool>(QStringLiteral("enableMulticast"));
    // With the switch off, an edited address or port doesn't count. Turning the switch off is
    // itself a change, found by the comparison above.
    if (m_multicast->isChecked()) {
        dirty |= CompareState<QString>(QStringLiteral("multicastGrpAddr"));
        dirty |= CompareState<QString>(QStringLiteral("multicastVideoPort"));
        dirty |= CompareState<QString>(QStringLiteral("multicastAudioPort"));
    }
    dirty |= CompareState<bool>(QStringLiteral("blEnableLiveBuffering"));
    if (m_buffer->isChecked())
        dirty |= CompareState<int>(QStringLiteral("liveBufferingSec"));
    return dirty;
}

// Touches only the collapse state of the multicast group; field values stay as they are.
void LiveviewAdvanceEdit::Reset()
{
    if (m_uiInited)
        m_multicastSet->SetCollapse(false, true);
}

QString LiveviewAdvanceEdit::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_CAMERA, QStringLiteral("camera_settings_liveview_setting_advanced"));
}

void LiveviewAdvanceEdit::showEvent(QShowEvent *event)
{
    BorvScrollArea::showEvent(event);
    if (!m_uiInited) {
        // The loading text goes out before the build, which runs on this same thread, and is
        // replaced as soon as the build is done.
        emit SigSetStatusWidget(0, StrTable::LoadStr(StrTable::vtry_common_common_loading), 1, 0);
        InitUi();
        emit SigSetStatusWidget(3, QString(), 2, 0);
    }
    if (!m_firstShown) {
        // Set before the message opens, so another show event during the message can't bring up a
        // second one. It is set whatever the sources are, so the explanation is tied to the first
        // show.
        m_firstShown = true;
        if (m_liveSource->currentIndex() == kSourceFromCamera || m_mobileSource->currentIndex() == kSourceFromCamera)
            ShowSourceInfo();
    }
    // The enabled state of the multicast box can change without a check, so the marks are brought
    // up to date at each show.
    SlotValidateIp();
    SlotValidatePorts();
}

void LiveviewAdvanceEdit::hideEvent(QHideEvent *event)
{
    BorvScrollArea::hideEvent(event);
    // Sends an empty status text whenever the page is hidden, which includes a change of tab and
    // the hiding of its window.
    emit SigSetStatusWidget(3, QString(), 0, 0);
}
