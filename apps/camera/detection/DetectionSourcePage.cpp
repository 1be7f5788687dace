/*
 * Carries the controls, the save and the player hand-over that the detection sub-pages have in
 * common, asking a subclass through virtuals for limits, stored text and save parameters. A reply
 * runs through Answered, FillControls and Loaded; until Loaded has set m_loaded, Revert and the
 * dirty check do nothing. A save takes its parameters once and hands the same values to Sending,
 * to the request and, on success, to Saved. m_pendingSave holds the request on its way, with 0 for
 * none.
 */
#include "apps/camera/detection/DetectionSourcePage.h"

#include <QShowEvent>

#include "apps/camera/detection/DetectValueParser.h"
#include "apps/camera/detection/EventDetectionPlayerWidget.h"
#include "apps/camera/detection/EventDetectionSave.h"
#include "apps/camera/detection/EventDetectionTab.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvWordWrapCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvInfoIcon.h"

namespace DetectionSourcePageFile {

// A kept setting: the camera's own value, not shown.
const QString kKept = QStringLiteral("--");

}  // namespace DetectionSourcePageFile

DetectionSourcePage::DetectionSourcePage(QWidget *parent, EventDetectionTab *tab,
                                         EventDetectionPlayerWidget *player, const Description &description)
    : QWidget(parent), m_tab(tab), m_player(player), m_description(description)
{
    // Build comes first: the form's widget pointers are null until it has run, and the lines below
    // use them.
    m_form.Build(this, player, description.fieldLabel, description.detection);
    // Until a load the page shows no source: nothing of the camera's column.
    m_form.keepRow->hide();
    // SlotComboBoxIndexChanged cannot set these rows here: it calls the pure virtual Limits and
    // StoredFieldText, which no subclass provides yet while this constructor runs.
    m_form.SetFieldShown(false);
    m_form.triggerCheck->hide();

    const auto sourceChanged = QOverload<int>::of(&QComboBox::currentIndexChanged);
    // Qt calls receivers in the order they were connected, so the place of this connect sets the
    // order of the two slots.
    if (description.checkBeforeSourceChange)
        connect(m_form.sourceCombo, sourceChanged, this, &DetectionSourcePage::SlotCheckDirty);
    connect(m_form.sourceCombo, sourceChanged, this, &DetectionSourcePage::SlotComboBoxIndexChanged);
    if (!description.checkBeforeSourceChange)
        connect(m_form.sourceCombo, sourceChanged, this, &DetectionSourcePage::SlotCheckDirty);
    // toggled also fires when FillControls changes the box, so the "--" rule runs then too.
    // clicked does not fire on setChecked, and it follows toggled, so the check finds the field
    // already switched.
    connect(m_form.keepCheck, &QAbstractButton::toggled, this, &DetectionSourcePage::SlotOriginChecked);
    connect(m_form.keepCheck, &QAbstractButton::clicked, this, &DetectionSourcePage::SlotCheckDirty);
    connect(m_form.field, &QLineEdit::editingFinished, this, &DetectionSourcePage::SlotCheckDirty);
    connect(m_form.triggerCheck, &BorvWordWrapCheckBox::SigToggled, this,
            &DetectionSourcePage::SlotCheckDirty);
    UpdateFootnote();
}

DetectionSourcePage::~DetectionSourcePage()
{
    // Without the abort, the reply could be delivered to a page that is gone.
    if (m_pendingSave > 0)
        AbortReq(m_pendingSave);
}

// ---- Loading ---------------------------------------------------------------------------------

bool DetectionSourcePage::Answered(bool success, const Json::Value &data)
{
    m_pendingSave = 0;
    // The level is tested first to spare writing out the JSON when debug lines are off. replyLine
    // is itself the format string, so it needs exactly one string conversion.
    if (VTRY_LOG_ENABLED(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG))
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, m_description.replyLine,
                 VTRYJson::WriteRedacted(data).c_str());
    if (!success) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "%s", m_description.failedLine);
        return false;
    }
    return true;
}

// The subclass must have stored the reply's values before this call, since Limits and
// StoredFieldText are read from here.
void DetectionSourcePage::FillControls(bool keep, int source, bool triggerMotion, bool blockTrigger)
{
    m_form.keepCheck->setChecked(keep);
    m_form.FillSources(source);
    // FillSources sends no change signal, so the slot is called by hand. It comes after the keep
    // box is set because it reads that box.
    SlotComboBoxIndexChanged();
    const bool blocked = blockTrigger ? m_form.triggerCheck->blockSignals(true) : false;
    m_form.triggerCheck->SetChecked(triggerMotion);
    if (blockTrigger)
        m_form.triggerCheck->blockSignals(blocked);
}

void DetectionSourcePage::Loaded()
{
    // A page loaded before says what its new values make of it; a first load says nothing.
    SlotCheckDirty();
    // Set after the check above, which returns early while this is still false.
    m_loaded = true;
    // The player follows this page only while it is the page shown with the player.
    if (HoldsPlayer())
        TellPlayer();
}

// ---- Controls --------------------------------------------------------------------------------

void DetectionSourcePage::SlotComboBoxIndexChanged()
{
    using DetectionSourcePageFile::kKept;
    const bool camera = m_form.CurrentSource() == DET_SRC_CAMERA;
    m_form.keepRow->setVisible(camera);
    m_form.keepCheck->setVisible(camera);
    m_form.infoIcon->setVisible(camera);
    m_form.triggerCheck->setVisible(camera);
    const FieldLimits limits = Limits();
    const bool shown = camera && limits.cap;
    m_form.SetFieldShown(shown);
    // With the source "By camera", cap false and the box checked, dashesHiddenField gives "--" in
    // the hidden field; without it shown is false, so the stored text goes in.
    const bool kept = (m_description.dashesHiddenField ? camera : shown) && m_form.keepCheck->isChecked();
    m_form.field->setEnabled(!kept);
    m_form.field->setText(kept ? kKept : StoredFieldText());
    m_form.field->SetIntRange(limits.min, limits.max, true);
}

// Looks at the box alone, not at the source or the capability; in FillControls the
// SlotComboBoxIndexChanged call that follows has the last word on the field.
void DetectionSourcePage::SlotOriginChecked(bool blChecked)
{
    m_form.field->setEnabled(!blChecked);
    m_form.field->setText(blChecked ? DetectionSourcePageFile::kKept : StoredFieldText());
}

void DetectionSourcePage::Validate()
{
    // A kept field holds "--", which is no number, so it is marked legal without being parsed.
    if (m_form.keepCheck->isChecked())
        m_form.field->SetLegal(true);
    else
        m_form.field->Validate();
}

bool DetectionSourcePage::IsLegal()
{
    // A field that is disabled or hidden cannot hold up a save, whatever text it contains.
    if (!m_form.field->isEnabled() || !m_form.IsFieldShown())
        return true;
    return m_form.field->Validate() == REASON_NONE;
}

void DetectionSourcePage::Revert()
{
    // Before a load there is nothing to go back to: the page shows no source.
    if (!m_loaded)
        return;
    RevertControls();
    Validate();
    SlotCheckDirty();
}

void DetectionSourcePage::SlotCheckDirty()
{
    if (!m_loaded)
        return;
    // Validate runs first to refresh the field's mark, because IsLegal returns without touching it
    // when the field is disabled or hidden.
    EventDetectionSave::UpdateHint(this, [this] {
        Validate();
        return IsLegal();
    }, &m_hintShown);
}

// ---- Saving ----------------------------------------------------------------------------------

void DetectionSourcePage::Save()
{
    if (!EventDetectionSave::Begin(this, IsLegal(), m_player))
        return;
    // Taken once, so that SaveDone later hands Saved the values that were sent, even if the
    // controls have changed since.
    const Json::Value params = SaveParams();
    Sending(params);
    EventDetectionSave::Send(this, QString::fromLatin1(m_description.saveMethod), m_mediaInfo.serverId,
                             params, &m_pendingSave, &DetectionSourcePage::SaveDone);
}

// The number is not included; a page that sends one adds it under its own key.
Json::Value DetectionSourcePage::CommonSaveParams(int source) const
{
    Json::Value params(Json::objectValue);
    params["camId"] = m_mediaInfo.cameraId;
    params["keep"] = m_form.keepCheck->isChecked();
    params["source"] = source;
    params["triggerMotion"] = m_form.triggerCheck->IsChecked();
    return params;
}

bool DetectionSourcePage::SendsAChange(bool keep, int source, bool triggerMotion, const char *numberKey) const
{
    if (!m_loaded)
        return false;
    const Json::Value params = SaveParams();
    if (JsonIn(params, "keep", false) != keep || JsonIn(params, "source", 0) != source ||
        JsonIn(params, "triggerMotion", false) != triggerMotion)
        return true;
    // Here the box matches the stored keep, so a true value means that the camera's own number
    // applies and the typed one is of no account.
    if (keep || !VTRYJson::FindMember(params, numberKey))
        return false;
    // Compared as text, so the save must carry the number as a string: "05" against a stored "5"
    // is a change.
    return QString::fromStdString(JsonIn(params, numberKey, "")) != StoredFieldText();
}

QString DetectionSourcePage::SaveErrorText(const Json::Value &data) const
{
    return GetErrorMsg(data);
}

void DetectionSourcePage::SaveDone(bool success, const Json::Value &data, const Json::Value &params,
                                   QSharedPointer<Destructible>)
{
    m_pendingSave = 0;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Save callback, success = '%d', response = '%s'",
             int(success), VTRYJson::WriteRedacted(data).c_str());
    if (success) {
        if (AppSignaler *signaler = AppSignaler::GetInstance())
            signaler->NotifyEventDetectionChanged(m_mediaInfo.cameraId, m_mediaInfo.serverId);
        emit SigSetStatusWidget(1, StrTable::LoadStr(StrTable::vtry_common_setting_applied), 2, 5000);
        Saved(params);
    } else {
        emit SigSetStatusWidget(2, SaveErrorText(data), 2, 5000);
    }
    // Runs after Saved, so PlayerSource can already answer from the new state, and after a refused
    // save as well.
    TellPlayer();
    if (m_player)
        m_player->StartLevelBar();
}

// ---- Player and footnote ---------------------------------------------------------------------

bool DetectionSourcePage::HoldsPlayer() const
{
    // The pages share one player, and its parent widget tells which of them has it. isHidden is
    // about this page's own state, so an ancestor that is not shown does not matter.
    return m_player && m_player->parentWidget() == m_form.right && !isHidden();
}

void DetectionSourcePage::TellPlayer()
{
    if (m_player)
        m_player->SetDetectParam(m_description.playerMode, PlayerSource());
}

void DetectionSourcePage::ObtainPlayer()
{
    if (!m_player)
        return;
    m_form.PlacePlayer(m_player);
    TellPlayer();
}

void DetectionSourcePage::SetComponentVisible(bool visible)
{
    m_form.SetComponentVisible(visible);
}

void DetectionSourcePage::UpdateFootnote()
{
    // Without a tab the empty text hides the footnote.
    m_form.SetFootnote(m_tab ? m_tab->HintFootnote(QString::fromLatin1(m_description.footnoteKey))
                             : QString());
}

void DetectionSourcePage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Showing a page moves the shared player into it, and the footnote is read again in case the
    // tab's hints have changed since the constructor.
    ObtainPlayer();
    UpdateFootnote();
}

QString DetectionSourcePage::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_CAMERA, QString::fromLatin1(m_description.helpTopic));
}
