/*
 * Edits one layout, from its name, flags and e-map to its type, cells and interval, and turns the
 * result into save parameters. LayoutSelected or NewLayout puts the working state into Private;
 * UpdateUi then fills the widgets from it and keeps savedLayout, the copy that IsDirty compares
 * against. LayoutSelected must come before UpdateUi, which relies on the index and type it sets.
 * Changes to the working state are followed by UpdateLayoutAndText on the current display. Preview
 * pictures arrive later, and an answer counts only while its request id is still pending.
 */
#include "apps/liveview/layouteditor/LayoutForm.h"

#include <QDateTime>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMap>
#include <QMetaEnum>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSet>
#include <QStackedLayout>
#include <QUuid>
#include <QVBoxLayout>

#include <json/json.h>

#include "core/BoundedImage.h"
#include "core/JournalSender.h"
#include "apps/liveview/layouteditor/CustomizeLayoutDisplayWidget.h"
#include "apps/liveview/layouteditor/DragDropLayoutDisplayWidget.h"
#include "apps/liveview/layouteditor/GroupLayoutDisplayWidget.h"
#include "apps/liveview/layouteditor/LayoutBtnInfo.h"
#include "apps/liveview/layouteditor/LayoutSrcItemUtils.h"
#include "apps/liveview/layouteditor/SeqViewDisplayWidget.h"
#include "core/DpiUtils.h"
#include "core/JournalDefs.h"
#include "core/VTRYJson.h"
#include "desktop/Privilege.h"
#include "media/MediaUtils.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "store/BorvSrcList.h"
#include "store/EmapUtils.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"
#include "storeutil/LayoutUtils.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvNetworkRequest.h"
#include "webapi/BorvWebApi.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/RawReplyCallbackAdapter.h"
#include "webapi/WebApiUtils.h"
#include "widget/window/BorvBaseWindow.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/mixin/BorvListener.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/srctree/BorvSrcListWidget.h"
#include "widget/window/WindowLookups.h"

namespace LayoutFormFile {

const int kLabelWidth = 105;
const int kFieldHeight = 28;
const int kFieldWidth = 330;
// FitNamePanel never makes the name field narrower than this, nor wider than kFieldWidth.
const int kFieldLeastWidth = 160;
const int kIntervalWidth = 88;
const int kDefaultInterval = 10;
const int kPrivOperEditLayout = Privilege::PRIV_OPER_EDIT_LAYOUT;
const int kPrivOperAddLayout = Privilege::PRIV_OPER_ADD_DEL_LAYOUT;

Skin *S()
{
    return GetSkinInstance();
}

QString Color(int module, int key)
{
    return S()->GetString(module, key);
}

// Gives the part of the icon file name that stands for a type. Type 14 is the second arrangement
// of 13 blocks, so it uses "13_b", and RetranslateUi labels it 13 as well. Type 6 has a separate
// picture in the LMX app. Other numeric types use their own number, so 9 gives "9".
QString IconName(LAYOUT_TYPE type, LAYOUT_APP_TYPE app)
{
    switch (type) {
    case LAYOUT_TYPE_SEQUENCE:
        return QStringLiteral("sequence");
    case 14:
        return QStringLiteral("13_b");
    case LAYOUT_TYPE_ALERT:
        return QStringLiteral("alert");
    case LAYOUT_TYPE_CAM_GROUP:
        return QStringLiteral("camera_group");
    case 6:
        return app == LAYOUT_APP_LMX ? QStringLiteral("6_lmx") : QStringLiteral("6");
    default:
        return QString::number(type);
    }
}

QString TypeBtnStyle(const QString &icon, int side)
{
    // arg fills in %1 and leaves %x alone, because %x is not one of its place markers. For icon
    // "9" and state "hover", GetImageDprReplacedPath therefore receives
    // ":/Layout/images/%x/icon_indicator_layout_9_hover.png".
    const QString base = QStringLiteral(":/Layout/images/%x/icon_indicator_layout_%1_").arg(icon);
    const auto image = [&base](const char *state) {
        return DpiUtils::GetImageDprReplacedPath(base + QLatin1String(state) + QStringLiteral(".png"), 0);
    };
    const QString size = QString::number(side);
    // The whole button is drawn by its indicator, which has the same side as the button itself.
    // The checked state has no hover rule, so a checked button keeps its pressed picture under the
    // mouse.
    return QStringLiteral("QRadioButton{background-color: transparent; border: none;}"
                          "QRadioButton::indicator{width: ") +
           size + QStringLiteral("px; height: ") + size +
           QStringLiteral("px;}QRadioButton::indicator:unchecked{image: url(") + image("normal") +
           QStringLiteral(");}QRadioButton::indicator:unchecked:hover, QRadioButton::indicator:unchecked:pressed"
                          "{image: url(") +
           image("hover") + QStringLiteral(");}QRadioButton::indicator:checked{image: url(") + image("pressed") +
           QStringLiteral(");}");
}

// The owner of one snapshot request: the request's id, known once it is sent.
class SnapshotOwner : public Destructible
{
public:
    // Stays 0 until GetCamPreview stores the id returned by the send call. The answer slot uses it
    // to find the channel in pendingSnapshots.
    int reqId = 0;
};

// The owner of one e-map picture request: {"CrvId", "EmapId"} and the request's id.
class EmapOwner : public VTRYJson::DestructibleJson
{
public:
    using VTRYJson::DestructibleJson::DestructibleJson;
    // Filled in after sending, like the snapshot id. EmapPreviewCallback removes it from
    // pendingEmaps to tell a live answer from an aborted one.
    int reqId = 0;
};

bool IsAllowAddLayout()
{
    return PrivUtils::IsOperAllow(static_cast<PRIV_OPER_SETTING>(kPrivOperAddLayout));
}

// The least width a display yields to on a narrow desktop, and the type buttons' spacing: 15,
// down to 2 on a narrow desktop.
constexpr int kDisplayLeastWidth = 240;
constexpr int kTypeSpacing = 15;
constexpr int kTypeLeastSpacing = 2;

// A display made for the form's edit zone, put into its stack.
template <typename Display>
Display *NewDisplay(LayoutForm *form, QWidget *zone, QStackedLayout *stack, const QByteArray &dragScopeId)
{
    auto *display = new Display(form, zone);
    // The skin's least width holds wherever the editor has its own least width; on a narrower
    // desktop (scale 2 on a full-HD screen) the grid yields rather than run past the window.
    display->setMinimumWidth(qMin(display->minimumWidth(), kDisplayLeastWidth));
    display->SetDragScopeId(dragScopeId);
    display->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // QStackedLayout makes the first widget added the current one and does not switch for later
    // ones. A display built later therefore stays out of sight until the caller passes it to
    // setCurrentWidget.
    stack->addWidget(display);
    return display;
}

}  // namespace LayoutFormFile

// A user with the manager privilege is judged by the edit-layout operation setting alone; the
// layout's own privilege value is not looked at. For anyone else that value decides.
bool HasLayoutEditPriv(const LayoutInfo &layout)
{
    if (PrivUtils::HasMgrPriv()) {
        return PrivUtils::IsOperAllow(static_cast<PRIV_OPER_SETTING>(LayoutFormFile::kPrivOperEditLayout));
    }
    return PrivUtils::HasEditPriv(static_cast<ITEM_PRIV_TYPE>(layout.privilege));
}

// Holds the form's state and widgets. layoutType, channels, customRects and camGrpId are the
// working copy that the user edits, while savedLayout is the layout last shown by UpdateUi. The
// two must stay apart, or IsDirty would have nothing to compare.
class LayoutForm::Private
{
public:
    BaseLayoutEditor *editor = nullptr;
    LAYOUT_APP_TYPE appType = LAYOUT_APP_LIVEVIEW;
    // -1 means a new layout. 0 is the first row, which UpdateUi treats as the automatic layout
    // outside the LMX app and standalone mode. UpdateUi gives no edit right for values below -1,
    // except in the LMX app.
    int selectedIdx = -1;
    LAYOUT_TYPE layoutType = LAYOUT_TYPE_NONE;
    int camGrpId = -1;
    LayoutInfo savedLayout;
    QList<LayoutInfo::ChannelElement> channels;
    QList<QRect> customRects;
    bool previewMode = false;
    // Made once per form and given to the source tree and to each display, so the widgets of one
    // form share an id that differs from that of any other form.
    QByteArray dragScopeId = QUuid::createUuid().toByteArray();
    bool appFixedRatio = false;
    int archId = 0;
    QMap<LAYOUT_TYPE, QRadioButton *> typeButtons;
    // The types a decoder device's model takes (UpdateLayoutBtnList); every type until set.
    QList<LAYOUT_TYPE> offeredTypes;
    // Separates "no list given" from "an empty list given": before the first list no type is held
    // back, while an empty list hides every type button.
    bool offeredTypesSet = false;
    // Indexed by LayoutBtnInfo's display index: grid, sequence, camera group. The last two entries
    // stay null until GetLayoutDisplayByType builds them, so code that walks the list must check
    // for null.
    QList<LayoutDisplayBaseWidget *> displays;
    LayoutDisplayBaseWidget *curDisplay = nullptr;
    DragDropLayoutDisplayWidget *gridDisplay = nullptr;
    // Keyed by crvId, then camId. A null image may be stored here after an undecodable answer;
    // GetElementPreview treats it like a missing entry and asks again on its next pass.
    QMap<int, QMap<int, QImage>> camPreviews;
    // Keyed by crvId, then e-map id. Pictures that arrive through EmapPreviewCallback have already
    // been scaled to the skin's preview side.
    QMap<int, QMap<int, QImage>> emapPreviews;
    // Snapshot requests on their way (request id) and the channel each was made for; e-map
    // picture requests on their way.
    QMap<int, LayoutInfo::ChannelElement> pendingSnapshots;
    QSet<int> pendingEmaps;
    BorvSrcListWidget *srcTree = nullptr;

    BorvElideLabel *nameLabel = nullptr;
    BorvLineEdit *nameEdit = nullptr;
    BorvCheckBox *defaultChk = nullptr;
    BorvCheckBox *fixRatioChk = nullptr;
    BorvElideLabel *emapLabel = nullptr;
    BorvComboBox *emapCmb = nullptr;
    QFrame *editZone = nullptr;
    QWidget *typeBar = nullptr;
    QWidget *namePanel = nullptr;
    QStackedLayout *stack = nullptr;
    BorvButtonBar *buttonBar = nullptr;
    QWidget *intervalWidget = nullptr;
    BorvElideLabel *intervalLabel = nullptr;
    BorvComboBox *intervalCmb = nullptr;
    BorvButton *previewBtn = nullptr;
    BorvButton *customizeBtn = nullptr;
    // The mask, its hint and notSupportPanel are built the first time they are needed, so they are
    // null in a form that has never shown them.
    QWidget *editMask = nullptr;
    BorvHintPanel *editMaskHint = nullptr;
    BorvHintPanel *notSupportPanel = nullptr;
    // A top-level window without a parent, which is why the destructor deletes it. It is null
    // whenever no customise window exists, and customDisplay and customBottomBar are set and
    // cleared along with it.
    BorvBaseWindow *customWin = nullptr;
    CustomizeLayoutDisplayWidget *customDisplay = nullptr;
    BorvBottomBar *customBottomBar = nullptr;
};

LayoutForm::LayoutForm(QWidget *parent, LAYOUT_APP_TYPE app) : QWidget(parent), d(new Private)
{
    using namespace LayoutFormFile;
    d->appType = app;
    setFocusPolicy(Qt::ClickFocus);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Expanding);
    setMinimumSize(S()->GetSize(SKIN_MODULE::LAYOUT, SKIN_LAYOUT::FORM_MIN_SIZE));
    // Must exist before the two Init calls, because both cast layout() to QVBoxLayout and append
    // to it. The order of those calls also puts the name panel above the edit zone.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    InitNamePanel();
    InitEditZone();
    // The customise window is made at each Customize click (SlotShowCustomLayout).
    RetranslateUi();
}

LayoutForm::~LayoutForm()
{
    // Aborting also empties the pending maps, so no preview answer is accepted from here on.
    AbortPendingPreviews();
    if (d->customWin) {
        // The destroyed handler from InitCustomLayoutWindow runs inside this delete and writes to
        // d, which still exists because the destructor body has not finished.
        delete d->customWin;
    }
}

QList<LAYOUT_TYPE> LayoutForm::GetLayoutTypeOrder()
{
    // This is the left-to-right order of the buttons in the type bar. The typeButtons map is
    // sorted by type value instead, so walking that map may give a different order.
    return {1, 4, 6, 9, 10, 13, 14, 16, 25, 36, 49, 64, 81, 100, LAYOUT_TYPE_CAM_GROUP, LAYOUT_TYPE_SEQUENCE,
            LAYOUT_TYPE_ALERT};
}

QList<int> LayoutForm::GetIntervalChoices(LAYOUT_TYPE type)
{
    if (type == LAYOUT_TYPE_ALERT) {
        // An alert layout offers nothing above 30 seconds, while the other types go up to 120.
        return {5, 10, 15, 20, 25, 30};
    }
    return {5, 10, 15, 20, 25, 30, 40, 50, 60, 90, 120};
}

// Creates every control for every app and hides those the app does not use. Methods such as
// IsDirty, GetJsonData and RetranslateUi can therefore read the e-map box and the ratio box
// without null checks.
void LayoutForm::InitNamePanel()
{
    using namespace LayoutFormFile;
    auto *panel = new QWidget(this);
    d->namePanel = panel;
    d->nameLabel = new BorvElideLabel(panel);
    d->nameLabel->setFixedSize(kLabelWidth, kFieldHeight);
    d->emapLabel = new BorvElideLabel(panel);
    d->emapLabel->setFixedSize(kLabelWidth, kFieldHeight);
    d->emapCmb = new BorvComboBox(panel);
    d->emapCmb->setFixedSize(kFieldWidth, kFieldHeight);
    d->emapCmb->setEnabled(false);
    d->emapCmb->SetEmptyText(QString());
    d->emapCmb->SetInvalidIndex(-1, true);
    d->defaultChk = new BorvCheckBox(panel);
    d->defaultChk->setChecked(false);
    d->defaultChk->setEnabled(false);
    d->defaultChk->setFocusPolicy(Qt::NoFocus);
    d->fixRatioChk = new BorvCheckBox(panel);
    d->fixRatioChk->setFocusPolicy(Qt::NoFocus);
    d->nameEdit = new BorvLineEdit(panel, VTYPE_NAME, false, -1);
    d->nameEdit->setFixedSize(kFieldWidth, kFieldHeight);
    d->nameEdit->setContextMenuPolicy(Qt::NoContextMenu);
    d->nameEdit->setMouseTracking(true);
    d->nameEdit->setFocusPolicy(Qt::ClickFocus);
    d->nameEdit->setAcceptDrops(false);

    auto *grid = new QGridLayout(panel);
    // Keeps the panel at the size hint of its grid. The form's width thus reaches the panel only
    // through the column and field widths that FitNamePanel sets.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(4);
    grid->setHorizontalSpacing(0);
    grid->setRowMinimumHeight(0, kFieldHeight);
    grid->setRowMinimumHeight(1, kFieldHeight);
    grid->setColumnMinimumWidth(0, kLabelWidth);
    grid->setColumnStretch(3, 1);
    if (d->appType == LAYOUT_APP_LIVEVIEW) {
        grid->addWidget(d->nameLabel, 0, 0);
        grid->addWidget(d->nameEdit, 0, 1);
        grid->addWidget(d->defaultChk, 0, 2, 1, -1);
        grid->addWidget(d->emapLabel, 1, 0);
        grid->addWidget(d->emapCmb, 1, 1);
        d->fixRatioChk->hide();
    } else {
        grid->addWidget(d->nameLabel, 0, 0);
        // The field covers columns 1 and 2 here, which is why FitNamePanel sums both columns for
        // these apps but uses column 1 alone in live view.
        grid->addWidget(d->nameEdit, 0, 1, 1, 2);
        grid->addWidget(d->defaultChk, 1, 1);
        if (d->appType == LAYOUT_APP_LMX) {
            grid->addWidget(d->fixRatioChk, 1, 2, 1, -1);
            connect(d->fixRatioChk, &QAbstractButton::clicked, this, &LayoutForm::SlotFixAspectRatioModeChanged);
        } else {
            d->fixRatioChk->hide();
        }
    }
    d->emapLabel->setVisible(d->appType == LAYOUT_APP_LIVEVIEW);
    d->emapCmb->setVisible(d->appType == LAYOUT_APP_LIVEVIEW);
    auto *outer = static_cast<QVBoxLayout *>(layout());
    outer->addWidget(panel);
    outer->addSpacing(9);
    FitNamePanel();
}

void LayoutForm::FitNamePanel()
{
    using namespace LayoutFormFile;
    const bool liveView = d->appType == LAYOUT_APP_LIVEVIEW;
    // Live View: the name field and e-map box in column 1, "default" in column 2; the others: the
    // name field over both columns, "default" in column 1 and "fix ratio" in column 2.
    const int wide1 = liveView ? 346 : 230;
    const int wide2 = liveView ? 209 : 173;
    QWidget *second = liveView ? static_cast<QWidget *>(d->defaultChk) : d->fixRatioChk;
    // isHidden tells whether the box itself was hidden, not whether the form is on screen, so the
    // result is right before the first show. The timeline app hides the ratio box and needs no
    // width for it.
    const int least2 = second->isHidden() ? 0 : second->sizeHint().width();
    // In live view column 1 is 346 - 330 = 16 pixels wider than the field, so its least width is
    // 160 + 16 = 176. In the other apps the two columns together must leave at least 160 for the
    // field.
    const int least1 = liveView ? kFieldLeastWidth + wide1 - kFieldWidth
                                : qMax(d->defaultChk->sizeHint().width(), kFieldLeastWidth - least2);
    const QMargins outer = layout()->contentsMargins();
    const int room = width() - outer.left() - outer.right() - kLabelWidth;
    // Column 2 gives way first and column 1 takes what remains. In live view with 400 pixels of
    // room and a check box needing 100, column 2 gets 100, since 400 - 346 = 54 is too little.
    // Column 1 then gets 300 and the field 300 - 16 = 284. With 595 pixels of room the columns
    // reach their full 209 and 346.
    const int col2 = qBound(least2, room - wide1, wide2);
    const int col1 = qBound(least1, room - col2, wide1);
    const int field = liveView ? qMin(kFieldWidth, col1 - (wide1 - kFieldWidth)) : qMin(kFieldWidth, col1 + col2);
    auto *grid = static_cast<QGridLayout *>(d->namePanel->layout());
    // resizeEvent calls this for every size change, so leaving when nothing differs avoids setting
    // the widths and laying out the panel again.
    if (grid->columnMinimumWidth(1) == col1 && grid->columnMinimumWidth(2) == col2 && d->nameEdit->width() == field) {
        return;
    }
    grid->setColumnMinimumWidth(1, col1);
    grid->setColumnMinimumWidth(2, col2);
    d->nameEdit->setFixedWidth(field);
    d->emapCmb->setFixedWidth(field);
}

QRadioButton *LayoutForm::GenLayoutTypeBtn(LAYOUT_TYPE type)
{
    using namespace LayoutFormFile;
    const int side = S()->GetSize(SKIN_MODULE::LAYOUT, SKIN_LAYOUT::ICON_BTN_SIZE).width();
    // All type buttons share typeBar as parent, and Qt keeps radio buttons with the same parent
    // exclusive. Checking one therefore unchecks the previous one without further code.
    auto *button = new QRadioButton(d->typeBar);
    button->setStyleSheet(TypeBtnStyle(IconName(type, d->appType), side));
    button->setFixedSize(side, side);
    button->setFocusPolicy(Qt::NoFocus);
    button->setContextMenuPolicy(Qt::NoContextMenu);
    button->setCursor(GetCursor(CURSOR_POINTING_HAND));
    // Connected to clicked and not to toggled, because UpdateUi calls setChecked to show a loaded
    // type. A toggled connection would run the type change then and wipe the channels just loaded.
    connect(button, &QAbstractButton::clicked, this, &LayoutForm::SlotLayoutTypeChanged);
    d->typeButtons.insert(type, button);
    return button;
}

void LayoutForm::InitEditZone()
{
    using namespace LayoutFormFile;
    d->editZone = new QFrame(this);
    // The leading dot limits the rule to plain QFrame objects. Without it, subclasses such as
    // labels inside the zone would take the background too.
    d->editZone->setStyleSheet(QStringLiteral(".QFrame{") + QStringLiteral("background-color: ") +
                               Color(SKIN_MODULE::GENERAL, SKIN_GENERAL::GRAY_BLOCK_COLOR) + QStringLiteral("; ") +
                               QStringLiteral(" border-radius:1px;}"));
    d->editZone->setMinimumSize(S()->GetSize(SKIN_MODULE::LAYOUT, SKIN_LAYOUT::EDIT_ZONE_MIN_SIZE));
    // eventFilter waits for this widget's resize to fit the masks, which belong to no layout.
    d->editZone->installEventFilter(this);

    // Type buttons.
    d->typeBar = new QWidget(d->editZone);
    d->typeBar->setFixedHeight(S()->GetInt(SKIN_MODULE::LAYOUT, SKIN_LAYOUT::LAYOUT_TYPE_PANEL_HEIGHT));
    d->typeBar->setStyleSheet(QStringLiteral(".QWidget{background-color:transparent; border-bottom:1px solid ") +
                              Color(SKIN_MODULE::LAYOUT, SKIN_LAYOUT::PANEL_LAYOUT_TYPE_BORDER_COLOR) +
                              QStringLiteral("; border-radius:0px;}"));
    auto *typeRow = new QHBoxLayout(d->typeBar);
    typeRow->setContentsMargins(2, 9, 2, 12);
    typeRow->setSpacing(kTypeSpacing);
    d->typeBar->installEventFilter(this);
    for (LAYOUT_TYPE type : GetLayoutTypeOrder()) {
        typeRow->addWidget(GenLayoutTypeBtn(type));
    }
    // The stretch takes up the spare width, so the buttons stay together at the left.
    typeRow->addStretch();

    // Source tree.
    d->srcTree = new BorvSrcListWidget(d->editZone,
                                       static_cast<SRC_LIST_MODE>(LayoutUtils::GetDefaultSrcListMode(d->appType)));
    d->srcTree->setFixedWidth(S()->GetInt(SKIN_MODULE::LAYOUT, SKIN_LAYOUT::SRC_LIST_WIDGET_WIDTH));
    d->srcTree->SetSelectEnable(true);
    d->srcTree->SetDragScopeId(d->dragScopeId);
    connect(d->srcTree, &BorvSrcListWidget::SigListModeChanged, this, &LayoutForm::SlotFilterSrcList);
    connect(d->srcTree, &BorvSrcListWidget::SigRequestReFilter, this, &LayoutForm::SlotFilterSrcList);
    connect(d->srcTree, &BorvSrcListWidget::SigListLoadDone, this, &LayoutForm::SigListLoadDone);

    // Displays: grid, sequence, camera group. The grid shows first; the others are made when a
    // layout of their kind is first shown (GetLayoutDisplayByType).
    auto *stackHolder = new QWidget(d->editZone);
    d->stack = new QStackedLayout(stackHolder);
    d->gridDisplay = NewDisplay<DragDropLayoutDisplayWidget>(this, d->editZone, d->stack, d->dragScopeId);
    // The positions must match the display index from LayoutBtnInfo, as GetLayoutDisplayByType
    // uses that index directly.
    d->displays = {d->gridDisplay, nullptr, nullptr};
    // resizeEvent, LoadSrcList and the preview methods use curDisplay without a null check, so it
    // is set as soon as the grid exists.
    d->curDisplay = d->gridDisplay;

    // Interval, preview and customise.
    d->buttonBar = new BorvButtonBar(d->editZone);
    d->intervalWidget = new QWidget(d->buttonBar);
    auto *intervalRow = new QHBoxLayout(d->intervalWidget);
    intervalRow->setContentsMargins(0, 0, 0, 0);
    intervalRow->setSpacing(5);
    d->intervalLabel = new BorvElideLabel(d->intervalWidget);
    d->intervalLabel->setStyleSheet(
        QStringLiteral("QLabel{") + QStringLiteral("color: ") +
        Color(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR) + QStringLiteral("; ") +
        QStringLiteral("font-size: ") + QString::number(S()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL)) +
        QStringLiteral("px; ") + QStringLiteral("font-weight:normal;}QLabel:disabled{") + QStringLiteral("color: ") +
        Color(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_DISABLED_COLOR) + QStringLiteral("; ") +
        QStringLiteral("}"));
    d->intervalCmb = new BorvComboBox(d->intervalWidget);
    d->intervalCmb->setFixedSize(kIntervalWidth, S()->GetInt(SKIN_MODULE::BORV_COMBO_BOX, SKIN_BORV_COMBO_BOX::BOX_MIN_H));
    d->intervalCmb->setEnabled(true);
    intervalRow->addWidget(d->intervalLabel);
    intervalRow->addWidget(d->intervalCmb);
    d->previewBtn = new BorvButton(d->buttonBar);
    d->customizeBtn = new BorvButton(d->buttonBar);
    d->buttonBar->AddButton(d->intervalWidget);
    d->buttonBar->AddRightButton(d->previewBtn);
    d->buttonBar->AddRightButton(d->customizeBtn);
    connect(d->customizeBtn, &QAbstractButton::clicked, this, &LayoutForm::SlotShowCustomLayout);
    connect(d->previewBtn, &QAbstractButton::clicked, this, &LayoutForm::SlotPreviewOnOff);
    UpdateCmbInterval();
    if (d->appType != LAYOUT_APP_LIVEVIEW) {
        d->intervalWidget->hide();
    }

    // The default type runs one full type change.
    d->typeButtons.value(GetDefaultLayoutType())->click();

    auto *grid = new QGridLayout(d->editZone);
    grid->setVerticalSpacing(0);
    grid->setHorizontalSpacing(10);
    grid->setContentsMargins(12, 0, 12, 0);
    // Rows 1 and 3 are 8 pixel gaps. Row 0 holds the type bar, row 2 the stretching display and
    // row 4 the button bar.
    grid->setRowMinimumHeight(1, 8);
    grid->setRowMinimumHeight(3, 8);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(1, 1);
    grid->addWidget(d->typeBar, 0, 0, 1, -1);
    auto *treeBox = new QVBoxLayout;
    treeBox->setContentsMargins(0, 0, 0, 8);
    treeBox->addWidget(d->srcTree);
    // The row span of -1 runs to the last row, so the tree stands beside both the display and the
    // button bar.
    grid->addLayout(treeBox, 2, 0, -1, 1);
    grid->addWidget(stackHolder, 2, 1);
    auto *barBox = new QHBoxLayout;
    barBox->setContentsMargins(0, 0, 8, 0);
    barBox->addWidget(d->buttonBar);
    grid->addLayout(barBox, 4, 1);
    static_cast<QVBoxLayout *>(layout())->addWidget(d->editZone, 1);
}

void LayoutForm::InitCustomLayoutWindow()
{
    using namespace LayoutFormFile;
    auto *window = new BorvBaseWindow(WINDOW_MARGIN_NONE, nullptr);
    // Closing the window also deletes it. The destroyed handler below then resets the three
    // pointers, so a null customWin means that there is no window.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    window->setMinimumSize(S()->GetSize(SKIN_MODULE::LAYOUT, SKIN_LAYOUT::CUSTOM_WIN_FIXED_SIZE));
    window->SetTitle(StrTable::LoadStr(StrTable::vtry_common_common_customize));
    window->SetWindowFlag(WINDOW_FLAG_MAXIMIZE | WINDOW_FLAG_RESIZABLE, true);
    window->hide();
    connect(window, &BorvBaseWindow::SigCloseClicked, this, &LayoutForm::SlotHideCustomLayout);
    connect(window, &QObject::destroyed, this, [this, window]() {
        // An older window may be destroyed after its successor has been stored. The comparison
        // keeps that late signal from clearing the pointers to the new window.
        if (d->customWin == window) {
            d->customWin = nullptr;
            d->customDisplay = nullptr;
            d->customBottomBar = nullptr;
        }
    });
    d->customDisplay = new CustomizeLayoutDisplayWidget(this, window);
    // The cells follow the grid's own size, which the window's layout sets after the window's
    // resize: following the window would lay them out for the size the grid had before.
    auto *listener = new BorvListener(d->customDisplay);
    connect(listener, &BorvListener::SigResizeListened, this, &LayoutForm::SlotResizeCustomWin);
    d->customBottomBar = new BorvBottomBar(window);
    d->customBottomBar->AddRight(BOTTOM_BTN_RESET);
    d->customBottomBar->AddRight(BOTTOM_BTN_SAVE);
    // Save runs two slots in the order they are connected: this one closes the window, the next
    // lets the display apply its layout. That works because a window with WA_DeleteOnClose is
    // deleted later from the event loop, so the display still exists for the second slot.
    connect(d->customBottomBar->GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this,
            &LayoutForm::SlotConfirmHideCustomLayout);
    connect(d->customBottomBar->GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, d->customDisplay,
            &CustomizeLayoutDisplayWidget::SlotCustomLayoutOK);
    connect(d->customBottomBar->GetButton(BOTTOM_BTN_RESET), &QAbstractButton::clicked, d->customDisplay,
            &CustomizeLayoutDisplayWidget::SlotCustomLayoutReset);
    QBoxLayout *content = window->GetContentLayout(QBoxLayout::TopToBottom);
    content->setContentsMargins(20, 0, 20, 0);
    content->setSpacing(0);
    content->addWidget(d->customDisplay, 1);
    content->addWidget(d->customBottomBar);
    // At this point customWin still points to the previous window, while customDisplay and
    // customBottomBar already belong to the new one. The old window is released before its pointer
    // is overwritten.
    if (d->customWin) {
        d->customWin->deleteLater();
    }
    d->customWin = window;
}

// ---- Set-up ----

void LayoutForm::SetLayoutEditorPtr(BaseLayoutEditor *editor)
{
    d->editor = editor;
}

BaseLayoutEditor *LayoutForm::GetLayoutEditorPtr() const
{
    return d->editor;
}

void LayoutForm::SetAppFixedRatio(bool fixed)
{
    d->appFixedRatio = fixed;
}

bool LayoutForm::GetAppFixedRatio() const
{
    // The LMX app reads the user's check box, the others the value given to SetAppFixedRatio.
    // IsFixedRatio differs in that it reads the check box for every app.
    return IsLmxApp() ? d->fixRatioChk->isChecked() : d->appFixedRatio;
}

void LayoutForm::SetArchMode(int archId)
{
    // A value above 0 makes UpdateUi choose the archive mode for the tree, unless the layout is of
    // a sequence type, and is taken into account when the type buttons are shown or hidden.
    d->archId = archId;
    d->srcTree->SetArchMode(archId);
}

int LayoutForm::GetArchId() const
{
    return d->archId;
}

void LayoutForm::RetranslateUi()
{
    d->srcTree->RetranslateUi();
    d->nameLabel->setText(StrTable::LoadStr(StrTable::liveview_liveview_layout_name) + QStringLiteral(":"));
    d->emapLabel->setText(StrTable::LoadStr(StrTable::vtry_common_common_emap) + QStringLiteral(":"));
    d->emapCmb->SetErrorText(StrTable::LoadStr(StrTable::liveview_emap_invalid));
    d->defaultChk->setText(StrTable::LoadStr(IsLmxApp() ? StrTable::liveview_liveview_layout_default
                                                        : StrTable::liveview_liveview_layout_user_default));
    d->fixRatioChk->setText(StrTable::LoadStr(StrTable::liveview_fix_aspect_ratio));
    // The columns depend on the size hints of the check boxes, which change with the language, so
    // the fit has to follow the new texts.
    FitNamePanel();
    d->nameEdit->SetKbdType(KBD_TYPE_NAME);
    d->customizeBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_customize));
    d->previewBtn->setText(StrTable::LoadStr(d->previewMode ? StrTable::liveview_liveview_layout_preview_text
                                                            : StrTable::liveview_liveview_layout_preview_snapshot));
    UpdateCmbInterval();
    for (auto it = d->typeButtons.constBegin(); it != d->typeButtons.constEnd(); ++it) {
        QString tip;
        switch (it.key()) {
        case LAYOUT_TYPE_SEQUENCE:
            tip = StrTable::LoadStr(StrTable::liveview_liveview_layout_sequence);
            break;
        case LAYOUT_TYPE_ALERT:
            tip = StrTable::LoadStr(StrTable::vtry_common_common_alert);
            break;
        case LAYOUT_TYPE_CAM_GROUP:
            tip = StrTable::LoadStr(StrTable::liveview_liveview_layout_camera_group);
            break;
        case 14:
            tip = QStringLiteral("13 ") + StrTable::LoadStr(StrTable::liveview_liveview_layout_block);
            break;
        default:
            tip = QStringLiteral("%1 ").arg(it.key()) + StrTable::LoadStr(StrTable::liveview_liveview_layout_block);
            break;
        }
        it.value()->setToolTip(tip);
    }
    // The bottom bar is set and cleared together with the window, so this one check covers both.
    if (d->customWin) {
        d->customWin->SetTitle(StrTable::LoadStr(StrTable::vtry_common_common_customize));
        d->customBottomBar->RetranslateUi();
    }
    if (d->notSupportPanel) {
        d->notSupportPanel->SetText(StrTable::LoadStr(StrTable::localdisplay_liveview_layout_not_support));
    }
}

// ---- Loading and showing a layout ----

void LayoutForm::LayoutSelected(int index, const LayoutInfo &layout)
{
    // Loads only the working copy. The name, the check boxes and savedLayout still belong to the
    // previous layout until UpdateUi runs with the same layout.
    d->selectedIdx = index;
    d->layoutType = layout.type;
    d->channels = layout.channels;
    d->customRects = layout.customRects;
    d->camGrpId = layout.camGrpId;
    d->srcTree->SetCategByLayoutType(d->layoutType);
    FilterSrcList();
}

void LayoutForm::UpdateUi(const LayoutInfo &layout, bool updateName)
{
    // Row 0 is the automatic layout, whose name, e-map and cells are locked below. In the LMX app
    // and in standalone mode row 0 is a layout like any other.
    const bool isAuto = d->selectedIdx == 0 && !PrivUtils::IsLmxStandaloneMode() && d->appType != LAYOUT_APP_LMX;
    const bool seq = LayoutUtils::IsSequencableLayout(d->layoutType);
    const bool supported = LayoutUtils::IsLayoutTypeSupported(d->layoutType, d->appType == LAYOUT_APP_LMX, false);
    int srcMode = LayoutUtils::GetDefaultSrcListMode(d->appType);
    // The sequence mode wins over the archive mode, and the app's default mode remains when
    // neither applies.
    if (seq) {
        srcMode = SRC_LIST_MODE_SEQUENCE;
    } else if (d->archId > 0) {
        srcMode = SRC_LIST_MODE_CAM_ARCHIVE;
    }
    // With updateName false, the name, the check boxes and the e-map keep what the user has
    // entered while the rest is refreshed.
    if (updateName) {
        d->nameEdit->setText(layout.name);
        // An empty name is not validated, so opening a new layout does not start with a check that
        // an empty field would have to pass.
        if (!layout.name.isEmpty()) {
            d->nameEdit->Validate();
        }
        d->defaultChk->setChecked(layout.isDefault);
        if (IsLmxApp()) {
            d->fixRatioChk->setChecked(layout.isFixAspectRatio);
        }
        d->emapCmb->SelectByData(layout.emapId, -1);
    }
    bool canEdit = false;
    bool notDefault = false;
    if (supported) {
        // Not refreshed for an unsupported type, so savedLayout may then still describe an earlier
        // layout. IsDirty answers false for such a type before it compares anything.
        d->savedLayout = layout;
        // A new layout, index -1, may be edited without asking for a layout privilege. An existing
        // one goes through HasLayoutEditPriv.
        canEdit = d->selectedIdx < 0 ? d->selectedIdx == -1 : HasLayoutEditPriv(layout);
        d->srcTree->SetSrcListMode(static_cast<SRC_LIST_MODE>(srcMode));
        d->srcTree->UpdateSrcList();
        // LayoutSelected has already filtered, but a sequence also filters by the id in
        // savedLayout, which has only just been set.
        FilterSrcList();
        if (d->layoutType != LAYOUT_TYPE_NONE && d->typeButtons.contains(d->layoutType)) {
            d->typeButtons.value(d->layoutType)->setChecked(true);
        }
        d->intervalCmb->SelectByData(d->savedLayout.interval, -1);
        d->curDisplay = GetLayoutDisplayByType(layout.type);
        d->curDisplay->UpdateLayoutAndText();
        d->stack->setCurrentWidget(d->curDisplay);
        notDefault = !layout.isDefault;
    }
    if (IsLmxApp()) {
        // The LMX app overrides the privilege result, so neither a missing edit right nor an
        // unsupported type makes its fields read-only here.
        canEdit = true;
    }
    const bool editable = canEdit && !isAuto;
    const bool standalone = PrivUtils::IsLmxStandaloneMode();
    d->nameEdit->setEnabled(editable);
    d->emapCmb->setEnabled(editable);
    d->defaultChk->setEnabled(notDefault && !standalone);
    if (IsLmxApp()) {
        d->fixRatioChk->setEnabled(!standalone);
    }
    d->previewBtn->setEnabled(editable && !standalone);
    d->customizeBtn->setEnabled(d->layoutType != 1 && d->layoutType != LAYOUT_TYPE_CAM_GROUP && !seq && canEdit &&
                                !isAuto && !standalone);
    // Only a type change used to enable the interval, so that an existing sequence could never
    // get another one: a sequence or alert layout the user may edit offers it.
    d->intervalCmb->setEnabled(seq && canEdit && d->layoutType != LAYOUT_TYPE_CAM_GROUP);
    d->intervalLabel->setEnabled(d->intervalCmb->isEnabled());
    // Both overlays raise themselves when shown. The panel for unsupported layouts is handled
    // second, so it ends up on top when both apply.
    ShowDisableEditMask(canEdit, isAuto);
    ShowNotSupportLayoutPanel(!supported);
    SlotUpdateBtnVisibility();
    // Has to follow the assignment of savedLayout, because the choices depend on the layout type
    // and on the saved interval, which is also the one selected.
    UpdateCmbInterval();
}

void LayoutForm::NewLayout()
{
    // Set before UpdateUi, which reads the index to decide whether the form may be edited.
    // UpdateUi receives an empty LayoutInfo, so the name is cleared.
    d->selectedIdx = -1;
    d->layoutType = GetDefaultLayoutType();
    d->channels.clear();
    d->customRects.clear();
    d->camGrpId = -1;
    d->srcTree->SetCategByLayoutType(d->layoutType);
    UpdateUi(LayoutInfo(), true);
    d->nameEdit->setFocus(Qt::OtherFocusReason);
}

void LayoutForm::ResetStatus()
{
    d->selectedIdx = -1;
    d->channels.clear();
    d->customRects.clear();
    d->srcTree->ClearTextFilter();
    d->layoutType = GetDefaultLayoutType();
    ResetPreviewBtn();
    // This also forgets the pending request ids, so an answer still on its way is ignored and
    // cannot refill the maps cleared below.
    AbortPendingPreviews();
    d->camPreviews.clear();
    d->emapPreviews.clear();
}

void LayoutForm::ForceSetDefaultLayout()
{
    // Clicking the type already in use does nothing, so type 1 is clicked first. The default is 6
    // or 4 and never 1, which means the second click always finds a different type and runs the
    // full change that empties the layout.
    d->typeButtons.value(1)->click();
    d->typeButtons.value(GetDefaultLayoutType())->click();
}

void LayoutForm::UpdateLayoutBtnList(const QList<LAYOUT_TYPE> &types)
{
    d->offeredTypes = types;
    // Set even for an empty list, which then hides all types. There is no way back to "not set"
    // within the form.
    d->offeredTypesSet = true;
    SlotUpdateBtnVisibility();
}

QList<LAYOUT_TYPE> LayoutForm::GetShownLayoutTypes() const
{
    QList<LAYOUT_TYPE> shown;
    for (auto it = d->typeButtons.constBegin(); it != d->typeButtons.constEnd(); ++it) {
        // isHidden is also right while the form itself is not on screen, where isVisible would be
        // false for every button. The result comes in ascending type value, not in button order.
        if (!it.value()->isHidden()) {
            shown.append(it.key());
        }
    }
    return shown;
}

void LayoutForm::LoadSrcList()
{
    d->srcTree->LoadSrcList();
    d->curDisplay->UpdateLayoutAndText();
}

void LayoutForm::UpdateUniqueNameList(const QStringList &names)
{
    d->nameEdit->SetUniqueTextList(names, true);
}

void LayoutForm::UpdateDisplayWidget()
{
    d->curDisplay->UpdateLayoutAndText();
}

void LayoutForm::FilterSrcList()
{
    QList<BorvSrcItem> items;
    // A sequence filters by the layouts it already contains, so its entries are described as
    // layout items with crvId 0.
    if (LayoutUtils::IsSequencableLayout(d->layoutType)) {
        for (const LayoutInfo::ChannelElement &entry : qAsConst(d->channels)) {
            items.append(BorvSrcItem(EMAP_ITEM_LAYOUT, 0, entry.itemId));
        }
        // The sequence's own id joins the filter too, so that it is not offered as a member of
        // itself.
        items.append(BorvSrcItem(EMAP_ITEM_LAYOUT, 0, d->savedLayout.id));
    } else if (d->layoutType == LAYOUT_TYPE_CAM_GROUP) {
        if (d->camGrpId >= 0) {
            items.append(BorvSrcItem(EMAP_ITEM_CAM_GROUP, 0, d->camGrpId));
        }
    }
    // Any other layout keeps every source in the tree: one camera or device may fill several
    // cells (the live view shows each), as the server's layouts hold them.
    d->srcTree->SetListFilter(items);
}

void LayoutForm::SlotFilterSrcList()
{
    FilterSrcList();
}

void LayoutForm::UpdateEmapList(bool keepSelection)
{
    // Read before clear(), which drops the entries and the selection with them.
    const int chosen = d->emapCmb->GetCurrentData(0).toInt();
    // Holds back repainting while the box is emptied and refilled, so no half-filled list is
    // drawn. It must be matched by the call that turns updates on again.
    setUpdatesEnabled(false);
    d->emapCmb->clear();
    d->emapCmb->addItem(QStringLiteral("[%1]").arg(StrTable::LoadStr(StrTable::liveview_liveview_no_emap)), 0);
    if (const BorvSrcList *sources = GlobalStore::GetSrcList()) {
        const QMap<int, QSharedPointer<Json::Value>> &emaps = sources->GetEmapIdJsonMap();
        for (auto it = emaps.constBegin(); it != emaps.constEnd(); ++it) {
            // 0 is the data of the "no e-map" entry above, so ids that are not positive are left
            // out and the value stays unambiguous.
            if (it.key() <= 0) {
                continue;
            }
            // An e-map without JSON data is still listed, with an empty name.
            const std::string name = it.value() ? JsonIn(*it.value(), "name", "") : std::string();
            d->emapCmb->addItem(QString::fromStdString(name), it.key());
        }
    }
    if (keepSelection) {
        d->emapCmb->SelectByData(chosen, -1);
    }
    setUpdatesEnabled(true);
}

void LayoutForm::UpdateLayoutChannelStatus()
{
    // Every channel and group member asked in one walk of the source tree.
    QList<LayoutInfo::ChannelElement *> elements;
    // The loop variables are references because pointers to the elements are collected for writing
    // later. The lists must not grow or shrink until the statuses are written back, or those
    // pointers would dangle.
    for (LayoutInfo::ChannelElement &channel : d->channels) {
        elements.append(&channel);
        if (channel.itemType == LAYOUT_ITEM_CAM_GROUP) {
            for (LayoutInfo::ChannelElement &member : channel.members) {
                elements.append(&member);
            }
        }
    }
    QList<BorvSrcItem> items;
    for (const LayoutInfo::ChannelElement *element : qAsConst(elements)) {
        items.append(LayoutSrcItemUtils::GetSrcItem(*element));
    }
    // The answer is matched by position: status i belongs to items[i] and so to elements[i]. The
    // loop below stops at the shorter list.
    const QList<int> statuses = d->srcTree->GetItemStatuses(items);
    for (int i = 0; i < elements.size() && i < statuses.size(); ++i) {
        elements[i]->status = statuses.at(i);
    }
}

// ---- Type buttons ----

void LayoutForm::SlotLayoutTypeChanged()
{
    // The type is found by comparing each button with sender(). Called without a signal, sender()
    // is null, the type stays LAYOUT_TYPE_NONE and nothing changes.
    LAYOUT_TYPE type = LAYOUT_TYPE_NONE;
    for (auto it = d->typeButtons.constBegin(); it != d->typeButtons.constEnd(); ++it) {
        if (it.value() == sender()) {
            type = it.key();
        }
    }
    const LayoutBtnInfo info(type, d->appType);
    // Clicking the current type again must not go further, as the steps below discard the cells.
    if (type == LAYOUT_TYPE_NONE || type == d->layoutType) {
        return;
    }
    const LAYOUT_TYPE oldType = d->layoutType;
    d->layoutType = type;
    // Cells, custom rectangles and camera group belong to the old type, so a type change starts
    // from an empty layout. savedLayout stays as it is, which lets IsDirty notice the change.
    d->channels.clear();
    d->customRects.clear();
    d->camGrpId = -1;
    ResetPreviewBtn();
    d->srcTree->SetCategByLayoutType(type);
    d->curDisplay = GetLayoutDisplayByType(type);
    d->curDisplay->SetEmptyLayout();
    // Two types with the same display index keep the current stack page and tree mode. Only a
    // different index needs another page and a reloaded source list.
    if (LayoutBtnInfo(oldType, d->appType).GetDisplayIndex() != info.GetDisplayIndex()) {
        d->stack->setCurrentWidget(d->curDisplay);
        d->srcTree->SetSrcListMode(static_cast<SRC_LIST_MODE>(info.GetSrcListMode()));
        d->srcTree->UpdateSrcList();
    }
    FilterSrcList();
    const bool seq = LayoutUtils::IsSequencableLayout(type);
    d->customizeBtn->setEnabled(type != 1 && type != LAYOUT_TYPE_CAM_GROUP && !seq);
    d->intervalCmb->setEnabled(seq);
    d->intervalLabel->setEnabled(seq);
    // Needs the new layoutType, because both the choices and the label differ for alert layouts.
    UpdateCmbInterval();
}

void LayoutForm::SlotUpdateBtnVisibility()
{
    for (auto it = d->typeButtons.constBegin(); it != d->typeButtons.constEnd(); ++it) {
        // A button must pass three tests: the app supports the type, sequence types appear in live
        // view only, and a given list of types contains it. A list from UpdateLayoutBtnList can
        // therefore narrow the choice but never widen it.
        const bool seq = LayoutUtils::IsSequencableLayout(it.key());
        // The status update shows the app's types again: a model's list keeps its restriction.
        const bool visible = LayoutUtils::IsLayoutTypeSupported(it.key(), d->appType == LAYOUT_APP_LMX, d->archId > 0) &&
                             !(seq && d->appType != LAYOUT_APP_LIVEVIEW) &&
                             (!d->offeredTypesSet || d->offeredTypes.contains(it.key()));
        it.value()->setVisible(visible);
    }
    // The spacing depends on how many buttons are shown, so it is worked out after all of them
    // have been switched.
    FitTypeBar();
}

void LayoutForm::FitTypeBar()
{
    using namespace LayoutFormFile;
    if (!d->typeBar) {
        return;
    }
    int shown = 0;
    int buttons = 0;
    for (const QRadioButton *button : qAsConst(d->typeButtons)) {
        if (!button->isHidden()) {
            ++shown;
            buttons += button->width();
        }
    }
    auto *row = static_cast<QBoxLayout *>(d->typeBar->layout());
    const QMargins margins = row->contentsMargins();
    const int frame = margins.left() + margins.right() + buttons;
    // Reserves room for the buttons at the tightest spacing. Ten shown buttons of 30 pixels with
    // side margins of 2 give 304, plus 9 gaps of 2 makes 322.
    d->typeBar->setMinimumWidth(frame + qMax(0, shown - 1) * kTypeLeastSpacing);
    const int room = d->typeBar->width() - frame;
    // The free width is shared among the gaps and held between 2 and 15. In the same example a bar
    // of 400 leaves 96 for 9 gaps, so 10 each; a bar of 600 would give 32 and is cut to 15. The
    // test for fewer than two buttons avoids dividing by zero.
    const int spacing = shown < 2 ? kTypeSpacing : qBound(kTypeLeastSpacing, room / (shown - 1), kTypeSpacing);
    // The bar's resize events lead here, so the layout is touched only when the spacing really
    // changes.
    if (row->spacing() != spacing) {
        row->setSpacing(spacing);
    }
}

void LayoutForm::UpdateCmbInterval()
{
    d->intervalCmb->clear();
    d->intervalCmb->Reset();
    QList<int> choices = GetIntervalChoices(d->layoutType);
    // A saved interval the form does not offer is offered too: the layout then opens unchanged
    // and keeps its interval when saved.
    const int saved = d->savedLayout.interval;
    if (saved > 0 && !choices.contains(saved)) {
        choices.append(saved);
        // Sorting puts the extra value in its place: a saved 45 lands between 40 and 50, and in an
        // alert layout a saved 120 follows 30.
        std::sort(choices.begin(), choices.end());
    }
    for (int seconds : qAsConst(choices)) {
        // The number is stored as item data besides the text, and GetInterval and SelectByData
        // work on that data.
        d->intervalCmb->addItem(QString::number(seconds), seconds);
    }
    d->intervalCmb->SelectByData(saved, -1);
    const StrTable::StringID text = d->layoutType == LAYOUT_TYPE_ALERT ? StrTable::liveview_liveview_layout_buffer
                                                                        : StrTable::liveview_liveview_layout_interval;
    d->intervalLabel->setText(StrTable::LoadStr(text) + QStringLiteral(" (") +
                              StrTable::LoadStr(StrTable::vtry_common_common_second) + QStringLiteral("):"));
}

// ---- Masks ----

void LayoutForm::ShowDisableEditMask(bool canEdit, bool isAuto)
{
    using namespace LayoutFormFile;
    // The overlays are hidden rather than deleted, so the next locked layout can use them again.
    if (canEdit && !isAuto) {
        if (d->editMask) {
            d->editMask->hide();
        }
        if (d->editMaskHint) {
            d->editMaskHint->hide();
        }
        return;
    }
    QString text;
    if (!isAuto) {
        // A missing edit right is reported before anything about the automatic layout. The two
        // later texts apply to the automatic layout when the user holds the edit right.
        text = StrTable::LoadStr(StrTable::liveview_no_privilege_edit_layout_hint);
    } else if (IsAllowAddLayout()) {
        // A user who may add layouts gets a text with a link. Activating it emits SigAddLayout
        // through the connection made below.
        text = StrTable::LoadStr(StrTable::liveview_auto_layout_cant_change_hint);
        text.replace(QStringLiteral("{0}"), QStringLiteral("<br>"));
        text = FillHyperText(text, QStringLiteral("#ADD"), Color(SKIN_MODULE::GENERAL, SKIN_GENERAL::COLOR_HYPER_TEXT),
                             QStringLiteral("{1}"), QStringLiteral("{2}"), 1);
    } else {
        text = StrTable::LoadStr(StrTable::liveview_no_privilege_auto_layout_cant_change_hint);
        text.replace(QStringLiteral("{0}"), QStringLiteral("<br>"));
    }
    if (!d->editMask) {
        d->editMask = new QWidget(d->editZone);
        // The mask is in no layout, so its geometry is set by hand here and kept up to date by
        // FitOverlays.
        d->editMask->setGeometry(0, 0, d->editZone->width(), d->editZone->height());
        d->editMask->setStyleSheet(
            QStringLiteral("QWidget{") + QStringLiteral("background-color: ") +
            Color(SKIN_MODULE::LAYOUT, SKIN_LAYOUT::DISABLE_EDIT_MASK_BG_COLOR) + QStringLiteral("; ") +
            QStringLiteral("border-radius: ") +
            QString::number(S()->GetInt(SKIN_MODULE::LAYOUT, SKIN_LAYOUT::DISABLE_EDIT_MASK_BORDER_RADIUS)) +
            QStringLiteral("px;}"));
    }
    if (!d->editMaskHint) {
        d->editMaskHint = new BorvHintPanel(d->editZone);
        d->editMaskHint->setGeometry(0, 0, d->editZone->width(), d->editZone->height());
        d->editMaskHint->SetIcon(ICON_TYPE_EXCLAMATION);
        connect(d->editMaskHint, &BorvHintPanel::SigLinkActivated, this, &LayoutForm::SigAddLayout);
    }
    d->editMaskHint->SetText(text);
    // The order matters: the mask goes above the controls and the hint above the mask. The other
    // way round, the mask would cover the text and its link.
    d->editMask->raise();
    d->editMask->show();
    d->editMaskHint->raise();
    d->editMaskHint->show();
}

void LayoutForm::ShowNotSupportLayoutPanel(bool show)
{
    if (!show) {
        if (d->notSupportPanel) {
            d->notSupportPanel->hide();
        }
        return;
    }
    if (!d->notSupportPanel) {
        d->notSupportPanel = new BorvHintPanel(d->editZone);
        // Sized by hand on creation, since the panel belongs to no layout; FitOverlays adjusts it
        // on later resizes.
        d->notSupportPanel->setGeometry(0, 0, d->editZone->width(), d->editZone->height());
        d->notSupportPanel->SetText(StrTable::LoadStr(StrTable::localdisplay_liveview_layout_not_support));
        d->notSupportPanel->SetIcon(ICON_TYPE_EXCLAMATION);
        d->notSupportPanel->SetBackgroundStyleSheet();
    }
    d->notSupportPanel->raise();
    d->notSupportPanel->show();
}

// Stretches the existing overlays over the whole edit zone. Overlays not yet built are skipped and
// take the current size when they are created.
void LayoutForm::FitOverlays()
{
    const QRect area(0, 0, d->editZone->width(), d->editZone->height());
    for (QWidget *overlay : {d->editMask, static_cast<QWidget *>(d->editMaskHint),
                             static_cast<QWidget *>(d->notSupportPanel)}) {
        if (overlay) {
            overlay->setGeometry(area);
        }
    }
}

bool LayoutForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == d->editZone && event->type() == QEvent::Resize) {
        FitOverlays();
    } else if (watched == d->typeBar && event->type() == QEvent::Resize) {
        FitTypeBar();
    }
    // The event is only observed; the base class decides the result, so the watched widgets still
    // handle their own resize.
    return QWidget::eventFilter(watched, event);
}

void LayoutForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Runs after the base class has handled the event, so that the cells are laid out again for
    // the changed form.
    d->curDisplay->UpdateLayoutAndText();
    FitNamePanel();
    FitOverlays();
}

// ---- Custom layout window ----

void LayoutForm::SlotShowCustomLayout()
{
    using LayoutFormFile::S;
    InitCustomLayoutWindow();
    const QSize size = d->curDisplay->size();
    // The custom grid starts at the size of the display in the form, so its cells begin with the
    // same proportions.
    d->customDisplay->setGeometry(0, 0, size.width(), size.height());
    const int header = S()->GetInt(SKIN_MODULE::BORV_WINDOW_HEADER, SKIN_BORV_WINDOW_HEADER::HEIGHT);
    const QPoint at = d->customWin->pos();
    // The 40 is made up of the left and right content margins of 20 set in InitCustomLayoutWindow.
    // A display 600 wide gives a window 640 wide, and the height adds the header and the bottom
    // bar.
    d->customWin->resize(size.width() + 40, size.height() + header + d->customBottomBar->sizeHint().height());
    d->customWin->move(at);
    // Follows the sizing, so the layout is loaded into a grid that already has its starting
    // geometry.
    d->customDisplay->SetLayout();
    if (BorvBaseWindow *owner = GetBaseWindow(this)) {
        d->customWin->ShowAsModalWindow(owner);
    }
}

void LayoutForm::SlotHideCustomLayout()
{
    if (!d->customWin) {
        return;
    }
    // Without changes the window closes at once. Otherwise the user is asked first, and only the
    // Yes button leads on to SlotConfirmHideCustomLayout, so any other answer leaves the window
    // open.
    if (!d->customDisplay->IsCustomLayoutChanged()) {
        d->customWin->close();
        return;
    }
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(d->customWin, MSG_TYPE_CONFIRM_LEAVE);
    connect(box, &BorvMsgWidget::SigYesClicked, this, &LayoutForm::SlotConfirmHideCustomLayout);
}

// Reached both from the Yes button of the question and from Save. Closing here asks nothing more;
// the window is then deleted and its pointers are reset by the destroyed handler.
void LayoutForm::SlotConfirmHideCustomLayout()
{
    if (d->customWin) {
        d->customWin->close();
    }
}

void LayoutForm::SlotResizeCustomWin()
{
    if (d->customDisplay) {
        d->customDisplay->UpdateCustomLayoutAndText();
    }
}

void LayoutForm::SlotFixAspectRatioModeChanged()
{
    // Outside preview mode the display is not redrawn, so the changed box has no visible effect
    // until a later update.
    if (d->previewMode) {
        d->curDisplay->UpdateLayoutAndText();
    }
}

// ---- Previews ----

bool LayoutForm::IsPreviewMode() const
{
    return d->previewMode;
}

void LayoutForm::ResetPreviewBtn()
{
    // Changes the mode and the button text without redrawing. The callers ResetStatus and
    // SlotLayoutTypeChanged take care of the content themselves.
    d->previewMode = false;
    d->previewBtn->setText(StrTable::LoadStr(StrTable::liveview_liveview_layout_preview_snapshot));
}

void LayoutForm::ShowPreview()
{
    GetAllPreviewOnCurLayout();
    d->curDisplay->UpdateLayoutAndText();
}

void LayoutForm::SlotPreviewOnOff()
{
    d->previewMode = !d->previewMode;
    // The button names what the next click will show: the text view while previews are on, the
    // snapshots while they are off.
    d->previewBtn->setText(StrTable::LoadStr(d->previewMode ? StrTable::liveview_liveview_layout_preview_text
                                                            : StrTable::liveview_liveview_layout_preview_snapshot));
    GetAllPreviewOnCurLayout();
    // Redraws at once with the pictures already held. Those still being fetched trigger another
    // update when they arrive.
    d->curDisplay->UpdateLayoutAndText();
}

void LayoutForm::GetAllPreviewOnCurLayout()
{
    if (!d->previewMode) {
        return;
    }
    if (d->layoutType == LAYOUT_TYPE_CAM_GROUP) {
        // Comes before the copy below, so the requests go out for the channels as this call leaves
        // them.
        LayoutUtils::UpdateGamGroup(d->camGrpId, d->channels);
    }
    // A copy: an answer never arrives inside the loop, but a request may be refused at once.
    const QList<LayoutInfo::ChannelElement> channels = d->channels;
    for (const LayoutInfo::ChannelElement &channel : channels) {
        GetElementPreview(channel);
    }
}

void LayoutForm::GetElementPreview(const LayoutInfo::ChannelElement &channel)
{
    // Only elements with status 1 are asked for a picture. UpdateLayoutChannelStatus fills in
    // these values, so it should have run before previews are requested.
    if (channel.status == 1) {
        switch (channel.itemType) {
        case LAYOUT_ITEM_EMAP:
            GetEmapPreview(channel.crvId, channel.itemId);
            return;
        case LAYOUT_ITEM_CAMERA:
        case LAYOUT_ITEM_DOOR:
        case LAYOUT_ITEM_POS:
        case LAYOUT_ITEM_IVA_TASK:
        case LAYOUT_ITEM_IPSPEAKER:
        case LAYOUT_ITEM_IPSPEAKER_GRP: {
            for (const LayoutInfo::ChannelElement &pending : qAsConst(d->pendingSnapshots)) {
                // The same element may be reached again while its request is under way, for
                // example when ShowPreview is called twice. It is then not requested a second
                // time.
                if (pending == channel) {
                    return;
                }
            }
            // value() returns an empty map or a null image for unknown ids without adding entries,
            // unlike operator[].
            if (!d->camPreviews.value(channel.crvId).value(channel.camId).isNull()) {
                return;
            }
            // When the application has a nonzero CRV id of its own, a camera is asked for by
            // itemId, to suit the server chosen in GetCamPreview. The picture is stored under
            // camId in either case.
            const int cameraId =
                (channel.itemType == LAYOUT_ITEM_CAMERA && GetAppCrvId(this) != 0) ? channel.itemId : channel.camId;
            GetCamPreview(channel.crvId, cameraId, channel);
            return;
        }
        default:
            break;
        }
    }
    // Stands outside the status check, so the members of a group are asked whatever the group's
    // own status is. Each member is then judged by its own status.
    if (channel.itemType == LAYOUT_ITEM_CAM_GROUP) {
        for (const LayoutInfo::ChannelElement &member : channel.members) {
            GetElementPreview(member);
        }
    }
}

void LayoutForm::GetCamPreview(int crvId, int cameraId, const LayoutInfo::ChannelElement &channel)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch() / 1000;
    const int appCrvId = GetAppCrvId(this);
    // A nonzero CRV id of the application takes precedence over the one in the channel.
    const int serverId = appCrvId != 0 ? appCrvId : crvId;
    // The query is built item by item, the redirected call as one encoded value.
    const QUrl url = WebApiUtils::GetSnapshotUrl(BorvWebApi::GetSchemeAuthorityPath(0), serverId, cameraId, now);
    BorvNetworkRequest request(url.toString(QUrl::FullyEncoded), 0);
    // The request needs its owner before the id exists, so the object is shared: the id is written
    // into it after sending, and the answer slot reads the same object.
    QSharedPointer<LayoutFormFile::SnapshotOwner> owner(new LayoutFormFile::SnapshotOwner);
    const int reqId = SendGetRequest(
        request, owner,
        QSharedPointer<BorvWebApiCallback>(
            new RawReplyCallbackAdapter<LayoutForm>(this, &LayoutForm::SlotGetCamPreviewSnapshotDone)),
        false, false);
    // An id that is not positive leaves nothing pending, so a later pass may ask for this channel
    // again.
    if (reqId > 0) {
        owner->reqId = reqId;
        d->pendingSnapshots.insert(reqId, channel);
    }
}

void LayoutForm::SlotGetCamPreviewSnapshotDone(QByteArray body, QNetworkReply::NetworkError error,
                                               QList<QPair<QByteArray, QByteArray>>,
                                               QSharedPointer<Destructible> owner)
{
    const auto *snapshot = dynamic_cast<const LayoutFormFile::SnapshotOwner *>(owner.data());
    // An owner of another kind gives null from the cast, and an id no longer in the map belongs to
    // an aborted request. Either way the answer is dropped before it can touch the pictures.
    if (!snapshot || !d->pendingSnapshots.contains(snapshot->reqId)) {
        return;  // not ours, or aborted by a reset
    }
    // Taken out before the error check, so a failed request does not stay pending and block the
    // next attempt.
    const LayoutInfo::ChannelElement channel = d->pendingSnapshots.take(snapshot->reqId);
    if (error != QNetworkReply::NoError) {
        VTRY_LOG(LOG_CATEG_LAYOUT, LOG_LEVEL_ERROR, "CGI request error: %s",
                 QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error));
        return;
    }
    // A body that is no image (or declares more than a snapshot) stores a null image, which
    // counts as missing.
    QImage preview;
    BoundedImage::Decode(body, BoundedImage::kDefaultMaxPixels, preview);
    // Stored under the channel's own ids, which may differ from the server and camera ids used in
    // the request. GetElementPreview looks it up by these same ids.
    d->camPreviews[channel.crvId][channel.camId] = preview;
    d->curDisplay->UpdateLayoutAndText();
}

void LayoutForm::GetEmapPreview(int crvId, int emapId)
{
    Json::Value params(Json::objectValue);
    params["includeImage"] = true;
    params["includeItems"] = false;
    params["emapIds"] = emapId;
    Json::Value key(Json::objectValue);
    // The ids travel with the request, because the callback needs them to file the picture and the
    // pending set holds request ids only.
    key["CrvId"] = crvId;
    key["EmapId"] = emapId;
    QSharedPointer<LayoutFormFile::EmapOwner> owner(new LayoutFormFile::EmapOwner(key));
    const int reqId =
        SendWebApi(QStringLiteral("BORV.Vantory.Emap"), QStringLiteral("Load"), 1, crvId, params, owner,
                   QSharedPointer<BorvWebApiCallback>(
                       new BorvWebApiCallbackAdapter<LayoutForm>(this, &LayoutForm::EmapPreviewCallback)),
                   nullptr, BorvWebApi::REDIRECT_NONE, false, false);
    if (reqId > 0) {
        owner->reqId = reqId;
        d->pendingEmaps.insert(reqId);
    }
}

void LayoutForm::EmapPreviewCallback(bool success, const Json::Value &data, const Json::Value &,
                                     QSharedPointer<Destructible> owner)
{
    const auto *key = dynamic_cast<const LayoutFormFile::EmapOwner *>(owner.data());
    // remove() reports whether the id was present, so one call both checks for an aborted request
    // and clears the entry. This happens before the success check, so failed requests do not
    // linger.
    if (!key || !d->pendingEmaps.remove(key->reqId)) {
        return;
    }
    const int crvId = JsonIn(key->GetJson(), "CrvId", 0);
    const int emapId = JsonIn(key->GetJson(), "EmapId", 0);
    if (!success) {
        return;
    }
    // Only the width of the skin size is used, as the side of the square into which the picture
    // must fit.
    const int side = LayoutFormFile::S()->GetSize(SKIN_MODULE::LAYOUT, SKIN_LAYOUT::EMAP_PREVIEW_DOWNSCALE_SIZE).width();
    const QImage image = DecodeEmapPreview(data, side);
    if (image.isNull()) {
        return;
    }
    d->emapPreviews[crvId][emapId] = image;
    d->curDisplay->UpdateLayoutAndText();
}

QImage LayoutForm::DecodeEmapPreview(const Json::Value &data, int side)
{
    // Tested from the outside in, because indexing a value that is not an object or an array is an
    // error in JsonCpp. An answer with no e-map gives a null image.
    if (!data.isObject() || !data["emap"].isArray() || data["emap"].empty() || !data["emap"][0u].isObject()) {
        return QImage();
    }
    const Json::Value &emap = data["emap"][0u];
    const int size = JsonIn(emap, "filesize", 0);
    if (size <= 0 || !emap["imageData"].isString()) {
        return QImage();
    }
    // The decoded text gives at most three bytes per four characters; "filesize" only limits
    // how many of them are read as the picture, never how much is written.
    const std::string text = emap["imageData"].asString();
    // The 3 extra bytes cover an incomplete last group of characters. Ten characters give 10 / 4 *
    // 3 + 3 = 9 bytes, while their content needs at most 8. The cap keeps the size within int.
    QByteArray decoded(int(qMin<size_t>(text.size() / 4 * 3 + 3, size_t(INT_MAX / 2))), Qt::Uninitialized);
    const int length =
        Base64Decode(text.c_str(), reinterpret_cast<unsigned char *>(decoded.data()), decoded.size());
    if (length <= 0) {
        return QImage();
    }
    // The smaller number wins: 100 decoded bytes with a "filesize" of 80 leave 80, and a
    // "filesize" of 200 leaves the 100 that exist.
    decoded.truncate(qMin(length, size));
    // Bounded by the picture its decoder allocates, as the map's own cell bounds it.
    QImage image;
    BoundedImage::Decode(decoded, EmapUtils::kMaxImagePixels, image);
    // A side that is not positive means no scaling, so the picture is returned at its decoded
    // size.
    if (image.isNull() || side <= 0) {
        return image.isNull() ? QImage() : image;
    }
    // The longer edge becomes the given side: with a side of 160, a picture of 800 by 400 becomes
    // 160 by 80. A smaller picture is enlarged by the same rule.
    return image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// Cancels the requests and forgets their ids. Forgetting them matters as much as aborting, since
// both answer callbacks ignore an id that is no longer pending.
void LayoutForm::AbortPendingPreviews()
{
    for (auto it = d->pendingSnapshots.constBegin(); it != d->pendingSnapshots.constEnd(); ++it) {
        AbortReq(it.key());
    }
    d->pendingSnapshots.clear();
    for (int reqId : qAsConst(d->pendingEmaps)) {
        AbortReq(reqId);
    }
    d->pendingEmaps.clear();
}

const QMap<int, QMap<int, QImage>> &LayoutForm::GetCamPreviewMap() const
{
    return d->camPreviews;
}

const QMap<int, QMap<int, QImage>> &LayoutForm::GetEmapPreviewMap() const
{
    return d->emapPreviews;
}

int LayoutForm::GetPendingSnapshotCount() const
{
    return d->pendingSnapshots.size();
}

// Stores the image without redrawing; UpdateDisplayWidget has to follow for it to appear.
void LayoutForm::SetCamPreviewImage(int crvId, int camId, const QImage &image)
{
    d->camPreviews[crvId][camId] = image;
}

void LayoutForm::SetEmapPreviewImage(int crvId, int emapId, const QImage &image)
{
    d->emapPreviews[crvId][emapId] = image;
}

// ---- Queries ----

bool LayoutForm::IsLegal() const
{
    d->nameEdit->Validate();
    bool legal = d->nameEdit->IsLegal();
    if (d->appType == LAYOUT_APP_LIVEVIEW) {
        // Called even when the name has already failed, so both fields are validated in one pass
        // and not one after the other. Other apps hide the e-map box, and it plays no part in
        // their result.
        d->emapCmb->ValidateValue();
        legal = legal && d->emapCmb->IsLegal();
    }
    return legal;
}

bool LayoutForm::IsNewLayoutDirty() const
{
    // Index -1 alone stands for a new layout; for any other index this answers false and IsDirty
    // does the comparing.
    if (d->selectedIdx != -1) {
        return false;
    }
    // The e-map choice is filled only by the editors that offer it.
    const bool emapTouched = d->emapCmb->count() > 0 && d->emapCmb->currentIndex() != 0;
    // Compares with what NewLayout leaves behind rather than with savedLayout: empty name, no
    // cells, no group and the app's default type. A new layout switched from 4 to 9 in live view
    // is therefore dirty even with no cells filled.
    const bool clean = d->nameEdit->text().isEmpty() && !emapTouched && !d->defaultChk->isChecked() &&
                       !(IsLmxApp() && d->fixRatioChk->isChecked()) && d->layoutType == GetDefaultLayoutType() &&
                       d->channels.isEmpty() && d->customRects.isEmpty() && d->camGrpId == -1;
    return !clean;
}

bool LayoutForm::IsDirty() const
{
    if (d->selectedIdx == -1) {
        return IsNewLayoutDirty();
    }
    if (!LayoutUtils::IsLayoutTypeSupported(d->layoutType, d->appType == LAYOUT_APP_LMX, false)) {
        return false;
    }
    const LayoutInfo &saved = d->savedLayout;
    bool dirty = d->defaultChk->isChecked() != saved.isDefault || d->nameEdit->text() != saved.name ||
                 d->layoutType != saved.type || GetInterval() != saved.interval;
    // An index below 0 means that no e-map entry is selected, so there is no choice to compare
    // with the saved one.
    if (d->appType == LAYOUT_APP_LIVEVIEW && d->emapCmb->currentIndex() >= 0) {
        dirty = dirty || d->emapCmb->GetCurrentData(0).toInt() != saved.emapId;
    }
    if (IsLmxApp()) {
        dirty = dirty || d->fixRatioChk->isChecked() != saved.isFixAspectRatio;
    }
    if (d->layoutType == LAYOUT_TYPE_CAM_GROUP) {
        // A camera group is identified by its id alone. Its channels may have been rewritten for
        // the previews, so they are left out of the comparison.
        return dirty || d->camGrpId != saved.camGrpId;
    }
    if (LayoutUtils::IsSequencableLayout(d->layoutType)) {
        if (d->channels.size() != saved.channels.size()) {
            return true;
        }
        // Order counts in a sequence, so entries are compared position by position and moving one
        // makes the layout dirty.
        for (int i = 0; i < d->channels.size() && !dirty; ++i) {
            dirty = d->channels.at(i) != saved.channels.at(i);
        }
        return dirty;
    }
    if (d->channels.size() != saved.channels.size() || d->customRects.size() != saved.customRects.size()) {
        return true;
    }
    // For the remaining types the lists have equal length by now, and each saved cell is looked up
    // anywhere in the current list. The same cells in another order therefore do not make the
    // layout dirty.
    for (const LayoutInfo::ChannelElement &channel : saved.channels) {
        dirty = dirty || !d->channels.contains(channel);
    }
    for (const QRect &rect : saved.customRects) {
        dirty = dirty || !d->customRects.contains(rect);
    }
    return dirty;
}

// Compares two pairs of lists position by position and uses nothing from the form. Order counts
// here for both cells and rectangles, unlike in the grid part of IsDirty.
bool LayoutForm::IsLayoutDirty(const QList<LayoutInfo::ChannelElement> &a, const QList<LayoutInfo::ChannelElement> &b,
                               const QList<QRect> &ra, const QList<QRect> &rb)
{
    if (a.size() != b.size() || ra.size() != rb.size()) {
        return true;
    }
    for (int i = 0; i < a.size(); ++i) {
        if (a.at(i) != b.at(i)) {
            return true;
        }
    }
    for (int i = 0; i < ra.size(); ++i) {
        if (ra.at(i) != rb.at(i)) {
            return true;
        }
    }
    return false;
}

void LayoutForm::GetJsonData(Json::Value &json, bool layoutNameMode) const
{
    // A fresh LayoutInfo is filled from the working copy and the widgets, so savedLayout and the
    // form stay untouched while the parameters are built.
    LayoutInfo layout;
    layout.type = d->layoutType;
    layout.name = GetName();
    layout.channels = d->channels;
    layout.customRects = d->customRects;
    layout.isDefault = IsDefault();
    layout.isFixAspectRatio = IsFixedRatio();
    layout.camGrpId = d->camGrpId;
    layout.emapId = GetEmapId();
    layout.interval = GetInterval();
    Json::Value params = LayoutUtils::MakeLayoutSaveParams(layout, d->appType, d->archId);
    // The editor names the layout, its app and archive itself.
    for (const char *key : {"id", "appType", "archId"}) {
        params.removeMember(key);
    }
    if (IsLmxApp()) {
        // The form uses -1 for "no group", but a camera group layout without a group is sent as 0.
        // Other types keep the value as it is.
        params["camGrpId"] = (layout.type == LAYOUT_TYPE_CAM_GROUP && layout.camGrpId == -1) ? 0 : layout.camGrpId;
        if (layout.type == LAYOUT_TYPE_CAM_GROUP) {
            params["channelList"] = Json::Value(Json::arrayValue);  // a camera group's cells are never written
        }
        if (layoutNameMode) {
            // In this mode the name moves to "layoutName" and the cell list is sent as JSON text
            // instead of an array. A camera group's list has been emptied above, so the text is
            // that of an empty array.
            params["layoutName"] = params["name"];
            params.removeMember("name");
            params["channelList"] = VTRYJson::Write(params["channelList"], true);
        }
    }
    VTRYJson::ApplyTo(json, params, true);
}

QString LayoutForm::GetName() const
{
    return d->nameEdit->text();
}

LAYOUT_TYPE LayoutForm::GetLayoutType() const
{
    return d->layoutType;
}

int LayoutForm::GetCamGrpId() const
{
    return d->camGrpId;
}

LAYOUT_APP_TYPE LayoutForm::GetAppType() const
{
    return d->appType;
}

bool LayoutForm::IsLmxApp() const
{
    return d->appType == LAYOUT_APP_LMX;
}

LAYOUT_TYPE LayoutForm::GetDefaultLayoutType() const
{
    // NewLayout, ResetStatus and IsNewLayoutDirty all take the default from here. They have to
    // agree, or an untouched new layout would count as dirty.
    return IsLmxApp() ? 6 : 4;
}

bool LayoutForm::IsEditorSupportEmapAndInterval() const
{
    return d->appType == LAYOUT_APP_LIVEVIEW;
}

bool LayoutForm::IsDefault() const
{
    return d->defaultChk->isChecked();
}

bool LayoutForm::IsFixedRatio() const
{
    return d->fixRatioChk->isChecked();
}

int LayoutForm::GetEmapId() const
{
    // 0 is the data of the "no e-map" entry added by UpdateEmapList.
    return d->emapCmb->GetCurrentData(0).toInt();
}

int LayoutForm::GetInterval() const
{
    return d->intervalCmb->GetCurrentData(LayoutFormFile::kDefaultInterval).toInt();
}

int LayoutForm::GetSelectedIndex() const
{
    return d->selectedIdx;
}

QList<LayoutInfo::ChannelElement> LayoutForm::GetChannelList() const
{
    // Returns a copy, so changing it leaves the form as it was. ChannelListRef gives access to the
    // working list itself.
    return d->channels;
}

QList<QRect> LayoutForm::GetCustomPosList() const
{
    return d->customRects;
}

QString LayoutForm::GetCustomPosListStr() const
{
    return LayoutUtils::ConvertCustomRectListToStr(d->customRects);
}

QString LayoutForm::GetDoorName(int crvId, int id) const
{
    return d->srcTree->GetItemName(BorvSrcItem(EMAP_ITEM_DOOR, crvId, id));
}

QByteArray LayoutForm::GetDragScopeId() const
{
    return d->dragScopeId;
}

LayoutInfo LayoutForm::GetSavedLayout() const
{
    return d->savedLayout;
}

void LayoutForm::SetChannelList(const QList<LayoutInfo::ChannelElement> &channels)
{
    d->channels = channels;
    // The filter of a sequence is built from the channels, so a new list changes what the tree
    // offers.
    FilterSrcList();
    d->curDisplay->UpdateLayoutAndText();
}

void LayoutForm::SetCustomPosList(const QList<QRect> &rects)
{
    d->customRects = rects;
    // Redraws without filtering the tree, because the source filter does not depend on the
    // rectangles.
    d->curDisplay->UpdateLayoutAndText();
}

// Changes made through this reference neither filter the tree nor redraw the cells. The caller has
// to see to both, for example with FilterSrcList and UpdateDisplayWidget. SetChannelList does this
// by itself.
QList<LayoutInfo::ChannelElement> &LayoutForm::ChannelListRef()
{
    return d->channels;
}

const QList<LayoutInfo::ChannelElement> &LayoutForm::ChannelListRef() const
{
    return d->channels;
}

// As with the channel reference, writing here does not redraw; SetCustomPosList does.
QList<QRect> &LayoutForm::CustomPosListRef()
{
    return d->customRects;
}

// The grid is built during construction, so this is valid even while a sequence or a camera group
// is on show.
DragDropLayoutDisplayWidget *LayoutForm::GetGridDisplay() const
{
    return d->gridDisplay;
}

void LayoutForm::SetCamGrpId(int camGrpId)
{
    d->camGrpId = camGrpId;
    // The tree of a camera group layout is filtered by the chosen group, so the filter is rebuilt
    // before the display is updated.
    FilterSrcList();
    d->curDisplay->UpdateLayoutAndText();
}

// ---- Widgets ----

BorvSrcListWidget *LayoutForm::GetSrcListWidget() const
{
    return d->srcTree;
}

LayoutDisplayBaseWidget *LayoutForm::GetLayoutDisplay() const
{
    return d->curDisplay;
}

QList<LayoutDisplayBaseWidget *> LayoutForm::GetLayoutDisplayList() const
{
    // Entries for the sequence and camera group displays are null until a layout of that kind has
    // been shown.
    return d->displays;
}

LayoutDisplayBaseWidget *LayoutForm::GetLayoutDisplayByType(LAYOUT_TYPE type) const
{
    const int index = LayoutBtnInfo(type, LAYOUT_APP_LIVEVIEW).GetDisplayIndex();
    // A type without a display gives null, so a caller with an unchecked type must test the
    // result.
    if (index < 0 || index >= d->displays.size()) {
        return nullptr;
    }
    if (!d->displays.at(index)) {
        using namespace LayoutFormFile;
        // The method is const, but a display needs a form it can change, hence the cast. To
        // callers the late creation is invisible: they get the same display each time.
        auto *self = const_cast<LayoutForm *>(this);
        // The grid's slot is filled at construction, so an empty slot can only be the sequence or
        // the camera group display.
        if (index == LayoutBtnInfo::DISPLAY_SEQUENCE) {
            d->displays[index] =
                NewDisplay<SeqViewDisplayWidget>(self, d->editZone, d->stack, d->dragScopeId);
        } else {
            d->displays[index] =
                NewDisplay<GroupLayoutDisplayWidget>(self, d->editZone, d->stack, d->dragScopeId);
        }
    }
    return d->displays.at(index);
}

QRadioButton *LayoutForm::GetLayoutTypeBtn(LAYOUT_TYPE type) const
{
    // A type without a button gives null instead of adding an entry to the map.
    return d->typeButtons.value(type, nullptr);
}

BorvLineEdit *LayoutForm::GetNameEdit() const
{
    return d->nameEdit;
}

BorvCheckBox *LayoutForm::GetDefaultCheckBox() const
{
    return d->defaultChk;
}

BorvCheckBox *LayoutForm::GetFixRatioCheckBox() const
{
    return d->fixRatioChk;
}

BorvComboBox *LayoutForm::GetEmapCmb() const
{
    return d->emapCmb;
}

BorvComboBox *LayoutForm::GetIntervalCmb() const
{
    return d->intervalCmb;
}

BorvElideLabel *LayoutForm::GetIntervalLabel() const
{
    return d->intervalLabel;
}

BorvButton *LayoutForm::GetPreviewBtn() const
{
    return d->previewBtn;
}

BorvButton *LayoutForm::GetCustomizeBtn() const
{
    return d->customizeBtn;
}

QFrame *LayoutForm::GetEditZone() const
{
    return d->editZone;
}

// Null until a layout has been locked for the first time. After that the mask is kept, so a
// non-null result does not mean that it is showing.
QWidget *LayoutForm::GetEditMask() const
{
    return d->editMask;
}

BorvHintPanel *LayoutForm::GetEditMaskHint() const
{
    return d->editMaskHint;
}

// Null until an unsupported layout has been shown; later it may exist but be hidden.
BorvHintPanel *LayoutForm::GetNotSupportPanel() const
{
    return d->notSupportPanel;
}

CustomizeLayoutDisplayWidget *LayoutForm::GetCustomLayoutDisplay() const
{
    return d->customDisplay;
}

// Null while no customise window exists. Each Customize click builds a new window with its own
// display, so neither pointer should be kept beyond the window's life.
BorvBaseWindow *LayoutForm::GetCustomLayoutWindow() const
{
    return d->customWin;
}
