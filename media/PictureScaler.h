#pragma once
// Converts decoded pictures in main memory, of any pixel format libswscale reads, into 32-bit RGB
// images: the whole picture at its own size, or fitted to a cell (the crop of a digital zoom
// scaled straight to the cell's size in device pixels, so that nothing is converted at full
// size for a small cell). The colour matrix (BT.601 or BT.709) and range are the picture's own;
// an unflagged picture is BT.601, limited unless its format is a full-range one.
//
// How a fitted picture is scaled: the default, for the 4:2:0 pictures of camera streams, costs
// little beside decoding: the planes are halved by 2 x 2 averages while they stay at least twice
// the cell's size, converted at that size by libswscale's vector code (its same-size conversion)
// a band of rows at a time, and the cell's pixels are picked from each band (nearest) while it
// is still in the caches; of a cell with fewer rows than the planes only the cell's pixels are
// converted: the samples under them (nearest) are picked with their chroma into a band of 4:2:2
// rows at the cell's width, a chroma sample for each pair of the cell's pixels, the one under the
// pair's centre, and the band is converted straight into the image (a row at a time by the
// scaler's own vector code where it has AVX2 and makes libswscale's very pixels, which it tries
// once per process for each colour matrix and range). With the user's high-quality
// preference, and for other formats, libswscale scales and converts in one pass (area filter when
// shrinking by half or more, else bicubic for high quality, fast bilinear otherwise), at several
// times the cost.
//
// The image is reused while it is the caller's alone and of the size and layout asked; otherwise
// a new one is made. libswscale writes whole blocks of 16 pixels and may touch the row below the
// last: an image made here is an RGB32 picture over a buffer of its own whose rows are padded to
// the block width, with one spare row below; so are the scaler's own work planes. Contexts and
// work planes are kept while sizes and format stay the same. One scaler per thread; it counts
// the images it made and reused.

#include <QImage>

#include <vector>

#include "media/VideoFrameFit.h"

struct AVFrame;
struct SwsContext;

class PictureScaler
{
public:
    static constexpr int kBlockWidth = 16;
    // Rows converted at a time before the cell's pixels are picked from them (even).
    static constexpr int kBandRows = 16;

    PictureScaler();
    ~PictureScaler();
    PictureScaler(const PictureScaler &) = delete;
    PictureScaler &operator=(const PictureScaler &) = delete;

    // Converts `picture` into `image` as `fit` asks (an unfitted fit: the whole picture at its
    // size); the image takes the fit's pixel ratio. False, the image untouched or null, when the
    // picture is missing, empty, of a layout that cannot be cropped, or no context could be made.
    bool Convert(const AVFrame *picture, const VideoFrameFit &fit, QImage &image);

    // Whether pictures of a pixel format can be fitted (cropped by their planes' offsets).
    static bool CanFit(int pixelFormat);
    // An RGB32 image of w x h over a padded buffer of its own; null when the memory is missing.
    static QImage PaddedImage(int width, int height);

    long long GetImagesMade() const { return m_made; }
    long long GetImagesReused() const { return m_reused; }
    // The same over every scaler of the process since it started (benchmarks).
    static long long GetAllImagesMade();
    static long long GetAllImagesReused();

private:
    // A libswscale context, what it was made for, and the colour details last given to it (set
    // again only when they change: that rebuilds its tables).
    struct Context
    {
        SwsContext *sws = nullptr;
        int srcWidth = 0;
        int srcHeight = 0;
        int srcFormat = -1;
        int dstWidth = 0;
        int dstHeight = 0;
        int flags = 0;
        int matrix = -1;
        int fullRange = -1;
    };
    // One 8-bit plane of work, with padded rows.
    struct Plane
    {
        std::vector<uint8_t> bytes;
        int stride = 0;
        uint8_t *Prepare(int width, int height);
    };

    static SwsContext *Prepare(Context &context, int srcWidth, int srcHeight, int srcFormat, int dstWidth,
                               int dstHeight, int flags, int matrix, bool fullRange);
    static void Free(Context &context);
    // The default road for a 4:2:0 planar picture: halvings, same-size conversion, nearest pick.
    bool ConvertPlanar420(const uint8_t *const planes[3], const int pitches[3], QSize size,
                          const QSize &target, int matrix, bool fullRange, QImage &image);
    // Its last step when the cell has fewer rows than the planes: only the rows picked converted.
    bool ConvertPickedRows(const uint8_t *const planes[4], const int pitches[4], QSize size,
                           const QSize &target, int matrix, bool fullRange, QImage &image);
    // The columns of a row of 8-bit samples that a row of the cell picks, with the byte shuffles
    // that pick them 8 at a time where they can: each group of 8 from a window of 16 bytes of
    // the row (`starts`), a last group of fewer than 8 as if its last column went on.
    struct BytePick
    {
        std::vector<int> columns;
        std::vector<int> starts;
        std::vector<uint8_t> masks;
        int groups = 0;
        QSize madeFor;
        bool madeForPairs = false;
        // For a cell row of `width` pixels from rows of `rowWidth` samples; with `pairs`, one
        // sample for each pair of the cell's pixels (chroma of 4:2:2).
        void Make(int rowWidth, int width, bool pairs);
        // `out` has room for whole groups of 8 (a band row's padding takes the last one's spare
        // bytes).
        void Row(const uint8_t *in, uint8_t *out) const;
    };
    // m_columns: the column of a `size` picture under each of the cell's `width` pixels, and
    // m_masks, the byte shuffles that pick them four at a time where they can.
    void PickColumns(QSize size, int width);
    // out[x] = in[m_columns[x]] for the cell's `width` pixels of a row.
    void PickRow(const uint32_t *in, uint32_t *out, int width) const;

    Context m_scaled;
    Context m_sameSize;
    Context m_tail;
    Context m_picked;
    Context m_pickedTail;
    Plane m_half[2][3];
    // The picked rows of a band, 4:2:2 at the cell's width, and the columns they pick.
    Plane m_band[3];
    BytePick m_lumaPick;
    BytePick m_chromaPick;
    std::vector<uint32_t> m_rgb;
    std::vector<int> m_columns;
    std::vector<uint8_t> m_masks;
    // The row width and cell width m_columns and m_masks are for.
    QSize m_columnsFor;
    long long m_made = 0;
    long long m_reused = 0;
};
