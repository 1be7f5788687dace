#pragma once
// A ring-shaped percentage chart with the number in its centre. Subclasses recolour the ring and
// the number through GetCircularColorList and GetTextColor. The ring image is kept in the
// application's pixmap cache under a key naming the class, size, pixel ratio, colours and
// percentage, so charts of different looks never share an image. GUI thread only.

#include <QColor>
#include <QList>
#include <QPair>
#include <QWidget>

class QLabel;

class BorvCircularProgressWidget : public QWidget
{
    Q_OBJECT
public:
    explicit BorvCircularProgressWidget(QWidget *parent = nullptr);

    void UpdatePercentage(int percentage);
    int GetPercentage() const { return m_percentage; }
    QLabel *GetNumberLabel() const { return m_numberLabel; }
    // The pixmap cache key of the present look.
    QString CacheKey() const;

protected:
    virtual QList<QPair<qreal, QColor>> GetCircularColorList() const;
    virtual QString GetTextColor() const;
    void paintEvent(QPaintEvent *event) override;

private:
    void InitUi();

    int m_percentage = 0;
    QLabel *m_numberLabel = nullptr;
    QLabel *m_percentLabel = nullptr;
};
