/*
 * Shows the network interfaces in a list whose model the helper fills, and opens the windows that
 * edit them. BuildUi creates everything once, and a non-null m_helper marks it as done. Each load
 * ends in SlotLoadNetWorkDone or SlotLoadNetWorkFailed; m_loading stays true until the first
 * success and decides whether a failure is shown or ignored. The timer repeats the load while the
 * tab is visible and no interface editor is open, so showEvent, hideEvent and SlotEditNetwork all
 * start or stop it.
 */
#include "apps/system/SysNetworkWidget.h"

#include <QPushButton>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

#include "apps/system/NetworkEditWindow.h"
#include "apps/system/NetworkListDelegate.h"
#include "apps/system/NetworkServiceOrder.h"
#include "apps/system/SysLoadFailedPanel.h"
#include "apps/system/NetSettingHelper.h"
#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvButtonBar.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/window/WindowLookups.h"
#include "widget/itemview/BorvListView.h"

SysNetworkWidget::SysNetworkWidget(QWidget *parent, SysNetwork::PageMode mode) : QWidget(parent), m_mode(mode)
{
}

SysNetworkWidget::~SysNetworkWidget() = default;

// If the tab is already visible, its showEvent came before m_initialised was set and started
// nothing, so the timer is started here; otherwise the next showEvent does it. m_initialised must
// be set before RetranslateUi, which returns at once without it.
void SysNetworkWidget::Init()
{
    if (m_initialised) {
        return;
    }
    BuildUi();
    m_helper->SlotLoadNetWork();
    if (isVisible()) {
        m_timer->start();
    }
    m_initialised = true;
    SlotUpdateBtnStatus();
    RetranslateUi();
}

// Ends in the same slot as a real load, so the list appears and m_loading is cleared in the same
// way.
void SysNetworkWidget::ApplyLists(const Json::Value &ethernet, const Json::Value &bonds)
{
    BuildUi();
    NetSettingHelper::ApplyRows(m_model, NetSettingHelper::ReadRows(ethernet, bonds));
    m_initialised = true;
    RetranslateUi();
    SlotLoadNetWorkDone();
}

// Shows the panel only while m_loading is still true; after a successful load or ApplyLists the
// slot ignores the failure.
void SysNetworkWidget::ApplyFailedLoad()
{
    BuildUi();
    m_initialised = true;
    RetranslateUi();
    SlotLoadNetWorkFailed(QString());
}

void SysNetworkWidget::BuildUi()
{
    if (m_helper) {
        return;
    }
    m_bar = new BorvButtonBar(this);
    m_edit = new BorvButton(m_bar);
    m_manage = new BorvMenuButton(m_bar);
    m_serviceOrder = new QPushButton;
    m_manage->UpdateBtnList({m_serviceOrder});
    m_bar->AddButton(m_edit);
    m_bar->AddButton(m_manage);
    m_bar->SetMargins(GetSkinInstance()->GetMargins(SKIN_MODULE::SYSTEM, SKIN_SYSTEM::NETWORK_TOP_BTN_BAR_MARGIN));
    connect(m_edit, &QPushButton::clicked, this, &SysNetworkWidget::SlotEditNetwork);
    connect(m_serviceOrder, &QPushButton::clicked, this, &SysNetworkWidget::SlotEditServiceOrder);

    m_list = new BorvListView(this);
    m_model = new QStandardItemModel(this);
    m_delegate = new NetworkListDelegate(m_list);
    m_list->setModel(m_model);
    m_list->SetItemDelegate(m_delegate);
    // The SLOT strings are matched by name at run time, so renaming one of these slots compiles
    // but breaks the link.
    m_list->SetExpListBehavior(SLOT(SlotToggleExpList(QModelIndex)), this);
    m_list->SetSelectedBehavior(SLOT(SlotUpdateBtnStatus()), this);
    // Must follow setModel, which creates the selection model.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SysNetworkWidget::SlotUpdateBtnStatus);
    m_list->SetDblClickBehavior(SLOT(SlotEditNetwork()), this);
    m_list->AddContextMenuItem(StrTable::vtry_common_common_edit, m_edit);

    m_failed = new SysLoadFailedPanel(StrTable::LoadStr(StrTable::system_network_load_failed), this);
    m_failed->hide();

    m_timer = new QTimer(this);
    m_timer->setInterval(kRefreshMs);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(GetSkinInstance()->GetMargins(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_MARGIN));
    layout->setSpacing(GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::EMPTY_SPACING));
    layout->addWidget(m_bar);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_failed, 1);
    // The bar and the list stay hidden until the first load succeeds.
    m_bar->hide();
    m_list->hide();

    m_helper = new CrvmNetSettingHelper(this, m_model, m_mode);
    connect(m_timer, &QTimer::timeout, m_helper, &NetSettingHelper::SlotLoadNetWork);
    connect(m_helper, &NetSettingHelper::SigLoadNetworkDone, this, &SysNetworkWidget::SlotLoadNetWorkDone);
    connect(m_helper, &NetSettingHelper::SigLoadNetworkFailed, this, &SysNetworkWidget::SlotLoadNetWorkFailed);
    // Both load the list themselves (or the server moves): the editor's close need not.
    connect(m_helper, &NetSettingHelper::SigSaveNetworkDone, this, [this] { m_savedWhileEditing = true; });
    connect(m_helper, &NetSettingHelper::SigSaveNetworkFailed, this, [this] { m_savedWhileEditing = true; });
    // Hiding the panel makes IsLoadFailed false again, so a showEvent during the retry asks for
    // the mask. m_loading is still true, so a second failure brings the panel back.
    connect(m_failed, &SysLoadFailedPanel::SigRetry, this, [this] {
        m_failed->hide();
        emit SigMask(false);
        m_helper->SlotLoadNetWork();
    });
}

void SysNetworkWidget::RetranslateUi()
{
    if (!m_initialised) {
        return;
    }
    m_edit->setText(StrTable::LoadStr(StrTable::vtry_common_common_edit));
    m_manage->setText(StrTable::LoadStr(StrTable::camera_camera_mgr));
    m_serviceOrder->setText(StrTable::LoadStr(StrTable::system_network_service_order));
    m_failed->SetMessage(StrTable::LoadStr(StrTable::system_network_load_failed));
    m_failed->RetranslateUi();
    m_list->RetranslateUi();
}

bool SysNetworkWidget::IsLoadFailed() const
{
    // isHidden reads the panel's own flag, so the answer holds while the whole tab is out of
    // sight; isVisible would then be false.
    return m_failed && !m_failed->isHidden();
}

void SysNetworkWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // After a failed first load no mask is asked for, as it would cover the Retry button.
    if (m_loading && !IsLoadFailed()) {
        emit SigMask(false);
    }
    // Shown again: the list as it is now, then the refresh while it stays in sight (held while
    // the editor is open).
    if (m_initialised && m_timer && !m_timer->isActive() && !m_editor) {
        // Until a first load has succeeded no extra request is sent here; the timer asks again
        // after kRefreshMs.
        if (!m_loading) {
            m_helper->SlotLoadNetWork();
        }
        m_timer->start();
    }
}

void SysNetworkWidget::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_timer) {
        m_timer->stop();
    }
}

void SysNetworkWidget::SlotLoadNetWorkDone()
{
    m_failed->hide();
    m_bar->show();
    m_list->show();
    SlotUpdateBtnStatus();
    // From here on a failed load returns early in SlotLoadNetWorkFailed.
    m_loading = false;
    emit SigUnmask();
}

void SysNetworkWidget::SlotLoadNetWorkFailed(const QString &)
{
    if (!m_loading) {
        return;  // the rows shown stay as they were
    }
    m_failed->show();
    emit SigUnmask();
}

void SysNetworkWidget::SlotToggleExpList(QModelIndex index)
{
    QStandardItem *item = m_model->itemFromIndex(index);
    if (!item) {
        return;
    }
    // The expanded state is kept in the item under NET_ROLE_EXPANDED, so the list must be told to
    // read it again.
    item->setData(!item->data(NET_ROLE_EXPANDED).toBool(), NET_ROLE_EXPANDED);
    m_list->UpdateExpList();
}

void SysNetworkWidget::SlotUpdateBtnStatus()
{
    if (m_edit && m_list) {
        // Editing needs exactly one selected index; none or several disable the button, and
        // SlotEditNetwork relies on that state.
        m_edit->setEnabled(m_list->selectionModel()->selectedIndexes().size() == 1);
    }
}

void SysNetworkWidget::SlotEditNetwork()
{
    // A double click reaches this slot without going through the button, so the button's state is
    // tested here.
    if (!m_edit || !m_edit->isEnabled()) {
        VTRY_LOG(LOG_CATEG_SYSTEM, LOG_LEVEL_ERROR, "Couldn't edit when edit button is disabled");
        return;
    }
    const QModelIndexList selected = m_list->selectionModel()->selectedIndexes();
    if (selected.size() != 1) {
        return;
    }
    // The list holds still while the editor is open; closing it loads the list at once and
    // starts the refresh again.
    m_timer->stop();
    m_savedWhileEditing = false;
    auto *window = new NetworkEditWindow(selected.constFirst(), m_helper);
    // A QPointer turns null when the window is destroyed, which lets showEvent restart the
    // refresh.
    m_editor = window;
    connect(window, &BorvBaseWindow::SigClose, this, [this] {
        // A cancelled edit loads here; after a save, done or failed, the helper's signal has set
        // the flag and the load is skipped. If the tab is hidden by now, the timer waits for the
        // next showEvent.
        if (!m_savedWhileEditing) {
            m_helper->SlotLoadNetWork();
        }
        m_savedWhileEditing = false;
        if (isVisible()) {
            m_timer->start();
        }
    });
    OpenModalWin(this, window);
}

void SysNetworkWidget::SlotEditServiceOrder()
{
    // The refresh goes on while the window is open.
    auto *window = new NetworkServiceOrder(m_model->rowCount(), m_mode, m_helper);
    OpenModalWin(this, window);
}
