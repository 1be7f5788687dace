/*
 * Edits the analytics settings of one camera beside its live picture and tries them out there
 * before they are saved. The camera's reply fills m_mediaInfo and m_stored; Reset copies m_stored
 * into the controls, GetEditorContent reads them back, and a successful save moves them into
 * m_stored. The selected type decides which rows, zone buttons and overlay parts are shown. The
 * object size, dwell time and zone controls are built on first need, with m_rareKept and
 * m_zoneShown holding their state until then. On opening, SetCamData has to come before
 * LoadCamData, which sends the stored id.
 */
#include "apps/analytics/AnalyticsApp.h"

#include <QButtonGroup>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "apps/alert/AlertCtrlAgent.h"
#include "apps/analytics/AnalyticsRules.h"
#include "core/JournalSender.h"
#include "core/TextBitwiseUtil.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "player/BorvPlayer.h"
#include "player/BorvVideoOutWidget.h"
#include "player/analysis/BorvImgAnlysUtils.h"
#include "player/osd/BorvOsdAnlysPanel.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/view/BorvLiveviewView.h"
#include "skin/Skin.h"
#include "storeutil/MediaInfoUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvWordWrapCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/interface/WindowMgrIf.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/MainDialogBase.h"

namespace AnalyticsAppFile {

constexpr int kAnalyticsColumnWidth = 220;
constexpr int kAnalyticsWarnMs = 5000;
constexpr int kAnalyticsCellHeight = 320;

// The hover picture (%2) also marks a button that is checked, and the :!pressed parts let the
// pressed picture win while the mouse is down. The three paths go into one arg call, so a percent
// sign inside a path is not taken for a placeholder. skin must not be null; ZoneSet checks it
// before calling.
QString AnalyticsButtonStyle(const Skin *skin, int normal, int hover, int pressed)
{
    const QString n = skin->GetPath(SKIN_MODULE::CAMERA, normal);
    const QString h = skin->GetPath(SKIN_MODULE::CAMERA, hover);
    const QString p = skin->GetPath(SKIN_MODULE::CAMERA, pressed);
    return QStringLiteral("BorvButton{background-image: url(%1); background-position: center; background-repeat: "
                          "no-repeat;}BorvButton:hover:!pressed:!checked{background-image: url(%2); "
                          "background-position: center; background-repeat: no-repeat;}BorvButton:checked:!pressed{"
                          "background-image: url(%2); background-position: center; background-repeat: no-repeat;}"
                          "BorvButton:pressed{background-image: url(%3); background-position: center; "
                          "background-repeat: no-repeat;}")
        .arg(n, h, p);
}

// FillLists calls this for each number from TYPE_NONE up to TYPE_COUNT, so a type added to that
// range needs a case here or its entry in the list is blank.
QString AnalyticsTypeText(int type)
{
    switch (type) {
    case AnalyticsRules::TYPE_NONE: return StrTable::LoadStr(StrTable::vtry_common_common_none);
    case AnalyticsRules::TYPE_MOTION: return StrTable::LoadStr(StrTable::camera_motion_detection);
    case AnalyticsRules::TYPE_MISSING_OBJECT: return StrTable::LoadStr(StrTable::smartsearch_search_type_missing_object);
    case AnalyticsRules::TYPE_FOREIGN_OBJECT: return StrTable::LoadStr(StrTable::smartsearch_search_type_foreign_object);
    case AnalyticsRules::TYPE_OCCLUSION: return StrTable::LoadStr(StrTable::smartsearch_search_type_occlusion);
    case AnalyticsRules::TYPE_FOCUS_LOST: return StrTable::LoadStr(StrTable::smartsearch_search_type_focus_lost);
    case AnalyticsRules::TYPE_NO_IDLE_ZONE:
        return StrTable::LoadStr(StrTable::smartsearch_search_type_loitering_detection);
    default: return QString();
    }
}

QLabel *AnalyticsLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    // The labels share a column of fixed width, so a long translation has to wrap to stay
    // readable.
    label->setWordWrap(true);
    return label;
}

// A rare row's value: its box's when made, else the entry of the kept index (0 for none).
int RowValue(const BorvComboBox *box, const QList<int> &values, int keptIndex)
{
    // The number is stored as the item's data, apart from its translated text. A box with no
    // current item gives an invalid QVariant, which toInt turns into 0, the same answer as an
    // index out of range below.
    if (box) {
        return box->currentData().toInt();
    }
    return keptIndex >= 0 && keptIndex < values.size() ? values.at(keptIndex) : 0;
}

}  // namespace AnalyticsAppFile

using namespace AnalyticsAppFile;

// Holds the open windows without owning them. The constructor adds each one as its last step and
// the destructor takes it out, so GetAnalyticsApp does not return a window that is gone.
QList<AnalyticsApp *> AnalyticsApp::m_AnlysAppList;

AnalyticsApp::AnalyticsApp(int serverId, ScreenBaseIf *screen)
    : BorvAppWindow(APP_ANALYTICS, serverId, screen, WINDOW_MARGIN_NARROW), BorvViewContainer(this)
{
    // The size is fixed on the next line, so the window offers neither maximizing nor resizing.
    ClearWindowFlag(WINDOW_FLAG_MAXIMIZE | WINDOW_FLAG_RESIZABLE | WINDOW_FLAG_APP_STATE);
    setFixedSize(kWidth, kHeight);
    m_agent = new AlertCtrlAgent(this);
    InitUi();
    InitFooter();
    connect(m_bottomBar->GetButton(BOTTOM_BTN_RESET), &QAbstractButton::clicked, this, &AnalyticsApp::SlotReset);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &AnalyticsApp::SlotSave);
    connect(m_simBtn, &QAbstractButton::toggled, this, &AnalyticsApp::SlotSimulationClicked);
    connect(m_typeBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &AnalyticsApp::SlotTypeChanged);
    if (BorvPlayer *player = m_view->GetPlayer()) {
        connect(player, &BorvPlayer::SigPlayerMasked, this, &AnalyticsApp::SlotPlayerMasked);
    }
    // Alerts make a round trip: the view reports one to the agent, the agent works out what is
    // alerting and when to blink, and SlotUpdateAlerting paints the result on the same view.
    connect(m_agent, &AlertCtrlAgent::SigUpdateItemAlerting, this, &AnalyticsApp::SlotUpdateAlerting);
    connect(m_view, &BorvLiveviewView::SigAnlysAlert, m_agent, &AlertCtrlAgent::SlotUpdateItemAlert);
    connect(m_zoneGroup, QOverload<QAbstractButton *>::of(&QButtonGroup::buttonClicked), this,
            &AnalyticsApp::SlotSetZoneOperation);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &AnalyticsApp::SlotCheckClose);
    // Has to follow InitUi and InitFooter, because it writes to the controls they make. It also
    // fills the lists and runs SlotTypeChanged for the first time, with m_stored still as
    // constructed, before any camera is known.
    RetranslateUi();
    // Icon flashing on, a blinking frame, no pop-outs.
    m_agent->SetAlertAdv(true, 2, 0);
    m_AnlysAppList.append(this);
}

// The two requests are aborted first, since their callbacks point at this object and write to its
// members. The agent and the video are stopped while the view can still be reached.
AnalyticsApp::~AnalyticsApp()
{
    AbortReq(m_loadReq);
    AbortReq(m_saveReq);
    m_agent->Stop();
    if (m_view) {
        m_view->StopVideo();
    }
    m_AnlysAppList.removeAll(this);
}

// ---- Opening ----

void AnalyticsApp::OpenAnalyticsApp(QWidget *anchor, int camIdOnHost, QString camName)
{
    // A camera that already has a window gets that one shown again. It is not loaded anew, so
    // edits not yet saved in it stay.
    if (AnalyticsApp *window = GetAnalyticsApp(camIdOnHost)) {
        window->Show(nullptr);
        return;
    }
    WindowMgrIf *windows = WindowMgrIf::GetInstance();
    if (!windows) {
        return;
    }
    MainDialogBase *main = GetMainDialog();
    // The new window is meant for the screen under the mouse pointer. Without a main dialog the
    // screen is null and is handed on as such.
    ScreenBaseIf *screen = main ? main->GetScreenByGlbPos(QCursor::pos()) : nullptr;
    auto *window = qobject_cast<AnalyticsApp *>(windows->CreateApp(screen, APP_ANALYTICS, 0, anchor));
    if (!window) {
        return;
    }
    window->SetCamData(camIdOnHost, camName);
    window->LoadCamData();
    // The constructor has set the title already, but without a camera name; this second pass adds
    // it. It refills the lists as well, and their selections are then set from the camera's reply.
    window->RetranslateUi();
    window->SetAnchorWidget(anchor);
    window->Show(nullptr);
}

AnalyticsApp *AnalyticsApp::GetAnalyticsApp(int camIdOnHost)
{
    for (AnalyticsApp *window : qAsConst(m_AnlysAppList)) {
        if (window->m_camIdOnHost == camIdOnHost) {
            return window;
        }
    }
    return nullptr;
}

// Only stores the two values. The title changes with the next RetranslateUi, and the settings with
// the next LoadCamData.
void AnalyticsApp::SetCamData(int camIdOnHost, QString camName)
{
    m_camIdOnHost = camIdOnHost;
    m_camName = camName;
}

// ---- Layout ----

void AnalyticsApp::InitUi()
{
    auto *body = new QWidget(GetContent());
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    AddContent(body);

    auto *left = new QWidget(body);
    auto *column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Creates m_settings, which the next line adds to the column and whose parent ZoneSet later
    // uses for the zone set, so it cannot be moved further down.
    InitLabelCmb(left);
    column->addWidget(m_settings);
    column->addSpacing(4);
    QWidget *sets = InitFldSet(left);
    // The "Detection Zone" set goes here when first shown or asked for (ZoneSet): a window opened
    // on a type without a zone, as every window opens before its camera is read, never shows it.
    m_zoneColumn = column;
    column->addSpacing(8);
    column->addWidget(sets);
    column->addStretch();
    row->addWidget(left, 1);
    row->addWidget(InitSimulationWidget(body), 2);
}

void AnalyticsApp::InitLabelCmb(QWidget *parent)
{
    m_settings = new QWidget(parent);
    m_settings->setFixedWidth(kAnalyticsColumnWidth);
    auto *column = new QVBoxLayout(m_settings);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_typeLabel = AnalyticsLabel(m_settings);
    m_typeBox = new BorvComboBox(m_settings);
    m_sensLabel = AnalyticsLabel(m_settings);
    m_sensBox = new BorvComboBox(m_settings);
    column->addWidget(m_typeLabel);
    column->addWidget(m_typeBox);
    column->addSpacing(6);
    column->addWidget(m_sensLabel);
    column->addWidget(m_sensBox);
    column->addSpacing(6);
    // The object size and dwell time rows go here, around the spacing, when first shown or asked
    // for (RareRows): only a foreign-object or a no-idle-zone detection shows them.
    column->addSpacing(6);
    m_settingsColumn = column;
}

// Builds both rows together and then applies what m_rareKept gathered while they were absent.
// m_objSizeBox stands for the whole group: once it is set, the rest of the class takes the other
// box and both labels to exist too.
void AnalyticsApp::RareRows()
{
    if (m_objSizeBox) {
        return;
    }
    m_objSizeLabel = AnalyticsLabel(m_settings);
    m_objSizeBox = new BorvComboBox(m_settings);
    m_dwellLabel = AnalyticsLabel(m_settings);
    m_dwellBox = new BorvComboBox(m_settings);
    // Where they stood when made with the window: after the sensitivity's spacing, on either side
    // of the spacing that follows, and after the sensitivity box in the tab order.
    const int first = m_settingsColumn->indexOf(m_sensBox) + 2;
    // With the layout of InitLabelCmb the sensitivity box is item 4, its spacing 5 and the second
    // spacing 6, so first is 6. The object size row takes 6 and 7 and pushes that spacing to 8,
    // and the dwell time row goes to 9 and 10. A change to the items in InitLabelCmb has to be
    // matched in these offsets.
    m_settingsColumn->insertWidget(first, m_objSizeLabel);
    m_settingsColumn->insertWidget(first + 1, m_objSizeBox);
    m_settingsColumn->insertWidget(first + 3, m_dwellLabel);
    m_settingsColumn->insertWidget(first + 4, m_dwellBox);
    QWidget::setTabOrder(m_sensBox, m_objSizeBox);
    QWidget::setTabOrder(m_objSizeBox, m_dwellBox);
    RetranslateRareRows();
    // m_objSizeBox is set by now, so this fills the boxes and leaves the kept indexes alone. It
    // must come before the setCurrentIndex calls, as an empty box has no item to select.
    FillRareLists();
    m_objSizeBox->setCurrentIndex(m_rareKept.objSizeIndex);
    m_objSizeBox->CommitChange();
    m_dwellBox->setCurrentIndex(m_rareKept.dwellIndex);
    m_dwellBox->CommitChange();
    m_objSizeBox->setEnabled(m_rareKept.enabled);
    m_dwellBox->setEnabled(m_rareKept.enabled);
    m_objSizeLabel->setVisible(m_rareKept.objSizeShown);
    m_objSizeBox->setVisible(m_rareKept.objSizeShown);
    m_dwellLabel->setVisible(m_rareKept.dwellShown);
    m_dwellBox->setVisible(m_rareKept.dwellShown);
}

void AnalyticsApp::RetranslateRareRows()
{
    if (!m_objSizeBox) {
        return;
    }
    m_objSizeLabel->setText(StrTable::LoadStr(StrTable::liveview_analytics_object_size) + QLatin1Char(':'));
    m_dwellLabel->setText(StrTable::LoadStr(StrTable::liveview_analytics_dwell_time) + QStringLiteral(" (") +
                          StrTable::LoadStr(StrTable::vtry_common_common_second) + QStringLiteral("):"));
}

void AnalyticsApp::FillRareLists()
{
    // Without boxes there is nothing to fill, but the kept indexes must still go back to 0, so
    // that boxes built later agree with boxes that had been refilled now.
    if (!m_objSizeBox) {
        // A list filled again starts at its first item, as a box does.
        m_rareKept.objSizeIndex = 0;
        m_rareKept.dwellIndex = 0;
        return;
    }
    {
        const QSignalBlocker block(m_objSizeBox);
        m_objSizeBox->clear();
        const QString text = StrTable::LoadStr(StrTable::smartsearch_object_size);
        for (int size : AnalyticsRules::ObjectSizes()) {
            // The text is for reading only; the plain size goes in as the item's data. A size of
            // 10 puts "10" in place of {0} in the translated text and stores the number 10, which
            // ObjSizeValue later returns.
            m_objSizeBox->addItem(QString(text).replace(QStringLiteral("{0}"), QString::number(size)), size);
        }
        m_objSizeBox->Reset();
    }
    {
        const QSignalBlocker block(m_dwellBox);
        m_dwellBox->clear();
        for (int seconds : AnalyticsRules::DwellTimes()) {
            m_dwellBox->addItem(QString::number(seconds), seconds);
        }
        m_dwellBox->Reset();
    }
}

// The flags are stored first because RareRows reads them to show or hide what it has just built,
// which is also why nothing is left to do after that call. While neither row is wanted and none is
// built, only the flags change.
void AnalyticsApp::SetRareRowsVisible(bool objSize, bool dwell)
{
    m_rareKept.objSizeShown = objSize;
    m_rareKept.dwellShown = dwell;
    if ((objSize || dwell) && !m_objSizeBox) {
        RareRows();
        return;
    }
    if (m_objSizeBox) {
        m_objSizeLabel->setVisible(objSize);
        m_objSizeBox->setVisible(objSize);
        m_dwellLabel->setVisible(dwell);
        m_dwellBox->setVisible(dwell);
    }
}

// Gives the same number whether or not the box exists: kept index 2 yields the third entry of
// ObjectSizes, which is also the data of item 2 in the box, since FillRareLists adds the entries
// in that order.
int AnalyticsApp::ObjSizeValue() const
{
    return RowValue(m_objSizeBox, AnalyticsRules::ObjectSizes(), m_rareKept.objSizeIndex);
}

int AnalyticsApp::DwellValue() const
{
    return RowValue(m_dwellBox, AnalyticsRules::DwellTimes(), m_rareKept.dwellIndex);
}

QWidget *AnalyticsApp::InitFldSet(QWidget *parent)
{
    const Skin *skin = GetSkinInstance();
    // The zone buttons join the group when the zone set is made; the group, and what a click on
    // one of them does, is there from the start.
    m_zoneGroup = new QButtonGroup(this);
    m_zoneGroup->setExclusive(true);

    m_actionSet = new BorvFieldSet(parent);
    m_actionSet->setFixedWidth(kAnalyticsColumnWidth);
    auto *actionBody = new QWidget(m_actionSet->GetBodyWidget());
    auto *list = new QVBoxLayout(actionBody);
    if (skin) {
        list->setContentsMargins(
            skin->GetMargins(SKIN_MODULE::BORV_PANEL, SKIN_BORV_PANEL::FIELDSET_CONTENT_MARGINS));
        list->setSpacing(skin->GetInt(SKIN_MODULE::BORV_PANEL, SKIN_BORV_PANEL::FIELDSET_CONTENT_SPACING));
    }
    m_frameBox = new BorvWordWrapCheckBox(actionBody);
    m_lineBox = new BorvWordWrapCheckBox(actionBody);
    m_fenceBox = new BorvWordWrapCheckBox(actionBody);
    list->addWidget(m_frameBox);
    list->addWidget(m_lineBox);
    list->addWidget(m_fenceBox);
    list->addStretch();
    InitFldset(m_actionSet, actionBody, true);
    // The check boxes wrap: the body is as tall as their lines at the column's width.
    m_actionSet->EnabledHfwSupport();
    return m_actionSet;
}

// Returns the zone set and builds it on the first call. A set built only because GetZoneButton
// asked for a button stays hidden, since its visibility comes from m_zoneShown.
BorvFieldSet *AnalyticsApp::ZoneSet()
{
    if (m_zoneSet) {
        return m_zoneSet;
    }
    const Skin *skin = GetSkinInstance();
    m_zoneSet = new BorvFieldSet(m_settings->parentWidget());
    m_zoneSet->setFixedWidth(kAnalyticsColumnWidth);
    auto *zoneBody = new QWidget(m_zoneSet->GetBodyWidget());
    zoneBody->setFixedWidth(kAnalyticsColumnWidth);
    auto *grid = new QGridLayout(zoneBody);
    grid->setContentsMargins(0, 8, 0, 8);
    // Each zone button: its place in the grid, its pictures and whether it stays down.
    struct ZoneButtonLook
    {
        ZONE_BUTTON id;
        int row;
        int column;
        int normal;
        int hover;
        int pressed;
        bool checkable;
    };
    const ZoneButtonLook looks[] = {
        {ZONE_ADD, 0, 0, SKIN_CAMERA::GENERAL_BTN_ADD_NORMAL, SKIN_CAMERA::GENERAL_BTN_ADD_HOVER,
         SKIN_CAMERA::GENERAL_BTN_ADD_PRESSED, true},
        {ZONE_DELETE, 0, 1, SKIN_CAMERA::GENERAL_BTN_DELETE_NORMAL, SKIN_CAMERA::GENERAL_BTN_DELETE_HOVER,
         SKIN_CAMERA::GENERAL_BTN_DELETE_PRESSED, true},
        {ZONE_SELECT_ALL, 1, 0, SKIN_CAMERA::GENERAL_BTN_SELECT_ALL_NORMAL, SKIN_CAMERA::GENERAL_BTN_SELECT_ALL_HOVER,
         SKIN_CAMERA::GENERAL_BTN_SELECT_ALL_PRESSED, false},
        {ZONE_CLEAR_ALL, 1, 1, SKIN_CAMERA::GENERAL_BTN_CLEAR_ALL_NORMAL, SKIN_CAMERA::GENERAL_BTN_CLEAR_ALL_HOVER,
         SKIN_CAMERA::GENERAL_BTN_CLEAR_ALL_PRESSED, false},
    };
    for (const ZoneButtonLook &look : looks) {
        auto *button = new BorvButton(zoneBody);
        button->setFixedSize(32, 32);
        if (skin) {
            button->setStyleSheet(AnalyticsButtonStyle(skin, look.normal, look.hover, look.pressed));
        }
        // Add and Delete are modes that stay down, and in the exclusive group checking one
        // releases the other. Select all and Clear all act once per click and leave the chosen
        // mode down.
        button->setCheckable(look.checkable);
        m_zoneGroup->addButton(button, look.id);
        grid->addWidget(button, look.row, look.column);
    }
    // Possible only after the loop has put the button into the group. setChecked does not emit
    // buttonClicked, so SlotSetZoneOperation does not run here.
    m_zoneGroup->button(ZONE_ADD)->setChecked(true);
    InitFldset(m_zoneSet, zoneBody, true);
    RetranslateZoneSet();
    // Where it stood when made with the window: below the settings and their spacing.
    m_zoneSet->setVisible(m_zoneShown);
    // In the column of InitUi the settings are item 0, the 4-pixel spacing 1 and the 8-pixel
    // spacing 2. Inserting at 0 + 2 puts the set between the two spacings, above the action set.
    // New items placed between them in InitUi would shift this.
    m_zoneColumn->insertWidget(m_zoneColumn->indexOf(m_settings) + 2, m_zoneSet);
    return m_zoneSet;
}

// m_zoneShown is set before ZoneSet runs, since a set built in that call takes its visibility from
// it. Hiding a set that was never built does not build it.
void AnalyticsApp::SetZoneSetVisible(bool visible)
{
    m_zoneShown = visible;
    if (visible) {
        ZoneSet()->show();
    } else if (m_zoneSet) {
        m_zoneSet->hide();
    }
}

void AnalyticsApp::RetranslateZoneSet()
{
    if (!m_zoneSet) {
        return;
    }
    m_zoneSet->SetTitle(StrTable::LoadStr(StrTable::smartsearch_detection_zone));
    m_zoneGroup->button(ZONE_ADD)->setToolTip(StrTable::LoadStr(StrTable::vtry_common_common_add));
    m_zoneGroup->button(ZONE_DELETE)->setToolTip(StrTable::LoadStr(StrTable::vtry_common_common_delete));
    m_zoneGroup->button(ZONE_SELECT_ALL)->setToolTip(StrTable::LoadStr(StrTable::smartsearch_select_all));
    m_zoneGroup->button(ZONE_CLEAR_ALL)->setToolTip(StrTable::LoadStr(StrTable::taskqueue_clear_all));
}

QWidget *AnalyticsApp::InitSimulationWidget(QWidget *parent)
{
    auto *area = new QWidget(parent);
    area->setObjectName(QStringLiteral("AnalyticsSimulationWidget"));
    area->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *column = new QVBoxLayout(area);
    column->setContentsMargins(12, 12, 12, 22);
    column->setSpacing(0);
    m_view = qobject_cast<BorvLiveviewView *>(BorvBaseView::CreateView(VIEW_TYPE_VA_SIMULATION, area));
    m_view->setFixedHeight(kAnalyticsCellHeight);
    if (const Skin *skin = GetSkinInstance()) {
        m_view->setStyleSheet(QStringLiteral("BorvBaseView#PlayerWidget{border: 1px solid %1; margin-top: 0px}")
                                  .arg(skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::THUMBNAIL_BORDER_COLOR).name()));
    }
    column->addWidget(m_view);
    column->addSpacing(12);
    m_simBtn = new BorvButton(area);
    // The checked state is also the record of whether a simulation is on. Since toggled is what is
    // connected, setChecked(false) in code ends a running simulation just as a click does, while
    // the player is playing.
    m_simBtn->setCheckable(true);
    column->addWidget(m_simBtn, 0, Qt::AlignHCenter);
    column->addStretch();
    return area;
}

void AnalyticsApp::InitFooter()
{
    m_bottomBar = new BorvBottomBar(GetContent());
    m_bottomBar->AddRight(BOTTOM_BTN_RESET);
    m_bottomBar->AddRight(BOTTOM_BTN_SAVE);
    AddContent(m_bottomBar);
}

void AnalyticsApp::FillLists()
{
    {
        const QSignalBlocker block(m_sensBox);
        m_sensBox->clear();
        m_sensBox->addItem(StrTable::LoadStr(StrTable::liveview_analytics_sensitivity_low), 0);
        m_sensBox->addItem(StrTable::LoadStr(StrTable::liveview_analytics_sensitivity_medium), 1);
        m_sensBox->addItem(StrTable::LoadStr(StrTable::liveview_analytics_sensitivity_high), 2);
        m_sensBox->Reset();
    }
    FillRareLists();
    {
        // Clearing and adding items would emit currentIndexChanged and run SlotTypeChanged on a
        // half-filled list. The blocker prevents that, and the call after this block runs it once
        // on the finished list.
        const QSignalBlocker block(m_typeBox);
        m_typeBox->clear();
        // Relies on the types being consecutive numbers from TYPE_NONE to one below TYPE_COUNT.
        // The number is kept as the item's data, and that is what SelectedType reads.
        for (int type = AnalyticsRules::TYPE_NONE; type < AnalyticsRules::TYPE_COUNT; ++type) {
            m_typeBox->addItem(AnalyticsTypeText(type), type);
        }
        m_typeBox->Reset();
    }
    SlotTypeChanged();
}

void AnalyticsApp::RetranslateUi()
{
    BorvAppWindow::RetranslateUi();
    const QString title =
        StrTable::LoadStr(StrTable::vtry_common_common_liveview_analytics) + QStringLiteral(" - ") + m_camName;
    SetTitle(title);
    SetIconTooltip(title);
    m_typeLabel->setText(StrTable::LoadStr(StrTable::liveview_analytics_type) + QLatin1Char(':'));
    m_sensLabel->setText(StrTable::LoadStr(StrTable::liveview_analytics_sensitivity) + QLatin1Char(':'));
    // This call and the next one return at once while their controls are not built. RareRows and
    // ZoneSet make the same calls after building, so the texts are in place whichever comes first.
    RetranslateRareRows();
    RetranslateZoneSet();
    m_actionSet->SetTitle(StrTable::LoadStr(StrTable::action_rule_action));
    m_frameBox->SetText(StrTable::LoadStr(StrTable::video_analytics_show_object_bbox));
    m_lineBox->SetText(StrTable::LoadStr(StrTable::liveview_analytics_show_path));
    m_fenceBox->SetText(StrTable::LoadStr(StrTable::liveview_analytics_show_virtual_zone));
    m_simBtn->setText(StrTable::LoadStr(StrTable::liveview_analytics_simulation));
    m_bottomBar->RetranslateUi();
    FillLists();
}

QString AnalyticsApp::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_CAMERA, QStringLiteral("LiveviewAnalytics"), QStringLiteral("liveview_analytics"));
}

// ---- Loading ----

void AnalyticsApp::LoadCamData()
{
    Json::Value params(Json::objectValue);
    params["blIncludeRecCnt"] = false;
    params["blIncludeAuInfo"] = false;
    params["blIncludeDeletedCam"] = true;
    params["blCameraIdChecked"] = true;
    params["basic"] = true;
    params["optimize"] = true;
    params["camIdList"] = m_camIdOnHost;
    params["additional"] = "video";
    params["streamInfo"] = true;
    params["camStm"] = 1;
    params["liveviewAnalytics"] = true;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Analytics camera request: %s", VTRYJson::Write(params, true).c_str());
    // A load still under way is given up, so that an older reply cannot overwrite the newer one.
    AbortReq(m_loadReq);
    // The list is asked for with server id 0, because the camera's own server id is only learned
    // from the reply. SlotSave then sends to that one.
    m_loadReq = SendWebApi(QStringLiteral("BORV.Vantory.Camera"), QStringLiteral("List"), 8, 0, params,
                           QSharedPointer<BorvWebApiCallback>(
                               new BorvWebApiCallbackAdapter<AnalyticsApp>(this, &AnalyticsApp::LoadCamDataDone)));
    // The mask and the loading status stay until LoadCamDataDone, which takes both away on success
    // and on failure alike.
    SlotMask(false);
    m_bottomBar->SlotShowStatus(STATUS_LOADING);
}

// Puts camera data into the window without a request, on the same path as a reply from the server.
// data has to be the whole reply with its "cameras" array, not a single camera.
void AnalyticsApp::ApplyCamData(const Json::Value &data)
{
    LoadCamDataDone(true, data, Json::Value(), QSharedPointer<Destructible>());
}

void AnalyticsApp::LoadCamDataDone(bool success, const Json::Value &data, const Json::Value &,
                                   QSharedPointer<Destructible>)
{
    // The request is finished, so its id is forgotten; otherwise the next load or the destructor
    // would try to abort it.
    m_loadReq = 0;
    const Json::Value &cameras = VTRYJson::MemberOrNull(data, "cameras");
    // The list must be known to have an entry before the first one is looked at; an empty list
    // counts as a failed load. The index is written 0u because a plain 0 could also be taken for a
    // null string pointer by JsonCpp's overloads.
    if (success && cameras.isArray() && !cameras.empty() && cameras[0u].isObject()) {
        // A camera whose server address is unknown still shows its settings; only its video stays
        // dark (and nothing counts as changed).
        ParseMediaInfoFromInfoV8(data, m_mediaInfo);
        // Must be set before Reset, which copies m_stored into the controls. SlotTypeChanged,
        // which can run in the course of that, reads m_stored too.
        m_stored = m_mediaInfo.imageAnalysis;
        m_view->PlayVideo(m_mediaInfo);
        Reset();
        SlotUnmask();
        m_bottomBar->SlotClearStatus();
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Analytics camera load failed.");
    m_bottomBar->SlotClearStatus();
    SlotUnmask();
    // PlayVideo is not called on this path. As long as the player is not playing, IsDirty answers
    // false, and SlotReset and SlotSimulationClicked return without doing anything.
    if (BorvPlayer *player = m_view->GetPlayer()) {
        player->ShowMask(MASK_LOADING);
    }
}

bool AnalyticsApp::IsPlayerPlaying() const
{
    BorvPlayer *player = m_view ? m_view->GetPlayer() : nullptr;
    // Only the playing state counts; a player in some other state is treated like a missing one.
    return player && player->GetPlayerStatus() == PLAYER_STATUS_PLAYING;
}

// ---- Editor ----

BorvOsdAnlysPanel *AnalyticsApp::GetZoneEditor() const
{
    // The zone is drawn on the picture's overlay, so its editor belongs to the view's OSD panel
    // and is looked up at each use. The result is null when the view or the panel is missing.
    BorvOsdPanel *osd = m_view ? m_view->GetOsdPanel() : nullptr;
    return osd ? osd->GetAnlysPanel() : nullptr;
}

// The buttons join the group only when the zone set is built, so the set is asked for first;
// without that the group would have no button to return.
QAbstractButton *AnalyticsApp::GetZoneButton(ZONE_BUTTON id)
{
    ZoneSet();
    return m_zoneGroup->button(id);
}

int AnalyticsApp::SelectedType() const
{
    return m_typeBox->currentData().toInt();
}

QString AnalyticsApp::EditorRegion() const
{
    return BorvImgAnlysUtils::GetDetectionRegion(static_cast<EDetectType>(SelectedType()), GetZoneEditor());
}

// Runs when the user picks a type, when FillLists has refilled the list, and when SetEditorContent
// changes the index. The check boxes and the region are taken from OnTypeSwitch, which sees only
// the type and m_stored, so ticks and drawing not yet saved are replaced on a switch.
void AnalyticsApp::SlotTypeChanged()
{
    const int type = SelectedType();
    const AnalyticsRules::Switch values = AnalyticsRules::OnTypeSwitch(type, m_stored);
    const AnalyticsRules::Controls controls = AnalyticsRules::ControlsOf(type);
    // Remembers whether the type wants the zone set, apart from m_zoneShown, which says whether it
    // is shown now. A simulation hides the set for a while, and this value tells
    // SlotSimulationClicked and SlotReset whether to bring it back.
    m_zoneVisible = controls.zone;
    m_typeLabel->show();
    m_typeBox->show();
    m_typeBox->setEnabled(true);
    m_sensBox->setEnabled(controls.sensitivityEnabled);
    m_frameBox->setEnabled(controls.sensitivityEnabled);
    m_lineBox->setVisible(controls.pathTracking);
    m_fenceBox->setVisible(controls.virtualZone);
    SetRareRowsVisible(controls.objectSize, controls.dwellTime);
    SetZoneSetVisible(controls.zone);
    m_frameBox->SetChecked(values.frame);
    m_lineBox->SetChecked(values.line);
    m_fenceBox->SetChecked(values.fence);
    m_simBtn->setEnabled(controls.simulation);
    if (BorvOsdAnlysPanel *editor = GetZoneEditor()) {
        BorvImgAnlysUtils::SetDetectionRegion(static_cast<EDetectType>(type), values.region, editor);
        editor->UpdateElementVisibility(static_cast<EDetectType>(type));
    }
    // Only for types that use the grid do SlotSave and the simulation refuse an empty zone.
    m_zoneRequired = AnalyticsRules::UsesGrid(type);
}

void AnalyticsApp::SlotSetZoneOperation(QAbstractButton *pButton)
{
    BorvOsdAnlysPanel *editor = GetZoneEditor();
    if (!editor || !pButton) {
        return;
    }
    // Add and Delete only set the value, 1 or 0, that the editor works with from then on, while
    // Select all and Clear all fill the whole zone with it at once.
    switch (m_zoneGroup->id(pButton)) {
    case ZONE_ADD: editor->SetDetectionZoneValue(1); break;
    case ZONE_DELETE: editor->SetDetectionZoneValue(0); break;
    case ZONE_SELECT_ALL: editor->FillAllDetectionZone(1); break;
    case ZONE_CLEAR_ALL: editor->FillAllDetectionZone(0); break;
    default: break;
    }
}

void AnalyticsApp::SetEditorContent(const ImageAnalysisInfo &info)
{
    m_sensBox->setCurrentIndex(AnalyticsRules::SensitivityIndex(info.analyticsSens));
    m_sensBox->CommitChange();
    // The values go either into the boxes or into the kept indexes, never both. RareRows carries
    // the kept ones over when it builds the boxes.
    if (m_objSizeBox) {
        m_objSizeBox->setCurrentIndex(AnalyticsRules::ObjectSizeIndex(info.analyticsObjSize));
        m_objSizeBox->CommitChange();
        m_dwellBox->setCurrentIndex(AnalyticsRules::DwellTimeIndex(info.analyticsDwellTime));
        m_dwellBox->CommitChange();
    } else {
        m_rareKept.objSizeIndex = AnalyticsRules::ObjectSizeIndex(info.analyticsObjSize);
        m_rareKept.dwellIndex = AnalyticsRules::DwellTimeIndex(info.analyticsDwellTime);
    }
    m_frameBox->SetChecked(info.analyticsFrame);
    m_lineBox->SetChecked(info.analyticsLine);
    m_fenceBox->SetChecked(info.analyticsVirtualFence);
    // If this changes the index, SlotTypeChanged runs inside the call and sets the rows, check
    // boxes and region for the new type from m_stored. If the index is already right, no signal is
    // sent and the values set above stand. The region is set again below from info in both cases.
    m_typeBox->setCurrentIndex(AnalyticsRules::TypeIndex(info.analyticsType));
    m_typeBox->CommitChange();
    const auto type = static_cast<EDetectType>(info.analyticsType);
    if (BorvOsdAnlysPanel *editor = GetZoneEditor()) {
        BorvImgAnlysUtils::SetDetectionRegion(type, info.analyticsRegion, editor);
        editor->UpdateElementVisibility(type);
    }
    SetAnlysOsdVisible(true);
}

void AnalyticsApp::SetEditorContentEnabled(bool enabled)
{
    m_typeBox->setEnabled(enabled);
    // Kept even when the boxes exist or are not needed yet, so that boxes built later start out in
    // the state of the other controls.
    m_rareKept.enabled = enabled;
    if (m_objSizeBox) {
        m_objSizeBox->setEnabled(enabled);
        m_dwellBox->setEnabled(enabled);
    }
    m_lineBox->setEnabled(enabled);
    m_fenceBox->setEnabled(enabled);
    // Without a type there is nothing for the sensitivity or the object frame to act on, so these
    // two stay disabled even when the rest is enabled again.
    const bool typed = SelectedType() != AnalyticsRules::TYPE_NONE;
    m_sensBox->setEnabled(enabled && typed);
    m_frameBox->setEnabled(enabled && typed);
}

ImageAnalysisInfo AnalyticsApp::GetEditorContent() const
{
    ImageAnalysisInfo info;
    info.analyticsType = SelectedType();
    info.analyticsSens = m_sensBox->currentData().toInt();
    // A row that the type hides still yields its value, from the hidden box or from the kept
    // index, so the result is filled in whatever the type is.
    info.analyticsObjSize = ObjSizeValue();
    info.analyticsDwellTime = DwellValue();
    info.analyticsFrame = m_frameBox->IsChecked();
    info.analyticsLine = m_lineBox->IsChecked();
    info.analyticsVirtualFence = m_fenceBox->IsChecked();
    // Taken over from the loaded settings, so that a simulation or a save carries the camera's own
    // direction instead of a default.
    info.analyticsDirection = m_stored.analyticsDirection;
    info.analyticsRegion = EditorRegion();
    return info;
}

void AnalyticsApp::SetAnlysOsdVisible(bool visible)
{
    BorvOsdPanel *osd = m_view ? m_view->GetOsdPanel() : nullptr;
    if (!osd) {
        return;
    }
    if (visible) {
        osd->ShowAnlysOsd();
    } else {
        osd->HideAnlysOsd();
    }
}

// ---- Revertable ----

void AnalyticsApp::Reset()
{
    SetEditorContent(m_stored);
}

bool AnalyticsApp::IsDectectRegionEdited() const
{
    return EditorRegion() != m_stored.analyticsRegion;
}

bool AnalyticsApp::IsDirty()
{
    if (!IsPlayerPlaying()) {
        return false;
    }
    const ImageAnalysisInfo editor = GetEditorContent();
    if (editor.analyticsFrame != m_stored.analyticsFrame || editor.analyticsLine != m_stored.analyticsLine ||
        editor.analyticsVirtualFence != m_stored.analyticsVirtualFence ||
        editor.analyticsDwellTime != m_stored.analyticsDwellTime || editor.analyticsSens != m_stored.analyticsSens ||
        editor.analyticsType != m_stored.analyticsType || IsDectectRegionEdited()) {
        return true;
    }
    // The object size counts only while its row is shown. A stored size that is not among
    // ObjectSizes can come back from the row as another number, and would make an untouched window
    // look changed. isHidden is asked instead of isVisible because isVisible is also false when a
    // parent is hidden.
    const bool objSizeShown = m_objSizeBox ? !m_objSizeBox->isHidden() : m_rareKept.objSizeShown;
    return objSizeShown && editor.analyticsObjSize != m_stored.analyticsObjSize;
}

// Makes the editor's values the new basis for IsDirty and Reset. Call it only once the server has
// accepted them, as SaveDone does.
void AnalyticsApp::CommitChange()
{
    // The direction stays as loaded: the window has no control for it.
    const ImageAnalysisInfo editor = GetEditorContent();
    m_stored.analyticsFrame = editor.analyticsFrame;
    m_stored.analyticsLine = editor.analyticsLine;
    m_stored.analyticsVirtualFence = editor.analyticsVirtualFence;
    m_stored.analyticsDwellTime = editor.analyticsDwellTime;
    m_stored.analyticsObjSize = editor.analyticsObjSize;
    m_stored.analyticsSens = editor.analyticsSens;
    m_stored.analyticsType = editor.analyticsType;
    m_stored.analyticsRegion = editor.analyticsRegion;
}

// ---- Saving and resetting ----

void AnalyticsApp::ShowZoneMessage()
{
    BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::smartsearch_drag_zone), ICON_TYPE_NONE, MSG_BTNS_OK);
}

void AnalyticsApp::SlotSave()
{
    // Checked before IsDirty, so that an empty zone brings up the zone message even if nothing was
    // changed.
    if (m_zoneRequired && AnalyticsRules::IsEmptyZone(SelectedType(), EditorRegion())) {
        m_simBtn->setChecked(false);
        ShowZoneMessage();
        return;
    }
    // Also true while the player is not playing, so a save is then answered with the same "no
    // change" warning.
    if (!IsDirty()) {
        m_bottomBar->SlotShowWarning(STATUS_WARN_NO_CHANGE, kAnalyticsWarnMs);
        return;
    }
    // Ends a running simulation before anything is sent. The slot runs inside this call, so the
    // controls are enabled again by the time their values are read below.
    m_simBtn->setChecked(false);
    m_bottomBar->SlotShowStatus(STATUS_SAVING);
    const Json::Value params = AnalyticsRules::SaveParams(m_mediaInfo.cameraId, GetEditorContent(), m_stored);
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Analytics save request: %s", VTRYJson::Write(params, true).c_str());
    AbortReq(m_saveReq);
    m_saveReq = SendWebApi(QStringLiteral("BORV.Vantory.Analytics.Setting"), QStringLiteral("Save"), 1,
                           m_mediaInfo.serverId, params,
                           QSharedPointer<BorvWebApiCallback>(
                               new BorvWebApiCallbackAdapter<AnalyticsApp>(this, &AnalyticsApp::SaveDone)));
}

void AnalyticsApp::SaveDone(bool success, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    m_saveReq = 0;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Analytics save reply: %s", VTRYJson::Write(data, true).c_str());
    // On failure m_stored is left alone: the edits stay in the controls, still count as changed,
    // and can be saved again.
    if (!success) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Analytics settings save failed.");
        m_bottomBar->SlotShowWarning(GetErrorMsg(data), kAnalyticsWarnMs);
        return;
    }
    m_bottomBar->SlotShowSuccess(StrTable::LoadStr(StrTable::vtry_common_setting_applied), kAnalyticsWarnMs);
    // Has to come before Reset, which writes m_stored into the controls and would otherwise bring
    // back the settings from before the save.
    CommitChange();
    Reset();
}

void AnalyticsApp::SlotReset()
{
    if (!IsPlayerPlaying()) {
        return;
    }
    if (BorvPlayer *player = m_view->GetPlayer()) {
        // An empty ImageAnalysisInfo replaces the one the video output was given, so that the
        // picture does not go on showing results for settings being discarded.
        player->GetVoWidget()->SetAnalysisInfo(ImageAnalysisInfo(), false);
    }
    Reset();
    m_simBtn->setChecked(false);
    // Needed although stopping a simulation does the same: if the button was already up,
    // setChecked(false) sends no signal and the slot does not run.
    SetZoneSetVisible(m_zoneVisible);
    SetEditorContentEnabled(true);
}

// ---- Simulation ----

void AnalyticsApp::SlotSimulationClicked()
{
    if (!IsPlayerPlaying()) {
        return;
    }
    const ItemIdentifier camera = m_view->GetCamItemIdentifier();
    if (m_simBtn->isChecked()) {
        if (m_zoneRequired && AnalyticsRules::IsEmptyZone(SelectedType(), EditorRegion())) {
            // setChecked(false) emits toggled, so this slot runs again, nested, through its stop
            // part before the message appears. The stop part therefore has to cope with a
            // simulation that never started.
            m_simBtn->setChecked(false);
            ShowZoneMessage();
            return;
        }
        ImageAnalysisInfo simulated = GetEditorContent();
        // The virtual fence applies to the no-idle-zone type alone; for another type a tick left
        // in that box is dropped. Only the copy for the simulation changes, not the control.
        if (simulated.analyticsType != AnalyticsRules::TYPE_NO_IDLE_ZONE) {
            simulated.analyticsVirtualFence = false;
        }
        // A text of kDetectTypeLength zeros in which just the analytics alert flag is set. The
        // stop part sends the text with no flag set, which switches the alert off again.
        QString flags = TextBitwiseUtil::GetAllZeroText(BorvLiveviewView::kDetectTypeLength);
        TextBitwiseUtil::SetFlag(flags, BorvLiveviewView::kAnlysAlertFlag);
        SetAnlysOsdVisible(false);
        m_view->UpdateAlertDetectType({{camera, flags}}, simulated);
        m_view->EnableAnlysSimulationMode(true);
        m_agent->Start();
        // Locked while the simulation runs, so that the controls keep showing the very settings
        // the picture is tested with.
        SetEditorContentEnabled(false);
        SetZoneSetVisible(false);
        return;
    }
    m_view->UpdateAlertDetectType({{camera, TextBitwiseUtil::GetAllZeroText(BorvLiveviewView::kDetectTypeLength)}},
                                  ImageAnalysisInfo());
    m_view->EnableAnlysSimulationMode(false);
    SetAnlysOsdVisible(true);
    m_agent->Stop();
    SetEditorContentEnabled(true);
    SetZoneSetVisible(m_zoneVisible);
}

void AnalyticsApp::SlotUpdateAlerting(QSet<ItemIdentifier> AlertingSet, bool blIndicatorPaintable,
                                      bool blFramePaintable)
{
    // The set may name items of other views; what comes back is the part that belongs to this one.
    // The agent's blink flags are used only while that part is not empty. Otherwise the fixed pair
    // is set, so that a frame painted in the last blink does not stay.
    const QSet<ItemIdentifier> mine = m_view->UpdateItemAlerting(AlertingSet);
    if (!mine.isEmpty()) {
        m_view->SetItemAlertPaintable(blIndicatorPaintable, blFramePaintable);
    } else {
        m_view->SetItemAlertPaintable(true, false);
    }
}

void AnalyticsApp::SlotPlayerMasked(bool blMask)
{
    // The drawing overlay belongs on an unmasked picture with no simulation on. When the mask is
    // lifted during a simulation, blMask is false but the button is checked, so the overlay stays
    // hidden.
    SetAnlysOsdVisible(!blMask && !m_simBtn->isChecked());
}

void AnalyticsApp::UpdateViewZOrder(int zorder)
{
    if (m_view) {
        m_view->UpdateZOrder(zorder);
    }
}

void AnalyticsApp::UpdateViewFocus(bool focus)
{
    if (m_view) {
        m_view->SetFocus(focus, false);
    }
}
