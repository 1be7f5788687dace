#include "apps/camera/editor/ioport/CamIoPortEdit.h"

#include <QHideEvent>
#include <QShowEvent>
#include <QVBoxLayout>

#include "apps/camera/editor/ioport/CamIoPortFieldSet.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/label/BorvFootnoteLabel.h"
#include "widget/scroll/BorvScrollArea.h"

CamIoPortEdit::CamIoPortEdit(QWidget *parent) : QWidget(parent)
{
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
    m_contentLayout->addStretch(1);
    m_scroll->setWidget(m_content);
    m_footnote = new BorvFootnoteLabel(this);
    m_footnote->SetFootnote(footnote);
    m_footnote->hide();
    m_outer->addWidget(m_scroll, 1);
    m_outer->addWidget(m_footnote);
}

void CamIoPortEdit::InsertFieldSet(int index, QWidget *set)
{
    set->setParent(m_content);
    m_contentLayout->insertWidget(index, set);
}

void CamIoPortEdit::EndInitUI()
{
    m_uiInited = true;
    emit SigUIInited();
}

void CamIoPortEdit::WatchFieldSet(CamIoPortFieldSet *set)
{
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

void CamIoPortEdit::SlotUpdateHint()
{
    if (IsDirty())
        emit SigSetStatusWidget(2, StrTable::LoadStr(StrTable::vtry_common_save_to_obain_new_status), 0, 0);
    else
        emit SigSetStatusWidget(3, QString(), 0, 0);
}

bool CamIoPortEdit::RefuseSave()
{
    if (!IsDirty()) {
        emit SigSetStatusWidget(2, StrTable::LoadStr(StrTable::vtry_common_setting_nochange), 0, kStatusMs);
        return true;
    }
    if (!IsPortNameLegal()) {
        emit SigSetStatusWidget(2, StrTable::LoadStr(StrTable::vtry_common_forminvalid), 2, kStatusMs);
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
    if (!always && !m_loadingMask)
        return;
    m_loadingMask = false;
    emit SigSetStatusWidget(3, QString(), 2, 0);
}

void CamIoPortEdit::showEvent(QShowEvent *event)
{
    if (!m_uiInited) {
        ShowLoading();
        InitUI();
    }
    if (m_dataLoaded)
        ClearLoading(true);
    else
        ShowLoading();
    QWidget::showEvent(event);
    PageShown();
}

void CamIoPortEdit::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A page hidden while it loads leaves its window usable.
    if (m_loadingMask)
        ClearLoading(true);
    PageHidden();
}
