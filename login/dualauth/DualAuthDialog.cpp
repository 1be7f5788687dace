#include "login/dualauth/DualAuthDialog.h"

#include <QVBoxLayout>

#include "login/dualauth/DualAuthPanel.h"
#include "strings/StrTable.h"
#include "widget/BorvLoadingMask.h"

DualAuthDialog::DualAuthDialog(QWidget *parent, DualAuthInitHelper *helper) : QDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(StrTable::LoadStr(StrTable::dual_auth_dual_auth));
    m_panel = new DualAuthPanel(this, helper);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_panel);
    m_mask = new BorvLoadingMask(this, LOADING_MASK_STYLE_DIMMED);
    m_mask->hide();
    connect(m_panel, &DualAuthPanel::SigClose, this, &QWidget::close);
    connect(m_panel, &DualAuthPanel::SigMask, this, [this]() {
        m_mask->raise();
        m_mask->Show(false);
    });
    connect(m_panel, &DualAuthPanel::SigUnmask, m_mask, &BorvLoadingMask::Hide);
    // Escape rejects: the same as Cancel.
    connect(this, &QDialog::rejected, m_panel, &DualAuthPanel::SlotClose);
}

DualAuthDialog::~DualAuthDialog()
{
    // The title bar's close button ends here: the sign-in goes on with the default profile.
    disconnect(m_panel, nullptr, this, nullptr);
    m_panel->SlotClose();
}
