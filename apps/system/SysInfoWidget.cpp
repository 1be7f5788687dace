/*
 * Drives four tables from one SysInfoState that successful server replies update. Init builds the
 * widgets, starts the timer and sends the first request; SendInfo routes each answer to
 * ApplyOverview or ApplyPeriodic, which update m_state and then the tables. m_loading stays true
 * until an overview succeeds, and filling and sizing are held back before that. Filling a table
 * recreates its rows, so the row indexes kept for later updates are looked up again after a fill,
 * and ResizeAll has to follow to set the heights.
 */
#include "apps/system/SysInfoWidget.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

#include "apps/system/SysInfoUtils.h"
#include "apps/system/SysLoadFailedPanel.h"
#include "core/DpiInfo.h"
#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/itemview/BorvFitContentHeightTable.h"
#include "widget/itemview/BorvTableDelegate.h"
#include "widget/panel/BorvPanel.h"
#include "widget/window/WindowLookups.h"

namespace SysInfoWidgetFile {

constexpr int kLabelColumn = 1;
constexpr int kValueColumn = 2;

// One clock shared by all tabs. It starts as an empty function, which makes Now read the system
// clock; passing an empty one to SetClock returns to that.
SysInfoWidget::Clock &ClockRef()
{
    static SysInfoWidget::Clock clock;
    return clock;
}

int SysInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::SYSTEM, key);
}

QFont RowFont(int weight)
{
    QFont font(QApplication::font().family());
    font.setPixelSize(SysInt(SKIN_SYSTEM::INFO_FONT_SZ));
    font.setWeight(weight);
    return font;
}

// Heights belong to single rows, and rows added by a refill start at the default height, so this
// has to run again after a fill. Column 0 is the left margin; the other two stretch.
void SetItemSize(BorvFitContentHeightTable *table)
{
    table->setColumnWidth(0, SysInt(SKIN_SYSTEM::INFO_FIRST_COLUMN_W));
    if (QAbstractItemModel *model = table->model()) {
        const int height = SysInt(SKIN_SYSTEM::INFO_ROW_H);
        for (int row = 0; row < model->rowCount(); ++row) {
            table->setRowHeight(row, height);
        }
    }
}

}  // namespace SysInfoWidgetFile

SysInfoWidget::SysInfoWidget(QWidget *parent, bool lmx) : BorvScrollArea(parent, true), m_lmx(lmx)
{
    setStyleSheet(QStringLiteral("BorvScrollArea{margin-bottom: %1px;}")
                      .arg(SysInfoWidgetFile::SysInt(SKIN_SYSTEM::INFO_OVERVIEW_MARGIN_BOTTOM)));
}

SysInfoWidget::~SysInfoWidget()
{
    // Ids are positive while an answer is pending and go back to -1 when it arrives, so only
    // pending requests are aborted.
    for (int id : {m_overviewReq, m_infoReq}) {
        if (id > 0) {
            AbortReq(id);
        }
    }
}

void SysInfoWidget::SetClock(Clock clock)
{
    SysInfoWidgetFile::ClockRef() = std::move(clock);
}

QDateTime SysInfoWidget::Now() const
{
    const Clock &clock = SysInfoWidgetFile::ClockRef();
    return clock ? clock() : QDateTime::currentDateTime();
}

qint64 SysInfoWidget::NowSecs() const
{
    return Now().toSecsSinceEpoch();
}

// Runs once: m_content, set right after the check, marks the tab as built. ApplyOverview calls it
// too, so applying an overview to a tab not yet built also starts the timer and sends a request.
void SysInfoWidget::Init()
{
    if (m_content) {
        return;
    }
    m_content = new QWidget(viewport());
    m_timer = new QTimer(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    Skin *skin = GetSkinInstance();
    m_thermalNormal = QPixmap(skin->GetPath(SKIN_MODULE::SYSTEM, SKIN_SYSTEM::INFO_THERMAL_NORMAL));
    m_thermalOver = QPixmap(skin->GetPath(SKIN_MODULE::SYSTEM, SKIN_SYSTEM::INFO_THERMAL_OVER_TEMP));
    // The skin gives the image of the screen's density; drawn at its own size it would be twice
    // as large at scale 2.
    const DpiInfo *dpi = DpiInfo::GetInstance();
    const qreal ratio = dpi ? dpi->GetImageDpr() : 1.0;
    m_thermalNormal.setDevicePixelRatio(ratio);
    m_thermalOver.setDevicePixelRatio(ratio);
    // The panels' title size, one sheet for all four, there before they are made: set on each
    // panel once built, it would style the panel's whole table again.
    m_content->setStyleSheet(QStringLiteral(".BorvPanel > QPushButton{font-size: %1px; }")
                                 .arg(SysInfoWidgetFile::SysInt(SKIN_SYSTEM::INFO_FONT_SZ)));
    for (int panel = 0; panel < PANEL_COUNT; ++panel) {
        InitPanel(panel);
    }
    m_failed = new SysLoadFailedPanel(StrTable::LoadStr(StrTable::system_info_load_failed), m_content);
    m_failed->hide();
    connect(m_failed, &SysLoadFailedPanel::SigRetry, this, &SysInfoWidget::SlotRetry);

    auto *layout = new QVBoxLayout(m_content);
    layout->setContentsMargins(skin->GetMargins(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_MARGIN));
    layout->setSpacing(skin->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_SPACING));
    layout->addWidget(m_failed);
    for (BorvPanel *panel : m_panels) {
        layout->addWidget(panel);
    }
    layout->addStretch(1);
    SetPanelsVisible(false);

    connect(m_timer, &QTimer::timeout, this, &SysInfoWidget::SlotUpdateTime);
    m_timer->start(1000);
    LoadOverview();
    setWidget(m_content);
}

void SysInfoWidget::InitPanel(int panel)
{
    auto *box = new BorvPanel(m_content);
    // Made in the panel's body: moved there by SetContentWidget, its tree would be styled again.
    auto *body = new QWidget(box->GetBodyWidget());
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(
        GetSkinInstance()->GetMargins(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_MARGIN));
    // The model belongs to the tab, since a view does not own its model. Its three columns
    // (margin, label, value) must be on the table before the resize modes below are set, because
    // those address header sections that exist only then.
    auto *model = new QStandardItemModel(0, 3, this);
    auto *table = new BorvFitContentHeightTable(body);
    table->setModel(model);
    table->horizontalHeader()->setSectionResizeMode(SysInfoWidgetFile::kLabelColumn, QHeaderView::Stretch);
    table->horizontalHeader()->setSectionResizeMode(SysInfoWidgetFile::kValueColumn, QHeaderView::Stretch);
    table->SetItemDelegate(new BorvTableDelegate(table));
    // No icon size of its own: the thermal row paints its icon beside the text.
    table->setIconSize(QSize());
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(table);
    box->SetContentWidget(body);
    connect(table, &BorvTable::SigSelected, this, &SysInfoWidget::SlotTableSelected);
    connect(box, &BorvPanel::SigSizeChanged, this, &SysInfoWidget::SlotFldsetSizeChanged);
    m_panels[panel] = box;
    m_tables[panel] = table;
    m_models[panel] = model;
}

void SysInfoWidget::SetPanelsVisible(bool visible)
{
    for (BorvPanel *panel : m_panels) {
        panel->setVisible(visible);
    }
}

bool SysInfoWidget::IsLoadFailed() const
{
    // isHidden tells whether the panel itself was hidden, whereas isVisible would also be false
    // while the whole tab is off screen. showEvent needs the answer that does not depend on the
    // tab.
    return m_failed && !m_failed->isHidden();
}

// ---- Requests -----------------------------------------------------------------------------------

void SysInfoWidget::SendInfo(bool overview)
{
    // A reference, so the check and the assignment below act on the same member. Overview and
    // periodic requests have separate ids: at most one of each is pending, and the two kinds can
    // overlap.
    int &id = overview ? m_overviewReq : m_infoReq;
    if (id > 0) {
        return;  // the answer of the last one is still to come
    }
    auto *adapter = new BorvWebApiCallbackAdapter<SysInfoWidget>(
        this, overview ? &SysInfoWidget::LoadOverviewBack : &SysInfoWidget::LoadInfoBack);
    id =
        SendWebApi(QStringLiteral("BORV.Vantory.System"), QStringLiteral("Info"), 1, GetAppCrvId(this),
                   Json::Value(), QSharedPointer<Destructible>(), QSharedPointer<BorvWebApiCallback>(adapter),
                   {}, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

void SysInfoWidget::LoadOverview()
{
    SendInfo(true);
}

void SysInfoWidget::SlotLoadInfo()
{
    // Before an overview has succeeded there is nothing on screen to refresh; the overview
    // brings everything the periodic reply would.
    if (!m_loading) {
        SendInfo(false);
    }
}

void SysInfoWidget::SlotRetry()
{
    // Hidden first, so that IsLoadFailed is false while the new request runs and a showEvent in
    // between masks the tab. LoadOverviewBack takes the mask off again.
    m_failed->hide();
    emit SigMask(true);
    LoadOverview();
}

void SysInfoWidget::LoadOverviewBack(bool ok, const Json::Value &data, const Json::Value &,
                                     QSharedPointer<Destructible>)
{
    // Cleared before the reply is applied, so that SendInfo accepts the next request. The mask is
    // lifted after success and failure alike.
    m_overviewReq = -1;
    ApplyOverview(ok, data);
    emit SigUnmask();
}

void SysInfoWidget::ApplyOverview(bool ok, const Json::Value &data)
{
    Init();
    if (!ok) {
        VTRY_LOG(LOG_CATEG_SYSTEM, LOG_LEVEL_ERROR, "Load overview failed");
        // Once the panels are filled, a failed overview is only logged and the last good values
        // stay.
        if (m_loading) {
            m_failed->SetMessage(StrTable::LoadStr(StrTable::system_info_load_failed));
            m_failed->show();
            FitContent();
        }
        return;
    }
    SysInfoReader::ReadOverview(data, NowSecs(), m_state);
    m_failed->hide();
    SetPanelsVisible(true);
    // Must come before the two calls below: both skip the tables while m_loading is set, and the
    // panels would be visible but empty. Filling comes before sizing because the heights follow
    // the rows.
    m_loading = false;
    RetranslateUi();
    ResizeAll();
}

void SysInfoWidget::LoadInfoBack(bool ok, const Json::Value &data, const Json::Value &,
                                 QSharedPointer<Destructible>)
{
    m_infoReq = -1;
    ApplyPeriodic(ok, data);
}

// Writes the two time values into their existing rows, so the indexes LoadTime found stay valid,
// and refills the device table, whose number of rows may change. On failure the shown values stay
// and the next period asks again. The uptime row is left to the following tick, which computes it
// from m_state.
void SysInfoWidget::ApplyPeriodic(bool ok, const Json::Value &data)
{
    using SysInfoWidgetFile::kValueColumn;
    QStandardItemModel *model = m_models[PANEL_TIME];
    if (!ok || !model) {
        VTRY_LOG(LOG_CATEG_SYSTEM, LOG_LEVEL_ERROR, "Load info is %s; Dynamic cast %s",
                 ok ? "success" : "failed", model ? "success" : "failed");
        return;
    }
    SysInfoReader::ReadPeriodic(data, NowSecs(), m_state);
    if (m_ntpRow >= 0 && m_ntpRow < model->rowCount()) {
        model->item(m_ntpRow, kValueColumn)
            ->setText(SysInfoUtils::GetNtpServer(m_state.ntpEnabled, m_state.ntpServer));
    }
    if (m_timeZoneRow >= 0 && m_timeZoneRow < model->rowCount()) {
        model->item(m_timeZoneRow, kValueColumn)->setText(SysInfoUtils::TimeZoneText(m_state));
    }
    LoadExtDev();
    ResizeAll();
}

// ---- Clock --------------------------------------------------------------------------------------

void SysInfoWidget::SlotUpdateCurTime(QDateTime NewDateTime)
{
    // The next tick shows this time and counts on from it. An invalid value sends the display back
    // to Now.
    m_systemTime = NewDateTime;
}

void SysInfoWidget::SlotUpdateTime()
{
    // Runs while loading too, so that a server time already set keeps advancing.
    UpdateTime();
    if (m_loading) {
        return;  // the periodic load starts with the first overview that succeeded
    }
    // The tenth tick brings the count to 10, resets it and asks. Ticks before the first successful
    // overview are not counted. If the previous periodic request is still pending, SendInfo
    // ignores this one and the next try comes ten ticks later.
    if (++m_loadCount >= kTicksPerLoad) {
        m_loadCount = 0;
        SlotLoadInfo();
    }
}

void SysInfoWidget::UpdateTime()
{
    using SysInfoWidgetFile::kValueColumn;
    QStandardItemModel *model = m_models[PANEL_BASIC];
    if (!model) {
        VTRY_LOG(LOG_CATEG_SYSTEM, LOG_LEVEL_ERROR, "Dynamic cast failed");
        return;
    }
    QDateTime shown = Now();
    // Shows first, then advances: a time set to 12:00:00 appears as such at the next tick and is
    // stored as 12:00:01 for the one after.
    if (m_systemTime.isValid()) {
        shown = m_systemTime;
        m_systemTime = m_systemTime.addMSecs(1000);
    }
    if (m_systemTimeRow >= 0 && m_systemTimeRow < model->rowCount()) {
        model->item(m_systemTimeRow, kValueColumn)->setText(SysInfoUtils::ClockText(shown));
    }
    if (m_uptimeRow >= 0 && m_uptimeRow < model->rowCount()) {
        // Counts on NowSecs, the clock handed to the reader with each reply, and not on
        // m_systemTime; mixing them would add the gap between the two clocks to the uptime.
        model->item(m_uptimeRow, kValueColumn)
            ->setText(SysInfoUtils::GetUpTime(SysInfoUtils::UptimeAt(m_state, NowSecs())));
    }
}

// ---- Tables -------------------------------------------------------------------------------------

void SysInfoWidget::RetranslateUi()
{
    if (m_failed) {
        m_failed->SetMessage(StrTable::LoadStr(StrTable::system_info_load_failed));
        m_failed->RetranslateUi();
    }
    // Before the first overview there is nothing to refill. The refilled rows are not sized here;
    // ApplyOverview calls ResizeAll afterwards for that.
    if (m_loading || !m_content) {
        return;
    }
    LoadBasic();
    LoadVersion();
    LoadTime();
    LoadExtDev();
}

QString SysInfoWidget::PanelTitle(int panel) const
{
    // Indexed by the Panel enum, so the order must match it; the index is not checked.
    static const StrTable::StringID kTitles[] = {StrTable::system_basic_information,
                                                 StrTable::system_info_version_information,
                                                 StrTable::vtry_common_time, StrTable::usb_external_devices};
    return StrTable::LoadStr(kTitles[panel]);
}

// appendRow hands the three items over to the model, which then owns them. Power rows differ from
// plain ones only when their flag is false; thermal rows get an icon, a colour and the temperature
// tooltip in both states.
void SysInfoWidget::InsertTableItem(QStandardItemModel *model, const SysInfoRow &row)
{
    using namespace SysInfoWidgetFile;
    Skin *skin = GetSkinInstance();
    const QColor plain = skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::BLACK_COLOR_HEX);
    auto *margin = new QStandardItem();
    auto *label = new QStandardItem(row.label);
    label->setFont(RowFont(75));
    label->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setForeground(plain);
    auto *value = new QStandardItem(row.value);
    value->setFont(RowFont(50));
    value->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    value->setForeground(plain);
    if (row.type == OVERVIEW_POWER && !row.flag) {
        value->setForeground(
            skin->GetColor(SKIN_MODULE::SYSTEM, SKIN_SYSTEM::INFO_POWER_SUPPLY_ABNORMAL_COLOR));
        value->setToolTip(row.tooltip);
    } else if (row.type == OVERVIEW_THERMAL) {
        value->setData(row.flag ? m_thermalNormal : m_thermalOver, Qt::DecorationRole);
        value->setForeground(row.flag
                                 ? skin->GetColor(SKIN_MODULE::SYSTEM, SKIN_SYSTEM::INFO_THERMAL_NORMAL_COLOR)
                                 : skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::ABNORMAL_ORANGE_COLOR));
        value->setToolTip(row.tooltip);
    }
    for (QStandardItem *item : {margin, label, value}) {
        item->setEditable(false);
    }
    model->appendRow({margin, label, value});
}

void SysInfoWidget::FillTable(int panel, const QString &title, const QList<SysInfoRow> &rows)
{
    m_panels[panel]->SetTitle(title);
    QStandardItemModel *model = m_models[panel];
    // removeRows keeps the three columns and their header modes; clear would drop the columns as
    // well.
    model->removeRows(0, model->rowCount());
    for (const SysInfoRow &row : rows) {
        InsertTableItem(model, row);
    }
}

// Rows are found by label because Add leaves some out and positions shift. The whole text must
// match, the first of several equal labels wins, and -1 means the row is absent.
int SysInfoWidget::FindRow(int panel, const QString &label) const
{
    const QList<QStandardItem *> found =
        m_models[panel]->findItems(label, Qt::MatchExactly, SysInfoWidgetFile::kLabelColumn);
    return found.isEmpty() ? -1 : found.first()->row();
}

void SysInfoWidget::LoadBasic()
{
    FillTable(PANEL_BASIC, PanelTitle(PANEL_BASIC),
              SysInfoUtils::BasicRows(m_state, m_systemTime.isValid() ? m_systemTime : Now(), NowSecs()));
    // The refill may have moved both rows. With serial, model, CPU, clock, number, cores and
    // memory present and the two per-CPU core rows left out, the system time is row 7 and the
    // uptime row 8.
    m_systemTimeRow = FindRow(PANEL_BASIC, SysInfoUtils::SystemTimeLabel());
    m_uptimeRow = FindRow(PANEL_BASIC, SysInfoUtils::UptimeLabel());
}

void SysInfoWidget::LoadVersion()
{
    FillTable(PANEL_VERSION, PanelTitle(PANEL_VERSION), SysInfoUtils::VersionRows(m_state));
}

void SysInfoWidget::LoadTime()
{
    FillTable(PANEL_TIME, PanelTitle(PANEL_TIME), SysInfoUtils::TimeRows(m_state));
    // A row left out for lack of a value gives -1, which makes ApplyPeriodic pass over it.
    m_ntpRow = FindRow(PANEL_TIME, SysInfoUtils::NtpServerLabel());
    m_timeZoneRow = FindRow(PANEL_TIME, SysInfoUtils::TimeZoneLabel());
}

void SysInfoWidget::LoadExtDev()
{
    FillTable(PANEL_EXT_DEV, PanelTitle(PANEL_EXT_DEV), SysInfoUtils::ExtDevRows(m_state));
}

QString SysInfoWidget::ValueOf(int panel, const QString &label) const
{
    if (!m_models[panel]) {
        return QString();
    }
    const int row = FindRow(panel, label);
    return row < 0 ? QString() : m_models[panel]->item(row, SysInfoWidgetFile::kValueColumn)->text();
}

// ---- Layout -------------------------------------------------------------------------------------

void SysInfoWidget::ResizeAll()
{
    if (m_loading || !m_content) {
        return;
    }
    const int width = viewport()->width();
    for (int panel = 0; panel < PANEL_COUNT; ++panel) {
        BorvFitContentHeightTable *table = m_tables[panel];
        SysInfoWidgetFile::SetItemSize(table);
        // The frame too: a table an inch short of its rows would scroll by itself.
        table->setFixedSize(width, table->GetTableHeight() + 2 * table->frameWidth());
        m_panels[panel]->GetContentWidget()->setFixedSize(table->size());
    }
    // The passes go from the inside out: content widgets first, then the panels around them, then
    // the whole content in FitContent, since each size depends on what it encloses.
    for (int panel = 0; panel < PANEL_COUNT; ++panel) {
        m_panels[panel]->GetContentWidget()->adjustSize();
    }
    for (int panel = 0; panel < PANEL_COUNT; ++panel) {
        m_panels[panel]->adjustSize();
        m_panels[panel]->SetTitle(PanelTitle(panel));
        // The content's layout reads the panel's new height now, not after the panel's own
        // layout pass has told it (a frame later).
        m_panels[panel]->updateGeometry();
    }
    FitContent();
}

void SysInfoWidget::FitContent()
{
    // As high as the panels, and as wide as the viewport also when the tab is shown again
    // without a resize of its own.
    m_content->adjustSize();
    // adjustSize picks a width of its own, so only its height is kept.
    m_content->resize(viewport()->width(), m_content->height());
}

void SysInfoWidget::SlotFldsetSizeChanged()
{
    if (m_content) {
        FitContent();
    }
}

void SysInfoWidget::SlotTableSelected()
{
    // Leaves at most one of the four tables with a selection. sender() is the table that emitted
    // the signal; in a direct call it is null, and all four are cleared.
    auto *selected = qobject_cast<BorvFitContentHeightTable *>(sender());
    for (BorvFitContentHeightTable *table : m_tables) {
        if (table && table != selected) {
            table->clearSelection();
        }
    }
}

void SysInfoWidget::SlotUpdateMaxLayout()
{
    // Returns without SigUnmask, since the mask then belongs to the overview and LoadOverviewBack
    // lifts it.
    if (m_loading) {
        return;
    }
    LoadBasic();
    ResizeAll();
    emit SigUnmask();
}

void SysInfoWidget::showEvent(QShowEvent *event)
{
    BorvScrollArea::showEvent(event);
    // Masked while the overview is on its way; a failed one says so in the tab instead.
    if (m_loading && !IsLoadFailed()) {
        emit SigMask(true);
    }
    ResizeAll();
}

void SysInfoWidget::resizeEvent(QResizeEvent *event)
{
    BorvScrollArea::resizeEvent(event);
    // The tables have fixed widths taken from the viewport, so they do not follow a resize unless
    // they are set anew.
    ResizeAll();
}
