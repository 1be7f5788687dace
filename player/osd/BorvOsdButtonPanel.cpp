/*
 * Draws and runs the button bar laid over a player view, together with the child panel of grouped
 * buttons and the volume slider, and the microphone panel. The constructor only records which
 * types the panel may offer; widgets are made on first need, so state given earlier is kept in
 * members and applied when they appear. Visibility rules and the mode decide which types are
 * offered, and ChangePage then shows one page of them. Clicks and presses arrive through two
 * signal mappers and leave as Sig... signals, while pointer events seen by the event filter open
 * the bar and restart the timer that hides it.
 */
#include "desktop/Privilege.h"
#include "player/osd/BorvOsdButtonPanel.h"

#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QSignalMapper>
#include <QStyle>
#include <QVBoxLayout>

#include "player/osd/BorvOsdButton.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/osd/BorvOsdUtils.h"
#include "player/BorvPlayer.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "store/PrivUtils.h"
#include "store/sMediaInfo.h"
#include "storeutil/SpeakerUtils.h"
#include "widget/mixin/BorvSignalBlocker.h"
#include "widget/slider/BorvSlider.h"

namespace BorvOsdButtonPanelFile {
// The eight group buttons that open the child panel.
bool IsParentType(OSD_BUTTON_TYPE type)
{
    switch (type) {
    case OSD_BTN_ZOOM:
    case OSD_BTN_AUTO_PAN:
    case OSD_BTN_OBJ_TRACKING:
    case OSD_BTN_IRIS:
    case OSD_BTN_FOCUS:
    case OSD_BTN_STREAM_PROFILE:
    case OSD_BTN_WIPER:
    case OSD_BTN_LED:
        return true;
    default:
        return false;
    }
}

// Group buttons are checkable too, through the default branch, because their checked state means
// that their children are open. CreateButton overrides the answer for OSD_BTN_AUTO_PAN, which
// depends on the camera.
bool IsCheckableType(OSD_BUTTON_TYPE type)
{
    switch (type) {
    case OSD_BTN_TRANSACTION:
    case OSD_BTN_ABS_POS:
    case OSD_BTN_DRAG_ZOOM:
    case OSD_BTN_PAUSE:
    case OSD_BTN_VOLUME:
    case OSD_BTN_MICROPHONE:
    case OSD_BTN_FIX_ASPECT_RATIO:
    case OSD_BTN_MANUAL_REC:
    case OSD_BTN_IMG_ENHANCE:
    case OSD_BTN_VIDEO_INFO:
        return true;
    default:
        return IsParentType(type);
    }
}

// These act for as long as they are held, so CreateButton wires their pressed and released signals
// instead of clicked.
bool IsPressType(OSD_BUTTON_TYPE type)
{
    switch (type) {
    case OSD_BTN_ZOOM_IN:
    case OSD_BTN_ZOOM_OUT:
    case OSD_BTN_IRIS_IN:
    case OSD_BTN_IRIS_OUT:
    case OSD_BTN_FOCUS_IN:
    case OSD_BTN_FOCUS_OUT:
        return true;
    default:
        return false;
    }
}

// Page buttons go to the right row of the bar. UpdateMultiPageBtnList walks only the left row, so
// they are never counted as buttons to be paged.
bool IsPageType(OSD_BUTTON_TYPE type)
{
    return type == OSD_BTN_PAGE_SPLIT || type == OSD_BTN_PREV_PAGE || type == OSD_BTN_NEXT_PAGE;
}

// Auto-pan type of a camera that only starts auto pan.
constexpr int kAutoPanStartOnly = 3;

// Privilege operations asked here.
constexpr int kOperManualRec = Privilege::PRIV_OPER_MANUAL_RECORDING;
constexpr int kOperLiveSnapshot = Privilege::PRIV_OPER_TAKE_SNAPSHOT;
constexpr int kOperInstantPlayback = Privilege::PRIV_OPER_PLAY_RECORDING;
constexpr int kOperDownload = Privilege::PRIV_OPER_DOWNLOAD_RECORDING;
constexpr int kOperPlaybackSnapshot = Privilege::PRIV_OPER_TAKE_LIVEVIEW_SNAPSHOT;
constexpr int kOperCamEdit = Privilege::PRIV_OPER_EDIT_CAMERA;
constexpr int kOperVaEdit = Privilege::PRIV_OPER_EDIT_VA_TASK;
} // namespace BorvOsdButtonPanelFile

// Child buttons live in the child panel, not in the bar. EnsureBarButtons skips them, and
// SlotClickSignalMapper leaves the open group alone when one of them is clicked.
bool IsChildButton(OSD_BUTTON_TYPE type)
{
    switch (type) {
    case OSD_BTN_ZOOM_IN:
    case OSD_BTN_ZOOM_OUT:
    case OSD_BTN_AUTO_PAN_START:
    case OSD_BTN_AUTO_PAN_STOP:
    case OSD_BTN_OBJ_TRACKING_START:
    case OSD_BTN_OBJ_TRACKING_STOP:
    case OSD_BTN_IRIS_IN:
    case OSD_BTN_IRIS_OUT:
    case OSD_BTN_AUTO_FOCUS:
    case OSD_BTN_FOCUS_IN:
    case OSD_BTN_FOCUS_OUT:
    case OSD_BTN_STREAM_BY_CAM:
    case OSD_BTN_STREAM_HIGH:
    case OSD_BTN_STREAM_BALANCED:
    case OSD_BTN_STREAM_LOW:
    case OSD_BTN_WIPER_ON:
    case OSD_BTN_WIPER_OFF:
    case OSD_BTN_LED_ON:
    case OSD_BTN_LED_OFF:
        return true;
    default:
        return false;
    }
}

BorvOsdButtonPanel::BorvOsdButtonPanel(BorvOsdPanel *owner, sMediaInfo &mediaInfo, OSD_ITEM_SIZE &itemSize,
                                       const QList<OSD_BUTTON_TYPE> &types)
    : QWidget(owner), BorvOsdFeatureBase(QStringLiteral("Btn")), m_owner(owner), m_mediaInfo(mediaInfo),
      m_itemSize(itemSize)
{
    // Each start() begins the full 5000 ms again, so the bar is considered for hiding only after
    // five seconds without a restart. Single shot means that HideUnlessPointed must start the
    // timer itself to be asked again.
    m_hideTimer.setSingleShot(true);
    m_hideTimer.setInterval(5000);
    connect(&m_hideTimer, &QTimer::timeout, this, &BorvOsdButtonPanel::HideUnlessPointed);
    setMouseTracking(true);
    m_autoPanCheckable = m_mediaInfo.autoPan != BorvOsdButtonPanelFile::kAutoPanStartOnly;
    InitTypeBtnHash(types);
}

BorvOsdButtonPanel::~BorvOsdButtonPanel()
{
    SlotHidePanel();
}

// The bar is made with its buttons or when asked for (hidden until the bar first shows, as its
// buttons): at the size, item size and place given so far.
void BorvOsdButtonPanel::EnsureBar() const
{
    if (m_bar) {
        return;
    }
    const_cast<BorvOsdButtonPanel *>(this)->MakeBar();
}

void BorvOsdButtonPanel::MakeBar()
{
    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("OsdBtnPanel"));
    m_bar->setMouseTracking(true);
    // Hidden explicitly, so that showing this widget does not bring the bar up with it; only
    // SlotShowPanel shows it.
    m_bar->hide();
    // The background of each item size, chosen by the bar's ItemSize property (none before the
    // first size): set while nothing is polished, so that a new size repolishes the bar alone and
    // not each of its buttons, as a new style sheet would.
    QString style;
    const QString background = GetSkinInstance()->GetPath(SKIN_MODULE::BORV_OSD_BUTTON_PANEL,
                                                           SKIN_BORV_OSD_BUTTON_PANEL::PANEL_BACKGROUND);
    for (OSD_ITEM_SIZE size : {OSD_ITEM_SIZE_A, OSD_ITEM_SIZE_B}) {
        const QString folder = BorvOsdUtils::GetImgFolderName(size);
        // replace() changes the string it is called on, so it works on a copy and the %1 in the
        // skin path is still there for the next size. The two-argument arg() fills both places in
        // one pass, so nothing inside the path is taken for a place marker.
        style += QStringLiteral("QWidget#OsdBtnPanel[ItemSize=\"%1\"]{border-image: url(%2); }")
                     .arg(folder, QString(background).replace(QLatin1String("%1"), folder));
    }
    m_bar->setStyleSheet(style);
    auto *barLayout = new QHBoxLayout(m_bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->setSpacing(0);
    m_leftRow = new QHBoxLayout;
    m_rightRow = new QHBoxLayout;
    m_leftRow->setAlignment(Qt::AlignCenter);
    m_rightRow->setAlignment(Qt::AlignCenter);
    barLayout->addLayout(m_leftRow);
    // The stretch takes up the spare width, which keeps the paged buttons at the left and the page
    // buttons at the right edge.
    barLayout->addStretch(1);
    barLayout->addLayout(m_rightRow);
    // Catches up with an UpdateItemSize or a resize that came before the bar existed. Later
    // changes reach the bar directly from those two methods.
    if (m_itemSizeSet) {
        ApplyBarItemSize();
    }
    if (m_barRect.isValid()) {
        m_bar->setGeometry(m_barRect);
    }
}

// The child and microphone panels are the bar's siblings so they can rise above it. Both start
// hidden and a window polishes every widget it holds when it shows, hidden or not: they are made
// when first wanted, which most views never do.
void BorvOsdButtonPanel::EnsureChildPanel()
{
    if (m_childPanel) {
        return;
    }
    // The bar's buttons must come first: the volume slider is stored in m_sliders under its
    // button's pointer, and the rebuilt m_buttonOrder below needs the bar buttons in m_buttons.
    EnsureBarButtons();
    m_childPanel = new QWidget(parentWidget());
    m_childPanel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_childPanel->setMouseTracking(true);
    // The filter lets ClearCurHoverBtnStyle learn that the pointer has left the panel itself, and
    // not only one of its buttons.
    m_childPanel->installEventFilter(this);
    m_childPanel->hide();
    m_childColumn = new QVBoxLayout(m_childPanel);
    m_childColumn->setAlignment(Qt::AlignCenter);
    for (OSD_BUTTON_TYPE type : qAsConst(m_childTypes)) {
        if (type == OSD_BTN_VOLUME) {
            BorvOsdButton *volume = m_buttons.value(OSD_BTN_VOLUME);
            BorvSlider *slider = CreateSlider(m_childPanel);
            slider->setStyleSheet(SliderStyleSheet(true));
            // The value is set before valueChanged is connected, so building the slider does not
            // send SigAudioVolumeChanged. The range is 0 to 100, and a stored volume outside it is
            // clamped by the slider.
            slider->setValue(m_volume);
            m_childColumn->addWidget(slider, 0, Qt::AlignCenter);
            m_sliders.insert(volume, slider);
            connect(slider, &QSlider::valueChanged, this, &BorvOsdButtonPanel::SigAudioVolumeChanged);
            // While the handle is held the bar must not time out; letting go starts a new full
            // interval.
            connect(slider, &QSlider::sliderPressed, &m_hideTimer, qOverload<>(&QTimer::stop));
            connect(slider, &QSlider::sliderReleased, &m_hideTimer, qOverload<>(&QTimer::start));
            continue;
        }
        BorvOsdButton *button = CreateButton(type, m_childPanel);
        m_childColumn->addWidget(button, 0, Qt::AlignCenter);
        m_childButtons.insert(type, button);
        m_buttons.insert(type, button);
        ConnectButton(button);
    }
    // Resets walk the buttons in the order they were given.
    m_buttonOrder.clear();
    // m_typeOrder still holds the order in which the types were given, child types included,
    // whereas m_buttonOrder held bar buttons only until now.
    for (OSD_BUTTON_TYPE type : qAsConst(m_typeOrder)) {
        if (BorvOsdButton *button = m_buttons.value(type)) {
            m_buttonOrder.append(button);
        }
    }
    if (m_itemSizeSet) {
        ApplyChildItemSize();
    }
}

void BorvOsdButtonPanel::EnsureMicPanel()
{
    if (m_micPanel) {
        return;
    }
    // The microphone button must exist, since its pointer is the key under which the slider is
    // stored.
    EnsureBarButtons();
    m_micPanel = new QWidget(parentWidget());
    m_micPanel->hide();
    m_micColumn = new QVBoxLayout(m_micPanel);
    m_micColumn->setAlignment(Qt::AlignCenter);
    if (m_hasMic) {
        BorvSlider *slider = CreateSlider(m_micPanel);
        slider->setStyleSheet(SliderStyleSheet(false));
        slider->SetReadOnly(true);
        // CreateSlider hides what it makes, and SetChildVisible passes over the microphone's
        // slider, so it is shown here once and from then on follows its panel.
        slider->show();
        m_micColumn->addWidget(slider, 0, Qt::AlignCenter);
        m_sliders.insert(m_buttons.value(OSD_BTN_MICROPHONE), slider);
    }
    if (m_itemSizeSet) {
        ApplyMicItemSize();
    }
    // Where the panel stands follows the microphone button, as it would have all along.
    UpdateMicSliderPosition();
}

void BorvOsdButtonPanel::ApplyChildItemSize()
{
    const int p = BorvOsdUtils::GetBtnPadding(m_itemSize);
    // The bottom margin sets the gap above the button. RepositionChildPanel lets the panel reach
    // one padding below the button's top, so with a padding of 4 the margin is 12 and the lowest
    // child ends 8 pixels above the button.
    m_childColumn->setContentsMargins(0, 0, 0, 3 * p);
    m_childColumn->setSpacing(p);
    for (BorvOsdButton *button : qAsConst(m_childButtons)) {
        button->SetItemSize(m_itemSize);
    }
    if (BorvSlider *slider = m_sliders.value(m_buttons.value(OSD_BTN_VOLUME))) {
        slider->setFixedSize(BorvOsdUtils::GetSliderSize(m_itemSize));
    }
    m_childPanel->setFixedWidth(BorvOsdUtils::GetBtnSize(m_itemSize).width());
}

void BorvOsdButtonPanel::ApplyMicItemSize()
{
    const int p = BorvOsdUtils::GetBtnPadding(m_itemSize);
    m_micColumn->setContentsMargins(0, 0, 0, 3 * p);
    m_micColumn->setSpacing(p);
    if (BorvSlider *slider = m_sliders.value(m_buttons.value(OSD_BTN_MICROPHONE))) {
        slider->setFixedSize(BorvOsdUtils::GetSliderSize(m_itemSize));
    }
}

void BorvOsdButtonPanel::ConnectButton(BorvOsdButton *button)
{
    // The one filter serves bar and child buttons alike: it drives hover state, keeps the bar
    // open, and tracks where the microphone button is.
    button->installEventFilter(this);
}

bool BorvOsdButtonPanel::HasButton(OSD_BUTTON_TYPE type) const
{
    // Every type given has a button once the bar and the child panel are made.
    return m_buttons.contains(type) || m_typeOrder.contains(type);
}

BorvOsdButton *BorvOsdButtonPanel::GetButton(OSD_BUTTON_TYPE type) const
{
    auto *self = const_cast<BorvOsdButtonPanel *>(this);
    // OSD_BTN_VOLUME is in m_childTypes as well, but only to place its slider. IsChildButton is
    // false for it, so asking for it makes the bar's buttons and not the child panel.
    if (!m_childPanel && IsChildButton(type) && m_childTypes.contains(type)) {
        self->EnsureChildPanel();
    } else if (!m_barButtonsMade && m_typeOrder.contains(type)) {
        self->EnsureBarButtons();
    }
    return m_buttons.value(type);
}

bool BorvOsdButtonPanel::IsTalking() const
{
    const BorvOsdButton *mic = m_buttons.value(OSD_BTN_MICROPHONE);
    // Tests isHidden() and not isVisible(), so a hidden bar around the button does not count as
    // the end of talking. A button not made yet gives false without being created.
    return mic && !mic->isHidden() && mic->isChecked();
}

QList<BorvOsdButton *> BorvOsdButtonPanel::GetPagedButtons() const
{
    const_cast<BorvOsdButtonPanel *>(this)->EnsureBarButtons();
    return m_pagedButtons;
}

QWidget *BorvOsdButtonPanel::GetChildPanel() const
{
    const_cast<BorvOsdButtonPanel *>(this)->EnsureChildPanel();
    return m_childPanel;
}

QWidget *BorvOsdButtonPanel::GetMicPanel() const
{
    const_cast<BorvOsdButtonPanel *>(this)->EnsureMicPanel();
    return m_micPanel;
}

// Sorts the requested types without making any button. For example {ZOOM, ZOOM, VOLUME, ZOOM_IN}
// gives the type order ZOOM, VOLUME, ZOOM_IN followed by the three page types, and the child types
// VOLUME, ZOOM_IN.
void BorvOsdButtonPanel::InitTypeBtnHash(const QList<OSD_BUTTON_TYPE> &types)
{
    m_clickMapper = new QSignalMapper(this);
    m_pressMapper = new QSignalMapper(this);
    QList<OSD_BUTTON_TYPE> all = types;
    // The page types are added whatever the caller asked for. ChangePage relies on this and uses
    // the three buttons without a null check.
    all << OSD_BTN_PAGE_SPLIT << OSD_BTN_PREV_PAGE << OSD_BTN_NEXT_PAGE;
    for (OSD_BUTTON_TYPE type : all) {
        // Skips duplicates, values outside the enum's range and OSD_BTN_ZOOM_RESET, which gets no
        // button even when asked for. The range check matters because the rest of the class treats
        // each entry of m_typeOrder as a type it can build.
        if (m_typeOrder.contains(type) || type < 0 || type >= OSD_BTN_TYPE_TOTAL || type == OSD_BTN_ZOOM_RESET) {
            continue;
        }
        m_typeOrder.append(type);
        if (IsChildButton(type)) {
            m_childTypes.append(type);
            continue;
        }
        if (type == OSD_BTN_VOLUME) {
            m_hasVolume = true;
            m_childTypes.append(type);  // where the slider stands in the child panel
        } else if (type == OSD_BTN_MICROPHONE) {
            m_hasMic = true;
        }
    }
    connect(m_clickMapper, &QSignalMapper::mappedInt, this, &BorvOsdButtonPanel::SlotClickSignalMapper);
    connect(m_pressMapper, &QSignalMapper::mappedInt, this, &BorvOsdButtonPanel::SlotPressSignalMapper);
}

// The bar's buttons are made when it first shows or one of them is asked for: a hidden widget
// is still polished when its window shows, and most cells never show their bar. Made late, they
// take the item size, the visible types, the stream image and the first page as given so far.
void BorvOsdButtonPanel::EnsureBarButtons()
{
    using namespace BorvOsdButtonPanelFile;
    if (m_barButtonsMade) {
        return;
    }
    EnsureBar();
    // Set before the loop, so a call that comes back here while the buttons are being made returns
    // at once instead of making a second set.
    m_barButtonsMade = true;
    for (OSD_BUTTON_TYPE type : qAsConst(m_typeOrder)) {
        if (IsChildButton(type)) {
            continue;
        }
        BorvOsdButton *button = CreateButton(type, m_bar);
        (IsPageType(type) ? m_rightRow : m_leftRow)->addWidget(button);
        if (IsParentType(type)) {
            m_parentButtons.insert(type, button);
        }
        m_buttons.insert(type, button);
        m_buttonOrder.append(button);
        ConnectButton(button);
        if (m_itemSizeSet) {
            button->SetItemSize(m_itemSize);
        }
        // m_transactionOn stands in for the button until this point; afterwards the button's own
        // checked state is what counts. It is set silently because ResetToggledButtons already
        // sent the signal when it turned the flag on.
        if (type == OSD_BTN_TRANSACTION && m_transactionOn) {
            SetButtonCheckedSilently(button, true);
        }
    }
    // A negative value means that UpdateButton has not chosen an image yet, and the button keeps
    // the one it was made with.
    if (m_streamImgType >= 0) {
        if (BorvOsdButton *stream = m_buttons.value(OSD_BTN_STREAM_PROFILE)) {
            stream->SetBtnImgType(static_cast<OSD_BUTTON_TYPE>(m_streamImgType));
        }
    }
    UpdateMultiPageBtnList();
}

// Makes a hidden, unplaced button and wires it to one of the two mappers, which hand the type on
// as an int. The caller adds it to a layout and to m_buttons; the slots look it up there and
// ignore a type they do not find.
BorvOsdButton *BorvOsdButtonPanel::CreateButton(OSD_BUTTON_TYPE type, QWidget *parent)
{
    using namespace BorvOsdButtonPanelFile;
    auto *button = new BorvOsdButton(type, parent);
    BorvOsdUtils::SetBtnToolTip(button);
    button->setMouseTracking(true);
    // An explicit hide keeps the button hidden when its bar or panel is shown. ChangePage or
    // SetChildVisible then shows just the ones wanted.
    button->hide();
    bool checkable = IsCheckableType(type);
    // A camera that can only start auto pan has nothing to open or stop, so its button is a plain
    // one: a click goes past the group branch and sends SigAutoPan(true).
    if (type == OSD_BTN_AUTO_PAN) {
        checkable = m_autoPanCheckable;
    }
    button->setCheckable(checkable);
    if (IsPressType(type)) {
        // Both signals go to the same mapping, so the slot receives only the type. It tells press
        // from release by isDown().
        connect(button, &QAbstractButton::pressed, m_pressMapper, qOverload<>(&QSignalMapper::map));
        connect(button, &QAbstractButton::released, m_pressMapper, qOverload<>(&QSignalMapper::map));
        m_pressMapper->setMapping(button, type);
    } else {
        connect(button, &QAbstractButton::clicked, m_clickMapper, qOverload<>(&QSignalMapper::map));
        m_clickMapper->setMapping(button, type);
    }
    return button;
}

BorvSlider *BorvOsdButtonPanel::CreateSlider(QWidget *parent)
{
    auto *slider = new BorvSlider(parent, Qt::Vertical);
    slider->setRange(0, 100);
    slider->setPageStep(2);
    slider->setSingleStep(2);
    slider->hide();
    return slider;
}

// Builds the slider style from skin colours, sizes and images. The volume slider has a handle; the
// microphone's read-only one is made without, and then only %1, the groove width, has to be
// filled.
QString BorvOsdButtonPanel::SliderStyleSheet(bool withHandle) const
{
    const Skin *skin = GetSkinInstance();
    const int m = SKIN_MODULE::BORV_OSD_BUTTON_PANEL;
    auto color = [&](int key) { return skin->GetColor(m, key).name(QColor::HexRgb).toUpper(); };
    QString sheet = QStringLiteral("QSlider::groove:vertical{background: transparent; width: %1px;}"
                                   "QSlider::sub-page:vertical{") +
                    QStringLiteral("background-color: ") + color(SKIN_BORV_OSD_BUTTON_PANEL::SLIDER_SUB_PAGE_BG) +
                    QStringLiteral("; ") + QStringLiteral("border: 1px solid ") +
                    color(SKIN_BORV_OSD_BUTTON_PANEL::SLIDER_SUB_PAGE_BD) +
                    QStringLiteral("; margin-top: 0px;}QSlider::add-page:vertical{") +
                    QStringLiteral("background-color: ") + color(SKIN_BORV_OSD_BUTTON_PANEL::SLIDER_ADD_PAGE_BG) +
                    QStringLiteral("; ") + QStringLiteral("border: 1px solid ") +
                    color(SKIN_BORV_OSD_BUTTON_PANEL::SLIDER_ADD_PAGE_BD) + QStringLiteral("; margin-bottom: 0px;}");
    const int groove = skin->GetInt(m, SKIN_BORV_OSD_BUTTON_PANEL::SLIDER_GROOVE_WIDTH);
    if (!withHandle) {
        return sheet.arg(groove);
    }
    auto image = [&](int key) {
        return QStringLiteral("border-image: url(") + skin->GetPath(m, key) + QStringLiteral("); ");
    };
    sheet += QStringLiteral("QSlider::handle:vertical{width: %2px; height: %3px; margin-left: %4px; "
                            "margin-right: %5px; margin-top: %6px; margin-bottom: %7px;}"
                            "QSlider::handle:vertical:!hover:!pressed{") +
             image(SKIN_BORV_OSD_BUTTON_PANEL::SLIDER_HANDLE_NORMAL) +
             QStringLiteral("}QSlider::handle:vertical:hover:!pressed{") +
             image(SKIN_BORV_OSD_BUTTON_PANEL::SLIDER_HANDLE_HOVER) +
             QStringLiteral("}QSlider::handle:vertical:pressed{") +
             image(SKIN_BORV_OSD_BUTTON_PANEL::SLIDER_HANDLE_PRESSED) + QStringLiteral("}");
    const int handle = skin->GetInt(m, SKIN_BORV_OSD_BUTTON_PANEL::SLIDER_HANDLE_WIDTH);
    // Negative margins let a handle wider than the groove stick out on both sides. For a groove of
    // 6 and a handle of 13, d is -7, split into -3 on the left and -4 on the right; taking the
    // second as d - d / 2 keeps the odd pixel.
    const int d = groove - handle;
    // The seven values go in with one multi-argument call, so text put in for one marker is not
    // searched for another.
    return sheet.arg(QString::number(groove), QString::number(handle),
                     QString::number(skin->GetInt(m, SKIN_BORV_OSD_BUTTON_PANEL::SLIDER_HANDLE_HEIGHT)),
                     QString::number(d / 2), QString::number(d - d / 2),
                     QString::number(skin->GetInt(m, SKIN_BORV_OSD_BUTTON_PANEL::SLIDER_HANDLE_MARGIN_TOP)),
                     QString::number(skin->GetInt(m, SKIN_BORV_OSD_BUTTON_PANEL::SLIDER_HANDLE_MARGIN_BOTTOM)));
}

// Tells whether the bar may open at all: the feature must be on and the mode must have something
// to offer. SlotShowPanel asks this on each pointer event, before anything is built. Without a
// mode the answer is false.
bool BorvOsdButtonPanel::IsEnabled() const
{
    switch (m_mode) {
    case OSD_BTN_PANEL_MODE_MASKED:
        return BorvOsdFeatureBase::IsEnabled() && m_visibleTypes.contains(OSD_BTN_TRANSACTION);
    case OSD_BTN_PANEL_MODE_SPEAKER:
        return BorvOsdFeatureBase::IsEnabled() &&
               (m_visibleTypes.contains(OSD_BTN_MICROPHONE) || m_visibleTypes.contains(OSD_BTN_VOLUME));
    case OSD_BTN_PANEL_MODE_SPEAKER_GROUP:
        return BorvOsdFeatureBase::IsEnabled() && m_visibleTypes.contains(OSD_BTN_MICROPHONE);
    case OSD_BTN_PANEL_MODE_NORMAL:
        return BorvOsdFeatureBase::IsEnabled() && !m_visibleTypes.isEmpty();
    case OSD_BTN_PANEL_MODE_NONE:
    default:
        return false;
    }
}

int BorvOsdButtonPanel::GetPanelHeight() const
{
    // One padding above and one below the button: a height of 40 with a padding of 5 gives 50.
    return BorvOsdUtils::GetBtnSize(m_itemSize).height() + 2 * BorvOsdUtils::GetBtnPadding(m_itemSize);
}

bool BorvOsdButtonPanel::IsChildBtnPanelVisible() const
{
    return m_childPanel && !m_childPanel->isHidden();
}

BorvSlider *BorvOsdButtonPanel::GetSlider(OSD_BUTTON_TYPE type) const
{
    // The slider's panel is made only if the slider's type was given at construction. For other
    // types the lookup ends with a null button, under which no slider is stored, and returns null.
    if (type == OSD_BTN_VOLUME && m_hasVolume) {
        const_cast<BorvOsdButtonPanel *>(this)->EnsureChildPanel();
    } else if (type == OSD_BTN_MICROPHONE && m_hasMic) {
        const_cast<BorvOsdButtonPanel *>(this)->EnsureMicPanel();
    }
    return m_sliders.value(m_buttons.value(type));
}

bool BorvOsdButtonPanel::IsBtnChecked(OSD_BUTTON_TYPE type) const
{
    // The transaction button is the one bar button that can be on before it is made. The others
    // start unchecked, which is what the null lookup below reports.
    if (!m_barButtonsMade && type == OSD_BTN_TRANSACTION) {
        return m_transactionOn;
    }
    BorvOsdButton *button = m_buttons.value(type);
    return button && button->isChecked();
}

void BorvOsdButtonPanel::SetButtonCheckedSilently(BorvOsdButton *button, bool checked)
{
    // setChecked emits toggled() only; the bar listens to clicked(), so nothing follows.
    button->setChecked(checked);
    BorvOsdUtils::SetBtnToolTip(button);
}

// Silent changes touch the button only. Otherwise the button is clicked, so the whole click path
// runs and the matching signal is sent; if the mode or the visibility rules do not offer the type,
// the button is left as it was.
void BorvOsdButtonPanel::SetBtnChecked(OSD_BUTTON_TYPE type, bool checked, bool silent)
{
    if (!m_buttons.contains(type)) {
        // A child button is never checkable; a bar button not made yet has its kept state.
        if (IsChildButton(type) || !m_typeOrder.contains(type) || checked == IsBtnChecked(type)) {
            return;
        }
        EnsureBarButtons();
    }
    BorvOsdButton *button = m_buttons.value(type);
    // click() toggles, so it may run only when the state really differs. Clicking a button already
    // in the wanted state would turn it the other way.
    if (!button || !button->isCheckable() || button->isChecked() == checked) {
        return;
    }
    if (silent) {
        SetButtonCheckedSilently(button, checked);
    } else if (IsBtnVisible(type)) {
        // Not isHidden(): a button on another page of the bar is hidden but still offered.
        button->click();
    }
}

// Makes the stream button show the image of the current stream type, with the by-camera image for
// a type not listed. The choice is also kept in m_streamImgType, so EnsureBarButtons can apply it
// to a button made later.
void BorvOsdButtonPanel::UpdateButton(OSD_BUTTON_TYPE type)
{
    if (type != OSD_BTN_STREAM_PROFILE || !m_typeOrder.contains(type)) {
        return;
    }
    switch (m_mediaInfo.streamInfo.stmType) {
    case UI_STREAM_HIGH:
        m_streamImgType = OSD_BTN_STREAM_HIGH;
        break;
    case UI_STREAM_BALANCED:
        m_streamImgType = OSD_BTN_STREAM_BALANCED;
        break;
    case UI_STREAM_LOW:
        m_streamImgType = OSD_BTN_STREAM_LOW;
        break;
    default:
        m_streamImgType = OSD_BTN_STREAM_BY_CAM;
        break;
    }
    if (BorvOsdButton *button = m_buttons.value(type)) {
        button->SetBtnImgType(static_cast<OSD_BUTTON_TYPE>(m_streamImgType));
    }
}

// Tells whether a type is offered, not whether it can be seen now. The two speaker modes take
// their types from SpeakerUtils and do not look at m_visibleTypes; masked mode leaves at most the
// transaction button.
bool BorvOsdButtonPanel::IsBtnVisible(OSD_BUTTON_TYPE type) const
{
    switch (m_mode) {
    case OSD_BTN_PANEL_MODE_MASKED:
        return type == OSD_BTN_TRANSACTION && m_visibleTypes.contains(type);
    case OSD_BTN_PANEL_MODE_SPEAKER:
        return SpeakerUtils::GetSpeakerAloneViewOsdBtnSupportTypes().contains(type);
    case OSD_BTN_PANEL_MODE_SPEAKER_GROUP:
        return SpeakerUtils::GetSpeakerGrpAloneViewOsdBtnSupportTypes().contains(type);
    case OSD_BTN_PANEL_MODE_NORMAL:
        return m_visibleTypes.contains(type);
    case OSD_BTN_PANEL_MODE_NONE:
    default:
        return false;
    }
}

// Making a type visible only records it: the button itself is shown by ChangePage when its page
// comes up, while hiding takes effect at once. A caller passing update as false must call
// UpdateMultiPageBtnList after its last change, or the pages stay out of date.
void BorvOsdButtonPanel::SetBtnVisible(OSD_BUTTON_TYPE type, bool visible, bool update)
{
    if (!HasButton(type)) {
        return;
    }
    BorvOsdButton *button = m_buttons.value(type);  // null for a child button not made yet
    if (visible) {
        m_visibleTypes.insert(type);
    } else {
        m_visibleTypes.remove(type);
        if (button) {
            button->hide();
        }
    }
    if (update) {
        UpdateMultiPageBtnList();
    }
}

void BorvOsdButtonPanel::SetMode(OSD_BTN_PANEL_MODE mode)
{
    if (mode == m_mode) {
        return;
    }
    m_mode = mode;
    UpdateMultiPageBtnList();
}

void BorvOsdButtonPanel::SetBookmarkBtnVisible(bool visible)
{
    // Kept apart from m_visibleTypes because UpdateButtonVisibility clears that set and needs this
    // value to restore the bookmark button.
    m_bookmarkVisible = visible;
    SetBtnVisible(OSD_BTN_BOOKMARK, visible, false);
    UpdateMultiPageBtnList();
}

// Works out the offered types again from the media information, the player mode and the user's
// privileges, then rebuilds the pages once. It must run again when one of these changes, since
// nothing here watches them. Rules for types not given at construction have no effect, as
// SetBtnVisible ignores them.
void BorvOsdButtonPanel::UpdateButtonVisibility()
{
    using namespace BorvOsdButtonPanelFile;
    const sMediaInfo &info = m_mediaInfo;
    BorvPlayer *player = m_owner ? m_owner->GetPlayer() : nullptr;
    const MEDIA_PLAYER_MODE mode = player ? player->GetMediaPlayerMode() : MEDIA_PLAYER_MODE_NONE;
    const bool live = mode == MEDIA_PLAYER_MODE_LIVEVIEW;
    const bool playback = mode == MEDIA_PLAYER_MODE_PLAYBACK;
    const bool videoView = (live || playback) && info.videoType != VIDEO_TYPE_NONE &&
                           info.videoType != VIDEO_TYPE_EMAP_IMAGE;
    const bool emapView = info.videoType == VIDEO_TYPE_EMAP_IMAGE;
    const bool standalone = PrivUtils::IsLmxStandaloneMode();
    const int itemType = info.itemType;
    // Relies on the enum order: the types from LAYOUT_ITEM_IVA_TASK to LAYOUT_ITEM_IPSPEAKER_GRP,
    // both ends included, are not offered camera editing.
    const bool notTaskOrSpeaker = itemType < LAYOUT_ITEM_IVA_TASK || itemType > LAYOUT_ITEM_IPSPEAKER_GRP;

    const bool camEdit = videoView && notTaskOrSpeaker && PrivUtils::IsOperAllow(kOperCamEdit);
    // The e-map's item privilege: bit 0 allows editing.
    const bool emapEdit = emapView && (info.privilege & 1) != 0;
    // The separator follows the edit and instant playback buttons in the rules, so it is wanted
    // when one of them is; the branches below add their own cases with an or.
    bool separator = videoView ? camEdit : (emapView ? emapEdit : false);
    if (itemType == LAYOUT_ITEM_IPSPEAKER) {
        separator = separator || PrivUtils::HasMgrPriv();
    }
    const bool speakerEdit = itemType == LAYOUT_ITEM_IPSPEAKER && PrivUtils::HasMgrPriv();
    const bool vaEdit =
        itemType == LAYOUT_ITEM_IVA_TASK && PrivUtils::HasMgrPriv() && PrivUtils::IsOperAllow(kOperVaEdit);
    bool snapshot = videoView && !standalone;
    if ((live && !PrivUtils::IsOperAllow(kOperLiveSnapshot)) ||
        (playback && !PrivUtils::IsOperAllow(kOperPlaybackSnapshot))) {
        snapshot = false;
    }
    const bool download = info.recInfo.recordingId > 0 && PrivUtils::IsOperAllow(kOperDownload) && !standalone;
    const bool manualRec = videoView && !info.disableRec && PrivUtils::IsOperAllow(kOperManualRec);
    bool instantPlayback = false;
    // Viewers follow the instantPlay flag of the live view information, managers need the playback
    // privilege, and anyone else gets the button on any video view.
    if (PrivUtils::IsViewer()) {
        instantPlayback = videoView && info.lvInfo.instantPlay;
        separator = separator || instantPlayback;
    } else if (PrivUtils::IsManager()) {
        instantPlayback = videoView && PrivUtils::IsOperAllow(kOperInstantPlayback);
        separator = separator || instantPlayback;
    } else {
        instantPlayback = videoView;
        separator = separator || videoView;
    }
    // Home exists for a live PTZ camera with that capability or for a fisheye region; an id of -1
    // means that there is no region. EmitClickSignal tells the two apart again when the button is
    // clicked.
    const bool home = (live && (info.ptzCap & PTZ_CAP_HOME) != 0) || info.fisheyeRegion.id != -1;

    m_autoPanCheckable = info.autoPan != kAutoPanStartOnly;
    // ChildTypesOf and SlotClickSignalMapper read this from the button, so it has to follow the
    // camera. EnsureBarButtons reads the member if the button does not exist yet.
    if (BorvOsdButton *autoPan = m_buttons.value(OSD_BTN_AUTO_PAN)) {
        autoPan->setCheckable(m_autoPanCheckable);
    }

    // A disabled layout does not react to its widgets, so the row is not laid out again for each
    // button hidden below. The row is null until the bar has been made.
    if (m_leftRow) {
        m_leftRow->setEnabled(false);
    }
    m_visibleTypes.clear();
    const QList<QPair<OSD_BUTTON_TYPE, bool>> rules = {
        {OSD_BTN_INSTANT_PLAYBACK, instantPlayback},
        {OSD_BTN_CAM_EDIT, camEdit},
        {OSD_BTN_EMAP_EDIT, emapEdit},
        {OSD_BTN_SPEAKER_EDIT, speakerEdit},
        {OSD_BTN_VA_EDIT, vaEdit},
        {OSD_BTN_SPLIT, separator},
        {OSD_BTN_TRANSACTION, true},
        {OSD_BTN_DRAG_ZOOM, true},
        {OSD_BTN_VIDEO_INFO, true},
        {OSD_BTN_HOME, home},
        {OSD_BTN_ZOOM, (info.ptzCap & PTZ_CAP_ZOOM) != 0},
        {OSD_BTN_ABS_POS, (info.ptzCap & PTZ_CAP_ABS_POS) != 0},
        {OSD_BTN_AUTO_PAN, info.autoPan > 0},
        {OSD_BTN_OBJ_TRACKING, info.objTrack},
        {OSD_BTN_SNAPSHOT, snapshot},
        {OSD_BTN_PAUSE, videoView || info.lvInfo.speakerOnly},
        {OSD_BTN_VOLUME, info.hasAudio},
        {OSD_BTN_MICROPHONE, info.audioOut},
        {OSD_BTN_FIX_ASPECT_RATIO, videoView || emapView},
        {OSD_BTN_MANUAL_REC, manualRec},
        {OSD_BTN_IRIS, (info.ptzCap & PTZ_CAP_IRIS) != 0},
        {OSD_BTN_FOCUS, (info.ptzCap & (PTZ_CAP_FOCUS | PTZ_CAP_AUTO_FOCUS)) != 0},
        {OSD_BTN_DOWNLOAD, download},
        {OSD_BTN_STREAM_PROFILE, true},
        {OSD_BTN_WIPER, info.lvInfo.wiperCap},
        {OSD_BTN_SPEED_DRY, info.lvInfo.speedDryCap},
        {OSD_BTN_LED, info.lvInfo.ledCap},
        {OSD_BTN_IMG_ENHANCE, videoView},
        {OSD_BTN_BOOKMARK, m_bookmarkVisible},
    };
    for (const auto &rule : rules) {
        SetBtnVisible(rule.first, rule.second, false);
    }
    // Child buttons are hidden here and shown only by SetChildVisible, when their group opens. The
    // test leaves out OSD_BTN_VOLUME, which is in this list for its slider although its button
    // belongs to the bar.
    for (OSD_BUTTON_TYPE child : qAsConst(m_childTypes)) {
        if (IsChildButton(child)) {
            SetBtnVisible(child, false, false);
        }
    }
    UpdateMultiPageBtnList();
    if (m_leftRow) {
        m_leftRow->setEnabled(true);
    }
}

// Applies m_itemSize to whatever exists by now; m_itemSizeSet tells the Ensure methods to apply it
// to what is made later.
void BorvOsdButtonPanel::UpdateItemSize()
{
    m_itemSizeSet = true;
    if (m_bar) {
        ApplyBarItemSize();
    }
    for (BorvOsdButton *button : qAsConst(m_buttonOrder)) {
        // Once the child panel exists this list holds its buttons too. They are left to
        // ApplyChildItemSize, so that none is resized twice.
        if (!m_childButtons.contains(button->GetBtnType())) {
            button->SetItemSize(m_itemSize);
        }
    }
    if (m_childPanel) {
        ApplyChildItemSize();
    }
    if (m_micPanel) {
        ApplyMicItemSize();
    }
    // Another button width changes how many fit on a page, so the old page number no longer points
    // at the same buttons.
    ChangePage(OSD_BTN_MULTIPAGE_FIRST);
}

void BorvOsdButtonPanel::ApplyBarItemSize()
{
    const int p = BorvOsdUtils::GetBtnPadding(m_itemSize);
    const int q = BorvOsdUtils::GetSplitPadding(m_itemSize);
    m_leftRow->setContentsMargins(p, 0, p, 0);
    m_leftRow->setSpacing(p);
    m_rightRow->setContentsMargins(0, 0, p, 0);
    m_rightRow->setSpacing(q);
    // The value must be the folder name used in the selectors that MakeBar wrote, or no background
    // matches.
    m_bar->setProperty("ItemSize", BorvOsdUtils::GetImgFolderName(m_itemSize));
    // Qt does not evaluate a style sheet again when a dynamic property changes, so a polished bar
    // needs to be repolished. One not polished yet picks the property up at its first polish.
    if (m_bar->testAttribute(Qt::WA_WState_Polished)) {
        // The size only changes the bar's background: a hidden bar takes it when it shows.
        m_barRepolish = true;
        if (!m_bar->isHidden()) {
            RepolishBar();
            m_bar->update();
        }
    }
}

// Pays off a repolish that ApplyBarItemSize put off, at most once for each change of size. The
// flag is raised only there, where the bar exists, so m_bar is not null past the test.
void BorvOsdButtonPanel::RepolishBar() const
{
    if (m_barRepolish) {
        m_barRepolish = false;
        m_bar->style()->unpolish(m_bar);
        m_bar->style()->polish(m_bar);
    }
}

QWidget *BorvOsdButtonPanel::GetBarWidget() const
{
    EnsureBar();
    RepolishBar();
    return m_bar;
}

// Takes over the player's mute state and volume without reporting them back as user changes.
// setChecked does not emit clicked, and the slider is set under a blocker because its valueChanged
// is forwarded directly as SigAudioVolumeChanged.
void BorvOsdButtonPanel::ConfigAudio(bool mute, int volume)
{
    if (!m_hasVolume) {
        return;
    }
    if (!mute && !m_barButtonsMade) {
        m_volume = volume;  // the button, not made yet, is unchecked
        return;
    }
    // Reached before the buttons exist only when muted, since a checked state needs a real button
    // to hold it; this call then makes the whole bar row.
    BorvOsdButton *button = GetButton(OSD_BTN_VOLUME);
    button->setChecked(mute);
    m_volume = volume;
    if (BorvSlider *slider = m_sliders.value(button)) {
        BorvSignalBlocker blocker(slider);
        slider->setValue(volume);
    }
}

void BorvOsdButtonPanel::RetranslateUi()
{
    for (BorvOsdButton *button : qAsConst(m_buttonOrder)) {
        BorvOsdUtils::SetBtnToolTip(button);
    }
}

// Lists the children a group opens for the current camera. The set may name types that this panel
// was never given; SetChildVisible walks the existing buttons, so such entries have no effect.
QSet<OSD_BUTTON_TYPE> BorvOsdButtonPanel::ChildTypesOf(OSD_BUTTON_TYPE type) const
{
    using namespace BorvOsdButtonPanelFile;
    switch (type) {
    case OSD_BTN_ZOOM:
        return {OSD_BTN_ZOOM_IN, OSD_BTN_ZOOM_OUT};
    case OSD_BTN_AUTO_PAN: {
        BorvOsdButton *button = m_buttons.value(type);
        if (button && button->isCheckable()) {
            return {OSD_BTN_AUTO_PAN_START, OSD_BTN_AUTO_PAN_STOP};
        }
        return {};
    }
    case OSD_BTN_OBJ_TRACKING:
        return {OSD_BTN_OBJ_TRACKING_START, OSD_BTN_OBJ_TRACKING_STOP};
    case OSD_BTN_IRIS:
        return {OSD_BTN_IRIS_IN, OSD_BTN_IRIS_OUT};
    case OSD_BTN_FOCUS: {
        QSet<OSD_BUTTON_TYPE> set;
        if (m_mediaInfo.ptzCap & PTZ_CAP_AUTO_FOCUS) {
            set.insert(OSD_BTN_AUTO_FOCUS);
        }
        if (m_mediaInfo.ptzCap & PTZ_CAP_FOCUS) {
            set << OSD_BTN_FOCUS_IN << OSD_BTN_FOCUS_OUT;
        }
        return set;
    }
    case OSD_BTN_STREAM_PROFILE: {
        QSet<OSD_BUTTON_TYPE> set{OSD_BTN_STREAM_BY_CAM, OSD_BTN_STREAM_HIGH, OSD_BTN_STREAM_BALANCED};
        if (m_mediaInfo.streamInfo.thirdStream) {
            set.insert(OSD_BTN_STREAM_LOW);
        }
        return set;
    }
    case OSD_BTN_WIPER:
        return {OSD_BTN_WIPER_ON, OSD_BTN_WIPER_OFF};
    case OSD_BTN_LED:
        return {OSD_BTN_LED_ON, OSD_BTN_LED_OFF};
    default:
        return {};
    }
}

// Gives the button's top left corner in the coordinates of this widget's parent, where the child
// and microphone panels also live. The button must be inside this widget, as bar buttons are;
// mapTo requires an ancestor. A null button gives the widget's own corner.
QPoint BorvOsdButtonPanel::ButtonPoint(BorvOsdButton *button) const
{
    return button ? pos() + button->mapTo(const_cast<BorvOsdButtonPanel *>(this), QPoint(0, 0)) : pos();
}

// Opens the one shared child panel for the given type, or hides it. Opening swaps the contents:
// only that type's children stay visible, and a slider only if its own button opened the panel.
// The type does not matter when hiding, and the signal is sent in both cases, even if the panel
// was already in that state.
void BorvOsdButtonPanel::SetChildVisible(bool visible, OSD_BUTTON_TYPE type, const QPoint &point)
{
    if (!visible) {
        if (m_childPanel) {
            m_childPanel->hide();
        }
    } else {
        EnsureChildPanel();
        const QSet<OSD_BUTTON_TYPE> children = ChildTypesOf(type);
        BorvOsdButton *owner = m_buttons.value(type);
        m_childColumn->setEnabled(false);
        for (BorvOsdButton *child : qAsConst(m_childButtons)) {
            child->setVisible(children.contains(child->GetBtnType()));
        }
        for (auto it = m_sliders.cbegin(); it != m_sliders.cend(); ++it) {
            if (it.key()->GetBtnType() != OSD_BTN_MICROPHONE) {
                it.value()->setVisible(it.key() == owner);
            }
        }
        m_childColumn->setEnabled(true);
        // With ZOOM open, clicking IRIS comes here with both checked, and ZOOM is unchecked. It
        // has to be silent: a click on ZOOM would run SetChildVisible(false) and close the panel
        // that is being opened.
        for (BorvOsdButton *parent : qAsConst(m_parentButtons)) {
            if (parent != owner && parent->isChecked()) {
                SetButtonCheckedSilently(parent, false);
            }
        }
        RepositionChildPanel(m_childPanel, point, true);
    }
    emit SigSetChildBtnPanelVisible(visible);
}

// Centres the panel over the button and lets it overlap the button's top by one padding, so the
// pointer can pass between them without a gap. With the point at (100, 200), a button width of 40,
// a padding of 4 and a panel of 30 by 92, it moves to (105, 112) and ends at 204.
void BorvOsdButtonPanel::RepositionChildPanel(QWidget *panel, const QPoint &point, bool visible)
{
    // The size has to be settled first, since both coordinates depend on it and the visible
    // children may just have changed.
    panel->adjustSize();
    const int width = BorvOsdUtils::GetBtnSize(m_itemSize).width();
    const int padding = BorvOsdUtils::GetBtnPadding(m_itemSize);
    panel->move(point.x() + (width - panel->width()) / 2, point.y() + padding - panel->height());
    panel->raise();
    panel->setVisible(visible);
}

void BorvOsdButtonPanel::UpdateChildBtnPanelPosition()
{
    BorvOsdButton *stream = m_buttons.value(OSD_BTN_STREAM_PROFILE);
    if (!m_childPanel || m_childPanel->isHidden() || !stream || stream->isHidden() || !stream->isChecked()) {
        return;
    }
    RepositionChildPanel(m_childPanel, ButtonPoint(stream), true);
}

// Keeps the microphone panel above its button, shown only while the button is checked. It runs
// when the button moves, resizes, shows or hides, when this widget moves, and after a click.
void BorvOsdButtonPanel::UpdateMicSliderPosition()
{
    BorvOsdButton *mic = m_buttons.value(OSD_BTN_MICROPHONE);
    if (!mic) {
        return;
    }
    if (!mic->isVisible() || mic->isHidden()) {
        if (m_micPanel) {
            m_micPanel->hide();
        }
        return;
    }
    // Made the first time the button shows: a hidden panel keeps the place it was last given.
    EnsureMicPanel();
    RepositionChildPanel(m_micPanel, ButtonPoint(mic), mic->isChecked());
}

// Only observes and returns false on each path, so the buttons still handle their own events.
bool BorvOsdButtonPanel::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        SlotShowPanel(watched);
        break;
    case QEvent::Enter:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        SetCurHoverBtnStyle(watched);
        break;
    case QEvent::Leave:
    case QEvent::HoverLeave:
        ClearCurHoverBtnStyle(watched);
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        if (watched == m_buttons.value(OSD_BTN_MICROPHONE)) {
            UpdateMicSliderPosition();
        }
        break;
    default:
        break;
    }
    return false;
}

// Remembers the button under the pointer and, for the volume button, opens or closes its slider.
// The child panel is filtered too, but it is not a button and is turned away by the cast.
void BorvOsdButtonPanel::SetCurHoverBtnStyle(QObject *object)
{
    auto *button = qobject_cast<BorvOsdButton *>(object);
    if (!button) {
        return;
    }
    m_hoveredBtn = button;
    button->setAttribute(Qt::WA_UnderMouse, true);
    if (button->GetBtnType() == OSD_BTN_VOLUME) {
        // Every hover move comes here: the panel changes only when its state is not yet the
        // one wanted (the slider open over an unmuted button, closed over a muted one).
        const bool open = !button->isChecked();
        const BorvSlider *slider = m_sliders.value(button);
        const bool childShown = m_childPanel && !m_childPanel->isHidden();
        const bool sliderShown = childShown && slider && !slider->isHidden();
        // The child panel may be open for another group; then sliderShown is false and the panel
        // is switched to the slider. Over a muted button any open child panel is closed.
        if (open ? !sliderShown : childShown) {
            SetChildVisible(open, OSD_BTN_VOLUME, ButtonPoint(button));
        }
    }
}

// Ends the hover state unless the pointer is still on the button or its slider. SlotHidePanel
// passes null, which matches neither object, so hiding skips the pointer check and the slider
// closes even under the pointer.
void BorvOsdButtonPanel::ClearCurHoverBtnStyle(QObject *object)
{
    if (!m_hoveredBtn) {
        return;
    }
    // The slider's button, whether or not its panel is made yet.
    const OSD_BUTTON_TYPE hoveredType = m_hoveredBtn->GetBtnType();
    const bool hasSlider = (hoveredType == OSD_BTN_VOLUME && m_hasVolume) || (hoveredType == OSD_BTN_MICROPHONE && m_hasMic);
    // The extra test on m_childPanel keeps a null object from matching a panel that has not been
    // made.
    if (hasSlider && (object == m_hoveredBtn || (m_childPanel && object == m_childPanel))) {
        // The pointer only moved between the button and its slider.
        const QPoint global = QCursor::pos();
        const bool inButton = m_hoveredBtn->rect().contains(m_hoveredBtn->mapFromGlobal(global));
        const bool inChild = m_childPanel && m_childPanel->isVisible() && m_childPanel->rect().contains(m_childPanel->mapFromGlobal(global));
        if (inButton || inChild) {
            return;
        }
    }
    if (hasSlider && !(m_hoveredBtn->GetBtnType() == OSD_BTN_MICROPHONE && m_hoveredBtn->isChecked())) {
        SetChildVisible(false, m_hoveredBtn->GetBtnType(), ButtonPoint(m_hoveredBtn));
    }
    // A button still held down stays the hovered one, so its look does not change in the middle of
    // a press. A later leave, show or hide ends the state.
    if (!m_hoveredBtn->isDown()) {
        m_hoveredBtn->setAttribute(Qt::WA_UnderMouse, false);
        m_hoveredBtn->update();
        m_hoveredBtn = nullptr;
    }
}

// Opens the bar, making it if needed, and restarts the hide timer. During SlotHidePanel m_hiding
// turns this away, so events caused by hiding cannot open the bar again.
void BorvOsdButtonPanel::SlotShowPanel(QObject *watched)
{
    if (!IsEnabled() || m_hiding) {
        return;
    }
    EnsureBarButtons();
    m_bar->setCursor(GetCursor(CURSOR_ARROW));
    RepolishBar();
    m_bar->show();
    // Drops a hover state that has outlived the pointer's stay on the button, for instance when no
    // leave event came for it.
    if (m_hoveredBtn && !m_hoveredBtn->rect().contains(m_hoveredBtn->mapFromGlobal(QCursor::pos()))) {
        ClearCurHoverBtnStyle(watched);
    }
    m_hideTimer.start();
}

void BorvOsdButtonPanel::HideUnlessPointed()
{
    // The bar's buttons take no pointer moves: a pointer resting on one, or on a button of an
    // open sub-panel (on its way to "+", or reading a tooltip), restarts nothing, and the bar
    // would vanish under it, a press then landing on the picture.
    const QPoint global = QCursor::pos();
    for (QWidget *part : {m_bar, m_childPanel, m_micPanel}) {
        if (part && part->isVisible() && part->rect().contains(part->mapFromGlobal(global))) {
            m_hideTimer.start();
            return;
        }
    }
    SlotHidePanel();
}

// Closes the bar and the child panel and returns open groups to rest. The order matters: m_hiding
// is raised before the first hide and cleared last, because the resets below click buttons and so
// run the normal click path.
void BorvOsdButtonPanel::SlotHidePanel()
{
    BorvOsdButton *mic = m_buttons.value(OSD_BTN_MICROPHONE);
    if (mic && mic->isChecked()) {
        return;  // the bar stays while the user talks
    }
    m_hideTimer.stop();
    m_hiding = true;
    if (m_bar) {
        m_bar->hide();
    }
    if (m_childPanel) {
        m_childPanel->hide();
    }
    ResetToggledButtons(false);
    ClearCurHoverBtnStyle(nullptr);
    m_hiding = false;
}

void BorvOsdButtonPanel::SlotHideChildPanel()
{
    ResetToggledButtons(false);
}

void BorvOsdButtonPanel::SlotResetPanel()
{
    ResetToggledButtons(true);
}

void BorvOsdButtonPanel::SlotUncheckDragZoom()
{
    SetBtnChecked(OSD_BTN_DRAG_ZOOM, false, false);
}

// Runs after the button has toggled, so checked is already the new state. Groups only open or
// close the child panel; the other types send their signal, then close open groups and settle the
// buttons that exclude each other.
void BorvOsdButtonPanel::SlotClickSignalMapper(int value)
{
    using namespace BorvOsdButtonPanelFile;
    const auto type = static_cast<OSD_BUTTON_TYPE>(value);
    BorvOsdButton *button = m_buttons.value(type);
    if (!button) {
        return;
    }
    const bool checked = button->isChecked();
    if (IsParentType(type) && button->isCheckable()) {
        SetChildVisible(checked, type, ButtonPoint(button));
        if (checked) {
            UpdateProccesorBtn(type);
        }
        BorvOsdUtils::SetBtnToolTip(button);
        // Returns before ResetToggledButtons, which would see this group as checked and click it
        // closed again.
        return;
    }
    switch (type) {
    case OSD_BTN_VOLUME:
        // The mute state has just changed under the pointer, so this opens or closes the slider
        // right away instead of at the next hover move. Opening also unchecks the groups, so the
        // reset below finds none to click.
        SetCurHoverBtnStyle(button);
        emit SigAudioMuteChanged(checked);
        break;
    case OSD_BTN_MICROPHONE:
        // SetBtnChecked can click the button while the bar is hidden. The bar has to open first,
        // because UpdateMicSliderPosition shows the panel only over a visible button.
        if ((!m_bar || m_bar->isHidden()) && checked) {
            SlotShowPanel(nullptr);
        }
        UpdateMicSliderPosition();
        emit SigMicrophone(checked);
        break;
    case OSD_BTN_NEXT_PAGE:
        ChangePage(OSD_BTN_MULTIPAGE_NEXT);
        break;
    case OSD_BTN_PREV_PAGE:
        ChangePage(OSD_BTN_MULTIPAGE_PREV);
        break;
    default:
        EmitClickSignal(type, checked);
        break;
    }
    // A child button keeps its group open, so that zoom steps or stream choices can follow one
    // another.
    if (!IsChildButton(type)) {
        ResetToggledButtons(false);
    }
    if (checked) {
        UpdateProccesorBtn(type);
    }
    BorvOsdUtils::SetBtnToolTip(button);
}

// Turns a click into its signal. The checked value matters only for toggle types; group types,
// volume, microphone and page buttons send nothing here. ResetToggledButtons also calls it
// directly for a transaction button not made yet.
void BorvOsdButtonPanel::EmitClickSignal(OSD_BUTTON_TYPE type, bool checked)
{
    using namespace BorvOsdButtonPanelFile;
    switch (type) {
    case OSD_BTN_INSTANT_PLAYBACK: emit SigPlayback(); break;
    case OSD_BTN_CAM_EDIT: emit SigCamEdit(); break;
    case OSD_BTN_EMAP_EDIT: emit SigEmapEdit(); break;
    case OSD_BTN_SPEAKER_EDIT: emit SigSpeakerEdit(); break;
    case OSD_BTN_VA_EDIT: emit SigVAEdit(); break;
    case OSD_BTN_TRANSACTION: emit SigShowTransaction(checked); break;
    case OSD_BTN_HOME:
        // PTZ home wins when the camera has both; the fisheye region is used only without that
        // capability.
        if (m_mediaInfo.ptzCap & PTZ_CAP_HOME) {
            emit SigPtzHome();
        } else if (m_mediaInfo.fisheyeRegion.id != -1) {
            emit SigFisheyeHome();
        }
        break;
    case OSD_BTN_ABS_POS: emit SigAbsPos(checked); break;
    case OSD_BTN_AUTO_PAN:
    case OSD_BTN_AUTO_PAN_START: emit SigAutoPan(true); break;
    case OSD_BTN_AUTO_PAN_STOP: emit SigAutoPan(false); break;
    case OSD_BTN_OBJ_TRACKING_START: emit SigObjTracking(true); break;
    case OSD_BTN_OBJ_TRACKING_STOP: emit SigObjTracking(false); break;
    case OSD_BTN_SNAPSHOT: emit SigSnapshot(); break;
    case OSD_BTN_DRAG_ZOOM: emit SigDragZoom(checked); break;
    case OSD_BTN_PAUSE: emit SigPause(checked); break;
    case OSD_BTN_MANUAL_REC: emit SigManualRecording(checked); break;
    case OSD_BTN_AUTO_FOCUS: emit SigAutoFocus(); break;
    case OSD_BTN_FIX_ASPECT_RATIO: emit SigFixedAspectRatio(checked); break;
    case OSD_BTN_DOWNLOAD: emit SigDownload(); break;
    case OSD_BTN_STREAM_BY_CAM: emit SigUiStmTypeChanged(UI_STREAM_BY_CAM); break;
    case OSD_BTN_STREAM_HIGH: emit SigUiStmTypeChanged(UI_STREAM_HIGH); break;
    case OSD_BTN_STREAM_BALANCED: emit SigUiStmTypeChanged(UI_STREAM_BALANCED); break;
    case OSD_BTN_STREAM_LOW: emit SigUiStmTypeChanged(UI_STREAM_LOW); break;
    case OSD_BTN_SPEED_DRY: emit SigSpeedDry(); break;
    case OSD_BTN_BOOKMARK: emit SigBookmark(); break;
    case OSD_BTN_WIPER_ON: emit SigWiper(true); break;
    case OSD_BTN_WIPER_OFF: emit SigWiper(false); break;
    case OSD_BTN_LED_ON: emit SigLed(1); break;
    case OSD_BTN_LED_OFF: emit SigLed(0); break;
    case OSD_BTN_IMG_ENHANCE: emit SigImgEnhance(); break;
    case OSD_BTN_VIDEO_INFO: emit SigVideoLabel(checked); break;
    default: break;
    }
}

void BorvOsdButtonPanel::SlotPressSignalMapper(int value)
{
    const auto type = static_cast<OSD_BUTTON_TYPE>(value);
    BorvOsdButton *button = m_buttons.value(type);
    if (!button) {
        return;
    }
    // Qt sets the down state before it emits pressed and clears it before released, so the same
    // slot sees true at the start and false at the end.
    const bool start = button->isDown();
    switch (type) {
    case OSD_BTN_ZOOM_IN:
    case OSD_BTN_ZOOM_OUT:
        emit SigZoom(type == OSD_BTN_ZOOM_IN, start);
        break;
    case OSD_BTN_IRIS_IN:
    case OSD_BTN_IRIS_OUT:
        emit SigIris(type == OSD_BTN_IRIS_IN, start);
        break;
    case OSD_BTN_FOCUS_IN:
    case OSD_BTN_FOCUS_OUT:
        emit SigFocus(type == OSD_BTN_FOCUS_IN, start);
        break;
    default:
        return;
    }
    // The bar must not go away while a button is held, as its release has to arrive to stop the
    // movement.
    if (start) {
        m_hideTimer.stop();
    } else {
        m_hideTimer.start();
    }
}

// Absolute position and drag zoom exclude each other: turning one on clicks the other off, so its
// signal is sent too. The nested click arrives with checked false and does not come back here,
// which ends the chain.
void BorvOsdButtonPanel::UpdateProccesorBtn(OSD_BUTTON_TYPE type)
{
    if (type == OSD_BTN_ABS_POS) {
        SetBtnChecked(OSD_BTN_DRAG_ZOOM, false, false);
    } else if (type == OSD_BTN_DRAG_ZOOM) {
        SetBtnChecked(OSD_BTN_ABS_POS, false, false);
    }
}

// Returns toggled buttons to rest, which is on for the transaction button and off for the others.
// A partial reset closes the groups and clears image enhancement; a full one also resets the
// lasting toggles. Where a button is clicked its signal goes out, while a silent change tells
// nobody.
void BorvOsdButtonPanel::ResetToggledButtons(bool all)
{
    if (!m_barButtonsMade) {
        // Every button not made yet is unchecked but the transaction button, whose rest state is
        // on: a full reset clicks it on, as it would the button.
        if (all && !m_transactionOn && m_typeOrder.contains(OSD_BTN_TRANSACTION)) {
            m_transactionOn = true;
            EmitClickSignal(OSD_BTN_TRANSACTION, true);
        }
        return;
    }
    // A copy: a click below may run a nested partial reset.
    const QList<BorvOsdButton *> buttons = m_buttonOrder;
    for (BorvOsdButton *button : buttons) {
        if (!button->isCheckable()) {
            continue;
        }
        const OSD_BUTTON_TYPE type = button->GetBtnType();
        const bool resetState = type == OSD_BTN_TRANSACTION;
        // Checked afresh for each button, because an earlier click may have reset it. If PAUSE
        // comes before an open ZOOM, clicking PAUSE runs a nested partial reset that closes ZOOM,
        // and the outer loop must not click ZOOM open again.
        if (button->isChecked() == resetState) {
            continue;
        }
        switch (type) {
        case OSD_BTN_VOLUME:
        case OSD_BTN_FIX_ASPECT_RATIO:
        case OSD_BTN_MANUAL_REC:
        case OSD_BTN_VIDEO_INFO:
            if (all) {
                SetButtonCheckedSilently(button, resetState);
            }
            break;
        case OSD_BTN_TRANSACTION:
        case OSD_BTN_ABS_POS:
        case OSD_BTN_DRAG_ZOOM:
        case OSD_BTN_PAUSE:
        case OSD_BTN_MICROPHONE:
            if (all) {
                button->click();
            }
            break;
        case OSD_BTN_IMG_ENHANCE:
            // The enhancement window opens on every click and keeps no state in the button: a
            // click here would send a second SigImgEnhance that undoes the user's.
            SetButtonCheckedSilently(button, false);
            break;
        // What remains are the checked group buttons; clicking one hides the child panel through
        // SlotClickSignalMapper.
        default:
            button->click();
            break;
        }
    }
}

// Collects the offered buttons in their order in the left row, since m_visibleTypes is a set and
// has no order. Buttons not offered are hidden here because ChangePage only touches those in the
// list.
void BorvOsdButtonPanel::UpdateMultiPageBtnList()
{
    m_pagedButtons.clear();
    for (int i = 0; m_leftRow && i < m_leftRow->count(); ++i) {
        auto *button = qobject_cast<BorvOsdButton *>(m_leftRow->itemAt(i)->widget());
        if (!button) {
            continue;
        }
        if (IsBtnVisible(button->GetBtnType())) {
            m_pagedButtons.append(button);
        } else {
            button->hide();
        }
    }
    ChangePage(OSD_BTN_MULTIPAGE_FIRST);
}

// Works out how many buttons fit and shows the requested page. With a width of 500, a split of 20
// with padding 5, buttons of 40 and padding 10, it is 475 / 50 - 1 = 8 per page.
void BorvOsdButtonPanel::ChangePage(OSD_BTN_MULTIPAGE_TYPE kind)
{
    const QSize button = BorvOsdUtils::GetBtnSize(m_itemSize);
    const int unit = button.width() + BorvOsdUtils::GetBtnPadding(m_itemSize);
    int perPage = 0;
    if (unit > 0) {
        // One place is kept for a page button.
        perPage = (width() - BorvOsdUtils::GetSplitSize(m_itemSize).width() - BorvOsdUtils::GetSplitPadding(m_itemSize)) /
                      unit -
                  1;
    }
    const int count = m_pagedButtons.size();
    int lastPage = 0;
    if (perPage > 0 && count > 0) {
        // Subtracting one keeps a full last page from adding an empty one: with 8 per page, 16
        // buttons end on page 1 and 17 on page 2, counted from 0.
        lastPage = (count - 1) / perPage;
    }
    if (kind == OSD_BTN_MULTIPAGE_FIRST) {
        m_currentPage = 0;
    } else if (kind == OSD_BTN_MULTIPAGE_NEXT) {
        m_currentPage = qMin(m_currentPage + 1, lastPage);
    } else {
        m_currentPage = qMax(m_currentPage - 1, 0);
    }
    const int first = perPage * m_currentPage;
    // The rows and page buttons may not exist yet. EnsureBarButtons ends in
    // UpdateMultiPageBtnList, which comes back here with the real list.
    if (!m_barButtonsMade) {
        return;  // made on the first page
    }

    m_leftRow->setEnabled(false);
    for (int i = 0; i < count; ++i) {
        m_pagedButtons.at(i)->setVisible(i >= first && i < first + perPage);
    }
    BorvOsdButton *split = m_buttons.value(OSD_BTN_PAGE_SPLIT);
    BorvOsdButton *next = m_buttons.value(OSD_BTN_NEXT_PAGE);
    BorvOsdButton *prev = m_buttons.value(OSD_BTN_PREV_PAGE);
    if (count <= perPage) {
        split->hide();
        next->hide();
        prev->hide();
    } else if (first + perPage < count) {
        if (m_currentPage == 0) {
            split->show();
            next->show();
            prev->hide();
        }
    } else {
        split->show();
        prev->show();
        next->hide();
    }
    m_leftRow->setEnabled(true);
    // The stream button may have moved or left the page, and the open child panel is placed by it.
    if (m_childPanel && !m_childPanel->isHidden()) {
        UpdateChildBtnPanelPosition();
    }
}

void BorvOsdButtonPanel::mouseReleaseEvent(QMouseEvent *event)
{
    // A release on the panel itself, outside its buttons, closes an open group.
    ResetToggledButtons(false);
    QWidget::mouseReleaseEvent(event);
}

void BorvOsdButtonPanel::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();  // the double click does not reach the player
}

void BorvOsdButtonPanel::mouseMoveEvent(QMouseEvent *event)
{
    // Mouse tracking was switched on in the constructor, so this also runs when the pointer moves
    // with no button held.
    SlotShowPanel(nullptr);
    QWidget::mouseMoveEvent(event);
}

void BorvOsdButtonPanel::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // The sub-panels are siblings and do not move along with this widget, so they have to be
    // placed again.
    if (m_childPanel && !m_childPanel->isHidden()) {
        UpdateChildBtnPanelPosition();
    }
    UpdateMicSliderPosition();
}

void BorvOsdButtonPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Kept even when there is no bar, since MakeBar takes its geometry from here. The first page
    // is shown again because the width decides how many buttons fit.
    m_barRect = rect();
    if (m_bar) {
        m_bar->setGeometry(m_barRect);
    }
    ChangePage(OSD_BTN_MULTIPAGE_FIRST);
}
