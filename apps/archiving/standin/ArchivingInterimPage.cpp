#include "apps/archiving/standin/ArchivingInterimPage.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/VTRYJson.h"

ArchivingInterimPage::ArchivingInterimPage(QWidget *parent, const QString &title, const QStringList &members)
    : QWidget(parent), m_members(members)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    auto *label = new QLabel(title, this);
    label->setTextFormat(Qt::PlainText);
    layout->addWidget(label);
    layout->addStretch(1);
    // Made beside the shown pages (the window that imports a task is their parent): it shows
    // only where a tab or wizard step shows it, never over the window's corner.
    hide();
}

void ArchivingInterimPage::Import(const Json::Value &task)
{
    m_kept = Json::Value(Json::objectValue);
    for (const QString &name : m_members) {
        const std::string key = name.toStdString();
        if (const Json::Value *value = VTRYJson::FindMember(task, key.c_str())) {
            m_kept[key] = *value;
        }
    }
}
