#include "login/dualauth/DualAuthDialog.h"

#include <QLabel>
#include <QVBoxLayout>

#include "login/dualauth/DualAuthPanel.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/mask/BorvLoadingMask.h"

DualAuthDialog::DualAuthDialog(QWidget *parent, DualAuthInitHelper *helper) : QDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(StrTable::LoadStr(StrTable::dual_auth_dual_auth));
    m_panel = new DualAuthPanel(this, helper);
    // The title inside the dialog as well: a window manager may show a modal dialog attached to
    // its parent without a title bar.
    m_title = new QLabel(windowTitle(), this);
    m_title->setObjectName(QStringLiteral("DualAuthTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setStyleSheet(
        QStringLiteral(
            "QLabel#DualAuthTitle{font-size: %1px; font-weight: bold; color: %2; padding: 12px 12px 0 12px;}")
            .arg(
                GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::WINDOW_HEADER_FONT_SIZE_NORMAL))
            .arg(GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR)));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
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
