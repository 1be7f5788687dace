#include "widget/tab/BorvLazyTabPage.h"

#include <QVBoxLayout>

BorvLazyTabPage::BorvLazyTabPage(Builder build, QWidget *parent) : QWidget(parent), m_build(std::move(build))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

QWidget *BorvLazyTabPage::GetPage()
{
    if (m_page || !m_build) {
        return m_page;
    }
    Builder build = std::move(m_build);
    m_build = nullptr;
    m_page = build(this);
    if (!m_page) {
        return nullptr;
    }
    if (m_page->parentWidget() != this) {
        m_page->setParent(this);
    }
    layout()->addWidget(m_page);
    // The stand-in already has its tab's size; the page takes it before it is shown, as a page
    // built with the tab widget would, since pages size their columns and masks when shown.
    m_page->setGeometry(contentsRect());
    emit SigBuilt(m_page);
    if (isVisible()) {
        // Shown now, and laid out before the next paint.
        m_page->show();
        layout()->activate();
    }
    return m_page;
}

void BorvLazyTabPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    GetPage();
}

BorvRevertable *BorvLazyTabPage::Revertable() const
{
    return dynamic_cast<BorvRevertable *>(m_page.data());
}

void BorvLazyTabPage::Reset()
{
    if (BorvRevertable *page = Revertable()) {
        page->Reset();
    }
}

void BorvLazyTabPage::Revert()
{
    if (BorvRevertable *page = Revertable()) {
        page->Revert();
    }
}

bool BorvLazyTabPage::IsDirty()
{
    BorvRevertable *page = Revertable();
    return page && page->IsDirty();
}

bool BorvLazyTabPage::IsDefault()
{
    BorvRevertable *page = Revertable();
    return !page || page->IsDefault();
}

void BorvLazyTabPage::CommitChange()
{
    if (BorvRevertable *page = Revertable()) {
        page->CommitChange();
    }
}

bool BorvLazyTabPage::IsLocked()
{
    auto *page = dynamic_cast<BorvLockable *>(m_page.data());
    return page && page->IsLocked();
}

QString BorvLazyTabPage::GetHelpIndex()
{
    auto *page = dynamic_cast<BorvHelpIndexable *>(m_page.data());
    return page ? page->GetHelpIndex() : QString();
}
