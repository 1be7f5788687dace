/*
 * Turns clicks on checkable entries, or a choice in the source selector, into signals that tell
 * the owner what the tree should list and how to sort it. The look is fixed at construction and
 * decides which child widgets exist, so much of the code branches on it and the pointers of the
 * other look stay null. Mode entries share an exclusive button group, while two maps hold each
 * entry's list mode and server id. LoadSrcList has to run before there are mode entries to click.
 * Choices made by code go through the same click path as the user's.
 */
#include "widget/srctree/BorvSrcHeaderWidget.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QVBoxLayout>

#include "skin/Skin.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "storeutil/LayoutUtils.h"
#include "strings/StrTable.h"
#include "widget/button/BorvTickButton.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/menu/BorvMenu.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/menu/BorvMenuSeparator.h"
#include "widget/menu/BorvRightMenuButton.h"
#include "widget/selector/BorvSrcComboBox.h"
#include "widget/window/WindowLookups.h"

namespace BorvSrcHeaderWidgetFile {
int SrcListInt(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::BORV_SRC_LIST, key);
}

QString SrcListPath(int key)
{
    return GetSkinInstance()->GetPath(SKIN_MODULE::BORV_SRC_LIST, key);
}
}  // namespace BorvSrcHeaderWidgetFile

// Builds the widgets of one look only. Creation comes before SetServerVisible, RefreshMainMenu and
// RetranslateUi, since these dereference the widgets of the chosen look. No mode entry is made
// here, so the first RefreshMainMenu finds the camera group and layout pointers null and leaves
// them out.
BorvSrcHeaderWidget::BorvSrcHeaderWidget(QWidget *parent, SRC_LIST_MODE mode)
    : QWidget(parent), m_selectorLook(mode == SRC_LIST_MODE_LIVEVIEW)
{
    using BorvSrcHeaderWidgetFile::SrcListInt;
    using BorvSrcHeaderWidgetFile::SrcListPath;
    Skin *skin = GetSkinInstance();
    const int itemHeight = SrcListInt(SKIN_BORV_SRC_LIST::HEADER_ITEM_HEIGHT);

    m_entryGroup = new QButtonGroup(this);
    m_entryGroup->setExclusive(true);
    m_title = new BorvElideLabel(this);
    m_title->setFixedHeight(itemHeight);
    m_filter = new BorvFilterTextBar(this, true, VTYPE_NAME);
    m_filter->SetBorderLess(!m_selectorLook);
    m_filter->setFixedHeight(itemHeight);

    m_menuBtn = new BorvMenuButton(this);
    if (!m_selectorLook) {
        m_serverSubEntry = new BorvRightMenuButton(this);
        m_separator = new BorvMenuSeparator(this);
        m_sortSubEntry = new BorvRightMenuButton(this);
    } else {
        m_selector = new BorvSrcComboBox(this, static_cast<BORV_APP>(-1));
        m_selector->AddItemSet(SRC_ITEMSET_SERVER);
        m_selector->SetAddAllServersItem(true);
        m_selector->SetDisplayUnit(10);
        m_selector->setFixedHeight(itemHeight);
        m_selector->SetUsedTree(true, false);
        m_selector->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The signal's int is dropped: SlotServSelected reads the current key from the selector
        // itself.
        connect(m_selector, &BorvTreeComboBox::SigActive, this, [this](int) { SlotServSelected(); });
        m_selector->SlotUpdateSourceList();
    }
    if (!IsCmsHostApp(this)) {
        SetServerVisible(false);
    }
    m_menuBtn->SetDropDownType(-1);

    m_sortName = new BorvTickButton(this);
    m_sortTime = new BorvTickButton(this);
    m_sortAsc = new BorvTickButton(this);
    m_sortDesc = new BorvTickButton(this);
    // The sort entries are two independent pairs, name or time and ascending or descending. They
    // are in no button group, so SlotChangeSort has to untick the partner itself.
    for (BorvTickButton *entry : GetSortEntries()) {
        entry->setCheckable(true);
    }
    if (!m_selectorLook) {
        m_sortSubEntry->UpdateBtnList({m_sortName, m_sortTime, nullptr, m_sortAsc, m_sortDesc});
    }
    RefreshMainMenu();

    m_title->setStyleSheet(QStringLiteral("QLabel{") + QStringLiteral("color: ") +
                           skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR) +
                           QStringLiteral("; ") + QStringLiteral("font-size: ") +
                           skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL) +
                           QStringLiteral("px; ") + QStringLiteral("font-weight: normal; padding-left: 4px;}"));
    QPalette palette = m_title->palette();
    const QColor black = skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::BLACK_COLOR_HEX);
    palette.setColor(QPalette::Active, QPalette::WindowText, black);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, black);
    palette.setColor(QPalette::Disabled, QPalette::Light, Qt::transparent);
    m_title->setPalette(palette);

    m_menuBtn->setStyleSheet(
        QStringLiteral("QPushButton{background: transparent; border-image: url(") +
        SrcListPath(SKIN_BORV_SRC_LIST::BTN_FILTER_NORMAL) +
        QStringLiteral(");}QPushButton:hover:!pressed{border-image: url(") +
        SrcListPath(SKIN_BORV_SRC_LIST::BTN_FILTER_HOVER) + QStringLiteral(");}QPushButton:pressed{border-image: url(") +
        SrcListPath(SKIN_BORV_SRC_LIST::BTN_FILTER_PRESSED) +
        QStringLiteral(");}QPushButton:disabled{border-image: url(") +
        SrcListPath(SKIN_BORV_SRC_LIST::BTN_FILTER_DISABLED) + QStringLiteral(");}"));
    const int buttonSize = SrcListInt(SKIN_BORV_SRC_LIST::MODE_BTN_SIZE);
    m_menuBtn->setFixedSize(buttonSize, buttonSize);
    m_menuBtn->setGraphicsEffect(nullptr);
    m_menuBtn->SetDrawIndicator(false);
    m_menuBtn->RemoveButtonShadow();

    const int padding = SrcListInt(SKIN_BORV_SRC_LIST::HEADER_HORIZONTAL_PADDING);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(padding, padding, padding, padding);
    if (!m_selectorLook) {
        auto *row = new QHBoxLayout();
        row->setSpacing(0);
        row->addWidget(m_title);
        row->addStretch();
        row->addWidget(m_menuBtn);
        outer->setSpacing(2);
        outer->addLayout(row);
        outer->addWidget(m_filter, 1);
    } else {
        auto *first = new QHBoxLayout();
        first->setSpacing(0);
        first->addWidget(m_title);
        // Title and selector share this row; SetServerVisible shows one and hides the other.
        first->addWidget(m_selector);
        auto *second = new QHBoxLayout();
        second->setSpacing(3);
        second->setAlignment(Qt::AlignCenter);
        second->addWidget(m_filter, 1);
        second->addWidget(m_menuBtn, 1);
        outer->setSpacing(4);
        outer->addLayout(first);
        outer->addLayout(second);
    }

    for (BorvTickButton *entry : GetSortEntries()) {
        // Listens to clicked, not toggled, so setChecked calls from code change the ticks without
        // sending a sort.
        connect(entry, &QAbstractButton::clicked, this, &BorvSrcHeaderWidget::SlotChangeSort);
    }
    connect(m_filter, &QLineEdit::textChanged, this, &BorvSrcHeaderWidget::SlotFilterTextChanged);
    RetranslateUi();
}

// Gives the menu its complete row list for the present look. It has to run again whenever
// GenModeMenu replaces the camera group and layout entries, because the menu would otherwise keep
// buttons that are due for deletion.
void BorvSrcHeaderWidget::RefreshMainMenu()
{
    QList<QPushButton *> entries;
    if (!m_selectorLook) {
        entries << m_serverSubEntry << m_separator << m_sortSubEntry;
    } else {
        entries << m_sortName << m_sortTime << nullptr << m_sortAsc << m_sortDesc;
    }
    if (m_camGroupBtn) {
        entries << m_camGroupBtn;
    }
    if (m_layoutBtn) {
        entries << m_layoutBtn;
    }
    // Read before UpdateBtnList, which shows the rows and would lose the answer. isHidden tells
    // whether the row itself was hidden, so it is right even while the menu is closed, when
    // isVisible would be false.
    const bool serverShown = !m_serverSubEntry || !m_serverSubEntry->isHidden();
    m_menuBtn->UpdateBtnList(entries);
    // The menu shows every row it is given: the hidden ones are hidden again.
    for (BorvTickButton *entry : {m_camGroupBtn, m_layoutBtn}) {
        if (entry) {
            entry->hide();
        }
    }
    if (m_serverSubEntry) {
        m_serverSubEntry->setVisible(serverShown);
        m_separator->setVisible(serverShown);
    }
}

// Reloads the fixed texts only. Mode entries get theirs in GenModeMenu, and the title is set by
// UpdateHeaderTitle. The server and selector widgets are tested for null because each exists in
// one look only.
void BorvSrcHeaderWidget::RetranslateUi()
{
    m_filter->RetranslateUi();
    if (m_serverSubEntry) {
        m_serverSubEntry->setText(StrTable::LoadStr(StrTable::vtry_common_wardex_server));
        m_sortSubEntry->setText(StrTable::LoadStr(StrTable::vtry_common_sort_by));
    }
    if (m_selector) {
        m_selector->setToolTip(m_selector->GetCurrentText());
    }
    m_sortName->setText(StrTable::LoadStr(StrTable::vtry_common_common_name));
    m_sortTime->setText(StrTable::LoadStr(StrTable::vtry_common_time_order));
    m_sortAsc->setText(StrTable::LoadStr(StrTable::vtry_common_order_asc));
    m_sortDesc->setText(StrTable::LoadStr(StrTable::vtry_common_order_desc));
}

// The order matters: the entries must exist before one can be ticked, and the title is taken from
// the ticked one. In the menu look the default is ticked without a click, so no SigModeClicked
// goes out and the title has to be refreshed here.
void BorvSrcHeaderWidget::LoadSrcList()
{
    GenModeMenu();
    SelectDefaultServer();
    UpdateHeaderTitle();
}

// Enters the new button in the group, both maps and the ordered list. The maps are keyed by the
// button's address, so all four must be cleared together when entries are replaced. The server id
// is -1 for entries that stand for no single server and 0 for the host.
BorvTickButton *BorvSrcHeaderWidget::AddModeEntry(const QString &text, BorvSrcTreeWidget::ListMode mode, int crvId,
                                                  bool hidden)
{
    auto *entry = new BorvTickButton(text, this);
    entry->setCheckable(true);
    m_entryGroup->addButton(entry);
    m_entryModes.insert(entry, mode);
    m_entryServers.insert(entry, crvId);
    m_modeEntries.append(entry);
    connect(entry, &QAbstractButton::clicked, this, &BorvSrcHeaderWidget::SlotModeClicked);
    if (hidden) {
        entry->hide();
    }
    return entry;
}

void BorvSrcHeaderWidget::GenModeMenu()
{
    // Reset by hand: the QPointer turns null only when the button is really destroyed, and
    // deleteLater puts that off until after this method.
    m_rememberedEntry = nullptr;
    // buttons() returns a copy of the list, so removing members inside the loop does not disturb
    // it.
    for (QAbstractButton *entry : m_entryGroup->buttons()) {
        m_entryGroup->removeButton(entry);
    }
    for (BorvTickButton *entry : qAsConst(m_modeEntries)) {
        entry->hide();
        // Deferred, so that a rebuild started from an entry's own click does not destroy the
        // button while it is still emitting. Hiding it first takes it off the screen at once.
        entry->deleteLater();
    }
    m_modeEntries.clear();
    m_entryModes.clear();
    m_entryServers.clear();
    // In the selector look the first two stay null, which is why SelectDefaultServer tests them.
    m_allServersBtn = m_localHostBtn = m_camGroupBtn = m_layoutBtn = nullptr;

    if (!m_selectorLook) {
        const QMap<int, BorvServerInfo> servers = GlobalStore::GetServerList()->GetRecServMap();
        m_allServersBtn = AddModeEntry(StrTable::LoadStr(StrTable::vtry_centralized_all_servers),
                                       BorvSrcTreeWidget::LIST_MODE_ALL_SERVERS, -1, false);
        m_localHostBtn = AddModeEntry(StrTable::LoadStr(StrTable::vtry_common_local_host),
                                      BorvSrcTreeWidget::LIST_MODE_LOCAL_HOST, 0, false);
        // Map order is by server id: servers 3 and 7 give entries with the ids -1, 0, 3 and 7, in
        // that order.
        for (auto it = servers.constBegin(); it != servers.constEnd(); ++it) {
            AddModeEntry(it.value().GetName(), BorvSrcTreeWidget::LIST_MODE_REC_SERVER, it.key(), false);
        }
        QList<QPushButton *> serverEntries;
        // Collected before the camera group and layout entries are added, so those two stay out of
        // the server submenu. They are made in both looks and go to the main menu through
        // RefreshMainMenu.
        for (BorvTickButton *entry : qAsConst(m_modeEntries)) {
            serverEntries.append(entry);
        }
        m_serverSubEntry->UpdateBtnList(serverEntries);
    }
    m_camGroupBtn = AddModeEntry(StrTable::LoadStr(StrTable::vtry_common_common_camera_group),
                                 BorvSrcTreeWidget::LIST_MODE_CAM_GROUP, -1, true);
    m_layoutBtn = AddModeEntry(StrTable::LoadStr(StrTable::liveview_liveview_layout),
                               BorvSrcTreeWidget::LIST_MODE_LAYOUT, -1, true);
    RefreshMainMenu();
}

// Picks the host when an archive id is set or the window does not belong to the CMS host app, and
// all servers otherwise. In the menu look this only moves the tick; SlotSelDefaultServ is the
// variant that also reports the choice.
void BorvSrcHeaderWidget::SelectDefaultServer()
{
    const BorvSrcList *sources = GlobalStore::GetSrcList();
    if (m_archId > 0 || !IsCmsHostApp(this)) {
        if (!m_selectorLook) {
            if (m_localHostBtn) {
                m_localHostBtn->setChecked(true);
            }
        } else {
            m_selector->SetCurIdxByKey(QVariant::fromValue(sources->GetLocalSrc()));
        }
        return;
    }
    if (!m_selectorLook) {
        if (m_allServersBtn) {
            m_allServersBtn->setChecked(true);
        }
    } else {
        m_selector->SetCurIdxByKey(QVariant::fromValue(sources->GetAllServerSrc()));
    }
}

BorvTickButton *BorvSrcHeaderWidget::GetCheckedEntry() const
{
    return qobject_cast<BorvTickButton *>(m_entryGroup->checkedButton());
}

QString BorvSrcHeaderWidget::GetTitle() const
{
    return m_title->GetCompleteText();
}

void BorvSrcHeaderWidget::ClickEntry(QAbstractButton *entry)
{
    if (entry) {
        // A hidden entry takes no mouse click: it is checked and reported as a click would.
        entry->setChecked(true);
        // Runs SlotModeClicked before returning, with this entry as sender(). It is emitted even
        // if the entry was already ticked, so the owner is told the mode again.
        emit entry->clicked(true);
    }
}

// Works only when a signal invokes it, since sender() is how it learns the entry. For the entry of
// server 7 it emits LIST_MODE_REC_SERVER, the server's name and 7. The title is updated after the
// signal.
void BorvSrcHeaderWidget::SlotModeClicked()
{
    auto *entry = qobject_cast<QAbstractButton *>(sender());
    if (!entry) {
        return;
    }
    const BorvSrcTreeWidget::ListMode mode = m_entryModes.value(entry, BorvSrcTreeWidget::ListMode(0));
    QString text = entry->text();
    if (auto *button = qobject_cast<BorvBaseButton *>(entry)) {
        text = button->GetCompleteText();
    }
    emit SigModeClicked(mode, text, m_entryServers.value(entry, -1));
    UpdateHeaderTitle();
}

void BorvSrcHeaderWidget::SlotServSelected()
{
    if (!m_selector) {
        return;
    }
    const QVariant key = m_selector->GetCurrentKey();
    // A key of another type gives a default record, whose id then picks the branch below like any
    // other.
    const BorvSrcInfo src = key.canConvert<BorvSrcInfo>() ? key.value<BorvSrcInfo>() : BorvSrcInfo();
    // Id -2 is ignored, -1 means all servers, 0 the host, and any other value is passed on as a
    // server's id. The title is left alone here; a caller that needs it fresh calls
    // UpdateHeaderTitle.
    if (src.id == -2) {
        return;
    }
    if (src.id == -1) {
        emit SigModeClicked(BorvSrcTreeWidget::LIST_MODE_ALL_SERVERS, src.name, -1);
    } else if (src.id == 0) {
        emit SigModeClicked(BorvSrcTreeWidget::LIST_MODE_LOCAL_HOST, src.name, 0);
    } else {
        emit SigModeClicked(BorvSrcTreeWidget::LIST_MODE_REC_SERVER, src.name, src.id);
    }
}

// Goes through ClickEntry, so SigModeClicked is sent. In the menu look the first entry is the
// all-servers one. Before LoadSrcList the list is empty and nothing happens.
void BorvSrcHeaderWidget::SlotSelDefaultServ()
{
    if (!m_modeEntries.isEmpty()) {
        ClickEntry(m_modeEntries.first());
    }
}

// A ticked entry wins over everything else. Without one, the CMS host app shows the selector's
// text, or nothing in the menu look, and any other app shows the name of its own server, where id
// 0 is the host.
void BorvSrcHeaderWidget::UpdateHeaderTitle()
{
    if (BorvTickButton *checked = GetCheckedEntry()) {
        m_title->setText(checked->GetCompleteText());
        return;
    }
    if (IsCmsHostApp(this)) {
        m_title->setText(m_selectorLook ? m_selector->GetCurrentText() : QString());
        return;
    }
    const int crvId = GetAppCrvId(this);
    m_title->setText(crvId != 0 ? GlobalStore::GetServerList()->GetServerInfo(crvId).GetName()
                                : StrTable::LoadStr(StrTable::vtry_common_local_host));
}

// Tests the hidden flag of the part itself, so the answer holds even while the header or its menu
// is not on screen.
bool BorvSrcHeaderWidget::IsServerPartVisible() const
{
    if (m_selectorLook) {
        return !m_selector->isHidden();
    }
    return !m_serverSubEntry->isHidden();
}

// In the menu look the separator follows the server row and the title stays. In the selector look
// the title takes the selector's place.
void BorvSrcHeaderWidget::SetServerVisible(bool visible)
{
    if (!m_selectorLook) {
        m_serverSubEntry->setVisible(visible);
        m_separator->setVisible(visible);
        return;
    }
    m_selector->setVisible(visible);
    m_title->setVisible(!visible);
}

// Stores the id that SelectDefaultServer and UpdateCategByLayoutType consult later. It changes
// what is shown but neither ticks an entry nor emits a signal.
void BorvSrcHeaderWidget::SetArchId(int archId)
{
    m_archId = archId;
    SetServerVisible(archId == 0 && IsCmsHostApp(this));
}

void BorvSrcHeaderWidget::ResetBtnsChecked()
{
    // An exclusive group does not let its ticked button be unticked, so the rule is lifted while
    // all are cleared and then restored.
    m_entryGroup->setExclusive(false);
    if (QAbstractButton *checked = m_entryGroup->checkedButton()) {
        checked->setChecked(false);
    }
    for (QAbstractButton *entry : m_entryGroup->buttons()) {
        entry->setChecked(false);
    }
    m_entryGroup->setExclusive(true);
}

// Picks the hidden entry that suits the layout being edited: type -2 the camera groups, a
// sequencable type the layouts. Any other type leaves the target null, which means going back to
// the server choice. With an archive id set the server part stays hidden in all three cases.
void BorvSrcHeaderWidget::UpdateCategByLayoutType(LAYOUT_TYPE type)
{
    QAbstractButton *target = nullptr;
    if (m_archId > 0) {
        SetServerVisible(false);
        if (type == -2) {
            target = m_camGroupBtn;
        } else if (LayoutUtils::IsSequencableLayout(type)) {
            target = m_layoutBtn;
        }
    } else if (type == -2) {
        SetServerVisible(false);
        target = m_camGroupBtn;
    } else if (!LayoutUtils::IsSequencableLayout(type)) {
        SetServerVisible(IsCmsHostApp(this));
    } else {
        SetServerVisible(false);
        target = m_layoutBtn;
    }
    if (!target) {
        // Restore the server choice.
        if (!m_selectorLook) {
            // Null if no server was remembered or the entries were rebuilt since; then nothing is
            // clicked and the ticks stay as they are.
            if (m_rememberedEntry) {
                ClickEntry(m_rememberedEntry);
            }
            return;
        }
        BorvTickButton *checked = GetCheckedEntry();
        // Leaving a hidden entry: the ticks go first, because UpdateHeaderTitle prefers a ticked
        // entry to the selector's text. SlotServSelected then reports the selector's server again.
        // In the other branch no signal is sent.
        if (checked && (checked == m_camGroupBtn || checked == m_layoutBtn)) {
            ResetBtnsChecked();
            SlotServSelected();
            UpdateHeaderTitle();
        } else {
            ResetBtnsChecked();
        }
        return;
    }
    // Must come before ClickEntry, which unticks the server in the exclusive group. The two hidden
    // entries are skipped, so going from server 7 to camera groups, then to layouts, then back
    // still returns to server 7.
    for (BorvTickButton *entry : qAsConst(m_modeEntries)) {
        if (entry->isChecked() && entry != m_camGroupBtn && entry != m_layoutBtn) {
            m_rememberedEntry = entry;
            break;
        }
    }
    ClickEntry(target);
}

void BorvSrcHeaderWidget::SlotChangeSort()
{
    // Only a sort entry counts as the sender: called directly from within another slot of this
    // header, sender() names that slot's sender.
    auto *entry = qobject_cast<BorvTickButton *>(sender());
    if (entry && GetSortEntries().contains(entry)) {
        // A click on a ticked entry has just unticked it. Ticking it again keeps one of the pair
        // chosen, so a second click on ascending stays ascending.
        entry->setChecked(true);
        if (entry == m_sortName) {
            m_sortTime->setChecked(false);
        } else if (entry == m_sortTime) {
            m_sortName->setChecked(false);
        } else if (entry == m_sortAsc) {
            m_sortDesc->setChecked(false);
        } else if (entry == m_sortDesc) {
            m_sortAsc->setChecked(false);
        }
    }
    EmitSort();
}

// Descending is the answer whenever ascending is not ticked, even if neither is; GetSortType falls
// back to name in the same way.
Qt::SortOrder BorvSrcHeaderWidget::GetSortOrder() const
{
    return m_sortAsc->isChecked() ? Qt::AscendingOrder : Qt::DescendingOrder;
}

SRC_TREE_SORT_TYPE BorvSrcHeaderWidget::GetSortType() const
{
    return m_sortTime->isChecked() ? SRC_TREE_SORT_TIME : SRC_TREE_SORT_NAME;
}

void BorvSrcHeaderWidget::EmitSort()
{
    emit SigChangeSort(GetSortOrder(), GetSortType());
}

void BorvSrcHeaderWidget::SlotSelDefaultSort()
{
    // By name, ascending: both choices ticked, then one sort.
    m_sortName->setChecked(true);
    m_sortTime->setChecked(false);
    m_sortAsc->setChecked(true);
    m_sortDesc->setChecked(false);
    // Needed because setChecked emits no clicked, so SlotChangeSort has not run.
    EmitSort();
}

void BorvSrcHeaderWidget::SlotFilterTextChanged(QString strText)
{
    emit SigFilterTextChanged(strText);
}

void BorvSrcHeaderWidget::ClearTextFilter()
{
    // If the field held text, textChanged fires and the owner receives SigFilterTextChanged with
    // an empty string.
    m_filter->clear();
}

// A QWidget subclass with its own meta-object draws a style sheet background only if it paints
// PE_Widget itself.
void BorvSrcHeaderWidget::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
