#pragma once
// The header row of every desktop mini widget: the widget's icon (a button that asks for the
// widget's app), its bold title, optional minimise and maximise buttons and a close button.
// The close button reports on press (SigBtnClosed), the icon on click (SigCreateMainApp), and
// every checkable button reports each toggle, by the user or by SetBtnChecked, with its id
// (SigBtnTogged). Buttons added later sit just before the close button. GUI thread only.

#include <QWidget>

class BorvFlatButton;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSignalMapper;

enum MINI_WIDGET_BTN : int
{
    MINI_WIDGET_BTN_CLOSE = 1,
    MINI_WIDGET_BTN_MAXIMIZE = 2,
    MINI_WIDGET_BTN_MINIMIZE = 4,
};

class MiniWidgetHeader : public QWidget
{
    Q_OBJECT
public:
    explicit MiniWidgetHeader(QWidget *parent);

    // The rules that style the header's title and icon (the info icon for an empty path), for
    // the sheet of the mini widget that holds it: one sheet per mini widget, in place of one for
    // the header and one for its icon, each parsed and matched at every open.
    static QString SheetRules(const QString &iconPath);

    void SetTitle(const QString &title);
    QString GetTitle() const;
    void SetIconCursor(const QCursor &cursor);
    QPushButton *GetIconButton() const { return m_iconBtn; }
    // Flags of MINI_WIDGET_BTN_MINIMIZE and MINI_WIDGET_BTN_MAXIMIZE (the maximise button starts
    // checked).
    void AddBtns(int flags);
    bool IsBtnChecked(int id) const;
    void SetBtnChecked(int id, bool checked);
    // Null when the header has no button of that id.
    QPushButton *GetBtn(int id) const;
    BorvFlatButton *InitBtn(int id, const QString &name, bool checkable);
    virtual void RetranslateUi() {}

signals:
    void SigBtnClosed();
    void SigCreateMainApp();
    void SigBtnTogged(int);

private:
    QSignalMapper *m_mapper = nullptr;
    QPushButton *m_iconBtn = nullptr;
    QLabel *m_title = nullptr;
    BorvFlatButton *m_closeBtn = nullptr;
    QHBoxLayout *m_layout = nullptr;
};
