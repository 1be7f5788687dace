/*
 * Shows one joystick button's action and sub-option and converts between box positions and the
 * stored pair. SetOption loads a pair, SlotChangeOption reacts when the action box changes, and
 * GetOption reads the pair back from the boxes. The sub-option widgets are created on demand, so
 * code that uses them calls MakeSubOption or checks for null first. m_subItem records which
 * action's list the sub-option box holds, and m_lastOption the action before the current change.
 */
#include "apps/joystick/BorvJoystickConfig.h"

#include <QGridLayout>
#include <QIcon>

#include "apps/joystick/JoystickController.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/input/BorvComboBox.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/mixin/BorvSignalBlocker.h"

namespace BorvJoystickConfigFile {

// LabelText compares the product name with these texts exactly, so a different spelling gets the
// plain label.
const QString kAxis = QStringLiteral("AXIS T8311");
const QString kCh = QStringLiteral("CH PRODUCTS IP DESKTOP CONTROLLER");

int Geometry(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::JOYSTICK, key);
}

// The items whose sub-option is the list position itself (start 0, stop 1).
bool CountsFromZero(int item)
{
    return item == JOYSTICK_OPT_AUTO_PAN || item == JOYSTICK_OPT_OBJ_TRACKING;
}

QString ItemText(int item)
{
    // The position in this table is the action's value, so the order must follow
    // JOYSTICK_SETTING_ITEM. Only string ids are kept in the static table; the text is loaded at
    // each call, which lets RetranslateUi pick up a new language.
    static const StrTable::StringID kTexts[BorvJoystickConfig::kItemCount] = {
        StrTable::joystick_opt_no_action,
        StrTable::joystick_opt_select_channel,
        StrTable::joystick_opt_setting,
        StrTable::joystick_opt_single_multi_layout_switch,
        StrTable::vtry_common_common_snapshot,
        StrTable::liveview_liveview_home,
        StrTable::joystick_opt_show_hide_info,
        StrTable::joystick_opt_fix_aspect_ratio_switch,
        StrTable::joystick_opt_full_screen_switch,
        StrTable::camera_camera_manual_recording,
        StrTable::joystick_opt_pause_resume,
        StrTable::joystick_opt_to_preset,
        StrTable::joystick_opt_to_patrol,
        StrTable::liveview_auto_pan,
        StrTable::liveview_obj_tracking,
        StrTable::liveview_digital_output,
        StrTable::camera_audio_output,
    };
    // A value outside the table gives an empty string instead of reading past its end.
    return item >= 0 && item < BorvJoystickConfig::kItemCount ? StrTable::LoadStr(kTexts[item]) : QString();
}

}  // namespace BorvJoystickConfigFile

BorvJoystickConfig::BorvJoystickConfig(QWidget *parent, int buttonIndex, const QString &productName)
    : QWidget(parent), m_buttonIndex(buttonIndex), m_productName(productName)
{
    using namespace BorvJoystickConfigFile;
    setObjectName(QStringLiteral("BorvJoystickConfig"));
    m_layout = new QGridLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // As high as its boxes: a row with a sub-option box takes two lines, also in a full list.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_layout->setRowMinimumHeight(0, Geometry(SKIN_JOYSTICK::SETTING_ROW_HEIGHT));
    m_nameLabel = new BorvElideLabel(this);
    m_nameLabel->setFixedWidth(Geometry(SKIN_JOYSTICK::SETTING_NAME_WIDTH));
    m_optionBox = new BorvComboBox(this);
    m_optionBox->setFixedWidth(Geometry(SKIN_JOYSTICK::SETTING_COMBOBOX_WIDTH));
    m_optionInfo = new BorvInfoIcon(this);
    m_optionInfo->setFixedWidth(Geometry(SKIN_JOYSTICK::SETTING_INFOICON_WIDTH));
    m_layout->addWidget(m_nameLabel, 0, 0);
    m_layout->addWidget(m_optionBox, 0, 1);
    m_layout->addWidget(m_optionInfo, 0, 2);
    m_layout->setColumnStretch(2, 1);
    m_optionInfo->hide();
    FillOptionBox();
    m_nameLabel->setText(LabelText(m_productName, m_buttonIndex));
    // Connected after the first fill, so building the row does not run the slot.
    connect(m_optionBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &BorvJoystickConfig::SlotChangeOption);
}

void BorvJoystickConfig::MakeSubOption()
{
    if (m_subOptionBox) {
        return;
    }
    // Made when an action with sub-options is first chosen: most rows never need one, and a
    // window of twelve rows opens faster without them.
    using namespace BorvJoystickConfigFile;
    m_subOptionBox = new BorvComboBox(this);
    m_subOptionBox->setFixedWidth(Geometry(SKIN_JOYSTICK::SETTING_COMBOBOX_WIDTH));
    m_subOptionInfo = new BorvInfoIcon(this);
    m_subOptionInfo->setFixedWidth(Geometry(SKIN_JOYSTICK::SETTING_INFOICON_WIDTH));
    m_layout->addWidget(m_subOptionBox, 1, 1);
    m_layout->addWidget(m_subOptionInfo, 1, 2);
    m_subOptionBox->hide();
    m_subOptionInfo->hide();
}

BorvComboBox *BorvJoystickConfig::GetSubOptionBox()
{
    MakeSubOption();
    return m_subOptionBox;
}

BorvInfoIcon *BorvJoystickConfig::GetSubOptionInfo()
{
    MakeSubOption();
    return m_subOptionInfo;
}

// Two models have a left and a right button at neighbouring indexes, and their other buttons are
// numbered from 1. With left = 4, index 4 gives "L:", 5 gives "R:", 2 gives "3:" and 6 gives "7:".
// For other products the index is not used.
QString BorvJoystickConfig::LabelText(const QString &productName, int buttonIndex)
{
    using namespace BorvJoystickConfigFile;
    const QString button = StrTable::LoadStr(StrTable::joystick_button);
    int left = -1;
    if (productName == kAxis) {
        left = 4;
    } else if (productName == kCh) {
        left = 10;
    } else {
        return button + QLatin1Char(':');
    }
    if (buttonIndex == left) {
        return button + QStringLiteral(" L:");
    }
    if (buttonIndex == left + 1) {
        return button + QStringLiteral(" R:");
    }
    return QStringLiteral("%1 %2:").arg(button).arg(buttonIndex + 1);
}

bool BorvJoystickConfig::HasSubOptions(int item)
{
    // A range test: it holds only while the actions with sub-options have consecutive values from
    // TO_PRESET to AUDIO_OUTPUT. A new action of this kind belongs inside that range, with a case
    // in FillSubOptionBox.
    return item >= JOYSTICK_OPT_TO_PRESET && item <= JOYSTICK_OPT_AUDIO_OUTPUT;
}

QString BorvJoystickConfig::GetLabelText() const
{
    // The complete text, since the label may show a shortened one.
    return m_nameLabel->GetCompleteText();
}

void BorvJoystickConfig::FillOptionBox()
{
    // Clearing and refilling would otherwise run SlotChangeOption, which resets the sub-option and
    // may emit SigSelChannelChanged.
    BorvSignalBlocker block(m_optionBox);
    const int current = m_optionBox->currentIndex();
    m_optionBox->clear();
    // One insertion of all the texts: the box index is the action's value.
    QStringList texts;
    for (int item = 0; item < kItemCount; ++item) {
        texts.append(BorvJoystickConfigFile::ItemText(item));
    }
    m_optionBox->insertItems(0, texts);
    // On the first fill the box was empty and current is -1, so the row starts at entry 0; on a
    // later fill the earlier choice returns.
    m_optionBox->setCurrentIndex(current < 0 ? 0 : current);
}

// Only appends, so the caller clears the box first. The order of the entries fixes the stored
// values, because SetSubOption and SubValue work by position.
void BorvJoystickConfig::FillSubOptionBox(int item)
{
    switch (item) {
    case JOYSTICK_OPT_TO_PRESET: {
        m_subOptionBox->addItem(StrTable::LoadStr(StrTable::joystick_opt_next_preset));
        m_subOptionBox->addItem(StrTable::LoadStr(StrTable::joystick_opt_previous_preset));
        // The separator takes index 2, so preset 1 lies at index 3 and is stored as 4, and preset
        // 50 lies at index 52 and is stored as 53. Removing it would shift the stored presets.
        m_subOptionBox->addSeperator();
        const QString preset = StrTable::LoadStr(StrTable::joystick_opt_to_preset);
        for (int n = 1; n <= kPresets; ++n) {
            m_subOptionBox->addItem(preset + QString::number(n));
        }
        break;
    }
    case JOYSTICK_OPT_TO_PATROL: {
        const QString patrol = StrTable::LoadStr(StrTable::joystick_opt_to_patrol);
        for (int n = 1; n <= kPatrols; ++n) {
            m_subOptionBox->addItem(patrol + QString::number(n));
        }
        break;
    }
    case JOYSTICK_OPT_AUTO_PAN:
    case JOYSTICK_OPT_OBJ_TRACKING:
        m_subOptionBox->addItem(StrTable::LoadStr(StrTable::joystick_opt_start));
        m_subOptionBox->addItem(StrTable::LoadStr(StrTable::common_stop));
        break;
    case JOYSTICK_OPT_DIGITAL_OUTPUT: {
        const QString output = StrTable::LoadStr(StrTable::liveview_digital_output);
        for (int n = 1; n <= kDigitalOutputs; ++n) {
            m_subOptionBox->addItem(output + QString::number(n));
        }
        break;
    }
    case JOYSTICK_OPT_AUDIO_OUTPUT: {
        const JoystickController *joystick = JoystickController::GetInstance();
        // Without a controller the list stays empty, and the sub-option then reads as 0.
        const QStringList names = joystick ? joystick->GetAudioPatternNameList() : QStringList();
        for (int i = 0; i < names.size(); ++i) {
            // Also an empty name: the positions must match the controller's audio list.
            m_subOptionBox->addItem(QIcon(), names.at(i));
            // The separator follows the first name even if there is no second one. It takes index
            // 1, so the second name lies at index 2 and is stored as 3.
            if (i == 0) {
                m_subOptionBox->addSeperator();
            }
        }
        break;
    }
    default:
        break;
    }
}

void BorvJoystickConfig::SetSubOption(JS_SETTING_ITEM_PAIR pair)
{
    const int item = pair.first;
    const bool shown = HasSubOptions(item);
    // No sub-option is needed and no box exists yet, so none is created; only the second line's
    // height is given back.
    if (!shown && !m_subOptionBox) {
        m_layout->setRowMinimumHeight(1, 0);
        return;
    }
    MakeSubOption();
    // The layout is suspended while the widgets and the row height change, then activated once at
    // the end, so the row does not pass through half-finished sizes.
    m_layout->setEnabled(false);
    {
        BorvSignalBlocker block(m_subOptionBox);
        // The fixed lists are filled once per choice of action; the audio sources may have been
        // reloaded since, so their list is filled again every time.
        if (item != m_subItem || item == JOYSTICK_OPT_AUDIO_OUTPUT) {
            m_subOptionBox->clear();
            FillSubOptionBox(item);
            m_subItem = item;
        }
        m_subOptionBox->setVisible(shown);
        m_subOptionInfo->setVisible(shown);
        m_layout->setRowMinimumHeight(1, shown ? BorvJoystickConfigFile::Geometry(SKIN_JOYSTICK::SETTING_ROW_HEIGHT) : 0);
        // Undoes the counting of SubValue: patrol 7 becomes index 6, while stop, stored as 1,
        // stays index 1.
        const int index = BorvJoystickConfigFile::CountsFromZero(item) ? pair.second : pair.second - 1;
        // A stored value may point outside the list or at a separator, such as preset value 3 at
        // index 2. The box then shows no selection, and so does value 0 in a list that counts from
        // 1.
        if (index >= 0 && index < m_subOptionBox->count() && !m_subOptionBox->IsSeparator(index)) {
            m_subOptionBox->setCurrentIndex(index);
        } else {
            m_subOptionBox->setCurrentIndex(-1);
        }
    }
    m_layout->setEnabled(true);
    m_layout->activate();
}

int BorvJoystickConfig::SubValue(int item) const
{
    const int index = m_subOptionBox ? m_subOptionBox->currentIndex() : -1;
    if (index < 0 || m_subOptionBox->count() == 0) {
        return 0;  // never negative: the options text would drop the pair and shift the rest
    }
    return BorvJoystickConfigFile::CountsFromZero(item) ? index : index + 1;
}

JS_SETTING_ITEM_PAIR BorvJoystickConfig::GetOption() const
{
    // An action box without a selection has index -1 and reads as action 0.
    const int item = qMax(0, m_optionBox->currentIndex());
    return {static_cast<JOYSTICK_SETTING_ITEM>(item), HasSubOptions(item) ? SubValue(item) : 0};
}

// Loads a stored pair into the row. If the action differs, setCurrentIndex runs SlotChangeOption,
// which puts in its own sub-option; SetSubOption must therefore come afterwards to restore the
// stored one. If the action is the same, no signal comes and the two later calls do all the work.
// Loading "select channel" over another action emits SigSelChannelChanged as well.
void BorvJoystickConfig::SetOption(JS_SETTING_ITEM_PAIR pair)
{
    // An action this client does not know reads as no action.
    if (pair.first < 0 || pair.first >= kItemCount) {
        pair = {JOYSTICK_OPT_NO_ACTION, 0};
    }
    m_optionBox->setCurrentIndex(pair.first);
    SetSubOption(pair);
    UpdateInfoIcon(pair.first);
}

void BorvJoystickConfig::SlotChangeOption(int Idx)
{
    if (Idx == JOYSTICK_OPT_SELECT_CHANNEL) {
        m_optionBox->setEnabled(false);
        // Must be emitted before SetSubOption and before m_lastOption changes, because SubValue
        // reads the box that still holds the previous action's choice. A row that was at patrol 7
        // thus emits patrol with 7; after the refill that 7 would be lost.
        emit SigSelChannelChanged({static_cast<JOYSTICK_SETTING_ITEM>(m_lastOption), SubValue(m_lastOption)});
    } else {
        m_optionBox->setEnabled(true);
    }
    // A newly chosen action does not inherit the old sub-option; 1 is the first entry in the lists
    // that count from 1.
    SetSubOption({static_cast<JOYSTICK_SETTING_ITEM>(Idx), 1});
    UpdateInfoIcon(static_cast<JOYSTICK_SETTING_ITEM>(Idx));
    m_lastOption = Idx < 0 ? 0 : Idx;
}

void BorvJoystickConfig::UpdateInfoIcon(JOYSTICK_SETTING_ITEM item)
{
    // Both icons are hidden first, so at most one is visible afterwards and no tip of an earlier
    // action remains.
    m_optionInfo->hide();
    if (m_subOptionInfo) {
        m_subOptionInfo->hide();
    }
    // The branches below use m_subOptionInfo without a null check, so it has to exist for these
    // two actions.
    if (item == JOYSTICK_OPT_TO_PRESET || item == JOYSTICK_OPT_TO_PATROL) {
        MakeSubOption();
    }
    if (item == JOYSTICK_OPT_SETTING) {
        m_optionInfo->setToolTip(StrTable::LoadStr(StrTable::joystick_opt_setting_tip));
        m_optionInfo->show();
    } else if (item == JOYSTICK_OPT_TO_PRESET) {
        m_subOptionInfo->setToolTip(StrTable::LoadStr(StrTable::joystick_opt_preset_tip));
        m_subOptionInfo->show();
    } else if (item == JOYSTICK_OPT_TO_PATROL) {
        m_subOptionInfo->setToolTip(StrTable::LoadStr(StrTable::joystick_opt_patrol_tip));
        m_subOptionInfo->show();
    }
}

void BorvJoystickConfig::SetHighlight(bool highlight)
{
    // An unchanged state returns early and spares the label and the box a needless update.
    if (m_highlighted == highlight) {
        return;
    }
    m_highlighted = highlight;
    m_nameLabel->SetHighlight(highlight);
    m_optionBox->SetHighlight(highlight);
}

void BorvJoystickConfig::RetranslateUi()
{
    m_nameLabel->setText(LabelText(m_productName, m_buttonIndex));
    // The pair is read before the boxes are rebuilt, as the sub-option box loses its selection
    // when cleared.
    const JS_SETTING_ITEM_PAIR pair = GetOption();
    FillOptionBox();
    // Without this, SetSubOption would see the same action and keep the old texts in the fixed
    // lists.
    m_subItem = -1;  // the texts of the sub-options change too
    SetSubOption(pair);
    UpdateInfoIcon(pair.first);
}
