#pragma once
// One image of the login panel read on a pool thread from when the read is made, while the
// window is built and polished. Take() hands it over on the GUI thread: the image the pool thread
// has read (waiting for it if the read has begun), or one it reads itself if the read is still
// queued behind busy pool threads. Take it once; the pool thread may end after its owner.
// With a pixel ratio above 1, a file of the same name with "@2x" (up to "@9x", the highest not
// above the ratio rounded up) before the extension is read instead when there is one, and the
// image takes that ratio: the style sheet's images are found so.
// Given a colour to lie on, the image is handed over laid on it, opaque: what a background
// colour under the image would show, drawn as a copy where the image alone is blended.

#include <QColor>
#include <QImage>
#include <QString>

#include <memory>

class LoginImageRead
{
public:
    explicit LoginImageRead(const QString &path, qreal pixelRatio = 1.0, const QColor &under = QColor());
    ~LoginImageRead();

    QImage Take();

private:
    struct State;
    std::shared_ptr<State> m_state;
};
