#pragma once
// The common frame of the desktop mini widgets: a header row (MiniWidgetHeader: icon, title,
// optional minimise and maximise buttons, close button) over the widget's own content, in a
// vertical layout (spacing 5, margins 5) to which subclasses add below the header. Every show
// calls Load() again, but for the first one of a widget loaded when made (MarkLoaded); a click
// on the header icon calls SlotCreateMainApp(). The frame paints
// its style-sheet background, so subclasses can style "DesktopMiniWidget". GUI thread only.

#include <QWidget>

#include "desktop/miniwidget/MiniWidgetUtils.h"

class MiniWidgetHeader;
class QVBoxLayout;

class DesktopMiniWidget : public QWidget
{
    Q_OBJECT
public:
    // styleSheet: the widget's own sheet, set before it has any child (a sheet set on a widget
    // that has children styles its whole tree again), with the header's rules after it.
    DesktopMiniWidget(QWidget *parent, const QString &iconPath, const QString &styleSheet = QString());

    void SetHeaderTitle(const QString &title);
    MiniWidgetHeader *GetHeader() const { return m_header; }
    QVBoxLayout *GetFrameLayout() const { return m_layout; }

    virtual MINI_WIDGET_INDEX GetWidgetIndex() = 0;
    virtual void RetranslateUi();
    virtual void Load() = 0;

signals:
    void SigBtnClosed();
    void SigBtnTogged(int);

public slots:
    virtual void SlotCreateMainApp() {}

protected:
    // Called by a widget whose constructor loads it (and that keeps itself current from then
    // on): its first showing does not load it once more.
    void MarkLoaded() { m_loadedUnshown = true; }
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_loadedUnshown = false;
    QString m_iconPath;
    MiniWidgetHeader *m_header = nullptr;
    QVBoxLayout *m_layout = nullptr;
};
