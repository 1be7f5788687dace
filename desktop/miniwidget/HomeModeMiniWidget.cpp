/*
 * Fills a four-row grid from the home mode store's JSON and passes the user's switch back to that
 * store. An update signal from the store runs SlotUpdateUi, which reads everything again and emits
 * SigSizeHintUpdated last, as the new texts may need another height. A press of the switch goes
 * through SlotSwitch to the store, whose question returns in SlotConfirmSwitch and whose revert
 * returns in SlotUpdateSwitch. Both ignore any server index but 0. The store pointer is fetched
 * and checked at each use, so the widget also works without a store.
 */
#include "desktop/Privilege.h"
#include "desktop/miniwidget/HomeModeMiniWidget.h"

#include <QGridLayout>

#include <json/json.h>

#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HomeModeUtils.h"
#include "desktop/miniwidget/MiniWidgetHeader.h"
#include "skin/CursorMgr.h"
#include "skin/Skin.h"
#include "store/GlobalStore.h"
#include "store/HomeModeInfo.h"
#include "store/PrivUtils.h"
#include "strings/StrTable.h"
#include "widget/WidgetUtils.h"
#include "widget/button/SwitchButton.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/window/BorvAppWindow.h"

namespace HomeModeMiniWidgetLocal {
// The operation right of switching home mode.
constexpr int kHomeModeOper = Privilege::PRIV_OPER_SWITCH_HOME_MODE;

// The rules pick labels by object name, so the names here must match those the constructor gives
// to its captions. Colour and font size are read from the skin when the sheet is built, which
// happens once, as the constructor passes it to the base class.
QString Style()
{
    const Skin *skin = GetSkinInstance();
    return QStringLiteral("DesktopMiniWidget{border: 1px solid #AFB9C3; background: #ECF3FB;}"
                          "HomeModeMiniWidget BorvWrapLabel{color: ") +
           skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR).name() + QStringLiteral("; font-size: ") +
           skin->GetString(SKIN_MODULE::DESKTOP_MINI_WIDGET, SKIN_DESKTOP_MINI_WIDGET::HOME_MODE_LABEL_FONT_SIZE) +
           QStringLiteral("px;}HomeModeMiniWidget BorvWrapLabel#StatusLabel{font-weight: bold;}"
                          "HomeModeMiniWidget BorvWrapLabel#ReasonLabel{font-weight: bold;}"
                          "HomeModeMiniWidget BorvWrapLabel#TimeLabel{font-weight: bold;}"
                          "HomeModeMiniWidget BorvWrapLabel#DevNameLabel{font-weight: bold;}");
}
}  // namespace HomeModeMiniWidgetLocal

HomeModeMiniWidget::HomeModeMiniWidget(QWidget *parent)
    : DesktopMiniWidget(parent, QStringLiteral(":/Desktop/images/%x/icon_home_mode.png"),
                        HomeModeMiniWidgetLocal::Style())
{
    const Skin *skin = GetSkinInstance();

    // Both skin values serve as fixed label widths, not as layout stretch factors, so a long text
    // cannot widen its column.
    const int col0 = skin->GetInt(SKIN_MODULE::DESKTOP_MINI_WIDGET, SKIN_DESKTOP_MINI_WIDGET::HOME_MODE_COL_1_STRETCH);
    const int col1 = skin->GetInt(SKIN_MODULE::DESKTOP_MINI_WIDGET, SKIN_DESKTOP_MINI_WIDGET::HOME_MODE_COL_2_STRETCH);
    auto *content = new QWidget(this);
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(5, 0, 5, 0);
    grid->setVerticalSpacing(0);
    grid->setHorizontalSpacing(4);
    // The object name ties a caption to its bold rule in Style(). Value labels get no name, so
    // those rules pass them by.
    auto caption = [&](const char *name) {
        auto *label = new BorvWrapLabel(content);
        label->setObjectName(QLatin1String(name));
        label->setFixedWidth(col0);
        return label;
    };
    auto value = [&]() {
        auto *label = new BorvWrapLabel(content);
        label->setFixedWidth(col1);
        return label;
    };
    m_statusCaption = caption("StatusLabel");
    m_switch = new SwitchButton(content);
    // The right is read once, at construction. A user without it still sees the current state,
    // since SetOn is called whatever the right.
    m_switch->setEnabled(PrivUtils::IsOperAllow(HomeModeMiniWidgetLocal::kHomeModeOper));
    m_reasonCaption = caption("ReasonLabel");
    m_reasonValue = value();
    m_timeCaption = caption("TimeLabel");
    m_timeValue = value();
    m_devNameCaption = caption("DevNameLabel");
    m_devNameValue = value();
    // The device text is a hyperlink: QLabel emits linkActivated, connected below, only if its
    // interaction flags let links be followed.
    m_devNameValue->setTextFormat(Qt::RichText);
    m_devNameValue->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    grid->addWidget(m_statusCaption, 0, 0);
    grid->addWidget(m_switch, 0, 1, Qt::AlignLeft);
    grid->addWidget(m_reasonCaption, 1, 0);
    grid->addWidget(m_reasonValue, 1, 1);
    grid->addWidget(m_timeCaption, 2, 0, Qt::AlignTop);
    grid->addWidget(m_timeValue, 2, 1, Qt::AlignTop);
    grid->addWidget(m_devNameCaption, 3, 0, Qt::AlignTop);
    grid->addWidget(m_devNameValue, 3, 1, Qt::AlignTop);
    GetFrameLayout()->addWidget(content);

    connect(m_switch, &SwitchButton::SigToggleBtn, this, &HomeModeMiniWidget::SlotSwitch);
    if (HomeModeInfo *home = GlobalStore::GetHomeModeInfo()) {
        connect(home, &HomeModeInfo::SigInfoUpdated, this, &HomeModeMiniWidget::SlotUpdateUi);
        connect(home, &HomeModeInfo::SigRevertSwitch, this, &HomeModeMiniWidget::SlotUpdateSwitch);
        connect(home, &HomeModeInfo::SigConfirmSwitch, this, &HomeModeMiniWidget::SlotConfirmSwitch);
    }
    connect(m_devNameValue, &QLabel::linkActivated, this, &HomeModeMiniWidget::SlotOpenBindingDevWin);
    // The header starts with a pointing hand. Other users get the arrow here because
    // SlotCreateMainApp does nothing for them.
    GetHeader()->SetIconCursor(GetCursor(PrivUtils::IsAdmin() ? CURSOR_POINTING_HAND : CURSOR_ARROW));
    // Worded and filled now (and filled again at each update of the home mode information): the
    // showing that follows would fill it again with the same.
    RetranslateUi();
    MarkLoaded();
}

// Reads m_on, so the caller must set it first. While home mode is on, the captions speak of why it
// was enabled and when it is next disabled; while off, the reverse.
void HomeModeMiniWidget::UpdateCaptions()
{
    m_reasonCaption->setText(
        StrTable::LoadStr(m_on ? StrTable::home_mode_enable_reason : StrTable::home_mode_disable_reason));
    m_timeCaption->setText(
        StrTable::LoadStr(m_on ? StrTable::home_mode_next_disable_time : StrTable::home_mode_next_enable_time));
}

// Also run by the constructor, so every label and the switch must exist before that call.
void HomeModeMiniWidget::RetranslateUi()
{
    DesktopMiniWidget::RetranslateUi();
    SetHeaderTitle(StrTable::LoadStr(StrTable::home_mode_home_mode));
    m_statusCaption->setText(StrTable::LoadStr(StrTable::vtry_common_status));
    m_devNameCaption->setText(StrTable::LoadStr(StrTable::home_mode_geofence));
    // The captions that follow the state and the values are words too (the reason, "Today", the
    // device count): worded again from the information rather than left at a blank.
    SlotUpdateUi();
}

void HomeModeMiniWidget::Load()
{
    SlotUpdateUi();
}

void HomeModeMiniWidget::SlotUpdateUi()
{
    HomeModeInfo *home = GlobalStore::GetHomeModeInfo();
    // Without a store the JSON is a null value, and the reads below fall back to the third
    // argument of JsonIn.
    const Json::Value info = home ? home->GetJson(0) : Json::Value();
    m_on = JsonIn(info, "on", false);
    m_switch->SetOn(m_on);
    UpdateCaptions();
    m_reasonValue->setText(HomeModeUtils::GetReasonString(JsonIn(info, "reason", 0)));
    const long long next = JsonIn(info, "mode_schedule_next_time", 0LL);
    const bool scheduled = HomeModeUtils::IsScheduleOn(JsonIn(info, "mode_schedule_on", false),
                                                       JsonIn(info, "onetime_disable_on", false),
                                                       JsonIn(info, "onetime_enable_on", false));
    // Both tests are needed. A next time of -1 gives "--" even with an active schedule, while the
    // fallback 0 passes the first test and is held back only by the schedule test.
    m_timeValue->setText(next != -1 && scheduled ? HomeModeUtils::GetNextSwitchTime(next, true)
                                                 : QStringLiteral("--"));
    // jsoncpp allows a lookup by name only on an object or null, hence the isObject test. Anything
    // but an array counts as no devices.
    const Json::Value mobiles = info.isObject() ? info.get("geo_mobiles", Json::Value()) : Json::Value();
    const int count = mobiles.isArray() ? static_cast<int>(mobiles.size()) : 0;
    // Only the first name is read, and only if there is one: three devices give 3 and the first
    // one's name, none gives 0 and an empty string.
    const QString first =
        count > 0 ? QString::fromStdString(JsonIn(mobiles[0], "name", "")) : QString();
    m_devNameValue->setText(HomeModeUtils::GetDevNameHyperLinkText(count, first));
    emit SigSizeHintUpdated();
}

void HomeModeMiniWidget::SlotSwitch(bool blOn)
{
    if (HomeModeInfo *home = GlobalStore::GetHomeModeInfo()) {
        // The store asks at once (SigConfirmSwitch) when it asks at all.
        m_asking = true;
        // m_asking holds just for the length of this call, so the store's signal has to arrive
        // directly. A queued one would come after the flag is cleared, and SlotConfirmSwitch would
        // drop it.
        home->ConfirmSwitch(0, blOn);
        m_asking = false;
    }
}

void HomeModeMiniWidget::SlotConfirmSwitch(int CrvId, bool blOn)
{
    // Another window's switch is asked about by that window.
    if (CrvId != 0 || !m_asking) {
        return;
    }
    HomeModeUtils::AskSwitch(this, 0, blOn);
}

void HomeModeMiniWidget::SlotUpdateSwitch(int CrvId, bool blOn)
{
    if (CrvId != 0) {
        return;
    }
    // Only the switch and m_on change here. Captions and values keep their text until the next
    // SlotUpdateUi.
    m_on = blOn;
    m_switch->SetOn(blOn);
}

void HomeModeMiniWidget::SlotOpenBindingDevWin()
{
    if (BorvAppWindow *window = HomeModeUtils::GetBindingDevWin(parentWidget())) {
        window->Show(nullptr);
    }
}

// A click by anyone but an administrator is ignored, in line with the arrow cursor set in the
// constructor.
void HomeModeMiniWidget::SlotCreateMainApp()
{
    if (PrivUtils::IsAdmin()) {
        LaunchApp(APP_HOME_MODE, 0);
    }
}
