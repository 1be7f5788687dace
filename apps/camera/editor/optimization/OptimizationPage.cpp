/*
 * Builds a settings page once, finds its widgets by editor index, and runs its one server request.
 * InitUI creates the content widget and lets the subclass fill it through BuildSections, whose
 * sections register their widgets with AddEditor; Editor and SetEditorVisible then look them up in
 * m_editors. After a fill, SaveOriginalState records the choice texts and both snapshots, which
 * ExportState and RestoreTime read later. The action row follows a fixed order: BuildActionRow,
 * AddActionResult, then StartAction and EndAction as a pair, with m_actionReqId above 0 while a
 * request is pending.
 */
#include "apps/camera/editor/optimization/OptimizationPage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QShowEvent>
#include <QVBoxLayout>

#include <json/json.h>

#include "apps/camera/command/AbstractCamEditCmd.h"
#include "apps/camera/editor/CamEditFieldStyle.h"
#include "core/JournalSender.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "skin/Skin.h"
#include "webapi/BorvWebApi.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvButton.h"
#include "widget/datetime/BorvHourMinPicker.h"
#include "widget/datetime/ServerClock.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvWidgetCombo.h"
#include "widget/window/BorvMsgWidget.h"

namespace OptimizationPageFile {

int PageGeo(int key)
{
    return GetSkinInstance()->GetInt(SKIN_MODULE::CAMERA, key);
}

}  // namespace OptimizationPageFile

using OptimizationPageFile::PageGeo;

// The page layout reads its keys from m_description, not from the parameter, which has been moved
// from by then. This relies on m_description being declared before m_pageLayout in the class,
// since members are initialised in declaration order.
OptimizationPage::OptimizationPage(QWidget *parent, Description description)
    : BorvScrollArea(parent, true),
      m_today([] { return ServerClock::Today(); }),
      m_description(std::move(description)),
      m_pageLayout(m_description.labelKey, m_description.editKey, m_description.spaceKey)
{
    setWidgetResizable(true);
}

// ---- Building --------------------------------------------------------------------------------

void OptimizationPage::InitUI()
{
    // Callers such as ExportState call this freely; after the first build it returns at once.
    if (m_uiInited)
        return;
    // The content widget has to exist before BuildSections runs, because NewSection makes it the
    // parent of each field set.
    m_content = new QWidget(viewport());
    m_layout = new QVBoxLayout(m_content);
    m_layout->setContentsMargins(
        GetSkinInstance()->GetMargins(SKIN_MODULE::CAMERA, SKIN_CAMERA::GENERAL_EDIT_MARGINS));
    m_layout->setSpacing(PageGeo(SKIN_CAMERA::GENERAL_FLDSET_SPACING));
    for (BorvFieldSet *set : BuildSections())
        m_layout->addWidget(set);
    m_layout->addStretch(1);
    setWidget(m_content);
    // Set before the signal, so that a slot connected to SigUIInited already gets widgets from
    // GetEditor. While BuildSections is running, lookups still give null.
    m_uiInited = true;
    emit SigUIInited();
}

// Hands back three things: the field set as the result, and its body and grid through the
// reference parameters. The subclass fills the grid and then passes the same set and body to
// EndSection.
BorvFieldSet *OptimizationPage::NewSection(StrTable::StringID title, QWidget *&body, QGridLayout *&grid)
{
    auto *set = new BorvFieldSet(m_content);
    set->SetTitle(StrTable::LoadStr(title));
    body = new QWidget(set->GetBodyWidget());
    grid = new QGridLayout(body);
    m_pageLayout.StyleGrid(grid, body);
    return set;
}

void OptimizationPage::EndSection(BorvFieldSet *set, QWidget *body)
{
    set->EnabledHfwSupport();
    InitFldset(set, body, true);
    // Connected after the body is installed, so size changes during that step do not reach the
    // slot.
    connect(set, &BorvPanel::SigSizeChanged, this, &OptimizationPage::SlotFieldSetSizeChanged);
}

BorvWrapLabel *OptimizationPage::MakeWrapLabel(StrTable::StringID id, QWidget *body) const
{
    return m_pageLayout.MakeWrapLabel(id, body);
}

void OptimizationPage::SlotFieldSetSizeChanged()
{
    // Sizing the target resizes the field sets, which report their size again: once at a time,
    // else a page built while shown sizes itself without end.
    if (!m_resizeTarget || m_adjustingTarget)
        return;
    m_adjustingTarget = true;
    m_resizeTarget->adjustSize();
    m_adjustingTarget = false;
}

void OptimizationPage::showEvent(QShowEvent *event)
{
    if (m_description.scrollAreaShow)
        BorvScrollArea::showEvent(event);
    CamEditFieldStyle::BuildOnFirstShow(this);
}

// ---- Editor indices --------------------------------------------------------------------------

void OptimizationPage::AddEditor(CAMERA_EDITOR_IDX index, QWidget *editor, const QList<QWidget *> &row,
                                 BorvFieldSet *refit, QWidget *refitBody)
{
    // Registering an index again overwrites its earlier row.
    EditorRow &entry = m_editors[index];
    entry.editor = editor;
    entry.row = row;
    entry.refit = refit;
    entry.refitBody = refitBody;
}

QWidget *OptimizationPage::Editor(CAMERA_EDITOR_IDX index, QList<QVariant>)
{
    if (!m_uiInited)
        return nullptr;
    // constFind leaves the hash untouched on a miss, where operator[] would insert an empty row
    // and later lookups would no longer log the index.
    const auto entry = m_editors.constFind(index);
    if (entry == m_editors.constEnd()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, m_description.unhandledIndexLine,
                 static_cast<int>(index));
        return nullptr;
    }
    return entry->editor;
}

void OptimizationPage::SetEditorVisible(CAMERA_EDITOR_IDX index, bool visible, QList<QVariant>)
{
    if (!m_uiInited)
        return;
    const auto entry = m_editors.constFind(index);
    if (entry == m_editors.constEnd()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, m_description.unhandledIndexLine,
                 static_cast<int>(index));
        return;
    }
    for (QWidget *widget : entry->row)
        widget->setVisible(visible);
    // The body is re-fitted before the set that holds it, so the set measures the new body size. A
    // page that passes refit to AddEditor must pass refitBody too, since it is used here without a
    // test.
    if (entry->refit) {
        entry->refitBody->adjustSize();
        entry->refit->adjustSize();
    }
}

// ---- State -----------------------------------------------------------------------------------

QString OptimizationPage::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_CAMERA, QString::fromLatin1(m_description.helpTopic));
}

QString OptimizationPage::ChoiceValue(const BorvWidgetCombo *combo)
{
    const QVariant value = combo->GetCurrentData();
    return value.isValid() ? value.toString() : QString();
}

void OptimizationPage::SaveOriginalState()
{
    // The fill ran in the current language: its choice texts are those of now.
    m_choiceTexts.Record();
    SaveCurrentState();
    BorvStateSaver::SaveOriginalState();
    // A dirty page is only logged here; the snapshots just taken stay in place.
    if (IsDirty())
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "%s", m_description.dirtyAfterFillLine);
}

QHash<QString, QVariant> OptimizationPage::ExportState()
{
    // Lets a page that was never shown export its state, since the fields must exist first.
    InitUI();
    QHash<QString, QVariant> state = BorvStateSaver::ExportState();
    // Each value is replaced under its own key. A choice key absent from the state is looked up as
    // an empty string, so the result still gets an entry for it.
    for (const auto &choice : m_description.choices)
        state.insert(choice.first,
                     m_choiceTexts.ToCurrent(choice.second, state.value(choice.first).toString()));
    return state;
}

void OptimizationPage::RestoreTime(BorvHourMinPicker *picker, const QString &key)
{
    // The hour and minute as shown when the snapshot was taken, whatever zone is in use now.
    picker->ImportLocalTime(GetCurrentState().value(key).toDateTime().time());
}

void OptimizationPage::RunCommands(const QList<AbstractCamEditCmd *> &commands)
{
    // The caller gives up the commands in both cases: they are deleted here without an editor, and
    // handed to it otherwise.
    if (!m_cameraEdit) {
        qDeleteAll(commands);
        return;
    }
    m_cameraEdit->ClearCommands();
    for (AbstractCamEditCmd *command : commands)
        m_cameraEdit->AddCommand(command);
    m_cameraEdit->ExecuteAll();
}

// ---- Action row ------------------------------------------------------------------------------

QWidget *OptimizationPage::BuildActionRow(QWidget *body, const ActionRowLook &look)
{
    Skin *skin = GetSkinInstance();
    m_actionRow = new QWidget(body);
    m_actionLayout = new QHBoxLayout(m_actionRow);
    m_actionLayout->setContentsMargins(PageGeo(look.indentKey), 0, 0, 0);
    const int spacing = PageGeo(look.spacingKey);
    // With a spacing of 8 and spacingAfterButtonOnly set, the layout spacing is 0 and one fixed
    // gap of 8 follows the button; without it, 8 separates all the parts.
    m_actionLayout->setSpacing(look.spacingAfterButtonOnly ? 0 : spacing);
    m_actionButton = new BorvButton(m_actionRow);
    m_actionButton->setText(StrTable::LoadStr(look.buttonText));
    m_actionBusy = new QLabel(m_actionRow);
    m_actionBusy->setFixedSize(skin->GetSize(SKIN_MODULE::CAMERA, look.iconSizeKey));
    m_actionMovie =
        new QMovie(skin->GetPath(SKIN_MODULE::CAMERA, look.iconPathKey), QByteArray(), m_actionBusy);
    // Uses the label's size, so setFixedSize has to come first.
    m_actionMovie->setScaledSize(m_actionBusy->size());
    m_actionBusy->setMovie(m_actionMovie);
    m_actionLayout->addWidget(m_actionButton);
    if (look.spacingAfterButtonOnly)
        m_actionLayout->addSpacing(spacing);
    m_actionLayout->addWidget(m_actionBusy);
    m_actionBusy->hide();
    return m_actionRow;
}

// Call after BuildActionRow, which creates the layout, and before StartAction, which hides the
// result. The trailing stretch keeps the row's parts together at its start.
void OptimizationPage::AddActionResult(QWidget *result)
{
    m_actionResult = result;
    m_actionLayout->addWidget(result);
    m_actionLayout->addStretch(1);
    result->hide();
}

void OptimizationPage::StartAction(const QString &method, int serverId, const Json::Value &params,
                                   BorvWebApiCallback *callback)
{
    m_actionButton->setEnabled(false);
    m_actionResult->hide();
    m_actionBusy->show();
    m_actionMovie->start();
    // Must precede the send: the new id overwrites m_actionReqId, and the older request could then
    // no longer be aborted.
    AbortAction();
    m_actionReqId = SendWebApi(QStringLiteral("BORV.Vantory.Camera"), method, 8, serverId, params,
                               QSharedPointer<Destructible>(), QSharedPointer<BorvWebApiCallback>(callback),
                               QList<std::string>(), nullptr, BorvWebApi::REDIRECT_NONE, false, false);
}

// Cancels the request only; the button and the animation stay as they are until EndAction resets
// them.
void OptimizationPage::AbortAction()
{
    if (m_actionReqId > 0) {
        AbortReq(m_actionReqId);
        m_actionReqId = 0;
    }
}

bool OptimizationPage::EndAction(bool success, const Json::Value &data)
{
    // Cleared first, even on an unbuilt page, so a later AbortAction does not target a request
    // that has already been answered.
    m_actionReqId = 0;
    if (!m_uiInited)
        return false;
    m_actionBusy->hide();
    m_actionMovie->stop();
    m_actionButton->setEnabled(true);
    // The row is idle again before the message box opens. The result stays hidden on failure, as
    // StartAction left it.
    if (!success) {
        BorvMsgWidget::ShowMsgBox(this, GetErrorMsg(data), ICON_TYPE_NONE, MSG_BTNS_OK);
        return false;
    }
    return true;
}
