#pragma once
// The client's collapsible section: a full-width checkable title button (checked = collapsed)
// over a body holding one content widget. Toggling the title slides the content up under the
// title while the body shrinks (200 ms), or back. The title elides to the content's width (a
// rich-text title never), can carry a rendered status suffix and an information icon with its
// own tooltip, and a small widget can sit at the right end of the title row. With auto width the
// content is kept as wide as the panel; with height-for-width support its height follows that
// width. Owners stacking panels predict heights with GetPanelHeight and friends. GUI thread only.

#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QWidget>

class QPropertyAnimation;
class QPushButton;

class BorvPanel : public QWidget
{
    Q_OBJECT
public:
    explicit BorvPanel(QWidget *parent = nullptr);

    // Deletes the previous content; a null widget is logged and ignored.
    void SetContentWidget(QWidget *widget);
    virtual void adjustSize();

    void SetTitle(const QString &title);
    QString GetTitle() const;
    void SetCollapse(bool collapse, bool animate);
    bool IsCollapsed() const;
    void EnableHintIcon(bool enable);
    void SetHintIconTooltip(const QString &tooltip);
    void EnableAutoWidth(bool enable);
    // With auto width, at least as wide as the content's layout needs: the panel places its
    // content itself, so a layout holding the panel learns the content's width only here.
    QSize minimumSizeHint() const override;
    // Switches height-for-width on for good.
    void EnabledHfwSupport();
    void SetAnimationEnabled(bool enable);
    void AddHeaderWidget(QWidget *widget);
    // Renders the rich text as an image shown after the title ("- <b>3 cameras</b>").
    void SetTitleStatus(const QString &html);
    void ClearTitleStatus();

    QPushButton *GetHeaderBtn() const;
    QWidget *GetBodyWidget() const;
    QWidget *GetContentWidget() const;
    QRect GetHintIconArea() const;

    int GetPanelContentHeight() const;
    int GetPanelHeight(bool collapsed) const;
    int GetPanelHeight() const;
    QPoint GetDefaultContentPos(bool collapsed) const;
    int GetDefaultBodyMinHeight(bool collapsed) const;

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void SigCollapseClicked();
    void SigSizeChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void SlotCollapse();
    void SlotAdjustSize();
    void SlotContentSizeChanged();

private:
    void WatchContent();
    void UpdateElementPosAndSize();
    void PostWidthChanged();
    void SetAnimationEnds();
    void ResetBodyPos();
    bool IsTitleElided() const;

    bool m_hintIconEnabled = false;
    bool m_autoWidth = false;
    bool m_hfwSupport = false;
    QPushButton *m_header = nullptr;
    QWidget *m_body = nullptr;
    QWidget *m_content = nullptr;
    QPropertyAnimation *m_slideAnimation = nullptr;
    QPropertyAnimation *m_heightAnimation = nullptr;
    QRect m_hintIconArea;
    int m_titleWidth = 0;
    QString m_title;
    // The last elided title, for the title, room and font it was elided from.
    QString m_elided;
    int m_elidedAdvance = 0;
    QString m_elidedFrom;
    int m_elidedRoom = -1;
    QFont m_elidedFont;
    QString m_hintTooltip;
    QPixmap m_titleStatus;
    QPixmap m_infoIcon;
    bool m_infoIconLoaded = false;
    QWidget *m_headerWidget = nullptr;
};
