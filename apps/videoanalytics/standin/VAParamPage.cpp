#include "apps/videoanalytics/standin/VAParamPage.h"

#include <QHBoxLayout>

#include "apps/videoanalytics/standin/VAStandInWindow.h"
#include "core/VTRYJson.h"
#include "player/osd/BorvOsdVideoAnalysisPanel.h"
#include "player/osd/VASettingForm.h"
#include "strings/StrTable.h"
#include "widget/BorvAppWindow.h"
#include "widget/WindowLookups.h"

VAParamPage::VAParamPage(QWidget *parent, bool wizard) : QWidget(parent), m_wizard(wizard)
{
    m_form = new VASettingForm(this, false);
    m_overlay = new BorvOsdVideoAnalysisPanel(nullptr);
    m_overlay->setParent(this);
    m_overlay->setObjectName(QStringLiteral("PlayerWidget"));
    m_overlay->setStyleSheet(QStringLiteral("background-color: #1b1f24;"));
    m_overlay->setAttribute(Qt::WA_StyledBackground);
    m_overlay->setMinimumSize(480, 270);
    m_overlay->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(m_form);
    layout->addWidget(m_overlay, 1);
    m_overlay->BindSettingForm(m_form);
    connect(m_form, &VASettingForm::SigObjectSizeEditClicked, this,
            [this](int) { OpenNotAvailable(StrTable::LoadStr(StrTable::video_analytics_object_size_limit)); });
    connect(m_form, &VASettingForm::SigOpenSimulator, this,
            [this]() { OpenNotAvailable(StrTable::LoadStr(StrTable::video_analytics_video_simulator)); });
    AddRevertable(m_form);
    AddRevertable(&m_overlay->GetRevertableGroup());
}

void VAParamPage::OpenNotAvailable(const QString &title)
{
    auto *window = new VAStandInWindow(this, title);
    window->Show(GetAppWindow(this));
}

void VAParamPage::Import(const Json::Value &task, bool commit)
{
    m_form->Import(task);
    m_overlay->Import(task, true, -1);
    m_overlay->SetCrvId(GetAppCrvId(this));
    if (commit) {
        CommitChange();
    }
}

Json::Value VAParamPage::Export()
{
    Json::Value out = m_form->Export();
    VTRYJson::ApplyTo(out, m_overlay->Export(), false);
    return out;
}

bool VAParamPage::IsValid()
{
    return m_form->IsValid();
}
