/*
 * Answers the window's calls without loading results: a reload is counted and then unmasks, and a
 * clicked event count adds the task's number to the notice.
 */
#include "apps/videoanalytics/standin/VAHistoryTab.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "strings/StrTable.h"

VAHistoryTab::VAHistoryTab(QWidget *parent) : QWidget(parent)
{
    m_label = new QLabel(StrTable::LoadStr(StrTable::system_tab_not_available), this);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    // Plain text keeps the line break that SlotTodayEvtCntClicked puts before the task number.
    m_label->setTextFormat(Qt::PlainText);
    auto *column = new QVBoxLayout(this);
    column->addWidget(m_label);
}

VAHistoryTab::~VAHistoryTab() = default;

void VAHistoryTab::DelayRefresh()
{
    ++m_refreshes;
    // The zero timer lets the caller finish before the unmasking arrives; the context object
    // cancels it if the tab is deleted first.
    QTimer::singleShot(0, this, [this] { emit SigUnmaskAll(); });
}

QString VAHistoryTab::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_VIDEO_ANALYTICS, QStringLiteral("qva_history"));
}

QString VAHistoryTab::GetText() const
{
    return m_label->text();
}

void VAHistoryTab::SlotTodayEvtCntClicked(int taskId)
{
    m_taskId = taskId;
    // The whole text is rebuilt, so a click for task 7 and then one for task 9 leaves only 9 below
    // the notice.
    m_label->setText(StrTable::LoadStr(StrTable::system_tab_not_available) + QLatin1Char('\n') +
                     QString::number(taskId));
}
