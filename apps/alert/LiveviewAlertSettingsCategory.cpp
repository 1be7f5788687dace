/*
 * Builds a column of checkable entries, one per category, each holding a type number and a device
 * count, and reports which one the user wants. A press goes from the entry's BorvListener to
 * SlotCategClicked, which swallows it and emits SigCategSelected; the check mark moves when the
 * owner answers with SetCategType. The counts come from the owner as well, which clears them, adds
 * one per device and sets the enabled count at the end. It should run UpdateBtnVisible before
 * that, because IsTypeBtnVisible tells it which types to list. Painting places the two highlight
 * bars from the checked and hovered state of the entries.
 */
#include "apps/alert/LiveviewAlertSettingsCategory.h"

#include <QMouseEvent>
#include <QMap>
#include <QPainter>
#include <QVBoxLayout>

#include "apps/alert/CategoryButton.h"
#include "core/JournalSender.h"
#include "desktop/AppUtils.h"
#include "desktop/BorvAppFactory.h"
#include "skin/Skin.h"
#include "store/BorvAppsStatus.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/itemview/BorvCategoryHighlighter.h"
#include "widget/mixin/BorvListener.h"
#include "widget/tab/BorvTabSplit.h"
#include "widget/window/BorvBaseWindow.h"
#include "widget/window/WindowLookups.h"

namespace LiveviewAlertSettingsCategoryFile {

// These two share one number space with the device types, so neither may equal a key of TypeApps:
// SetCategType and GetButton stop at the first entry whose number matches.
constexpr int kEnabled = -1;
constexpr int kAll = 0;

// Device type -> the app that manages such devices (its tooltip text names the entry).
const QMap<int, BORV_APP> &TypeApps()
{
    // QMap iterates in ascending key order, which fixes both the order of the entries on screen
    // and that of DeviceTypes(). A type added here gets its entry in InitUi by itself, but
    // UpdateBtnVisible leaves it shown until a case is added there.
    static const QMap<int, BORV_APP> apps{{VTRY_DEVICE_CAMERA, APP_CAMERA},
                                          {VTRY_DEVICE_IOMODULE, APP_IO_MODULE},
                                          {VTRY_DEVICE_TRANSACTION, APP_TRANSACTIONS},
                                          {VTRY_DEVICE_VIDEO_ANALYTICS, APP_VIDEO_ANALYTICS}};
    return apps;
}

}  // namespace LiveviewAlertSettingsCategoryFile

const QList<int> &LiveviewAlertSettingsCategory::DeviceTypes()
{
    static const QList<int> types = LiveviewAlertSettingsCategoryFile::TypeApps().keys();
    return types;
}

LiveviewAlertSettingsCategory::LiveviewAlertSettingsCategory(QWidget *parent) : QWidget(parent)
{
    InitUi();
    InitHighlighter();
    InitSignal();
}

void LiveviewAlertSettingsCategory::InitUi()
{
    using namespace LiveviewAlertSettingsCategoryFile;
    setMinimumWidth(GetSkinInstance()->GetInt(SKIN_MODULE::BORV_CATEGORY, SKIN_BORV_CATEGORY::CATEGORY_WIDTH));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_enabledBtn = new CategoryButton(this, StrTable::vtry_common_common_enabled, kEnabled);
    m_allBtn = new CategoryButton(this, StrTable::liveview_alert_all_alerts, kAll);
    m_caption = new BorvTabSplit(this, StrTable::liveview_alert_alert_type);
    m_layout->addWidget(m_enabledBtn);
    m_layout->addWidget(m_allBtn);
    m_layout->addWidget(m_caption);
    // Two lists on purpose: m_allButtons serves selection, painting and translation, while
    // m_typeButtons holds the real device types. TypeButton searches the second, so counting or
    // asking for visibility with the number of "Enabled" or "All Alerts" finds nothing.
    m_allButtons << m_enabledBtn << m_allBtn;
    for (auto it = TypeApps().constBegin(); it != TypeApps().constEnd(); ++it) {
        auto *button = new CategoryButton(this, BorvAppFactory::GetAppTooltipStringId(it.value()), it.key());
        m_typeButtons << button;
        m_allButtons << button;
        m_layout->addWidget(button);
    }
    m_layout->addStretch();
    // Makes GetCurCategType return kEnabled until the first SetCategType. InitUi has to run before
    // InitSignal, which walks the list of entries filled here.
    m_enabledBtn->setChecked(true);
}

void LiveviewAlertSettingsCategory::InitHighlighter()
{
    BorvBaseWindow *window = GetBaseWindow(parentWidget());
    // The window is looked up once, from the constructor, so the parent must already sit inside
    // its base window by then. Otherwise both highlighters stay null for the life of the bar and
    // paintEvent returns early.
    if (!window) {
        VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_ERROR, "Failed to BorvBaseWindow");
        return;
    }
    m_selectedHighlighter = new BorvCategoryHighlighter(window->GetBody(), this, true);
    m_hoverHighlighter = new BorvCategoryHighlighter(window->GetBody(), this, false);
}

void LiveviewAlertSettingsCategory::InitSignal()
{
    for (CategoryButton *button : m_allButtons) {
        auto *listener = new BorvListener(button);
        // Direct connections, because the slots answer through the listener:
        // SetInterceptEvent(true) has to be set before the emit returns. A queued slot would set
        // it after the listener had finished with the event.
        connect(listener, &BorvListener::SigMouseLeftPressed, this, &LiveviewAlertSettingsCategory::SlotCategClicked,
                Qt::DirectConnection);
        connect(listener, &BorvListener::SigMouseLeftDoubleClicked, this,
                &LiveviewAlertSettingsCategory::SlotCategClicked, Qt::DirectConnection);
        connect(listener, &BorvListener::SigMouseLeftReleased, this, &LiveviewAlertSettingsCategory::SlotIgnoreEvent,
                Qt::DirectConnection);
    }
}

void LiveviewAlertSettingsCategory::SlotCategClicked(QWidget *pWidget)
{
    auto *listener = qobject_cast<BorvListener *>(sender());
    auto *button = qobject_cast<CategoryButton *>(pWidget);
    if (!listener || !button) {
        return;
    }
    // The radio button must not check itself: the settings page decides.
    listener->SetInterceptEvent(true);
    // A press on the checked entry is swallowed too but emits nothing, so the page is not asked to
    // switch to the category it already shows.
    if (button->GetDevType() != GetCurCategType()) {
        emit SigCategSelected(VTRY_DEVICE_TYPE(button->GetDevType()));
    }
}

void LiveviewAlertSettingsCategory::SlotIgnoreEvent()
{
    // The release is intercepted like the press, so the radio button sees neither half of a click.
    if (auto *listener = qobject_cast<BorvListener *>(sender())) {
        listener->SetInterceptEvent(true);
    }
}

void LiveviewAlertSettingsCategory::SetCategType(int type)
{
    for (CategoryButton *button : m_allButtons) {
        if (button->GetDevType() == type) {
            button->setChecked(true);
            // The repaint is what moves the selection bar, since paintEvent places it beside the
            // checked entry. A type without an entry leaves the check mark where it was and asks
            // for no repaint.
            update();
            return;
        }
    }
}

int LiveviewAlertSettingsCategory::GetCurCategType() const
{
    for (CategoryButton *button : m_allButtons) {
        if (button->isChecked()) {
            return button->GetDevType();
        }
    }
    // With no entry checked the camera type is reported, while GetCurCategCount reports 0 in the
    // same state.
    return VTRY_DEVICE_CAMERA;
}

int LiveviewAlertSettingsCategory::GetCurCategCount() const
{
    for (CategoryButton *button : m_allButtons) {
        if (button->isChecked()) {
            return button->GetCount();
        }
    }
    return 0;
}

void LiveviewAlertSettingsCategory::ClearCount()
{
    for (CategoryButton *button : m_allButtons) {
        button->SetCount(0);
    }
}

CategoryButton *LiveviewAlertSettingsCategory::TypeButton(int type) const
{
    for (CategoryButton *button : m_typeButtons) {
        if (button->GetDevType() == type) {
            return button;
        }
    }
    return nullptr;
}

CategoryButton *LiveviewAlertSettingsCategory::GetButton(int type) const
{
    for (CategoryButton *button : m_allButtons) {
        if (button->GetDevType() == type) {
            return button;
        }
    }
    return nullptr;
}

BorvCategoryHighlighter *LiveviewAlertSettingsCategory::GetSelectedHighlighter() const
{
    return m_selectedHighlighter;
}

BorvCategoryHighlighter *LiveviewAlertSettingsCategory::GetHoverHighlighter() const
{
    return m_hoverHighlighter;
}

void LiveviewAlertSettingsCategory::IncrementTypeCount(int type)
{
    // "All Alerts" grows together with the type, so its count is the sum of the type counts: two
    // cameras and one I/O module give 2, 1 and 3. A type without an entry changes neither count.
    if (CategoryButton *button = TypeButton(type)) {
        button->IncCount();
        m_allBtn->IncCount();
    }
}

void LiveviewAlertSettingsCategory::SetEnabledCount(int count)
{
    m_enabledBtn->SetCount(count);
}

bool LiveviewAlertSettingsCategory::IsTypeBtnVisible(int type) const
{
    CategoryButton *button = TypeButton(type);
    // Not isVisible(): the bar of a page not on screen yet still knows which types it shows.
    return button && !button->isHidden();
}

void LiveviewAlertSettingsCategory::UpdateBtnVisible()
{
    const BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
    for (CategoryButton *button : m_typeButtons) {
        // The camera entry falls to the default case and is never touched. Without an apps status
        // the two add-on types are hidden.
        switch (button->GetDevType()) {
            case VTRY_DEVICE_IOMODULE:
                button->setVisible(apps && apps->IsServiceEnabled(ADDON_SERVICE_IOMODULE));
                break;
            case VTRY_DEVICE_TRANSACTION:
                button->setVisible(apps && apps->IsServiceEnabled(ADDON_SERVICE_TRANSACTIONS));
                break;
            case VTRY_DEVICE_VIDEO_ANALYTICS:
                button->setVisible(AppUtils::IsCrvHasQva(GetAppCrvId(this)));
                break;
            default:
                break;
        }
    }
}

void LiveviewAlertSettingsCategory::RetranslateUi()
{
    setMinimumWidth(GetSkinInstance()->GetInt(SKIN_MODULE::BORV_CATEGORY, SKIN_BORV_CATEGORY::CATEGORY_WIDTH));
    for (CategoryButton *button : m_allButtons) {
        button->RetranslateUi();
    }
    m_caption->RetranslateUi();
}

void LiveviewAlertSettingsCategory::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!m_selectedHighlighter || !m_hoverHighlighter) {
        return;
    }
    // Both bars are hidden first, because an entry may have lost the mouse or the check mark since
    // the last paint. The checked entry gets the selection bar even under the mouse, and hidden
    // entries get none.
    m_selectedHighlighter->hide();
    m_hoverHighlighter->hide();
    for (CategoryButton *button : m_allButtons) {
        if (button->isHidden()) {
            continue;
        }
        if (button->isChecked()) {
            m_selectedHighlighter->ShowBeside(button);
        } else if (button->underMouse()) {
            m_hoverHighlighter->ShowBeside(button);
        }
    }
}
