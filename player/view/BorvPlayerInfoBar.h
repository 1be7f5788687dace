#pragma once
// The title bar above a cell's player: the cell's title centred and elided to the room left
// between two side areas in which views put small widgets (the first widget of the right area
// is the rightmost), in the colours of the user's player background choice. The full title is
// the tool tip unless another is given. Its focus is kept (property "TitleFocus") but does not
// change its look. GUI thread only.

#include <QLabel>

class QBoxLayout;

enum INFO_BAR_POSITION : int
{
    INFO_BAR_LEFT = 0,
    INFO_BAR_RIGHT = 1,
};

class BorvPlayerInfoBar : public QLabel
{
    Q_OBJECT
public:
    explicit BorvPlayerInfoBar(QWidget *parent);

    void SetTitle(QString title, QString tooltip);
    QString GetTitle() const { return m_title; }
    void SetTitleVisible(bool visible);
    void AddToInfoBar(QWidget *widget, INFO_BAR_POSITION position);
    void RemoveFromInfoBar(QWidget *widget);
    void SetRightLayoutMargins(int left, int top, int right, int bottom);
    void SetFocus(bool focus);
    void SetColorScheme(int scheme);
    int GetColorScheme() const { return m_colorScheme; }
    void DisableStyleChange();
    void UpdateTitleStyle();
    int GetElideWidth() const { return m_elideWidth; }

    QSize minimumSizeHint() const override { return QSize(-1, -1); }

public slots:
    void SlotUpdateColor();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void InitUi();
    void InitInfoBar();

    QString m_title;
    QString m_tooltip;
    int m_elideWidth = 0;
    bool m_focus = false;
    bool m_titleVisible = true;
    QWidget *m_leftBox = nullptr;
    QWidget *m_rightBox = nullptr;
    QBoxLayout *m_leftLayout = nullptr;
    QBoxLayout *m_rightLayout = nullptr;
    int m_colorScheme = 0;
    QMetaObject::Connection m_signInConnection;
    QMetaObject::Connection m_colorConnection;
};
