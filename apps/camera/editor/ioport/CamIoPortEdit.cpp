/*
 * Carries a port page from its first show to a save, using hooks through which the derived page
 * supplies its field sets and port count. The first show calls InitUI, and from then on the
 * loading mask follows m_dataLoaded. Requests leave through SendEnumOrSave, and the derived page
 * hands each reply to EnumAnswered or SaveAnswered, which free the one request slot. Field sets
 * can outnumber the camera's ports, so each loop's bounds decide whether spare sets take part.
 */
#include "apps/camera/editor/ioport/CamIoPortEdit.h"

#include <QHideEvent>
#include <QShowEvent>
#include <QVBoxLayout>

#include <json/json.h>

#include "apps/camera/editor/ioport/CamIoPortFieldSet.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApi.h"
#include "webapi/BorvWebApiMgr.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/label/BorvFootnoteLabel.h"
#include "widget/scroll/BorvScrollArea.h"

CamIoPortEdit::CamIoPortEdit(QWidget *parent, const QString &helpTopic)
    : QWidget(parent), m_helpTopic(helpTopic)
{
}

CamIoPortEdit::~CamIoPortEdit()
{
    // The derived page is already destroyed here, so this relies on the base's request id alone
    // and calls no hook.
    AbortEnumOrSave();
}

QString CamIoPortEdit::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_CAMERA, m_helpTopic);
}

void CamIoPortEdit::BuildPage(const QString &footnote)
{
    // The frame comes first because AdoptFieldSet puts each new set into m_content and its layout.
    InitFrame(footnote);
    for (int index = 0; index < 2; ++index)
        NewFieldSet(index)->hide();
    // Set before the signal, so a listener that calls back finds the page built.
    m_uiInited = true;
    emit SigUIInited();
}

void CamIoPortEdit::InitFrame(const QString &footnote)
{
    m_outer = new QVBoxLayout(this);
    m_outer->setContentsMargins(0, 0, 0, 0);
    m_outer->setSpacing(0);
    m_scroll = new BorvScrollArea(this, true);
    m_scroll->setWidgetResizable(true);
    m_content = new QWidget(m_scroll->viewport());
    m_content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_contentLayout = new QVBoxLayout(m_content);
    m_contentLayout->setContentsMargins(
        GetSkinInstance()->GetMargins(SKIN_MODULE::CAMERA, SKIN_CAMERA::GENERAL_EDIT_MARGINS));
    m_contentLayout->setSpacing(GetSkinInstance()->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::GENERAL_FLDSET_SPACING));
    // The stretch stays last and keeps the sets at the top: set 2 is inserted at position 2 and
    // pushes the stretch to 3.
    m_contentLayout->addStretch(1);
    m_scroll->setWidget(m_content);
    m_footnote = new BorvFootnoteLabel(this);
    m_footnote->SetFootnote(footnote);
    m_footnote->hide();
    m_outer->addWidget(m_scroll, 1);
    m_outer->addWidget(m_footnote);
}

void CamIoPortEdit::AdoptFieldSet(int index, CamIoPortFieldSet *set, const QString &title)
{
    set->SetIndex(index);
    set->SetTitle(title);
    set->setParent(m_content);
    m_contentLayout->insertWidget(index, set);
    WatchFieldSet(set);
}

void CamIoPortEdit::EnsureFieldSets(const char *checkLine)
{
    // Runs on every call, so InitUI has to return early once the page is built.
    InitUI();
    if (FieldSetCount() >= PortCount())
        return;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, checkLine, FieldSetCount(), PortCount());
    // With 2 sets and 4 ports this makes sets 2 and 3; a later camera with 1 port keeps all four.
    // The explicit hide matters because Qt may otherwise show a widget added to the layout of a
    // visible parent.
    for (int index = FieldSetCount(); index < PortCount(); ++index)
        NewFieldSet(index)->hide();
}

void CamIoPortEdit::HideFieldSets()
{
    for (int i = 0; i < FieldSetCount(); ++i)
        PortFieldSet(i)->hide();
}

void CamIoPortEdit::ShowPortFieldSets()
{
    for (int i = 0; i < FieldSetCount(); ++i)
        PortFieldSet(i)->setVisible(i < PortCount());
}

QList<int> CamIoPortEdit::DirtyPorts() const
{
    QList<int> ports;
    // Both bounds are needed, since the port count can exceed the sets made so far.
    for (int i = 0; i < PortCount() && i < FieldSetCount(); ++i) {
        if (PortFieldSet(i)->IsDirty())
            ports << i;
    }
    return ports;
}

void CamIoPortEdit::ForEachListedPort(const Json::Value &list,
                                      const std::function<void(int, const Json::Value &)> &apply)
{
    // JsonCpp allows indexing by number only on an array or null, so a reply without a proper list
    // ends here and leaves the sets untouched.
    if (!list.isArray())
        return;
    // The shortest of ports, sets and list wins: 4 ports, 4 sets and 8 elements give 4 calls. A
    // null element does not shift the ones after it, as the index is the position in the list.
    const int count = qMin(PortCount(), FieldSetCount());
    for (int i = 0; i < count && i < static_cast<int>(list.size()); ++i) {
        const Json::Value &item = list[Json::ArrayIndex(i)];
        if (!item.isNull())
            apply(i, item);
    }
}

QString CamIoPortEdit::PortTitle(const QString &title, int index, int specialId, const QString &suffix)
{
    // specialId counts from 1 and index from 0, so specialId 3 marks the port at index 2.
    if (specialId > 0 && specialId == index + 1)
        return title + QStringLiteral(" (%1)").arg(suffix);
    return title;
}

int CamIoPortEdit::CutPortCount(int count, const char *kind)
{
    // A count of 100 becomes 64 with a warning, while -1 becomes 0 without one.
    if (count > kMaxPorts) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "%s count [%d] cut to [%d]", kind, count, kMaxPorts);
        return kMaxPorts;
    }
    return qMax(0, count);
}

void CamIoPortEdit::AbortEnumOrSave()
{
    if (m_enumSaveReq > 0)
        AbortReq(m_enumSaveReq);
    // Cleared so that a second abort does nothing and IsEnumOrSavePending turns false.
    m_enumSaveReq = 0;
}

void CamIoPortEdit::SendEnumOrSave(const QString &api, const QString &method, int version, int serverId,
                                   const Json::Value &params, BorvWebApiCallback *callback,
                                   QSharedPointer<Destructible> owner)
{
    // The slot holds the only id of the earlier request, so it must be aborted before the id is
    // overwritten.
    AbortEnumOrSave();
    // The raw callback is wrapped in a shared pointer here, so the caller must pass a heap object
    // and must not delete it.
    m_enumSaveReq = SendWebApi(api, method, version, serverId, params, std::move(owner),
                               QSharedPointer<BorvWebApiCallback>(callback), QList<std::string>(), nullptr,
                               BorvWebApi::REDIRECT_NONE, false, false);
}

void CamIoPortEdit::EnumAnswered(const char *kind, bool success, const Json::Value &data)
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "%s enum callback, success = '%d', response = '%s'", kind,
             success ? 1 : 0, VTRYJson::Write(data, true).c_str());
    m_enumSaveReq = 0;
    // Set whether or not the reply reports success, so the next show lifts the mask instead of
    // raising it. The mask itself is not touched here.
    m_dataLoaded = true;
}

void CamIoPortEdit::SaveAnswered(bool success, const Json::Value &data)
{
    m_enumSaveReq = 0;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Save callback, success = '%d', response = '%s'",
             success ? 1 : 0, VTRYJson::Write(data, true).c_str());
}

void CamIoPortEdit::WatchFieldSet(CamIoPortFieldSet *set)
{
    // The slot ignores which control changed and tests the whole page, so putting a control back
    // can also clear the hint.
    connect(set->GetKeep(), &QAbstractButton::toggled, this, &CamIoPortEdit::SlotUpdateHint);
    connect(set->GetNormalState(), QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CamIoPortEdit::SlotUpdateHint);
}

bool CamIoPortEdit::IsPortNameLegal() const
{
    if (!m_uiInited)
        return true;
    bool legal = true;
    // Every field set, shown or spare: each one checked (and framed) in turn.
    for (int i = 0; i < FieldSetCount(); ++i)
        legal = PortFieldSet(i)->IsPortNameLegal() && legal;
    return legal;
}

bool CamIoPortEdit::IsDirty()
{
    if (!m_uiInited)
        return false;
    // Stops at the first changed port. Spare sets are left out, so values remaining in them cannot
    // make the page dirty.
    for (int i = 0; i < PortCount() && i < FieldSetCount(); ++i) {
        if (PortFieldSet(i)->IsDirty())
            return true;
    }
    return false;
}

void CamIoPortEdit::Revert()
{
    if (!m_uiInited)
        return;
    for (int i = 0; i < PortCount() && i < FieldSetCount(); ++i)
        PortFieldSet(i)->Revert();
}

void CamIoPortEdit::Reset()
{
    if (!m_uiInited)
        return;
    // Spare sets are included, because a camera with more ports may show them next.
    for (int i = 0; i < FieldSetCount(); ++i) {
        PortFieldSet(i)->SetCollapse(false, true);
        PortFieldSet(i)->ClearReadState();
    }
    // Makes the next show raise the loading mask again.
    m_dataLoaded = false;
}

void CamIoPortEdit::SlotUpdateHint()
{
    // Mask value 0 neither masks nor unmasks, so a hint that changes during loading leaves the
    // mask alone.
    if (IsDirty())
        emit SigSetStatusWidget(2, StrTable::LoadStr(StrTable::vtry_common_save_to_obain_new_status), 0, 0);
    else
        emit SigSetStatusWidget(3, QString(), 0, 0);
}

bool CamIoPortEdit::RefuseSave()
{
    // Tested before the names, so an unchanged page is refused without any name being validated.
    if (!IsDirty()) {
        emit SigSetStatusWidget(2, StrTable::LoadStr(StrTable::vtry_common_setting_nochange), 0, kStatusMs);
        return true;
    }
    if (!IsPortNameLegal()) {
        // At the first refused name, focused, with its rule beside it.
        QWidget *field = BorvInvalidField::FirstField(this);
        if (field)
            BorvInvalidField::Reveal(field);
        emit SigSetStatusWidget(2, BorvInvalidField::Message(field), 2, kStatusMs);
        return true;
    }
    return false;
}

void CamIoPortEdit::ShowLoading()
{
    m_loadingMask = true;
    emit SigSetStatusWidget(0, StrTable::LoadStr(StrTable::vtry_common_common_loading), 1, 0);
}

void CamIoPortEdit::ClearLoading(bool always)
{
    // Without always, only a mask this page recorded as its own is lifted; with it, the unmask
    // signal goes out regardless.
    if (!always && !m_loadingMask)
        return;
    m_loadingMask = false;
    emit SigSetStatusWidget(3, QString(), 2, 0);
}

void CamIoPortEdit::showEvent(QShowEvent *event)
{
    if (!m_uiInited) {
        // Raised before InitUI so that the window is already masked while the widgets are built.
        ShowLoading();
        InitUI();
    }
    if (m_dataLoaded)
        ClearLoading(true);
    else
        ShowLoading();
    QWidget::showEvent(event);
    // Comes last, so the derived page's hook finds the widgets built and the mask state settled.
    PageShown();
}

void CamIoPortEdit::hideEvent(QHideEvent *event)
{
    // m_dataLoaded is not changed by hiding, so a page hidden before its reply arrives is masked
    // again on its next show.
    QWidget::hideEvent(event);
    // A page hidden while it loads leaves its window usable.
    if (m_loadingMask)
        ClearLoading(true);
    PageHidden();
}
