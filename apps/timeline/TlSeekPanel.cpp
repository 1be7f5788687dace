/*
 * Builds the time fields and the two buttons inside one fixed-width body widget, which becomes the
 * panel's content. The constructor sets no texts, so RetranslateUi has to run before the title and
 * buttons carry captions. ShowTime selects rows in the fields and GetSecondsOfDay adds them up
 * again; both count on the fields working in seconds, whatever unit they display.
 */
#include "apps/timeline/TlSeekPanel.h"

#include <QHBoxLayout>
#include <QList>
#include <QPair>
#include <QTime>
#include <QVBoxLayout>

#include "skin/Skin.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButton.h"
#include "widget/datetime/BorvTimeField.h"

TlSeekPanel::TlSeekPanel(QWidget *parent) : BorvPanel(parent)
{
    Skin *skin = GetSkinInstance();
    m_Body = new QWidget(GetBodyWidget());
    m_Body->setFixedWidth(skin->GetInt(SKIN_MODULE::TIMELINE, SKIN_TIMELINE::CONTROL_PANEL_W));
    auto *column = new QVBoxLayout(m_Body);
    column->setContentsMargins(0, 10, 0, 6);
    column->setSpacing(8);
    auto *fields = new QHBoxLayout;
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(4);
    // Holds the addresses of the member pointers, so that one loop can create each field and store
    // it in its member; the order here is the order from left to right.
    const QPair<BorvTimeField **, const char *> parts[] = {
        {&m_HourField, "H"}, {&m_MinuteField, "i"}, {&m_SecondField, "s"}};
    for (const auto &part : parts) {
        auto *field = new BorvTimeField(m_Body);
        field->SetTimeFormat(part.second);
        field->setFixedWidth(54);
        fields->addWidget(field);
        *part.first = field;
    }
    column->addLayout(fields);
    m_GotoBtn = new BorvButton(m_Body);
    m_SmartSearchBtn = new BorvButton(m_Body);
    for (BorvButton *button : {m_GotoBtn, m_SmartSearchBtn}) {
        button->setFixedWidth(skin->GetInt(SKIN_MODULE::TIMELINE, SKIN_TIMELINE::SK_BTN_W));
        column->addWidget(button, 0, Qt::AlignHCenter);
    }
    m_Body->adjustSize();
    SetContentWidget(m_Body);
}

void TlSeekPanel::RetranslateUi()
{
    SetTitle(StrTable::LoadStr(StrTable::liveview_liveview_search));
    m_GotoBtn->setText(StrTable::LoadStr(StrTable::liveview_seek));
    m_SmartSearchBtn->setText(StrTable::LoadStr(StrTable::liveview_liveview_smartsearch));
}

void TlSeekPanel::ShowTime(qint64 time, bool onlyWhenCollapsed)
{
    if (onlyWhenCollapsed && !IsCollapsed()) {
        // The user may be typing a time.
        return;
    }
    const TimeInfo *info = GlobalStore::GetTimeInfo();
    // Without time info the fields fall back to midnight too.
    const QTime t = (time > 0 && info) ? info->GetDateTimeFromUtc(time, true).time() : QTime(0, 0);
    // Rows are looked up by their value in seconds: 13:05:09 looks for 46800, 300 and 9.
    const QList<QPair<BorvTimeField *, int>> parts{
        {m_HourField, t.hour() * 3600}, {m_MinuteField, t.minute() * 60}, {m_SecondField, t.second()}};
    for (const auto &part : parts) {
        // A value without a row gives -1, and that field keeps its previous selection.
        const int row = part.first->findData(part.second);
        if (row >= 0) {
            part.first->setCurrentIndex(row);
        }
    }
}

void TlSeekPanel::EnableButtons(bool go, bool smartSearch)
{
    m_GotoBtn->setEnabled(go);
    m_SmartSearchBtn->setEnabled(smartSearch);
}

qint64 TlSeekPanel::GetSecondsOfDay() const
{
    // With 13, 05 and 09 selected this is 46800 + 300 + 9 = 47109.
    return m_HourField->GetCurrentTimeInSec() + m_MinuteField->GetCurrentTimeInSec() +
           m_SecondField->GetCurrentTimeInSec();
}
