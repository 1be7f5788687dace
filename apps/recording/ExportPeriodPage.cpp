/*
 * Builds a form with a start and a stop moment, checks the pair and hands it over as UTC seconds.
 * No value is cached between the steps: FillSubmitInfo reads the fields afresh and does no check
 * of its own. It therefore relies on ValidatePage having passed for what the fields hold at that
 * time.
 */
#include "apps/recording/ExportPeriodPage.h"

#include <QGridLayout>
#include <QLabel>

#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/datetime/BorvDateTimeField.h"
#include "widget/window/BorvMsgWidget.h"

ExportPeriodPage::ExportPeriodPage(QWidget *parent) : BorvWizardPage(parent)
{
    SetPageTitle(StrTable::LoadStr(StrTable::event_achieving_export_wizard_range));
    const Skin *skin = GetSkinInstance();
    auto *form = new QWidget(this);
    auto *grid = new QGridLayout(form);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(0, skin->GetInt(SKIN_MODULE::RECORDING, SKIN_RECORDING::EXPORT_FORM_LABEL_STRETCH));
    grid->setColumnStretch(1, skin->GetInt(SKIN_MODULE::RECORDING, SKIN_RECORDING::EXPORT_FORM_EDIT_STRETCH));
    grid->setColumnStretch(2, skin->GetInt(SKIN_MODULE::RECORDING, SKIN_RECORDING::EXPORT_FORM_SPACE_STRETCH));
    grid->setSpacing(skin->GetInt(SKIN_MODULE::RECORDING, SKIN_RECORDING::EXPORT_FORM_GRID_SPACING));
    auto *describe = new QLabel(StrTable::LoadStr(StrTable::event_achieving_export_range_describe), form);
    describe->setWordWrap(true);
    // A column span of -1 stretches the text to the grid's right edge, over all three columns.
    grid->addWidget(describe, 0, 0, 1, -1);
    auto *startLabel = new QLabel(LoadStrColon(StrTable::event_achieving_start_datetime), form);
    auto *stopLabel = new QLabel(LoadStrColon(StrTable::event_achieving_stop_datetime), form);
    startLabel->setWordWrap(true);
    stopLabel->setWordWrap(true);
    m_start = new BorvDateTimeField(form, true);
    m_stop = new BorvDateTimeField(form, true);
    // Today and tomorrow of the server, whose zone the fields are read in.
    m_start->GetDateField()->ResetWithDateOffset(0);
    m_stop->GetDateField()->ResetWithDateOffset(1);
    grid->addWidget(startLabel, 1, 0);
    grid->addWidget(m_start, 1, 1);
    grid->addWidget(stopLabel, 2, 0);
    grid->addWidget(m_stop, 2, 1);
    // The empty row 3 takes the spare height, so the rows above it stay together at the top.
    grid->setRowStretch(3, 1);
    SetPageContent(form);
}

WIZARD_VALIDATE_RESULT ExportPeriodPage::ValidatePage()
{
    // The flag must match the one in FillSubmitInfo, or the range tested here is not the range
    // sent.
    const qint64 start = m_start->GetUtcTimestamp(true);
    const qint64 stop = m_stop->GetUtcTimestamp(true);
    // A negative value marks a field without a usable moment. Equal times are refused too: 1000
    // and 1000 fail, 1000 and 1001 pass.
    if (start < 0 || stop < 0 || start >= stop) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::event_achieving_export_msg_invalid_range),
                                  ICON_TYPE_NONE, MSG_BTNS_OK);
        return VALIDATE_ERROR_SHOWN;
    }
    return VALIDATE_PASS;
}

void ExportPeriodPage::FillSubmitInfo(Json::Value &params) const
{
    // Read back as the task list shows the times (with the clock difference), so that a task
    // entered for 00:00 is listed at 00:00 however far the server's clock is from the client's.
    params["start_time"] = Json::Int64(m_start->GetUtcTimestamp(true));
    params["stop_time"] = Json::Int64(m_stop->GetUtcTimestamp(true));
}
