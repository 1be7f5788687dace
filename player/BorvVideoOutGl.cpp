/*
 * Uploads a decoded picture's YUV planes into textures and draws them to the widget in one to four
 * shader passes. Without enhancement a single pass converts and crops; contrast first needs two
 * passes for the mean grey, and sharpness needs the enhanced picture in a framebuffer before its
 * own pass. Planes are uploaded only when the picture changes, so a repaint with new levels or
 * another crop just draws again. Texture units are fixed: 0 to 2 hold the planes, 3 a pass's input
 * picture, 4 the mean, and 5 is used for making framebuffers. initializeGL must have run before
 * paintGL draws anything but black, and SlotCleanup ends that state.
 */
#include "player/BorvVideoOutGl.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLShaderProgram>
#include <QMatrix3x3>
#include <QVector2D>
#include <QVector3D>
#include <QVector4D>

#include <cmath>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/VideoRoad.h"
#include "media/GpuImgYuv.h"
#include "player/BorvVideoOutWidget.h"
#include "player/imgproc/BorvImgEnhParam.h"
#include "player/imgproc/BorvImgScaleParam.h"

namespace BorvVideoOutGlFile {

// The quad covers the target; its unit coordinates (0, 0) at the top left pick the picture's
// rectangle through "texRect", so that the crop of a digital zoom fills the target.
const char *const kVertexShader = R"(
attribute vec2 vPos;
uniform vec4 texRect;
varying vec2 tc;
void main()
{
    gl_Position = vec4(vPos, 0.0, 1.0);
    vec2 unit = vec2(vPos.x + 1.0, 1.0 - vPos.y) * 0.5;
    tc = mix(texRect.xy, texRect.zw, unit);
}
)";

// One source, five programs chosen by a define:
//  PLAIN  the picture converted to RGB;
//  MEAN   the mean grey (after brightness) of a 4 x 4 grid of the picture per output pixel;
//  REDUCE the mean of the 64 x 64 MEAN picture, as the whole byte it gives the contrast stage;
//  ENH    converted, then brightness, contrast and saturation as the CPU stage computes them;
//  SHARP  the sharpness kernel over an enhanced RGB picture of the source's size.
// Colours are whole bytes 0..255 between the stages, with the CPU stage's integer divisions
// (truncated towards zero), so both roads give the same bytes up to float rounding.
const char *const kFragmentShader = R"(
#ifdef GL_ES
precision highp float;
#endif
varying vec2 tc;
uniform sampler2D texY;
uniform sampler2D texU;
uniform sampler2D texV;
uniform sampler2D texSrc;
uniform sampler2D texMean;
uniform float semiPlanar;
uniform mat3 yuvMatrix;
uniform vec3 yuvOffset;
uniform vec4 levels;
uniform vec2 fStep;

vec3 Trunc(vec3 x) { return sign(x) * floor(abs(x)); }
float Trunc1(float x) { return sign(x) * floor(abs(x)); }

vec3 Bytes(vec2 p)
{
    float y = texture2D(texY, p).r;
    vec2 uv = semiPlanar > 0.5 ? texture2D(texU, p).ra : vec2(texture2D(texU, p).r, texture2D(texV, p).r);
    vec3 rgb = clamp(yuvMatrix * (vec3(y, uv) - yuvOffset), 0.0, 1.0);
    return floor(rgb * 255.0 + 0.5);
}

vec3 Brightness(vec3 c)
{
    if (levels.x == 0.0)
        return c;
    float d = 35.0 * levels.x;
    float s = c.r + c.g + c.b;
    if (s > 30.0)
        return clamp(c + Trunc(d * c / s), 0.0, 255.0);
    return vec3(clamp(Trunc1((s + d) / 3.0), 0.0, 255.0));
}

vec3 Contrast(vec3 c)
{
    if (levels.y == 0.0)
        return c;
    float mean = floor(texture2D(texMean, vec2(0.5, 0.5)).r * 255.0 + 0.5);
    float k = 0.125 * levels.y + 1.0;
    float s = c.r + c.g + c.b;
    float h = Trunc1((floor(s / 3.0) - mean) * k + mean);
    if (s > 30.0)
        return clamp(Trunc(c * 3.0 * h / s), 0.0, 255.0);
    return vec3(clamp(h, 0.0, 255.0));
}

const float kTwoPi = 6.2831853;
const float kSector1 = 2.0943951;
const float kSector2 = 4.1887902;

vec3 Saturation(vec3 c)
{
    if (levels.z == 0.0)
        return c;
    float R = c.r;
    float G = c.g;
    float B = c.b;
    float u = (R - G) * (R - G) + (R - B) * (G - B);
    float h = 0.0;
    if (u > 0.0) {
        float a = ((R - G) + (R - B)) / (2.0 * sqrt(u));
        // acos(1) is 0 exactly on the CPU; so is the hue here.
        float theta = a >= 1.0 ? 0.0 : acos(max(a, -1.0));
        h = G < B ? kTwoPi - theta : theta;
    }
    float sum = (R + G + B) / 255.0;
    float i = sum / 3.0;
    float s = (R + G + B == 0.0) ? 0.0 : 1.0 - 3.0 * min(min(R, G), B) / 255.0 / sum;
    s = clamp(s + levels.z / 30.0, 0.0, 1.0);
    if (h == 0.0)
        return vec3(clamp(Trunc1(i * 255.0), 0.0, 255.0));
    float cosA;
    float cosB;
    if (h <= kSector1) {
        cosA = cos(h);
        cosB = cos(1.04719755 - h);
    } else if (h <= kSector2) {
        cosA = cos(h - kSector1);
        cosB = cos(3.14159265 - h);
    } else {
        cosA = cos(h - kSector2);
        cosB = cos(5.23598775 - h);
    }
    float low = clamp(Trunc1((1.0 - s) * i * 255.0), 0.0, 255.0);
    float high = clamp(Trunc1((s * cosA / cosB + 1.0) * i * 255.0), 0.0, 255.0);
    float rest = clamp(Trunc1(3.0 * i * 255.0 - low - high), 0.0, 255.0);
    if (h <= kSector1)
        return vec3(high, rest, low);
    if (h <= kSector2)
        return vec3(low, high, rest);
    return vec3(rest, low, high);
}

float Grey(vec2 p)
{
    vec3 c = floor(texture2D(texSrc, p).rgb * 255.0 + 0.5);
    return floor((c.r + c.g + c.b) / 3.0);
}

void main()
{
#if defined(PLAIN)
    gl_FragColor = vec4(Bytes(tc) / 255.0, 1.0);
#elif defined(MEAN)
    float sum = 0.0;
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) {
            vec2 p = tc + (vec2(float(i), float(j)) - 1.5) * fStep * 0.25;
            vec3 c = Brightness(Bytes(p));
            sum += floor((c.r + c.g + c.b) / 3.0);
        }
    }
    gl_FragColor = vec4(vec3(sum / 16.0 / 255.0), 1.0);
#elif defined(REDUCE)
    float sum = 0.0;
    for (int j = 0; j < 64; ++j) {
        for (int i = 0; i < 64; ++i)
            sum += texture2D(texSrc, (vec2(float(i), float(j)) + 0.5) / 64.0).r;
    }
    gl_FragColor = vec4(vec3(floor(sum / 4096.0 * 255.0 + 0.001) / 255.0), 1.0);
#elif defined(ENH)
    gl_FragColor = vec4(Saturation(Contrast(Brightness(Bytes(tc)))) / 255.0, 1.0);
#elif defined(SHARP)
    vec3 c = floor(texture2D(texSrc, tc).rgb * 255.0 + 0.5);
    float side = levels.w > 0.0 ? -levels.w / 5.0 : -levels.w / 27.0;
    float centre = levels.w > 0.0 ? 8.0 * levels.w / 5.0 + 1.0 : 1.0 - 8.0 * side;
    float f = 0.0;
    for (int j = -1; j <= 1; ++j) {
        for (int i = -1; i <= 1; ++i) {
            vec2 p = tc + vec2(float(i), float(j)) * fStep;
            // Neighbours outside the picture count nothing, as on the CPU.
            if (p.x < 0.0 || p.y < 0.0 || p.x > 1.0 || p.y > 1.0)
                continue;
            f += (i == 0 && j == 0 ? centre : side) * Grey(p);
        }
    }
    float y = floor((c.r + c.g + c.b) / 3.0);
    vec3 o = y != 0.0 ? clamp(Trunc(f * c / y), 0.0, 255.0) : vec3(clamp(Trunc1(f), 0.0, 255.0));
    gl_FragColor = vec4(o / 255.0, 1.0);
#endif
}
)";

// The values index both kProgramDefines and Private::programs, so the two lists must keep the same
// order.
enum Program { kPlain, kMean, kReduce, kEnh, kSharp, kProgramCount };
const char *const kProgramDefines[kProgramCount] = {"PLAIN", "MEAN", "REDUCE", "ENH", "SHARP"};
// The REDUCE shader has this side written out as its loop bounds 64 and its divisor 4096; change
// them together.
const int kMeanSide = 64;

// The matrix from (Y, U, V) less the offsets, in 0..1, to RGB, with the range's scale folded in.
QMatrix3x3 YuvMatrix(bool bt709, bool fullRange)
{
    // The luma weights of red and blue; green takes the rest, since the three add up to 1.
    const float kr = bt709 ? 0.2126f : 0.299f;
    const float kb = bt709 ? 0.0722f : 0.114f;
    const float kg = 1.0f - kr - kb;
    // Limited range puts luma in 16..235 and chroma in 224 steps, so both are stretched. Luma byte
    // 235 less the offset 16 gives 219 / 255, and times 255 / 219 that is exactly 1.
    const float ys = fullRange ? 1.0f : 255.0f / 219.0f;
    const float cs = fullRange ? 1.0f : 255.0f / 224.0f;
    // These invert the luma equation. For BT.601, rv = 2 * (1 - 0.299) = 1.402 and bu = 1.772;
    // green gets what remains, gu = -1.772 * 0.114 / 0.587, about -0.344, and gv about -0.714.
    const float rv = 2.0f * (1.0f - kr);
    const float bu = 2.0f * (1.0f - kb);
    const float gu = -bu * kb / kg;
    const float gv = -rv * kr / kg;
    // QMatrix3x3 reads the values row by row: red, green, blue, each as factors of Y, U and V.
    const float values[9] = {ys, 0.0f, rv * cs, ys, gu * cs, gv * cs, ys, bu * cs, 0.0f};
    return QMatrix3x3(values);
}

}  // namespace BorvVideoOutGlFile
using namespace BorvVideoOutGlFile;

// The GL objects and the picture they were made from. The GL objects belong to this widget's
// context, so they may be made, used and deleted only while it is current.
class BorvVideoOutGl::Private
{
public:
    QOpenGLShaderProgram *programs[kProgramCount] = {};
    GLuint planes[3] = {0, 0, 0};
    QSize planeSizes[3];
    // The picture whose planes the textures hold.
    QWeakPointer<GpuImgBase> uploaded;
    // While set, it is drawn instead of the video-out widget's current frame.
    QSharedPointer<GpuImgYuv> still;
    // The targets of the MEAN, REDUCE and ENH passes: 64 x 64, 1 x 1 and the picture's size. Each
    // is made when a paint first needs it.
    std::unique_ptr<QOpenGLFramebufferObject> meanFbo;
    std::unique_ptr<QOpenGLFramebufferObject> reducedFbo;
    std::unique_ptr<QOpenGLFramebufferObject> enhancedFbo;
    bool initialised = false;
};

bool BorvVideoOutGl::IsGlAvailable()
{
    return VideoRoad::Instance()->Get().road == VideoRoad::ROAD_OPENGL;
}

BorvVideoOutGl::BorvVideoOutGl(BorvVideoOutWidget *videoOut)
    : QOpenGLWidget(videoOut), BorvVideoOutBase(videoOut), d(new Private)
{
    // The renderer lies over the video-out widget, which must go on receiving the mouse.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Matches the base's m_visible, which starts false; otherwise the child would appear together
    // with its parent.
    QOpenGLWidget::setVisible(false);
}

BorvVideoOutGl::~BorvVideoOutGl()
{
    // Has to happen here, while the context still exists: QOpenGLWidget's own destructor, which
    // runs after this one, destroys it.
    SlotCleanup();
}

void BorvVideoOutGl::SetVisible(bool visible)
{
    BorvVideoOutBase::SetVisible(visible);
    QOpenGLWidget::setVisible(visible);
}

bool BorvVideoOutGl::IsHidden() const
{
    // Asks the widget rather than the base's flag. QWidget::isHidden stays false while merely a
    // parent is hidden, so it tells whether the renderer itself was switched off.
    return QOpenGLWidget::isHidden();
}

QWidget *BorvVideoOutGl::GetWidget() const
{
    // The method is const, but its callers need a widget they can update.
    return const_cast<BorvVideoOutGl *>(this);
}

void BorvVideoOutGl::SetStillImage(const QSharedPointer<GpuImgYuv> &image)
{
    // A null image goes back to the live frames. The shared pointer keeps the picture alive for
    // later repaints.
    d->still = image;
    update();
}

void BorvVideoOutGl::SlotCleanup()
{
    // Reached from the destructor and from the context's aboutToBeDestroyed, so a second call must
    // do nothing.
    if (!d->initialised) {
        return;
    }
    // Outside paintGL the context is usually not current, and GL names can be deleted only in
    // their own context.
    makeCurrent();
    if (QOpenGLContext::currentContext()) {
        glDeleteTextures(3, d->planes);
        for (GLuint &plane : d->planes) {
            plane = 0;
        }
        d->meanFbo.reset();
        d->reducedFbo.reset();
        d->enhancedFbo.reset();
        for (QOpenGLShaderProgram *&program : d->programs) {
            delete program;
            program = nullptr;
        }
    }
    d->uploaded.clear();
    // From here paintGL only clears to black, until initializeGL runs again for a new context.
    d->initialised = false;
    doneCurrent();
}

void BorvVideoOutGl::initializeGL()
{
    if (!QOpenGLContext::currentContext()) {
        return;
    }
    // Resolves the gl functions for this context; the calls below depend on it.
    initializeOpenGLFunctions();
    // Programs are made per renderer: each OpenGL widget has a context of its own.
    for (int i = 0; i < kProgramCount; ++i) {
        auto *program = new QOpenGLShaderProgram(this);
        // The define selects one main() body of the shared source. It can stand in front because
        // the source has no version directive, which would have to come first.
        const QByteArray define = QByteArray("#define ") + kProgramDefines[i] + "\n";
        program->addShaderFromSourceCode(QOpenGLShader::Vertex, kVertexShader);
        program->addShaderFromSourceCode(QOpenGLShader::Fragment, define + kFragmentShader);
        // Takes effect only at linking, so it must come before link(). DrawQuad feeds its corners
        // to location 0.
        program->bindAttributeLocation("vPos", 0);
        if (!program->link()) {
            VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_ERROR, "Failed to link program [%s]", qPrintable(program->log()));
        }
        program->bind();
        // Sampler units stay with the program, so setting them once is enough. A variant that does
        // not use a sampler has no such uniform, and Qt ignores the call.
        program->setUniformValue("texY", 0);
        program->setUniformValue("texU", 1);
        program->setUniformValue("texV", 2);
        program->setUniformValue("texSrc", 3);
        program->setUniformValue("texMean", 4);
        program->release();
        d->programs[i] = program;
    }
    glGenTextures(3, d->planes);
    for (GLuint plane : d->planes) {
        glBindTexture(GL_TEXTURE_2D, plane);
        // Clamping keeps filtering at one edge from blending in the opposite one. The minifying
        // filter must be set as well: its default expects mipmaps, and without them the texture
        // would sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    d->initialised = true;
    // initializeGL can run again when the widget gets a new context; the unique connection keeps
    // one context from calling the slot twice.
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &BorvVideoOutGl::SlotCleanup,
            Qt::UniqueConnection);
}

namespace BorvVideoOutGlFile {

// Uploads one plane of `width` x `height` texels of `bytesPerTexel` bytes from rows of `pitch`.
void UploadPlane(QOpenGLFunctions *gl, GLuint texture, QSize &allocated, const unsigned char *data, int pitch,
                 int width, int height, bool twoChannels)
{
    // Luminance-alpha puts the first byte of a pair in r and the second in a, which is why the
    // shader reads interleaved chroma as .ra.
    const GLenum format = twoChannels ? GL_LUMINANCE_ALPHA : GL_LUMINANCE;
    const int bytesPerTexel = twoChannels ? 2 : 1;
    gl->glBindTexture(GL_TEXTURE_2D, texture);
    // GL assumes rows padded to four bytes by default, which would skew a tightly packed plane
    // whose width is not a multiple of four.
    gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const QSize size(width, height);
    if (allocated != size) {
        gl->glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, format, GL_UNSIGNED_BYTE, nullptr);
        allocated = size;
    }
    QOpenGLContext *context = QOpenGLContext::currentContext();
    // GL_UNPACK_ROW_LENGTH exists in desktop GL and from OpenGL ES 3 on. ES 2 can take the plane
    // in one call only when its rows have no padding.
    const bool rowLength = !context->isOpenGLES() || context->format().majorVersion() >= 3;
    if (rowLength || pitch == width * bytesPerTexel) {
        if (rowLength) {
            // Counted in texels, not bytes: a pitch of 2048 is 2048 for luma but 1024 for
            // interleaved chroma.
            gl->glPixelStorei(GL_UNPACK_ROW_LENGTH, pitch / bytesPerTexel);
        }
        gl->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, format, GL_UNSIGNED_BYTE, data);
        if (rowLength) {
            // This is state of the whole context; left set, it would garble later uploads that
            // expect packed rows.
            gl->glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        }
    } else {
        // Sends a padded plane row by row, so that the padding is never read as pixels.
        for (int y = 0; y < height; ++y) {
            gl->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, width, 1, format, GL_UNSIGNED_BYTE, data + y * pitch);
        }
    }
    gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

void DrawQuad(QOpenGLFunctions *gl)
{
    static const GLfloat kQuad[8] = {-1, -1, -1, 1, 1, 1, 1, -1};
    // Passes the address of client memory, which holds only while no buffer is bound to
    // GL_ARRAY_BUFFER; otherwise GL would take it as an offset into that buffer.
    gl->glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, kQuad);
    gl->glEnableVertexAttribArray(0);
    gl->glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    gl->glDisableVertexAttribArray(0);
}

void EnsureFbo(std::unique_ptr<QOpenGLFramebufferObject> &fbo, const QSize &size)
{
    // A framebuffer is kept from paint to paint and remade only when the wanted size changes, as
    // when the stream's resolution does. Making one leaves unit 5 active, so a caller must select
    // its own unit before it binds a texture.
    if (!fbo || fbo->size() != size) {
        // Made on a texture unit no pass samples: making the framebuffer binds its texture.
        QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
        gl->glActiveTexture(GL_TEXTURE5);
        fbo.reset(new QOpenGLFramebufferObject(size));
        gl->glBindTexture(GL_TEXTURE_2D, fbo->texture());
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        if (!fbo->isValid()) {
            VTRY_LOG(LOG_CATEG_GPU, LOG_LEVEL_ERROR, "Check framebuffer status error : [%X]",
                     gl->glCheckFramebufferStatus(GL_FRAMEBUFFER));
        }
    }
}

}  // namespace BorvVideoOutGlFile

void BorvVideoOutGl::paintGL()
{
    // GL works in device pixels. Rounding up leaves no uncovered edge: 333 units at a ratio of 1.5
    // are 499.5, drawn as 500.
    const qreal dpr = devicePixelRatioF();
    const int pw = static_cast<int>(std::ceil(width() * dpr));
    const int ph = static_cast<int>(std::ceil(height() * dpr));
    // Held for the paint: the widget may drop its result meanwhile.
    QSharedPointer<GpuImgBase> held = d->still;
    if (!held && m_videoOut) {
        const QSharedPointer<VideoFrameQt> &raw = m_videoOut->GetProcParam().rawFrame;
        if (raw) {
            held = raw->m_gpuImg;
        }
    }
    // Null when there is no picture or it is of another kind; both end in the black clear below.
    const auto *image = dynamic_cast<const GpuImgYuv *>(held.data());
    glDisable(GL_DEPTH_TEST);
    glClearColor(0, 0, 0, 1);
    if (!d->initialised || !image || image->GetLayout() == GpuImgYuv::Layout::None) {
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    const int iw = image->GetSize().width();
    const int ih = image->GetSize().height();
    const bool semiPlanar = image->GetLayout() == GpuImgYuv::Layout::SemiPlanar;
    // The weak pointer does not keep a shown picture alive, and once that picture is gone it
    // yields null, so a new one at the same address is still uploaded.
    if (d->uploaded.toStrongRef() != held) {
        // Chroma has half the resolution, rounded up so that an odd last column or row keeps its
        // sample: 1921 columns need 961.
        const int cw = (iw + 1) / 2;
        const int ch = (ih + 1) / 2;
        glActiveTexture(GL_TEXTURE0);
        UploadPlane(this, d->planes[0], d->planeSizes[0], image->Plane(0), image->Pitch(0), iw, ih, false);
        UploadPlane(this, d->planes[1], d->planeSizes[1], image->Plane(1), image->Pitch(1), cw, ch, semiPlanar);
        if (!semiPlanar) {
            UploadPlane(this, d->planes[2], d->planeSizes[2], image->Plane(2), image->Pitch(2), cw, ch, false);
        }
        d->uploaded = held;
    }
    // Needed at every paint: the uploads bind all their planes on unit 0, and the passes below use
    // units 3 to 5.
    for (int i = 0; i < 3; ++i) {
        glActiveTexture(GL_TEXTURE0 + i);
        glBindTexture(GL_TEXTURE_2D, d->planes[i]);
    }

    // Without a video-out widget the parameters keep their default values.
    BorvImgEnhParam enh;
    BorvImgScaleParam scale;
    if (m_videoOut) {
        enh = m_videoOut->GetImgEnhConfig();
        scale = m_videoOut->GetScaleConfig();
    }
    const QRect crop = scale.CropRect2RealRect(iw, ih);
    const QVector4D full(0, 0, 1, 1);
    // QRect's right() and bottom() are the last pixel inside, hence the + 1. A crop of 960 columns
    // from 480 in a 1920 picture has right() = 1439 and gives 0.25 to 0.75.
    const QVector4D cropRect(float(crop.left()) / iw, float(crop.top()) / ih, float(crop.right() + 1) / iw,
                             float(crop.bottom() + 1) / ih);
    // The shader reads these by place: x brightness, y contrast, z saturation, w sharpness.
    const QVector4D levels(enh.GetBrightness(), enh.GetContrast(), enh.GetSaturation(), enh.GetSharpness());
    const QMatrix3x3 matrix = YuvMatrix(image->IsBt709(), image->IsFullRange());
    // Taken off before the matrix is applied: chroma is centred on 128 in either range, while luma
    // starts at 16 only in limited range.
    const QVector3D offset(image->IsFullRange() ? 0.0f : 16.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f);
    // Binds a program and sets what the passes share. It returns the program still bound, so that
    // MEAN and SHARP can add their fStep.
    auto use = [&](Program which, const QVector4D &rect) {
        QOpenGLShaderProgram *program = d->programs[which];
        program->bind();
        program->setUniformValue("texRect", rect);
        program->setUniformValue("semiPlanar", semiPlanar ? 1.0f : 0.0f);
        program->setUniformValue("yuvMatrix", matrix);
        program->setUniformValue("yuvOffset", offset);
        program->setUniformValue("levels", levels);
        return program;
    };
    // A QOpenGLWidget draws into a framebuffer of its own, so binding 0 would miss the widget.
    const GLuint screen = defaultFramebufferObject();
    const bool enhance = enh.GetBrightness() || enh.GetContrast() || enh.GetSaturation() || enh.GetSharpness();
    if (!enhance) {
        glBindFramebuffer(GL_FRAMEBUFFER, screen);
        glViewport(0, 0, pw, ph);
        use(kPlain, cropRect);
        DrawQuad(this);
        return;
    }
    if (enh.GetContrast() != 0) {
        // The mean grey after brightness, over the whole picture as the CPU stage takes it.
        EnsureFbo(d->meanFbo, QSize(kMeanSide, kMeanSide));
        EnsureFbo(d->reducedFbo, QSize(1, 1));
        // These two passes must precede ENH, which reads their result from unit 4. With contrast
        // at 0 the shader returns before it uses that texture, so they can be left out.
        d->meanFbo->bind();
        glViewport(0, 0, kMeanSide, kMeanSide);
        // One output pixel in picture coordinates. MEAN spreads its 4 x 4 samples within it, so
        // the picture is sampled on a 256 x 256 grid.
        use(kMean, full)->setUniformValue("fStep", QVector2D(1.0f / kMeanSide, 1.0f / kMeanSide));
        DrawQuad(this);
        d->reducedFbo->bind();
        glViewport(0, 0, 1, 1);
        glActiveTexture(GL_TEXTURE3);
        glBindTexture(GL_TEXTURE_2D, d->meanFbo->texture());
        // Averages the 4096 texels into one pixel. That the mean picture lies upside down makes no
        // difference to an average.
        use(kReduce, full);
        DrawQuad(this);
        glActiveTexture(GL_TEXTURE4);
        glBindTexture(GL_TEXTURE_2D, d->reducedFbo->texture());
    }
    // No pass needs neighbouring pixels here, so the enhanced and cropped picture goes straight to
    // the widget.
    if (enh.GetSharpness() == 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, screen);
        glViewport(0, 0, pw, ph);
        use(kEnh, cropRect);
        DrawQuad(this);
        return;
    }
    // Sharpness reads the picture's neighbouring pixels: the enhanced picture is drawn at its own
    // size first.
    EnsureFbo(d->enhancedFbo, QSize(iw, ih));
    d->enhancedFbo->bind();
    glViewport(0, 0, iw, ih);
    // The whole picture, not the crop: SHARP can then also read neighbours that lie just outside
    // the crop.
    use(kEnh, full);
    DrawQuad(this);
    glBindFramebuffer(GL_FRAMEBUFFER, screen);
    glViewport(0, 0, pw, ph);
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, d->enhancedFbo->texture());
    // The enhanced picture lies upside down in its framebuffer (row 0 at the bottom).
    const QVector4D flipped(cropRect.x(), 1.0f - cropRect.y(), cropRect.z(), 1.0f - cropRect.w());
    // The negative y step follows the flip, so that j = 1 in the kernel is still the row below.
    use(kSharp, flipped)->setUniformValue("fStep", QVector2D(1.0f / iw, -1.0f / ih));
    DrawQuad(this);
    glActiveTexture(GL_TEXTURE0);
}
