#pragma once
// The no-data placeholder of panels and players: the skin's no-data picture centred above a grey
// message taken from the string table. It is visible from construction, follows the UI language
// through RetranslateUi, and can blank its content while keeping its place in the layout.
// GUI thread only.

#include <QWidget>

#include "strings/StrTable.h"

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

class BorvEmptyWidget : public QWidget
{
    Q_OBJECT
public:
    BorvEmptyWidget(QWidget *parent, StrTable::StringID id);

    void RetranslateUi();
    // Shows or hides the picture and the message together; the widget keeps its size.
    void SetContentVisible(bool visible);
    QString GetText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void InitUI();

    StrTable::StringID m_StrId;
    QVBoxLayout *m_pMainLayout = nullptr;
    QHBoxLayout *m_pIconLayout = nullptr;
    QWidget *m_pIcon = nullptr;
    QLabel *m_pLabel = nullptr;
};
