#pragma once
// One launch icon of the archiving list's "Applications" tab: a flat button holding an app's
// 48-pixel picture over a two-line caption, with a transparent overlay above both that veils the
// icon while it is disabled. The caption is also the tooltip; the icon starts disabled, and the
// list enables it while exactly one task is selected. Enabled it shows the pointing hand,
// disabled the arrow. GUI thread only.

#include <QPushButton>
#include <QString>

class TwoLineLabel;

class ArchivingAppIcon : public QPushButton
{
    Q_OBJECT
public:
    // imagePath: the picture's resource path (the app registry's icon path of the app).
    ArchivingAppIcon(QWidget *parent, const QString &imagePath, const QString &caption);

    QWidget *GetOverlay() const { return m_overlay; }
    TwoLineLabel *GetCaption() const { return m_caption; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QWidget *m_image = nullptr;
    TwoLineLabel *m_caption = nullptr;
    QWidget *m_overlay = nullptr;
};
