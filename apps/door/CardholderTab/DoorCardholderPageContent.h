#pragma once
// AbstractDoorCardholderPageContent over one cardholder page widget T (the information,
// credential and access-rule pages): each operation forwards to T's of the same name. The widget
// is not owned: it is a Qt child of the wizard page that shows it. GUI thread only.

#include "apps/door/CardholderTab/AbstractDoorCardholderPageContent.h"

template <typename T>
class DoorCardholderPageContent : public AbstractDoorCardholderPageContent
{
public:
    explicit DoorCardholderPageContent(T *page) : m_page(page) {}

    QList<QPair<std::string, QVariant>> DataList() const override { return m_page->DataList(); }
    bool Validate() override { return m_page->Validate(); }
    void SetData(const QMap<int, QVariant> &roleMap) override { m_page->SetData(roleMap); }
    QWidget *Widget() override { return m_page; }

private:
    T *m_page = nullptr;
};
