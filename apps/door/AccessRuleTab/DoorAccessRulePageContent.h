#pragma once
// AbstractDoorAccessRulePageContent over one access-rule page widget T (the information, door,
// recurrence and one-time pages): each operation forwards to T's of the same name. The widget is
// not owned: it is a Qt child of the wizard page that shows it, and outlives the content with
// it. GUI thread only.

#include "apps/door/AccessRuleTab/AbstractDoorAccessRulePageContent.h"

template <typename T>
class DoorAccessRulePageContent : public AbstractDoorAccessRulePageContent
{
public:
    explicit DoorAccessRulePageContent(T *page) : m_page(page) {}

    QList<QPair<int, QVariant>> DataList() const override { return m_page->DataList(); }
    bool Validate() override { return m_page->Validate(); }
    void SetData(const QMap<int, QVariant> &roleMap) override { m_page->SetData(roleMap); }
    QWidget *Widget() override { return m_page; }
    T *Page() const { return m_page; }

private:
    T *m_page = nullptr;
};
