/*
 * Fetches the server's storage information and shows the volumes as cards or a table, above a
 * table of drives. Init builds the widgets once; a request sent by LoadSystemInfo ends in
 * LoadSystemInfoCallback, which passes the reply to ApplyReply to refill the models and cards, and
 * ResizeAll then fixes the sizes and picks the cards in view. m_reqId keeps a second request from
 * starting while one is in flight, and m_quiet marks a background refresh whose failure is only
 * logged. RetranslateUi and ResizeAll do nothing until m_loaded is set. m_firstCard and
 * m_shownCards hold the current page of cards.
 */
#include "apps/system/SysStorageWidget.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

#include "apps/system/StorageCapUtils.h"
#include "apps/system/StorageCapacityWidget.h"
#include "apps/system/StorageTableDelegate.h"
#include "apps/system/SysInfoReader.h"
#include "apps/system/SysLoadFailedPanel.h"
#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvIconButton.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/itemview/BorvFitContentHeightTable.h"
#include "widget/itemview/BorvTableDelegate.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/WindowLookups.h"

namespace SysStorageWidgetFile {

int SysInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::SYSTEM, key);
}

// Builds one style sheet with an image for each button state. The hover rule leaves out the
// pressed state, so a held button takes the pressed image. The four paths go in through a single
// arg call, which fills all places in one pass, so a percent sign and digit inside a path are not
// taken for a place.
QString ButtonStyle(int normal, int hover, int pressed, int disabled)
{
    Skin *skin = GetSkinInstance();
    const int s = SKIN_MODULE::SYSTEM;
    return QStringLiteral(
               "QPushButton{border-image: url(%1);  background-color: transparent;}"
               "QPushButton:hover:!pressed{border-image: url(%2); background-color: transparent;}"
               "QPushButton:pressed{border-image: url(%3); background-color: transparent;}"
               "QPushButton:disabled{border-image: url(%4); background-color: transparent;}")
        .arg(skin->GetPath(s, normal), skin->GetPath(s, hover), skin->GetPath(s, pressed),
             skin->GetPath(s, disabled));
}

// Makes a centred item that can't be edited in place; setItem hands it to the model, which deletes
// it with its row.
QStandardItem *Cell(const QString &text)
{
    auto *item = new QStandardItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    item->setEditable(false);
    return item;
}

// A size as the table shows it: the count rounded to six significant digits first.
QString RoundedCapText(const QString &bytes, int decimals)
{
    bool ok = false;
    const double value = bytes.trimmed().toDouble(&ok);
    return StorageCapUtils::GenCapText(
        ok && std::isfinite(value) ? QString::number(value, 'g', 6) : QString(), decimals);
}

BorvFitContentHeightTable *MakeTable(QWidget *parent, QStandardItemModel *model, BorvTableDelegate *delegate)
{
    auto *table = new BorvFitContentHeightTable(parent);
    table->setModel(model);
    table->SetItemDelegate(delegate);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->horizontalHeader()->show();
    // Stretch gives the columns equal shares of the width: six columns in 600 pixels get 100 each.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // As high as its rows (the page scrolls, the table never by itself).
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return table;
}

}  // namespace SysStorageWidgetFile

SysStorageWidget::SysStorageWidget(QWidget *parent) : BorvScrollArea(parent, true)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The selector matches the object name Init gives m_page, so the two strings must keep the
    // same spelling.
    setStyleSheet(QStringLiteral("QWidget#PageCotent{background: transparent;}"));
}

SysStorageWidget::~SysStorageWidget()
{
    // The callback adapter was made with this widget, so a request still in flight is aborted
    // before the widget goes.
    if (m_reqId > 0) {
        AbortReq(m_reqId);
    }
}

void SysStorageWidget::Init()
{
    using namespace SysStorageWidgetFile;
    // m_page marks the tab as built, so showEvent and ApplyReply can both call Init, in either
    // order, without making the widgets twice.
    if (m_page) {
        return;
    }
    Skin *skin = GetSkinInstance();
    m_page = new QWidget(this);
    m_page->setObjectName(QStringLiteral("PageCotent"));

    // Volumes: the cards between their paging buttons, or the table.
    m_volumeFieldSet = new BorvFieldSet(m_page);
    m_volumeBody = new QWidget(m_volumeFieldSet);
    m_cardArea = new BorvScrollArea(m_volumeBody, true);
    m_cardArea->setStyleSheet(QStringLiteral("background-color: transparent"));
    m_cardRow = new QWidget(m_cardArea);
    m_cardRow->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    m_cardRowLayout = new QHBoxLayout(m_cardRow);
    m_cardRowLayout->setContentsMargins(
        SysInt(SKIN_SYSTEM::STORAGE_VOL_LEFT_PADDING), SysInt(SKIN_SYSTEM::STORAGE_VOL_TOP_PADDING),
        SysInt(SKIN_SYSTEM::STORAGE_VOL_RIGHT_PADDING), SysInt(SKIN_SYSTEM::STORAGE_VOL_BOTTOM_PADDING));
    m_cardRowLayout->setSpacing(SysInt(SKIN_SYSTEM::STORAGE_VOL_SPACING));
    // The cards go before the stretch: the room the page leaves stays at the right end.
    m_cardRowLayout->addStretch();
    m_cardArea->setWidget(m_cardRow);
    const QSize holderSize(
        SysInt(SKIN_SYSTEM::STORAGE_VOL_NAV_W_BASE) - SysInt(SKIN_SYSTEM::STORAGE_VOL_FLDSET_PADDING),
        SysInt(SKIN_SYSTEM::STORAGE_VOL_HEIGHT));
    const QSize buttonSize(SysInt(SKIN_SYSTEM::STORAGE_VOLUME_BTN_W),
                           SysInt(SKIN_SYSTEM::STORAGE_VOLUME_BTN_H));
    // The button parameter is a reference to the member, so the lambda sets m_previous or m_next
    // besides returning the holder. The holder keeps its fixed size when UpdateButtonEnabled hides
    // the button in it, so the cards don't shift sideways.
    auto makeHolder = [&](BorvIconButton *&button, const QString &style) {
        auto *holder = new QWidget(m_volumeBody);
        holder->setFixedSize(holderSize);
        auto *layout = new QHBoxLayout(holder);
        layout->setAlignment(Qt::AlignCenter);
        layout->setSpacing(0);
        layout->setContentsMargins(0, 0, 0, 0);
        button = new BorvIconButton(holder);
        button->setFixedSize(buttonSize);
        button->setStyleSheet(style);
        layout->addWidget(button);
        return holder;
    };
    m_previousHolder = makeHolder(
        m_previous,
        ButtonStyle(SKIN_SYSTEM::STORAGE_PREV_BTN_NORMAL, SKIN_SYSTEM::STORAGE_PREV_BTN_HOVER,
                    SKIN_SYSTEM::STORAGE_PREV_BTN_PRESSED, SKIN_SYSTEM::STORAGE_PREV_BTN_DISABLED));
    m_nextHolder = makeHolder(
        m_next, ButtonStyle(SKIN_SYSTEM::STORAGE_NEXT_BTN_NORMAL, SKIN_SYSTEM::STORAGE_NEXT_BTN_HOVER,
                            SKIN_SYSTEM::STORAGE_NEXT_BTN_PRESSED, SKIN_SYSTEM::STORAGE_NEXT_BTN_DISABLED));
    connect(m_previous, &BorvIconButton::clicked, this, &SysStorageWidget::SlotPrevious);
    connect(m_next, &BorvIconButton::clicked, this, &SysStorageWidget::SlotNext);

    m_volumeModel = new QStandardItemModel(0, 6, this);
    m_volumeModel->setHorizontalHeaderLabels(
        {StrTable::LoadStr(StrTable::vtry_common_common_name),
         StrTable::LoadStr(StrTable::vtry_common_status),
         StrTable::LoadStr(StrTable::vtry_common_common_description),
         StrTable::LoadStr(StrTable::system_storage_used) + QStringLiteral(" (%)"),
         StrTable::LoadStr(StrTable::system_storage_used),
         StrTable::LoadStr(StrTable::rec_storage_capacity)});
    // Must follow setHorizontalHeaderLabels, which creates the header items; before it
    // horizontalHeaderItem returns null.
    m_volumeModel->horizontalHeaderItem(StorageTableDelegate::kPercentColumn)
        ->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_volumeTable = MakeTable(m_volumeBody, m_volumeModel, new StorageTableDelegate(this));

    auto *cardLine = new QHBoxLayout();
    cardLine->setContentsMargins(0, 0, 0, 0);
    cardLine->setSpacing(0);
    cardLine->addWidget(m_previousHolder, 0, Qt::AlignLeft);
    cardLine->addWidget(m_cardArea, 0, Qt::AlignCenter);
    cardLine->addWidget(m_nextHolder, 0, Qt::AlignRight);
    auto *volumeLayout = new QVBoxLayout(m_volumeBody);
    volumeLayout->setContentsMargins(
        skin->GetMargins(SKIN_MODULE::BORV_PANEL, SKIN_BORV_PANEL::FIELDSET_CONTENT_MARGINS));
    volumeLayout->setSpacing(
        skin->GetInt(SKIN_MODULE::BORV_PANEL, SKIN_BORV_PANEL::FIELDSET_CONTENT_SPACING));
    volumeLayout->addLayout(cardLine);
    volumeLayout->addWidget(m_volumeTable);
    InitFldset(m_volumeFieldSet, m_volumeBody, true);

    // Drives.
    m_driveFieldSet = new BorvFieldSet(m_page);
    m_driveBody = new QWidget(m_driveFieldSet);
    m_driveBody->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    m_driveModel = new QStandardItemModel(0, 6, this);
    m_driveModel->setHorizontalHeaderLabels(
        {StrTable::LoadStr(StrTable::system_storage_drive_no), StrTable::LoadStr(StrTable::vtry_common_model),
         StrTable::LoadStr(StrTable::system_storage_temperature),
         StrTable::LoadStr(StrTable::vtry_common_common_filesize),
         StrTable::LoadStr(StrTable::vtry_common_status),
         StrTable::LoadStr(StrTable::localdisplay_volume) + QStringLiteral(" / ") +
             StrTable::LoadStr(StrTable::system_volume_group)});
    m_driveTable = MakeTable(m_driveBody, m_driveModel, new BorvTableDelegate(this));
    m_driveTable->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    m_driveTable->horizontalHeader()->setSectionsClickable(true);
    auto *driveLayout = new QVBoxLayout(m_driveBody);
    const int side = SysInt(SKIN_SYSTEM::HD_TABLE_LEFT_RIGHT_MARGIN);
    driveLayout->setContentsMargins(side, SysInt(SKIN_SYSTEM::HD_TABLE_TOP_MARGIN), side,
                                    SysInt(SKIN_SYSTEM::HD_TABLE_BOTTOM_MARGIN));
    driveLayout->setSpacing(0);
    driveLayout->addWidget(m_driveTable);
    InitFldset(m_driveFieldSet, m_driveBody, true);

    m_failed = new SysLoadFailedPanel(StrTable::LoadStr(StrTable::system_storage_load_failed), m_page);
    m_failed->hide();
    connect(m_failed, &SysLoadFailedPanel::SigRetry, this, &SysStorageWidget::SlotRetry);

    m_refresh = new BorvButton(StrTable::LoadStr(StrTable::vtry_common_common_refresh), m_page);
    // A click asks for a load with the mask, while the timer below asks for a quiet one.
    connect(m_refresh, &QAbstractButton::clicked, this, [this] { SlotRefresh(false); });
    m_refreshTimer = new QTimer(this);
    m_refreshTimer->setInterval(kRefreshMs);
    connect(m_refreshTimer, &QTimer::timeout, this, [this] { SlotRefresh(true); });
    auto *refreshRow = new QHBoxLayout();
    refreshRow->setContentsMargins(0, 0, 0, 0);
    refreshRow->addStretch(1);
    refreshRow->addWidget(m_refresh);

    m_bottomShadow = new QWidget(this);
    m_bottomShadow->setFixedHeight(
        skin->GetInt(SKIN_MODULE::BORV_SHADOW, SKIN_BORV_SHADOW::BOTTOM_SHADOW_HEIGHT));
    m_bottomShadow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The shadow lies over the page, so mouse events have to pass through it to whatever is
    // underneath.
    m_bottomShadow->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_bottomShadow->setFocusPolicy(Qt::NoFocus);
    m_bottomShadow->setStyleSheet(
        QStringLiteral("QWidget{background-color: transparent; border-top: 6px; border-image: "
                       "url(:/ux/images/1x/shadow/mask_btm.png);}"));

    auto *pageLayout = new QVBoxLayout(m_page);
    // The bottom margin lets the last rows scroll clear of the shadow.
    pageLayout->setContentsMargins(0, 0, 0, SysInt(SKIN_SYSTEM::BOTTOM_SHADOW_HEIGHT));
    pageLayout->setSpacing(0);
    pageLayout->addLayout(refreshRow);
    pageLayout->addWidget(m_failed);
    pageLayout->addWidget(m_volumeFieldSet);
    pageLayout->addWidget(m_driveFieldSet);
    pageLayout->addStretch();
    setWidget(m_page);
    // This layout belongs to the scroll area and not to the page: its stretch holds the shadow at
    // the bottom edge while the page moves behind it.
    auto *tabLayout = new QVBoxLayout(this);
    tabLayout->setContentsMargins(skin->GetMargins(SKIN_MODULE::SYSTEM, SKIN_SYSTEM::AREA_LAYOUT_MARGIN));
    tabLayout->setSpacing(0);
    tabLayout->addStretch();
    tabLayout->addWidget(m_bottomShadow);

    // The table stays hidden until ApplyReply knows the volume count and chooses between cards and
    // table.
    m_volumeTable->hide();
    RetranslateUi();
}

// Returns early until the tab is built and m_loaded is set. ApplyReply calls it after setting the
// flag, which gives the field sets their titles.
void SysStorageWidget::RetranslateUi()
{
    if (!m_loaded || !m_page) {
        return;
    }
    m_volumeFieldSet->SetTitle(StrTable::LoadStr(StrTable::localdisplay_volume));
    m_driveFieldSet->SetTitle(StrTable::LoadStr(StrTable::system_status_hdd));
    m_failed->SetMessage(StrTable::LoadStr(StrTable::system_storage_load_failed));
    m_failed->RetranslateUi();
    m_refresh->setText(StrTable::LoadStr(StrTable::vtry_common_common_refresh));
}

void SysStorageWidget::showEvent(QShowEvent *event)
{
    BorvScrollArea::showEvent(event);
    if (!m_loaded) {
        // Shown within the window's first second: build now, the reply needs the widgets.
        Init();
        // The page stays out of sight until ApplyReply shows it, and m_loaded keeps the next show
        // from taking this branch again.
        m_page->hide();
        m_loaded = true;
        LoadSystemInfo();
        m_refreshTimer->start();
        return;
    }
    // A later show sends no request by itself; the next timer tick does. A tab that ApplyReply
    // filled before its first show also comes here. Resizes that arrived before m_loaded was set
    // had no effect, so the sizes are worked out now.
    m_refreshTimer->start();
    ResizeAll();
}

void SysStorageWidget::hideEvent(QHideEvent *event)
{
    BorvScrollArea::hideEvent(event);
    // Only what is in sight is kept current.
    if (m_refreshTimer) {
        m_refreshTimer->stop();
    }
}

void SysStorageWidget::SlotRefresh(bool quiet)
{
    // A click or tick that comes during a request is dropped before m_quiet is touched, so the
    // flag still belongs to the request in flight.
    if (m_reqId > 0 || !m_page) {
        return;
    }
    m_quiet = quiet;
    LoadSystemInfo();
}

void SysStorageWidget::resizeEvent(QResizeEvent *event)
{
    BorvScrollArea::resizeEvent(event);
    ResizeAll();
}

void SysStorageWidget::LoadSystemInfo()
{
    // SlotRetry doesn't test m_reqId itself, so this check is what prevents a second request
    // there.
    if (m_reqId > 0) {
        return;
    }
    Json::Value params(Json::objectValue);
    params["type"] = "storage";
    // The id is kept for the destructor to abort, and it holds back further loads until the
    // callback sets it to -1.
    m_reqId = SendWebApi(QStringLiteral("BORV.Vantory.System"), QStringLiteral("Info"), 1, GetAppCrvId(this),
                         params, QSharedPointer<Destructible>(),
                         QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<SysStorageWidget>(
                             this, &SysStorageWidget::LoadSystemInfoCallback)),
                         {}, nullptr, BorvWebApi::REDIRECT_NONE, false, false);
    // A quiet refresh leaves the page usable, so no mask is asked for.
    if (!m_quiet) {
        emit SigMask(true);
    }
}

void SysStorageWidget::SlotRetry()
{
    m_page->hide();
    // The callback reads m_quiet when the reply arrives, so clearing it also covers a quiet
    // request already in flight: even if that one fails, it goes on to ApplyReply, which shows the
    // page hidden above.
    m_quiet = false;
    LoadSystemInfo();
}

void SysStorageWidget::LoadSystemInfoCallback(bool ok, const Json::Value &data, const Json::Value &,
                                              QSharedPointer<Destructible>)
{
    // Cleared before anything else, so that the early return below also lets the next load start.
    // m_quiet is copied and reset for the same reason: the next load is a quiet one only if
    // SlotRefresh says so.
    m_reqId = -1;
    const bool quiet = m_quiet;
    m_quiet = false;
    if (quiet && !ok) {
        // A failed quiet refresh keeps what is shown; the next one tries again.
        VTRY_LOG(LOG_CATEG_SYSTEM, LOG_LEVEL_WARNING, "Refreshing storage information failed");
        return;
    }
    // ApplyReply goes back to card 0, so the position is saved first and put back within bounds
    // afterwards. Position 4 stays 4 among eight cards, becomes 2 when three are left, and 0 when
    // the table has replaced the cards.
    const int firstCard = m_firstCard;
    ApplyReply(ok, data);
    if (quiet && ok) {
        // The cards' page stays where the user left it while it still exists.
        m_firstCard = qBound(0, firstCard, qMax(0, m_cards.size() - 1));
        ResizeAll();
        UpdateButtonEnabled();
    }
    if (!quiet) {
        emit SigUnmask();
    }
}

// Init and m_loaded come first because RetranslateUi and ResizeAll return early without them.
// Sizes are worked out near the end, as they depend on the new rows and cards and on which parts
// are visible. A failed reply leaves the old rows and cards in place, hidden behind the failure
// panel.
void SysStorageWidget::ApplyReply(bool ok, const Json::Value &data)
{
    Init();
    m_loaded = true;
    if (ok) {
        const SysStorageReply reply = SysInfoReader::ReadStorage(data);
        ClearVolumes();
        m_volumeCount = reply.volumeCount;
        m_firstCard = 0;
        // The count given in the reply decides, not the length of its list. Exactly
        // kMaxCardVolumes volumes still get cards; one more switches to the table.
        const bool table = m_volumeCount > kMaxCardVolumes;
        if (table) {
            ParseVolumeIntoTable(reply.volumes);
        } else {
            ParseVolumeIntoGraph(reply.volumes);
        }
        m_volumeTable->setVisible(table);
        m_cardArea->setVisible(!table);
        m_previousHolder->setVisible(!table);
        m_nextHolder->setVisible(!table);
        FillDrives(reply);
    } else {
        VTRY_LOG(LOG_CATEG_SYSTEM, LOG_LEVEL_ERROR, "Load storage information failed");
    }
    ShowFailed(!ok);
    m_page->show();
    RetranslateUi();
    ResizeAll();
    UpdateButtonEnabled();
}

bool SysStorageWidget::IsLoadFailed() const
{
    // Reads the panel's own flag, whether or not the page is in sight. SlotRetry hides the page
    // and not the panel, so this stays true during a retry until a load succeeds.
    return m_failed && !m_failed->isHidden();
}

void SysStorageWidget::ShowFailed(bool failed)
{
    m_failed->setVisible(failed);
    m_volumeFieldSet->setVisible(!failed);
    m_driveFieldSet->setVisible(!failed);
}

void SysStorageWidget::ClearVolumes()
{
    // Deleting a card also takes it out of m_cardRowLayout, so the stretch is left as its last
    // item. The list is cleared at once because its pointers no longer point to live cards.
    qDeleteAll(m_cards);
    m_cards.clear();
    m_volumeModel->removeRows(0, m_volumeModel->rowCount());
}

void SysStorageWidget::ParseVolumeIntoGraph(const QList<SysVolume> &volumes)
{
    for (const SysVolume &volume : volumes) {
        auto *card = new StorageCapacityWidget(m_cardRow);
        card->SetVolumeInfo(volume.name, volume.status, volume.statusTime);
        card->SetVolumeDesc(volume.desc.isEmpty() ? QStringLiteral("-") : volume.desc);
        card->SetVolumeCap(volume.usedSize, volume.totalSize);
        // The stretch is the last item, so count() - 1 puts the card just before it: with two
        // cards in place the count is 3 and the next card goes in at index 2. Cards are added to
        // those already there, which is why ApplyReply runs ClearVolumes first.
        m_cardRowLayout->insertWidget(m_cardRowLayout->count() - 1, card);
        m_cards.append(card);
    }
    UpdateButtonEnabled();
}

void SysStorageWidget::ParseVolumeIntoTable(const QList<SysVolume> &volumes)
{
    using SysStorageWidgetFile::Cell;
    using SysStorageWidgetFile::RoundedCapText;
    const int rowHeight = SysStorageWidgetFile::SysInt(SKIN_SYSTEM::STORAGE_TABLE_ROW_HEIGHT);
    // ClearVolumes has emptied the model, so this adds blank rows for setItem to fill.
    m_volumeModel->setRowCount(volumes.size());
    for (int row = 0; row < volumes.size(); ++row) {
        const SysVolume &volume = volumes.at(row);
        m_volumeModel->setItem(row, 0, Cell(StorageCapUtils::GenVolName(volume.name.trimmed())));
        QStandardItem *status = Cell(StorageCapUtils::GetVolStatusStr(volume.status, volume.statusTime));
        status->setForeground(QColor(StorageCapUtils::GetVolTextColor(volume.status)));
        m_volumeModel->setItem(row, 1, status);
        m_volumeModel->setItem(row, 2, Cell(volume.desc.isEmpty() ? QStringLiteral("-") : volume.desc));
        // The percentage is worked out from the sizes as received; only the two size columns after
        // it use rounded values.
        m_volumeModel->setItem(
            row, 3,
            Cell(QString::number(StorageCapUtils::UsedPercentage(volume.usedSize, volume.totalSize))));
        m_volumeModel->setItem(row, 4, Cell(RoundedCapText(volume.usedSize, 1)));
        m_volumeModel->setItem(row, 5, Cell(RoundedCapText(volume.totalSize, 1)));
        // Heights are set here because ResizeAll, called later by ApplyReply, measures the table
        // to fix its size.
        m_volumeTable->setRowHeight(row, rowHeight);
    }
}

void SysStorageWidget::FillDrives(const SysStorageReply &reply)
{
    using SysStorageWidgetFile::Cell;
    // ClearVolumes leaves the drive model alone, so the old drive rows are dropped here.
    m_driveModel->removeRows(0, m_driveModel->rowCount());
    m_driveModel->setRowCount(reply.drives.size());
    for (int row = 0; row < reply.drives.size(); ++row) {
        const SysDrive &drive = reply.drives.at(row);
        m_driveModel->setItem(row, 0, Cell(drive.diskNo));
        m_driveModel->setItem(row, 1, Cell(drive.model.trimmed()));
        m_driveModel->setItem(row, 2, Cell(StorageCapUtils::GenTempText(drive.temp)));
        // A drive's capacity goes to GenCapText as received and with 2 for the decimals, while the
        // volume table rounds first and passes 1.
        m_driveModel->setItem(row, 3, Cell(StorageCapUtils::GenCapText(drive.capacity, 2)));
        QStandardItem *status = Cell(StorageCapUtils::GetDiskStatusText(drive.status));
        // Text and colour both come from the same status value, so they can't disagree about which
        // state is shown.
        status->setForeground(QColor(StorageCapUtils::GetDiskTextColor(drive.status)));
        m_driveModel->setItem(row, 4, status);
        m_driveModel->setItem(row, 5, Cell(StorageCapUtils::GenVolName(drive.volume)));
    }
}

// Counts whole cards only: a viewport of 700 pixels and cards of 200 give 3. ResizeAll divides in
// the same way, so a paging step equals a full page. Before Init the result is 0.
int SysStorageWidget::GetMaxStorageCapPerArea() const
{
    if (!m_cardArea) {
        return 0;
    }
    return m_cardArea->viewport()->width() / SysStorageWidgetFile::SysInt(SKIN_SYSTEM::STORAGE_CAP_FIXED_W);
}

// The list is a copy, but its pointers last only until the next successful reply, when
// ClearVolumes deletes the cards.
QList<StorageCapacityWidget *> SysStorageWidget::GetAllStorageCapWidget() const
{
    return m_cards;
}

// With five cards and three to a page, card 0 gives Next enabled (0 < 5 - 3) and Previous
// disabled. On the second page m_firstCard is 3 and two cards are shown, so 3 < 5 - 2 fails and
// Next is disabled. Both buttons disappear when all cards fit on the first page.
void SysStorageWidget::UpdateButtonEnabled()
{
    if (!m_previous) {
        return;
    }
    const int n = m_cards.size();
    m_previous->setEnabled(m_firstCard != 0);
    m_next->setEnabled(m_firstCard < n - m_shownCards);
    const bool visible = m_firstCard != 0 || m_shownCards < n;
    m_previous->setVisible(visible);
    m_next->setVisible(visible);
}

// Safe to call at any time is not assumed of the callers: it returns early until the tab is built
// and loaded, sits inside a BorvTabWidget and has room for cards. Otherwise it sets the fixed
// sizes first, then the page of cards, whose number follows from the width just set.
void SysStorageWidget::ResizeAll()
{
    using SysStorageWidgetFile::SysInt;
    if (!m_loaded || !m_page) {
        return;
    }
    const BorvTabWidget *tabs = nullptr;
    for (QWidget *up = parentWidget(); up && !tabs; up = up->parentWidget()) {
        tabs = qobject_cast<BorvTabWidget *>(up);
    }
    if (!tabs) {
        return;
    }
    const int width = viewport()->width();
    // Takes off the fixed widths of the two button holders, by the same formula Init uses for
    // them. With holders of 40, a viewport of 500 leaves 420 for the cards, and one of 80 or less
    // leaves nothing to lay out.
    const int areaWidth = width - 2 * (SysInt(SKIN_SYSTEM::STORAGE_VOL_NAV_W_BASE) -
                                       SysInt(SKIN_SYSTEM::STORAGE_VOL_FLDSET_PADDING));
    if (areaWidth <= 0) {
        return;
    }
    m_page->setFixedWidth(width);
    m_volumeBody->setFixedWidth(width);
    // The frame is added on both sides because the fixed size includes it; with the vertical
    // scroll bar off, a shorter table would cut off its last row.
    m_volumeTable->setFixedSize(width, m_volumeTable->GetTableHeight() + 2 * m_volumeTable->frameWidth());
    m_cardArea->setFixedSize(areaWidth, SysInt(SKIN_SYSTEM::STORAGE_VOL_HEIGHT));
    const int driveHeight = m_driveTable->GetTableHeight() + 2 * m_driveTable->frameWidth();
    m_driveTable->setFixedHeight(driveHeight);
    m_driveBody->setFixedSize(width, SysInt(SKIN_SYSTEM::HD_TABLE_TOP_MARGIN) + driveHeight +
                                         SysInt(SKIN_SYSTEM::HD_TABLE_BOTTOM_MARGIN));

    const int n = m_cards.size();
    const int cardWidth = SysInt(SKIN_SYSTEM::STORAGE_CAP_FIXED_W);
    if (n > 0) {
        const int viewportWidth = m_cardArea->viewport()->width();
        const int perArea = viewportWidth / cardWidth;
        // With a viewport of 700 and cards of 200, perArea is 3. Five cards from card 0 show 3
        // with a gap of (700 - 600) / 4 = 25; from card 3 the last 2 are shown with a gap of (700
        // - 400) / 3 = 100. The + 1 counts the gaps at both ends and keeps the divisor above zero.
        m_shownCards = n < perArea ? n : qMin(n - m_firstCard, perArea);
        m_cardGap = qMax(0, (viewportWidth - cardWidth * m_shownCards) / (m_shownCards + 1));
        // The left margin and the spacing supply the gaps; the one at the right end is what the
        // stretch takes up.
        m_cardRowLayout->setContentsMargins(m_cardGap, SysInt(SKIN_SYSTEM::STORAGE_VOL_TOP_PADDING), 0, 0);
        m_cardRowLayout->setSpacing(m_cardGap);
        // Only the cards of the page take room in the row, so the first of them stands the gap
        // from the left edge.
        for (int i = 0; i < n; ++i) {
            m_cards.at(i)->setVisible(i >= m_firstCard && i < m_firstCard + m_shownCards);
        }
    }
    // Runs after the cards are shown or hidden, since the preferred size of the row depends on
    // which of them are visible.
    m_cardRow->adjustSize();
    m_driveBody->adjustSize();
    m_volumeFieldSet->adjustSize();
    m_driveFieldSet->adjustSize();
    m_volumeBody->adjustSize();
    m_cardArea->adjustSize();
    if (n > 0) {
        // Paging hides cards and doesn't scroll, so the row has to stand at its left end for the
        // first visible card to be in view.
        m_cardArea->horizontalScrollBar()->setValue(0);
        UpdateButtonEnabled();
    }
}

void SysStorageWidget::SlotPrevious()
{
    // The lower bound matters when the position isn't a multiple of the page size, as after a
    // refresh that left fewer cards: from card 2 a step of 3 gives -1, which becomes 0.
    m_firstCard = qBound(0, m_firstCard - GetMaxStorageCapPerArea(), m_cards.size());
    ResizeAll();
}

void SysStorageWidget::SlotNext()
{
    // Next is enabled only while cards follow the current page, so with three to a page the step
    // from card 0 lands on card 3, which exists. ResizeAll then shows the new page and updates
    // both buttons.
    m_firstCard = qBound(0, m_firstCard + GetMaxStorageCapPerArea(), m_cards.size());
    ResizeAll();
}
