/*
 * Adds the trigger row to the common body of an input's field set and turns a polled number into
 * text, colour and the value the next poll reports.
 */
#include "apps/camera/editor/ioport/DIFieldSet.h"

#include <QGridLayout>
#include <QLabel>

#include "apps/camera/editor/ioport/DIEdit.h"
#include "player/camera/CamCapUtils.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/input/BorvComboBox.h"

DIFieldSet::DIFieldSet(DIEdit *owner) : CamIoPortFieldSet(owner), m_owner(owner)
{
    QGridLayout *grid = BuildBody({SKIN_CAMERA::DI_GRID_LABEL_STRETCH, SKIN_CAMERA::DI_GRID_EDIT_STRETCH,
                                   SKIN_CAMERA::DI_GRID_SPACE_STRETCH, SKIN_CAMERA::DI_GRID_LABEL_MIN_WIDTH,
                                   SKIN_CAMERA::DI_GRID_EDIT_MIN_WIDTH});
    m_triggerLabel = new QLabel(LoadStrColon(StrTable::camera_io_trigger_state), GetContent());
    m_triggerState = new QLabel(GetContent());
    grid->addWidget(m_triggerLabel, 3, 0);
    grid->addWidget(m_triggerState, 3, 1);
    EndBody();
    // Needs both the label made above and m_shownTrigger, and gives the row its text and colour
    // before the first poll answers.
    SetTriggerState(DI_TRIGGER_UNKNOWN);
}

bool DIFieldSet::CanSetNormalState() const
{
    // Read from the editor at the time of the call, so a capability set after construction counts
    // too.
    return m_owner->GetSetDICap();
}

int DIFieldSet::ChosenNormalValue() const
{
    // Goes by the text shown in the box, not by its index.
    return CamCapUtils::MapDINormalStateFromValue(m_normalState->currentText());
}

void DIFieldSet::SetTriggerState(int state)
{
    int colour = SKIN_CAMERA::DIDO_STATE_UNKNOWN_COLOR;
    StrTable::StringID text = StrTable::digital_output_unknown_state;
    // Unknown is the starting point, so a number other than 0 and 1, say 5, ends as -1 with the
    // unknown text. It is set ahead of the early return below, which skips just the label.
    m_shownTrigger = DI_TRIGGER_UNKNOWN;
    if (state == DI_TRIGGER_INACTIVE) {
        text = StrTable::event_detection_dio_inactive;
        colour = SKIN_CAMERA::DIDO_STATE_GREEN_COLOR;
        m_shownTrigger = state;
    } else if (state == DI_TRIGGER_ACTIVE) {
        text = StrTable::event_detection_dio_active;
        colour = SKIN_CAMERA::DIDO_STATE_BLUE_COLOR;
        m_shownTrigger = state;
    }
    const QString newText = StrTable::LoadStr(text);
    // A poll reply mostly repeats what is shown: the style sheet is set only on a change.
    if (m_triggerState->text() == newText)
        return;
    m_triggerState->setText(newText);
    m_triggerState->setStyleSheet(
        QStringLiteral("QLabel {color: %1;}").arg(GetSkinInstance()->GetString(SKIN_MODULE::CAMERA, colour)));
}
