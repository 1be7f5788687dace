#pragma once
// The floating list of help search hits under a search box: "Searching" while a search runs,
// "No Results" after a failed or empty one, else one row per hit (the owner app's icon, the
// title, the app's name), as tall as its hits up to kResultsMaxHeight. The compact variant (360 px) floats under the help window's filter
// box, the wide one (654 px) under the portal's. Typing shows "Searching" at once; the search
// goes out once the text has rested kSearchDelayMs (one request for a word, not one a key). A click on a hit is reported with the whole hit;
// any mouse press the main dialog routes to it hides it. GUI thread only.

#include <QPointer>
#include <QVariant>

#include <json/json.h>

#include "widget/menu/BorvFloatMenu.h"

class BorvElideLabel;
class HelpAppController;
class QLabel;
class QListView;
class QModelIndex;
class QMovie;
class QStandardItemModel;
class QTimer;

class HelpSearchPanel : public BorvFloatMenu
{
    Q_OBJECT
public:
    enum STYLE
    {
        STYLE_SEARCHING = 0,
        STYLE_NO_RESULT = 1,
        STYLE_RESULTS = 2,
    };
    static constexpr int kSearchDelayMs = 300;
    // Every hit's row; the panel's height while searching or without results, and its most with
    // results (as tall as its title and hits up to that, the list scrolling beyond).
    static constexpr int kRowHeight = 28;
    static constexpr int kStateHeight = 84;
    static constexpr int kResultsMaxHeight = 360;
    static constexpr int kAppNameRole = Qt::UserRole + 1;
    static constexpr int kHitRole = Qt::UserRole + 2;

    HelpSearchPanel(QWidget *reference, bool compact);

    void SetController(HelpAppController *controller);
    void SetPosReferenceWidget(QWidget *widget) { m_reference = widget; }
    void Search(const QString &keyword, bool online);
    void Clear();
    bool IsOnline() const;
    void ShowStyle(int style);
    int GetStyle() const { return m_style; }
    void SearchCallback(bool success, const Json::Value &data);
    void AdjustPos() override;
    bool IsUnderMouse(const QPoint &) override { return false; }

    QStandardItemModel *GetModel() const { return m_model; }
    // The wait before the search goes out (tests run it at once).
    QTimer *GetSearchTimer() const { return m_searchTimer; }
    QListView *GetList() const { return m_list; }

signals:
    void SigClicked(QVariantMap Data);

public slots:
    void SlotItemClick(QModelIndex const &Index);
    void SlotSearchDone(bool const &blSuccess, Json::Value const &jsonResponse);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int Width() const { return m_compact ? 360 : 654; }
    int ResultsHeight() const;

    bool m_compact = true;
    int m_style = -1;
    QPointer<HelpAppController> m_controller;
    QPointer<QWidget> m_reference;
    BorvElideLabel *m_title = nullptr;
    QListView *m_list = nullptr;
    QStandardItemModel *m_model = nullptr;
    QWidget *m_searching = nullptr;
    QMovie *m_movie = nullptr;
    BorvElideLabel *m_noResult = nullptr;
    QTimer *m_searchTimer = nullptr;
    QString m_keyword;
    bool m_online = false;
};
