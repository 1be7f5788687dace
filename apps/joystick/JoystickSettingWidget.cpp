/*
 * Builds and runs the window in which a joystick model's buttons are given actions, beside a live
 * test picture of the device. The product name has to be set before Init, because it selects the
 * test panel, the rows and the setting to read. Rows are keyed by button index but filled, laid
 * out, compared and saved in GetSettingOrder's sequence, which ties them to the positions of a
 * button map. Edits stay in the widgets until SlotSave hands them to JoystickController, whose
 * finished signal lifts the mask again. Signals from the joystick worker drive the panel, the
 * level bar and the row highlights.
 */
#include "apps/joystick/JoystickSettingWidget.h"

#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <json/json.h>

#include "apps/joystick/JoystickAT8311Panel.h"
#include "apps/joystick/JoystickCHProductsIPDPanel.h"
#include "apps/joystick/JoystickController.h"
#include "apps/joystick/JoystickExportWidget.h"
#include "apps/joystick/JoystickImportWidget.h"
#include "apps/joystick/JoystickLevelBar.h"
#include "apps/joystick/JoystickThread.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "desktop/BorvAppDefs.h"
#include "skin/Skin.h"
#include "storeutil/StatusStrUtils.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/interface/WindowMgrIf.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/label/BorvNoteLabel.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/scroll/BorvScrollArea.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/MainDialogBase.h"

namespace JoystickSettingWidgetFile {

// Both names must equal those in JoystickSetting.cpp: a model known here but not there would have
// an empty button order, and so no rows.
const QString kAxis = QStringLiteral("AXIS T8311");
const QString kCh = QStringLiteral("CH PRODUCTS IP DESKTOP CONTROLLER");

int Geometry(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::JOYSTICK, key);
}

bool IsKnownModel(const QString &productName)
{
    return productName == kAxis || productName == kCh;
}

}  // namespace JoystickSettingWidgetFile

// Makes the bare window only. Content appears with Init, once the product name is known, so
// members such as m_bottomBar must not be used before it.
JoystickSettingWidget::JoystickSettingWidget(int serverId, ScreenBaseIf *screen)
    : BorvAppWindow(APP_JOYSTICK, serverId, screen, WINDOW_MARGIN_NORMAL)
{
    // No maximise, no resizing, not part of a server's saved desktop; minimise stays.
    ClearWindowFlag(WINDOW_FLAG_MAXIMIZE | WINDOW_FLAG_RESIZABLE | WINDOW_FLAG_APP_STATE);
    SetWindowFlag(WINDOW_FLAG_MINIMIZE, true);
    SetWindowFlag(WINDOW_FLAG_CENTER, true);
    // The window is deleted once closed, so a pointer got from ShowSettingWidget or
    // GetCurSettingWidget must not be kept beyond that.
    setAttribute(Qt::WA_DeleteOnClose, true);
    resize(GetSkinInstance()->GetSize(SKIN_MODULE::JOYSTICK, SKIN_JOYSTICK::WINDOW_SZ));
    SetTitle(StrTable::LoadStr(StrTable::joystick_joystick_control));
}

JoystickSettingWidget::~JoystickSettingWidget()
{
    // Without Init there is no panel or level bar to unlink. The child widgets still exist here,
    // as Qt deletes them after this body has run.
    if (m_built) {
        SetBtnAxisSignal(false);
    }
}

// ---- access ----

QList<JoystickSettingWidget *> JoystickSettingWidget::FindAll()
{
    // Searches the whole child tree of the main dialog, so the open windows are not recorded
    // anywhere else. Without a main dialog the result is empty and the window counts as not open.
    MainDialogBase *main = GetMainDialog();
    return main ? main->findChildren<JoystickSettingWidget *>() : QList<JoystickSettingWidget *>();
}

JoystickSettingWidget *JoystickSettingWidget::ShowSettingWidget(const QString &productName)
{
    // At most one window at a time: a second request gives null, not the open window, which
    // GetCurSettingWidget returns.
    if (IsSettingWidgetOpen()) {
        return nullptr;
    }
    MainDialogBase *main = GetMainDialog();
    WindowMgrIf *windows = WindowMgrIf::GetInstance();
    ScreenBaseIf *screen = main ? main->GetScreenByGlbPos(QCursor::pos()) : nullptr;
    BorvBaseWindow *made = windows ? windows->CreateApp(screen, APP_JOYSTICK, 0, nullptr) : nullptr;
    // The cast also gives null when nothing was created, so one check covers a missing window
    // manager, a failed creation and a window of another type.
    auto *window = qobject_cast<JoystickSettingWidget *>(made);
    if (!window) {
        VTRY_LOG(LOG_CATEG_JOYSTICK, LOG_LEVEL_ERROR, "Fail to cast joystick setting app");
        return nullptr;
    }
    // The order matters: Init builds for the name set here, and the window is shown with its
    // content and final size.
    window->SetProductName(productName);
    window->Init();
    windows->ShowApp(window);
    return window;
}

bool JoystickSettingWidget::IsSettingWidgetOpen()
{
    return !FindAll().isEmpty();
}

JoystickSettingWidget *JoystickSettingWidget::GetCurSettingWidget()
{
    const QList<JoystickSettingWidget *> all = FindAll();
    return all.isEmpty() ? nullptr : all.first();
}

void JoystickSettingWidget::CloseSettingWidget()
{
    // Walks a list of its own, so a window that goes away during the loop does not disturb the
    // iteration.
    for (JoystickSettingWidget *window : FindAll()) {
        window->SlotCheckClose();
    }
}

void JoystickSettingWidget::SetProductName(const QString &productName)
{
    // The first non-empty name stays. The rows and the panel are built for it, and a later change
    // would leave them belonging to another model.
    if (m_productName.isEmpty()) {
        m_productName = productName;
    }
}

// A second call changes nothing, even with another name: SetProductName keeps the first and Init
// returns early.
void JoystickSettingWidget::InitByProduct(const QString &productName)
{
    SetProductName(productName);
    Init();
}

// ---- building ----

JoystickSetting JoystickSettingWidget::StoredSetting() const
{
    const JoystickController *joystick = JoystickController::GetInstance();
    // What the rows start from and what IsDirty compares with. Without a controller the factory
    // setting stands in, so the window can still be built.
    return joystick ? joystick->GetSettingItems(m_productName) : GetDefaultSetting(m_productName);
}

void JoystickSettingWidget::Init()
{
    using namespace JoystickSettingWidgetFile;
    if (m_built) {
        return;
    }
    // Set before the building starts, because RetranslateUi, called further down, fills in the
    // texts only when this is true.
    m_built = true;
    setMinimumSize(GetSkinInstance()->GetSize(SKIN_MODULE::JOYSTICK, SKIN_JOYSTICK::WINDOW_SZ));
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    SetTitle(StrTable::LoadStr(StrTable::joystick_joystick_control));
    const int groupHeight = Geometry(SKIN_JOYSTICK::GROUPBOX_HEIGHT);
    const int speedHeight = Geometry(SKIN_JOYSTICK::GROUPBOX_PT_SPEED_H);
    QWidget *content = GetContent();
    m_previewBox = new QGroupBox(content);
    m_settingBox = new QGroupBox(content);
    m_speedBox = new QGroupBox(content);
    for (QGroupBox *box : {m_previewBox, m_settingBox, m_speedBox}) {
        box->setObjectName(QStringLiteral("JoystickGroupbox"));
    }
    m_previewBox->setFixedHeight(groupHeight);
    m_settingBox->setFixedHeight(groupHeight - Geometry(SKIN_JOYSTICK::LAYOUT_LEFT_SPACING) - speedHeight);
    m_speedBox->setFixedHeight(speedHeight);
    m_scrollArea = new BorvScrollArea(m_settingBox);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    m_scrollContent = new QWidget(m_scrollArea);
    m_scrollContent->setObjectName(QStringLiteral("ScrollAreaContent"));
    // The CH model gets its own picture and every other name the AXIS one. An unknown model is
    // logged and gets no rows, but the window still opens.
    if (m_productName == kCh) {
        m_testPanel = new JoystickCHProductsIPDPanel(m_previewBox);
    } else {
        if (m_productName != kAxis) {
            VTRY_LOG(LOG_CATEG_JOYSTICK, LOG_LEVEL_INFO, "Unrecognized joystick");
        }
        m_testPanel = new JoystickAT8311Panel(m_previewBox);
    }
    m_levelBar = new JoystickLevelBar(m_previewBox, m_productName);

    m_configBtn = new BorvMenuButton(content);
    m_exportBtn = new QPushButton(m_configBtn);
    m_importBtn = new QPushButton(m_configBtn);
    m_exportBtn->setObjectName(QStringLiteral("JoystickExportButton"));
    m_importBtn->setObjectName(QStringLiteral("JoystickImportButton"));
    m_configBtn->UpdateBtnList({m_exportBtn, m_importBtn});
    m_resetBtn = new BorvButton(content);

    // Rows and speed box come before BuildLayout, which places what they create. InitSignal needs
    // the bottom bar's buttons, so it follows the bar.
    BuildRows();
    BuildSpeedBox();
    m_noteLabel = new BorvNoteLabel(content, QString());
    m_bottomBar = new BorvBottomBar(content);
    m_bottomBar->AddRight(BOTTOM_BTN_CLOSE);
    m_bottomBar->AddRight(BOTTOM_BTN_SAVE);
    BuildLayout();
    InitSignal();
    // The texts go in before the fitting below, since the least sizes of the boxes depend on them.
    // The flag spares the new rows a second translation.
    m_initialising = true;
    RetranslateUi();
    m_initialising = false;
    // This settles the heights of the boxes, from which FitMiddleToDesktop then takes the height
    // of the whole row; swapped, the row would be measured with the provisional heights.
    FitGroupBoxes();
    FitMiddleToDesktop();
    KeepContentWhole();
    adjustSize();
    // At its least height where the desktop is lower than its size hint.
    const QRect desktop = GetScreenDesktop();
    if (desktop.isValid() && height() > desktop.height()) {
        resize(width(), qMax(minimumHeight(), desktop.height()));
    }
    // BuildRows finds out that the setting is still loading, but the bottom bar does not exist at
    // that point, so the mask and the message wait until here. SlotWaitForLoadSetting removes
    // both.
    if (m_waitingForLoad) {
        SlotMask(true);
        m_bottomBar->SlotShowLoading(StrTable::LoadStr(StrTable::vtry_common_common_loading));
    }
}

void JoystickSettingWidget::FitGroupBoxes()
{
    using namespace JoystickSettingWidgetFile;
    // The skin's heights, or more where a box's content needs it (the fonts of scale 2): the
    // left column (settings over speed) stays as tall as the preview beside it.
    const auto need = [](QGroupBox *box, int skinHeight) {
        // The boxes need their layouts by now. Activating makes the minimum size reflect the
        // current texts, not an earlier pass.
        box->layout()->activate();
        return qMax(skinHeight, box->layout()->totalMinimumSize().height());
    };
    const int spacing = Geometry(SKIN_JOYSTICK::LAYOUT_LEFT_SPACING);
    const int skinGroup = Geometry(SKIN_JOYSTICK::GROUPBOX_HEIGHT);
    const int speed = need(m_speedBox, Geometry(SKIN_JOYSTICK::GROUPBOX_PT_SPEED_H));
    const int setting = need(m_settingBox, skinGroup - spacing - Geometry(SKIN_JOYSTICK::GROUPBOX_PT_SPEED_H));
    // With made-up heights: group 400, spacing 10 and speed 100 leave 290 for the settings. If
    // those need 320, the group grows to 430. If the preview alone needs 450, the settings box
    // takes the surplus and gets 340.
    const int group = qMax(need(m_previewBox, skinGroup), setting + spacing + speed);
    m_previewBox->setFixedHeight(group);
    m_speedBox->setFixedHeight(speed);
    m_settingBox->setFixedHeight(group - spacing - speed);
}

void JoystickSettingWidget::FitMiddleToDesktop()
{
    // The group boxes whole, side by side, where the desktop holds the window; on a lower one
    // (scale 2 on a full-HD screen) the row is as tall as the desktop leaves it and scrolls,
    // and the configuration buttons, the note and Save and Close stay in reach.
    m_middle->layout()->activate();
    const QSize need = m_middle->layout()->totalMinimumSize();
    // The horizontal scroll bar is off, so a narrower row would cut content off with no way to
    // reach it.
    m_middleScroll->setMinimumWidth(need.width());
    m_middleScroll->setFixedHeight(need.height());
    const QRect desktop = GetScreenDesktop();
    if (!desktop.isValid()) {
        return;
    }
    // Each level's layout in turn, from the row's holder up, so that the window's sees its height.
    for (QWidget *holder = m_middleScroll->parentWidget(); holder; holder = holder->parentWidget()) {
        if (holder->layout()) {
            holder->layout()->activate();
        }
        // Ends at this window, whose own layout is measured next; parents further up play no part.
        if (holder == this) {
            break;
        }
    }
    // The excess of the whole window, yet the row alone gives way. With a row of 900, a window of
    // 1200 and a desktop of 1040, the excess is 160 and the row becomes 740. On a desktop of 500
    // it stops at a third, 300.
    const int over = layout()->totalMinimumSize().height() - desktop.height();
    if (over > 0) {
        m_middleScroll->setFixedHeight(qMax(need.height() / 3, need.height() - over));
        // Init set the skin's window height as the minimum; left at that, it could hold the window
        // taller than the desktop.
        setMinimumHeight(qMin(minimumHeight(), desktop.height()));
    }
}

void JoystickSettingWidget::BuildRows()
{
    // For other models GetSettingOrder is empty too, and there is no load to wait for.
    if (!JoystickSettingWidgetFile::IsKnownModel(m_productName)) {
        return;
    }
    JoystickSetting setting = StoredSetting();
    // An empty stored map means nothing is set for this model yet, so the rows show the factory
    // actions. IsDirty counts that state as changed, which lets the user save them as they are.
    if (setting.buttonMap.isEmpty()) {
        setting = GetDefaultSetting(m_productName);
    }
    QList<JoystickButtonItem> pairs = setting.buttonMap;
    m_ptzRow = -1;
    for (int index : GetSettingOrder(m_productName)) {
        auto *row = new BorvJoystickConfig(m_scrollContent, index, m_productName);
        m_rows.insert(index, row);
        // Pairs are used up in step with the order. When the map is shorter than the order, the
        // remaining rows get no action with sub-option -1.
        const JoystickButtonItem pair = pairs.isEmpty() ? JoystickButtonItem(JOYSTICK_OPT_NO_ACTION, -1) : pairs.takeFirst();
        row->SetOption(pair);
        // Asks the row what it holds after SetOption, not the pair passed in, so the record
        // matches what the row reports.
        if (row->GetOption().first == JOYSTICK_OPT_SELECT_CHANNEL) {
            m_ptzRow = index;
        }
        // Connected after SetOption, so filling the rows here cannot set off the exchange in
        // SlotChangeSelChannel.
        connect(row, &BorvJoystickConfig::SigSelChannelChanged, this, &JoystickSettingWidget::SlotChangeSelChannel);
    }
    JoystickController *joystick = JoystickController::GetInstance();
    // The rows built above are provisional in this case: they are refilled from the controller
    // once the load has finished.
    if (joystick && !joystick->IsSettingLoaded()) {
        connect(joystick, &JoystickController::SigLoadSettingFinished, this, &JoystickSettingWidget::SlotWaitForLoadSetting,
                Qt::UniqueConnection);
        m_waitingForLoad = true;
    }
}

void JoystickSettingWidget::BuildSpeedBox()
{
    m_speedLabel = new BorvElideLabel(m_speedBox);
    m_speedInfo = new BorvInfoIcon(m_speedBox);
    m_fixedRadio = new BorvRadioButton(m_speedBox);
    m_amplitudeRadio = new BorvRadioButton(m_speedBox);
    // Auto-exclusive radio buttons exclude each other within one parent, so both must stay
    // children of m_speedBox.
    m_fixedRadio->setAutoExclusive(true);
    m_amplitudeRadio->setAutoExclusive(true);
    // A value other than PT_SPEED_CTRL_AMPLITUDE selects fixed speed; a stored 7, say, shows as
    // fixed and IsDirty then reports a change.
    const int speed = StoredSetting().speedControl;
    (speed == PT_SPEED_CTRL_AMPLITUDE ? m_amplitudeRadio : m_fixedRadio)->setChecked(true);
    auto *grid = new QGridLayout(m_speedBox);
    grid->addWidget(m_speedLabel, 0, 0, 1, 2);
    auto *fixedRow = new QHBoxLayout();
    fixedRow->setContentsMargins(0, 0, 0, 0);
    fixedRow->addWidget(m_fixedRadio);
    fixedRow->addWidget(m_speedInfo);
    fixedRow->addStretch();
    grid->addLayout(fixedRow, 1, 0, 1, 2);
    grid->addWidget(m_amplitudeRadio, 2, 0, 1, 2);
}

void JoystickSettingWidget::BuildLayout()
{
    using namespace JoystickSettingWidgetFile;
    auto *scrollLayout = new QVBoxLayout(m_scrollContent);
    const QMargins margins = GetSkinInstance()->GetMargins(SKIN_MODULE::JOYSTICK, SKIN_JOYSTICK::GRPBOX_MARGIN);
    scrollLayout->setContentsMargins(margins);
    scrollLayout->setSpacing(Geometry(SKIN_JOYSTICK::CONFIG_CMB_V_SPACING));
    // Goes by the setting order, not by m_rows, which is keyed by button index: the AXIS rows
    // stand as 4, 5, 0, 1, 2, 3.
    for (int index : GetSettingOrder(m_productName)) {
        if (BorvJoystickConfig *row = m_rows.value(index)) {
            scrollLayout->addWidget(row);
        }
    }
    // The content is stretched to the height of the scroll area; this takes the spare room and
    // keeps the rows together at the top.
    scrollLayout->addStretch();
    m_scrollArea->setWidget(m_scrollContent);
    auto *settingLayout = new QVBoxLayout(m_settingBox);
    settingLayout->setSpacing(Geometry(SKIN_JOYSTICK::SCROLLAREA_SPACING));
    settingLayout->addWidget(m_scrollArea);

    auto *previewLayout = new QVBoxLayout(m_previewBox);
    const int side = Geometry(SKIN_JOYSTICK::GRPBOX_PREVIEW_MARGIN_LEFT);
    previewLayout->setContentsMargins(side, Geometry(SKIN_JOYSTICK::GRPBOX_PREVIEW_MARGIN_TOP), side, 0);
    previewLayout->addWidget(m_testPanel, 0, Qt::AlignHCenter);
    previewLayout->addWidget(m_levelBar, 0, Qt::AlignHCenter);
    previewLayout->addStretch();

    auto *top = new QHBoxLayout();
    top->setSpacing(Geometry(SKIN_JOYSTICK::CONFIG_SAVE_BTN_SPACING));
    top->addWidget(m_configBtn);
    top->addWidget(m_resetBtn);
    // A stretch of its own takes the room left: the buttons, which may grow, keep their width.
    top->addStretch(1);

    auto *left = new QVBoxLayout();
    left->setSpacing(Geometry(SKIN_JOYSTICK::LAYOUT_LEFT_SPACING));
    left->addWidget(m_settingBox);
    left->addWidget(m_speedBox);

    // The group boxes' row scrolls only in a window fitted to a desktop lower than it needs
    // (FitMiddleToDesktop). Its content goes into the scroll area empty and is laid out there.
    QWidget *content = GetContent();
    m_middleScroll = new QScrollArea(content);
    m_middleScroll->setObjectName(QStringLiteral("JoystickMiddleScroll"));
    m_middleScroll->setFrameShape(QFrame::NoFrame);
    m_middleScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_middleScroll->setWidgetResizable(true);
    m_middleScroll->viewport()->setAutoFillBackground(false);
    // Made without a parent; setWidget below hands it to the scroll area, which then owns it.
    m_middle = new QWidget;
    m_middle->setObjectName(QStringLiteral("JoystickMiddle"));
    m_middleScroll->setWidget(m_middle);
    // Has to follow setWidget, because QScrollArea turns this property on for the widget it is
    // given.
    m_middle->setAutoFillBackground(false);
    auto *middle = new QHBoxLayout(m_middle);
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(Geometry(SKIN_JOYSTICK::GRP_BOX_SPACING));
    // Adding the boxes here makes them children of m_middle, although they were created under the
    // content widget, so they scroll with the row. Equal stretch shares the width between both
    // sides.
    middle->addLayout(left, 1);
    middle->addWidget(m_previewBox, 1);
    // Wider by the scroll bar while it shows, so that it covers none of the preview.
    QScrollBar *bar = m_middleScroll->verticalScrollBar();
    // A range maximum of 0 means that the row fits. With a content width of 800 and a bar of 12,
    // the minimum is 812 while there is something to scroll and 800 otherwise.
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int max) {
        m_middleScroll->setMinimumWidth(m_middle->minimumSizeHint().width() + (max > 0 ? bar->sizeHint().width() : 0));
    });

    QBoxLayout *layout = GetContentLayout();
    layout->setSpacing(Geometry(SKIN_JOYSTICK::OVERALL_SPACING));
    layout->addLayout(top);
    layout->addWidget(m_middleScroll);
    layout->addWidget(m_noteLabel);
    layout->addWidget(m_bottomBar);
    layout->addStretch();
}

void JoystickSettingWidget::SetBtnAxisSignal(bool connectThem)
{
    // Both functions take the same arguments, so one list of links serves for making and undoing.
    // A link added here is also removed by the destructor.
    auto link = connectThem ? &JoystickThread::ConnectToWorker : &JoystickThread::DisconnectFromWorker;
    link(SIGNAL(SigAxisStateChanged(QList<int>, QString)), m_testPanel, SLOT(SlotUpdateAxisBar(QList<int>, QString)));
    link(SIGNAL(SigAxisStateChanged(QList<int>, QString)), m_levelBar, SLOT(SlotUpdateAxisBar(QList<int>, QString)));
    link(SIGNAL(SigButtonStateChanged(QList<int>, QString, int)), m_testPanel,
         SLOT(SlotUpdateButton(QList<int>, QString, int)));
    link(SIGNAL(SigButtonStateChanged(QList<int>, QString, int)), this, SLOT(SlotToggleConfig(QList<int>, QString, int)));
}

void JoystickSettingWidget::InitSignal()
{
    // Kept apart from the links below because the destructor undoes just these; the others end
    // with the window, as Qt drops the connections of a destroyed object.
    SetBtnAxisSignal(true);
    JoystickThread::ConnectToWorker(SIGNAL(SigModeStateChanged(bool)), this, SLOT(SlotModeChanged(bool)));
    JoystickThread::ConnectToWorker(SIGNAL(SigUpdateJoystickNotify(bool, QString)), this,
                                    SLOT(SlotCloseUnplugged(bool, QString)));
    connect(m_bottomBar->GetButton(BOTTOM_BTN_CLOSE), &QAbstractButton::clicked, this, &BorvAppWindow::SlotCheckClose);
    connect(m_bottomBar->GetButton(BOTTOM_BTN_SAVE), &QAbstractButton::clicked, this, &JoystickSettingWidget::SlotSave);
    connect(m_exportBtn, &QAbstractButton::clicked, this, &JoystickSettingWidget::SlotShowExportImport);
    connect(m_importBtn, &QAbstractButton::clicked, this, &JoystickSettingWidget::SlotShowExportImport);
    connect(m_resetBtn, &QAbstractButton::clicked, this, &JoystickSettingWidget::SlotResetSetting);
    if (JoystickController *joystick = JoystickController::GetInstance()) {
        connect(joystick, &JoystickController::SigSaveSettingFinished, this, &JoystickSettingWidget::SlotSaveDone);
    }
}

// ---- the rows ----

void JoystickSettingWidget::ApplyPairs(const QList<JoystickButtonItem> &list)
{
    QList<JoystickButtonItem> pairs = list;
    // No holder is recorded while the rows are rewritten, so the first row to take channel
    // selection cannot push its old option onto a row holding one from before. The final value is
    // assigned after the loop, over anything the slot may have put there.
    m_ptzRow = -1;
    int ptz = -1;
    for (int index : GetSettingOrder(m_productName)) {
        BorvJoystickConfig *row = m_rows.value(index);
        if (!row) {
            continue;
        }
        row->SetOption(pairs.isEmpty() ? JoystickButtonItem(JOYSTICK_OPT_NO_ACTION, -1) : pairs.takeFirst());
        if (row->GetOption().first == JOYSTICK_OPT_SELECT_CHANNEL) {
            ptz = index;
        }
    }
    m_ptzRow = ptz;
}

// Changes the widgets only. Loading and reset both come through here, and nothing is sent until
// SlotSave.
void JoystickSettingWidget::UpdateOptions(const JoystickSetting &setting)
{
    (setting.speedControl == PT_SPEED_CTRL_AMPLITUDE ? m_amplitudeRadio : m_fixedRadio)->setChecked(true);
    ApplyPairs(setting.buttonMap);
}

// Keeps channel selection on one row by an exchange. If row 4 holds it and the user picks it on
// row 0, which had snapshot, row 4 takes over snapshot and row 0 becomes the recorded holder. The
// check against the sender keeps a row from being handed back its own old option. It relies on
// sender(), so it works only when called through the signal.
void JoystickSettingWidget::SlotChangeSelChannel(JS_SETTING_ITEM_PAIR LastOption)
{
    auto *from = qobject_cast<BorvJoystickConfig *>(sender());
    if (m_ptzRow >= 0) {
        if (BorvJoystickConfig *holder = m_rows.value(m_ptzRow); holder && holder != from) {
            holder->SetOption(LastOption);
        }
    }
    m_ptzRow = from ? m_rows.key(from, 0) : 0;
}

int JoystickSettingWidget::GetSpeedCtrl() const
{
    return m_amplitudeRadio && m_amplitudeRadio->isChecked() ? PT_SPEED_CTRL_AMPLITUDE : PT_SPEED_CTRL_FIXED;
}

// Writes the form that JoystickSetting::ParseOptions reads, with pairs in setting order so that
// each position still means the same button. Untouched AXIS defaults begin [["1","0"],["2","0"].
QString JoystickSettingWidget::GetOptionsParam() const
{
    QStringList pairs;
    for (int index : GetSettingOrder(m_productName)) {
        if (const BorvJoystickConfig *row = m_rows.value(index)) {
            const JoystickButtonItem pair = row->GetOption();
            pairs.append(QStringLiteral("[\"%1\",\"%2\"]").arg(int(pair.first)).arg(pair.second));
        }
    }
    return QStringLiteral("[%1]").arg(pairs.join(QLatin1Char(',')));
}

// Compares the widgets with the controller's present setting, not with a copy taken at opening, so
// undoing an edit by hand makes the window unchanged again.
bool JoystickSettingWidget::IsDirty()
{
    const JoystickSetting stored = StoredSetting();
    if (GetSpeedCtrl() != stored.speedControl) {
        return true;
    }
    if (stored.buttonMap.isEmpty()) {
        return true;
    }
    const QList<int> order = GetSettingOrder(m_productName);
    for (int j = 0; j < order.size(); ++j) {
        const BorvJoystickConfig *row = m_rows.value(order.at(j));
        if (!row) {
            continue;
        }
        // A stored list shorter than the rows counts as changed: saving fills it out.
        if (j >= stored.buttonMap.size() || row->GetOption() != stored.buttonMap.at(j)) {
            return true;
        }
    }
    return false;
}

// ---- saving and loading ----

void JoystickSettingWidget::SlotSave()
{
    // An unchanged setting is not sent; the user gets a short notice instead and the window stays
    // usable.
    if (!IsDirty()) {
        m_bottomBar->SlotShowWarning(StrTable::LoadStr(StrTable::vtry_common_setting_nochange), kStatusMs);
        return;
    }
    JoystickController *joystick = JoystickController::GetInstance();
    if (!joystick) {
        return;
    }
    Json::Value params(Json::objectValue);
    // The request carries the model's title, not the product name. SlotSaveDone makes the same
    // conversion to recognise the answer.
    params["model"] = GetJoystickTitleByProductName(m_productName).toStdString();
    params["options"] = GetOptionsParam().toStdString();
    params["speedControl"] = GetSpeedCtrl();
    joystick->SaveSetting(params);
    // Blocks further edits until SlotSaveDone arrives with this model's title.
    SlotMask(true);
    m_bottomBar->SlotShowLoading(StrTable::LoadStr(StrTable::vtry_common_common_saving));
}

void JoystickSettingWidget::SlotSaveDone(bool blSuccess, QString strTitleName)
{
    // The signal names the model that was saved; an answer for another one must not lift this
    // window's mask.
    if (strTitleName != GetJoystickTitleByProductName(m_productName)) {
        return;
    }
    SlotUnmask();
    m_bottomBar->SlotClearStatus();
    // After a failure the mask and the loading text are gone as well, and the rows keep the edits.
    if (blSuccess) {
        m_bottomBar->SlotShowSuccess(StrTable::LoadStr(StrTable::vtry_common_setting_applied), kStatusMs);
    }
}

void JoystickSettingWidget::SlotWaitForLoadSetting()
{
    if (JoystickController *joystick = JoystickController::GetInstance()) {
        // Serves one load only. If it stayed connected, a later load would overwrite edits in
        // progress.
        disconnect(joystick, &JoystickController::SigLoadSettingFinished, this, &JoystickSettingWidget::SlotWaitForLoadSetting);
    }
    m_waitingForLoad = false;
    UpdateOptions(StoredSetting());
    SlotUnmask();
    m_bottomBar->SlotClearStatus();
}

void JoystickSettingWidget::SlotResetSetting()
{
    // The stored setting is untouched, so the user must still save. If the factory values equal
    // the stored ones, SlotSave reports no change.
    UpdateOptions(GetDefaultSetting(m_productName));
}

void JoystickSettingWidget::SlotShowExportImport()
{
    QObject *from = sender();
    BorvBaseWindow *window = nullptr;
    // One slot serves both buttons and tells them apart by sender(); a direct call matches neither
    // and opens nothing.
    if (from == m_exportBtn) {
        window = new JoystickExportWidget(this);
    } else if (from == m_importBtn) {
        window = new JoystickImportWidget(this);
    } else {
        return;
    }
    window->ShowAsModalWindow(this);
}

// ---- the joystick ----

void JoystickSettingWidget::SlotToggleConfig(QList<int> Buttons, QString strProductName, int Idx)
{
    if (strProductName != m_productName) {
        return;
    }
    QList<BorvJoystickConfig *> rows;
    // -1 stands for all rows; another index picks one row, and an index without a row leaves the
    // list empty.
    if (Idx == -1) {
        rows = m_rows.values();
    } else if (BorvJoystickConfig *row = m_rows.value(Idx)) {
        rows.append(row);
    }
    for (BorvJoystickConfig *row : rows) {
        const int index = row->GetButtonIndex();
        // Buttons is indexed by device button number, not by row position. A row beyond the end of
        // a shorter list keeps its present highlight.
        if (index < Buttons.size()) {
            row->SetHighlight(Buttons.at(index) != 0);
        }
    }
}

void JoystickSettingWidget::SlotModeChanged(bool blJoystickMode)
{
    // The label is created in Init, so a call before that has nothing to update.
    if (!m_noteLabel) {
        return;
    }
    m_noteLabel->setText(StrTable::LoadStr(blJoystickMode ? StrTable::joystick_note_mouse_mode
                                                          : StrTable::joystick_note_joystick_mode));
}

void JoystickSettingWidget::SlotCloseUnplugged(bool blPlugged, QString strProductName)
{
    // Reacts only to the removal of this window's own model, and closes by the same route as the
    // Close button.
    if (blPlugged || strProductName != m_productName) {
        return;
    }
    SlotCheckClose();
}

void JoystickSettingWidget::RetranslateUi()
{
    SetTitle(StrTable::LoadStr(StrTable::joystick_joystick_control));
    // Before Init only the title and the base class have texts; the widgets used below do not
    // exist yet.
    if (m_built) {
        m_configBtn->setText(StrTable::LoadStr(StrTable::cam_archiving_configuration_archiving));
        m_resetBtn->setText(StrTable::LoadStr(StrTable::vtry_common_common_reset));
        m_exportBtn->setText(StrTable::LoadStr(StrTable::cam_archiving_camera_export));
        m_importBtn->setText(StrTable::LoadStr(StrTable::cam_archiving_camera_import));
        const JoystickThread *thread = JoystickThread::GetInstance();
        // With no joystick thread, joystick mode is assumed for the note; later changes arrive
        // through SlotModeChanged.
        const JOYSTICK_MODE mode = thread ? thread->GetMode(m_productName) : JOYSTICK_MODE_JOYSTICK;
        SlotModeChanged(mode == JOYSTICK_MODE_JOYSTICK);
        m_fixedRadio->setText(StrTable::LoadStr(StrTable::joystick_speed_fixed));
        m_amplitudeRadio->setText(StrTable::LoadStr(StrTable::joystick_speed_amplitude));
        m_speedLabel->setText(StrTable::LoadStr(StrTable::joystick_pt_speed_control));
        m_speedInfo->setToolTip(StrTable::LoadStr(StrTable::joystick_pt_speed_tip));
        if (!m_initialising) {  // rows built a moment ago have their texts
            for (BorvJoystickConfig *row : m_rows) {
                row->RetranslateUi();
            }
        }
        m_bottomBar->RetranslateUi();
    }
    BorvAppWindow::RetranslateUi();
}
