#pragma once
// The analytics tutorial: a small fixed-size window introducing the task types, one page each,
// with an illustration on the left, a title and a paragraph on the right and the navigator at the
// bottom (previous, page counter, next, and OK on the last page). Style STYLE_VIDEO_ANALYTICS is
// the only one with content; any other style logs and shows no page. Creating the window records
// the tutorial as seen for the user ("TutorialShowed", key "VideoAnalytics"), so the app window's
// automatic opening happens once per user; the start hint's link opens it again at any time.
// Pictures follow the screen's device-pixel ratio (their paths' "%x"). Deletes itself when
// closed (OK on the last page, or the close button). GUI thread only.

#include <QList>
#include <QSize>
#include <QString>

#include "widget/window/BorvBaseWindow.h"

class QLabel;
class TutorialNavigator;

struct TutorialPageData
{
    QString image;
    QString title;
    QString description;
};

class TutorialWizard : public BorvBaseWindow
{
    Q_OBJECT
public:
    enum STYLE
    {
        STYLE_VIDEO_ANALYTICS = 0,
    };

    struct TUTORIAL_STYLE_CONFIG
    {
        QSize windowSize;
        int leftWidth = 0;
        int headerHeight = 0;
        int navigatorHeight = 0;
        QString leftStyle;
        QString rightStyle;
        QString titleStyle;
        int titleLineHeight = 0;
        QString descStyle;
        int descLineHeight = 0;
    };

    explicit TutorialWizard(STYLE style);
    ~TutorialWizard() override;

    void AddPage(const QString &image, const QString &title, const QString &description);
    void ShowPage(int page);

    // The content of a style: (picture path with "%x", title, description) in page order.
    static QList<TutorialPageData> StyleToContent(STYLE style);
    // The user-settings key of a style's tutorial (empty for a style without one).
    static QString StyleToTutoriaKey(STYLE style);

    const QList<TutorialPageData> &GetPages() const { return m_pages; }
    TutorialNavigator *GetNavigator() const { return m_navigator; }
    QWidget *GetImageArea() const { return m_image; }
    QLabel *GetTitleLabel() const { return m_title; }
    QLabel *GetDescLabel() const { return m_desc; }
    // The picture the current page shows, its "%x" replaced.
    QString GetShownImage() const { return m_shownImage; }

private:
    static TUTORIAL_STYLE_CONFIG StyleToCfg(STYLE style);
    void InitObject();
    void InitHeader();
    void InitContent(const QList<TutorialPageData> &content);
    void SetupNavigator();

    QList<TutorialPageData> m_pages;
    TUTORIAL_STYLE_CONFIG m_cfg;
    QWidget *m_left = nullptr;
    QWidget *m_image = nullptr;
    QWidget *m_headerStrip = nullptr;
    QWidget *m_body = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_desc = nullptr;
    TutorialNavigator *m_navigator = nullptr;
    QString m_shownImage;
};
