/*
 * Shows search hits as a list with a bar of buttons to download, lock, unlock and clear them. The
 * model exists from construction, while the widgets are built by EnsureUi at the first show or
 * command; rows and a geometry given earlier are kept and applied then. SSResultRules decides the
 * lock, unlock and download buttons from the selection, and ApplyButtons puts its answer on the
 * widgets. A lock or unlock request carries its own recording ids, and its answer updates the rows
 * with those ids. Only insertions refresh the count by signal, so code that removes rows must
 * refresh it itself.
 */
#include "apps/smartsearch/SmartSearchResultsPanel.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOption>

#include "apps/recording/RecPlayerOpener.h"
#include "apps/recording/RecUtils.h"
#include "apps/smartsearch/SmartSearchResultsListDelegate.h"
#include "apps/smartsearch/SmartSearchResultsListView.h"
#include "core/DpiUtils.h"
#include "desktop/download/DownloadInfo.h"
#include "desktop/download/FileDownloadMgr.h"
#include "player/view/BorvPlayerInfoBar.h"
#include "skin/Skin.h"
#include "store/PrivUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/WidgetUtils.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/WindowLookups.h"

namespace SmartSearchResultsPanelFile {

const char *const kRecordingApi = "BORV.Vantory.Recording";

QWidget *Separator(QWidget *parent)
{
    auto *line = new QWidget(parent);
    line->setObjectName(QStringLiteral("SSBtnSplit"));
    line->setFixedSize(1, 12);
    // A plain QWidget paints a style sheet background only with this attribute.
    line->setAttribute(Qt::WA_StyledBackground);
    return line;
}

}  // namespace SmartSearchResultsPanelFile

using namespace SmartSearchResultsPanelFile;

SmartSearchResultsPanel::SmartSearchResultsPanel(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
    setObjectName(QStringLiteral("SmartSearchResultsPanel"));
    setAttribute(Qt::WA_StyledBackground);
    // Made here and not in InitUi, so that InsertItem works before the widgets exist.
    m_model = new QStandardItemModel(this);
}

void SmartSearchResultsPanel::EnsureUi()
{
    // m_list doubles as the mark of a built panel. InitUi sets it early, so the nested call that
    // RetranslateUi makes through GetEmptyTextPos returns at once.
    if (m_list) {
        return;
    }
    InitUi();
    InitSignals();
    // Comes before PlaceParts, which centres the empty text by the height its translated text
    // gives it.
    RetranslateUi();
    // An earlier SetGeometry could only size the panel itself; its parts get their places now.
    if (m_placed) {
        PlaceParts();
    }
    // What the rows given before would have done to a panel built with them.
    if (m_rowsGiven) {
        UpdateEmptyStyle();
    }
    // These rows went in before rowsInserted was connected, so the count and the clear button are
    // brought up to date by hand.
    if (m_model->rowCount() > 0) {
        SlotUpdatePanelStatus();
    }
}

void SmartSearchResultsPanel::setVisible(bool visible)
{
    // Built before it shows, so that its parts show with it.
    if (visible) {
        EnsureUi();
    }
    QWidget::setVisible(visible);
}

void SmartSearchResultsPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Shown with its parent, not through setVisible.
    EnsureUi();
}

SmartSearchResultsPanel::~SmartSearchResultsPanel() = default;

void SmartSearchResultsPanel::InitUi()
{
    m_title = new BorvPlayerInfoBar(this);
    m_title->DisableStyleChange();
    m_title->move(0, 1);

    m_list = new SmartSearchResultsListView(this);
    m_delegate = new SmartSearchResultsListDelegate(m_list);
    m_list->setModel(m_model);
    m_list->setItemDelegate(m_delegate);
    // Hidden until there is a row; a panel that was never given one keeps this state and shows the
    // empty text.
    m_list->hide();

    // Needs m_list, to which it adds the context menu entries.
    InitBottomBar();

    m_emptyLabel = new QLabel(this);
    m_emptyLabel->setFixedWidth(kEmptyTextWidth);
    m_emptyLabel->setAlignment(Qt::AlignCenter);
    m_emptyLabel->setWordWrap(true);
    m_emptyLabel->setStyleSheet(
        QStringLiteral("QLabel {color: ") +
        GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::SECONDARY_TEXT_COLOR).name() +
        QStringLiteral("; font-size: 14px;}"));
    m_emptyPicture =
        LoadSkinPixmap(DpiUtils::GetImageDprReplacedPath(QStringLiteral(":/ux/images/%x/icon_default_no_data_l.png"), 0));

    // Created after its siblings, so it is stacked above them.
    m_shadow = new QWidget(this);
    m_shadow->setObjectName(QStringLiteral("SSPanelShadow"));
    m_shadow->setAttribute(Qt::WA_StyledBackground);
    m_shadow->setStyleSheet(QStringLiteral("QWidget#SSPanelShadow{border-image: url(") +
                            GetSkinInstance()->GetPath(SKIN_MODULE::BORV_SHADOW, SKIN_BORV_SHADOW::SHADOW_RIGHT) +
                            QStringLiteral(");}"));
}

void SmartSearchResultsPanel::InitBottomBar()
{
    m_bottomBar = new QWidget(this);
    m_bottomBar->setObjectName(QStringLiteral("SSPanelBottomBar"));
    m_bottomBar->setAttribute(Qt::WA_StyledBackground);
    m_bottomBar->setStyleSheet(
        QStringLiteral("QWidget#SSPanelBottomBar {background-color: ") +
        GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::BORV_BACKGROUND_COLOR).name() +
        QStringLiteral("; border-top: 1px solid #CCCCCC;}"));
    auto make = [this](const char *name) {
        auto *button = new BorvBaseButton(m_bottomBar);
        button->setObjectName(QLatin1String(name));
        button->setFixedSize(20, 20);
        // A click on a button leaves the keyboard focus where it was, for instance in the list.
        button->setFocusPolicy(Qt::NoFocus);
        // The buttons start disabled; a selection, or for the clear button a row, enables them.
        button->setEnabled(false);
        return button;
    };
    m_download = make("SSPanelBtnDownload");
    m_lock = make("SSPanelBtnLock");
    m_unlock = make("SSPanelBtnUnlock");
    m_clearAll = make("SSPanelBtnClearAll");
    m_unlock->hide();
    m_count = new QLabel(QStringLiteral("0"), m_bottomBar);
    m_count->setObjectName(QStringLiteral("SSPanelItemNum"));
    m_unit = new QLabel(m_bottomBar);
    m_unit->setObjectName(QStringLiteral("SSPanelItemUnit"));
    auto *row = new QHBoxLayout(m_bottomBar);
    row->setContentsMargins(6, 0, 6, 0);
    row->setSpacing(2);
    row->addWidget(m_download);
    row->addWidget(Separator(m_bottomBar));
    row->addWidget(m_lock);
    row->addWidget(m_unlock);
    row->addWidget(Separator(m_bottomBar));
    row->addWidget(m_clearAll);
    row->addStretch(1);
    row->addWidget(m_count);
    row->addWidget(m_unit);

    // SLOT() keeps the slot's name as text that is resolved at run time, so a renamed slot must be
    // renamed here too; the compiler does not notice a mismatch.
    m_list->AddRClickBtn(StrTable::vtry_common_common_download, SLOT(SlotDownload()), m_download);
    m_list->AddRClickBtn(StrTable::vtry_common_common_lock, SLOT(SlotLock()), m_lock);
    m_list->AddRClickBtn(StrTable::vtry_common_common_unlock, SLOT(SlotUnlock()), m_unlock);
    // The entry goes with the clear-all button but runs SlotClearOne: the menu removes one row,
    // the button itself removes all of them.
    m_list->AddRClickBtn(StrTable::smartsearch_clear, SLOT(SlotClearOne()), m_clearAll);
}

void SmartSearchResultsPanel::InitSignals()
{
    connect(m_delegate, &AlertListDelegate::SigCursorStyle, m_list, &AlertListView::SlotCursorStyle);
    // Removals have no such connection; SlotClearOne and SlotClearAll call the slot themselves.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &SmartSearchResultsPanel::SlotUpdatePanelStatus);
    connect(m_download, &QPushButton::clicked, this, &SmartSearchResultsPanel::SlotDownload);
    connect(m_clearAll, &QPushButton::clicked, this, &SmartSearchResultsPanel::SlotClearAll);
    connect(m_lock, &QPushButton::clicked, this, &SmartSearchResultsPanel::SlotLock);
    connect(m_unlock, &QPushButton::clicked, this, &SmartSearchResultsPanel::SlotUnlock);
    connect(m_list, &QListView::clicked, this, &SmartSearchResultsPanel::SlotSelected);
    m_list->SetPlayBehavior(this, SLOT(SlotPlay()));
    m_list->SetSelectedBehavior(this, SLOT(SlotSelected()));
}

void SmartSearchResultsPanel::RetranslateUi()
{
    // A panel built later takes the texts then.
    if (!m_list) {
        return;
    }
    m_title->SetTitle(StrTable::LoadStr(StrTable::smartsearch_result_list), QString());
    m_unit->setText(StrTable::LoadStr(StrTable::vtry_common_items));
    m_emptyLabel->setText(StrTable::LoadStr(StrTable::smartsearch_no_item_list));
    // The width is fixed and the text wraps, so another language can change the height. It has to
    // be settled before the position is worked out from it.
    m_emptyLabel->adjustSize();
    m_emptyLabel->move(GetEmptyTextPos());
    m_list->RetranslateUi();
    m_download->setToolTip(StrTable::LoadStr(StrTable::vtry_common_common_download));
    m_lock->setToolTip(StrTable::LoadStr(StrTable::vtry_common_common_lock));
    m_unlock->setToolTip(StrTable::LoadStr(StrTable::vtry_common_common_unlock));
    m_clearAll->setToolTip(StrTable::LoadStr(StrTable::taskqueue_clear_all));
}

// ---- Rows ----------------------------------------------------------------------------------

void SmartSearchResultsPanel::InsertItem(QStandardItem *item)
{
    if (!item || !m_model) {
        return;
    }
    // New hits go on top and push the older rows down by one, so a row number kept from before is
    // out of date. The model takes ownership of the item.
    m_model->insertRow(0, item);
    // Set even when no widgets exist yet, as it tells EnsureUi to catch up on the empty style.
    m_rowsGiven = true;
    UpdateEmptyStyle();
}

QStandardItem *SmartSearchResultsPanel::GetTopItem() const
{
    // The item still belongs to the model: the pointer ends with its row, for instance in
    // SlotClearAll.
    return m_model && m_model->rowCount() > 0 ? m_model->item(0, 0) : nullptr;
}

int SmartSearchResultsPanel::GetListItemCnt() const
{
    return m_model ? m_model->rowCount() : 0;
}

void SmartSearchResultsPanel::UpdateEmptyStyle()
{
    if (!m_list) {
        return;
    }
    if (GetListItemCnt() > 0) {
        m_list->show();
        m_emptyLabel->hide();
    } else {
        m_list->hide();
        m_emptyLabel->show();
        // With no rows left there is nothing for the lock, unlock and download buttons to act on,
        // so they drop the state of the last selection.
        ApplyButtons(SSResultRules::ForEmpty());
    }
    // The empty picture is drawn in paintEvent and is no widget, so hiding or showing the list has
    // to be followed by a repaint.
    update();
}

void SmartSearchResultsPanel::SlotUpdatePanelStatus()
{
    // The button and the label are null until the panel is built, and SlotClearAll may run before
    // that.
    if (!m_model || !m_clearAll || !m_count) {
        return;
    }
    m_clearAll->setEnabled(m_model->rowCount() > 0);
    m_count->setText(QString::number(m_model->rowCount()));
}

// ---- Layout --------------------------------------------------------------------------------

void SmartSearchResultsPanel::SetGeometry(const QRect &rect)
{
    setGeometry(rect);
    // Remembered so that a panel built later still places its parts.
    m_placed = true;
    if (m_list) {
        PlaceParts();
    }
}

void SmartSearchResultsPanel::PlaceParts()
{
    const int w = width();
    const int h = height();
    m_title->setFixedSize(w - 1, kTitleHeight);
    m_list->setFixedSize(w, h - kTitleHeight - kBottomBarHeight);
    // QRect::bottom() is y + height - 1, so the added 1 gives the row just below the title. The
    // bottom bar is placed under the list in the same way.
    m_list->move(m_title->x(), m_title->geometry().bottom() + 1);
    // Reads the list's geometry, so the list must be placed first.
    m_emptyLabel->move(GetEmptyTextPos());
    m_bottomBar->setFixedSize(w, kBottomBarHeight);
    m_bottomBar->move(m_list->x(), m_list->geometry().bottom() + 1);
    m_shadow->setFixedSize(4, h - kTitleHeight);
    m_shadow->move(m_title->geometry().bottomLeft());
}

QPoint SmartSearchResultsPanel::GetEmptyTextPos()
{
    EnsureUi();
    const QRect area = m_list->geometry();
    // Centres the picture's block and the text under it as one unit. For a list at y 40 with
    // height 400, a label 20 high and a block of 180, blockTop is 40 + (400 - 20 - 180) / 2 = 140
    // and the text starts at 320.
    const int blockTop = area.top() + (area.height() - m_emptyLabel->height() - kEmptyBlockHeight) / 2;
    return QPoint((width() - kEmptyTextWidth) / 2, blockTop + kEmptyBlockHeight);
}

QPoint SmartSearchResultsPanel::GetEmptyIconPos(const QSize &pictureSize)
{
    EnsureUi();
    const QRect area = m_list->geometry();
    // Centres the picture, a gap of 8 and the text together. This matches GetEmptyTextPos when the
    // picture's height plus 8 equals kEmptyBlockHeight.
    return QPoint((width() - pictureSize.width()) / 2,
                  area.top() + (area.height() - m_emptyLabel->height() - pictureSize.height() - 8) / 2);
}

void SmartSearchResultsPanel::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A QWidget subclass with its own paintEvent has to draw its style sheet background itself. It
    // goes first, so that the picture lies on top.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    // The test of m_list comes first because the empty label is null as long as the list is.
    if (m_list && m_list->isHidden() && m_emptyLabel->isVisible() && !m_emptyPicture.isNull()) {
        const QSize size = LogicalSize(m_emptyPicture);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(QRect(GetEmptyIconPos(size), size), m_emptyPicture);
    }
}

// ---- Selection and buttons -----------------------------------------------------------------

SSResultRules::Buttons SmartSearchResultsPanel::ShownButtons() const
{
    SSResultRules::Buttons shown;
    // isHidden() tells only whether the button itself was hidden; isVisible() would also be false
    // while the panel or its window is not shown.
    shown.lockVisible = !m_lock->isHidden();
    shown.unlockVisible = !m_unlock->isHidden();
    shown.lockEnabled = m_lock->isEnabled();
    shown.unlockEnabled = m_unlock->isEnabled();
    shown.downloadEnabled = m_download->isEnabled();
    return shown;
}

void SmartSearchResultsPanel::ApplyButtons(const SSResultRules::Buttons &buttons)
{
    m_lock->setVisible(buttons.lockVisible);
    m_unlock->setVisible(buttons.unlockVisible);
    m_lock->setEnabled(buttons.lockEnabled);
    m_unlock->setEnabled(buttons.unlockEnabled);
    m_download->setEnabled(buttons.downloadEnabled);
}

void SmartSearchResultsPanel::SlotSelected()
{
    EnsureUi();
    QItemSelectionModel *selection = m_list->selectionModel();
    const QModelIndexList rows = selection ? selection->selectedRows() : QModelIndexList();
    // With nothing selected the rules get an invalid index and a count of 0.
    const QModelIndex first = rows.isEmpty() ? QModelIndex() : rows.first();
    // The buttons as they stand now go in along with the selection and the two permissions, and
    // the result replaces them.
    ApplyButtons(SSResultRules::ForSelection(first, rows.size(), PrivUtils::IsOperAllow(SSResultRules::kOperLock),
                                             PrivUtils::IsOperAllow(SSResultRules::kOperDownload), ShownButtons()));
}

// ---- Commands ------------------------------------------------------------------------------

void SmartSearchResultsPanel::SlotPlay()
{
    EnsureUi();
    const QModelIndex current = m_list->currentIndex();
    // itemFromIndex gives null for an invalid index, so without a current row no item is touched
    // and the opener is still called with the selection.
    if (QStandardItem *item = m_model->itemFromIndex(current)) {
        item->setData(false, REC_ROLE_VIEWED);
    }
    RecPlayerOpener::OpenPlayerWin(GetAppWindow(this), this, m_list->selectionModel(), false, false, QString());
}

void SmartSearchResultsPanel::SlotClearOne()
{
    EnsureUi();
    const int row = m_list->currentIndex().row();
    // An invalid index has row -1, so this returns when there is no current row.
    if (row < 0) {
        return;
    }
    // Sent before the row goes, so a directly connected receiver can still find it in the model
    // under this number.
    emit SigClearSearchEvent(row);
    m_model->removeRow(row);
    // No signal reports a removal to the panel, so the empty style and the count are refreshed
    // here.
    UpdateEmptyStyle();
    SlotUpdatePanelStatus();
}

void SmartSearchResultsPanel::SlotClearAll()
{
    // Works on a panel that is not built yet: the model is there from the constructor, and both
    // refresh calls return early without widgets.
    m_model->removeRows(0, m_model->rowCount());
    SlotUpdatePanelStatus();
    UpdateEmptyStyle();
    // Sent after the rows are gone. From SlotClearOne a 0 means the top row, and it comes while
    // that row is still in the model.
    emit SigClearSearchEvent(0);
}

Json::Value SmartSearchResultsPanel::TakeIdList()
{
    EnsureUi();
    // Starts each request with an empty list, so ids of an earlier one do not slip in.
    m_pendingLockIds.clear();
    QItemSelectionModel *selection = m_list->selectionModel();
    if (!m_model || !selection) {
        // Without a selection model the result is a null JSON value and the pending list stays
        // empty.
        return Json::Value();
    }
    return SSResultRules::BuildIdList(selection->selectedRows(), &m_pendingLockIds);
}

void SmartSearchResultsPanel::SendLockRequest(const QString &method, bool lock)
{
    Json::Value params;
    // Must run before the LockRequest below is built, as that takes the ids gathered here.
    params["idList"] = TakeIdList();
    QSharedPointer<BorvWebApiCallback> callback(new BorvWebApiCallbackAdapter<SmartSearchResultsPanel>(
        this, lock ? &SmartSearchResultsPanel::LockDone : &SmartSearchResultsPanel::UnlockDone));
    // The LockRequest travels with the call and comes back as the owner argument of LockDone or
    // UnlockDone, which is how an answer finds its own rows.
    SendWebApi(QString::fromLatin1(kRecordingApi), method, 4, 0, params,
               QSharedPointer<Destructible>(new SSResultRules::LockRequest(m_pendingLockIds)), callback, QList<std::string>(), nullptr,
               BorvWebApi::REDIRECT_NONE, false, false);
}

void SmartSearchResultsPanel::SlotLock()
{
    EnsureUi();
    // A current row with a mount id above 0 gets a message and no request. Without a current row
    // data() yields an invalid QVariant, toInt() gives 0 and the request goes on.
    if (m_list->currentIndex().data(REC_ROLE_MOUNT_ID).toInt() > 0) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::smartsearch_mounted_lock_refused), ICON_TYPE_NONE,
                                  MSG_BTNS_OK);
        return;
    }
    SendLockRequest(QStringLiteral("Lock"), true);
}

void SmartSearchResultsPanel::SlotUnlock()
{
    // Needs no EnsureUi of its own, since TakeIdList calls it before it touches the list.
    SendLockRequest(QStringLiteral("UnLock"), false);
}

void SmartSearchResultsPanel::AnswerLock(bool success, const Json::Value &data, const Destructible *owner,
                                         bool locked)
{
    // The rows of this request's recordings, also when another request went out meanwhile.
    const auto *request = dynamic_cast<const SSResultRules::LockRequest *>(owner);
    // A refused request shows the error and leaves the rows and the buttons as they were.
    if (!success) {
        BorvMsgWidget::ShowErrorMsgBox(this, data);
    } else if (request) {
        // Reached only when the cast found a LockRequest; a null owner or one of another type
        // changes no row.
        SSResultRules::ApplyLock(m_model, request->ids, locked);
    }
    m_pendingLockIds.clear();
    if (success) {
        // The selection is the same, but its rows may now have another lock state, so the buttons
        // are worked out again.
        SlotSelected();
    }
}

void SmartSearchResultsPanel::LockDone(bool success, const Json::Value &data, const Json::Value &,
                                       QSharedPointer<Destructible> owner)
{
    // The shared pointer keeps the request alive during the call, so the raw pointer may be used
    // inside it.
    AnswerLock(success, data, owner.data(), true);
}

void SmartSearchResultsPanel::UnlockDone(bool success, const Json::Value &data, const Json::Value &,
                                         QSharedPointer<Destructible> owner)
{
    AnswerLock(success, data, owner.data(), false);
}

void SmartSearchResultsPanel::SlotDownload()
{
    EnsureUi();
    // Downloads the current row alone, whereas locking takes all the selected rows.
    const QModelIndex current = m_list->currentIndex();
    FileDownloadMgr *downloads = FileDownloadMgr::GetInstance();
    // Nothing is queued without a current row or a download manager.
    if (!current.isValid() || !downloads) {
        return;
    }
    downloads->InsertTask(SSResultRules::BuildDownloadInfo(current));
}
